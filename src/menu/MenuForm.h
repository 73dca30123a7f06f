#pragma once
// The hidden form that carries the widget's right-click menu.
#include "toolkit/FormSlot.h"
#include "toolkit/Menu.h"

class MenuForm {
public:
    MenuForm();
    tk::Menu menu;  // its root is mnuMainMenu
    tk::MenuItem& item(const char* name) { return menu.item(name); }
    // The window that owns the menu and the shell calls of its commands.
    tk::NativeHandle handle() const;
};

tk::FormSlot<MenuForm>& menuFormSlot();
inline MenuForm& menuForm() { return menuFormSlot().get(); }

// Opens mnuMainMenu at the pointer (a right-click on the planet).
void showMainMenu();
