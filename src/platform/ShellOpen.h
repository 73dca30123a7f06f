#pragma once
// Opening web pages after asking.
#include <string>

#include "toolkit/Services.h"

// Asks with Yes and No before the user's browser opens a web page owned by `owner`.
void confirmAndOpen(const std::string& prompt, const char* page, tk::NativeHandle owner);
