#include "toolkit/gtk/GtkServices.h"

#include <gio/gio.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "toolkit/Text.h"
#include "toolkit/Timer.h"
#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/Owned.h"
#include "toolkit/posix/FilePath.h"

namespace tk {

namespace {

GtkServices* current = nullptr;

// The system's named folders and their XDG places.
std::string xdgFolder(Folder folder) {
    auto special = [](GUserDirectory which) {
        const char* path = g_get_user_special_dir(which);
        return std::string(path ? path : g_get_home_dir());
    };
    switch (folder) {
    case Folder::AppData: return g_get_user_config_dir();
    case Folder::LocalAppData: return g_get_user_data_dir();
    case Folder::Documents: return special(G_USER_DIRECTORY_DOCUMENTS);
    case Folder::Desktop: return special(G_USER_DIRECTORY_DESKTOP);
    }
    return {};
}

// A command line as Windows gives it: arguments with blanks in double quotes.
std::string joinArguments(int argc, char** argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!joined.empty()) joined += ' ';
        joined += argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
    }
    return joined;
}

bool spawn(const std::vector<std::string>& argv, const std::string& folder) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    GError* error = nullptr;
    const bool started = g_spawn_async(folder.empty() ? nullptr : folder.c_str(), pointers.data(), nullptr,
                                       G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, &error);
    gtk::GErrorPtr owned(error);
    return started;
}

bool launchDefault(const std::string& uri) {
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    gtk::GErrorPtr owned(error);
    return opened;
}

// What the user is told when no program of the desktop opens a file or page.
std::string nothingOpens(const std::string& target) {
    if (looksLikeUri(target))
        return "No web browser or mail program is set up on this desktop to open " + target + ".";
    const std::string name = target.substr(target.find_last_of("\\/") + 1);
    const size_t dot = name.rfind('.');
    const std::string kind = dot == std::string::npos || dot == 0 ? "" : " (" + name.substr(dot) + " files)";
    return "No program on this desktop opens \"" + name + "\"" + kind + ".\n\n" + posix::toFileSystemPath(target);
}

}  // namespace

bool looksLikeUri(std::string_view text) {
    return text.find("://") != std::string_view::npos || text.rfind("mailto:", 0) == 0;
}

// ---------------------------------------------------------------- set-up

GtkServices::GtkServices(int& argc, char**& argv) {
    takeToolkitOptions(argc, argv);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "orvelle: cannot open the X display%s%s\n", g_getenv("DISPLAY") ? " " : "",
                     g_getenv("DISPLAY") ? g_getenv("DISPLAY") : " (DISPLAY is not set)");
        std::exit(1);
    }
    arguments_ = joinArguments(argc, argv);
    // A click on a slider's track moves it a page towards the pointer, as the
    // system's other sliders do, rather than jumping to the pointer.
    g_object_set(gtk_settings_get_default(), "gtk-primary-button-warps-slider", FALSE, nullptr);
    gtk::installEventHook();
    current = this;
    installServices(this);
}

// X11 only, also under Wayland (through XWayland): the widget moves itself,
// stays below or above other windows and cuts its shape, which a Wayland
// client cannot do without a layer-shell compositor. Taking the options twice
// does nothing the second time.
void GtkServices::takeToolkitOptions(int& argc, char**& argv) {
    gdk_set_allowed_backends("x11");
    gtk_parse_args(&argc, &argv);
}

GtkServices::~GtkServices() {
    if (ringWatch_) g_source_remove(ringWatch_);
    for (const auto& [id, armed] : armed_) g_source_remove(armed.source);
    armed_.clear();
    idByTimer_.clear();
    if (sound_) ca_context_destroy(sound_);
    installServices(nullptr);
    current = nullptr;
}

// ---------------------------------------------------------------- environment

std::string GtkServices::programFolder() {
    const std::string file = programFile();
    const size_t slash = file.rfind('\\');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

std::string GtkServices::programFile() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : posix::toSystemPath(self.string());
}

std::string GtkServices::folderPath(Folder which) {
    std::string folder = xdgFolder(which);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return posix::toSystemPath(folder);
}

// The profile folder the system's commands may name is the home folder here.
std::string GtkServices::environmentVariable(const std::string& name) {
    if (name.empty()) return {};
    if (const char* value = g_getenv(name.c_str())) return value;
    if (equalsNoCase(name, "USERPROFILE")) return posix::toSystemPath(g_get_home_dir());
    return {};
}

// ---------------------------------------------------------------- opening, sound

// Where nothing opens a file or page, the Windows shell deals with it itself
// (it asks which program should) and the caller has nothing more to say; here
// the desktop would say nothing at all, so the user is told once, here.
OpenResult GtkServices::toldNothingOpens(const std::string& target) {
    messageBox(nothingOpens(target), "Orvelle", MsgButtons::Ok, MsgIcon::Exclamation);
    return OpenResult::Handled;
}

// A program file starts; any other file, or a folder, opens in the desktop's
// program for its kind. A path that names nothing opens nothing.
OpenResult GtkServices::openDocument(const std::string& path, NativeHandle, const std::string& folder) {
    const std::string start = folderExists(folder) ? posix::toFileSystemPath(folder) : "";
    std::filesystem::path file = posix::toFileSystemPath(path);
    if (file.is_relative() && !start.empty()) file = std::filesystem::path(start) / file;
    std::error_code error;
    if (trimBlanks(path).empty() || !std::filesystem::exists(file, error)) return OpenResult::NotFound;
    if (std::filesystem::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0)
        return spawn({file.string()}, start) ? OpenResult::Opened : OpenResult::Failed;
    gtk::GCharPtr uri(g_filename_to_uri(std::filesystem::absolute(file, error).c_str(), nullptr, nullptr));
    if (!uri) return OpenResult::NotFound;
    return launchDefault(uri.get()) ? OpenResult::Opened : toldNothingOpens(path);
}

OpenResult GtkServices::openUrl(const std::string& url, NativeHandle) {
    return launchDefault(url) ? OpenResult::Opened : toldNothingOpens(url);
}

// The shell runs the user's own command line, as a terminal would: a program
// path with blanks is quoted first. There is no elevation to ask for.
OpenResult GtkServices::runCommandLine(const CommandLine& command, NativeHandle) {
    std::string line = fileExists(command.program)
                           ? std::string(gtk::GCharPtr(g_shell_quote(posix::toFileSystemPath(command.program).c_str())).get())
                           : command.program;
    if (!command.parameters.empty()) line += " " + command.parameters;
    const std::string start = folderExists(command.folder) ? posix::toFileSystemPath(command.folder) : "";
    return spawn({"/bin/sh", "-c", line}, start) ? OpenResult::Opened : OpenResult::Failed;
}

OpenResult GtkServices::revealInFileManager(const std::string& folder, NativeHandle owner) {
    if (!folderExists(folder)) return OpenResult::NotFound;
    return openDocument(folder, owner);
}

// A new sound cuts the one still playing, as on Windows. Without a sound
// server nothing is heard and nothing is reported.
void GtkServices::playSound(const std::string& path) {
    constexpr uint32_t kSoundId = 1;
    if (!sound_) {
        if (ca_context_create(&sound_) != CA_SUCCESS) {
            sound_ = nullptr;
            return;
        }
        ca_context_change_props(sound_, CA_PROP_APPLICATION_NAME, "Orvelle", nullptr);
    }
    ca_context_cancel(sound_, kSoundId);
    ca_context_play(sound_, kSoundId, CA_PROP_MEDIA_FILENAME, posix::toFileSystemPath(path).c_str(), nullptr);
}

// ---------------------------------------------------------------- timers and the loop

// Each arming takes a fresh id, so re-arming restarts the full interval and a
// tick already due for the old arming finds nothing.
void GtkServices::armTimer(Timer& timer) {
    disarmTimer(timer);
    if (timer.interval() <= 0) return;
    const unsigned long id = nextTimerId_++;
    const unsigned source = g_timeout_add(static_cast<guint>(timer.interval()), onTimer, reinterpret_cast<void*>(id));
    armed_[id] = {&timer, source};
    idByTimer_[&timer] = id;
}

void GtkServices::disarmTimer(Timer& timer) {
    const auto found = idByTimer_.find(&timer);
    if (found == idByTimer_.end()) return;
    g_source_remove(armed_[found->second].source);
    armed_.erase(found->second);
    idByTimer_.erase(found);
}

int GtkServices::onTimer(void* id) {
    return current && current->tick(reinterpret_cast<unsigned long>(id)) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// A tick that opens a modal box runs the loop; the same timer does not tick
// again inside its own tick, so one failing handler shows one box at a time.
// True while this arming stands.
bool GtkServices::tick(unsigned long id) {
    const auto found = armed_.find(id);
    if (found == armed_.end()) return false;
    Timer* timer = found->second.timer;
    gtk::intoSystem("Timer", [&] { timer->tick(); });  // may disarm or destroy the timer
    return armed_.count(id) != 0;
}

bool GtkServices::isLoopRunning() { return gtk::mainLoopRunning(); }

void GtkServices::runMessageLoop() { gtk::runMainLoop(); }

void GtkServices::endProcess() {
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace tk
