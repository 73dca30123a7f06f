/*
 * Converts UTF-8 or ANSI byte strings to and from UTF-16 with the two-pass Win32 calls, and
 * translates line breaks between LF and CR LF. Empty input, input longer than INT_MAX units and a
 * failed size query all give an empty string.
 */
#include "toolkit/win32/WideText.h"

#include <windows.h>

#include <climits>

namespace tk {

namespace {

std::wstring multiByteToWide(UINT codePage, std::string_view text) {
    // The Win32 calls take an int length, so longer input gives an empty result instead of being
    // cut short.
    if (text.empty() || text.size() > INT_MAX) return {};
    const int length = static_cast<int>(text.size());
    // This first pass has no buffer and returns the output length. Because the length is explicit,
    // no terminating NUL is counted or written.
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(codePage, 0, text.data(), length, wide.data(), needed);
    return wide;
}

std::string wideToMultiByte(UINT codePage, std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) return {};
    const int length = static_cast<int>(utf16.size());
    const int needed = WideCharToMultiByte(codePage, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string text(static_cast<size_t>(needed), '\0');
    WideCharToMultiByte(codePage, 0, utf16.data(), length, text.data(), needed, nullptr, nullptr);
    return text;
}

}  // namespace

std::wstring toWide(std::string_view utf8) { return multiByteToWide(CP_UTF8, utf8); }
std::string toUtf8(std::wstring_view utf16) { return wideToMultiByte(CP_UTF8, utf16); }
// A break already written CR LF stays one break.
std::wstring toWideCrLf(std::string_view utf8) {
    std::string crlf;
    for (size_t i = 0; i < utf8.size(); ++i) {
        // CR goes in only before a lone LF: "a\nb" becomes "a\r\nb", while "a\r\nb" is copied
        // unchanged.
        if (utf8[i] == '\n' && (i == 0 || utf8[i - 1] != '\r')) crlf += '\r';
        crlf += utf8[i];
    }
    return toWide(crlf);
}

std::string toUtf8Lf(std::wstring_view utf16) {
    std::wstring lf;
    for (size_t i = 0; i < utf16.size(); ++i)
        if (!(utf16[i] == L'\r' && i + 1 < utf16.size() && utf16[i + 1] == L'\n')) lf += utf16[i];
    return toUtf8(lf);
}

std::wstring ansiToWide(std::string_view ansi) { return multiByteToWide(CP_ACP, ansi); }
std::string wideToAnsi(std::wstring_view utf16) { return wideToMultiByte(CP_ACP, utf16); }

}  // namespace tk
