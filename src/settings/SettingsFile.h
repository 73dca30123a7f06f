#pragma once
// Reading and writing single keys of the settings file.
#include <optional>
#include <string>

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
// made (lock not had in time, read-only file, unreadable file) is reported
// and leaves the file as it was; only a missing folder loses it silently.
void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file);
