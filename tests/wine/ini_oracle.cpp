// Compares our settings-file reader and writer with the system's private-profile
// functions. Each case starts both from the same file bytes, applies the same
// writes through both, and reads every key four ways: the system on its own
// file, we on ours, we on the system's file and the system on ours. Values are
// compared, never bytes: the system reformats the whole file on each write.
// One line per case, then "N passed, M failed"; the exit code is 1 on failure.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "settings/SettingsFile.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"

namespace {

// A message box would stop an unattended run: count it as a failure instead.
class OracleServices : public tk::Win32Services {
public:
    // Collects the text of every message box raised while a case runs; the main loop adds each one
    // to that case's problems and then clears the list.
    std::vector<std::string> messages;
    // Answers Ok at once, so the code that asked goes on as if someone had confirmed the box.
    tk::MsgAnswer messageBox(const std::string& text, const std::string&, tk::MsgButtons,
                             tk::MsgIcon) override {
        messages.push_back(text);
        return tk::MsgAnswer::Ok;
    }
};

// Converts UTF-8 to wide text and then to the active code page, which is the form the system's
// A-suffixed profile functions take and return.
std::string toAnsi(const std::string& utf8) { return tk::wideToAnsi(tk::toWide(utf8)); }

// Quotes bytes for a failure line. Printable ASCII stays as it is, except the quote and backslash;
// every other byte becomes \xHH. For example, UTF-8 "é" shows as "\xC3\xA9".
std::string shown(const std::string& bytes) {
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    // Long output is cut so one case stays on one line. A 600-byte run of 'x' gives 601 characters
    // counting the opening quote, so it keeps the first 40 characters and adds "...(600 bytes)"
    // before the closing quote.
    if (out.size() > 60) out = out.substr(0, 40) + "...(" + std::to_string(bytes.size()) + " bytes)";
    return out + "\"";
}

// The default section for writes, and for reads built by same().
const std::string S = "Software\\Orvelle";

struct Write {
    std::string section, key;
    std::optional<std::string> value;  // UTF-8; the system gets it in its code page; nullopt removes
};

// The four readings of one key. Unset fields: all four equal.
struct Read {
    std::string section, key;
    std::optional<std::string> systemOnSystem, oursOnOurs, oursOnSystem, systemOnOurs;
};

struct Case {
    std::string name;
    std::optional<std::string> file;  // bytes both start from; nullopt: no file
    std::vector<Write> writes;
    std::vector<Read> reads;
    std::string differsBecause = {};  // set when some reads differ on purpose
    bool needsWesternCodePage = false;
};

// Leaves all four expectations unset, so every reading of the key must equal what the system reads
// from its own file.
Read same(const std::string& key, const std::string& section = S) { return {section, key, {}, {}, {}, {}}; }

// Each Case is aggregate-initialised in field order: name, starting file, writes in order, reads,
// optional reason for a difference, and the code-page flag.
std::vector<Case> cases() {
    // Starting files use CRLF endings unless a case mixes them on purpose.
    const std::string head = "[Software\\Orvelle]\r\n";
    std::vector<Case> all;
    all.push_back({"missing file reads empty", std::nullopt, {}, {same("gaugeSize")}});
    all.push_back({"write creates a missing file", std::nullopt, {{S, "gaugeSize", "25"}},
                   {same("gaugeSize"), same("opacity")}});
    all.push_back({"blanks around values trimmed", head + "a =  v w \t\r\n  b\t= x\r\nc=   \r\n", {},
                   {same("a"), same("b"), same("c")}});
    all.push_back({"blanks around a written value trimmed", head, {{S, "a", "  v  "}, {S, "b", "\t1 2\t"}},
                   {same("a"), same("b")}});
    all.push_back({"letter case of section and key", "[software\\ORVELLE]\r\nGaugeSize=25\r\n",
                   {{S, "PREFSFONTCOLOUR", "1"}, {"SOFTWARE\\orvelle", "prefsFontColour", "2"}},
                   {same("gaugesize"), same("GAUGESIZE", "SOFTWARE\\ORVELLE"), same("PrefsFontColour")}});
    all.push_back({"new key at the end of its section", head + "a=1\r\n\r\n[Other]\r\nb=2\r\n", {{S, "c", "3"}},
                   {same("a"), same("c"), same("b", "Other"), same("c", "Other")}});
    all.push_back({"missing section added", "[Other]\r\nb=2\r\n", {{S, "c", "3"}},
                   {same("c"), same("b", "Other"), same("c", "Other")}});
    all.push_back({"replace in place", head + "a=1\r\nGaugeSize=25\r\nb=2\r\n", {{S, "gaugesize", "40"}},
                   {same("a"), same("gaugeSize"), same("b")}});
    all.push_back({"removal keeps the rest", head + "a=1\r\nunhide=true\r\nb=2\r\n[Other]\r\nunhide=x\r\n",
                   {{S, "unhide", std::nullopt}},
                   {same("a"), same("unhide"), same("b"), same("unhide", "Other")}});
    all.push_back({"removal of an absent key", head + "a=1\r\n", {{S, "unhide", std::nullopt}},
                   {same("a"), same("unhide")}});
    all.push_back({"removal in a missing file", std::nullopt, {{S, "unhide", std::nullopt}}, {same("unhide")}});
    all.push_back({"empty values", head + "a=\r\nb=1\r\n", {{S, "b", ""}, {S, "c", ""}},
                   {same("a"), same("b"), same("c")}});
    all.push_back({"quotes", head + "a=\" x \"\r\nb='y'\r\nc=\"z'\r\nd=\"\r\ne=p\"q\"\r\nf=  \"w\"  \r\n",
                   {{S, "g", "\"v\""}},
                   {same("a"), same("b"), same("c"), same("d"), same("e"), same("f"), same("g")}});
    all.push_back({"comments only at the start of a line",
                   head + ";a=1\r\n  ;b=2\r\nc=x ;y\r\n", {},
                   {same("a"), same("b"), same("c")}});
    all.push_back({"key twice: first read, first replaced", head + "k=1\r\nK=2\r\n", {{S, "k", "3"}}, {same("k")}});
    all.push_back({"section twice: only the first", head + "a=1\r\n[Other]\r\n[SOFTWARE\\orvelle]\r\nb=2\r\n",
                   {{S, "c", "3"}}, {same("a"), same("b"), same("c")}});
    // systemRead uses a 500-byte buffer, so the system returns at most 499 characters plus the
    // terminator. With same("k"), our reader must return that same 499-character prefix.
    all.push_back({"600 characters read back as 499", std::nullopt, {{S, "k", std::string(600, 'x')}},
                   {same("k")}});
    all.push_back({"mixed line endings", "[Software\\Orvelle]\na=1\r\nb=2\n", {{S, "c", "3"}},
                   {same("a"), same("b"), same("c")}});
    all.push_back({"a save's worth of keys, then one removed", std::nullopt,
                   {{S, "enableTooltips", "1"}, {S, "gaugeSize", "25"}, {S, "maximiseFormX", " 312"},
                    {S, "maximiseFormY", "-20"}, {S, "prefsFont", "times new roman"}, {S, "unhide", "true"},
                    {S, "gaugeSize", "30"}, {S, "unhide", std::nullopt}},
                   {same("enableTooltips"), same("gaugeSize"), same("maximiseFormX"), same("maximiseFormY"),
                    same("prefsFont"), same("unhide")}});

    // Where we differ on purpose.
    all.push_back({"removal of a key that is there twice", head + "k=1\r\nK=2\r\n", {{S, "k", std::nullopt}},
                   {{S, "k", "2", "", "2", ""}},
                   "a removed key stays removed; the system only drops its first line"});
    // The tuple order is system/system, ours/ours, ours/system, system/ours. Both system readings
    // stop at the bare "k" line and give an empty value, while both of our readings skip that line
    // and find "1".
    all.push_back({"line without '=' before the key", head + "k\r\nk=1\r\n", {},
                   {{S, "k", "", "1", "1", ""}},
                   "a line without '=' is not a key; the system reads it as one without a value"});
    all.push_back({"key name of a comment", head + ";a=1\r\n", {}, {{S, ";a", "1", "", "", "1"}},
                   "a comment line is no key; the system finds it when asked for a key named \";a\""});
    all.push_back({"value with a line break", head, {{S, "k", "v\r\nx=1"}},
                   {same("k"), {S, "x", "1", "", "1", ""}},
                   "a value is one line; the system lets its line break add a key"});
    // The starting file itself is in the code page. We are expected to return UTF-8 "café" and the
    // system returns its code-page bytes, so the case only holds where é has a single-byte form in
    // code page 1252.
    all.push_back({"text in the code page from an older copy", toAnsi(head + "k=caf\xC3\xA9\r\n"), {},
                   {{S, "k", toAnsi("caf\xC3\xA9"), "caf\xC3\xA9", "caf\xC3\xA9", toAnsi("caf\xC3\xA9")}},
                   "text is UTF-8 inside; the system gives its code page", true});
    all.push_back({"non-ASCII text written", head, {{S, "k", "caf\xC3\xA9"}},
                   {{S, "k", toAnsi("caf\xC3\xA9"), "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"}},
                   "we write UTF-8, which the system passes on as it is; it writes its code page", true});
    // With a byte order mark, we still return UTF-8. The system, expected to treat the file as
    // code-page text, returns the converted bytes.
    all.push_back({"UTF-8 file with a byte order mark", "\xEF\xBB\xBF" + head + "k=caf\xC3\xA9\r\n", {},
                   {{S, "k", toAnsi("caf\xC3\xA9"), "caf\xC3\xA9", "caf\xC3\xA9", toAnsi("caf\xC3\xA9")}},
                   "text is UTF-8 inside; the system gives its code page", true});
    return all;
}

// CREATE_ALWAYS empties any existing file first. Returns false if the file cannot be opened or if
// fewer bytes were written than given; the main loop ignores the result.
bool writeBytes(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    return ok;
}

// The empty default means a missing key reads as "". The returned length excludes the terminator,
// so the string holds exactly the copied characters.
std::string systemRead(const std::string& section, const std::string& key, const std::string& ansiPath) {
    char buffer[500];
    const DWORD length = GetPrivateProfileStringA(toAnsi(section).c_str(), toAnsi(key).c_str(), "", buffer,
                                                  sizeof buffer, ansiPath.c_str());
    return std::string(buffer, length);
}

// Deletes only the plain files directly inside the folder, then removes the folder.
// RemoveDirectoryW fails if anything is left, and all failures here are ignored.
void removeFolder(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
        } while (FindNextFileW(find, &entry));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

int wmain() {
    OracleServices os;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps two runs at the same time from sharing files.
    const std::wstring folder = std::wstring(temp) + L"orvelle-ini-oracle-" + std::to_wstring(GetCurrentProcessId());
    // CreateDirectoryW fails if the folder already exists. The summary line is still printed in
    // its usual form, so anything reading the last line sees a failure.
    if (!CreateDirectoryW(folder.c_str(), nullptr)) {
        std::printf("cannot create the work folder\n0 passed, 1 failed\n");
        return 1;
    }
    // Cases that depend on how é converts run only under code page 1252.
    const bool western = GetACP() == 1252;

    int passed = 0, failed = 0, number = 0;
    for (const Case& c : cases()) {
        // Counting before a possible skip keeps each case's file names tied to its place in the
        // list. A skipped case counts as neither passed nor failed.
        ++number;
        if (c.needsWesternCodePage && !western) {
            std::printf("SKIP %s: needs code page 1252, have %u\n", c.name.c_str(), GetACP());
            continue;
        }
        // Each case gets its own pair of files, so no case sees another's writes. When a case has
        // no starting file, neither file exists before the writes.
        const std::wstring systemFile = folder + L"\\system-" + std::to_wstring(number) + L".ini";
        const std::wstring oursFile = folder + L"\\ours-" + std::to_wstring(number) + L".ini";
        // The system's A functions get a code-page path, while our functions take a UTF-8 path.
        // oursPathAnsi lets the system open our file too.
        const std::string systemPath = toAnsi(tk::toUtf8(systemFile)), oursPath = tk::toUtf8(oursFile);
        const std::string oursPathAnsi = toAnsi(oursPath);
        if (c.file) {
            writeBytes(systemFile, *c.file);
            writeBytes(oursFile, *c.file);
        }
        for (const Write& w : c.writes) {
            // The system receives the value in its code page, while we get the UTF-8 original. A
            // null value pointer makes WritePrivateProfileStringA delete the key, matching nullopt
            // on our side.
            const std::string value = w.value ? toAnsi(*w.value) : std::string();
            WritePrivateProfileStringA(toAnsi(w.section).c_str(), toAnsi(w.key).c_str(),
                                       w.value ? value.c_str() : nullptr, systemPath.c_str());
            sPutINISetting(w.section, w.key, w.value, oursPath);
        }

        std::string problems;
        for (const Read& r : c.reads) {
            // The order here matches the Read fields and the how[] labels, so index i names the
            // same reading in all three arrays.
            const std::string got[4] = {systemRead(r.section, r.key, systemPath),
                                        fGetINISetting(r.section, r.key, oursPath),
                                        fGetINISetting(r.section, r.key, tk::toUtf8(systemFile)),
                                        systemRead(r.section, r.key, oursPathAnsi)};
            const std::optional<std::string> wanted[4] = {r.systemOnSystem, r.oursOnOurs, r.oursOnSystem,
                                                          r.systemOnOurs};
            static const char* const how[4] = {"system/system", "ours/ours", "ours/system", "system/ours"};
            for (int i = 0; i < 4; ++i) {
                // An unset expectation falls back to got[0], making system-on-system the
                // reference. So index 0 with nothing set always matches, and a case fails only
                // where a reading departs from the system's own.
                const std::string& expected = wanted[i] ? *wanted[i] : got[0];
                if (got[i] != expected)
                    problems += " [" + r.key + " " + how[i] + " " + shown(got[i]) + ", want " + shown(expected) + "]";
            }
        }
        // Any message box raised during the case is itself a problem, so a run with no one
        // watching never hangs and still reports it.
        for (const std::string& message : os.messages) problems += " [message: " + message + "]";
        os.messages.clear();

        if (problems.empty()) {
            ++passed;
            // A passing case that differs on purpose also prints its reason in brackets.
            std::printf("PASS %s%s%s\n", c.name.c_str(), c.differsBecause.empty() ? "" : " (differs on purpose: ",
                        c.differsBecause.empty() ? "" : (c.differsBecause + ")").c_str());
        } else {
            ++failed;
            std::printf("FAIL %s:%s\n", c.name.c_str(), problems.c_str());
        }
        // Flushing after every case keeps the lines so far visible even if a later case crashes
        // the process.
        std::fflush(stdout);
    }
    removeFolder(folder);
    std::printf("%d passed, %d failed\n", passed, failed);
    // The exit code is 1 only when a case failed; skipped cases do not affect it.
    return failed == 0 ? 0 : 1;
}
