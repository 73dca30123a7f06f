/*
 * Holds the installed backend behind services(), and pairs the naming of replaceFile's temporary
 * files with the parsing that recovers the writer's process id from them.
 */
#include "toolkit/Services.h"

#include <cassert>

#include "toolkit/Text.h"

namespace tk {

namespace {
// Not owned here; the backend must outlive every services() call.
Services* installed = nullptr;
constexpr std::string_view kTemporarySuffix = ".tmp";
}

std::string temporaryFileName(const std::string& fileName, unsigned long processId) {
    return fileName + "." + std::to_string(processId) + std::string(kTemporarySuffix);
}

std::optional<unsigned long> temporaryFileWriter(const std::string& entry, const std::string& fileName) {
    const size_t prefix = fileName.size() + 1;
    // At least one character must lie between the dot and the suffix: "settings.ini.1234.tmp"
    // against "settings.ini" gives a prefix of 13, and the digits span 21 - 13 - 4 = 4 characters,
    // "1234".
    if (entry.size() <= prefix + kTemporarySuffix.size() || entry[fileName.size()] != '.' ||
        !equalsNoCase(std::string_view(entry).substr(0, fileName.size()), fileName) ||
        !equalsNoCase(std::string_view(entry).substr(entry.size() - kTemporarySuffix.size()), kTemporarySuffix))
        return std::nullopt;
    const std::string_view digits =
        std::string_view(entry).substr(prefix, entry.size() - prefix - kTemporarySuffix.size());
    if (digits.size() > 10) return std::nullopt;
    unsigned long id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + static_cast<unsigned long>(c - '0');
    }
    return id;
}

Services& services() {
    assert(installed && "no toolkit backend installed");
    return *installed;
}

void installServices(Services* backend) { installed = backend; }

}  // namespace tk
