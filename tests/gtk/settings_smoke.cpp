// The settings file's start through the GTK backend on a real file system:
// finding or making the configuration folder, the settings folder and file,
// reading them and writing single keys, where the folder or file is not what
// it should be. Each case arranges its own folder under a temporary root,
// points XDG_CONFIG_HOME there and checks the one report and what is left.
//   settings_smoke CASE [ROOT]   (run by tests/gtk/settings-smoke.sh)
// With ROOT the folder was arranged beforehand (by another account), and the
// case only runs and checks.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "settings/SettingsFile.h"
#include "settings/WidgetSettings.h"
#include "toolkit/gtk/GtkServices.h"
#include "wine/Checks.h"

using checks::check;

namespace {

namespace fs = std::filesystem;

// The real backend, with message boxes recorded instead of shown.
class RecordingServices : public tk::GtkServices {
public:
    using GtkServices::GtkServices;
    std::vector<std::string> messages;
    tk::MsgAnswer messageBox(const std::string& text, const std::string&, tk::MsgButtons, tk::MsgIcon) override {
        messages.push_back(text);
        return tk::MsgAnswer::Ok;
    }
};

const std::string kGetTool = ") in procedure getToolSettingsFile of Form modMain";
const std::string kRead = ") in procedure readSettingsFile of Module common2";
const std::string kPut = ") in procedure sPutINISetting of module module1";
const std::string kText = "[Software\\Orvelle]\r\nfirstTimeRun=false\r\ngaugeSize=40\r\n";

struct Case {
    const char* name;
    const char* config;  // XDG_CONFIG_HOME under the root
    // Makes what the case needs under the root (config: the configuration folder).
    std::function<void(const std::string& root, const std::string& config)> arrange;
    // The one report, or "" for none.
    std::function<std::string(const std::string& config)> report;
    bool fileThere;  // a file that cannot be used: no first start, nothing written
};

void writeFile(const std::string& path, const std::string& text, fs::perms mode) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, mode);
}

std::string device(const std::string& root) {
    const std::string own = root + "/null-device";
    if (::geteuid() == 0 && ::mknod(own.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return own;
    return "/dev/null";
}

const Case kCases[] = {
    {"new-account", "home/ana/.config", [](const std::string&, const std::string&) {},
     [](const std::string&) { return std::string(); }, false},
    {"config-is-a-file", "config", [](const std::string&, const std::string& c) { writeFile(c, "x", fs::perms(0644)); },
     [](const std::string& c) { return "Error 76 (Path not found: " + c + " is not a folder" + kGetTool; }, false},
    {"read-only-config", "config",
     [](const std::string&, const std::string& c) {
         fs::create_directories(c);
         fs::permissions(c, fs::perms(0555));
     },
     [](const std::string& c) { return "Error 75 (Path/File access error: " + c + " is read-only" + kGetTool; }, false},
    {"read-only-settings-folder", "config",
     [](const std::string&, const std::string& c) {
         fs::create_directories(c + "/Orvelle");
         fs::permissions(c + "/Orvelle", fs::perms(0555));
     },
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle is read-only" + kGetTool;
     },
     false},
    {"read-only-file", "config",
     [](const std::string&, const std::string& c) { writeFile(c + "/Orvelle/settings.ini", kText, fs::perms(0444)); },
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle/settings.ini is read-only" + kPut;
     },
     true},
    {"unreadable-file", "config",
     [](const std::string&, const std::string& c) { writeFile(c + "/Orvelle/settings.ini", kText, fs::perms::none); },
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle/settings.ini is not readable" + kRead;
     },
     true},
    {"folder-in-place", "config",
     [](const std::string&, const std::string& c) { fs::create_directories(c + "/Orvelle/settings.ini"); },
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle/settings.ini is a folder, not a file" + kGetTool;
     },
     true},
    {"pipe-in-place", "config",
     [](const std::string&, const std::string& c) {
         fs::create_directories(c + "/Orvelle");
         ::mkfifo((c + "/Orvelle/settings.ini").c_str(), 0600);
     },
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle/settings.ini is a named pipe, not a file" +
                kGetTool;
     },
     true},
    {"link-to-a-device", "config",
     [](const std::string& root, const std::string& c) {
         fs::create_directories(c + "/Orvelle");
         fs::create_symlink(device(root), c + "/Orvelle/settings.ini");
     },
     [](const std::string& c) {
         const std::string file = c + "/Orvelle/settings.ini";
         return "Error 75 (Path/File access error: " + file + " leads to " + fs::read_symlink(file).string() +
                ", a device, not a file" + kGetTool;
     },
     true},
    // Arranged by another account (the script, as root): this one may not
    // write in it, and the kernel, not the mode bits, says so.
    {"foreign-settings-folder", "config", {},
     [](const std::string& c) {
         return "Error 75 (Path/File access error: " + c + "/Orvelle is read-only" + kGetTool;
     },
     false},
};

// What stands at a path, links followed, for "left as it was".
std::string fingerprint(const std::string& path) {
    struct stat own {}, followed {};
    if (::lstat(path.c_str(), &own) != 0) return "nothing";
    ::stat(path.c_str(), &followed);
    std::string bytes;
    if (S_ISREG(followed.st_mode)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    return std::to_string(own.st_mode) + " " + std::to_string(followed.st_mode) + " " +
           std::to_string(followed.st_rdev) + " " + std::to_string(followed.st_ino) + " " + bytes;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += (all.empty() ? "" : " | ") + line;
    return all.empty() ? "none" : all;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "";
    const Case* c = nullptr;
    for (const Case& candidate : kCases)
        if (name == candidate.name) c = &candidate;
    if (!c) {
        std::fprintf(stderr, "settings_smoke: no case \"%s\"\n", name.c_str());
        return 2;
    }
    std::string root;
    if (argc > 2) {
        root = argv[2];
    } else {
        char pattern[] = "/tmp/orvelle-settings-smoke-XXXXXX";
        if (!::mkdtemp(pattern)) return 2;
        root = pattern;
    }
    const std::string config = root + "/" + c->config;
    if (c->arrange) c->arrange(root, config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::string file = config + "/Orvelle/settings.ini";
    const std::string label = name + (::geteuid() == 0 ? " (root): " : " (account " + std::to_string(::geteuid()) + "): ");
    {
        RecordingServices services(argc, argv);
        // A pipe that is waited on ends the run here.
        ::alarm(20);
        const std::string before = fingerprint(file);
        WidgetSettings s;
        getToolSettingsFile(s);
        readSettingsFile(s, s.settingsSection, s.settingsFile);
        validateInputs(s);
        if (s.firstTimeRun == "true") putSetting(s, "firstTimeRun", "false");
        putSetting(s, "gaugeSize", "30");
        putSetting(s, "opacity", "80");
        ::alarm(0);

        const std::string report = c->report(config);
        const std::string where = services.displayPath(s.settingsFile);
        check(label + "the settings file is where the XDG rules put it", where == file, where);
        check(label + (report.empty() ? "no report" : "one report naming the path and the cause"),
              services.messages == (report.empty() ? std::vector<std::string>{} : std::vector<std::string>{report}),
              joined(services.messages));
        check(label + (c->fileThere ? "no first start" : "a first start"), (s.firstTimeRun == "true") != c->fileThere);
        if (c->fileThere) check(label + "the file is left as it was", fingerprint(file) == before);
        if (name == "new-account") {
            struct stat made {};
            ::stat(config.c_str(), &made);
            check(label + "the configuration folder is made private (700)", (made.st_mode & 07777) == 0700,
                  std::to_string(made.st_mode & 07777));
            check(label + "and keeps the keys written", fGetINISetting(s.settingsSection, "gaugeSize", file) == "30" &&
                                                            fGetINISetting(s.settingsSection, "firstTimeRun", file) == "false");
        }
    }
    if (argc <= 2) {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
            if (!entry.is_symlink(ignored)) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    return checks::summary();
}
