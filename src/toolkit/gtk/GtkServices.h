#pragma once
// The Linux program's services: GTK 3 dialogs and main loop, POSIX files,
// GIO for opening files and pages, libcanberra for sounds, XDG places and
// autostart.
#include <canberra.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "toolkit/Services.h"
#include "toolkit/posix/FilePath.h"
#include "toolkit/posix/FirstCopy.h"

namespace tk {

class GtkServices : public Services {
public:
    // Opens the display (X11: see the constructor) and installs itself as
    // tk::services(). Exits with a message when there is no display.
    GtkServices(int& argc, char**& argv);
    // Takes GTK's own options (--display and the like) out of the arguments
    // without opening the display.
    static void takeToolkitOptions(int& argc, char**& argv);
    ~GtkServices() override;
    GtkServices(const GtkServices&) = delete;
    GtkServices& operator=(const GtkServices&) = delete;

    MsgAnswer messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon) override;                          // GtkDialogs.cpp
    std::string programFolder() override;
    std::string programFile() override;
    std::string folderPath(Folder folder) override;
    std::string environmentVariable(const std::string& name) override;
    std::string commandLineArguments() override { return arguments_; }
    bool fileExists(const std::string& path) override;                    // GtkFiles.cpp
    bool folderExists(const std::string& path) override;
    bool createFolder(const std::string& path, FileProblem* problem = nullptr) override;
    bool createEmptyFile(const std::string& path, FileProblem* problem = nullptr) override;
    std::optional<std::string> readFile(const std::string& path, FileProblem* problem = nullptr) override;
    bool replaceFile(const std::string& path, const std::string& contents, FileProblem* problem = nullptr) override;
    std::unique_ptr<FileLock> lockFile(const std::string& path, int waitMs, LockRefusal* refusal) override;
    std::string displayPath(const std::string& path) override { return posix::toFileSystemPath(path); }
    std::string ansiToUtf8(const std::string& bytes) override;
    OpenResult openDocument(const std::string& path, NativeHandle owner, const std::string& folder = {}) override;
    OpenResult openUrl(const std::string& url, NativeHandle owner) override;
    OpenResult runCommandLine(const CommandLine& command, NativeHandle owner) override;
    OpenResult revealInFileManager(const std::string& folder, NativeHandle owner) override;
    void playSound(const std::string& path) override;
    void setStartWithSystem(bool on, const std::string& program) override;  // Autostart.cpp
    std::optional<std::string> openFileDialog(const OpenFileRequest& request) override;  // GtkDialogs.cpp
    std::optional<FontDialogChoice> fontDialog(const FontDialogRequest& request) override;
    ScreenInfo screen() override;                                         // SystemAppearance.cpp
    std::vector<MonitorRect> monitors() override;
    bool visualStylesActive() override;
    std::uint32_t buttonFaceColour() override;
    void armTimer(Timer& timer) override;
    void disarmTimer(Timer& timer) override;
    bool claimFirstCopy(std::function<void()> onLaterCopy) override;     // GtkFirstCopy.cpp
    void ringFirstCopy() override;
    bool isLoopRunning() override;
    void runMessageLoop() override;
    [[noreturn]] void endProcess() override;

private:
    struct Armed {
        Timer* timer;
        unsigned source;
    };
    OpenResult toldNothingOpens(const std::string& target);
    static int onTimer(void* id);
    bool tick(unsigned long id);

    void answerRings();

    std::string arguments_;
    ca_context* sound_ = nullptr;
    unsigned long nextTimerId_ = 1;
    std::unordered_map<unsigned long, Armed> armed_;
    std::unordered_map<Timer*, unsigned long> idByTimer_;
    std::unique_ptr<posix::FirstCopyClaim> firstCopy_;
    std::function<void()> onLaterCopy_;
    unsigned ringWatch_ = 0;
};

// A web or mail address, opened as it is, rather than a file's name.
bool looksLikeUri(std::string_view text);

}  // namespace tk
