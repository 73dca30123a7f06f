#include "toolkit/gtk/GtkControlStyle.h"

#include <cstdio>

namespace tk::gtk {

namespace {

// The theme's colours standing for the system colours a form can name.
const char* themeColour(int index) {
    switch (index) {
    case 5: return "@theme_base_color";           // window
    case 8: return "@theme_text_color";           // window text
    case 13: return "@theme_selected_bg_color";   // highlight
    case 14: return "@theme_selected_fg_color";   // highlight text
    case 4: case 15: case 22: return "@theme_bg_color";  // menu, button face
    case 17: return "@insensitive_fg_color";      // grey text
    default: return "@theme_fg_color";            // button, menu and caption texts
    }
}

void attachTo(GtkWidget* widget, gpointer provider) {
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), attachTo, provider);
}

}  // namespace

std::string cssColour(Colour colour) {
    if (isSystemColour(colour)) return themeColour(systemColourIndex(colour));
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
    return text;
}

// Forms are laid out for the Windows faces; where they are missing, faces of
// about their width come first, so captions still fit their controls.
std::string cssFont(const Font& font, const Dpi& dpi) {
    std::string family;
    for (char c : font.name)
        if (c != '"' && c != '\\') family += c;
    char size[32];
    std::snprintf(size, sizeof size, "%.2fpx", font.size * dpi.y / 72.0);
    return "font-family: \"" + family + "\", \"Liberation Sans\", Arimo, \"Nimbus Sans\", Arial, sans-serif; font-size: " +
           size + "; font-weight: " + (font.bold ? "bold" : "normal") + "; font-style: " +
           (font.italic ? "italic" : "normal") + ";";
}

ControlStyle::ControlStyle() : provider_(gtk_css_provider_new()) {}

void ControlStyle::attach(GtkWidget* widget) { attachTo(widget, provider_.get()); }

void ControlStyle::load(const std::string& css) {
    if (css == loaded_) return;
    loaded_ = css;
    gtk_css_provider_load_from_data(provider_.get(), css.data(), static_cast<gssize>(css.size()), nullptr);
}

}  // namespace tk::gtk
