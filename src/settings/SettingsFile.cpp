#include "settings/SettingsFile.h"

#include "settings/IniText.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

namespace {

// The old reader handed over a 500-character buffer, so callers never saw more.
constexpr size_t kMaxValueCharacters = 499;

std::string firstCharacters(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t seen = 0; at < text.size() && seen < count; ++seen) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
    }
    return text.substr(0, at);
}

IniText parse(const std::string& bytes) {
    return IniText(bytes, [](const std::string& line) { return tk::services().ansiToUtf8(line); });
}

}  // namespace

std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file) {
    std::string result;
    tk::trapped("fGetINISetting", "module module1", [&] {
        std::optional<std::string> bytes = tk::services().readFile(file);
        if (!bytes) return;
        std::optional<std::string> value = parse(*bytes).value(section, key);
        if (value) result = firstCharacters(*value, kMaxValueCharacters);
    });
    return result;
}

void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file) {
    tk::trapped("sPutINISetting", "module module1", [&] {
        tk::Services& os = tk::services();
        // Without the lock (an unwritable folder) the write below fails anyway.
        std::unique_ptr<tk::FileLock> lock = os.lockFile(file);
        std::optional<std::string> bytes = os.readFile(file);
        // A file that is there but cannot be read must not be replaced by one key.
        if (!bytes && os.fileExists(file)) return;
        IniText ini = parse(bytes.value_or(std::string()));
        bool changed = value ? ini.setValue(section, key, *value) : ini.removeKey(section, key);
        if (!changed) return;
        os.replaceFile(file, ini.text());  // a failure loses this one write, as designed
    });
}
