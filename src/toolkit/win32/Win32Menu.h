#pragma once
// Pop-up menus: a MenuItem tree shown with TrackPopupMenu.
#include <windows.h>

#include "toolkit/Menu.h"

namespace tk {

// Shows the visible items of root.children at the pointer; returns the chosen
// item, or null when the menu was dismissed. owner must be a window of this thread.
const MenuItem* trackWin32PopupMenu(const MenuItem& root, HWND owner);

}  // namespace tk
