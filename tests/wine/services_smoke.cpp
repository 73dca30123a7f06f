// Exercises the Win32 backend's services under Wine: files and folders (long
// and non-ANSI paths), replacing and locking files, the environment, the
// command line, the registry and timers. One line per case, then a summary.
//
// The program also plays helper roles for the cross-process cases, chosen by
// its first argument: --lock-child, --hold-lock, --put-keys and --echo-arguments.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Checks.h"
#include "settings/SettingsFile.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/CommandLine.h"
#include "toolkit/win32/FilePath.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"

namespace {

using checks::check;

// The real backend, with message boxes recorded instead of shown.
class RecordingServices : public tk::Win32Services {
public:
    // Each text passed to messageBox, in order. Cases clear it just before a settings write, then
    // compare it with the single report they expect.
    std::vector<std::string> messages;
    // Records the text and answers Ok without showing anything, so a reported error never blocks
    // the run; the title, buttons and icon are dropped.
    tk::MsgAnswer messageBox(const std::string& text, const std::string&, tk::MsgButtons, tk::MsgIcon) override {
        messages.push_back(text);
        return tk::MsgAnswer::Ok;
    }
};

// The section the settings writes target; the expected file contents below all begin with this
// same name as a "[...]" header.
const std::string kSection = "Software\\Orvelle";
// The whole text a write must report when another process keeps the lock past its bound;
// lockHeldPastTheBound compares the recorded messages with exactly one copy of it.
const std::string kLockError =
    "Error 70 (The settings file is in use by another copy of Orvelle; the change was not saved) in procedure "
    "sPutINISetting of module module1";
// A refused write names the file by its full path, as the file system
// spells it: its last two parts are the ones the test made.
bool isReadOnlyReport(const std::string& text, const std::string& lastParts) {
    // The report must be head + path + tail. Only the path's end is compared, after conversion to
    // UTF-16, ordinally and ignoring letter case (the TRUE argument), so the folder's spelling and
    // any prefix don't matter. E.g. lastParts "\readonly\settings.ini" (22 characters) is matched
    // against the last 22 characters of the named path.
    const std::string head = "Error 75 (Path/File access error: ";
    const std::string tail = " is read-only) in procedure sPutINISetting of module module1";
    // The length test comes first, so the tail comparison's start offset can't wrap below zero on
    // a short text.
    if (text.size() < head.size() + tail.size() || text.rfind(head, 0) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    const std::wstring named = tk::toWide(text.substr(head.size(), text.size() - head.size() - tail.size()));
    const std::wstring end = tk::toWide(lastParts);
    // Strictly longer: the named path must hold something before the two parts the test made.
    return named.size() > end.size() &&
           CompareStringOrdinal(named.c_str() + named.size() - end.size(), -1, end.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// Adds quotes but escapes nothing inside, so it suits paths and the fixed arguments used here.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string exePath() {
    // 32768 wide characters is the longest path Windows allows, so a long module path fits.
    wchar_t buffer[32768];
    // The returned length excludes the terminator, so the view below takes exactly the path.
    DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
    return tk::toUtf8(std::wstring_view(buffer, length));
}

// Deletes a folder tree, long paths included.
void removeTree(const std::wstring& folder) {
    // Depth first: a folder's contents go before the folder, since RemoveDirectoryW only removes
    // an empty one. Every failure is ignored, so a missing tree is a quiet no-op.
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(tk::fileSystemPath(folder + L"\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Skipping these two entries keeps the recursion from revisiting the folder itself or
            // its parent.
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            // Subfolders recurse; files are deleted through their file-system form, so entries
            // past MAX_PATH are reached too.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                DeleteFileW(tk::fileSystemPath(path).c_str());
        } while (FindNextFileW(search, &entry));
        FindClose(search);
    }
    // Runs even when the listing failed; that removes an empty folder, or does nothing when it is
    // missing.
    RemoveDirectoryW(tk::fileSystemPath(folder).c_str());
}

// Names of one folder's direct entries, without "." and "..", in the order the system lists them;
// empty when the folder can't be listed. Callers check only the count or whether a name is
// present.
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

// Starts this program with the given arguments; the process handle, or null.
HANDLE startSelf(const std::string& arguments) {
    // The program's own quoted path, one space, then the arguments unchanged, so a child's
    // argument text is exactly the given string. A mutable buffer is used because CreateProcessW
    // may write to its command line.
    std::wstring commandLine = tk::toWide(quoted(exePath()) + " " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    // No handles are inherited and the child shares this process's environment and current folder.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return nullptr;
    // Only the process handle is kept; the caller must pass it to finish, which closes it.
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Waits for a started process (bounded) and closes it; its exit code, or -1.
int finish(HANDLE process) {
    if (!process) return -1;
    // Stays -1 when the wait fails or runs past 30 seconds. The cast back to int turns the
    // all-ones DWORD into -1 again.
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process, 30000) == WAIT_OBJECT_0) GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return static_cast<int>(code);
}

// Runs this program with the given arguments; returns its exit code, or -1.
int runSelf(const std::string& arguments, const std::function<void(HANDLE)>& whileRunning = {}) {
    HANDLE process = startSelf(arguments);
    // The callback runs while the child is still alive and before the wait, so it can steer the
    // child through marker files or the lock.
    if (process && whileRunning) whileRunning(process);
    return finish(process);
}

// Polls for a condition until a deadline; true as soon as it holds.
bool waitFor(const std::function<bool()>& condition, DWORD deadlineMs) {
    // The condition is tested before any sleep, so one that already holds returns true at once.
    // Otherwise it is polled every 10 ms, and the first poll after the deadline returns false.
    const ULONGLONG end = GetTickCount64() + deadlineMs;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        Sleep(10);
    }
    return true;
}

// ---------------------------------------------------------------- cases

void commandLineParsing() {
    // Each raw command line paired with the text expected after the program name. Read from the
    // cases: a quoted name ends at its closing quote even with no space after it; an unquoted name
    // ends at a space or tab; the blanks before the arguments are dropped but trailing ones kept;
    // inner quotes stay verbatim; an unterminated quote leaves nothing.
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
    // Each part is 150 characters, so "C:\" + a + "\" + b is 304 characters, past MAX_PATH.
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
        // The label holds the length and first 12 characters; the detail shows the first 40
        // characters of the result.
        check("file-system form of a " + std::to_string(c.path.size()) + "-character path " +
                  tk::toUtf8(c.path.substr(0, 12)) + "...",
              got == c.expected, tk::toUtf8(got.substr(0, 40)));
    }
}

void commandLineOfAProcess(const std::string& root) {
    const std::string out = root + "\\arguments.txt";
    // The doubled inner spaces, the quoted "b  c" and the trailing blanks must all come back
    // unchanged.
    const std::string typed = "--echo-arguments " + quoted(out) + "  unhide \"b  c\"  ";
    // The child runs echoArguments, which writes its commandLineArguments() to out; exit code 0
    // means that write succeeded.
    const int code = runSelf(typed);
    const auto echoed = tk::services().readFile(out);
    check("commandLineArguments of a started process", code == 0 && echoed == typed,
          "exit " + std::to_string(code) + ", got [" + echoed.value_or("<none>") + "]");
}

void longPaths(tk::Services& os, const std::string& root) {
    // Each level adds "\" + 40 d's + a running number, about 42 characters.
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
    // createFolder makes one level only; a missing parent must make it fail rather than be
    // created.
    check("createFolder fails when the parent is missing", !os.createFolder(root + "\\missing\\child"));
    check("folderExists without trailing backslash", os.folderExists(folder));
    check("folderExists with trailing backslash", os.folderExists(folder + "\\"));
    check("folderExists is false for a missing folder", !os.folderExists(root + "\\missing"));
    check("folderExists is false for the empty path", !os.folderExists(""));
    check("fileExists is false for a folder", !os.fileExists(folder));
    check("fileExists is false for the empty path", !os.fileExists(""));

    const std::string file = folder + "\\settings.ini";
    // A fresh file must read back as empty text, not as a missing file.
    check("createEmptyFile", os.createEmptyFile(file) && os.readFile(file) == "");
    check("fileExists for a file", os.fileExists(file));
    check("folderExists is false for a file", !os.folderExists(file));
    check("replaceFile over an empty file", os.replaceFile(file, "[a]\r\nk=old\r\n"));
    // Called on an existing file, createEmptyFile must leave it alone rather than truncate it.
    check("createEmptyFile keeps an existing file's contents",
          os.createEmptyFile(file) && os.readFile(file) == "[a]\r\nk=old\r\n");

    std::string big(200000, '\0');
    // i*7 + i/251, cut to its low 8 bits, runs through every byte value including 0, CR and LF, so
    // any text-mode or NUL-terminated handling would change the read-back. E.g. i = 300: 2100 + 1
    // = 2101, whose low byte is 53.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
    check("replaceFile over an existing file", os.replaceFile(file, big));
    check("readFile returns every byte", os.readFile(file) == big);
    // A single entry means whatever replaceFile used on the way was renamed into place or removed.
    const auto entries = entriesOf(folder);
    check("replaceFile leaves no temporary file", entries.size() == 1 && entries[0] == L"settings.ini",
          std::to_string(entries.size()) + " entries");

    // Another program reading the file for a moment delays a replacement, it does not fail it.
    HANDLE reader = CreateFileW(tk::fileSystemPath(file).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The reader shares only reading, so a replacement can't go through while the handle is open;
    // this thread closes it after 150 ms, and replaceFile must keep retrying at least that long.
    std::thread closer([reader] {
        Sleep(150);
        CloseHandle(reader);
    });
    // Counts as failed when the reader could not be opened, so the case can't pass without the
    // contention.
    const bool replacedAfterReader = reader != INVALID_HANDLE_VALUE && os.replaceFile(file, "new");
    // Joined before anything else touches the file, so the handle is surely closed by then.
    closer.join();
    check("replaceFile waits out a reader that holds the file briefly",
          replacedAfterReader && os.readFile(file) == "new");

    check("replaceFile fails in a missing folder", !os.replaceFile(root + "\\missing\\x.ini", "x"));
    check("readFile of a missing file is empty-handed", !os.readFile(folder + "\\missing.ini").has_value());
    check("readFile of a folder is empty-handed", !os.readFile(folder).has_value());
}

void nonAnsiPaths(tk::Services& os, const std::string& root) {
    // The UTF-8 bytes of the name in the comment beside it; the file uses it for its name and its
    // contents alike.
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
    // The listing comes back in UTF-16, so the name must appear as those same characters, which
    // requires the backend to have converted UTF-8 to UTF-16 rather than through the ANSI code
    // page.
    for (const auto& entry : entries) onDisk = onDisk || entry == L"\u00DCn\u00EFc\u00F8d\u00E9-\u65E5\u672C";
    check("a non-ANSI name reaches the disk as UTF-16", onDisk);
}

void locking(tk::Services& os, const std::string& root) {
    const std::string file = root + "\\locked.ini";
    // Marker files the child creates: waiting just before it asks for the lock, acquired once it
    // holds it.
    const std::string waiting = root + "\\child-waiting", acquired = root + "\\child-acquired";
    // A wait of 0 gives up at once if the lock is taken; the returned owner releases the lock when
    // reset or destroyed.
    auto lock = os.lockFile(file, 0);
    check("lockFile", lock != nullptr);
    // The same file spelled in other letter case is the same lock.
    std::wstring otherCase = tk::toWide(file);
    // The child is given the upper-cased spelling, so it only waits if the lock is keyed without
    // regard to letter case.
    CharUpperBuffW(otherCase.data(), static_cast<DWORD>(otherCase.size()));
    bool heldOff = false, gotItAfter = false;
    const int code = runSelf("--lock-child " + quoted(tk::toUtf8(otherCase)) + " " + quoted(waiting) + " " + quoted(acquired),
                             [&](HANDLE) {
                                 // Up to 20 s for the child to start and reach its lockFile call.
                                 waitFor([&] { return os.fileExists(waiting); }, 20000);
                                 // Give a broken lock every chance to show itself.
                                 heldOff = !waitFor([&] { return os.fileExists(acquired); }, 500);
                                 lock.reset();
                                 gotItAfter = waitFor([&] { return os.fileExists(acquired); }, 20000);
                             });
    check("lockFile keeps a second process waiting", heldOff);
    // Exit code 0 means the child got the lock and wrote its marker; 2 means its lockFile failed,
    // 3 the marker.
    check("the second process gets the lock once it is released", gotItAfter && code == 0,
          "exit " + std::to_string(code));
}

std::string readAll(tk::Services& os, const std::string& file) { return os.readFile(file).value_or("<none>"); }

// A copy that hangs holding the lock: a write waits a bounded time, is
// reported and leaves the file alone; once the holder is killed the lock is had.
void lockHeldPastTheBound(RecordingServices& os, const std::string& root) {
    const std::string file = root + "\\held.ini", ready = root + "\\holder-ready";
    const std::string before = "[Software\\Orvelle]\r\nkeep=me\r\n";
    os.replaceFile(file, before);
    // The holder runs holdLock: it takes the lock at once, writes ready and sleeps until killed.
    HANDLE holder = startSelf("--hold-lock " + quoted(file) + " " + quoted(ready));
    check("a second process holds the lock", holder && waitFor([&] { return os.fileExists(ready); }, 20000));
    const ULONGLONG start = GetTickCount64();
    // Preset to a different value, so the check proves lockFile itself set Busy.
    tk::LockRefusal refusal = tk::LockRefusal::Unavailable;
    check("lockFile gives up once its wait is over", os.lockFile(file, 1000, &refusal) == nullptr);
    // 900 rather than 1000 leaves room for the tick counter's coarse steps.
    check("lockFile waited before giving up", GetTickCount64() - start >= 900);
    check("lockFile says another process holds the lock", refusal == tk::LockRefusal::Busy);
    os.messages.clear();
    // With the lock held elsewhere, this write must give up, record exactly one kLockError and
    // leave before unchanged.
    sPutINISetting(kSection, "gaugeSize", "30", file);
    check("a write past the lock's bound is reported once", os.messages == std::vector<std::string>{kLockError},
          std::to_string(os.messages.size()) + " messages");
    check("a write past the lock's bound leaves the file alone", readAll(os, file) == before);
    // The system releases the dead holder's lock; finish then waits for the process and closes its
    // handle.
    if (holder) TerminateProcess(holder, 9);
    finish(holder);
    // The returned owner is a temporary, destroyed at the end of this statement, so the lock is
    // free again for the write below.
    check("a lock whose holder was killed is had", os.lockFile(file, 5000) != nullptr);
    os.messages.clear();
    sPutINISetting(kSection, "gaugeSize", "30", file);
    // The new key must be appended to the existing section after keep=me, and nothing reported.
    check("a write after the holder died", os.messages.empty() && readAll(os, file) == before + "gaugeSize=30\r\n");
}

// Two real writers, with a folder where a lock file used to go: no key lost.
void twoWriters(tk::Services& os, const std::string& root) {
    const std::string file = root + "\\two.ini";
    os.replaceFile(file, "[Software\\Orvelle]\r\nkeep=me\r\n");
    // A folder sits where a file named ".lock" beside the settings would go, so a writer that
    // needed to create one there would fail.
    os.createFolder(file + ".lock");
    // Each writer runs putKeys, writing its key 30 times with values 0 to 29, so the last value of
    // each is 29.
    HANDLE a = startSelf("--put-keys " + quoted(file) + " a 30");
    HANDLE b = startSelf("--put-keys " + quoted(file) + " b 30");
    const int codeA = finish(a), codeB = finish(b);
    check("two writers finish without a reported error", codeA == 0 && codeB == 0,
          std::to_string(codeA) + " " + std::to_string(codeB));
    const std::string got = readAll(os, file);
    // Both orders are accepted: which key comes first depends on which writer added its key first.
    const bool whole = got == "[Software\\Orvelle]\r\nkeep=me\r\na=29\r\nb=29\r\n" ||
                       got == "[Software\\Orvelle]\r\nkeep=me\r\nb=29\r\na=29\r\n";
    check("two writers lose no key", whole, whole ? "" : got);
}

void readOnlySettings(RecordingServices& os, const std::string& root) {
    const std::string folder = root + "\\readonly";
    const std::string file = folder + "\\settings.ini", before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    os.createFolder(folder);
    os.replaceFile(file, before);
    const std::wstring path = tk::fileSystemPath(file);
    // The read-only attribute makes the replacement refuse; the write must report it, naming the
    // file.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY);
    os.messages.clear();
    sPutINISetting(kSection, "gaugeSize", "30", file);
    check("a write to a read-only file is reported once, naming it",
          os.messages.size() == 1 && isReadOnlyReport(os.messages[0], "\\readonly\\settings.ini"),
          os.messages.empty() ? "no message" : os.messages.back());
    check("a read-only file keeps its contents", readAll(os, file) == before);
    check("a read-only file stays read-only", (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY) != 0);
    // One entry: the refused write removed anything it made on the way.
    check("a refused write leaves no temporary file", entriesOf(folder).size() == 1);
    // Cleared again, since DeleteFileW refuses read-only files and removeTree would otherwise
    // leave this one behind.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

void deadWritersTemporaryFile(RecordingServices& os, const std::string& root) {
    const std::string folder = root + "\\dead";
    const std::string file = folder + "\\settings.ini";
    os.createFolder(folder);
    os.replaceFile(file, "[Software\\Orvelle]\r\n");
    DWORD deadId = 0;
    // A short-lived child supplies a process id; finish waits for it, so by the time runSelf
    // returns that process has exited.
    runSelf("--echo-arguments " + quoted(root + "\\dead-echo.txt"), [&](HANDLE process) { deadId = GetProcessId(process); });
    // Plants a temporary file named as temporaryFileName builds it for that dead process.
    os.createEmptyFile(folder + "\\" + tk::temporaryFileName("settings.ini", deadId));
    os.messages.clear();
    // This write must remove the planted file, report nothing, and leave only settings.ini.
    sPutINISetting(kSection, "gaugeSize", "30", file);
    const auto entries = entriesOf(folder);
    check("the next write removes a dead writer's temporary file",
          os.messages.empty() && entries.size() == 1 && entries[0] == L"settings.ini",
          std::to_string(entries.size()) + " entries");
}

void environment(tk::Services& os) {
    // A non-ASCII wide value; environmentVariable must return its UTF-8 form.
    SetEnvironmentVariableW(L"ORVELLE_SMOKE", L"v\u00E4rde-\u65E5\u672C");
    check("environmentVariable in UTF-8", os.environmentVariable("ORVELLE_SMOKE") == "v\xC3\xA4rde-\xE6\x97\xA5\xE6\x9C\xAC");
    // Windows compares environment names without regard to letter case, so the lower-case name
    // finds the same variable.
    check("environmentVariable ignores letter case", os.environmentVariable("orvelle_smoke") ==
                                                         "v\xC3\xA4rde-\xE6\x97\xA5\xE6\x9C\xAC");
    const std::wstring longValue(5000, L'x');
    SetEnvironmentVariableW(L"ORVELLE_SMOKE_LONG", longValue.c_str());
    check("environmentVariable longer than its first buffer", os.environmentVariable("ORVELLE_SMOKE_LONG") ==
                                                                  std::string(5000, 'x'));
    // A missing variable reads as empty text, not distinguishable here from an empty value.
    check("environmentVariable of a missing variable", os.environmentVariable("ORVELLE_SMOKE_MISSING").empty());

    // Each of the four folders must be non-empty, exist, and lack a trailing backslash; the label
    // shows the enum's number.
    for (tk::Folder which : {tk::Folder::AppData, tk::Folder::LocalAppData, tk::Folder::Documents, tk::Folder::Desktop}) {
        const std::string folder = os.folderPath(which);
        check("folderPath " + std::to_string(static_cast<int>(which)) + " is a folder without trailing backslash",
              !folder.empty() && folder.back() != '\\' && os.folderExists(folder), folder);
    }
    check("the roaming application data folder is not the local one",
          os.folderPath(tk::Folder::AppData) != os.folderPath(tk::Folder::LocalAppData));

    const std::string program = os.programFolder();
    check("programFolder holds this program, no trailing backslash",
          !program.empty() && program.back() != '\\' && os.fileExists(program + "\\services_smoke.exe"), program);
    check("programFile is this program", os.programFile() == program + "\\services_smoke.exe", os.programFile());

    check("ansiToUtf8 keeps ASCII", os.ansiToUtf8("unhide 42") == "unhide 42");
    // The expected UTF-8 bytes hold only under code page 1252, so elsewhere the case is skipped.
    if (GetACP() == 1252) check("ansiToUtf8 from Windows-1252", os.ansiToUtf8("caf\xE9 \x80") == "caf\xC3\xA9 \xE2\x82\xAC");

    const tk::ScreenInfo screen = os.screen();
    check("screen has a size and a DPI", screen.widthPixels > 0 && screen.heightPixels > 0 && screen.dpiX > 0 &&
                                             screen.dpiY > 0);
}

// The Run value the system starts programs from at log-on: the quoted path,
// or, turned off, empty text rather than no value. Whatever the prefix held
// before is put back.
void startWithSystem(tk::Services& os) {
    const wchar_t* run = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
    // Reads the value as REG_SZ only, into 512 characters, with size given in bytes; nullopt when
    // it is missing, of another type or too long.
    auto value = [&]() -> std::optional<std::wstring> {
        wchar_t text[512] = {};
        DWORD size = sizeof(text);
        if (RegGetValueW(HKEY_CURRENT_USER, run, L"OrvelleWidget", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(text);
    };
    // Kept so the user's own value is put back at the end, or removed if there was none.
    const std::optional<std::wstring> before = value();
    // A UTF-8 path with one non-ASCII letter; the stored value must be its UTF-16 form wrapped in
    // quotes.
    os.setStartWithSystem(true, "C:\\Program Files\\\xC3\x96rvelle\\Orvelle.exe");
    const std::optional<std::wstring> on = value();
    check("starting with the system writes the quoted program as the Run value",
          on == L"\"C:\\Program Files\\\u00D6rvelle\\Orvelle.exe\"", on ? tk::toUtf8(*on) : "no value");
    os.setStartWithSystem(false, "C:\\Program Files\\\xC3\x96rvelle\\Orvelle.exe");
    const std::optional<std::wstring> off = value();
    // Turned off, the value must remain with empty text; nullopt would mean it was deleted.
    check("turned off, the Run value stays, empty", off == L"", off ? tk::toUtf8(*off) : "no value");
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        if (before)
            RegSetValueExW(key, L"OrvelleWidget", 0, REG_SZ, reinterpret_cast<const BYTE*>(before->c_str()),
                           static_cast<DWORD>((before->size() + 1) * sizeof(wchar_t)));
        else
            RegDeleteValueW(key, L"OrvelleWidget");
        RegCloseKey(key);
    }
}

void timers(tk::Services& os) {
    // silent is armed then disarmed at once and must never tick; rearmed gets a new interval while
    // armed; counter ends the loop after three ticks once rearmed has ticked; the watchdog ends it
    // after 10 s and marks a timeout.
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
    // Taken outside the loop; a tick records the value seen inside it.
    const bool before = os.isLoopRunning();
    // Returns when a tick posts WM_QUIT; the timers stop when they go out of scope at the end.
    os.runMessageLoop();
    check("timers tick inside the message loop until it ends", ticks >= 3 && !timedOut);
    check("isLoopRunning only inside the loop", !before && loopSeenRunning && !os.isLoopRunning());
    check("a disarmed timer does not tick", silentTicks == 0);
    check("a re-armed timer ticks", rearmedTicks > 0);
}

// Writes waiting first so the parent knows it is about to ask, then waits up to 30 s for the lock.
// Exit codes: 0 lock and marker, 2 no lock, 3 no marker.
int lockChild(const std::string& file, const std::string& waiting, const std::string& acquired) {
    tk::Win32Services os;
    os.createEmptyFile(waiting);
    auto lock = os.lockFile(file, 30000);
    if (!lock) return 2;
    return os.createEmptyFile(acquired) ? 0 : 3;
}

// Takes the lock and hangs with it until killed.
int holdLock(const std::string& file, const std::string& ready) {
    tk::Win32Services os;
    // A wait of 0 makes it fail with code 2 at once if the lock is already taken, instead of
    // hanging without it.
    auto lock = os.lockFile(file, 0);
    if (!lock || !os.createEmptyFile(ready)) return 2;
    // Only TerminateProcess ends the process from here, and the system then releases the lock.
    Sleep(INFINITE);
    return 0;
}

// Writes key=0..count-1; fails when any write was reported.
int putKeys(const std::string& file, const std::string& key, int count) {
    // Reports land in messages instead of a box, so a reported error makes the exit code 1 rather
    // than blocking.
    RecordingServices os;
    for (int i = 0; i < count; ++i) sPutINISetting(kSection, key, std::to_string(i), file);
    return os.messages.empty() ? 0 : 1;
}

int echoArguments(const std::string& out) {
    tk::Win32Services os;
    // Writes the raw text after the program name, the same text commandLineOfAProcess passed in.
    return os.replaceFile(out, os.commandLineArguments()) ? 0 : 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Helper roles are chosen by the first argument and an exact count: --lock-child and
    // --put-keys take three values, --hold-lock two; --echo-arguments needs only its output path,
    // since any further arguments are the text it echoes.
    if (argc == 5 && std::wstring(argv[1]) == L"--lock-child")
        return lockChild(tk::toUtf8(argv[2]), tk::toUtf8(argv[3]), tk::toUtf8(argv[4]));
    if (argc >= 3 && std::wstring(argv[1]) == L"--echo-arguments") return echoArguments(tk::toUtf8(argv[2]));
    if (argc == 4 && std::wstring(argv[1]) == L"--hold-lock") return holdLock(tk::toUtf8(argv[2]), tk::toUtf8(argv[3]));
    if (argc == 5 && std::wstring(argv[1]) == L"--put-keys")
        return putKeys(tk::toUtf8(argv[2]), tk::toUtf8(argv[3]), _wtoi(argv[4]));

    // Set up before any case, in the same process that runs them; the helper roles above build
    // their own services instead.
    RecordingServices os;
    wchar_t temp[MAX_PATH + 1];
    // GetTempPathW returns the folder with a trailing backslash and its length without the
    // terminator, so the name can be appended directly.
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    // The process id keeps concurrent runs apart; removeTree first clears a folder left by an
    // earlier run with the same id.
    std::wstring root = std::wstring(temp, length) + L"orvelle-smoke-" + std::to_wstring(GetCurrentProcessId());
    removeTree(root);
    CreateDirectoryW(root.c_str(), nullptr);
    const std::string rootUtf8 = tk::toUtf8(root);

    // Cases run in order and share root, each under its own names inside it; the timers case runs
    // the message loop and comes last.
    commandLineParsing();
    commandLineOfAProcess(rootUtf8);
    longPathForms();
    filesAndFolders(os, rootUtf8);
    longPaths(os, rootUtf8);
    nonAnsiPaths(os, rootUtf8);
    locking(os, rootUtf8);
    lockHeldPastTheBound(os, rootUtf8);
    twoWriters(os, rootUtf8);
    readOnlySettings(os, rootUtf8);
    deadWritersTemporaryFile(os, rootUtf8);
    environment(os);
    startWithSystem(os);
    timers(os);

    // Leaves the temporary folder empty and gone; the summary's status is the exit code.
    removeTree(root);
    return checks::summary();
}
