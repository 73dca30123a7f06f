/*
 * Turns a control's font and colours into CSS text and Pango font descriptions, and manages the
 * CSS provider applied to a control's native widget tree. Parsed sheets are cached by their text
 * in a static map of weak pointers, so controls with the same CSS share one provider, and the
 * entry is erased when the last owner lets go. ControlStyle keeps a weak pointer to the root
 * widget that attach sets. load swaps providers across that tree, and settle recomputes its styles
 * at once.
 */
#include "toolkit/gtk/GtkControlStyle.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "toolkit/gtk/GtkControlBox.h"
#include "toolkit/gtk/GtkFormLook.h"

namespace tk::gtk {

namespace {

// Forms are laid out for the Windows faces; where they are missing, faces of
// about their width come first, so captions still fit their controls.
constexpr const char* kFallbackFaces[] = {"Liberation Sans", "Arimo", "Nimbus Sans", "Arial", "sans-serif"};

// Quotes, backslashes and commas are dropped so that the name fits inside a quoted CSS family and
// cannot split Pango's comma-separated family list.
std::string familyOf(const Font& font) {
    std::string family;
    for (char c : font.name)
        if (c != '"' && c != '\\' && c != ',') family += c;
    return family;
}

// Points to pixels: a 9-point font at 96 dpi with scale 1 gives 9 * 96 / 72 = 12 px.
double pixelSize(const Font& font, const Dpi& dpi, double scale) { return font.size * dpi.y / 72.0 * scale; }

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
// its children inherit from it.
void computeNow(GtkStyleContext* context, GtkStyleProvider*) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_style_context_invalidate(context);
    G_GNUC_END_IGNORE_DEPRECATIONS
}
constexpr auto settleTree = styleTree<computeNow>;

// Most controls of a form share a look: one parsed sheet serves them all, and
// goes with the last control that uses it.
std::map<std::string, std::weak_ptr<GtkCssProvider>>& sheets() {
    static std::map<std::string, std::weak_ptr<GtkCssProvider>> loaded;
    return loaded;
}

std::shared_ptr<GtkCssProvider> providerFor(const std::string& css) {
    // operator[] makes an empty entry for text not seen before; lock then fails on it, as it does
    // on an expired one, and a new provider is parsed.
    std::weak_ptr<GtkCssProvider>& entry = sheets()[css];
    if (std::shared_ptr<GtkCssProvider> shared = entry.lock()) return shared;
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.data(), static_cast<gssize>(css.size()), nullptr);
    // The deleter keeps its own copy of the text to find its entry, and erases the entry only
    // while it is expired, so an entry holding a live provider is kept.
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
    if (isSystemColour(colour)) return systemColourCss(systemColourOf(colour));
    char text[8];
    // The lowest byte is red: 0x0000FF gives "#ff0000"; seven characters plus the terminator fill
    // the buffer.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return text;
}

std::string cssFont(const Font& font, const Dpi& dpi, double scale) {
    std::string families = "\"" + familyOf(font) + "\"";
    for (const char* face : kFallbackFaces)
        families += std::string(", ") + (std::string(face) == "sans-serif" ? face : "\"" + std::string(face) + "\"");
    char size[32];
    // Two decimals, e.g. "12.00px".
    std::snprintf(size, sizeof size, "%.2fpx", pixelSize(font, dpi, scale));
    return "font-family: " + families + "; font-size: " + size + "; font-weight: " + (font.bold ? "bold" : "normal") +
           "; font-style: " + (font.italic ? "italic" : "normal") + ";";
}

FontDescriptionPtr fontDescription(const Font& font, const Dpi& dpi, double scale) {
    std::string families = familyOf(font);
    for (const char* face : kFallbackFaces) families += std::string(",") + face;
    FontDescriptionPtr description(pango_font_description_new());
    pango_font_description_set_family(description.get(), families.c_str());
    // Pango's absolute size is in pixels times PANGO_SCALE, matching the px size of the CSS.
    pango_font_description_set_absolute_size(description.get(), pixelSize(font, dpi, scale) * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description.get(), font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

int lineHeight(GtkWidget* widget, const PangoFontDescription* font, const char* text) {
    GObjectPtr<PangoContext> context(gtk_widget_create_pango_context(widget));
    pango_context_set_font_description(context.get(), font);
    GObjectPtr<PangoLayout> layout(pango_layout_new(context.get()));
    pango_layout_set_text(layout.get(), text, -1);
    PangoRectangle line;
    pango_layout_get_pixel_extents(layout.get(), nullptr, &line);
    PangoFontMetrics* metrics = pango_context_get_metrics(context.get(), font, nullptr);
    // Ascent and descent are in Pango units; their sum is rounded up to whole pixels.
    const int usual = PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    return std::max(line.height, usual);
}

ControlStyle::~ControlStyle() {
    // Unregisters the weak pointer so GObject does not later write into this destroyed object.
    if (root_) g_object_remove_weak_pointer(G_OBJECT(root_), reinterpret_cast<gpointer*>(&root_));
}

void ControlStyle::attach(GtkWidget* widget) {
    root_ = widget;
    // GObject sets root_ to null when the widget is finalized, so load and settle then skip the
    // tree.
    g_object_add_weak_pointer(G_OBJECT(root_), reinterpret_cast<gpointer*>(&root_));
    if (provider_) attachTo(widget, provider_.get());
}

bool ControlStyle::load(const std::string& css) {
    // Loading the same text again does nothing and reports false.
    if (css == loaded_) return false;
    loaded_ = css;
    // Empty CSS means no provider at all, so the tree keeps its default look.
    std::shared_ptr<GtkCssProvider> next = css.empty() ? nullptr : providerFor(css);
    if (root_) {
        // The old sheet comes off before the new one goes on, so the two never apply together.
        if (provider_) detachFrom(root_, provider_.get());
        if (next) attachTo(root_, next.get());
    }
    // Replacing provider_ may drop the last owner of the old provider, which unrefs it and erases
    // its cache entry.
    provider_ = std::move(next);
    return true;
}

void ControlStyle::settle() {
    // The walk visits a parent before its children, and computeNow ignores the null provider.
    if (root_) settleTree(root_, nullptr);
}

}  // namespace tk::gtk
