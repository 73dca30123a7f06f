#include "toolkit/posix/PosixFiles.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
namespace posix = tk::posix;

class PosixFiles : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvelle-posix-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/settings.ini";
    }
    void TearDown() override {
        ::alarm(0);
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, ignored);
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
                fs::permissions(entry.path(), fs::perms::owner_all, ignored);
        fs::remove_all(folder, ignored);
    }

    static std::string contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Entries of the folder: a refused replace leaves no temporary file.
    std::vector<std::string> entries(const std::string& in) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder, file;
};

// ---------------------------------------------------------------- what is not a file

// Something other than a regular file where the settings file should be, and
// what a refusal says of it.
struct NotAFileCase {
    const char* name;
    // Makes it at `path` (in `folder`); gives the words after the path.
    std::function<std::string(const std::string& folder, const std::string& path)> make;
    // The log names a case by its name.
    friend void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }
};

std::string makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
    return path;
}

// A device node of our own where the account may make one (root); else the
// system's null device, which an ordinary account cannot replace anyway.
std::string aDevice(const std::string& folder) {
    const std::string own = folder + "/null-device";
    if (::geteuid() == 0 && ::mknod(own.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) return own;
    return "/dev/null";
}

const NotAFileCase kNotAFile[] = {
    {"Pipe",
     [](const std::string&, const std::string& path) {
         EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
         return std::string(" is a named pipe, not a file");
     }},
    {"Folder",
     [](const std::string&, const std::string& path) {
         fs::create_directory(path);
         return std::string(" is a folder, not a file");
     }},
    {"Socket",
     [](const std::string&, const std::string& path) {
         makeSocket(path);
         return std::string(" is a socket, not a file");
     }},
    {"LinkToAPipe",
     [](const std::string& folder, const std::string& path) {
         EXPECT_EQ(::mkfifo((folder + "/fifo").c_str(), 0600), 0);
         fs::create_symlink(folder + "/fifo", path);
         return " leads to " + folder + "/fifo, a named pipe, not a file";
     }},
    {"LinkToADevice",
     [](const std::string& folder, const std::string& path) {
         const std::string device = aDevice(folder);
         fs::create_symlink(device, path);
         return " leads to " + device + ", a device, not a file";
     }},
    {"LinkToAFolder",
     [](const std::string& folder, const std::string& path) {
         fs::create_directory(folder + "/real");
         fs::create_symlink(folder + "/real", path);
         return " leads to " + folder + "/real, a folder, not a file";
     }},
};

// What stands at a path, links followed: its kind and, for a device, which.
struct Identity {
    bool link;
    std::string linkTarget;
    mode_t kind;
    dev_t device;
    bool operator==(const Identity&) const = default;
    friend void PrintTo(const Identity& i, std::ostream* os) {
        *os << (i.link ? "link to " + i.linkTarget + ", " : "") << "kind " << std::oct << i.kind << std::dec
            << ", device " << i.device;
    }
};
Identity identity(const std::string& path) {
    struct stat own {}, followed {};
    ::lstat(path.c_str(), &own);
    ::stat(path.c_str(), &followed);
    const bool link = S_ISLNK(own.st_mode);
    return {link, link ? fs::read_symlink(path).string() : "", followed.st_mode & S_IFMT, followed.st_rdev};
}

class PosixNotAFile : public PosixFiles, public ::testing::WithParamInterface<NotAFileCase> {};

// Each service looks before it opens: a pipe is not waited on (the alarm ends
// a run that would wait for ever), a device is neither opened nor replaced,
// and each refusal names the path and what is there.
TEST_P(PosixNotAFile, IsRefusedAndLeftAlone) {
    const std::string words = GetParam().make(folder, file);
    const std::string said = file + words;
    const Identity before = identity(file);
    const std::vector<std::string> entriesBefore = entries(folder);
    ::alarm(20);

    tk::FileProblem problem;
    EXPECT_EQ(posix::readFile(file, &problem), std::nullopt);
    EXPECT_EQ(problem.text, said);
    EXPECT_FALSE(problem.missing);

    problem = {};
    EXPECT_FALSE(posix::createEmptyFile(file, &problem));
    EXPECT_EQ(problem.text, said);

    problem = {};
    EXPECT_FALSE(posix::replaceFile(file, "[Software\\Orvelle]\r\nk=1\r\n", &problem));
    EXPECT_EQ(problem.text, said);

    EXPECT_EQ(identity(file), before);
    EXPECT_EQ(entries(folder), entriesBefore);
    EXPECT_FALSE(posix::fileExists(file));
}

INSTANTIATE_TEST_SUITE_P(PosixFiles, PosixNotAFile, ::testing::ValuesIn(kNotAFile),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- permissions

// A refusal that a permission causes, and its words. The mode bits hold for
// root too: a folder or file without any write bit is read-only, one
// without any read bit unreadable.
struct PermissionCase {
    const char* name;
    std::function<void(const std::string& folder)> arrange;
    std::function<bool(const std::string& folder, tk::FileProblem&)> act;
    std::function<std::string(const std::string& folder)> says;
    bool missing = false;
    // The log names a case by its name.
    friend void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }
};

const std::string kText = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";

void writeFile(const std::string& path, const std::string& text, fs::perms mode) {
    std::ofstream(path, std::ios::binary) << text;
    fs::permissions(path, mode);
}

const PermissionCase kPermissions[] = {
    {"NewFileInAReadOnlyFolder",
     [](const std::string& f) {
         fs::create_directory(f + "/Orvelle");
         fs::permissions(f + "/Orvelle", fs::perms(0555));
     },
     [](const std::string& f, tk::FileProblem& p) { return posix::createEmptyFile(f + "/Orvelle/settings.ini", &p); },
     [](const std::string& f) { return f + "/Orvelle is read-only"; }},
    {"ReplaceInAReadOnlyFolder",
     [](const std::string& f) {
         fs::create_directory(f + "/Orvelle");
         writeFile(f + "/Orvelle/settings.ini", kText, fs::perms(0644));
         fs::permissions(f + "/Orvelle", fs::perms(0555));
     },
     [](const std::string& f, tk::FileProblem& p) { return posix::replaceFile(f + "/Orvelle/settings.ini", "x", &p); },
     [](const std::string& f) { return f + "/Orvelle is read-only"; }},
    {"ReplaceAReadOnlyFile",
     [](const std::string& f) { writeFile(f + "/settings.ini", kText, fs::perms(0444)); },
     [](const std::string& f, tk::FileProblem& p) { return posix::replaceFile(f + "/settings.ini", "x", &p); },
     [](const std::string& f) { return f + "/settings.ini is read-only"; }},
    {"ReadAnUnreadableFile",
     [](const std::string& f) { writeFile(f + "/settings.ini", kText, fs::perms::none); },
     [](const std::string& f, tk::FileProblem& p) { return posix::readFile(f + "/settings.ini", &p).has_value(); },
     [](const std::string& f) { return f + "/settings.ini is not readable"; }},
    {"FolderInAReadOnlyFolder",
     [](const std::string& f) {
         fs::create_directory(f + "/config");
         fs::permissions(f + "/config", fs::perms(0555));
     },
     [](const std::string& f, tk::FileProblem& p) { return posix::createFolder(f + "/config/Orvelle", &p); },
     [](const std::string& f) { return f + "/config is read-only"; }},
    {"FolderInAFile",
     [](const std::string& f) { writeFile(f + "/config", "", fs::perms(0644)); },
     [](const std::string& f, tk::FileProblem& p) { return posix::createFolder(f + "/config/Orvelle", &p); },
     [](const std::string& f) { return f + "/config is not a folder"; }, true},
    {"FolderInAMissingFolder",
     [](const std::string&) {},
     [](const std::string& f, tk::FileProblem& p) { return posix::createFolder(f + "/config/Orvelle", &p); },
     [](const std::string& f) { return f + "/config does not exist"; }, true},
    {"FolderWhereAFileIs",
     [](const std::string& f) { writeFile(f + "/Orvelle", "", fs::perms(0644)); },
     [](const std::string& f, tk::FileProblem& p) { return posix::createFolder(f + "/Orvelle", &p); },
     [](const std::string& f) { return f + "/Orvelle is a file, not a folder"; }},
};

class PosixPermission : public PosixFiles, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(PosixPermission, IsRefusedWithWordsThatNameThePath) {
    const PermissionCase& c = GetParam();
    c.arrange(folder);
    tk::FileProblem problem;
    EXPECT_FALSE(c.act(folder, problem));
    EXPECT_EQ(problem.text, c.says(folder));
    EXPECT_EQ(problem.missing, c.missing);
}

INSTANTIATE_TEST_SUITE_P(PosixFiles, PosixPermission, ::testing::ValuesIn(kPermissions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- base folders

// A new account has no ~/.config: it is made with the folders it lies in,
// private to its owner; one that is there keeps its mode, and a file in its
// place stays a file.
TEST_F(PosixFiles, PrivateFoldersAreMadeWhereMissingAndLeftWhereThere) {
    const std::string base = folder + "/home/ana/.config";
    ASSERT_TRUE(posix::createPrivateFolders(base));
    for (const std::string& made : {folder + "/home", folder + "/home/ana", base})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
    EXPECT_TRUE(posix::createFolder(base + "/Orvelle"));

    fs::permissions(base, fs::perms(0755));
    EXPECT_TRUE(posix::createPrivateFolders(base));
    EXPECT_EQ(fs::status(base).permissions(), fs::perms(0755));

    writeFile(folder + "/plain", "x", fs::perms(0644));
    EXPECT_FALSE(posix::createPrivateFolders(folder + "/plain"));
    EXPECT_FALSE(posix::createPrivateFolders(folder + "/plain/deeper"));
    EXPECT_EQ(contents(folder + "/plain"), "x");
}

}  // namespace
