#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "settings/IniText.h"
#include "toolkit/Errors.h"
#include "toolkit/headless/HeadlessServices.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

const std::string kSection = "Software\\Orvelle";

// The headless backend with the faults a real disk can show.
class FaultyServices : public tk::HeadlessServices {
public:
    bool failReads = false;
    bool throwOnRead = false;
    // Windows refuses to replace a file with the read-only attribute; here a
    // file without write permission stands for it (tests may run as root).
    std::optional<std::string> readFile(const std::string& path) override {
        if (throwOnRead) throw tk::RuntimeError(75, "Path/File access error");
        if (failReads) return std::nullopt;
        return HeadlessServices::readFile(path);
    }
    bool replaceFile(const std::string& path, const std::string& contents) override {
        struct stat info;
        if (::stat(realPath(path).c_str(), &info) == 0 && !(info.st_mode & S_IWUSR)) return false;
        return HeadlessServices::replaceFile(path, contents);
    }
};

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
    std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Temporary files of a replace are gone; the lock file may stay.
    void expectNoTemporaryFiles() {
        for (const std::string& name : folderEntries())
            EXPECT_TRUE(name == "settings.ini" || name == "settings.ini.lock") << name;
    }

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

TEST_F(SettingsFile, AnsiFileIsWrittenBackAsUtf8) {
    write("[Software\\Orvelle]\r\nprefsFont=caf\xE9\r\nk=1\r\n");
    sPutINISetting(kSection, "k", "\xE2\x82\xAC", file);
    EXPECT_EQ(contents(), "[Software\\Orvelle]\r\nprefsFont=caf\xC3\xA9\r\nk=\xE2\x82\xAC\r\n");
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
                    "",
                    "\0\x01\xC3\xBF[\x7F]\0\n\xC3\xBE=\xC3\xBF\n[Software\\Orvelle]\na=\0\x02\nk=new\n"
                    "\xE2\x82\xAC\xC2\x81"s},
        BadFileCase{"EmptyFile", "", "", "[Software\\Orvelle]\r\nk=new\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, TenMegabyteFile) {
    std::string big = "[Software\\Orvelle]\r\n";
    for (int i = 0; big.size() < 10'000'000; ++i)
        big += "filler" + std::to_string(i) + "=some text that fills the file up\r\n";
    write(big + "gaugeSize=25\r\n");

    EXPECT_EQ(fGetINISetting(kSection, "gaugeSize", file), "25");
    sPutINISetting(kSection, "gaugeSize", "30", file);
    sPutINISetting(kSection, "opacity", "80", file);
    EXPECT_EQ(contents(), big + "gaugeSize=30\r\nopacity=80\r\n");
}

TEST_F(SettingsFile, ReadOnlyFileLosesTheWriteSilently) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    ::chmod(file.c_str(), 0444);
    sPutINISetting(kSection, "gaugeSize", "30", file);
    sPutINISetting(kSection, "gaugeSize", std::nullopt, file);
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(os.messageBoxes.empty());
    expectNoTemporaryFiles();
}

TEST_F(SettingsFile, UnreadableFileIsNotReplaced) {
    const std::string before = "[Software\\Orvelle]\r\ngaugeSize=25\r\n";
    write(before);
    os.failReads = true;
    sPutINISetting(kSection, "opacity", "80", file);
    EXPECT_EQ(contents(), before);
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

// ---------------------------------------------------------------- several processes

TEST_F(SettingsFile, ConcurrentWritersLoseNothingAndNeverTearTheFile) {
    constexpr int kWriters = 4;
    constexpr int kWrites = 40;
    sPutINISetting(kSection, "keep", "me", file);

    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    auto spawn = [&](auto&& work) {
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(start[1]);
            char byte;
            (void)::read(start[0], &byte, 1);  // returns when the parent closes its end: all start together
            int failures = work();
            ::_exit(failures == 0 && os.messageBoxes.empty() ? 0 : 1);
        }
        children.push_back(pid);
    };
    for (int writer = 0; writer < kWriters; ++writer) {
        spawn([&, writer] {
            const std::string key = "key" + std::to_string(writer);
            for (int i = 0; i < kWrites; ++i) sPutINISetting(kSection, key, std::to_string(i), file);
            return 0;
        });
    }
    // A reader at the same time: the key written before never goes missing.
    spawn([&] {
        int failures = 0;
        for (int i = 0; i < kWrites * 2; ++i) failures += fGetINISetting(kSection, "keep", file) != "me";
        return failures;
    });
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child " << child;
    }

    IniText ini(contents());
    for (int writer = 0; writer < kWriters; ++writer)
        EXPECT_EQ(ini.value(kSection, "key" + std::to_string(writer)), std::to_string(kWrites - 1));
    // Every line is whole and none is there twice.
    const std::regex whole(R"((\[Software\\Orvelle\]|keep=me|key[0-9]=[0-9]+)\r)");
    std::istringstream lines(contents());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
    }
    EXPECT_EQ(count, 2 + kWriters);
    expectNoTemporaryFiles();
}

}  // namespace
