#pragma once
// Reading and writing single keys of the settings file.
#include <optional>
#include <string>

// The key's value, trimmed; empty text when the key or the file is missing.
// A value longer than 499 characters is cut to its first 499.
std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file);

// Creates or replaces the key; an absent value (std::nullopt) removes it.
// The write is a read-modify-write of the whole file under a cross-process
// lock, written beside the file and renamed over it. Failures are silent.
void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file);
