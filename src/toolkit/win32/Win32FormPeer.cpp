#include "toolkit/win32/Win32FormPeer.h"

#include <windowsx.h>
#include <commctrl.h>

#include "toolkit/Errors.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/ControlPeers.h"
#include "toolkit/win32/MouseKeys.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/WindowClass.h"
#include "toolkit/win32/WindowDpi.h"

namespace tk {

namespace {

const wchar_t kFormClass[] = L"OrvelleFramedForm";
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;  // Tab and access keys reach into frames
// Posted by a restore: the window system finishes placing the window first.
const UINT kRestoreAtModelMessage = WM_APP + 1;
const UINT kApplyGeometryMessage = WM_APP + 2;

int showCommand(WindowState state) {
    switch (state) {
    case WindowState::Minimised: return SW_MINIMIZE;
    case WindowState::Maximised: return SW_MAXIMIZE;
    case WindowState::Normal: break;
    }
    return SW_SHOWNORMAL;
}

// Sets a flag for the length of a scope.
struct Mirroring {
    explicit Mirroring(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Mirroring() { flag_ = was_; }
    bool& flag_;
    bool was_;
};

// Counts the reports under way for the length of a scope.
struct Reporting {
    explicit Reporting(int& depth) : depth_(depth) { ++depth_; }
    ~Reporting() { --depth_; }
    int& depth_;
};

}  // namespace

bool Win32FormPeer::registerWindowClasses(HINSTANCE instance) {
    const bool registered = registerWindowClass(instance, kFormClass, windowProc);
    return registerFrameWindowClass(instance) && registered;
}

void Win32FormPeer::unregisterWindowClasses(HINSTANCE instance) {
    UnregisterClassW(kFormClass, instance);
    unregisterFrameWindowClass(instance);
}

// ---------------------------------------------------------------- life

Win32FormPeer::Win32FormPeer(Form& form) : form_(&form), context_(std::make_shared<FormContext>()) {
    context_->form = &form;
    context_->dpi = form.dpi();
    useCommonControls();  // before the window: its controls and tooltip are common controls

    HINSTANCE instance = GetModuleHandleW(nullptr);
    const RECT r = modelInPixels();
    {
        Mirroring quiet(mirroring_);
        CreateWindowExW(kExStyle, kFormClass, toWide(form.caption()).c_str(), style(), r.left, r.top,
                        r.right - r.left, r.bottom - r.top, nullptr, nullptr, instance, this);  // sets window_
    }
    if (!window_) return;
    context_->window = window_;
    // Made on a monitor of another scaling, the window has that resolution
    // from the start: the form takes it before any control is made.
    const Dpi actual = windowDpi(window_, context_->dpi);
    if (actual != context_->dpi) {
        form.userDpiChanged(actual, outerPixels(form.rect(), screenDpi(), actual));
        context_->dpi = form.dpi();
        applyGeometry();
    }
    applyIcons();
    context_->tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                                        nullptr, instance, nullptr);
    if (context_->tooltip) SendMessageW(context_->tooltip, TTM_SETMAXTIPWIDTH, 0, 600);  // lets "\n" break lines
}

// Runs between events (see tk::releaseRetired), never inside this window's
// own procedure. Control peers may outlive it: they find their windows gone.
Win32FormPeer::~Win32FormPeer() {
    context_->form = nullptr;
    if (context_->tooltip) DestroyWindow(context_->tooltip);
    context_->tooltip = nullptr;
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    context_->window = nullptr;
}

void Win32FormPeer::detach() {
    form_ = nullptr;
    context_->form = nullptr;
    if (!window_) return;
    if (context_->tooltip) SendMessageW(context_->tooltip, TTM_POP, 0, 0);
    HWND capture = GetCapture();
    if (capture && (capture == window_ || IsChild(window_, capture))) ReleaseCapture();
    ShowWindow(window_, SW_HIDE);
}

std::unique_ptr<ControlPeer> Win32FormPeer::createControlPeer(Control& control) {
    return createWin32ControlPeer(control, context_);
}

// ---------------------------------------------------------------- geometry

DWORD Win32FormPeer::styleFor(const Form& form) {
    DWORD bits = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    if (form.resizable()) bits |= WS_THICKFRAME;
    return bits;
}

DWORD Win32FormPeer::style() const {
    return form_ ? styleFor(*form_) : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
}

// Known before the window exists, so a form can lay itself out before loading.
WindowSystem::FrameSize Win32FormPeer::frameFor(const Form& form) {
    const Dpi dpi = form.dpi();
    const RECT r = frameAtDpi(styleFor(form), kExStyle, dpi);
    return {dpi.twipsX(r.right - r.left), dpi.twipsY(r.bottom - r.top)};
}

RECT Win32FormPeer::modelInPixels() const {
    const PixelRect r = form_->outerPixels();
    return {r.left, r.top, r.right, r.bottom};
}

// The title bar's icon and Alt+Tab's, at the sizes of the window's resolution.
void Win32FormPeer::applyIcons() {
    if (HICON big = programIcon(false, context_->dpi))
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = programIcon(true, context_->dpi))
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

// A size set in answer to the window's own report of a move or size (a drag
// that the form corrects) goes on screen once the report is over: a window
// manager that reported it takes no new size from inside the report.
void Win32FormPeer::applyGeometry() {
    if (reporting_ > 0) {
        if (!geometryPending_) geometryPending_ = PostMessageW(window_, kApplyGeometryMessage, 0, 0) != FALSE;
        if (geometryPending_) return;
    }
    // A minimised or maximised window keeps the model's rectangle for its restore.
    if (IsIconic(window_) || IsZoomed(window_)) return;
    const RECT r = modelInPixels();
    RECT now{};
    if (GetWindowRect(window_, &now) && EqualRect(&now, &r)) return;  // twips that round to the same pixels
    Mirroring quiet(mirroring_);
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::applyVisibility() {
    Mirroring quiet(mirroring_);
    ShowWindow(window_, form_->visible() ? showCommand(form_->windowState()) : SW_HIDE);
    restoreAtModel();
}

void Win32FormPeer::applyResizable() {
    Mirroring quiet(mirroring_);
    LONG_PTR bits = GetWindowLongPtrW(window_, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_THICKFRAME);
    SetWindowLongPtrW(window_, GWL_STYLE, bits | static_cast<LONG_PTR>(style() & WS_THICKFRAME));
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormPeer::applyPainting() {
    if (form_->paintingHeld()) {
        if (redrawOff_ || !IsWindowVisible(window_)) return;
        SendMessageW(window_, WM_SETREDRAW, FALSE, 0);
        redrawOff_ = true;
        return;
    }
    if (!redrawOff_) return;
    redrawOff_ = false;
    SendMessageW(window_, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

// The form may change the size a border drag proposes; the dragged edges
// move, the opposite ones stay.
void Win32FormPeer::onSizing(WPARAM edge, RECT& drag) {
    int width = context_->twipsX(drag.right - drag.left), height = context_->twipsY(drag.bottom - drag.top);
    form_->userSizing(width, height);
    const int pixelWidth = context_->pixelsX(width), pixelHeight = context_->pixelsY(height);
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
        drag.left = drag.right - pixelWidth;
    else
        drag.right = drag.left + pixelWidth;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
        drag.top = drag.bottom - pixelHeight;
    else
        drag.bottom = drag.top + pixelHeight;
}

// The form restored its state before asking; a window minimised a moment ago
// whose news has not reached the form yet is restored here too.
void Win32FormPeer::bringToFront() {
    if (!form_->visible()) return;
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    BringWindowToTop(window_);
    SetForegroundWindow(window_);
}

void Win32FormPeer::focusFirstControl() {
    SetForegroundWindow(window_);
    HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
    SetFocus(first ? first : window_);
}

void Win32FormPeer::changed(FormAspect aspect) {
    if (!window_ || !form_) return;
    switch (aspect) {
    case FormAspect::Geometry: applyGeometry(); break;
    case FormAspect::Visible: applyVisibility(); break;
    case FormAspect::State:
        if (form_->visible()) applyVisibility();
        break;
    case FormAspect::Caption: SetWindowTextW(window_, toWide(form_->caption()).c_str()); break;
    case FormAspect::Colours: RedrawWindow(window_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN); break;
    case FormAspect::Focus: focusFirstControl(); break;
    case FormAspect::Front: bringToFront(); break;
    case FormAspect::Resizable: applyResizable(); break;
    case FormAspect::Dpi:
        context_->dpi = form_->dpi();
        applyIcons();
        break;
    case FormAspect::Painting: applyPainting(); break;
    }
}

// Only a difference the model's twips do not already round to is news: the
// model keeps its finer figures otherwise.
void Win32FormPeer::reportGeometry() {
    // A restore to the model's rectangle on its way: the window's is stale.
    if (mirroring_ || !form_ || IsIconic(window_) || IsZoomed(window_) || restoreAtModel_) return;
    RECT now{};
    GetWindowRect(window_, &now);
    const Rect twips = outerTwips({now.left, now.top, now.right, now.bottom}, screenDpi(), context_->dpi);
    const RECT model = modelInPixels();
    if (now.left != model.left || now.top != model.top) form_->userMoved(twips.left, twips.top);
    if (!form_) return;
    const RECT after = modelInPixels();
    if (now.right - now.left != after.right - after.left || now.bottom - now.top != after.bottom - after.top)
        form_->userResized(twips.width, twips.height);
}

// Moved to a monitor of another scaling: the form takes the new resolution
// and the rectangle Windows suggests for it. A maximised or minimised window
// is placed by Windows, and its own restore rectangle is still at the old
// resolution: the model's takes its place when the window is restored.
void Win32FormPeer::dpiChanged(const Dpi& dpi, const RECT& suggested) {
    if (IsZoomed(window_) || IsIconic(window_)) {
        restoreAtModel_ = true;
        form_->userDpiChanged(dpi, outerPixels(form_->rect(), screenDpi(), dpi));
        return;
    }
    form_->userDpiChanged(dpi, {suggested.left, suggested.top, suggested.right, suggested.bottom});
}

void Win32FormPeer::restoreAtModel() {
    if (!restoreAtModel_ || IsZoomed(window_) || IsIconic(window_)) return;
    restoreAtModel_ = false;
    applyGeometry();
}

// ---------------------------------------------------------------- messages

template <class Buttons>
void Win32FormPeer::reportMouse(void (Form::*event)(Buttons, Modifiers, double, double), Buttons buttons,
                                WPARAM wParam, LPARAM lParam) {
    if (form_)
        (form_->*event)(buttons, modifiersFromMouse(wParam), context_->twipsX(GET_X_LPARAM(lParam)),
                        context_->twipsY(GET_Y_LPARAM(lParam)));
}

LRESULT CALLBACK Win32FormPeer::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = peerOfWindow(window, message, lParam, &Win32FormPeer::window_);
    if (!peer) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    if (Win32ControlPeer::routeNotification(window, message, wParam, lParam, result)) return result;
    // Handlers trap their own errors; one that escapes must still not unwind
    // through the system's frames.
    try {
        return peer->onMessage(message, wParam, lParam);
    } catch (...) {
        reportCurrentError("WindowProc", peer->form_ ? peer->form_->name() : "Form");
        return 0;
    }
}

// A handler called from here may unload the form (detach nulls form_).
LRESULT Win32FormPeer::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOVE: {
        Reporting during(reporting_);
        reportGeometry();
        return 0;
    }
    case WM_SIZE:
        if (!mirroring_ && form_) {
            Reporting during(reporting_);
            const WindowState state = wParam == SIZE_MINIMIZED   ? WindowState::Minimised
                                      : wParam == SIZE_MAXIMIZED ? WindowState::Maximised
                                                                 : WindowState::Normal;
            if (restoreAtModel_ && state == WindowState::Normal) PostMessageW(window_, kRestoreAtModelMessage, 0, 0);
            form_->userStateChanged(state);
            reportGeometry();
        }
        return 0;
    case kRestoreAtModelMessage:
        if (form_) restoreAtModel();
        return 0;
    case WM_DPICHANGED:
        if (form_) dpiChanged({LOWORD(wParam), HIWORD(wParam)}, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case kApplyGeometryMessage:
        geometryPending_ = false;
        if (form_) applyGeometry();
        return 0;
    case WM_SIZING:
        if (!form_) break;
        onSizing(wParam, *reinterpret_cast<RECT*>(lParam));
        return TRUE;
    case WM_CLOSE:
        // The close box, Alt+F4 or the system asks the form; the window goes
        // only when the form unloads it.
        if (form_) form_->userClose();
        return 0;
    case WM_LBUTTONDOWN:
        reportMouse(&Form::userMouseDown, MouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        reportMouse(&Form::userMouseDown, MouseButton::Right, wParam, lParam);
        return 0;
    // A release over the form itself may end a press on one of its controls.
    case WM_LBUTTONUP:
        reportMouse(&Form::userMouseUp, MouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        reportMouse(&Form::userMouseUp, MouseButton::Right, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        reportMouse(&Form::userMouseMove, buttonsHeld(wParam), wParam, lParam);
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the focus comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(window_, focus)) lastFocus_ = focus;
            return 0;
        }
        if (lastFocus_ && IsWindow(lastFocus_) && IsChild(window_, lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE)) {
            SetFocus(first);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        if (!form_) break;
        fillBackground(window_, reinterpret_cast<HDC>(wParam), form_->backColour(), context_->gdi);
        return 1;
    case WM_NCDESTROY: {
        HWND gone = window_;
        window_ = nullptr;
        context_->window = nullptr;
        return DefWindowProcW(gone, message, wParam, lParam);
    }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tk
