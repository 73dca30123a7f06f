#include "toolkit/win32/Win32Services.h"

#include <commdlg.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <cwctype>

#include "toolkit/Dpi.h"
#include "toolkit/Retired.h"
#include "toolkit/Timer.h"
#include "toolkit/win32/CommandLine.h"
#include "toolkit/win32/FilePath.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/WindowDpi.h"

namespace tk {

namespace {

const wchar_t kMessageWindowClass[] = L"OrvelleServicesWindow";

// Another process (a virus scanner, an editor, a second copy of the program)
// may hold a file for a moment; such a clash is worth a short wait.
constexpr int kSharingRetries = 50;
constexpr DWORD kSharingPauseMs = 20;

const wchar_t* orNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

bool writeAll(HANDLE file, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(contents.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

HANDLE openSharing(const std::wstring& path, DWORD access, DWORD disposition) {
    for (int attempt = 0;; ++attempt) {
        HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
            attempt >= kSharingRetries)
            return file;
        Sleep(kSharingPauseMs);
    }
}

// The system's own words for an error code, without the closing full stop.
std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    if (!message.empty()) message[0] = static_cast<wchar_t>(towlower(message[0]));
    return toUtf8(message);
}

// Why a call on `path` failed, for a message: "<path> could not be read: access is denied".
bool fail(FileProblem* problem, const std::string& path, const char* done, DWORD error) {
    if (!problem) return false;
    const DWORD attributes = GetFileAttributesW(fileSystemPath(path).c_str());
    if (error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND || error == ERROR_INVALID_NAME)
        *problem = {true, path + " could not be " + done + ": " + systemMessage(error)};
    else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
             std::string(done) != "made")
        *problem = {false, path + " is a folder, not a file"};
    else
        *problem = {false, path + " could not be " + done + ": " + systemMessage(error)};
    return false;
}

// Owned by the thread that took it, as a mutex is.
class MutexLock : public FileLock {
public:
    explicit MutexLock(HANDLE mutex) : mutex_(mutex) {}
    ~MutexLock() override {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }

private:
    HANDLE mutex_;
};

// Framed forms (windows that hold controls, marked WS_EX_CONTROLPARENT) take
// Tab, access keys, Enter and Escape as dialogs do.
bool isDialogKey(MSG& message) {
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || !message.hwnd) return false;
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    return root && (GetWindowLongPtrW(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageW(root, &message);
}

// The file a path names, links followed, spelled as the file system spells it;
// the full path when the file is not there (yet).
std::wstring resolvedPath(const std::wstring& path) {
    HANDLE file = CreateFileW(fileSystemPath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    std::wstring resolved;
    if (file != INVALID_HANDLE_VALUE) {
        resolved.resize(32768);
        const DWORD length = GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        resolved.resize(length < resolved.size() ? length : 0);
        CloseHandle(file);
    }
    if (resolved.empty()) {
        const std::wstring full = fileSystemPath(path);
        resolved.resize(32768);
        const DWORD length = GetFullPathNameW(full.c_str(), static_cast<DWORD>(resolved.size()), resolved.data(), nullptr);
        resolved.resize(length < resolved.size() ? length : 0);
        if (resolved.empty()) return path;
    }
    // Back to the plain form; fileSystemPath adds the prefix again where a path needs it.
    if (resolved.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + resolved.substr(8);
    if (resolved.rfind(L"\\\\?\\", 0) == 0) return resolved.substr(4);
    return resolved;
}

// One name per settings file for every process of every session: a hash of
// its full path in upper case, as file names on Windows ignore letter case.
std::wstring lockName(const std::string& path) {
    std::wstring folded = resolvedPath(toWide(path));
    CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : folded) hash = (hash ^ static_cast<unsigned long long>(c)) * 1099511628211ull;
    wchar_t hex[17];
    swprintf(hex, 17, L"%016llx", hash);
    return std::wstring(L"Global\\OrvelleSettingsLock-") + hex;
}

bool processAlive(unsigned long id) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
    // Another account's process is there all the same.
    if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
}

// A writer killed between writing and renaming leaves its temporary file.
void removeDeadWritersFiles(const std::wstring& folder, const std::wstring& name) {
    const std::string utf8Name = toUtf8(name);
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(fileSystemPath(folder + L"\\" + name + L".*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::optional<unsigned long> writer = temporaryFileWriter(toUtf8(entry.cFileName), utf8Name);
        if (writer && !processAlive(*writer)) DeleteFileW(fileSystemPath(folder + L"\\" + entry.cFileName).c_str());
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

}  // namespace

// ---------------------------------------------------------------- set-up

Win32Services::Win32Services() {
    makeProcessDpiAware();
    // The shell and the common dialogs expect a single-threaded apartment.
    comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));

    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kMessageWindowClass;
    RegisterClassExW(&windowClass);
    messageWindow_ = CreateWindowExW(0, kMessageWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     instance, this);
    installServices(this);
}

Win32Services::~Win32Services() {
    for (const auto& [id, timer] : timerById_) KillTimer(messageWindow_, id);
    timerById_.clear();
    idByTimer_.clear();
    if (messageWindow_) DestroyWindow(messageWindow_);
    UnregisterClassW(kMessageWindowClass, GetModuleHandleW(nullptr));
    if (comInitialised_) CoUninitialize();
    installServices(nullptr);
}

LRESULT CALLBACK Win32Services::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* creation = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32Services*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_TIMER) {
        self->onTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// ---------------------------------------------------------------- message boxes

MsgAnswer Win32Services::messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                                    MsgIcon icon) {
    UINT style = MB_SETFOREGROUND | (buttons == MsgButtons::YesNo ? MB_YESNO : MB_OK);
    switch (icon) {
        case MsgIcon::Exclamation: style |= MB_ICONEXCLAMATION; break;
        case MsgIcon::Information: style |= MB_ICONINFORMATION; break;
        case MsgIcon::Critical: style |= MB_ICONERROR; break;
        case MsgIcon::None: break;
    }
    const int answer = MessageBoxW(nullptr, toWide(text).c_str(), toWide(title).c_str(), style);
    if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
    return answer == IDYES ? MsgAnswer::Yes : MsgAnswer::No;
}

// ---------------------------------------------------------------- environment

std::string Win32Services::programFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // A full buffer means the name was cut short (XP sets no error for it).
        if (path.size() > 65536) return {};
        path.resize(path.size() * 2);
    }
    return toUtf8(path);
}

std::string Win32Services::programFolder() {
    const std::string file = programFile();
    const size_t slash = file.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string Win32Services::folderPath(Folder folder) {
    int csidl = CSIDL_APPDATA;
    switch (folder) {
    case Folder::AppData: csidl = CSIDL_APPDATA; break;
    case Folder::LocalAppData: csidl = CSIDL_LOCAL_APPDATA; break;
    case Folder::Documents: csidl = CSIDL_PERSONAL; break;
    case Folder::Desktop: csidl = CSIDL_DESKTOPDIRECTORY; break;
    }
    wchar_t buffer[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer) != S_OK) return {};
    std::wstring path(buffer);
    if (!path.empty() && path.back() == L'\\') path.pop_back();
    return toUtf8(path);
}

std::string Win32Services::environmentVariable(const std::string& name) {
    const std::wstring wideName = toWide(name);
    if (wideName.empty()) return {};
    std::wstring value(256, L'\0');
    // The variable may grow between the calls; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return {};
        if (length < value.size()) {
            value.resize(length);
            return toUtf8(value);
        }
        value.resize(length);  // the length asked for counts the terminating NUL
    }
    return {};
}

std::string Win32Services::commandLineArguments() {
    return toUtf8(argumentsAfterProgramName(GetCommandLineW()));
}

// ---------------------------------------------------------------- files

bool Win32Services::fileExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(fileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Services::folderExists(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(fileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Services::createFolder(const std::string& path, FileProblem* problem) {
    if (path.empty()) return fail(problem, path, "made", ERROR_INVALID_NAME);
    return CreateDirectoryW(fileSystemPath(path).c_str(), nullptr) || fail(problem, path, "made", GetLastError());
}

bool Win32Services::createEmptyFile(const std::string& path, FileProblem* problem) {
    if (path.empty()) return fail(problem, path, "created", ERROR_INVALID_NAME);
    HANDLE file = openSharing(fileSystemPath(path), GENERIC_WRITE, OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return fail(problem, path, "created", GetLastError());
    CloseHandle(file);
    return true;
}

std::optional<std::string> Win32Services::readFile(const std::string& path, FileProblem* problem) {
    HANDLE file = path.empty() ? INVALID_HANDLE_VALUE : openSharing(fileSystemPath(path), GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        fail(problem, path, "read", path.empty() ? ERROR_INVALID_NAME : GetLastError());
        return std::nullopt;
    }
    std::string contents;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < INT_MAX)
        contents.reserve(static_cast<size_t>(size.QuadPart));
    char buffer[64 * 1024];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &got, nullptr)) && got > 0) contents.append(buffer, got);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
        fail(problem, path, "read", error);
        return std::nullopt;
    }
    return contents;
}

bool Win32Services::replaceFile(const std::string& path, const std::string& contents, FileProblem* problem) {
    if (path.empty()) return fail(problem, path, "written", ERROR_INVALID_NAME);
    // Through a link to its target, so that the link stays.
    const std::wstring target = resolvedPath(toWide(path));
    const std::string shownTarget = toUtf8(target);
    const DWORD attributes = GetFileAttributesW(fileSystemPath(target).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return fail(problem, shownTarget, "written", ERROR_ACCESS_DENIED);
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        if (problem) *problem = {false, shownTarget + " is read-only"};
        return false;
    }
    const size_t slash = target.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return fail(problem, shownTarget, "written", ERROR_INVALID_NAME);
    const std::wstring folder = target.substr(0, slash), name = target.substr(slash + 1);
    removeDeadWritersFiles(folder, name);
    const std::wstring temporaryPath =
        fileSystemPath(folder + L"\\" + toWide(temporaryFileName(toUtf8(name), GetCurrentProcessId())));
    // The new file keeps the old one's hidden and system flags.
    const DWORD kept = exists ? attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE) : 0;
    HANDLE file = CreateFileW(temporaryPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail(problem, toUtf8(folder), "written", GetLastError());
    const bool written = writeAll(file, contents) && FlushFileBuffers(file);
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    const std::wstring targetPath = fileSystemPath(target);
    bool replaced = false;
    for (int attempt = 0; written; ++attempt) {
        if (MoveFileExW(temporaryPath.c_str(), targetPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            replaced = true;
            break;
        }
        // A reader that holds the old file open shows up as either error.
        error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt >= kSharingRetries) break;
        Sleep(kSharingPauseMs);
    }
    if (replaced) return true;
    DeleteFileW(temporaryPath.c_str());
    return fail(problem, shownTarget, "written", error);
}

// A named mutex rather than a lock file: nothing on disk (a folder, a
// read-only file in the way) can stop it, and a holder that dies lets go.
std::unique_ptr<FileLock> Win32Services::lockFile(const std::string& path, int waitMs, LockRefusal* refusal) {
    auto refused = [refusal](LockRefusal why) {
        if (refusal) *refusal = why;
        return nullptr;
    };
    if (path.empty()) return refused(LockRefusal::Unavailable);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, lockName(path).c_str());
    if (!mutex) return refused(LockRefusal::Unavailable);
    const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(std::max(waitMs, 0)));
    // Abandoned: the holder died, and the lock is ours.
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return refused(waited == WAIT_TIMEOUT ? LockRefusal::Busy : LockRefusal::Unavailable);
    }
    return std::make_unique<MutexLock>(mutex);
}

std::string Win32Services::ansiToUtf8(const std::string& bytes) { return toUtf8(ansiToWide(bytes)); }

// ---------------------------------------------------------------- opening, sound, start-up, dialogs

namespace {

// What ShellExecute's answer means; above 32 it started.
OpenResult openResult(HINSTANCE answer) {
    const auto code = reinterpret_cast<INT_PTR>(answer);
    if (code > 32) return OpenResult::Opened;
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return OpenResult::NotFound;
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE: return OpenResult::NoProgram;
    case SE_ERR_ACCESSDENIED: return OpenResult::Refused;  // elevation declined, too
    default: return OpenResult::Failed;
    }
}

// Shown normally; the system's own questions and errors over `owner`.
OpenResult shellExecute(NativeHandle owner, const wchar_t* verb, const std::string& file,
                        const std::string& parameters, const std::string& folder) {
    const std::wstring wideFile = toWide(file), wideParameters = toWide(parameters), wideFolder = toWide(folder);
    return openResult(ShellExecuteW(reinterpret_cast<HWND>(owner), verb, wideFile.c_str(), orNull(wideParameters),
                                    orNull(wideFolder), SW_SHOWNORMAL));
}

}  // namespace

OpenResult Win32Services::openDocument(const std::string& path, NativeHandle owner, const std::string& folder) {
    return shellExecute(owner, L"open", path, {}, folder);
}

OpenResult Win32Services::openUrl(const std::string& url, NativeHandle owner) {
    return shellExecute(owner, L"open", url, {}, programFolder());
}

// The "runas" verb asks the user for administrator rights first.
OpenResult Win32Services::runCommandLine(const CommandLine& command, NativeHandle owner) {
    return shellExecute(owner, command.elevated ? L"runas" : L"open", command.program, command.parameters,
                        command.folder);
}

OpenResult Win32Services::revealInFileManager(const std::string& folder, NativeHandle owner) {
    return shellExecute(owner, L"open", folder, {}, {});
}

void Win32Services::playSound(const std::string& path) {
    PlaySoundW(toWide(path).c_str(), nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
}

// The Run value under the user's own key, named after the program; turned
// off, it is emptied rather than deleted.
void Win32Services::setStartWithSystem(bool on, const std::string& program) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    const std::wstring text = on ? L"\"" + toWide(program) + L"\"" : std::wstring();
    RegSetValueExW(key, L"OrvelleWidget", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

// The dialog's list of kinds: label and patterns by pairs, each ended by a
// NUL, the list by another. "*" alone is every file, "*.*" to the dialog.
std::optional<std::string> Win32Services::openFileDialog(const OpenFileRequest& request) {
    std::wstring filter;
    for (const FileFilter& kind : request.filters) {
        std::wstring patterns;
        for (const std::string& pattern : kind.patterns)
            patterns += (patterns.empty() ? L"" : L";") + (pattern == "*" ? std::wstring(L"*.*") : toWide(pattern));
        filter += toWide(kind.label) + L'\0' + patterns + L'\0';
    }
    if (!filter.empty()) filter += L'\0';
    const std::wstring title = toWide(request.title), folder = toWide(request.initialFolder);
    std::wstring chosen(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hInstance = GetModuleHandleW(nullptr);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.initialFilter + 1);  // counted from 1
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrInitialDir = orNull(folder);
    dialog.lpstrTitle = orNull(title);
    if (!GetOpenFileNameW(&dialog)) return std::nullopt;
    return toUtf8(chosen.c_str());
}

// Screen fonts only, opened on the request's font; no colour or effects choices.
std::optional<FontDialogChoice> Win32Services::fontDialog(const FontDialogRequest& request) {
    LOGFONTW font{};
    // A negative height is the character height, in pixels of the screen.
    font.lfHeight = -screenDpi().fontPixels(request.pointSize);
    font.lfWeight = request.weight;
    font.lfItalic = request.italic ? 1 : 0;
    font.lfUnderline = request.underline ? 1 : 0;
    lstrcpynW(font.lfFaceName, toWide(request.faceName).c_str(), LF_FACESIZE);
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.lpLogFont = &font;
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    dialog.rgbColors = request.colour;
    if (!ChooseFontW(&dialog)) return std::nullopt;
    FontDialogChoice choice;
    choice.faceName = toUtf8(font.lfFaceName);
    choice.weight = font.lfWeight;
    choice.italic = font.lfItalic != 0;
    choice.underline = font.lfUnderline != 0;
    choice.pointSize = dialog.iPointSize / 10.0;  // counted in tenths
    choice.colour = dialog.rgbColors;
    return choice;
}

// ---------------------------------------------------------------- screen

ScreenInfo Win32Services::screen() {
    ScreenInfo info;
    if (HDC screenDc = GetDC(nullptr)) {
        info.widthPixels = GetDeviceCaps(screenDc, HORZRES);
        info.heightPixels = GetDeviceCaps(screenDc, VERTRES);
        info.dpiX = GetDeviceCaps(screenDc, LOGPIXELSX);
        info.dpiY = GetDeviceCaps(screenDc, LOGPIXELSY);
        ReleaseDC(nullptr, screenDc);
    } else {
        info.widthPixels = GetSystemMetrics(SM_CXSCREEN);
        info.heightPixels = GetSystemMetrics(SM_CYSCREEN);
        info.dpiX = info.dpiY = 0;
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        info.display1Left = monitor.rcMonitor.left;
        info.display1Top = monitor.rcMonitor.top;
    }
    return info;
}

namespace {

BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    auto& list = *reinterpret_cast<std::vector<MonitorRect>*>(data);
    const RECT& r = info.rcMonitor;
    const RECT& w = info.rcWork;
    const MonitorRect rect{r.left, r.top, r.right - r.left, r.bottom - r.top,
                           w.left, w.top, w.right - w.left, w.bottom - w.top};
    // The primary monitor leads the list.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        list.insert(list.begin(), rect);
    else
        list.push_back(rect);
    return TRUE;
}

}  // namespace

std::vector<MonitorRect> Win32Services::monitors() {
    std::vector<MonitorRect> found;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&found));
    if (found.empty()) {
        const ScreenInfo primary = screen();
        found.push_back({primary.display1Left, primary.display1Top, primary.widthPixels, primary.heightPixels});
    }
    return found;
}

// ---------------------------------------------------------------- timers and the loop

// Each arming takes a fresh id: a WM_TIMER already queued for the old one is
// then ignored, so re-arming always restarts the full interval.
void Win32Services::armTimer(Timer& timer) {
    disarmTimer(timer);
    if (!messageWindow_ || timer.interval() <= 0) return;
    const UINT_PTR id = nextTimerId_++;
    if (!SetTimer(messageWindow_, id, static_cast<UINT>(timer.interval()), nullptr)) return;
    timerById_[id] = &timer;
    idByTimer_[&timer] = id;
}

void Win32Services::disarmTimer(Timer& timer) {
    const auto found = idByTimer_.find(&timer);
    if (found == idByTimer_.end()) return;
    KillTimer(messageWindow_, found->second);
    timerById_.erase(found->second);
    idByTimer_.erase(found);
}

// A tick that opens a modal box pumps messages; the same timer does not tick
// again inside its own tick, so one failing handler shows one box at a time.
void Win32Services::onTimer(UINT_PTR id) {
    const auto found = timerById_.find(id);
    if (found == timerById_.end()) return;
    found->second->tick();  // may disarm or destroy the timer
}

void Win32Services::runMessageLoop() {
    ++loopDepth_;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!isDialogKey(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // Forms unloaded inside their own handlers go now that no handler runs.
        if (loopDepth_ == 1) releaseRetired();
    }
    --loopDepth_;
}

void Win32Services::endProcess() { ExitProcess(0); }

}  // namespace tk
