/*
 * Gives framed forms and their controls fixed colours under GTK by building one CSS sheet and
 * installing it for the screen. First, a table of named colours becomes "@define-color" lines.
 * Then a fixed sheet refers to those names under the form class. installSheet loads both into a
 * provider once per screen, at a priority just below the application's. useFormLook installs the
 * sheet for the widget's screen and marks the widget with the class so the rules reach it and all
 * it holds.
 */
#include "toolkit/gtk/GtkFormLook.h"

#include <cstdio>

#include "toolkit/Controls.h"

namespace tk::gtk {

namespace {

// The class useFormLook adds; every selector in kSheet is written against ".orvelle-form", so the
// two must change together.
constexpr char kFormClass[] = "orvelle-form";

// A form's system colours, with the values Windows gives them by default.
unsigned defaultRgb(SystemColour colour) {
    // Each enumerator has its own case, so the switch reaches the final return only for a value
    // outside the listed ones.
    switch (colour) {
    case SystemColour::Window: return 0xffffff;
    case SystemColour::WindowFrame: return 0x646464;
    case SystemColour::WindowText: return 0x000000;
    case SystemColour::Highlight: return 0x0078d7;
    case SystemColour::HighlightText: return 0xffffff;
    case SystemColour::ButtonFace: return 0xf0f0f0;
    case SystemColour::ButtonText: return 0x000000;
    case SystemColour::GreyText: return 0x6d6d6d;
    }
    // A value outside the listed enumerators comes out black.
    return 0x000000;
}

// Masking to 24 bits and padding to six digits keeps the text at seven characters plus the
// terminator, which fits text[8]: 0x78d7 becomes "#0078d7".
std::string hex(unsigned rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", rgb & 0xFFFFFFu);
    return text;
}

// The parts a form's controls are drawn with, named once; the controls'
// faces, borders and states are those of a Windows form's common controls.
std::string definitions() {
    // Each entry becomes one line, "@define-color orvelle_<name> #rrggbb;". For example, {"face",
    // 0xf0f0f0} gives "@define-color orvelle_face #f0f0f0;". The first seven entries follow
    // defaultRgb, so they stay equal to what systemColourCss reports.
    const struct {
        const char* name;
        unsigned rgb;
    } colours[] = {
        {"window", defaultRgb(SystemColour::Window)},
        {"window_text", defaultRgb(SystemColour::WindowText)},
        {"face", defaultRgb(SystemColour::ButtonFace)},
        {"grey_text", defaultRgb(SystemColour::GreyText)},
        {"highlight", defaultRgb(SystemColour::Highlight)},
        {"highlight_text", defaultRgb(SystemColour::HighlightText)},
        {"frame", defaultRgb(SystemColour::WindowFrame)},
        {"button", 0xe1e1e1}, {"button_border", 0xadadad}, {"button_hover", 0xe5f1fb},
        {"button_pressed", 0xcce4f7}, {"button_pressed_border", 0x005499},
        {"disabled_face", 0xcccccc}, {"disabled_border", 0xbfbfbf}, {"disabled_text", 0x838383},
        {"edit_border", 0x7a7a7a}, {"list_border", 0x828790}, {"group_line", 0xdcdcdc}, {"check_border", 0x333333},
        {"thumb", 0x007ad9}, {"track", 0xe7eaea}, {"track_border", 0xd6d6d6},
        {"scroll_thumb", 0xcdcdcd}, {"scroll_thumb_hover", 0xa6a6a6}, {"scroll_thumb_pressed", 0x606060},
    };
    std::string css;
    // kSheet refers to colours only as "@orvelle_<name>", so every name it uses must appear in
    // this table.
    for (const auto& colour : colours) css += "@define-color orvelle_" + std::string(colour.name) + " " + hex(colour.rgb) + ";\n";
    return css;
}

// Colours only, and no theme's shadows: sizes and shapes stay the theme's.
// ".orvelle-form" is the window or pop-up that useFormLook marked; labels
// take their container's text colour.
constexpr char kSheet[] = R"css(
.orvelle-form { background-color: @orvelle_face; color: @orvelle_window_text; }
.orvelle-form label { color: inherit; text-shadow: none; }
.orvelle-form label:disabled { color: @orvelle_grey_text; }
.orvelle-form selection { background-color: @orvelle_highlight; color: @orvelle_highlight_text; }

.orvelle-form button {
  color: @orvelle_window_text; background-color: @orvelle_button; background-image: none;
  border-color: @orvelle_button_border; box-shadow: none; text-shadow: none; -gtk-icon-shadow: none;
}
.orvelle-form button:hover { background-color: @orvelle_button_hover; border-color: @orvelle_highlight; }
.orvelle-form button:active, .orvelle-form button:checked {
  background-color: @orvelle_button_pressed; border-color: @orvelle_button_pressed_border;
}
.orvelle-form button:disabled {
  color: @orvelle_disabled_text; background-color: @orvelle_disabled_face; border-color: @orvelle_disabled_border;
}

.orvelle-form entry {
  color: @orvelle_window_text; background-color: @orvelle_window; background-image: none;
  border-color: @orvelle_edit_border; box-shadow: none; caret-color: @orvelle_window_text;
}
.orvelle-form entry:focus { border-color: @orvelle_highlight; }
.orvelle-form entry:disabled { color: @orvelle_grey_text; background-color: @orvelle_face; border-color: @orvelle_disabled_border; }
.orvelle-form textview, .orvelle-form textview text { color: @orvelle_window_text; background-color: @orvelle_window; }
.orvelle-form .frame { border-color: @orvelle_list_border; }
.orvelle-form frame > border { border-color: @orvelle_group_line; box-shadow: none; }

.orvelle-form scrollbar { background-color: @orvelle_face; background-image: none; border-color: @orvelle_face; }
.orvelle-form scrollbar slider { background-color: @orvelle_scroll_thumb; border-color: transparent; }
.orvelle-form scrollbar slider:hover { background-color: @orvelle_scroll_thumb_hover; }
.orvelle-form scrollbar slider:active { background-color: @orvelle_scroll_thumb_pressed; }

.orvelle-form check {
  color: @orvelle_window_text; background-color: @orvelle_window; background-image: none;
  border-color: @orvelle_check_border; box-shadow: none; -gtk-icon-shadow: none;
}
.orvelle-form check:hover { border-color: @orvelle_highlight; }
.orvelle-form check:disabled { color: @orvelle_disabled_text; border-color: @orvelle_disabled_border; }

.orvelle-form scale { color: @orvelle_window_text; }
.orvelle-form scale trough, .orvelle-form scale highlight {
  background-color: @orvelle_track; background-image: none; border-color: @orvelle_track_border; box-shadow: none;
}
.orvelle-form scale slider {
  background-color: @orvelle_thumb; background-image: none; border-color: @orvelle_thumb; box-shadow: none;
}
.orvelle-form scale slider:hover, .orvelle-form scale slider:active { background-color: @orvelle_window_text; border-color: @orvelle_window_text; }

menu.orvelle-form, .orvelle-form menu { background-color: @orvelle_window; border-color: @orvelle_frame; }
.orvelle-form menuitem { color: @orvelle_window_text; background-color: transparent; }
.orvelle-form menuitem:hover { color: @orvelle_highlight_text; background-color: @orvelle_highlight; }
.orvelle-form menuitem:disabled { color: @orvelle_grey_text; }
)css";

// Above any desktop theme, below each control's own colours and fonts.
constexpr guint kPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION - 1;

void installSheet(GdkScreen* screen) {
    // Only the last screen the sheet went to is remembered. Further calls for that screen do
    // nothing. A widget with no screen yet (null) installs nothing and is not remembered.
    static GdkScreen* installed = nullptr;
    if (!screen || screen == installed) return;
    installed = screen;
    GtkCssProvider* provider = gtk_css_provider_new();
    // The definitions are placed ahead of the sheet in one text, so the sheet's colour names are
    // defined in the same provider that uses them.
    const std::string css = definitions() + kSheet;
    // Passing a null error means a sheet that fails to parse goes unreported here.
    gtk_css_provider_load_from_data(provider, css.data(), static_cast<gssize>(css.size()), nullptr);
    // Added for the whole screen, the rules are seen by every widget on it, but only widgets
    // carrying kFormClass, and what they hold, match them.
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), kPriority);
    g_object_unref(provider);  // the screen keeps it
}

}  // namespace

// Returns the table's default for the colour, not the desktop theme's, in the same "#rrggbb" form
// the sheet uses.
std::string systemColourCss(SystemColour colour) { return hex(defaultRgb(colour)); }

// The sheet is installed for the widget's screen before the class is added, so the class has rules
// to match once it is set.
void useFormLook(GtkWidget* widget) {
    installSheet(gtk_widget_get_screen(widget));
    gtk_style_context_add_class(gtk_widget_get_style_context(widget), kFormClass);
}

}  // namespace tk::gtk
