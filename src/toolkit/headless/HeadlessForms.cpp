#include "toolkit/headless/HeadlessForms.h"

namespace tk {

namespace {

NativeHandle nextHandle() {
    static NativeHandle next = 0x80000;
    return next += 4;
}

class HeadlessControlPeer : public ControlPeer {
public:
    explicit HeadlessControlPeer(HeadlessFormCounts& counts) : counts_(counts), handle_(nextHandle()) {
        ++counts_.liveControls;
    }
    ~HeadlessControlPeer() override { --counts_.liveControls; }
    NativeHandle handle() const override { return handle_; }
    void changed(Aspect aspect) override { ++counts_.controlChanges[aspect]; }

private:
    HeadlessFormCounts& counts_;
    NativeHandle handle_;
};

class HeadlessFormPeer : public FormWindowPeer {
public:
    HeadlessFormPeer(HeadlessFormCounts& counts, const HeadlessFrameMetrics& metrics)
        : counts_(counts), metrics_(metrics), handle_(nextHandle()) {
        ++counts_.liveForms;
    }
    ~HeadlessFormPeer() override { --counts_.liveForms; }
    NativeHandle handle() const override { return handle_; }
    void changed(FormAspect aspect) override {
        if (aspect == FormAspect::Focus) ++counts_.focusRequests;
    }
    std::unique_ptr<ControlPeer> createControlPeer(Control&) override {
        return std::make_unique<HeadlessControlPeer>(counts_);
    }
    void detach() override {}

private:
    HeadlessFormCounts& counts_;
    HeadlessFrameMetrics metrics_;
    NativeHandle handle_;
};

}  // namespace

std::unique_ptr<FormWindowPeer> createHeadlessFormPeer(Form&, HeadlessFormCounts& counts,
                                                       const HeadlessFrameMetrics& metrics) {
    return std::make_unique<HeadlessFormPeer>(counts, metrics);
}

}  // namespace tk
