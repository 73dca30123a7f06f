/*
 * Implements an in-memory window system. Construction makes it the installed window system and the
 * current instance that the static pixel reads. Each widget form gets a HeadlessPeer that
 * registers in peers_. The peer queues itself in pending_ when asked to repaint and renders each
 * presented drawing into its own ARGB32 surface. processPaints drains that queue. Framed forms get
 * peers from createHeadlessFormPeer that share formCounts. Images are read through the installed
 * services, menus answer from scriptedMenuChoices, and tooltip windows are records.
 */
#include "toolkit/headless/HeadlessWindows.h"

#include <algorithm>

#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/headless/HeadlessServices.h"

namespace tk {

namespace {

// Lets the static pixel find the instance that now exists.
HeadlessWindows* current = nullptr;

}  // namespace

class HeadlessPeer : public FormPeer {
public:
    HeadlessPeer(HeadlessWindows& owner, WidgetForm& form) : owner_(owner), form_(&form) {
        static NativeHandle next = 0x1000;
        handle_ = next += 4;
        // Registered here and removed in detach, which the destructor also calls, so peers_ holds
        // no destroyed peer.
        owner_.peers_.push_back(this);
    }
    ~HeadlessPeer() override {
        detach();
        if (surface_) cairo_surface_destroy(surface_);
    }

    NativeHandle handle() const override { return handle_; }
    void positionChanged() override {}
    void visibilityChanged() override {}
    void taskbarChanged() override {}
    void zLevelChanged() override {
        // A detached peer records nothing.
        if (form_) owner_.levelsApplied.push_back(form_);
    }
    void tooltipChanged() override {}
    void scheduleRepaint() override {
        // Each peer is queued at most once, however many repaints it asks for before
        // processPaints.
        if (std::find(owner_.pending_.begin(), owner_.pending_.end(), this) == owner_.pending_.end())
            owner_.pending_.push_back(this);
    }
    void present(const DrawingContext& drawing, int width, int height) override {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = nullptr;
        // A zero or negative size leaves no surface, so pixel reads 0 for this form.
        if (width <= 0 || height <= 0) return;
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface_);
        renderDrawing(cr, drawing);
        cairo_destroy(cr);
        // Flushing makes the rendered pixels readable through the surface data.
        cairo_surface_flush(surface_);
    }
    void detach() override {
        form_ = nullptr;
        auto drop = [this](std::vector<HeadlessPeer*>& list) {
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        };
        drop(owner_.peers_);
        drop(owner_.pending_);
    }

    WidgetForm* form() const { return form_; }
    cairo_surface_t* surface() const { return surface_; }

private:
    HeadlessWindows& owner_;
    WidgetForm* form_;
    NativeHandle handle_;
    cairo_surface_t* surface_ = nullptr;
};

HeadlessWindows::HeadlessWindows() {
    current = this;
    installWindows(this);
}

HeadlessWindows::~HeadlessWindows() {
    // Retired objects are released before the system is uninstalled.
    releaseRetired();
    imageList().clear();
    installWindows(nullptr);
    current = nullptr;
}

std::vector<WidgetForm*> HeadlessWindows::liveForms() const {
    std::vector<WidgetForm*> forms;
    for (HeadlessPeer* peer : peers_)
        if (peer->form()) forms.push_back(peer->form());
    return forms;
}

void HeadlessWindows::processPaints() {
    while (!pending_.empty()) {
        HeadlessPeer* peer = pending_.front();
        // The front is removed before painting, so a paint that schedules another repaint is
        // queued again and handled in the same call.
        pending_.erase(pending_.begin());
        // A peer detached after it was queued is skipped.
        if (peer->form()) peer->form()->paint();
    }
    releaseRetired();
}

std::uint32_t HeadlessWindows::pixel(const WidgetForm& form, int x, int y) {
    if (!current) return 0;
    for (HeadlessPeer* peer : current->peers_) {
        if (peer->form() != &form || !peer->surface()) continue;
        cairo_surface_t* s = peer->surface();
        // Coordinates outside the last presented surface read as 0.
        if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
            return 0;
        // The stride is in bytes, so the row is found on byte data before it is read as 32-bit
        // pixels.
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    return 0;
}

std::unique_ptr<FormPeer> HeadlessWindows::createPeer(WidgetForm& form) {
    return std::make_unique<HeadlessPeer>(*this, form);
}

std::unique_ptr<FormWindowPeer> HeadlessWindows::createFormPeer(Form& form) {
    return createHeadlessFormPeer(form, formCounts, frameMetrics);
}

namespace {

// A JPEG is only measured here: forms show it, tests check which file and size.
class MeasuredImage : public Image {
public:
    MeasuredImage(int width, int height) : width_(width), height_(height) {}
    int width() const override { return width_; }
    int height() const override { return height_; }

private:
    int width_, height_;
};

// The size from a JPEG's start-of-frame segment; null when the bytes are no JPEG.
std::shared_ptr<Image> measureJpeg(const std::string& bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // JPEG data begins with the bytes FF D8.
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return nullptr;
    size_t i = 2;
    // The bound keeps every read up to i + 8 inside the data.
    while (i + 9 < bytes.size()) {
        if (at(i) != 0xFF) return nullptr;
        const unsigned char marker = at(i + 1);
        // The segment length is big-endian and counts its own two bytes, so the next marker sits
        // at i + 2 + length.
        const size_t length = at(i + 2) << 8 | at(i + 3);
        // The three excluded markers lie in the range but are not frame headers.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // A frame header stores the height before the width.
            const int height = at(i + 5) << 8 | at(i + 6), width = at(i + 7) << 8 | at(i + 8);
            // A zero width or height counts as no image.
            return width > 0 && height > 0 ? std::make_shared<MeasuredImage>(width, height) : nullptr;
        }
        i += 2 + length;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<Image> HeadlessWindows::loadImage(const std::string& path, Decode) {
    // Read once: the first bytes tell a JPEG, and a PNG decodes from the same bytes.
    const std::optional<std::string> bytes = services().readFile(path);
    if (!bytes) return nullptr;
    if (bytes->size() > 2 && static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
        static_cast<unsigned char>((*bytes)[1]) == 0xD8)
        return measureJpeg(*bytes);
    // Any file that does not start as a JPEG is handed to the PNG decoder.
    return decodePng(*bytes);
}

namespace {

void snapshot(const MenuItem& item, int depth, ShownMenu& shown) {
    for (const MenuItem& child : item.children) {
        // The root itself is not a row, and its children are shown at depth 0.
        shown.rows.push_back({child.name, child.caption, child.checked, child.visible, child.enabled, depth});
        snapshot(child, depth + 1, shown);
    }
}

const MenuItem* findConst(const MenuItem& item, const std::string& name) {
    // The root can match by its own name.
    if (item.name == name) return &item;
    for (const MenuItem& child : item.children)
        if (const MenuItem* found = findConst(child, name)) return found;
    return nullptr;
}

}  // namespace

const MenuItem* HeadlessWindows::trackPopupMenu(const MenuItem& root, NativeHandle) {
    ShownMenu shown;
    snapshot(root, 0, shown);
    shownMenus.push_back(std::move(shown));
    if (scriptedMenuChoices.empty()) return nullptr;
    std::string choice = scriptedMenuChoices.front();
    scriptedMenuChoices.pop_front();
    // An empty choice dismisses the menu, and a name that matches no item also gives null.
    const MenuItem* item = choice.empty() ? nullptr : findConst(root, choice);
    // Hidden items cannot be chosen.
    return item && item->visible ? item : nullptr;
}

NativeHandle HeadlessWindows::createTooltipWindow(const TooltipWindowSpec& spec) {
    static NativeHandle next = 0x40000;
    ++tooltipWindowsMade;
    // The counter is raised before use, so no handle equals its starting value.
    tooltipWindows.push_back({next += 4, spec});
    return tooltipWindows.back().handle;
}

void HeadlessWindows::destroyTooltipWindow(NativeHandle window) {
    // The window is removed by handle, while tooltipWindowsMade keeps counting every window made.
    std::erase_if(tooltipWindows, [window](const Tooltip& tip) { return tip.handle == window; });
}

}  // namespace tk
