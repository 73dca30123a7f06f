#pragma once
// A pop-up menu tree. Captions, check marks and visibility live here; the
// backend shows the tree at the pointer and reports which item was chosen.
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Services.h"

namespace tk {

struct MenuItem {
    std::string name;       // the system's name for the item, e.g. "mnuAbout"
    std::string caption;    // "-" is a separator
    bool checked = false;
    bool visible = true;
    bool enabled = true;
    std::function<void()> onClick;
    std::vector<MenuItem> children;  // non-empty: a submenu

    bool separator() const { return caption == "-"; }
    MenuItem* find(const std::string& itemName);
};

// An item with its name, caption and handler; the rest as a new item has it.
MenuItem menuItem(std::string name, std::string caption, std::function<void()> onClick = {});

class Menu {
public:
    MenuItem root;
    MenuItem& item(const std::string& name);  // asserts the item exists
    // Shows the menu at the pointer and runs the chosen item's handler.
    void popup(NativeHandle owner);
};

}  // namespace tk
