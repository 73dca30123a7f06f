#include "toolkit/Services.h"

#include <cassert>

namespace tk {

namespace {
Services* installed = nullptr;
}

Services& services() {
    assert(installed && "no toolkit backend installed");
    return *installed;
}

void installServices(Services* backend) { installed = backend; }

}  // namespace tk
