#pragma once
// Questions the system asks of the file system and the shell.
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

bool fFExists(const std::string& path);     // a file, not a folder
bool fDirExists(const std::string& path);   // a folder, with or without a trailing backslash
std::string fSpecialFolder(tk::Folder which);  // without trailing backslash; "" when unknown
std::string fGetDirectory(const std::string& path);  // before the last backslash, or ""

// Shows the open-file dialog starting where `currentValue` points; `output`
// receives the chosen path and is left as it was when the user cancels.
void selectFileTarget(const std::string& currentValue, std::string& output);
void obtainOpenFileName(std::string& fullPath, std::string& fileTitle);

// The run-time error for a file service's failure: 76 "Path not found" when
// a folder on the way is missing, else 75 "Path/File access error", each
// followed by the path in the way and what is wrong with it.
tk::RuntimeError fileError(const tk::FileProblem& problem);

// Fills a text box from a file; a missing file leaves the box as it is.
void LoadFileToTB(tk::TextBox& box, const std::string& path, bool append);
