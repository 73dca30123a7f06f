#pragma once
// The in-memory backend used by tests: a virtual clock, scripted message boxes,
// recorded requests to open and run things, sounds and start-up choices, a
// settable screen. Files are
// real (tests give it a temporary folder); paths are matched without regard to
// letter case, as on Windows.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/Services.h"

namespace tk {

struct RecordedMessageBox {
    std::string text, title;
    MsgButtons buttons;
    MsgIcon icon;
    MsgAnswer answer;
};

// A request to open or run something: the service and its target, as
// "openUrl(https://example.org)" or "runCommandLine(notepad.exe)".
struct RecordedOpen {
    std::string call{};
    std::string parameters{};  // runCommandLine
    std::string folder{};
    bool elevated = false;   // runCommandLine
    NativeHandle owner = 0;
};

struct RecordedStartWithSystem {
    bool on = false;
    std::string program;
};

class HeadlessServices : public Services {
public:
    HeadlessServices();
    ~HeadlessServices() override;

    // --- what a test sets ---
    std::string programFolderPath;
    std::string programFileName = "Orvelle.exe";      // in programFolderPath
    std::map<Folder, std::string> folders;
    std::map<std::string, std::string> environment;   // matched without regard to case
    std::string arguments;
    ScreenInfo screenInfo{1920, 1080, 96, 96, 0, 0};
    std::vector<MonitorRect> monitorList;              // empty: the primary screen alone; work areas
                                                       // left unset are the whole monitor
    std::deque<MsgAnswer> scriptedAnswers;             // unscripted: Ok / No
    std::deque<std::optional<std::string>> scriptedOpenFile;  // unscripted: cancelled
    std::deque<std::optional<FontDialogChoice>> scriptedFontChoices;  // unscripted: cancelled
    OpenResult openResult = OpenResult::Opened;  // what every open or run answers
    // The system's appearance.
    bool visualStyles = true;
    std::uint32_t buttonFace = 0xF0F0F0;
    // Runs while a message box is open, after it is recorded: a test may move
    // the clock here, as time passes while the user reads it (the box's own
    // message loop goes on delivering timer ticks).
    std::function<void()> whileMessageBoxOpen;
    // Another process of the program holds the first copy's claim.
    bool anotherCopyRunning = false;

    // --- what a test reads ---
    std::vector<RecordedMessageBox> messageBoxes;
    std::vector<RecordedOpen> opened;
    std::vector<std::string> sounds;
    std::vector<RecordedStartWithSystem> startWithSystem;
    std::vector<OpenFileRequest> openFileRequests;
    std::vector<FontDialogRequest> fontDialogRequests;
    std::vector<std::string> replacedFiles;  // each file written whole, once per write
    bool processEnded = false;
    // What this copy, holding the claim, runs when a later copy rings: a test
    // calls it as the ring would. Rings this copy gave another.
    std::function<void()> onLaterCopy;
    int ringsGiven = 0;
    long long now() const { return nowMs_; }

    // Moves the virtual clock forward, firing due timers in order.
    void advance(long long ms);
    bool isArmed(const Timer& timer) const;
    size_t armedTimerCount() const { return due_.size(); }

    // Maps a system path (backslashes, any letter case) onto the real file system.
    std::string realPath(const std::string& path) const;

    // --- Services ---
    MsgAnswer messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon) override;
    std::string programFolder() override { return programFolderPath; }
    std::string programFile() override { return programFolderPath + "\\" + programFileName; }
    std::string folderPath(Folder folder) override;
    std::string environmentVariable(const std::string& name) override;
    std::string commandLineArguments() override { return arguments; }
    bool fileExists(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    bool createFolder(const std::string& path, FileProblem* problem = nullptr) override;
    bool createEmptyFile(const std::string& path, FileProblem* problem = nullptr) override;
    std::optional<std::string> readFile(const std::string& path, FileProblem* problem = nullptr) override;
    bool replaceFile(const std::string& path, const std::string& contents, FileProblem* problem = nullptr) override;
    std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs,
                                       LockRefusal* refusal = nullptr) override;
    std::string ansiToUtf8(const std::string& bytes) override;
    OpenResult openDocument(const std::string& path, NativeHandle owner, const std::string& folder = {}) override;
    OpenResult openUrl(const std::string& url, NativeHandle owner) override;
    OpenResult runCommandLine(const CommandLine& command, NativeHandle owner) override;
    OpenResult revealInFileManager(const std::string& folder, NativeHandle owner) override;
    void playSound(const std::string& path) override { sounds.push_back(path); }
    void setStartWithSystem(bool on, const std::string& program) override { startWithSystem.push_back({on, program}); }
    std::optional<std::string> openFileDialog(const OpenFileRequest& request) override;
    std::optional<FontDialogChoice> fontDialog(const FontDialogRequest& request) override;
    ScreenInfo screen() override { return screenInfo; }
    std::vector<MonitorRect> monitors() override;
    bool visualStylesActive() override { return visualStyles; }
    std::uint32_t buttonFaceColour() override { return buttonFace; }
    void armTimer(Timer& timer) override;
    void disarmTimer(Timer& timer) override;
    bool claimFirstCopy(std::function<void()> handler) override;
    void ringFirstCopy() override { ++ringsGiven; }
    bool isLoopRunning() override { return loopRunning_; }
    void runMessageLoop() override { loopRunning_ = true; }
    [[noreturn]] void endProcess() override;

private:
    OpenResult recordOpen(RecordedOpen call);

    struct Due {
        long long at;
        unsigned long long order;
    };
    std::map<Timer*, Due> due_;
    unsigned long long armOrder_ = 0;
    long long nowMs_ = 0;
    bool loopRunning_ = false;
};

}  // namespace tk
