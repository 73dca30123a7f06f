#pragma once
// A framed form on screen: an ordinary top-level window with a title bar,
// holding the system's common controls, mirroring the form in twips converted
// with the screen's real resolution and feeding the user's moves, sizes and
// close requests back to the form.
#include <windows.h>

#include <memory>

#include "toolkit/Form.h"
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
    static void unregisterWindowClasses(HINSTANCE instance);

    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_); }
    void changed(FormAspect aspect) override;
    int frameWidth() const override;
    int frameHeight() const override;
    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override;
    void detach() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    DWORD style() const;
    RECT frameInPixels() const;
    RECT modelInPixels() const;
    void applyGeometry();
    void applyVisibility();
    void applyResizable();
    void focusFirstControl();
    void reportGeometry();
    void reportMouse(void (Form::*event)(int, int, double, double), int button, WPARAM wParam, LPARAM lParam);

    Form* form_;
    std::shared_ptr<FormContext> context_;
    HWND window_ = nullptr;
    // Set while a change made here is under way: what the window reports then
    // is the model's own state coming back.
    bool mirroring_ = false;
    HWND lastFocus_ = nullptr;
};

}  // namespace tk
