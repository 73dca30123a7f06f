#include "toolkit/gtk/GtkControlStyle.h"

#include <cstdio>
#include <map>

#include "toolkit/gtk/GtkControlBox.h"
#include "toolkit/gtk/GtkFormLook.h"

namespace tk::gtk {

namespace {

// The widget and what it holds, short of the boxes of other controls (a
// frame's or a form's): their look is their own.
template <void (*Apply)(GtkStyleContext*, GtkStyleProvider*)>
void styleTree(GtkWidget* widget, gpointer provider) {
    Apply(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider));
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                if (!isControlBox(child)) styleTree<Apply>(child, data);
            },
            provider);
}

void addProvider(GtkStyleContext* context, GtkStyleProvider* provider) {
    gtk_style_context_add_provider(context, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
constexpr auto attachTo = styleTree<addProvider>;
constexpr auto detachFrom = styleTree<gtk_style_context_remove_provider>;

// GTK has no other call that computes a style now; a parent's goes first, as
// its children inherit from it. A cell view (a drop-down list's shown entry)
// keeps the largest size it ever measured until told to forget it.
void settleTree(GtkWidget* widget, gpointer) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_invalidate(gtk_widget_get_style_context(widget));
    G_GNUC_END_IGNORE_DEPRECATIONS
    if (GTK_IS_CELL_VIEW(widget)) {
        GtkCellAreaContext* sizes = nullptr;
        g_object_get(widget, "cell-area-context", &sizes, nullptr);
        if (sizes) {
            gtk_cell_area_context_reset(sizes);
            g_object_unref(sizes);
        }
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer) {
                if (!isControlBox(child)) settleTree(child, nullptr);
            },
            nullptr);
}

// Most controls of a form share a look: one parsed sheet serves them all, and
// goes with the last control that uses it.
std::map<std::string, std::weak_ptr<GtkCssProvider>>& sheets() {
    static std::map<std::string, std::weak_ptr<GtkCssProvider>> loaded;
    return loaded;
}

std::shared_ptr<GtkCssProvider> providerFor(const std::string& css) {
    std::weak_ptr<GtkCssProvider>& entry = sheets()[css];
    if (std::shared_ptr<GtkCssProvider> shared = entry.lock()) return shared;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.data(), static_cast<gssize>(css.size()), nullptr);
    std::shared_ptr<GtkCssProvider> shared(provider, [css](GtkCssProvider* gone) {
        const auto it = sheets().find(css);
        if (it != sheets().end() && it->second.expired()) sheets().erase(it);
        g_object_unref(gone);
    });
    entry = shared;
    return shared;
}

}  // namespace

std::string cssColour(Colour colour) {
    if (isSystemColour(colour)) return systemColourCss(systemColourIndex(colour));
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return text;
}

namespace {

// Forms are laid out for the Windows faces; where they are missing, faces of
// about their width come first, so captions still fit their controls.
constexpr const char* kFallbackFaces[] = {"Liberation Sans", "Arimo", "Nimbus Sans", "Arial", "sans-serif"};

std::string familyOf(const Font& font) {
    std::string family;
    for (char c : font.name)
        if (c != '"' && c != '\\' && c != ',') family += c;
    return family;
}

double pixelSize(const Font& font, const Dpi& dpi, double scale) { return font.size * dpi.y / 72.0 * scale; }

}  // namespace

std::string cssFont(const Font& font, const Dpi& dpi, double scale) {
    std::string families = "\"" + familyOf(font) + "\"";
    for (const char* face : kFallbackFaces)
        families += std::string(", ") + (std::string(face) == "sans-serif" ? face : "\"" + std::string(face) + "\"");
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx", pixelSize(font, dpi, scale));
    return "font-family: " + families + "; font-size: " + size + "; font-weight: " + (font.bold ? "bold" : "normal") +
           "; font-style: " + (font.italic ? "italic" : "normal") + ";";
}

PangoFontDescription* fontDescription(const Font& font, const Dpi& dpi, double scale) {
    std::string families = familyOf(font);
    for (const char* face : kFallbackFaces) families += std::string(",") + face;
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, families.c_str());
    pango_font_description_set_absolute_size(description, pixelSize(font, dpi, scale) * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

ControlStyle::~ControlStyle() {
    if (root_) g_object_remove_weak_pointer(G_OBJECT(root_), reinterpret_cast<gpointer*>(&root_));
}

void ControlStyle::attach(GtkWidget* widget) {
    root_ = widget;
    g_object_add_weak_pointer(G_OBJECT(root_), reinterpret_cast<gpointer*>(&root_));
    if (provider_) attachTo(widget, provider_.get());
}

void ControlStyle::load(const std::string& css) {
    if (css == loaded_) return;
    loaded_ = css;
    std::shared_ptr<GtkCssProvider> next = css.empty() ? nullptr : providerFor(css);
    if (root_) {
        if (provider_) detachFrom(root_, provider_.get());
        if (next) attachTo(root_, next.get());
    }
    provider_ = std::move(next);
}

void ControlStyle::settle() {
    if (root_) settleTree(root_, nullptr);
}

}  // namespace tk::gtk
