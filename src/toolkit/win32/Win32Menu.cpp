#include "toolkit/win32/Win32Menu.h"

#include <vector>

#include "toolkit/win32/WideText.h"

namespace tk {

namespace {

// Command ids are 1 + the item's index here; 0 means "dismissed".
using ItemTable = std::vector<const MenuItem*>;

HMENU buildMenu(const MenuItem& parent, ItemTable& items) {
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    for (const MenuItem& item : parent.children) {
        if (!item.visible) continue;
        if (item.separator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // Empty text can be drawn as a separator line; a blank keeps a row to choose.
        const std::wstring caption = item.caption.empty() ? L" " : toWide(item.caption);
        UINT flags = MF_STRING;
        if (item.checked) flags |= MF_CHECKED;
        if (!item.enabled) flags |= MF_GRAYED;
        if (!item.children.empty()) {
            HMENU submenu = buildMenu(item, items);
            if (!submenu) continue;
            AppendMenuW(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), caption.c_str());
        } else {
            items.push_back(&item);
            AppendMenuW(menu, flags, items.size(), caption.c_str());
        }
    }
    return menu;
}

}  // namespace

const MenuItem* trackWin32PopupMenu(const MenuItem& root, HWND owner) {
    ItemTable items;
    HMENU menu = buildMenu(root, items);
    if (!menu) return nullptr;
    // Without being foreground the menu would not close on a click elsewhere.
    SetForegroundWindow(owner);
    POINT at{};
    GetCursorPos(&at);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr));
    // Lets the next click outside close a menu opened again at once.
    PostMessageW(owner, WM_NULL, 0, 0);
    DestroyMenu(menu);  // submenus go with it
    return chosen >= 1 && chosen <= items.size() ? items[chosen - 1] : nullptr;
}

}  // namespace tk
