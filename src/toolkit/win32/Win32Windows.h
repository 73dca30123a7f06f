#pragma once
// The product's window system: widget forms as layered windows drawn with
// GDI+, framed forms with the system's common controls, pictures decoded by GDI+, pop-up menus with TrackPopupMenu.
#include <windows.h>

#include "toolkit/WindowSystem.h"

namespace tk {

class Win32Windows : public WindowSystem {
public:
    // Starts GDI+ and installs itself as tk::windows().
    Win32Windows();
    ~Win32Windows() override;
    Win32Windows(const Win32Windows&) = delete;
    Win32Windows& operator=(const Win32Windows&) = delete;

    std::unique_ptr<FormPeer> createPeer(WidgetForm& form) override;
    std::unique_ptr<FormWindowPeer> createFormPeer(Form& form) override;
    FrameSize formFrame(const Form& form) override;
    std::shared_ptr<Image> loadImage(const std::string& path, Decode when = Decode::WhenDrawn) override;
    const MenuItem* trackPopupMenu(const MenuItem& root, NativeHandle owner) override;
    NativeHandle createTooltipWindow(const TooltipWindowSpec& spec) override;  // TooltipWindow.cpp
    void destroyTooltipWindow(NativeHandle window) override;

private:
    HWND menuHost();

    ULONG_PTR gdiplusToken_ = 0;
    bool gdiplusStarted_ = false;
    HINSTANCE instance_;
    HWND menuHost_ = nullptr;
};

}  // namespace tk
