#pragma once
// Help: the one-page help window and the compiled help file.
#include <string>

#include "toolkit/Services.h"

// Shows the one-page help window centred on the screen, with its sound.
void mnuHelpSplash_Click();
// Hides the one-page help window, with its sound.
void picHelp_Click();
// The compiled help, in the program's "help" folder; messages name it too.
inline constexpr const char* helpFileName = "Help.chm";
// Opens help\Help.chm in the system's help viewer, owned by `owner`, or
// shows `missingMessage` when the file is not there.
void openHelpFile(tk::NativeHandle owner, const std::string& missingMessage);
void unloadHelpForm();
