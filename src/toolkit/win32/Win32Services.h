/*
 * Implements the Services interface on top of Win32. Timers are indexed by two maps, one keyed by
 * numeric id and one keyed by Timer pointer, so a timer message can find its Timer and a disarm
 * call can find its id. New ids come from an increasing counter. The static window procedure hands
 * timer messages to onTimer. loopDepth_ counts message loops still in progress, which is what
 * isLoopRunning reports.
 */
#pragma once
// The product's backend: every service through Win32, text converted to UTF-16
// at each call. Owns a hidden message-only window that receives the timers.
#include <windows.h>

#include <unordered_map>

#include "toolkit/Services.h"

namespace tk {

class Win32Services : public Services {
public:
    Win32Services();
    ~Win32Services() override;
    // Not copyable, because a single instance holds the message window handle and the timer maps.
    Win32Services(const Win32Services&) = delete;
    Win32Services& operator=(const Win32Services&) = delete;

    MsgAnswer messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon) override;
    std::string programFolder() override;
    std::string programFile() override;
    std::string folderPath(Folder folder) override;
    std::string environmentVariable(const std::string& name) override;
    std::string commandLineArguments() override;
    bool fileExists(const std::string& path) override;
    bool folderExists(const std::string& path) override;
    // Default arguments on these overrides apply only when the call goes through Win32Services;
    // calls through a Services reference use the base declaration's defaults.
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
    void playSound(const std::string& path) override;
    void setStartWithSystem(bool on, const std::string& program) override;
    std::optional<std::string> openFileDialog(const OpenFileRequest& request) override;
    std::optional<FontDialogChoice> fontDialog(const FontDialogRequest& request) override;
    ScreenInfo screen() override;
    std::vector<MonitorRect> monitors() override;
    bool visualStylesActive() override;          // SystemAppearance.cpp
    std::uint32_t buttonFaceColour() override;
    void armTimer(Timer& timer) override;
    void disarmTimer(Timer& timer) override;
    // True while any runMessageLoop call has not yet returned.
    bool isLoopRunning() override { return loopDepth_ > 0; }
    void runMessageLoop() override;
    // Never returns, so callers must not expect code after it to run.
    [[noreturn]] void endProcess() override;

private:
    // Static because Win32 needs a plain function as the window procedure; it passes timer ids on
    // to onTimer.
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void onTimer(UINT_PTR id);

    HWND messageWindow_ = nullptr;
    bool comInitialised_ = false;
    int loopDepth_ = 0;
    // Ids start at 1 and come from this counter.
    UINT_PTR nextTimerId_ = 1;
    // Finds the Timer for an id that arrives in a timer message.
    std::unordered_map<UINT_PTR, Timer*> timerById_;
    // Finds the id for a Timer, used when it is disarmed or armed again.
    std::unordered_map<Timer*, UINT_PTR> idByTimer_;
};

}  // namespace tk
