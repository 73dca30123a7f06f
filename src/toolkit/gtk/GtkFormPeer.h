#pragma once
// A framed form on GTK: an ordinary decorated top-level window whose client
// area is a GtkFixed holding the control peers, mirroring the form in twips
// converted at its resolution, and feeding the user's moves, sizes, state
// changes, mouse and close requests back to the form.
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/WindowSystem.h"

namespace tk {

std::unique_ptr<FormWindowPeer> makeGtkFormPeer(Form& form);
// The borders and title bar the window manager gives a form, in twips: as
// measured on the last framed window shown, or an estimate before the first.
WindowSystem::FrameSize gtkFormFrame(const Form& form);

}  // namespace tk
