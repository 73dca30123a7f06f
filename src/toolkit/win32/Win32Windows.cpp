/*
 * Sets up GDI+ and the window classes, then publishes itself as the window system. The destructor
 * undoes those steps in roughly reverse order. Each form kind gets its own peer type. Image
 * loading depends on GDI+ having started. Pop-up menus borrow a lazily created hidden window
 * whenever the caller's owner window is unusable.
 */
#include "toolkit/win32/Win32Windows.h"

#include "toolkit/ImageList.h"
#include "toolkit/Retired.h"
#include "toolkit/win32/GdiplusRenderer.h"
#include "toolkit/win32/LayeredFormPeer.h"
#include "toolkit/win32/Win32FormPeer.h"
#include "toolkit/win32/Win32Menu.h"

namespace tk {

Win32Windows::Win32Windows() : instance_(GetModuleHandleW(nullptr)) {
    Gdiplus::GdiplusStartupInput input;
    // Records whether startup succeeded, so shutdown runs only after a real start and loadImage
    // can refuse to decode.
    gdiplusStarted_ = Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr) == Gdiplus::Ok;
    LayeredFormPeer::registerWindowClass(instance_);
    Win32FormPeer::registerWindowClasses(instance_);
    // Installed last, once both window classes are registered, so no peer can be created before
    // its class exists.
    installWindows(this);
}

Win32Windows::~Win32Windows() {
    // Pictures and windows first: they need GDI+ and the class.
    releaseRetired();
    imageList().clear();
    // Unpublished before the host window and classes go away.
    installWindows(nullptr);
    if (menuHost_) DestroyWindow(menuHost_);
    LayeredFormPeer::unregisterWindowClass(instance_);
    Win32FormPeer::unregisterWindowClasses(instance_);
    if (gdiplusStarted_) Gdiplus::GdiplusShutdown(gdiplusToken_);
}

// Widget forms get a layered window peer.
std::unique_ptr<FormPeer> Win32Windows::createPeer(WidgetForm& form) {
    return std::make_unique<LayeredFormPeer>(form);
}

// Framed forms get a common-controls peer.
std::unique_ptr<FormWindowPeer> Win32Windows::createFormPeer(Form& form) {
    return std::make_unique<Win32FormPeer>(form);
}

WindowSystem::FrameSize Win32Windows::formFrame(const Form& form) { return Win32FormPeer::frameFor(form); }

std::shared_ptr<Image> Win32Windows::loadImage(const std::string& path, Decode when) {
    // Without GDI+ no image is decoded and callers get null.
    if (!gdiplusStarted_) return nullptr;
    return loadGdiplusImage(path, when);
}

// A menu needs an owner window of this thread; a hidden one serves when the
// caller has none.
HWND Win32Windows::menuHost() {
    // Created on first use and then reused. It is a zero-sized pop-up of the layered class, and
    // the tool-window style keeps it off the taskbar.
    if (!menuHost_)
        menuHost_ = CreateWindowExW(WS_EX_TOOLWINDOW, LayeredFormPeer::windowClassName(), L"", WS_POPUP, 0, 0, 0, 0,
                                    nullptr, nullptr, instance_, nullptr);
    return menuHost_;
}

const MenuItem* Win32Windows::trackPopupMenu(const MenuItem& root, NativeHandle owner) {
    HWND window = reinterpret_cast<HWND>(owner);
    // A null owner, or a handle whose window has been destroyed, falls back to the hidden host.
    if (!window || !IsWindow(window)) window = menuHost();
    return trackWin32PopupMenu(root, window);
}

}  // namespace tk
