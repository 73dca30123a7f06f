#pragma once
// Start-up measurement: when ORVELLE_FIRST_FRAME_FILE names a file, the first
// picture a process draws into a window appends the wall-clock time to it, in
// microseconds since 1970, once the X server has taken that frame, so a
// benchmark can time "started" to "on screen" from outside with the same
// clock. Without the variable it costs one look-up.
#include <gtk/gtk.h>

namespace tk::gtk {

// Call from a window's draw handler once it painted a picture; only the first
// call of the process counts.
void reportFirstFrame(GtkWidget* window);

}  // namespace tk::gtk
