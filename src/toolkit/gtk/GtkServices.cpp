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

// What ShellExecute answers: above 32 on success.
constexpr int kShellDone = 42, kShellFileNotFound = 2;

// Windows special-folder ids the system may ask for, and their XDG places.
std::string xdgFolder(int csidl) {
    switch (csidl) {
    case 0x1a:  // application data (roaming)
        return g_get_user_config_dir();
    case 0x1c:  // local application data
        return g_get_user_data_dir();
    case 0x28:  // the user's profile
        return g_get_home_dir();
    case 0x05: {  // documents
        const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
        return documents ? documents : g_get_home_dir();
    }
    case 0x10: {  // desktop folder
        const char* desktop = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
        return desktop ? desktop : g_get_home_dir();
    }
    case 0x07:  // start-up programs
        return std::string(g_get_user_config_dir()) + "/autostart";
    default:
        return {};
    }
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

// What the user is told when no program of the desktop opens a file or page.
std::string nothingOpens(const std::string& target) {
    if (looksLikeUri(target))
        return "No web browser or mail program is set up on this desktop to open " + target + ".";
    const std::string name = target.substr(target.find_last_of("\\/") + 1);
    const size_t dot = name.rfind('.');
    const std::string kind = dot == std::string::npos || dot == 0 ? "" : " (" + name.substr(dot) + " files)";
    return "No program on this desktop opens \"" + name + "\"" + kind + ".\n\n" + posix::toFileSystemPath(target);
}

// The value under which Windows starts a program with the desktop.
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
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return posix::toSystemPath(self.parent_path().string());
}

std::string GtkServices::specialFolder(int csidl) {
    std::string folder = xdgFolder(csidl);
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

// ---------------------------------------------------------------- shell, sound, registry

// "runas" carries the user's own double-click command line: the shell runs
// it, as a terminal would. Every other verb opens the file or page with the
// desktop's program for it, or starts the file when it is a program.
int GtkServices::shellExecute(const ShellRequest& request) {
    const std::string folder = folderExists(request.directory) ? posix::toFileSystemPath(request.directory) : "";
    if (equalsNoCase(request.verb, "runas")) {
        std::string command = fileExists(request.file)
                                  ? std::string(gtk::GCharPtr(g_shell_quote(posix::toFileSystemPath(request.file).c_str())).get())
                                  : request.file;
        if (!request.parameters.empty()) command += " " + request.parameters;
        return spawn({"/bin/sh", "-c", command}, folder) ? kShellDone : kShellFileNotFound;
    }
    // A request that names no file opens nothing, as a file that is not there.
    if (trimBlanks(request.file).empty()) return kShellFileNotFound;
    std::string uri;
    if (looksLikeUri(request.file)) {
        uri = request.file;
    } else {
        std::filesystem::path path = posix::toFileSystemPath(request.file);
        if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
        std::error_code error;
        if (!std::filesystem::exists(path, error)) return kShellFileNotFound;
        if (std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0) {
            std::vector<std::string> argv{path.string()};
            gchar** parameters = nullptr;
            if (!request.parameters.empty() && g_shell_parse_argv(request.parameters.c_str(), nullptr, &parameters, nullptr)) {
                for (gchar** p = parameters; *p; ++p) argv.push_back(*p);
                g_strfreev(parameters);
            }
            return spawn(argv, folder) ? kShellDone : kShellFileNotFound;
        }
        gtk::GCharPtr fileUri(g_filename_to_uri(std::filesystem::absolute(path, error).c_str(), nullptr, nullptr));
        if (!fileUri) return kShellFileNotFound;
        uri = fileUri.get();
    }
    GError* error = nullptr;
    const bool opened = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    gtk::GErrorPtr owned(error);
    if (opened) return kShellDone;
    // Where nothing opens a file, the Windows shell deals with it itself (it
    // asks which program should) and the caller has nothing more to say; here
    // the desktop would say nothing at all, so the user is told once, here.
    messageBox(nothingOpens(request.file), "Orvelle", MsgButtons::Ok, MsgIcon::Exclamation);
    return kShellDone;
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

// There is no registry on Linux: what the system would store there is noted
// once on the terminal. The settings file keeps the start-up choice, and a
// tick of its box says that it does not act here (canStartWithSystem).
void GtkServices::writeRegistryString(const std::string& root, const std::string& subkey, const std::string& name,
                                      const std::string&) {
    if (registryNoted_) return;
    registryNoted_ = true;
    std::fprintf(stderr, "orvelle: no registry here; %s\\%s\\%s was not written\n", root.c_str(), subkey.c_str(),
                 name.c_str());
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
