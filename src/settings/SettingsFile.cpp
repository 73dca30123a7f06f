#include "settings/SettingsFile.h"

#include "platform/FileHelpers.h"

namespace {

// The old reader handed over a 500-character buffer, so callers never saw more.
constexpr size_t kMaxValueCharacters = 499;

// A writer that holds the lock longer than this is taken to hang; waiting on
// would freeze every other copy with it.
constexpr int kLockWaitMs = 5000;
constexpr const char* kFileInUse =
    "The settings file is in use by another copy of Orvelle; the change was not saved";

std::string firstCharacters(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

IniText parse(std::string bytes) {
    return IniText(std::move(bytes), [](const std::string& line) { return tk::services().ansiToUtf8(line); });
}

// The folder part of a path written with either kind of slash; empty for a bare name.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return {};
    return path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

std::optional<IniText> readINIFile(const std::string& file, tk::FileProblem* problem) {
    std::optional<std::string> bytes = tk::services().readFile(file, problem);
    if (!bytes) return std::nullopt;
    return parse(std::move(*bytes));
}

std::string iniSetting(const IniText& ini, const std::string& section, const std::string& key) {
    std::optional<std::string> value = ini.value(section, key);
    return value ? firstCharacters(*value, kMaxValueCharacters) : std::string();
}

std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file) {
    std::string result;
    tk::trapped("fGetINISetting", "module module1", [&] {
        if (std::optional<IniText> ini = readINIFile(file)) result = iniSetting(*ini, section, key);
    });
    return result;
}

namespace {

struct HeldFile {
    std::string file;
    tk::RuntimeError why;
};
std::optional<HeldFile> held;

// The failure last shown, number and text.
std::string reportedFailure;

}  // namespace

void holdWrites(const std::string& file, const tk::RuntimeError& why) { held = HeldFile{file, why}; }

void releaseWrites() { held.reset(); }

void forgetReportedFailure() { reportedFailure.clear(); }

bool trappedOnce(const char* procedure, const char* label, const std::function<void()>& body) {
    bool shownBefore = false;
    const bool done = tk::trapped(procedure, label, [&] {
        try {
            body();
        } catch (const tk::RuntimeError& error) {
            const std::string failure = std::to_string(error.number()) + " " + error.what();
            shownBefore = failure == reportedFailure;
            if (shownBefore) return;
            reportedFailure = failure;
            throw;
        }
    });
    return done && !shownBefore;
}

void writeINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file) {
    if (held && held->file == file) throw held->why;
    tk::Services& os = tk::services();
    // Without its folder there is no settings file to keep: the write goes, unreported.
    const std::string folder = folderOf(file);
    if (!folder.empty() && !os.folderExists(folder)) return;
    // Unlocked, two writers would each drop the other's keys.
    tk::LockRefusal refusal = tk::LockRefusal::Unavailable;
    std::unique_ptr<tk::FileLock> lock = os.lockFile(file, kLockWaitMs, &refusal);
    // The number stays the one for a denied permission; a busy lock's text
    // says what the user can do something about: another copy holds the file.
    if (!lock && refusal == tk::LockRefusal::Busy) throw tk::RuntimeError(70, kFileInUse);
    if (!lock) throw tk::RuntimeError(70, "Permission denied");
    tk::FileProblem problem;
    std::optional<std::string> bytes = os.readFile(file, &problem);
    // Only a file that is not there yet starts empty: one that is there but
    // cannot be read, or is no file, must not be replaced by these keys.
    if (!bytes && !problem.missing) throw fileError(problem);
    IniText ini = parse(std::move(bytes).value_or(std::string()));
    bool changed = false;
    for (const auto& [key, value] : changes)
        changed = (value ? ini.setValue(section, key, *value) : ini.removeKey(section, key)) || changed;
    if (!changed) return;
    problem = {};
    if (!os.replaceFile(file, ini.text(), &problem)) throw fileError(problem);
}

// Timers and drags write often: see trappedOnce.
void sPutINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file) {
    trappedOnce("sPutINISetting", "module module1", [&] {
        writeINISettings(section, changes, file);
        forgetReportedFailure();
    });
}

void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file) {
    sPutINISettings(section, {{key, value}}, file);
}
