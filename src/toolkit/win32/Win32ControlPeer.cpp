#include "toolkit/win32/Win32ControlPeer.h"

#include <windowsx.h>
#include <commctrl.h>

#include <utility>

#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/MouseKeys.h"
#include "toolkit/win32/WideText.h"

namespace tk {

namespace {

HWND containerWindow(const Control& control, const FormContext& context) {
    return control.container() ? reinterpret_cast<HWND>(control.container()->handle()) : context.window;
}

// Unset, the font's own colour counts only when it is not plain black.
std::optional<Colour> textColourOf(const Control& control) {
    if (control.foreColour()) return control.foreColour();
    if (control.font().colour != 0) return control.font().colour;
    return std::nullopt;
}

}  // namespace

// ---------------------------------------------------------------- life

Win32ControlPeer::Win32ControlPeer(Control& control, std::shared_ptr<FormContext> context)
    : control_(control), context_(std::move(context)) {}

void Win32ControlPeer::create(const Creation& creation) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | creation.style;
    if (control_.visible()) style |= WS_VISIBLE;
    if (!control_.enabled()) style |= WS_DISABLED;
    const auto id = static_cast<INT_PTR>(context_->nextControlId++);
    window_ = CreateWindowExW(creation.exStyle, creation.windowClass, creation.text.c_str(), style, 0, 0, 0, 0,
                              containerWindow(control_, *context_), reinterpret_cast<HMENU>(id),
                              GetModuleHandleW(nullptr), nullptr);
    if (!window_) return;
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowSubclass(window_, subclassProc, 0, reinterpret_cast<DWORD_PTR>(this));
    // Controls keep their creation order, which is also the Tab order; a
    // frame's group box stays below everything it holds.
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, keep);
    if (HWND groupBox = GetDlgItem(GetParent(window_), kGroupBoxId))
        SetWindowPos(groupBox, HWND_BOTTOM, 0, 0, 0, 0, keep);
    applyGeometry();
    applyFont();
    applyTooltip();
}

// Runs between events, or when the form itself is destroyed; the window may
// already be gone with its parent (see forgetWindow).
Win32ControlPeer::~Win32ControlPeer() {
    if (!window_) return;
    HWND window = window_;
    forgetWindow();
    DestroyWindow(window);
}

void Win32ControlPeer::forgetWindow() {
    if (context_->tooltip) {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;
        tool.hwnd = GetParent(window_);
        tool.uId = reinterpret_cast<UINT_PTR>(window_);
        SendMessageW(context_->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    RemoveWindowSubclass(window_, subclassProc, 0);
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
}

// ---------------------------------------------------------------- mirrored state

void Win32ControlPeer::changed(Aspect aspect) {
    if (!window_) return;
    if ((aspect == Aspect::Geometry || aspect == Aspect::Font) && !control_.shown()) {
        (aspect == Aspect::Geometry ? geometryStale_ : fontStale_) = true;
        return;
    }
    switch (aspect) {
    case Aspect::Geometry: applyGeometry(); break;
    case Aspect::Visible:
        if (control_.shown()) catchUpShownControls();
        ShowWindow(window_, control_.visible() ? SW_SHOWNA : SW_HIDE);
        break;
    case Aspect::Enabled: EnableWindow(window_, control_.enabled()); break;
    case Aspect::Font: applyFont(); break;
    case Aspect::Colours: InvalidateRect(window_, nullptr, TRUE); break;
    case Aspect::Tooltip: applyTooltip(); break;
    case Aspect::ZOrder: SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); break;
    default: break;
    }
    mirror(aspect);
}

// Before a control shows (a frame with everything in it), what changed while
// it was hidden goes on screen.
void Win32ControlPeer::catchUpShownControls() {
    for (const auto& control : control_.form().controls()) {
        auto* peer = dynamic_cast<Win32ControlPeer*>(control->peer());
        if (!peer || !peer->window_ || !(peer->geometryStale_ || peer->fontStale_) || !control->shown()) continue;
        if (std::exchange(peer->geometryStale_, false)) {
            peer->applyGeometry();
            peer->mirror(Aspect::Geometry);
        }
        if (std::exchange(peer->fontStale_, false)) {
            peer->applyFont();
            peer->mirror(Aspect::Font);
        }
    }
}

void Win32ControlPeer::applyGeometry() {
    const PixelRect r = context_->dpi.pixels(control_.rect());
    const RECT pixels{r.left, r.top, r.right, r.bottom + extraHeight()};
    if (EqualRect(&pixels, &appliedRect_)) return;
    appliedRect_ = pixels;
    SetWindowPos(window_, nullptr, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32ControlPeer::applyFont() {
    HFONT font = context_->gdi.font(control_.font(), context_->dpi.y);
    if (font == appliedFont_) return;
    appliedFont_ = font;
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void Win32ControlPeer::applyTooltip() {
    if (!context_->tooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
    // No TTF_SUBCLASS: the control relays its mouse messages itself (see
    // subclassProc); a subclassing tooltip left memory behind at every tool it
    // dropped, a little more at each opening of a window.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = GetParent(window_);
    tool.uId = reinterpret_cast<UINT_PTR>(window_);
    SendMessageW(context_->tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (control_.tooltipText().empty()) return;
    std::wstring text = toWide(control_.tooltipText());
    tool.lpszText = text.data();
    SendMessageW(context_->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void Win32ControlPeer::setText(HWND window, const std::string& text) {
    SetWindowTextW(window, toWide(text).c_str());
}

std::optional<Colour> Win32ControlPeer::backColour() const {
    if (control_.backColour() || !seeThrough()) return control_.backColour();
    return backColourInside(control_.container(), control_.form());
}

// Without colours of its own the control keeps the system's look.
HBRUSH Win32ControlPeer::colours(HDC dc, UINT message) {
    const std::optional<Colour> text = textColourOf(control_), back = backColour();
    if (!text && !back) return nullptr;
    if (text) SetTextColor(dc, nativeColour(*text));
    const bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const Colour fill = back ? *back : GetSysColor(field ? COLOR_WINDOW : COLOR_BTNFACE);
    SetBkColor(dc, nativeColour(fill));
    return context_->gdi.brush(fill);
}

// ---------------------------------------------------------------- input

bool Win32ControlPeer::routeNotification(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND child = reinterpret_cast<HWND>(lParam);
    switch (message) {
    case WM_COMMAND: case WM_HSCROLL: case WM_VSCROLL:
    case WM_CTLCOLORSTATIC: case WM_CTLCOLOREDIT: case WM_CTLCOLORBTN: case WM_CTLCOLORLISTBOX:
        break;
    default:
        return false;
    }
    if (!child || GetParent(child) != parent) return false;
    auto* peer = reinterpret_cast<Win32ControlPeer*>(GetWindowLongPtrW(child, GWLP_USERDATA));
    if (!peer) return false;
    // A handler may unload the form: the peer stays until the next event.
    try {
        switch (message) {
        case WM_COMMAND:
            if (peer->control()) peer->command(HIWORD(wParam));
            result = 0;
            return true;
        case WM_HSCROLL:
        case WM_VSCROLL:
            if (peer->control()) peer->scroll(LOWORD(wParam));
            result = 0;
            return true;
        default:
            HBRUSH brush = peer->colours(reinterpret_cast<HDC>(wParam), message);
            result = reinterpret_cast<LRESULT>(brush);
            return brush != nullptr;
        }
    } catch (...) {
        reportCurrentError("WindowProc", peer->control_.name());
        result = 0;
        return true;
    }
}

LRESULT CALLBACK Win32ControlPeer::subclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                                DWORD_PTR self) {
    auto* peer = reinterpret_cast<Win32ControlPeer*>(self);
    if (message == WM_NCDESTROY) {
        // Gone with its container: the peer, released later, has nothing to destroy.
        peer->forgetWindow();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && peer->context_->tooltip) {
        MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
        const DWORD at = GetMessagePos();
        relayed.pt = {GET_X_LPARAM(at), GET_Y_LPARAM(at)};
        SendMessageW(peer->context_->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    LRESULT result = 0;
    try {
        if (peer->onMessage(message, wParam, lParam, result)) return result;
    } catch (...) {
        reportCurrentError("WindowProc", peer->control_.name());
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

template <class Buttons>
void Win32ControlPeer::reportMouse(void (Control::*event)(Buttons, Modifiers, double, double), Buttons buttons,
                                   WPARAM wParam, LPARAM lParam) {
    if (Control* target = control())
        (target->*event)(buttons, modifiersFromMouse(wParam), context_->twipsX(GET_X_LPARAM(lParam)),
                         context_->twipsY(GET_Y_LPARAM(lParam)));
}

// The mouse is reported raw and then left to the native control; pairing a
// release with its press is the form's. The kinds that take the left button
// as their own are static windows, which do not capture the mouse: their
// press captures it here, so the release comes back even off the control.
bool Win32ControlPeer::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const bool capturing = control_.takesLeftButton();
    switch (message) {
    case WM_LBUTTONDOWN:
        if (capturing) SetCapture(window_);
        reportMouse(&Control::userMouseDown, MouseButton::Left, wParam, lParam);
        break;
    case WM_LBUTTONDBLCLK:
        if (capturing) SetCapture(window_);
        if (Control* target = control()) target->userDblClick();
        break;
    case WM_LBUTTONUP:
        if (capturing && GetCapture() == window_) ReleaseCapture();
        reportMouse(&Control::userMouseUp, MouseButton::Left, wParam, lParam);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        reportMouse(&Control::userMouseDown, MouseButton::Right, wParam, lParam);
        break;
    case WM_RBUTTONUP:
        reportMouse(&Control::userMouseUp, MouseButton::Right, wParam, lParam);
        break;
    case WM_MOUSEMOVE:
        reportMouse(&Control::userMouseMove, buttonsHeld(wParam), wParam, lParam);
        break;
    default:
        break;
    }
    return window_ && ownMessage(message, wParam, lParam, result);
}

}  // namespace tk
