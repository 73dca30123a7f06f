/*
 * Provides in-memory peers for framed forms and their controls, and each peer writes what it is
 * told into a HeadlessFormCounts owned by the caller. A form peer counts itself live and mirrors
 * the form's outer pixels. It also creates control peers that share the same counts. A control
 * peer counts itself live and mirrors its rectangle and font size through the form's dpi. The
 * destructors undo the live counts and erase the map entries, so the maps hold only peers that
 * still exist.
 */
#include "toolkit/headless/HeadlessForms.h"

namespace tk {

namespace {

// Form peers and control peers share this one counter, so their handles never collide, and each
// call adds 4 before returning the new value.
NativeHandle nextHandle() {
    static NativeHandle next = 0x80000;
    return next += 4;
}

class HeadlessControlPeer : public ControlPeer {
public:
    HeadlessControlPeer(Control& control, HeadlessFormCounts& counts)
        : control_(control), counts_(counts), handle_(nextHandle()) {
        ++counts_.liveControls;
        // Recording at construction puts every live control in shown from its first moment.
        show();
    }
    ~HeadlessControlPeer() override {
        --counts_.liveControls;
        // Erasing here keeps shown limited to controls whose peer still exists.
        counts_.shown.erase(&control_);
    }
    NativeHandle handle() const override { return handle_; }
    void changed(Aspect aspect) override {
        ++counts_.controlChanges[aspect];
        // Only geometry and font changes alter the pixels mirrored in shown, while every aspect is
        // counted.
        if (aspect == Aspect::Geometry || aspect == Aspect::Font) show();
    }

private:
    void show() {
        const Dpi dpi = control_.form().dpi();
        // The stored rectangle and font size are in the form's device pixels, converted through
        // its current dpi.
        counts_.shown[&control_] = {dpi.pixels(control_.rect()), dpi.fontPixels(control_.font().size)};
    }

    Control& control_;
    HeadlessFormCounts& counts_;
    NativeHandle handle_;
};

class HeadlessFormPeer : public FormWindowPeer {
public:
    HeadlessFormPeer(Form& form, HeadlessFormCounts& counts, const HeadlessFrameMetrics& metrics)
        : form_(form), counts_(counts), metrics_(metrics), handle_(nextHandle()) {
        ++counts_.liveForms;
        // Mirrored at creation, then refreshed by changed on each Geometry change.
        counts_.formPixels[&form_] = form_.outerPixels();
    }
    ~HeadlessFormPeer() override {
        --counts_.liveForms;
        counts_.formPixels.erase(&form_);
    }
    NativeHandle handle() const override { return handle_; }
    void changed(FormAspect aspect) override {
        if (aspect == FormAspect::Focus) ++counts_.focusRequests;
        if (aspect == FormAspect::Front) ++counts_.frontRequests;
        if (aspect == FormAspect::Geometry) counts_.formPixels[&form_] = form_.outerPixels();
    }
    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override {
        return std::make_unique<HeadlessControlPeer>(control, counts_);
    }
    // Detaching leaves the counts alone, since only the destructor removes this form's entries.
    void detach() override {}

private:
    Form& form_;
    HeadlessFormCounts& counts_;
    HeadlessFrameMetrics metrics_;
    NativeHandle handle_;
};

}  // namespace

std::unique_ptr<FormWindowPeer> createHeadlessFormPeer(Form& form, HeadlessFormCounts& counts,
                                                       const HeadlessFrameMetrics& metrics) {
    return std::make_unique<HeadlessFormPeer>(form, counts, metrics);
}

}  // namespace tk
