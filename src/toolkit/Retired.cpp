#include "toolkit/Retired.h"

#include <vector>

namespace tk {

namespace {
std::vector<std::shared_ptr<void>>& parked() {
    static std::vector<std::shared_ptr<void>> objects;
    return objects;
}
}  // namespace

void retireShared(std::shared_ptr<void> object) { parked().push_back(std::move(object)); }

void releaseRetired() {
    // Destructors may retire further objects: release until none is left.
    while (!parked().empty()) {
        std::vector<std::shared_ptr<void>> batch;
        batch.swap(parked());
    }
}

size_t retiredCount() { return parked().size(); }

}  // namespace tk
