#pragma once
// The native widget of each control kind on GTK: a frame is a GtkFixed (with
// a GtkFrame drawn below what it holds when it has a caption), the others are
// GTK's own label, button, check button, combo box, entry, text view, drawing
// area and scale.
#include "toolkit/gtk/GtkControlPeer.h"
