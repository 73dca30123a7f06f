/*
 * Builds menu trees from named items and finds an item by name with a depth-first search. It shows
 * the tree through the window system and runs the chosen item's handler after the menu closes.
 */
#include "toolkit/Menu.h"

#include <cassert>

#include "toolkit/WindowSystem.h"

namespace tk {

MenuItem menuItem(std::string name, std::string caption, std::function<void()> onClick) {
    MenuItem item;
    item.name = std::move(name);
    item.caption = std::move(caption);
    item.onClick = std::move(onClick);
    return item;
}

MenuItem* MenuItem::find(const std::string& itemName) {
    // Preorder: a parent is matched before its children, and the first of two items with the same
    // name wins.
    if (name == itemName) return this;
    for (MenuItem& child : children)
        if (MenuItem* found = child.find(itemName)) return found;
    return nullptr;
}

MenuItem& Menu::item(const std::string& name) {
    MenuItem* found = root.find(name);
    assert(found && "no such menu item");
    return *found;
}

void Menu::popup(NativeHandle owner) {
    const MenuItem* chosen = windows().trackPopupMenu(root, owner);
    // Copy the handler: it may rebuild the menu that holds it.
    if (chosen && chosen->enabled && chosen->onClick) {
        auto handler = chosen->onClick;
        handler();
    }
}

}  // namespace tk
