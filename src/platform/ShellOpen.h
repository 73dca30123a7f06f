#pragma once
// Opening pages and files with the shell.
#include <string>

#include "toolkit/Services.h"

// Asks with Yes and No before the shell opens a web page owned by `owner`.
void confirmAndOpen(const std::string& prompt, const char* page, tk::NativeHandle owner);
// Has the shell open a page or file ("Open", from the program's folder, shown
// normally) owned by `owner`; what it answers is not examined.
void openWithShell(const std::string& target, tk::NativeHandle owner);
