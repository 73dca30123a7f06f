#pragma once
// A control's look on GTK: its font and colours as a style sheet, given to
// the native widget and every widget inside it. Controls that look alike
// share one provider.
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Dpi.h"
#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

// A colour as CSS, "#rrggbb"; a system colour as a form shows it.
std::string cssColour(Colour colour);
// Family, size, weight and slant; the size in pixels at the resolution, so
// text scales with the rest of the form, times `scale` where the text must
// shrink to fit its control.
std::string cssFont(const Font& font, const Dpi& dpi, double scale = 1);
// The same font for Pango, to measure text in before GTK has restyled a
// widget.
FontDescriptionPtr fontDescription(const Font& font, const Dpi& dpi, double scale);
// The height of a line of this text as the widget would draw it in that
// font: the font's usual line, or a taller one where some characters come
// from another face (digits in a symbol face).
int lineHeight(GtkWidget* widget, const PangoFontDescription* font, const char* text);

class ControlStyle {
public:
    ControlStyle() = default;
    ~ControlStyle();
    ControlStyle(const ControlStyle&) = delete;
    ControlStyle& operator=(const ControlStyle&) = delete;

    // The widget and all that it holds at each load.
    void attach(GtkWidget* widget);
    // Replaces the whole sheet; a sheet already loaded is not parsed again.
    // False when it was the sheet in use already.
    bool load(const std::string& css);
    // The widgets' styles as the sheet says, at once rather than at the next
    // frame, so their sizes can be measured.
    void settle();

private:
    GtkWidget* root_ = nullptr;  // weak: null once the widget is gone
    std::shared_ptr<GtkCssProvider> provider_;
    std::string loaded_;
};

}  // namespace tk::gtk
