/*
 * Skips the program name at the head of a Windows command line, and the blanks after it, and
 * returns a view into the caller's own buffer.
 */
#include "toolkit/win32/CommandLine.h"

namespace tk {

std::wstring_view argumentsAfterProgramName(std::wstring_view commandLine) {
    const auto isBlank = [](wchar_t c) { return c == L' ' || c == L'\t'; };
    size_t at = 0;
    if (!commandLine.empty() && commandLine[0] == L'"') {
        const size_t closing = commandLine.find(L'"', 1);
        // For "C:\a b\p.exe" -x, at lands just past the closing quote, then the blank loop leaves
        // -x; an unclosed quote leaves nothing.
        at = closing == std::wstring_view::npos ? commandLine.size() : closing + 1;
    } else {
        while (at < commandLine.size() && !isBlank(commandLine[at])) ++at;
    }
    while (at < commandLine.size() && isBlank(commandLine[at])) ++at;
    return commandLine.substr(at);
}

}  // namespace tk
