#pragma once
// Shapes cut from a picture's alpha, for windows whose unpainted pixels must
// show (and let clicks through to) what lies below.
#include <gtk/gtk.h>

#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

// The window-pixel area where the picture's alpha is above the threshold; the
// picture holds `scale` device pixels per window pixel.
RegionPtr regionAbove(cairo_surface_t* picture, int threshold, int scale);

// The window manager's frame around an undecorated window takes clicks of its
// own (openbox does not copy the client's input shape to it): it gets the
// same input shape. Null region: the whole frame takes input again.
void shapeFrameInput(GtkWidget* window, const cairo_region_t* region);

}  // namespace tk::gtk
