// Exercises the Win32 backend's services under Wine: files and folders (long
// and non-ANSI paths), replacing and locking files, the environment, the
// command line, the registry and timers. One line per case, then a summary.
//
// The program also plays two helper roles for the cross-process cases, chosen
// by its first argument: --lock-child and --echo-arguments.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Checks.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/CommandLine.h"
#include "toolkit/win32/FilePath.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"

namespace {

using checks::check;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string exePath() {
    wchar_t buffer[32768];
    DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    return tk::toUtf8(std::wstring_view(buffer, length));
}

// Deletes a folder tree, long paths included.
void removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(tk::fileSystemPath(folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileW(tk::fileSystemPath(path).c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryW(tk::fileSystemPath(folder).c_str());
}

std::vector<std::wstring> entriesOf(const std::string& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(tk::fileSystemPath(folder + "\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

// Starts this program with the given arguments; returns its exit code, or -1.
int runSelf(const std::string& arguments, const std::function<void(HANDLE)>& whileRunning = {}) {
    std::wstring commandLine = tk::toWide(quoted(exePath()) + " " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return -1;
    if (whileRunning) whileRunning(process.hProcess);
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process.hProcess, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// Polls for a condition until a deadline; true as soon as it holds.
bool waitFor(const std::function<bool()>& condition, DWORD deadlineMs) {
    const ULONGLONG end = GetTickCount64() + deadlineMs;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// ---------------------------------------------------------------- cases

void commandLineParsing() {
    const struct {
        const wchar_t* commandLine;
        const wchar_t* arguments;
    } cases[] = {
        {L"\"C:\\Program Files\\Orvelle\\Orvelle.exe\" unhide", L"unhide"},
        {L"C:\\Orvelle\\Orvelle.exe unhide", L"unhide"},
        {L"\"C:\\My Apps\\Orvelle.exe\" \t  unhide  ", L"unhide  "},
        {L"Orvelle.exe\tunhide", L"unhide"},
        {L"\"C:\\x.exe\"unhide", L"unhide"},
        {L"Orvelle.exe a \"b  c\" d", L"a \"b  c\" d"},
        {L"\"C:\\My Apps\\Orvelle.exe\"", L""},
        {L"Orvelle.exe   ", L""},
        {L"\"C:\\unterminated quote", L""},
        {L"", L""},
    };
    for (const auto& c : cases) {
        const std::wstring got(tk::argumentsAfterProgramName(c.commandLine));
        check("command line [" + tk::toUtf8(c.commandLine) + "]", got == c.arguments,
              "got [" + tk::toUtf8(got) + "]");
    }
}

// Wine takes long paths without the prefix; Windows does not, so the form is checked too.
void longPathForms() {
    const std::wstring a(150, L'a'), b(150, L'b');
    const struct {
        std::wstring path, expected;
    } cases[] = {
        {L"C:\\short\\settings.ini", L"C:\\short\\settings.ini"},
        {L"C:\\" + a + L"\\" + b, L"\\\\?\\C:\\" + a + L"\\" + b},
        {L"C:/" + a + L"/../" + b + L"/./x", L"\\\\?\\C:\\" + b + L"\\x"},
        {L"\\\\server\\share\\" + a + L"\\" + b, L"\\\\?\\UNC\\server\\share\\" + a + L"\\" + b},
        {L"\\\\?\\C:\\" + a + L"\\" + b, L"\\\\?\\C:\\" + a + L"\\" + b},
    };
    for (const auto& c : cases) {
        const std::wstring got = tk::fileSystemPath(c.path);
        check("file-system form of a " + std::to_string(c.path.size()) + "-character path " +
                  tk::toUtf8(c.path.substr(0, 12)) + "...",
              got == c.expected, tk::toUtf8(got.substr(0, 40)));
    }
}

void commandLineOfAProcess(const std::string& root) {
    const std::string out = root + "\\arguments.txt";
    const std::string typed = "--echo-arguments " + quoted(out) + "  unhide \"b  c\"  ";
    const int code = runSelf(typed);
    const auto echoed = tk::services().readFile(out);
    check("commandLineArguments of a started process", code == 0 && echoed == typed,
          "exit " + std::to_string(code) + ", got [" + echoed.value_or("<none>") + "]");
}

void longPaths(tk::Services& os, const std::string& root) {
    std::string folder = root;
    const std::string part(40, 'd');
    int level = 0;
    bool created = true;
    // Past 128 characters (the classic existence test's limit), then past MAX_PATH.
    for (size_t limit : {size_t(150), size_t(300)}) {
        while (folder.size() + 12 < limit) created = os.createFolder(folder += "\\" + part + std::to_string(level++)) && created;
        const std::string file = folder + "\\f.txt";
        const std::string size = std::to_string(file.size());
        check("createFolder along a " + size + "-character path", created);
        check("replaceFile at a " + size + "-character path", os.replaceFile(file, "long"));
        check("fileExists at a " + size + "-character path", os.fileExists(file));
        check("readFile at a " + size + "-character path", os.readFile(file) == "long");
        check("folderExists at a " + size + "-character path", os.folderExists(folder));
        check("fileExists is false for a " + size + "-character folder", !os.fileExists(folder));
        check("fileExists is false for a missing " + size + "-character path", !os.fileExists(folder + "\\g.txt"));
    }
}

void filesAndFolders(tk::Services& os, const std::string& root) {
    const std::string folder = root + "\\plain";
    check("createFolder", os.createFolder(folder));
    check("createFolder fails when the parent is missing", !os.createFolder(root + "\\missing\\child"));
    check("folderExists without trailing backslash", os.folderExists(folder));
    check("folderExists with trailing backslash", os.folderExists(folder + "\\"));
    check("folderExists is false for a missing folder", !os.folderExists(root + "\\missing"));
    check("folderExists is false for the empty path", !os.folderExists(""));
    check("fileExists is false for a folder", !os.fileExists(folder));
    check("fileExists is false for the empty path", !os.fileExists(""));

    const std::string file = folder + "\\settings.ini";
    check("createEmptyFile", os.createEmptyFile(file) && os.readFile(file) == "");
    check("fileExists for a file", os.fileExists(file));
    check("folderExists is false for a file", !os.folderExists(file));
    check("replaceFile over an empty file", os.replaceFile(file, "[a]\r\nk=old\r\n"));
    check("createEmptyFile keeps an existing file's contents",
          os.createEmptyFile(file) && os.readFile(file) == "[a]\r\nk=old\r\n");

    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    check("replaceFile over an existing file", os.replaceFile(file, big));
    check("readFile returns every byte", os.readFile(file) == big);
    const auto entries = entriesOf(folder);
    check("replaceFile leaves no temporary file", entries.size() == 1 && entries[0] == L"settings.ini",
          std::to_string(entries.size()) + " entries");

    // Another program reading the file for a moment delays a replacement, it does not fail it.
    HANDLE reader = CreateFileW(tk::fileSystemPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::thread closer([reader] {
        Sleep(150);
        CloseHandle(reader);
    });
    const bool replacedAfterReader = reader != INVALID_HANDLE_VALUE && os.replaceFile(file, "new");
    closer.join();
    check("replaceFile waits out a reader that holds the file briefly",
          replacedAfterReader && os.readFile(file) == "new");

    check("replaceFile fails in a missing folder", !os.replaceFile(root + "\\missing\\x.ini", "x"));
    check("readFile of a missing file is empty-handed", !os.readFile(folder + "\\missing.ini").has_value());
    check("readFile of a folder is empty-handed", !os.readFile(folder).has_value());
}

void nonAnsiPaths(tk::Services& os, const std::string& root) {
    const std::string name = "\xC3\x9Cn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9-\xE6\x97\xA5\xE6\x9C\xAC";  // Ünïcødé-日本
    const std::string folder = root + "\\" + name;
    const std::string file = folder + "\\" + name + ".ini";
    check("createFolder with a non-ANSI name", os.createFolder(folder));
    check("folderExists with a non-ANSI name", os.folderExists(folder + "\\"));
    check("replaceFile with a non-ANSI name", os.replaceFile(file, name));
    check("fileExists with a non-ANSI name", os.fileExists(file));
    check("readFile with a non-ANSI name", os.readFile(file) == name);
    const auto entries = entriesOf(root);
    bool onDisk = false;
    for (const auto& entry : entries) onDisk = onDisk || entry == L"\u00DCn\u00EFc\u00F8d\u00E9-\u65E5\u672C";
    check("a non-ANSI name reaches the disk as UTF-16", onDisk);
}

void locking(tk::Services& os, const std::string& root) {
    const std::string file = root + "\\locked.ini";
    const std::string waiting = root + "\\child-waiting", acquired = root + "\\child-acquired";
    auto lock = os.lockFile(file);
    check("lockFile", lock != nullptr);
    check("lockFile fails in a missing folder", os.lockFile(root + "\\missing\\x.ini") == nullptr);
    bool heldOff = false, gotItAfter = false;
    const int code = runSelf("--lock-child " + quoted(file) + " " + quoted(waiting) + " " + quoted(acquired),
                             [&](HANDLE) {
                                 waitFor([&] { return os.fileExists(waiting); }, 20000);
                                 // Give a broken lock every chance to show itself.
                                 heldOff = !waitFor([&] { return os.fileExists(acquired); }, 500);
                                 lock.reset();
                                 gotItAfter = waitFor([&] { return os.fileExists(acquired); }, 20000);
                             });
    check("lockFile keeps a second process waiting", heldOff);
    check("the second process gets the lock once it is released", gotItAfter && code == 0,
          "exit " + std::to_string(code));
}

void environment(tk::Services& os) {
    SetEnvironmentVariableW(L"ORVELLE_SMOKE", L"v\u00E4rde-\u65E5\u672C");
    check("environmentVariable in UTF-8", os.environmentVariable("ORVELLE_SMOKE") == "v\xC3\xA4rde-\xE6\x97\xA5\xE6\x9C\xAC");
    check("environmentVariable ignores letter case", os.environmentVariable("orvelle_smoke") ==
                                                         "v\xC3\xA4rde-\xE6\x97\xA5\xE6\x9C\xAC");
    const std::wstring longValue(5000, L'x');
    SetEnvironmentVariableW(L"ORVELLE_SMOKE_LONG", longValue.c_str());
    check("environmentVariable longer than its first buffer", os.environmentVariable("ORVELLE_SMOKE_LONG") ==
                                                                  std::string(5000, 'x'));
    check("environmentVariable of a missing variable", os.environmentVariable("ORVELLE_SMOKE_MISSING").empty());

    const std::string appData = os.specialFolder(26);
    check("specialFolder(26) is a folder without trailing backslash",
          !appData.empty() && appData.back() != '\\' && os.folderExists(appData), appData);
    check("specialFolder of an unknown folder is empty", os.specialFolder(0x7777).empty());

    const std::string program = os.programFolder();
    check("programFolder holds this program, no trailing backslash",
          !program.empty() && program.back() != '\\' && os.fileExists(program + "\\services_smoke.exe"), program);

    check("ansiToUtf8 keeps ASCII", os.ansiToUtf8("unhide 42") == "unhide 42");
    if (GetACP() == 1252) check("ansiToUtf8 from Windows-1252", os.ansiToUtf8("caf\xE9 \x80") == "caf\xC3\xA9 \xE2\x82\xAC");

    const tk::ScreenInfo screen = os.screen();
    check("screen has a size and a DPI", screen.widthPixels > 0 && screen.heightPixels > 0 && screen.dpiX > 0 &&
                                             screen.dpiY > 0);
}

void registry(tk::Services& os) {
    const wchar_t* subkey = L"Software\\OrvelleSmoke\\Run";
    os.writeRegistryString("HKEY_CURRENT_USER", "Software\\OrvelleSmoke\\Run", "OrvelleWidget",
                           "\"C:\\Program Files\\\xC3\x96rvelle\\Orvelle.exe\"");
    wchar_t value[512] = {};
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, subkey, L"OrvelleWidget", RRF_RT_REG_SZ, nullptr, value, &size);
    check("writeRegistryString writes a REG_SZ value",
          status == ERROR_SUCCESS && std::wstring(value) == L"\"C:\\Program Files\\\u00D6rvelle\\Orvelle.exe\"");
    RegDeleteKeyW(HKEY_CURRENT_USER, subkey);
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\OrvelleSmoke");
}

void timers(tk::Services& os) {
    int ticks = 0, silentTicks = 0, rearmedTicks = 0;
    bool loopSeenRunning = false, timedOut = false;
    tk::Timer silent(5, [&] { ++silentTicks; });
    tk::Timer rearmed(5, [&] { ++rearmedTicks; });
    tk::Timer counter(10, [&] {
        loopSeenRunning = os.isLoopRunning();
        // A loaded machine may deliver the slower timer late; wait for it rather than race it.
        if (++ticks >= 3 && rearmedTicks > 0) PostQuitMessage(0);
    });
    tk::Timer watchdog(10000, [&] {
        timedOut = true;
        PostQuitMessage(0);
    });
    silent.setEnabled(true);
    silent.setEnabled(false);
    // Re-arming an armed timer keeps one schedule, not two.
    rearmed.setEnabled(true);
    rearmed.setInterval(20);
    counter.setEnabled(true);
    watchdog.setEnabled(true);
    const bool before = os.isLoopRunning();
    os.runMessageLoop();
    check("timers tick inside the message loop until it ends", ticks >= 3 && !timedOut);
    check("isLoopRunning only inside the loop", !before && loopSeenRunning && !os.isLoopRunning());
    check("a disarmed timer does not tick", silentTicks == 0);
    check("a re-armed timer ticks", rearmedTicks > 0);
}

int lockChild(const std::string& file, const std::string& waiting, const std::string& acquired) {
    tk::Win32Services os;
    os.createEmptyFile(waiting);
    auto lock = os.lockFile(file);
    if (!lock) return 2;
    return os.createEmptyFile(acquired) ? 0 : 3;
}

int echoArguments(const std::string& out) {
    tk::Win32Services os;
    return os.replaceFile(out, os.commandLineArguments()) ? 0 : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wstring(argv[1]) == L"--lock-child")
        return lockChild(tk::toUtf8(argv[2]), tk::toUtf8(argv[3]), tk::toUtf8(argv[4]));
    if (argc >= 3 && std::wstring(argv[1]) == L"--echo-arguments") return echoArguments(tk::toUtf8(argv[2]));

    tk::Win32Services os;
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring root = std::wstring(temp, length) + L"orvelle-smoke-" + std::to_wstring(GetCurrentProcessId());
    removeTree(root);
    CreateDirectoryW(root.c_str(), nullptr);
    const std::string rootUtf8 = tk::toUtf8(root);

    commandLineParsing();
    commandLineOfAProcess(rootUtf8);
    longPathForms();
    filesAndFolders(os, rootUtf8);
    longPaths(os, rootUtf8);
    nonAnsiPaths(os, rootUtf8);
    locking(os, rootUtf8);
    environment(os);
    registry(os);
    timers(os);

    removeTree(root);
    return checks::summary();
}
