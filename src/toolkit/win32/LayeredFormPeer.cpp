#include "toolkit/win32/LayeredFormPeer.h"

#include <windowsx.h>
#include <commctrl.h>

#include <cmath>

#include "toolkit/Errors.h"
#include "toolkit/win32/CommonControls.h"
#include "toolkit/win32/FirstFrameReport.h"
#include "toolkit/win32/GdiplusRenderer.h"
#include "toolkit/win32/MouseKeys.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/WindowClass.h"

namespace tk {

namespace {

const wchar_t kWindowClass[] = L"OrvelleWidgetForm";
const UINT kRepaintMessage = WM_APP + 1;
const UINT kMakeTooltipMessage = WM_APP + 2;

DWORD extendedStyleFor(const WidgetForm& form) {
    return WS_EX_LAYERED | (form.showInTaskbar() ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW);
}

bool runningOnWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Wine maps a popup without a window menu unmanaged and remaps it managed the
// first time it moves or resizes while active (Ctrl+wheel, a drag). The remap
// loses the X focus: key releases then go elsewhere and Wine keeps Ctrl down,
// so plain wheel turns resize. With a window menu Wine manages it from the start.
DWORD styleFor() { return WS_POPUP | (runningOnWine() ? WS_SYSMENU : 0); }

int screenDpi(HDC screen) {
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

}  // namespace

// ---------------------------------------------------------------- class

bool LayeredFormPeer::registerWindowClass(HINSTANCE instance) {
    return tk::registerWindowClass(instance, kWindowClass, windowProc);
}

void LayeredFormPeer::unregisterWindowClass(HINSTANCE instance) { UnregisterClassW(kWindowClass, instance); }

const wchar_t* LayeredFormPeer::windowClassName() { return kWindowClass; }

// ---------------------------------------------------------------- life

LayeredFormPeer::LayeredFormPeer(WidgetForm& form) : form_(&form) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    const std::wstring caption = toWide(form.caption());
    CreateWindowExW(extendedStyleFor(form), kWindowClass, caption.c_str(), styleFor(), form.left(), form.top(), 0, 0,
                    nullptr, nullptr, instance, this);  // sets window_ in WM_NCCREATE
    if (!window_) return;
    zLevelChanged();
}

// The tooltip control comes once the first picture is on screen: it needs the
// common controls, which the first frame does not. Its text is asked for when
// it shows, so text set before it existed works.
void LayeredFormPeer::makeTooltip() {
    if (tooltip_ || !window_ || !form_) return;
    useCommonControls();
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tooltip_) {
        TTTOOLINFOW tool{};
        tool.cbSize = TTTOOLINFOW_V2_SIZE;  // understood by every version of the control
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(window_);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        SendMessageW(tooltip_, TTM_SETMAXTIPWIDTH, 0, 600);  // lets "\n" break lines
        setTooltipFont();
        // A topmost planet is set again: see the tooltip's owner in zLevelChanged.
        if (form_->zLevel() == ZLevel::TopMost) zLevelChanged();
    }
}

// Runs between events (see tk::releaseRetired), never inside this window's
// own procedure.
LayeredFormPeer::~LayeredFormPeer() {
    form_ = nullptr;
    if (tooltip_) DestroyWindow(tooltip_);
    if (window_) {
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    if (tooltipFont_) DeleteObject(tooltipFont_);
}

void LayeredFormPeer::detach() {
    form_ = nullptr;
    if (!window_) return;
    if (tooltip_) SendMessageW(tooltip_, TTM_POP, 0, 0);
    if (GetCapture() == window_) ReleaseCapture();
    ShowWindow(window_, SW_HIDE);
}

// ---------------------------------------------------------------- mirrored state

void LayeredFormPeer::positionChanged() {
    if (!window_ || !form_) return;
    SetWindowPos(window_, nullptr, form_->left(), form_->top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void LayeredFormPeer::visibilityChanged() {
    if (!window_ || !form_) return;
    ShowWindow(window_, form_->visible() ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// The taskbar reads the style only when a window is shown.
void LayeredFormPeer::taskbarChanged() {
    if (!window_ || !form_) return;
    const bool shown = IsWindowVisible(window_);
    if (shown) ShowWindow(window_, SW_HIDE);
    LONG_PTR style = GetWindowLongPtrW(window_, GWL_EXSTYLE);
    style &= ~static_cast<LONG_PTR>(WS_EX_APPWINDOW | WS_EX_TOOLWINDOW);
    style |= static_cast<LONG_PTR>(extendedStyleFor(*form_));
    SetWindowLongPtrW(window_, GWL_EXSTYLE, style);
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (shown) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void LayeredFormPeer::zLevelChanged() {
    if (!window_ || !form_) return;
    const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    switch (form_->zLevel()) {
    case ZLevel::TopMost:
        SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, keep);
        // Wine slots the window in just below its topmost tooltip and may leave
        // it outside the topmost band: raise it while the tooltip has no owner.
        if (tooltip_ && !(GetWindowLongPtrW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
            SetWindowLongPtrW(tooltip_, GWLP_HWNDPARENT, 0);
            SetWindowPos(window_, HWND_TOPMOST, 0, 0, 0, 0, keep);
            SetWindowLongPtrW(tooltip_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window_));
        }
        break;
    case ZLevel::Normal:
        // Leaving the topmost band first: HWND_TOP alone keeps a topmost window topmost.
        SetWindowPos(window_, HWND_NOTOPMOST, 0, 0, 0, 0, keep);
        SetWindowPos(window_, HWND_TOP, 0, 0, 0, 0, keep);
        break;
    case ZLevel::Bottom:
        SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, keep);
        break;
    }
}

void LayeredFormPeer::tooltipChanged() {
    if (!tooltip_ || !form_) return;
    setTooltipFont();
    SendMessageW(tooltip_, TTM_UPDATE, 0, 0);
}

void LayeredFormPeer::setTooltipFont() {
    const TooltipStyle& style = windows().tooltipStyle;
    if (tooltipFont_ && style.fontName == tooltipFontStyle_.fontName && style.fontSize == tooltipFontStyle_.fontSize)
        return;
    HDC screen = GetDC(nullptr);
    const int dpi = screenDpi(screen);
    if (screen) ReleaseDC(nullptr, screen);
    const std::wstring face = toWide(style.fontName);
    HFONT font = CreateFontW(-static_cast<int>(std::lround(style.fontSize * dpi / 72.0)), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    if (!font) return;
    SendMessageW(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (tooltipFont_) DeleteObject(tooltipFont_);
    tooltipFont_ = font;
    tooltipFontStyle_ = style;
}

// The text of the widget under the pointer; empty text shows no tip.
const wchar_t* LayeredFormPeer::tooltipTextAtPointer() {
    tooltipText_.clear();
    POINT at{};
    if (form_ && GetCursorPos(&at) && ScreenToClient(window_, &at))
        if (const Widget* widget = form_->widgetAt(at.x, at.y)) tooltipText_ = toWide(widget->tooltipText());
    return tooltipText_.c_str();
}

bool LayeredFormPeer::lowestShown() const {
    for (HWND below = GetWindow(window_, GW_HWNDNEXT); below; below = GetWindow(below, GW_HWNDNEXT))
        if (IsWindowVisible(below)) return false;
    return true;
}

// ---------------------------------------------------------------- painting

void LayeredFormPeer::scheduleRepaint() {
    if (!window_ || repaintPosted_) return;
    repaintPosted_ = PostMessageW(window_, kRepaintMessage, 0, 0) != 0;
}

// The window's first picture is drawn from the pictures' copies made so far:
// the halved copies that keep a small picture sharp are made for the repaint
// that follows at once, so the widget appears without waiting for them.
void LayeredFormPeer::present(const DrawingContext& drawing, int width, int height) {
    if (!window_ || !form_) return;
    // Nothing drawn still replaces the old picture: one transparent pixel.
    const bool blank = width <= 0 || height <= 0;
    if (blank) width = height = 1;
    if (!surface_.prepare(width, height)) return;
    HDC screen = GetDC(nullptr);
    bool complete = true;
    if (!blank) {
        Gdiplus::Bitmap canvas(width, height, surface_.stride(), PixelFormat32bppPARGB, surface_.bits());
        Gdiplus::Graphics graphics(&canvas);
        complete = renderWithGdiplus(graphics, drawing, screenDpi(screen), pictureShown_);
    }
    POINT position{form_->left(), form_->top()};
    SIZE size{width, height};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const bool shown =
        UpdateLayeredWindow(window_, screen, &position, &size, surface_.dc(), &origin, 0, &blend, ULW_ALPHA);
    if (screen) ReleaseDC(nullptr, screen);
    if (shown && !blank && IsWindowVisible(window_)) {
        if (!pictureShown_) PostMessageW(window_, kMakeTooltipMessage, 0, 0);
        pictureShown_ = true;
        reportFirstFrame();
    }
    if (!complete) scheduleRepaint();
}

// ---------------------------------------------------------------- input

void LayeredFormPeer::onButtonDown(MouseButton button, WPARAM wParam, LPARAM lParam) {
    if (button == MouseButton::Left) {
        // A drag goes on receiving moves outside the window.
        SetCapture(window_);
        // A layered tool window gets keys only while it has the focus. A window
        // kept at the bottom is put back there by the WM_WINDOWPOS* handlers.
        if (GetForegroundWindow() != window_) SetForegroundWindow(window_);
        if (GetFocus() != window_) SetFocus(window_);
    }
    if (form_) form_->mouseDown(button, modifiersFromMouse(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void LayeredFormPeer::onButtonUp(MouseButton button, WPARAM wParam, LPARAM lParam) {
    if (button == MouseButton::Left && GetCapture() == window_) ReleaseCapture();
    if (form_) form_->mouseUp(button, modifiersFromMouse(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void LayeredFormPeer::onWheel(WPARAM wParam, LPARAM lParam) {
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Fine-grained wheels send parts of a notch: whole notches make lines and
    // the rest waits for more turning the same way.
    if ((wheelRemainder_ > 0 && delta < 0) || (wheelRemainder_ < 0 && delta > 0)) wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    const int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ -= notches * WHEEL_DELTA;
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};  // the wheel reports screen coordinates
    ScreenToClient(window_, &at);
    const WheelTurn turn{notches, modifiersFromMouse(wParam), buttonsHeld(wParam)};
    if (form_) form_->mouseWheel(turn, at.x, at.y);
}

LRESULT CALLBACK LayeredFormPeer::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = peerOfWindow(window, message, lParam, &LayeredFormPeer::window_);
    if (!peer) return DefWindowProcW(window, message, wParam, lParam);
    // Handlers trap their own errors; one that escapes must still not unwind
    // through the system's frames.
    try {
        return peer->onMessage(message, wParam, lParam);
    } catch (...) {
        reportCurrentError("WindowProc", "WidgetForm");
        return 0;
    }
}

// A handler called from here may unload the form (detach nulls form_) or
// delete it: form_ is checked again before every use.
LRESULT LayeredFormPeer::onMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRepaintMessage:
        repaintPosted_ = false;
        if (form_) form_->paint();
        return 0;
    case kMakeTooltipMessage:
        makeTooltip();
        return 0;

    case WM_LBUTTONDOWN:
        onButtonDown(MouseButton::Left, wParam, lParam);
        return 0;
    // With CS_DBLCLKS these replace the second press of a quick pair.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
        onButtonDown(MouseButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        onButtonDown(MouseButton::Middle, wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        SetCapture(window_);
        if (form_) form_->dblClick(modifiersFromMouse(wParam));
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(MouseButton::Left, wParam, lParam);
        return 0;
    case WM_RBUTTONUP:
        onButtonUp(MouseButton::Right, wParam, lParam);
        return 0;
    case WM_MBUTTONUP:
        onButtonUp(MouseButton::Middle, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (form_)
            form_->mouseMove(buttonsHeld(wParam), modifiersFromMouse(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        onWheel(wParam, lParam);
        return 0;

    case WM_KEYDOWN:
        if (form_) form_->keyDown(keyOf(wParam), modifiersNow());
        return 0;
    case WM_SYSKEYDOWN:
        if (form_) form_->keyDown(keyOf(wParam), modifiersNow());
        break;  // Alt+Tab and friends keep working
    case WM_KEYUP:
        if (form_) form_->keyUp(keyOf(wParam), modifiersNow());
        return 0;
    case WM_SYSKEYUP:
        // Shift let go while Alt is still down comes as a system key.
        if (form_) form_->keyUp(keyOf(wParam), modifiersNow());
        break;

    case WM_SYSCOMMAND:
        // Alt or Alt+Space would open the window menu added for Wine; on
        // Windows the widget has none.
        if ((wParam & 0xFFF0) == SC_KEYMENU && (GetWindowLongPtrW(window_, GWL_STYLE) & WS_SYSMENU)) return 0;
        break;
    case WM_MOUSEACTIVATE:
        if (!form_ || keptAtBottom()) return MA_NOACTIVATE;
        break;
    case WM_WINDOWPOSCHANGING:
        // Clicks, activation and other programs would raise it otherwise.
        if (keptAtBottom()) {
            auto* change = reinterpret_cast<WINDOWPOS*>(lParam);
            if (!(change->flags & SWP_NOZORDER)) change->hwndInsertAfter = HWND_BOTTOM;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        // Some systems (Wine) apply the order asked for whatever the window
        // answered above: put it back.
        if (keptAtBottom() && !restacking_ && !(reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_NOZORDER) &&
            !lowestShown()) {
            restacking_ = true;
            SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            restacking_ = false;
        }
        break;

    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom == tooltip_ && header->code == TTN_GETDISPINFOW) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            info->hinst = nullptr;
            info->lpszText = const_cast<wchar_t*>(tooltipTextAtPointer());
            return 0;
        }
        break;
    }

    case WM_CLOSE:
        // Closing from outside (Alt+F4, the task manager, logging off) asks the
        // form; the window itself goes only when the form unloads it.
        if (form_) form_->close();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        ValidateRect(window_, nullptr);  // the picture comes from UpdateLayeredWindow
        return 0;
    case WM_NCDESTROY: {
        HWND gone = window_;
        window_ = nullptr, tooltip_ = nullptr;  // the tooltip went with its owner
        return DefWindowProcW(gone, message, wParam, lParam);
    }
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tk
