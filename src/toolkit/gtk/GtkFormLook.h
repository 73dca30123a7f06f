#pragma once
// The colours of a framed form's window and every part of its controls on
// GTK, whatever the desktop's theme: the program's theme sets the window's
// shade and its controls' own colours; the rest are the system colours a
// Windows form shows by default. The desktop's theme keeps its shapes and
// sizes, never its colours, so no control comes out half dark.
#include <gtk/gtk.h>

#include <string>

#include "toolkit/Controls.h"

namespace tk::gtk {

// One of the system's colours, as "#rrggbb".
std::string systemColourCss(SystemColour colour);

// The window (or a pop-up of one of its controls, such as a drop-down
// list's menu) and all it holds take the forms' colours.
void useFormLook(GtkWidget* widget);

}  // namespace tk::gtk
