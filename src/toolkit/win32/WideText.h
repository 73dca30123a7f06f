#pragma once
// UTF-8 inside the program, UTF-16 at every Win32 call.
#include <string>
#include <string_view>

namespace tk {

// Invalid UTF-8 becomes U+FFFD; embedded NULs are kept.
std::wstring toWide(std::string_view utf8);
// Unpaired surrogates become U+FFFD; embedded NULs are kept.
std::string toUtf8(std::wstring_view utf16);

// Lines broken with '\n', as the toolkit's models hold them, to and from the
// CR LF of edit and tooltip controls.
std::wstring toWideCrLf(std::string_view utf8);
std::string toUtf8Lf(std::wstring_view utf16);

// The same with the ANSI code page, for text of older files.
std::wstring ansiToWide(std::string_view ansi);
std::string wideToAnsi(std::wstring_view utf16);

}  // namespace tk
