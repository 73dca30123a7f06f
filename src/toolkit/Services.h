#pragma once
// The operating-system services the system calls, behind one interface.
// Paths are UTF-8 text with backslashes as the system writes them; each backend
// converts at its own boundary.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Timer;

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Exclamation, Information, Critical };
enum class MsgAnswer { Ok, Yes, No };

// Opaque native window handle (an HWND on Windows), 0 for "no window".
using NativeHandle = std::uintptr_t;

// Places of the user's own that the system keeps files in.
enum class Folder {
    AppData,       // settings that roam with the user
    LocalAppData,  // settings of this machine only
    Documents,
    Desktop,
};

// What became of a request to open or run something.
enum class OpenResult {
    Opened,
    Handled,    // the system dealt with it itself: it asked which program should
                // open it, or told the user that none would
    NotFound,   // no such file, folder or program
    NoProgram,  // nothing on this system opens that kind of file or address
    Refused,    // the user or the system said no (elevation declined, access denied)
    Failed,     // any other failure
};

// A failure the user has not been told of.
constexpr bool failedUntold(OpenResult result) { return result != OpenResult::Opened && result != OpenResult::Handled; }

// A program to run and its parameters, as the user wrote them.
struct CommandLine {
    std::string program;     // a path, or a name the system finds
    std::string parameters;  // handed over as one text
    std::string folder;      // the folder it starts in; empty: the system's choice
    bool elevated = false;   // asks for administrator rights first, where the system has them
};

// One entry of an open-file dialog's list of file kinds: "Text Files" with
// {"*.txt"}; "*" alone matches every file.
struct FileFilter {
    std::string label;
    std::vector<std::string> patterns;
};

struct OpenFileRequest {
    std::string title;
    std::string initialFolder;        // empty: the dialog chooses
    std::vector<FileFilter> filters;
    std::size_t initialFilter = 0;    // the entry of `filters` chosen at first
};

// The font dialog opens on this font; it offers screen fonts without colour
// or effects choices.
struct FontDialogRequest {
    std::string faceName;
    int pointSize = 0;  // 0: the dialog's own
    int weight = 0;
    bool italic = false;
    bool underline = false;
    std::uint32_t colour = 0;  // a colour value, red in the low byte
};

// What the user confirmed in the font dialog.
struct FontDialogChoice {
    std::string faceName;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    double pointSize = 0;  // as chosen: 8.5 where the face offers half points
    std::uint32_t colour = 0;
};

struct ScreenInfo {
    int widthPixels = 0;   // primary screen
    int heightPixels = 0;
    int dpiX = 96;         // 0 when the screen's device context could not be had
    int dpiY = 96;
    int display1Left = 0;  // top-left corner of the first display
    int display1Top = 0;
};

// A monitor's rectangle on the desktop, in pixels, and its work area: the part
// that taskbars and docked bars leave free. A work area of no size stands for
// the whole monitor.
struct MonitorRect {
    int left = 0, top = 0, width = 0, height = 0;
    int workLeft = 0, workTop = 0, workWidth = 0, workHeight = 0;

    MonitorRect workArea() const {
        if (workWidth <= 0 || workHeight <= 0) return {left, top, width, height};
        return {workLeft, workTop, workWidth, workHeight};
    }
};

// Held while a cross-process lock on a file is owned; released on destruction.
class FileLock {
public:
    virtual ~FileLock() = default;
};

// Why a file's lock was not had: another process held it all the wait long,
// or it cannot be had at all.
enum class LockRefusal { Busy, Unavailable };

// Why a file service failed, in words for a message: the path in the way and
// what is wrong with it ("/home/ana/.config/Orvelle is read-only").
// `missing`: the path, or a folder on its way, is not there or is no folder.
struct FileProblem {
    bool missing = false;
    std::string text;
};

class Services {
public:
    virtual ~Services() = default;

    // Message boxes: modal, no owner.
    virtual MsgAnswer messageBox(const std::string& text, const std::string& title,
                                 MsgButtons buttons, MsgIcon icon) = 0;

    // Environment.
    virtual std::string programFolder() = 0;              // no trailing backslash
    virtual std::string programFile() = 0;                // the running program, full path
    virtual std::string folderPath(Folder folder) = 0;    // no trailing backslash; "" when unknown
    virtual std::string environmentVariable(const std::string& name) = 0;
    virtual std::string commandLineArguments() = 0;       // without the program name

    // File system. A service that fails says why in *problem, when given.
    // Only a regular file (or a link to one) is opened: a pipe, device, socket
    // or folder where a file should be is refused, never opened or replaced.
    virtual bool fileExists(const std::string& path) = 0;   // a file, not a folder
    virtual bool folderExists(const std::string& path) = 0;
    // Its parent must exist (a backend may first make a missing base folder
    // that the platform's rules say a program makes on demand).
    virtual bool createFolder(const std::string& path, FileProblem* problem = nullptr) = 0;
    // Makes the file when it is missing; an existing file keeps its bytes.
    virtual bool createEmptyFile(const std::string& path, FileProblem* problem = nullptr) = 0;
    virtual std::optional<std::string> readFile(const std::string& path, FileProblem* problem = nullptr) = 0;
    // Writes beside the file and renames over it, so readers see old or new,
    // never half. A link is written through: its target is replaced and the
    // link stays. False, with the file untouched, when it is read-only. Call it
    // holding lockFile(path): it also removes the temporary files that a
    // writer killed part-way left beside the file.
    virtual bool replaceFile(const std::string& path, const std::string& contents,
                             FileProblem* problem = nullptr) = 0;
    // The cross-process lock for writing this file. Waits at most waitMs for
    // another process to let go; null when it was not had by then or cannot be
    // had at all (which of the two goes into *refusal when it is given), and
    // then the file must not be written.
    virtual std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs,
                                               LockRefusal* refusal = nullptr) = 0;
    // A path as people on this platform write it, for messages.
    virtual std::string displayPath(const std::string& path) { return path; }
    // Text in the platform's ANSI code page, as UTF-8.
    virtual std::string ansiToUtf8(const std::string& bytes) = 0;

    // Opening and running. `owner`: the window a question or error of the
    // system's own is shown over; 0 for none.
    // A file with the program the system has for its kind (a program file
    // runs); a relative path is found in `folder`, where the program starts.
    virtual OpenResult openDocument(const std::string& path, NativeHandle owner, const std::string& folder = {}) = 0;
    // A web or mail address in the user's browser or mail program.
    virtual OpenResult openUrl(const std::string& url, NativeHandle owner) = 0;
    virtual OpenResult runCommandLine(const CommandLine& command, NativeHandle owner) = 0;
    // A folder shown in the system's file manager.
    virtual OpenResult revealInFileManager(const std::string& folder, NativeHandle owner) = 0;

    // Sound, start-up, dialogs.
    virtual void playSound(const std::string& path) = 0;        // asynchronous
    // Has the system start `program` (a full path) when the user logs on, or,
    // when `on` is false, no longer. Results are not examined.
    virtual void setStartWithSystem(bool on, const std::string& program) = 0;
    virtual std::optional<std::string> openFileDialog(const OpenFileRequest& request) = 0;
    // Modal, no owner; nothing when cancelled or when the dialog failed.
    virtual std::optional<FontDialogChoice> fontDialog(const FontDialogRequest& request) = 0;

    // Screen.
    virtual ScreenInfo screen() = 0;
    // Every monitor of the desktop, the primary one first.
    virtual std::vector<MonitorRect> monitors() = 0;

    // System appearance: whether a visual style is active, and the system's
    // button-face colour (a Windows colour value, red in the low byte).
    virtual bool visualStylesActive() = 0;
    virtual std::uint32_t buttonFaceColour() = 0;

    // Timers tick on the user-interface thread, one interval after being armed.
    virtual void armTimer(Timer& timer) = 0;
    virtual void disarmTimer(Timer& timer) = 0;

    // The message loop: runs until the process ends. isLoopRunning tells a
    // reload, which starts from inside an event, that one already runs.
    virtual bool isLoopRunning() = 0;
    virtual void runMessageLoop() = 0;

    // The first copy of the program that a user starts holds a claim for as
    // long as its process lives; a copy started later finds it held (false)
    // and may ring the holder, whose onLaterCopy then runs on its
    // user-interface thread. A backend that cannot tell copies apart says
    // true, and every copy runs as the first.
    virtual bool claimFirstCopy(std::function<void()> onLaterCopy) {
        (void)onLaterCopy;
        return true;
    }
    // Wakes the copy that holds the claim; nothing when none listens.
    virtual void ringFirstCopy() {}

    // Ends the process at once: no further handler runs.
    [[noreturn]] virtual void endProcess() = 0;
};

// Temporary files of replaceFile: "settings.ini.1234.tmp" for settings.ini,
// named after the writing process so that a dead writer's file is known.
std::string temporaryFileName(const std::string& fileName, unsigned long processId);
// The writer's process id when `entry` is such a temporary file of `fileName`
// (letter case ignored, as file names are).
std::optional<unsigned long> temporaryFileWriter(const std::string& entry, const std::string& fileName);

Services& services();
// The backend installs itself at start (the product) or per test (headless).
void installServices(Services* backend);

}  // namespace tk
