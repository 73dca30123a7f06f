#pragma once
// Framed forms. MINIMAL PLACEHOLDER: an empty window with the form's caption,
// until the framed-form peers replace this file and GtkFormPeer.cpp.
#include <memory>

#include "toolkit/Form.h"
#include "toolkit/WindowSystem.h"

namespace tk {

std::unique_ptr<FormWindowPeer> makeGtkFormPeer(Form& form);
WindowSystem::FrameSize gtkFormFrame(const Form& form);

}  // namespace tk
