#pragma once
// Pop-up menus: a GtkMenu built from the menu tree, run until it closes.
#include <string>

#include "toolkit/Menu.h"

namespace tk::gtk {

// Shows the menu at the pointer and waits until it closes; the chosen item,
// or null when it was dismissed.
const MenuItem* trackGtkPopupMenu(const MenuItem& root);

// A caption's '&' access keys as GTK's mnemonics: "&Close" -> "_Close",
// "&&" -> "&", and a '_' of the text doubled.
std::string mnemonicCaption(const std::string& caption);

}  // namespace tk::gtk
