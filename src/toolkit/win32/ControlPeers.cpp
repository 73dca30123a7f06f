/*
 * Builds the native Win32 window behind each kind of form control and keeps it in step with its
 * model. createWin32ControlPeer picks a peer by the control's kind, and each peer's constructor
 * creates its window and then pushes the model's current state through mirror, which later calls
 * use for single aspects. Native notifications come back through command or scroll, and the peer
 * hands the user's action to the model (userClick, userChoose, userType, userSetValue) instead of
 * changing the window itself. Frames use a window class of their own, registered and unregistered
 * by the two functions at the end, with FramePeer::windowProc as its procedure.
 */
#include "toolkit/win32/ControlPeers.h"

#include <objidl.h>  // WIN32_LEAN_AND_MEAN leaves out what GDI+ needs
#include <gdiplus.h>
#include <commctrl.h>

#include "toolkit/Errors.h"
#include "toolkit/win32/GdiplusRenderer.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/WindowClass.h"

namespace tk {

namespace {

// Registration, unregistration and each frame's create call all name this class, so the three must
// agree.
const wchar_t kFrameClass[] = L"OrvelleFrame";

// ---------------------------------------------------------------- frame

// A container that parents its controls, so hiding or moving it takes them
// along; a captioned frame holds a group box below them.
class FramePeer : public Win32ControlPeer {
public:
    FramePeer(Frame& frame, std::shared_ptr<FormContext> context)
        : Win32ControlPeer(frame, std::move(context)), frame_(frame) {
        // WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the frame's children
        // instead of treating the frame as one stop.
        create({kFrameClass, 0, WS_EX_CONTROLPARENT, {}});
        // Creates the group box at once when the frame starts out wanting one, and gives it the
        // caption.
        mirror(Aspect::Caption);
    }

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        if (routeNotification(window, message, wParam, lParam, result)) return result;
        // The user data holds the peer as a Win32ControlPeer pointer, the same form the group box
        // is given, so it is read back as that type before the downcast; when it is null the
        // message falls through to DefWindowProcW.
        auto* peer = static_cast<FramePeer*>(reinterpret_cast<Win32ControlPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA)));
        if (peer && message == WM_ERASEBKGND) {
            fillBackground(window, reinterpret_cast<HDC>(wParam), peer->backColour(), peer->context().gdi);
            // Returning nonzero tells Windows the background is erased, so the default erase does
            // not paint over the fill.
            return 1;
        }
        if (peer && message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window, &paint);
            // The single border is drawn only without a group box, because the group box draws its
            // own outline.
            if (peer->frame_.border() == FrameBorder::Single && !peer->groupBox_) {
                RECT client{};
                GetClientRect(window, &client);
                FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
            }
            // BeginPaint and EndPaint validate the update region even when nothing is drawn;
            // without them WM_PAINT would keep arriving.
            EndPaint(window, &paint);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

protected:

    void mirror(Aspect aspect) override {
        // Aspects other than the five below need nothing from a frame.
        switch (aspect) {
        case Aspect::Caption: syncGroupBox(); break;
        // Invalidating with erase makes the next paint add or remove the border line.
        case Aspect::Border: InvalidateRect(window_, nullptr, TRUE); break;
        case Aspect::Geometry: fitGroupBox(); break;
        case Aspect::Enabled:
            // While there is no group box, Enabled and Font do nothing here; syncGroupBox repeats
            // them when it creates one.
            if (groupBox_) EnableWindow(groupBox_, frame_.enabled());
            break;
        case Aspect::Font:
            // The font is the one the context's gdi gives for the frame's font at the vertical
            // DPI; TRUE asks the group box to redraw with it.
            if (groupBox_)
                SendMessageW(groupBox_, WM_SETFONT,
                             reinterpret_cast<WPARAM>(context().gdi.font(frame_.font(), context().dpi.y)), TRUE);
            break;
        default: break;
        }
    }

private:
    // The group box answers no mouse (it is transparent to hits), so the
    // frame gets it; its notifications go to the frame's peer.
    void syncGroupBox() {
        if (!frame_.groupBox()) {
            if (groupBox_) DestroyWindow(groupBox_);
            groupBox_ = nullptr;
            // Repainting the frame clears the removed group box's outline and lets the single
            // border show again.
            InvalidateRect(window_, nullptr, TRUE);
            return;
        }
        if (!groupBox_) {
            // Created at zero size as a child of the frame; fitGroupBox sizes it straight after.
            groupBox_ = CreateWindowExW(0, WC_BUTTONW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX,
                                        0, 0, 0, 0, window_, reinterpret_cast<HMENU>(INT_PTR{kGroupBoxId}),
                                        GetModuleHandleW(nullptr), nullptr);
            // On failure the frame goes on without a group box, and the next Caption mirror tries
            // again.
            if (!groupBox_) return;
            SetWindowLongPtrW(groupBox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<Win32ControlPeer*>(this)));
            // HWND_BOTTOM puts the group box beneath the frame's other children in Z-order so its
            // outline does not cover them.
            SetWindowPos(groupBox_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            // A new group box picks up the current size, font and enabled state, which earlier
            // mirror calls skipped while it was absent.
            fitGroupBox();
            mirror(Aspect::Font);
            mirror(Aspect::Enabled);
        }
        // Reached both on creation and on every later caption change.
        setText(groupBox_, frame_.caption());
    }
    void fitGroupBox() {
        RECT client{};
        GetClientRect(window_, &client);
        // The group box always covers the whole client area from its origin.
        if (groupBox_) MoveWindow(groupBox_, 0, 0, client.right, client.bottom, TRUE);
    }

    Frame& frame_;
    HWND groupBox_ = nullptr;  // destroyed with the container
};

// ---------------------------------------------------------------- label, button, check box

DWORD labelAlignment(Align align) {
    switch (align) {
    case Align::Right: return SS_RIGHT;
    case Align::Center: return SS_CENTER;
    case Align::Left: break;
    }
    // Left, and any value the switch does not name, gives SS_LEFT.
    return SS_LEFT;
}

// Mirrors the caption onto the native text.
class CaptionedPeer : public Win32ControlPeer {
protected:
    using Win32ControlPeer::Win32ControlPeer;
    void mirror(Aspect aspect) override {
        // Only the caption is mirrored; other aspects are left to the native control.
        if (aspect == Aspect::Caption) setText(window_, model().caption());
    }
};

class LabelPeer : public CaptionedPeer {
public:
    LabelPeer(Label& label, std::shared_ptr<FormContext> context) : CaptionedPeer(label, std::move(context)) {
        // SS_NOTIFY makes the static control send click notifications to its parent; without it a
        // label reports none.
        create({WC_STATICW, SS_NOTIFY | labelAlignment(label.align()), 0, toWide(label.caption())});
    }

protected:
};

class ButtonPeer : public CaptionedPeer {
public:
    ButtonPeer(Button& button, std::shared_ptr<FormContext> context) : CaptionedPeer(button, std::move(context)) {
        // The caption is set at creation as well, so the button shows text before any Caption
        // mirror.
        create({WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0, toWide(button.caption())});
    }

protected:
    bool seeThrough() const override { return false; }
    void command(int code) override {
        if (code == BN_CLICKED) control()->userClick();
    }
};

// Not an automatic check box: the click goes to the model, which decides and
// announces the value.
class CheckBoxPeer : public CaptionedPeer {
public:
    CheckBoxPeer(CheckBox& check, std::shared_ptr<FormContext> context)
        : CaptionedPeer(check, std::move(context)), check_(check) {
        create({WC_BUTTONW, WS_TABSTOP | BS_CHECKBOX, 0, toWide(check.caption())});
        // create passes only the caption, so the initial check state is set here.
        mirror(Aspect::Value);
    }

protected:
    void mirror(Aspect aspect) override {
        // The base call runs first, so caption changes still reach the check box's text.
        CaptionedPeer::mirror(aspect);
        if (aspect == Aspect::Value)
            SendMessageW(window_, BM_SETCHECK, check_.checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    void command(int code) override {
        if (code == BN_CLICKED) control()->userClick();
    }

private:
    CheckBox& check_;
};

// ---------------------------------------------------------------- drop-down list, text box

class ComboBoxPeer : public Win32ControlPeer {
public:
    ComboBoxPeer(ComboBox& list, std::shared_ptr<FormContext> context)
        : Win32ControlPeer(list, std::move(context)), list_(list) {
        // CBS_DROPDOWNLIST allows picking from the list only, never typing into the box.
        create({WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {}});
        mirror(Aspect::Items);
    }

protected:
    bool seeThrough() const override { return false; }
    // The window's height includes the opened list.
    int extraHeight() const override { return context().pixelsY(3000); }
    void mirror(Aspect aspect) override {
        if (aspect == Aspect::Items) {
            // The list is rebuilt from scratch on every Items change; each temporary wide string
            // lasts until SendMessageW returns, and the control keeps its own copy.
            SendMessageW(window_, CB_RESETCONTENT, 0, 0);
            for (const std::string& item : list_.items())
                SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(item).c_str()));
        }
        // CB_RESETCONTENT drops the selection, so Items sets it again as well as Value.
        if (aspect == Aspect::Items || aspect == Aspect::Value)
            SendMessageW(window_, CB_SETCURSEL, static_cast<WPARAM>(list_.listIndex()), 0);
    }
    void command(int code) override {
        // CBN_SELCHANGE does not come from CB_SETCURSEL, so mirrored selections are never reported
        // back as the user's choice.
        if (code == CBN_SELCHANGE)
            list_.userChoose(static_cast<int>(SendMessageW(window_, CB_GETCURSEL, 0, 0)));
    }

private:
    ComboBox& list_;
};

DWORD textBoxStyle(const TextBoxStyle& style) {
    // A multi-line box wraps its lines; a single line scrolls sideways.
    DWORD bits = WS_TABSTOP | (style.multiLine ? 0 : ES_AUTOHSCROLL);
    if (style.readOnly) bits |= ES_READONLY;
    // ES_WANTRETURN makes Enter insert a line break rather than press a default button.
    if (style.multiLine) bits |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
    return bits;
}

class TextBoxPeer : public Win32ControlPeer {
public:
    TextBoxPeer(TextBox& box, std::shared_ptr<FormContext> context)
        : Win32ControlPeer(box, std::move(context)), box_(box) {
        // WS_EX_CLIENTEDGE gives the box its sunken edge.
        create({WC_EDITW, textBoxStyle(box.style()), WS_EX_CLIENTEDGE, {}});
        mirror(Aspect::Text);
    }

protected:
    bool seeThrough() const override { return false; }
    void mirror(Aspect aspect) override {
        if (aspect != Aspect::Text) return;
        // The edit control reports text set here as a change: not the user's.
        settingText_ = true;
        SetWindowTextW(window_, toWideCrLf(box_.text()).c_str());
        // The flag is cleared straight after, or every later edit by the user would be ignored.
        settingText_ = false;
    }
    void command(int code) override {
        // Ignores other notifications and the change that mirror itself set off.
        if (code != EN_CHANGE || settingText_) return;
        // One extra place for the terminating null that GetWindowTextW writes; for "abc" the
        // buffer holds 4, the call returns 3, and the string is cut to 3.
        std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window_)) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(window_, text.data(), static_cast<int>(text.size()))));
        const std::string typed = toUtf8Lf(text);
        box_.userType(typed);
        // Refused input (a disabled or read-only box) goes back to the model's text.
        if (control() && box_.text() != typed) mirror(Aspect::Text);
    }

private:
    TextBox& box_;
    // True only while mirror is inside SetWindowTextW.
    bool settingText_ = false;
};

// ---------------------------------------------------------------- picture, slider

// A static control painted here: the picture stretched to the control.
class PicturePeer : public Win32ControlPeer {
public:
    PicturePeer(Picture& picture, std::shared_ptr<FormContext> context)
        : Win32ControlPeer(picture, std::move(context)), picture_(picture) {
        // SS_NOTIFY makes the picture send clicks to its parent, as a label does.
        create({WC_STATICW, SS_NOTIFY, 0, {}});
    }

protected:
    void mirror(Aspect aspect) override {
        // Any change of picture repaints the whole control.
        if (aspect == Aspect::Picture) InvalidateRect(window_, nullptr, TRUE);
    }
    bool ownMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_ERASEBKGND) {
            // Erasing is left to WM_PAINT, which fills the background itself just before drawing,
            // so there is no separate erase pass.
            result = 1;
            return true;
        }
        if (message != WM_PAINT) return false;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window_, &paint);
        // The fill comes first, so any part the image leaves uncovered shows the back colour.
        fillBackground(window_, dc, backColour(), context().gdi);
        RECT client{};
        GetClientRect(window_, &client);
        // Only a GdiplusImage is drawn; a null picture or any other image type leaves just the
        // background.
        const auto* image = dynamic_cast<const GdiplusImage*>(picture_.image());
        // A control with zero width or height draws no image.
        if (image && client.right > 0 && client.bottom > 0) {
            Gdiplus::Graphics graphics(dc);
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            Gdiplus::Bitmap* source = image->levelFor(client.right, client.bottom);
            Gdiplus::ImageAttributes edges;  // no smear of the opposite edge along the border
            edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
            // The whole source is stretched to the client area without keeping its proportions: a
            // 200 by 100 image in a 50 by 50 control is squeezed to half its width and half its
            // height.
            graphics.DrawImage(source, Gdiplus::Rect(0, 0, client.right, client.bottom), 0, 0,
                               static_cast<INT>(source->GetWidth()), static_cast<INT>(source->GetHeight()),
                               Gdiplus::UnitPixel, &edges);
        }
        EndPaint(window_, &paint);
        // Zero is the answer for a handled WM_PAINT.
        result = 0;
        return true;
    }

private:
    Picture& picture_;
};

class SliderPeer : public Win32ControlPeer {
public:
    SliderPeer(Slider& slider, std::shared_ptr<FormContext> context)
        : Win32ControlPeer(slider, std::move(context)), slider_(slider) {
        // TBS_AUTOTICKS marks ticks at the frequency that TBM_SETTICFREQ sets.
        create({TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS, 0, {}});
        // Range goes before Value: the trackbar starts at 0 to 100, so a value of 150 set first
        // would be clamped to 100.
        mirror(Aspect::Range);
        mirror(Aspect::Value);
    }

protected:
    void mirror(Aspect aspect) override {
        switch (aspect) {
        case Aspect::Range:
            // The min and max are set without redrawing; the TBM_SETPOS call below redraws once.
            SendMessageW(window_, TBM_SETRANGEMIN, FALSE, slider_.min());
            SendMessageW(window_, TBM_SETRANGEMAX, FALSE, slider_.max());
            SendMessageW(window_, TBM_SETTICFREQ, static_cast<WPARAM>(slider_.tickFrequency()), 0);
            // The position is set again after the range, since the new range may have clamped the
            // old one.
            SendMessageW(window_, TBM_SETPOS, TRUE, slider_.value());
            break;
        case Aspect::Value:
            SendMessageW(window_, TBM_SETPOS, TRUE, slider_.value());
            break;
        default:
            break;
        }
    }
    void scroll(int) override {
        // The scroll code is ignored; each scroll notification reports the trackbar's current
        // position to the model.
        slider_.userSetValue(static_cast<int>(SendMessageW(window_, TBM_GETPOS, 0, 0)));
    }

private:
    Slider& slider_;
};

}  // namespace

// ---------------------------------------------------------------- factory and class

std::unique_ptr<ControlPeer> createWin32ControlPeer(Control& control, std::shared_ptr<FormContext> context) {
    // Each static_cast depends on kind() matching the control's real type.
    switch (control.kind()) {
    case ControlKind::Frame: return std::make_unique<FramePeer>(static_cast<Frame&>(control), std::move(context));
    case ControlKind::Label: return std::make_unique<LabelPeer>(static_cast<Label&>(control), std::move(context));
    case ControlKind::Button: return std::make_unique<ButtonPeer>(static_cast<Button&>(control), std::move(context));
    case ControlKind::CheckBox:
        return std::make_unique<CheckBoxPeer>(static_cast<CheckBox&>(control), std::move(context));
    case ControlKind::ComboBox:
        return std::make_unique<ComboBoxPeer>(static_cast<ComboBox&>(control), std::move(context));
    case ControlKind::TextBox: return std::make_unique<TextBoxPeer>(static_cast<TextBox&>(control), std::move(context));
    case ControlKind::Picture: return std::make_unique<PicturePeer>(static_cast<Picture&>(control), std::move(context));
    case ControlKind::Slider: return std::make_unique<SliderPeer>(static_cast<Slider&>(control), std::move(context));
    }
    // A kind the switch does not name gives no peer.
    return nullptr;
}

bool registerFrameWindowClass(HINSTANCE instance) {
    // Returns whether registerWindowClass succeeded; frames cannot be created without this class.
    return registerWindowClass(instance, kFrameClass, FramePeer::windowProc);
}

// Windows refuses to unregister a class while windows of it exist, so this belongs after every
// frame window is destroyed.
void unregisterFrameWindowClass(HINSTANCE instance) { UnregisterClassW(kFrameClass, instance); }

}  // namespace tk
