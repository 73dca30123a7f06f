#pragma once
// The arguments part of a Windows command line.
#include <string_view>

namespace tk {

// Everything after the program name and the blanks that follow it, exactly as
// typed. A program name that starts with a double quote runs to the next one;
// any other runs to the first space or tab.
std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine);

}  // namespace tk
