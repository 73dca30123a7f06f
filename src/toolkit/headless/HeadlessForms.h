#pragma once
// Framed forms in memory: a peer per form and per control that counts what it
// was told, so tests can see that the native side follows the model and that
// nothing outlives its form.
#include <map>
#include <memory>

#include "toolkit/Form.h"

namespace tk {

// What a native control would take on screen: its pixels at its form's resolution.
struct HeadlessShown {
    PixelRect rect;
    int fontPixels = 0;
};

struct HeadlessFormCounts {
    int liveForms = 0;
    int liveControls = 0;
    int focusRequests = 0;
    int frontRequests = 0;  // bringToFront calls that reached the window
    std::map<Aspect, int> controlChanges;
    // Pixels of each live form's window and of each live control, as last mirrored.
    std::map<const Form*, PixelRect> formPixels;
    std::map<const Control*, HeadlessShown> shown;
};

// Borders and title bar of a headless form, in twips.
struct HeadlessFrameMetrics {
    int width = 120;
    int height = 405;
};

std::unique_ptr<FormWindowPeer> createHeadlessFormPeer(Form& form, HeadlessFormCounts& counts,
                                                       const HeadlessFrameMetrics& metrics);

}  // namespace tk
