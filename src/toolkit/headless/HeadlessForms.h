#pragma once
// Framed forms in memory: a peer per form and per control that counts what it
// was told, so tests can see that the native side follows the model and that
// nothing outlives its form.
#include <map>
#include <memory>

#include "toolkit/Form.h"

namespace tk {

struct HeadlessFormCounts {
    int liveForms = 0;
    int liveControls = 0;
    int focusRequests = 0;
    std::map<Aspect, int> controlChanges;
};

// Borders and title bar of a headless form, in twips.
struct HeadlessFrameMetrics {
    int width = 120;
    int height = 405;
};

std::unique_ptr<FormWindowPeer> createHeadlessFormPeer(Form& form, HeadlessFormCounts& counts,
                                                       const HeadlessFrameMetrics& metrics);

}  // namespace tk
