#pragma once
// The native control of each kind: a frame is a container window of our own
// class, the others are the system's common controls.
#include <windows.h>

#include <memory>

#include "toolkit/win32/Win32ControlPeer.h"

namespace tk {

// The frames' container class; registered once by the window system.
bool registerFrameWindowClass(HINSTANCE instance);
void unregisterFrameWindowClass(HINSTANCE instance);

}  // namespace tk
