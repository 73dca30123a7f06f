#pragma once
// One line per check in the Windows test programs, and the closing summary
// that the test runner reads.
#include <cstdio>
#include <string>

namespace checks {

inline int passed = 0, failed = 0;

inline void check(const std::string& name, bool ok, const std::string& detail = {}) {
    (ok ? passed : failed)++;
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stdout);
}

// Prints "N passed, M failed" and gives the program's exit code.
inline int summary() {
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

}  // namespace checks
