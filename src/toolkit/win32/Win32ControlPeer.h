#pragma once
// What every native control of a framed form shares: its creation from the
// control's description, geometry in twips inside its container, visibility,
// enabled state, font, colours, tooltip and the mouse. Each kind adds only its
// own aspects and notifications.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "toolkit/Controls.h"
#include "toolkit/win32/FormContext.h"

namespace tk {

class Win32ControlPeer : public ControlPeer {
public:
    ~Win32ControlPeer() override;
    Win32ControlPeer(const Win32ControlPeer&) = delete;
    Win32ControlPeer& operator=(const Win32ControlPeer&) = delete;

    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_); }
    void changed(Aspect aspect) override;

    // Notifications arrive at the child's parent, the form or a frame: one
    // routine hands them to the child's peer. False leaves the message to the
    // parent's default handling.
    static bool routeNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    struct Creation {
        const wchar_t* windowClass;
        DWORD style;
        DWORD exStyle = 0;
        std::wstring text;
    };
    Win32ControlPeer(Control& control, std::shared_ptr<FormContext> context);
    // Called once by each kind's constructor; the common aspects follow.
    void create(const Creation& creation);

    // The kind's own aspects.
    virtual void mirror(Aspect) {}
    // WM_COMMAND and WM_HSCROLL codes sent by the native control.
    virtual void command(int) {}
    virtual void scroll(int) {}
    // Messages to the control itself before its own procedure; true when handled.
    virtual bool ownMessage(UINT, WPARAM, LPARAM, LRESULT&) { return false; }
    // Labels, check boxes, sliders and frames show their container's colour.
    virtual bool seeThrough() const { return true; }
    // Pixels added below the control's height (a drop-down list's room).
    virtual int extraHeight() const { return 0; }

    // Null once the form detached its peers: input goes nowhere then.
    Control* control() const { return context_->form ? &control_ : nullptr; }
    const Control& model() const { return control_; }
    FormContext& context() const { return *context_; }
    // The colour drawn behind this control: its own or what it sees through to.
    std::optional<Colour> backColour() const;
    void setText(HWND window, const std::string& text);

    HWND window_ = nullptr;

private:
    static LRESULT CALLBACK subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self);
    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Buttons: the one pressed or released, or those held during a move.
    template <class Buttons>
    void reportMouse(void (Control::*event)(Buttons, Modifiers, double, double), Buttons buttons, WPARAM wParam,
                     LPARAM lParam);
    HBRUSH colours(HDC dc, UINT message);
    void applyGeometry();
    void applyFont();
    void catchUpShownControls();
    void applyTooltip();
    void forgetWindow();

    Control& control_;
    std::shared_ptr<FormContext> context_;
    // A control that is not shown (it or a container hidden) takes its new
    // geometry and font when it is shown: a window scaled step by step moves
    // only what the user sees.
    bool geometryStale_ = false;
    bool fontStale_ = false;
    // What the native control has now: a size or font that comes out the same
    // in pixels is not sent again.
    RECT appliedRect_{-1, -1, -1, -1};
    HFONT appliedFont_ = nullptr;
};

std::unique_ptr<ControlPeer> createWin32ControlPeer(Control& control, std::shared_ptr<FormContext> context);

}  // namespace tk
