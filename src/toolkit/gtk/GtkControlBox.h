#pragma once
// The box every control of a framed form sits in: an event box with a window
// of its own that asks for exactly the size the control has in the model,
// whatever its native widget would like. A Windows control is as large as it
// is told; a GTK container otherwise grows a child to its minimum size.
#include <gtk/gtk.h>

namespace tk::gtk {

GtkWidget* controlBoxNew();
bool isControlBox(GtkWidget* widget);
// The size asked for, in GTK's pixels.
void setControlBoxSize(GtkWidget* box, int width, int height);

}  // namespace tk::gtk
