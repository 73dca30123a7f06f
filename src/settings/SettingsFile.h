#pragma once
// Reading and writing single keys of the settings file.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/IniText.h"

// The key's value, trimmed; empty text when the key or the file is missing.
// A value longer than 499 characters is cut to its first 499.
std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file);

// The whole file parsed once, for a reader of many keys; nullopt when the
// file is missing or cannot be read.
std::optional<IniText> readINIFile(const std::string& file);
// A key's value from a parsed file, exactly as fGetINISetting gives it.
std::string iniSetting(const IniText& ini, const std::string& section, const std::string& key);

// Creates or replaces the key; an absent value (std::nullopt) removes it.
// The write is a read-modify-write of the whole file under a cross-process
// lock, written beside the file and renamed over it. A write that cannot be
// made (lock not had in time, read-only file, unreadable file) leaves the file
// as it was and is reported, once until a write succeeds again; only a
// missing folder loses it silently.
void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file);

// Several keys in one locked write, in this order, each as sPutINISetting
// would write it. A write that cannot be made throws a run-time error for the
// caller to report once, and leaves the file as it was.
using IniChange = std::pair<std::string, std::optional<std::string>>;
void writeINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file);
// Several keys as one sPutINISetting, reported as it is.
void sPutINISettings(const std::string& section, const std::vector<IniChange>& changes, const std::string& file);
