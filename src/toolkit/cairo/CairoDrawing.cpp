/*
 * Keeps each picture as cairo surfaces, level 0 the full picture and each further level half the
 * one before, and plays recorded drawing operations into a cairo context. renderDrawing asks
 * levelFor for the copy matching an image's size in device pixels; levelFor builds missing copies
 * by halving and decodes level 0 again from kept PNG bytes when it was let go. trimImages then
 * frees copies larger than any drawn since the last trim.
 */
#include "toolkit/cairo/CairoDrawing.h"

#include <algorithm>
#include <cmath>

#include "toolkit/cairo/CairoDisc.h"

namespace tk {

namespace {

// Returns a new surface of half the width and height, rounded down, that the caller owns; 801x600
// gives 400x300.
cairo_surface_t* halve(cairo_surface_t* source) {
    int w = cairo_image_surface_get_width(source) / 2, h = cairo_image_surface_get_height(source) / 2;
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(half);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return half;
}

}  // namespace

// Takes over the surface as level 0; width_ and height_ keep the full size even after level 0 is
// let go.
CairoImage::CairoImage(cairo_surface_t* surface)
    : width_(cairo_image_surface_get_width(surface)), height_(cairo_image_surface_get_height(surface)) {
    levels_.push_back(surface);
}

CairoImage::~CairoImage() {
    for (cairo_surface_t* level : levels_)
        if (level) cairo_surface_destroy(level);
}

int CairoImage::width() const { return width_; }
int CairoImage::height() const { return height_; }

// Counts how many halvings stay at least the drawn size: 1000x800 drawn at 300x200 goes to 500x400
// (level 1), since a further 250 would be under 300.
cairo_surface_t* CairoImage::levelFor(double drawnWidth, double drawnHeight) const {
    everDrawn_ = true;
    // Each copy halves the one before, as halve() sizes it.
    size_t level = 0;
    // The w < 2 and h < 2 tests stop halving before a side reaches zero.
    for (int w = width_, h = height_; !(w / 2 < drawnWidth || h / 2 < drawnHeight || w < 2 || h < 2); w /= 2, h /= 2)
        ++level;
    // A lower index is a larger copy, so this keeps the largest copy drawn this round.
    largestUsed_ = std::min(largestUsed_, level);
    if (level < levels_.size() && levels_[level]) return levels_[level];
    // Walks down to the nearest copy still held, to halve from.
    size_t from = std::min(level, levels_.size() - 1);
    while (from > 0 && !levels_[from]) --from;
    // Reaching this, from is 0 and level 0 was let go.
    if (!levels_[from]) decodeSource();
    // Decoding failed or gave another size, so there is nothing to draw; callers get null.
    if (!levels_[from]) return levels_[0] ? levels_[0] : nullptr;
    if (levels_.size() <= level) levels_.resize(level + 1, nullptr);
    // Each missing copy is made from the one above and stays for later draws.
    for (size_t next = from + 1; next <= level; ++next)
        if (!levels_[next]) levels_[next] = halve(levels_[next - 1]);
    return levels_[level];
}

// Without these bytes trim() does nothing.
void CairoImage::keepSource(std::string png) { png_ = std::move(png); }

// Replaces level 0 only with a decode of the same size, taking the surface from the temporary
// image so its destructor does not free it.
void CairoImage::decodeSource() const {
    std::shared_ptr<CairoImage> again = decodePng(png_);
    if (!again || again->width_ != width_ || again->height_ != height_) return;
    if (levels_[0]) cairo_surface_destroy(levels_[0]);
    levels_[0] = again->levels_[0];
    again->levels_[0] = nullptr;
}

void CairoImage::trim() {
    if (png_.empty()) return;
    if (largestUsed_ == SIZE_MAX && everDrawn_) return;  // drawn before, not in this round: kept
    // With largestUsed_ at 2, levels 0 and 1 are freed; a picture never drawn loses every level.
    const size_t keepFrom = everDrawn_ ? largestUsed_ : levels_.size();
    for (size_t level = 0; level < keepFrom && level < levels_.size(); ++level) {
        if (levels_[level]) cairo_surface_destroy(levels_[level]);
        levels_[level] = nullptr;
    }
    largestUsed_ = SIZE_MAX;
}

// Pictures of other types are left alone.
void trimImages() {
    imageList().forEach([](Image& image) {
        if (auto* cairo = dynamic_cast<CairoImage*>(&image)) cairo->trim();
    });
}

std::shared_ptr<CairoImage> decodePng(const std::string& bytes) {
    struct Reader {
        const std::string& bytes;
        size_t at = 0;
    } reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto& r = *static_cast<Reader*>(closure);
            // Compares the bytes remaining rather than adding to at, so no sum can overflow.
            if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(r.bytes.data() + r.at, length, data);
            r.at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // cairo keeps a copy of the file's bytes for printing, which nothing here does.
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_PNG, nullptr, 0, nullptr, nullptr);
    // No source bytes are kept here; keepSource must follow for trim() to free anything.
    return std::make_shared<CairoImage>(surface);
}

void renderDrawing(cairo_t* cr, const DrawingContext& drawing, DrawnOpacity opacity) {
    for (const DrawOp& recorded : drawing.ops()) {
        DrawOp whole;
        // With Full, a copy of the op with opacity 1 is drawn; otherwise the recorded op itself.
        if (opacity == DrawnOpacity::Full) whole = recorded, whole.opacity = 1;
        const DrawOp& op = opacity == DrawnOpacity::Full ? whole : recorded;
        // Each op's clip and transform are undone by the matching restore, so none leaks into the
        // next op.
        cairo_save(cr);
        cairo_matrix_t base;
        cairo_get_matrix(cr, &base);
        // The length of the caller's x axis: 2 when the backend scales by 2.
        const double baseScale = std::hypot(base.xx, base.yx);
        // A clip is set only when its left edge is above -1e299.
        if (op.clip.left > -1e299) {
            cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.width(), op.clip.height());
            cairo_clip(cr);
        }
        // The operation's transform comes on top of the one the caller set
        // (a backend's scale factor).
        cairo_matrix_t m;
        cairo_matrix_init(&m, op.transform.xx, op.transform.yx, op.transform.xy, op.transform.yy,
                          op.transform.x0, op.transform.y0);
        cairo_transform(cr, &m);
        if (op.kind == DrawOp::Kind::Image) {
            const auto* image = dynamic_cast<const CairoImage*>(imageList().find(op.imageKey));
            if (image) {
                // The copy is chosen for the size in device pixels.
                const RectF drawn = op.transform.mapRect(op.x, op.y, op.width, op.height);
                cairo_surface_t* level = image->levelFor(drawn.width() * baseScale, drawn.height() * baseScale);
                // Skips the op but still restores the saved state.
                if (!level) {
                    cairo_restore(cr);
                    continue;
                }
                const int w = cairo_image_surface_get_width(level), h = cairo_image_surface_get_height(level);
                cairo_translate(cr, op.x, op.y);
                // Maps the copy's pixels onto the op's rectangle, so every level fills the same
                // area.
                cairo_scale(cr, op.width / w, op.height / h);
                cairo_set_source_surface(cr, level, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_rectangle(cr, 0, 0, w, h);
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, op.opacity);
            }
        } else if (op.kind == DrawOp::Kind::Disc) {
            drawCairoDisc(cr, op);
        } else {
            cairo_rectangle(cr, op.x, op.y, op.width, op.height);
            cairo_clip(cr);
            cairo_select_font_face(cr, op.font.name.c_str(),
                                   op.font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   op.font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            // Points to pixels at 96 per inch: 9 points gives 12 pixels.
            cairo_set_font_size(cr, op.font.sizePoints * 96.0 / 72.0);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, op.text.c_str(), &extents);
            double x = op.x;
            // Aligns by the text's advance: box width 100, advance 40, centred, starts 30 in.
            if (op.align == TextAlign::Centre) x += (op.width - extents.x_advance) / 2;
            if (op.align == TextAlign::Right) x += op.width - extents.x_advance;
            cairo_set_source_rgba(cr, (op.colour & 0xFF) / 255.0, ((op.colour >> 8) & 0xFF) / 255.0,
                                  ((op.colour >> 16) & 0xFF) / 255.0, op.opacity);
            cairo_font_extents_t line;
            cairo_font_extents(cr, &line);
            // The baseline sits one ascent below the top; centring adds half the spare height.
            double y = op.y + line.ascent;
            if (op.valign == TextVAlign::Centre) y += (op.height - line.height) / 2;
            if (op.valign == TextVAlign::Bottom) y += op.height - line.height;
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, op.text.c_str());
        }
        cairo_restore(cr);
    }
}

}  // namespace tk
