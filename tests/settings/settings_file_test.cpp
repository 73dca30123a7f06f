#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

#include "settings/IniText.h"
#include "settings/WidgetSettings.h"
#include "toolkit/Errors.h"
#include "toolkit/headless/HeadlessServices.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kSection = "Software\\Orvelle";

// The headless backend with the faults a real disk can show.
class FaultyServices : public tk::HeadlessServices {
public:
    bool throwOnRead = false;
    std::optional<tk::LockRefusal> refuseLock;
    std::optional<std::string> readFile(const std::string& path, tk::FileProblem* problem = nullptr) override {
        if (throwOnRead) throw tk::RuntimeError(75, "Path/File access error");
        return HeadlessServices::readFile(path, problem);
    }
    std::unique_ptr<tk::FileLock> lockFile(const std::string& path, int waitMs,
                                           tk::LockRefusal* refusal = nullptr) override {
        if (!refuseLock) return HeadlessServices::lockFile(path, waitMs, refusal);
        if (refusal) *refusal = *refuseLock;
        return nullptr;
    }
};

// Another copy holds the lock past the bound: the number is a denied
// permission's, the text says what is really in the way.
const std::string kLockError =
    "Error 70 (The settings file is in use by another copy of Orvelle; the change was not saved) in procedure "
    "sPutINISetting of module module1";
const std::string kNoLockError = "Error 70 (Permission denied) in procedure sPutINISetting of module module1";
// A write refused for what is wrong with a path.
std::string accessError(const std::string& what) {
    return "Error 75 (Path/File access error: " + what + ") in procedure sPutINISetting of module module1";
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/orvelle-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        file = folder + "/settings.ini";
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void write(const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
    std::string contents() {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    ino_t inode() {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_ino;
    }
    mode_t mode() {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_mode & 07777;
    }
    std::vector<std::string> folderEntries(const std::string& in) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(in)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Temporary files of a replace are gone.
    void expectNoTemporaryFiles() { EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"settings.ini"}); }

    FaultyServices os;
    std::string folder, file;
};

// ---------------------------------------------------------------- reading

TEST_F(SettingsFile, MissingFileOrKeyReadsEmpty) {
    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "");
    write("[Software\\Orvelle]\r\nopacity=80\r\n");
    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "");
    EXPECT_EQ(fGetINISetting(kSection, "OPACITY", file), "80");
    EXPECT_TRUE(os.messageBoxes.empty());
}

TEST_F(SettingsFile, AnsiTextFromAnOlderCopyReadsAsUtf8) {
    write("[Software\\Orvelle]\r\nprefsFont=caf\xE9 \x80\r\n");
    EXPECT_EQ(fGetINISetting(kSection, "prefsFont", file), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(SettingsFile, LongValueIsCutTo499Characters) {
    for (const std::string& character : {"x"s, "\xC3\xA9"s, "\xE2\x82\xAC"s}) {
        std::string value;
        for (int i = 0; i < 600; ++i) value += character;
        write("[Software\\Orvelle]\nk=" + value + "\n");
        std::string expected;
        for (int i = 0; i < 499; ++i) expected += character;
        EXPECT_EQ(fGetINISetting(kSection, "k", file), expected) << character;
    }
}

TEST_F(SettingsFile, ReadErrorIsReportedAndReadsEmpty) {
    write("[Software\\Orvelle]\nk=1\n");
    os.throwOnRead = true;
    EXPECT_EQ(fGetINISetting(kSection, "k", file), "");
    ASSERT_EQ(os.messageBoxes.size(), 1u);
    EXPECT_EQ(os.messageBoxes[0].text,
              "Error 75 (Path/File access error) in procedure fGetINISetting of module module1");
}

// A pipe where the file should be is no file: it is not waited on (the alarm
// ends a run that would wait for ever) and reads as nothing, without a word;
// a write is refused and told, and the pipe stays. So does a device that a
// link leads to: a write would have put a file in its place.
TEST_F(SettingsFile, WhatIsNoFileIsNotWaitedOnNorReplaced) {
    struct Case {
        const char* name;
        std::function<std::string()> make;  // gives what a refusal says
    } cases[] = {
        {"pipe",
         [&] {
             EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
             return file + " is a named pipe, not a file";
         }},
        {"link to a device",
         [&] {
             // A device node of the test's own where the account may make one.
             std::string device = "/dev/null";
             const std::string own = folder + "/device";
             if (::geteuid() == 0 && ::mknod(own.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) device = own;
             fs::create_symlink(device, file);
             return file + " leads to " + device + ", a device, not a file";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        os.messageBoxes.clear();
        const std::string said = c.make();
        struct stat before {};
        ::stat(file.c_str(), &before);
        ::alarm(20);
        EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "");
        EXPECT_TRUE(os.messageBoxes.empty());
        sPutINISetting(kSection, "gaugeSize", "30", file);
        sPutINISetting(kSection, "opacity", "80", file);
        ::alarm(0);
        struct stat after {};
        ::stat(file.c_str(), &after);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(os.messageBoxes.size(), 1u) << "told once";
        EXPECT_EQ(os.messageBoxes[0].text, accessError(said));
    }
}

// ---------------------------------------------------------------- writing

TEST_F(SettingsFile, WriteCreatesMissingFile) {
    sPutINISetting(kSection, "gaugeSize", "25", file);
    EXPECT_EQ(contents(), "[Software\\Orvelle]\r\ngaugeSize=25\r\n");
    sPutINISetting(kSection, "maximiseFormX", " 312", file);
    EXPECT_EQ(fGetINISetting(kSection, "maximiseFormX", file), "312");
    expectNoTemporaryFiles();
}

TEST_F(SettingsFile, WriteKeepsEverythingItDoesNotOwn) {
    write("; made by hand\r\n[Other]\r\nk=1\r\n\r\n[software\\orvelle]\r\nGaugeSize = 25\r\nfoo\r\n"
          "\r\n[Last]\r\nx=y");
    sPutINISetting(kSection, "gaugesize", "40", file);
    sPutINISetting(kSection, "opacity", "", file);
    EXPECT_EQ(contents(),
              "; made by hand\r\n[Other]\r\nk=1\r\n\r\n[software\\orvelle]\r\nGaugeSize=40\r\nopacity=\r\n"
              "foo\r\n\r\n[Last]\r\nx=y");
}

TEST_F(SettingsFile, RemovalDeletesOnlyTheKey) {
    const std::string rest = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(rest + "unhide=true\r\nopacity=80\r\n");
    sPutINISetting(kSection, "unhide", std::nullopt, file);
    EXPECT_EQ(contents(), rest + "opacity=80\r\n");
}

TEST_F(SettingsFile, RemovingAnAbsentKeyDoesNotRewrite) {
    sPutINISetting(kSection, "unhide", std::nullopt, file);
    EXPECT_FALSE(fs::exists(file));

    write("[Software\\Orvelle]\r\ngaugeSize=25\r\n");
    const ino_t before = inode();
    sPutINISetting(kSection, "unhide", std::nullopt, file);
    sPutINISetting(kSection, "gaugeSize", "25", file);  // same value: nothing to write either
    EXPECT_EQ(inode(), before);
}

// Lines in the ANSI code page, in Orvelle's section and in others, keep their
// bytes through a write; only the written line is new (in UTF-8), and the
// program still reads an ANSI value as the Windows copy does.
TEST_F(SettingsFile, AWriteKeepsTheBytesOfEveryLineItDoesNotChange) {
    const std::string head = "[Other]\r\nname=caf\xE9\r\n\xFF\xFE odd=\x80\r\n\r\n[Software\\Orvelle]\r\n"
                             "prefsFont=caf\xE9\r\nodd=\xFF\r\nutf8=caf\xC3\xA9\r\n";
    write(head + "k=1\r\n; r\xE9sum\xE9\r\n");
    sPutINISetting(kSection, "k", "\xE2\x82\xAC", file);
    sPutINISetting(kSection, "added", "\xC3\xA9t\xC3\xA9", file);
    EXPECT_EQ(contents(), head + "k=\xE2\x82\xAC\r\nadded=\xC3\xA9t\xC3\xA9\r\n; r\xE9sum\xE9\r\n");
    EXPECT_EQ(fGetINISetting(kSection, "prefsFont", file), "caf\xC3\xA9");
    EXPECT_EQ(fGetINISetting(kSection, "odd", file), "\xC3\xBF");
    EXPECT_EQ(fGetINISetting(kSection, "k", file), "\xE2\x82\xAC");
    // A value written as it already reads is no change, whatever its bytes.
    const ino_t before = inode();
    sPutINISetting(kSection, "prefsFont", "caf\xC3\xA9", file);
    EXPECT_EQ(inode(), before);
}

struct BadFileCase {
    const char* name;
    std::string before;
    std::string read;   // k before the write
    std::string after;  // after writing k=new
    // The log names a case by its name rather than dumping its bytes.
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsFileBadInput : public SettingsFile, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(SettingsFileBadInput, ReadsAndWritesWithoutLosingLines) {
    const BadFileCase& c = GetParam();
    write(c.before);
    EXPECT_EQ(fGetINISetting(kSection, "k", file), c.read);
    sPutINISetting(kSection, "k", "new", file);
    EXPECT_EQ(contents(), c.after);
    EXPECT_EQ(fGetINISetting(kSection, "k", file), "new");
    EXPECT_TRUE(os.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsFileBadInput,
    ::testing::Values(
        BadFileCase{"NoSection", "k=1\nj=2\n", "", "k=1\nj=2\n[Software\\Orvelle]\nk=new\n"},
        BadFileCase{"SectionTwice", "[Software\\Orvelle]\nj=1\n[SOFTWARE\\ORVELLE]\nk=2\n", "",
                    "[Software\\Orvelle]\nj=1\nk=new\n[SOFTWARE\\ORVELLE]\nk=2\n"},
        BadFileCase{"KeyTwice", "[Software\\Orvelle]\r\nk=1\r\nK=2\r\n", "1",
                    "[Software\\Orvelle]\r\nk=new\r\nK=2\r\n"},
        BadFileCase{"LinesWithoutEquals", "[Software\\Orvelle]\nk\n==\n=v\nk=1\nend", "1",
                    "[Software\\Orvelle]\nk\n==\n=v\nk=new\nend"},
        BadFileCase{"MixedCrLfAndLf", "[Software\\Orvelle]\r\na=1\nk=1\r\nb=2\n", "1",
                    "[Software\\Orvelle]\r\na=1\nk=new\r\nb=2\n"},
        BadFileCase{"BinaryGarbage", "\0\x01\xFF[\x7F]\0\n\xFE=\xFF\n[Software\\Orvelle]\na=\0\x02\n\x80\x81"s,
                    "", "\0\x01\xFF[\x7F]\0\n\xFE=\xFF\n[Software\\Orvelle]\na=\0\x02\nk=new\n\x80\x81"s},
        BadFileCase{"EmptyFile", "", "", "[Software\\Orvelle]\r\nk=new\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string tenMegabytes() {
    std::string big = "[Software\\Orvelle]\r\n";
    for (int i = 0; big.size() < 10'000'000; ++i)
        big += "filler" + std::to_string(i) + "=some text that fills the file up\r\n";
    return big;
}

TEST_F(SettingsFile, TenMegabyteFile) {
    const std::string big = tenMegabytes();
    write(big + "gaugeSize=25\r\n");

    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "25");
    sPutINISetting(kSection, "gaugeSize", "30", file);
    sPutINISetting(kSection, "opacity", "80", file);
    EXPECT_EQ(contents(), big + "gaugeSize=30\r\nopacity=80\r\n");
}

TEST_F(SettingsFile, StartUpReadsATenMegabyteFileWithOneParse) {
    write(tenMegabytes() + "gaugeSize=40\r\nprefsFont=arial\r\nwidgetHidden=1\r\nfirstTimeRun=false\r\n");
    WidgetSettings settings;
    const unsigned long long before = IniText::parseCount(), walksBefore = IniText::sectionWalkCount();
    readSettingsFile(settings, kSection, file);
    EXPECT_EQ(IniText::parseCount() - before, 1u);
    EXPECT_EQ(IniText::sectionWalkCount() - walksBefore, 1u) << "the section's keys are indexed once";
    EXPECT_EQ(settings.gaugeSize, "40");
    EXPECT_EQ(settings.prefsFont, "arial");
    EXPECT_EQ(settings.widgetHidden, "0");
    EXPECT_EQ(settings.firstTimeRun, "false");
    EXPECT_EQ(settings.opacity, "");
    EXPECT_TRUE(os.messageBoxes.empty());
}

TEST_F(SettingsFile, ReadOnlyFileIsLeftAsItWasAndTheWriteReported) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    ::chmod(file.c_str(), 0444);
    sPutINISetting(kSection, "gaugeSize", "30", file);
    EXPECT_EQ(contents(), before);
    EXPECT_EQ(mode(), 0444u);
    ASSERT_EQ(os.messageBoxes.size(), 1u);
    EXPECT_EQ(os.messageBoxes[0].text, accessError(file + " is read-only"));
    expectNoTemporaryFiles();
}

TEST_F(SettingsFile, ReplacedFileKeepsItsPermissions) {
    write("[Software\\Orvelle]\r\ngaugeSize=25\r\n");
    ::chmod(file.c_str(), 0600);
    sPutINISetting(kSection, "gaugeSize", "30", file);
    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "30");
    EXPECT_EQ(mode(), 0600u);
}

TEST_F(SettingsFile, WriteThroughALinkUpdatesItsTargetAndKeepsTheLink) {
    fs::create_directory(folder + "/real");
    const std::string target = folder + "/real/orvelle.ini";
    std::ofstream(target, std::ios::binary) << "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    fs::create_symlink("real/orvelle.ini", file);

    sPutINISetting(kSection, "gaugeSize", "30", file);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), "real/orvelle.ini");
    std::ifstream in(target, std::ios::binary);
    std::ostringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "[Software\\Orvelle]\r\ngaugeSize=30\r\n");
    EXPECT_EQ(folderEntries(folder + "/real"), std::vector<std::string>{"orvelle.ini"});
    EXPECT_TRUE(os.messageBoxes.empty());
}

// Without any read bit a file is unreadable, to root too.
TEST_F(SettingsFile, UnreadableFileIsNotReplacedAndTheWriteReported) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    ::chmod(file.c_str(), 0);
    sPutINISetting(kSection, "opacity", "80", file);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(contents(), before);
    ASSERT_EQ(os.messageBoxes.size(), 1u);
    EXPECT_EQ(os.messageBoxes[0].text, accessError(file + " is not readable"));
}

// A folder without any write bit takes no new file, from root either. Its
// failure is told once, however often the program writes, until a write goes
// through; the next failure is told again.
TEST_F(SettingsFile, AReadOnlyFolderIsToldOnceUntilAWriteGoesThrough) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    ::chmod(folder.c_str(), 0555);
    for (const char* size : {"30", "31", "32"}) sPutINISetting(kSection, "gaugeSize", size, file);
    EXPECT_EQ(contents(), before);
    ::chmod(folder.c_str(), 0755);
    sPutINISetting(kSection, "gaugeSize", "33", file);
    ::chmod(folder.c_str(), 0555);
    sPutINISetting(kSection, "gaugeSize", "34", file);
    ::chmod(folder.c_str(), 0700);
    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "33");
    const std::vector<std::string> told(2, accessError(folder + " is read-only"));
    std::vector<std::string> shown;
    for (const auto& box : os.messageBoxes) shown.push_back(box.text);
    EXPECT_EQ(shown, told);
    expectNoTemporaryFiles();
}

TEST_F(SettingsFile, MissingFolderLosesTheWriteSilently) {
    const std::string inMissingFolder = folder + "/missing/settings.ini";
    sPutINISetting(kSection, "gaugeSize", "30", inMissingFolder);
    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", inMissingFolder), "");
    EXPECT_FALSE(fs::exists(folder + "/missing"));
    EXPECT_TRUE(os.messageBoxes.empty());
}

TEST_F(SettingsFile, WriteErrorIsReportedAndLeaves) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    os.throwOnRead = true;
    sPutINISetting(kSection, "gaugeSize", "30", file);
    EXPECT_EQ(contents(), before);
    ASSERT_EQ(os.messageBoxes.size(), 1u);
    EXPECT_EQ(os.messageBoxes[0].text,
              "Error 75 (Path/File access error) in procedure sPutINISetting of module module1");
    EXPECT_EQ(os.messageBoxes[0].title, "Orvelle");
}

// A lock that another copy holds is reported as the file in use; one that
// cannot be had at all as a denied permission. Either way the file stays.
TEST_F(SettingsFile, ALockNotHadIsReportedByWhyItWasNotHad) {
    const std::pair<tk::LockRefusal, std::string> cases[] = {{tk::LockRefusal::Busy, kLockError},
                                                             {tk::LockRefusal::Unavailable, kNoLockError}};
    for (const auto& [why, report] : cases) {
        const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
        write(before);
        os.messageBoxes.clear();
        os.refuseLock = why;
        sPutINISetting(kSection, "gaugeSize", "30", file);
        EXPECT_EQ(contents(), before);
        ASSERT_EQ(os.messageBoxes.size(), 1u);
        EXPECT_EQ(os.messageBoxes[0].text, report);
        // The next write that goes through lets a later failure be reported again.
        os.refuseLock.reset();
        sPutINISetting(kSection, "gaugeSize", "30", file);
    }
}

// ---------------------------------------------------------------- several processes

// Root passes every permission check. Run as root, the writers act as an
// ordinary account, the folder's owner, so that what stops a user stops them.
constexpr uid_t kOrdinaryAccount = 65534;

void handToOrdinaryAccount(const std::string& folder) {
    if (::geteuid() != 0) return;
    EXPECT_EQ(::chown(folder.c_str(), kOrdinaryAccount, kOrdinaryAccount), 0);
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(::chown(entry.path().c_str(), kOrdinaryAccount, kOrdinaryAccount), 0);
}

void actAsOrdinaryAccount() {
    if (::geteuid() == 0 && (::setresgid(kOrdinaryAccount, kOrdinaryAccount, kOrdinaryAccount) != 0 ||
                             ::setresuid(kOrdinaryAccount, kOrdinaryAccount, kOrdinaryAccount) != 0))
        ::_exit(3);
}

// Real processes, forked from the test so that each has its own headless backend.
class Processes {
public:
    // Starts a process that runs `work` once every process has been started,
    // and exits with work's result (0 for success).
    void spawn(const std::function<int()>& work) {
        pid_t pid = ::fork();
        if (pid == 0) {
            actAsOrdinaryAccount();
            ::close(start_[1]);
            char byte;
            (void)::read(start_[0], &byte, 1);  // returns when the parent closes its end
            ::_exit(work());
        }
        children_.push_back(pid);
    }
    // Lets every process go and waits for each, a minute at most: a process
    // still running then hangs, and is killed. Their exit statuses.
    std::vector<int> finish() {
        ::close(start_[0]);
        ::close(start_[1]);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        std::vector<int> statuses;
        for (pid_t child : children_) {
            int status = 0;
            while (::waitpid(child, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ADD_FAILURE() << "process " << child << " hangs";
                    ::kill(child, SIGKILL);
                    ::waitpid(child, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            statuses.push_back(status);
        }
        return statuses;
    }
    Processes() { EXPECT_EQ(::pipe(start_), 0); }

private:
    int start_[2];
    std::vector<pid_t> children_;
};

// Holds the settings file's lock in another process until the test ends.
class LockHolder {
public:
    LockHolder(tk::HeadlessServices& os, const std::string& file) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            auto lock = os.lockFile(file, 0);
            (void)::write(ready[1], lock ? "1" : "0", 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = '0';
        (void)::read(ready[0], &byte, 1);
        ::close(ready[0]);
        held = byte == '1';
    }
    ~LockHolder() { release(); }
    void release() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    bool held = false;

private:
    pid_t pid_ = 0;
};

// What stands in the way of the lock while two writers and a reader run.
struct LockCase {
    const char* name;
    std::function<void(const std::string& file)> obstruct;
    bool heldPastTheBound = false;  // another copy hangs holding the lock
};

class SettingsFileLock : public SettingsFile, public ::testing::WithParamInterface<LockCase> {};

// Every key that the writers put is there with its last value, every line is
// whole and none is there twice; or, when the lock cannot be had, each write
// is reported once and the file is as it was.
TEST_P(SettingsFileLock, TwoWritersLoseNothing) {
    const LockCase& c = GetParam();
    constexpr int kWriters = 2;
    const int writes = c.heldPastTheBound ? 1 : 40;
    sPutINISetting(kSection, "keep", "me", file);
    const std::string before = contents();
    handToOrdinaryAccount(folder);
    if (c.obstruct) {
        fs::remove(file + ".lock");  // where a lock file would go
        c.obstruct(file);            // as another account, when run as root
    }
    std::unique_ptr<LockHolder> holder;
    if (c.heldPastTheBound) {
        holder = std::make_unique<LockHolder>(os, file);
        ASSERT_TRUE(holder->held);
    }
    const std::vector<std::string> expectedReports(c.heldPastTheBound ? writes : 0, kLockError);

    Processes processes;
    for (int writer = 0; writer < kWriters; ++writer) {
        processes.spawn([&, writer] {
            const std::string key = "key" + std::to_string(writer);
            for (int i = 0; i < writes; ++i) sPutINISetting(kSection, key, std::to_string(i), file);
            std::vector<std::string> reports;
            for (const auto& box : os.messageBoxes) reports.push_back(box.text);
            return reports == expectedReports ? 0 : 1;
        });
    }
    // A reader at the same time: the key written before never goes missing.
    processes.spawn([&] {
        int failures = 0;
        for (int i = 0; i < writes * 2; ++i) failures += fGetINISetting(kSection, "keep", file) != "me";
        return failures == 0 && os.messageBoxes.empty() ? 0 : 1;
    });
    for (int status : processes.finish()) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    if (c.heldPastTheBound) {
        EXPECT_EQ(contents(), before);
        // A hung copy that dies takes its lock with it.
        holder->release();
        sPutINISetting(kSection, "key0", "after", file);
        EXPECT_EQ(fGetINISetting(kSection, "key0", file), "after");
        EXPECT_TRUE(os.messageBoxes.empty());
        return;
    }
    IniText ini(contents());
    for (int writer = 0; writer < kWriters; ++writer)
        EXPECT_EQ(ini.value(kSection, "key" + std::to_string(writer)), std::to_string(writes - 1));
    const std::regex whole(R"((\[Software\\Orvelle\]|keep=me|key[0-9]=[0-9]+)\r)");
    std::istringstream lines(contents());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    }
    EXPECT_EQ(count, 2 + kWriters);
}

INSTANTIATE_TEST_SUITE_P(
    SettingsFile, SettingsFileLock,
    ::testing::Values(
        LockCase{"NothingInTheWay", {}},
        LockCase{"LockPathIsAFolder", [](const std::string& file) { fs::create_directory(file + ".lock"); }},
        LockCase{"ReadOnlyLockFile",
                 [](const std::string& file) {
                     std::ofstream(file + ".lock") << "";
                     fs::permissions(file + ".lock", fs::perms::owner_read | fs::perms::group_read);
                 }},
        LockCase{"LockPathLeadsNowhere",
                 [](const std::string& file) { fs::create_symlink("missing/settings.lock", file + ".lock"); }},
        LockCase{"HeldPastTheBound", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A writer killed between writing its temporary file and renaming it leaves
// the file behind; the next write clears it, and the settings are whole.
TEST_F(SettingsFile, NextWriteRemovesAKilledWritersTemporaryFile) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    pid_t writer = ::fork();
    if (writer == 0) {
        // A file-size limit of nothing kills the writer at its first byte,
        // once its temporary file is there.
        const rlimit nothing{0, 0};
        ::setrlimit(RLIMIT_CORE, &nothing);
        ::setrlimit(RLIMIT_FSIZE, &nothing);
        sPutINISetting(kSection, "opacity", "50", file);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    ASSERT_EQ(folderEntries(folder).size(), 2u);  // the settings and the dead writer's leftover
    EXPECT_EQ(contents(), before);

    sPutINISetting(kSection, "opacity", "80", file);
    EXPECT_EQ(contents(), before + "opacity=80\r\n");
    expectNoTemporaryFiles();
    EXPECT_TRUE(os.messageBoxes.empty());
}

}  // namespace
