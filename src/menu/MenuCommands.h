#pragma once
// Commands of the right-click menu that the preferences window offers too.
#include <string>

#include "toolkit/Services.h"

// Asks with Yes and No before the shell opens a web page owned by `owner`.
void confirmAndOpen(const std::string& prompt, const char* page, tk::NativeHandle owner);
// Has the shell open a page or file ("Open", from the program's folder, shown
// normally) owned by `owner`; what it answers is not examined.
void openWithShell(const std::string& target, tk::NativeHandle owner);

void aboutClickEvent();
void mnuCoffee_ClickEvent();
void mnuSupport_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuFacebook_Click();
void mnuAppFolder_Click();
void mnuEditWidget_Click();
