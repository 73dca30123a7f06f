#pragma once
// A framed form on screen: an ordinary top-level window with a title bar,
// holding the system's common controls, mirroring the form in twips converted
// at the resolution of its monitor (and following it to another), and feeding
// the user's moves, sizes and close requests back to the form.
#include <windows.h>

#include <memory>

#include "toolkit/Form.h"
#include "toolkit/WindowSystem.h"
#include "toolkit/win32/FormContext.h"

namespace tk {

class Win32FormPeer : public FormWindowPeer {
public:
    explicit Win32FormPeer(Form& form);
    ~Win32FormPeer() override;
    Win32FormPeer(const Win32FormPeer&) = delete;
    Win32FormPeer& operator=(const Win32FormPeer&) = delete;

    // The class of every framed form and of the frames inside; registered once.
    static bool registerWindowClasses(HINSTANCE instance);
    // The borders and title bar a form of this kind gets, in twips.
    static WindowSystem::FrameSize frameFor(const Form& form);
    static void unregisterWindowClasses(HINSTANCE instance);

    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_); }
    void changed(FormAspect aspect) override;
    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override;
    void detach() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    DWORD style() const;
    static DWORD styleFor(const Form& form);
    RECT modelInPixels() const;
    void applyGeometry();
    void applyVisibility();
    void applyResizable();
    void applyIcons();
    void dpiChanged(const Dpi& dpi, const RECT& suggested);
    void restoreAtModel();
    void applyPainting();
    void onSizing(WPARAM edge, RECT& drag);
    void focusFirstControl();
    void bringToFront();
    void reportGeometry();
    template <class Buttons>
    void reportMouse(void (Form::*event)(Buttons, Modifiers, double, double), Buttons buttons, WPARAM wParam,
                     LPARAM lParam);

    Form* form_;
    std::shared_ptr<FormContext> context_;
    HWND window_ = nullptr;
    // Set while a change made here is under way: what the window reports then
    // is the model's own state coming back.
    bool mirroring_ = false;
    HWND lastFocus_ = nullptr;
    // The resolution changed while the window was maximised or minimised.
    bool restoreAtModel_ = false;
    // Redrawing is switched off while the form holds its painting (only a
    // shown window: switching it on again would mark a hidden one visible).
    bool redrawOff_ = false;
    // Set while the window reports a move or size: a size the form sets in
    // answer waits until the report is over (see applyGeometry).
    int reporting_ = 0;
    bool geometryPending_ = false;
};

}  // namespace tk
