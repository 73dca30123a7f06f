#pragma once
// Reading and writing single keys of the settings file.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/IniText.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"

// The key's value, trimmed; empty text when the key or the file is missing.
// A value longer than 499 characters is cut to its first 499.
std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file);

// The whole file parsed once, for a reader of many keys; nullopt, and why in
// *problem, when the file is missing or cannot be read.
std::optional<IniText> readINIFile(const std::string& file, tk::FileProblem* problem = nullptr);
// A key's value from a parsed file, exactly as fGetINISetting gives it.
std::string iniSetting(const IniText& ini, const std::string& section, const std::string& key);

// Creates or replaces the key; an absent value (std::nullopt) removes it.
// The write is a read-modify-write of the whole file under a cross-process
// lock, written beside the file and renamed over it. A write that cannot be
// made (lock not had in time, read-only file, unreadable file, something
// other than a file in its place) leaves the file as it was and is reported,
// as trappedOnce says; only a missing folder loses it silently.
void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file);

// Several keys in one locked write, in this order, each as sPutINISetting
// would write it. A write that cannot be made throws a run-time error for the
// caller to report once, and leaves the file as it was.
using IniChange = std::pair<std::string, std::optional<std::string>>;
void writeINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file);
// Several keys as one sPutINISetting, reported as it is.
void sPutINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file);

// Runs `body` under the error convention of `procedure`. A failure of the
// settings file that was shown already is not shown again, by any procedure,
// until a write goes through or forgetReportedFailure starts afresh: a file
// that stays read-only is told once, not at every drag and timer tick. False
// when the body failed.
bool trappedOnce(const char* procedure, const char* label, const std::function<void()>& body);
void forgetReportedFailure();

// A settings file that the start-up could not read is written no more until
// a later start-up reads it: the record holds defaults for the keys it could
// not read, and a write would put them over the user's own. A write to it
// throws `why` again (told once, as above). releaseWrites ends the hold.
void holdWrites(const std::string& file, const tk::RuntimeError& why);
void releaseWrites();
