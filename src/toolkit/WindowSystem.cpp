/*
 * Holds the one installed backend; windows() asserts one was installed before handing it out.
 */
#include "toolkit/WindowSystem.h"

#include <cassert>

namespace tk {

namespace {
WindowSystem* installed = nullptr;
}

WindowSystem& windows() {
    assert(installed && "no window backend installed");
    return *installed;
}

void installWindows(WindowSystem* backend) { installed = backend; }

}  // namespace tk
