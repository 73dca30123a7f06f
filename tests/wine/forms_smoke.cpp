// Exercises framed forms on the Win32 window system under Wine: a form with
// every kind of control, the model mirrored onto the native controls, native
// input fed back to the model with each change handler running once, closing
// and unloading from inside events, and 100 load/unload cycles that leave the
// GDI and USER object counts flat. One line per check, then a summary.
//
// With --screen the program then shows the form, prints "READY" with the
// points the script uses, and runs the product's message loop until the form
// closes; forms-smoke.sh takes the screenshot, points at a button, types its
// access key and closes the form with Alt+F4.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Checks.h"
#include "Pump.h"
#include "toolkit/Form.h"
#include "toolkit/Retired.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

using checks::check;

// A model object's handle is its native window.
HWND hwnd(const tk::Control& control) { return reinterpret_cast<HWND>(control.handle()); }
HWND hwnd(const tk::Form& form) { return reinterpret_cast<HWND>(form.handle()); }


// done never holds, so this always runs messages for the full 100 ms. That gives deferred
// destruction and layout a chance to happen.
void pumpPending() { pumpUntil([] { return false; }, 100); }

// One extra character is allowed for the terminator. The buffer is then cut to the count actually
// copied before conversion to UTF-8.
std::string text(HWND window) {
    std::wstring buffer(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    buffer.resize(static_cast<size_t>(GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()))));
    return tk::toUtf8(buffer);
}

LONG_PTR styleOf(HWND window) { return GetWindowLongPtrW(window, GWL_STYLE); }

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// The outer size includes the frame and title bar.
std::string windowSize(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return sizeText(r.right - r.left, r.bottom - r.top);
}

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

// A notification as the control sends it to its parent.
void notifyParent(HWND control, UINT message, WORD code) {
    // WM_COMMAND carries the control's ID in the low word and the code in the high word.
    // WM_HSCROLL carries the scroll code in the low word. lParam names the control in both.
    const WPARAM wParam = message == WM_COMMAND ? MAKEWPARAM(GetDlgCtrlID(control), code) : MAKEWPARAM(code, 0);
    send(GetParent(control), message, wParam, reinterpret_cast<LPARAM>(control));
}

std::wstring tempFolder() {
    wchar_t buffer[MAX_PATH + 1];
    // GetTempPathW's result ends with a backslash, so file names are appended directly.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, length);
}

// A 48 x 32 picture in the given format: blue left half, orange right half.
bool writePicture(const std::wstring& path, const wchar_t* mimeType) {
    UINT count = 0, size = 0;
    // The encoder list is read into one buffer of the reported size. The encoder whose MIME type
    // matches is used. There is false when none matches or saving fails.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) != mimeType) continue;
        Gdiplus::Bitmap bitmap(48, 32, PixelFormat32bppARGB);
        {
            // The Graphics object lives only in this block, so it is gone before the bitmap is
            // saved.
            Gdiplus::Graphics graphics(&bitmap);
            Gdiplus::SolidBrush blue(Gdiplus::Color(255, 0x20, 0x60, 0xC0)), orange(Gdiplus::Color(255, 0xF0, 0x90, 0x20));
            graphics.FillRectangle(&blue, 0, 0, 24, 32);
            graphics.FillRectangle(&orange, 24, 0, 24, 32);
        }
        return bitmap.Save(path.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    return false;
}

// ---------------------------------------------------------------- the form

struct SmokeForm {
    // All positions and sizes are in twips. The form is 9000 by 6600 outside, checked below as
    // px(9000) by py(6600). Each control's rect is relative to its container.
    tk::Form form{"frmSmoke", "Forms smoke", {1500, 1500, 9000, 6600}};
    tk::Frame& general = form.add<tk::Frame>(nullptr, "fraGeneral", tk::Rect{240, 120, 4200, 2500}, "&General");
    tk::Label& label = form.add<tk::Label>(&general, "lblName", tk::Rect{120, 360, 1000, 300}, "&Name:", tk::Align::Right);
    tk::TextBox& name = form.add<tk::TextBox>(&general, "txtName", tk::Rect{1200, 300, 2800, 330}, "Orvelle");
    tk::CheckBox& check = form.add<tk::CheckBox>(&general, "chkTaskbar", tk::Rect{240, 850, 3000, 300}, "Show in &taskbar");
    tk::ComboBox& combo = form.add<tk::ComboBox>(&general, "cmbLevel", tk::Rect{240, 1350, 2500, 330});
    // With no caption this frame gets no group box, checked below through child ID 99.
    tk::Frame& plain = form.add<tk::Frame>(nullptr, "fraLook", tk::Rect{4600, 200, 4100, 2420}, "", tk::FrameBorder::Single);
    // The numbers are the minimum, maximum, value and tick step. The checks below expect 5 to 220
    // at 100 with 2 + (220 - 5) / 15 = 16 ticks.
    tk::Slider& slider = form.add<tk::Slider>(&plain, "sldSize", tk::Rect{120, 120, 3800, 560}, 5, 220, 100, 15);
    tk::Picture& picture = form.add<tk::Picture>(&plain, "picPreview", tk::Rect{120, 800, 1500, 1000});
    tk::Label& caption = form.add<tk::Label>(&plain, "lblPreview", tk::Rect{1800, 800, 2100, 300}, "Preview", tk::Align::Center);
    tk::TextBox& readOnly = form.add<tk::TextBox>(nullptr, "txtPath", tk::Rect{240, 2800, 4200, 330}, "C:\\read only",
                                                  tk::TextBoxStyle{.readOnly = true});
    tk::TextBox& notes = form.add<tk::TextBox>(nullptr, "txtNotes", tk::Rect{240, 3250, 4200, 1100}, "line one\nline two",
                                               tk::TextBoxStyle{.multiLine = true});
    tk::Button& apply = form.add<tk::Button>(nullptr, "cmdApply", tk::Rect{4600, 3900, 1500, 420}, "&Apply");
    tk::Button& close = form.add<tk::Button>(nullptr, "cmdClose", tk::Rect{6300, 3900, 1500, 420}, "Close");
    // Each handler counts its runs, so the checks can require exactly one run per change.
    int checkChanges = 0, comboChanges = 0, sliderChanges = 0, nameChanges = 0, readOnlyChanges = 0, applyClicks = 0;
    std::vector<std::string> mouse;

    SmokeForm() {
        // The combo box starts at "Normal", index 1, which the first combo check expects.
        for (const char* item : {"Top", "Normal", "Bottom"}) combo.addItem(item);
        combo.setListIndex(1);
        check.onChange = [this] { ++checkChanges; };
        combo.onChange = [this] { ++comboChanges; };
        slider.onChange = [this] { ++sliderChanges; };
        name.onChange = [this] { ++nameChanges; };
        readOnly.onChange = [this] { ++readOnlyChanges; };
        apply.onClick = [this] { ++applyClicks; };
        // This gives the form's tooltip window its one tool before any check, so the tooltip count
        // starts at 1.
        apply.setTooltipText("Apply the settings");
        label.onMouseDown = [this](tk::MouseButton b, tk::Modifiers s, double x, double y) { log("down", b, s, x, y); };
        label.onClick = [this] { mouse.push_back("click"); };
        picture.onMouseDown = [this](tk::MouseButton b, tk::Modifiers s, double x, double y) {
            log("down", b, s, x, y);
        };
        // This font is the caption's own. At 96 dpi, 12 points is 16 pixels, read back as a height
        // of -16.
        caption.setFont({.name = "Segoe UI", .size = 12, .bold = true});
        notes.setBackColour(tk::rgb(255, 255, 224));
    }
    void log(const char* what, tk::MouseButton b, tk::Modifiers s, double x, double y) {
        // The format is "down left shift+ctrl 150 75", with "-" when Shift is up. %g prints whole
        // twips without decimals.
        const char* button = b == tk::MouseButton::Left ? "left" : b == tk::MouseButton::Right ? "right" : "middle";
        char line[96];
        std::snprintf(line, sizeof line, "%s %s %s%s%s %g %g", what, button, s.shift ? "shift" : "-",
                      s.ctrl ? "+ctrl" : "", s.alt ? "+alt" : "", x, y);
        mouse.push_back(line);
    }
};

// wmain sets these from the screen before any check. px and py turn twips into pixels at 1440 per
// inch, so 9000 twips at 96 dpi is 600 pixels.
int dpiX = 96, dpiY = 96;
int px(int twips) { return MulDiv(twips, dpiX, 1440); }
int py(int twips) { return MulDiv(twips, dpiY, 1440); }

struct TooltipSearch {
    HWND owner, found;
};

// The enumeration stops once a tooltip-class window owned by the form is found.
BOOL CALLBACK findTooltip(HWND w, LPARAM data) {
    auto* search = reinterpret_cast<TooltipSearch*>(data);
    wchar_t name[32] = L"";
    GetClassNameW(w, name, 32);
    if (GetWindow(w, GW_OWNER) == search->owner && std::wstring(name) == TOOLTIPS_CLASSW) search->found = w;
    return !search->found;
}

HWND tooltipOf(HWND owner) {
    TooltipSearch search{owner, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), findTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// ---------------------------------------------------------------- checks

void checkModelToNative(SmokeForm& s) {
    // The form must be loaded but not yet shown when this runs.
    HWND form = hwnd(s.form);
    check("form: a window exists once loaded, hidden", IsWindow(form) && !IsWindowVisible(form));
    s.form.show();
    check("form: shown", IsWindowVisible(form));
    check("form: caption", text(form) == "Forms smoke", text(form));
    const LONG_PTR style = styleOf(form);
    check("form: a title bar, window menu and boxes, no sizing border",
          (style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU) && (style & WS_MINIMIZEBOX) &&
              (style & WS_MAXIMIZEBOX) && !(style & WS_THICKFRAME));
    check("form: outer size in pixels at the screen's resolution", windowSize(form) == sizeText(px(9000), py(6600)),
          windowSize(form) + " at " + std::to_string(dpiX) + " dpi");
    RECT outer{}, client{};
    GetWindowRect(form, &outer);
    GetClientRect(form, &client);
    // The frame's pixel widths are outer minus client. scaleWidth must subtract them in twips. For
    // example, 16 pixels at 96 dpi is 240 twips, giving 8760.
    const int frameW = (outer.right - outer.left) - client.right, frameH = (outer.bottom - outer.top) - client.bottom;
    check("form: frame size reported in twips", s.form.scaleWidth() == 9000 - MulDiv(frameW, 1440, dpiX) &&
                                                    s.form.scaleHeight() == 6600 - MulDiv(frameH, 1440, dpiY),
          std::to_string(s.form.scaleWidth()) + " x " + std::to_string(s.form.scaleHeight()));
    s.form.setResizable(true);
    check("form: resizable gives a sizing border", styleOf(form) & WS_THICKFRAME);
    s.form.setResizable(false);

    check("frame: controls live in their frame's window", GetParent(hwnd(s.check)) == hwnd(s.general) &&
                                                              GetParent(hwnd(s.slider)) == hwnd(s.plain) &&
                                                              GetParent(hwnd(s.general)) == form);
    // A captioned frame holds its group box as child ID 99.
    check("frame: a captioned frame holds a group box with its caption",
          text(GetDlgItem(hwnd(s.general), 99)) == "&General" && !GetDlgItem(hwnd(s.plain), 99));
    // Each edge is rounded to pixels on its own, so the expected width is px(right) - px(left)
    // rather than px(1500).
    check("sizes: a control's pixels at the screen's resolution",
          windowSize(hwnd(s.apply)) == sizeText(px(4600 + 1500) - px(4600), py(3900 + 420) - py(3900)),
          windowSize(hwnd(s.apply)));
    RECT frameRect{}, checkRect{};
    GetWindowRect(hwnd(s.general), &frameRect);
    GetWindowRect(hwnd(s.check), &checkRect);
    check("sizes: positions are relative to the container",
          checkRect.left - frameRect.left == px(240) && checkRect.top - frameRect.top == py(850));

    check("label: caption and alignment", text(hwnd(s.label)) == "&Name:" && (styleOf(hwnd(s.label)) & SS_RIGHT) &&
                                              (styleOf(hwnd(s.label)) & SS_NOTIFY));
    check("button: a push button with its caption",
          text(hwnd(s.apply)) == "&Apply" && (styleOf(hwnd(s.apply)) & BS_TYPEMASK) == BS_PUSHBUTTON);
    // BS_CHECKBOX, not the automatic kind, leaves toggling to the model.
    check("check box: not automatic, unchecked",
          (styleOf(hwnd(s.check)) & BS_TYPEMASK) == BS_CHECKBOX && send(hwnd(s.check), BM_GETCHECK) == BST_UNCHECKED);
    s.check.setChecked(true);
    check("check box: a value set by code is checked natively", send(hwnd(s.check), BM_GETCHECK) == BST_CHECKED);
    // The low two style bits hold the combo box type.
    check("combo box: a fixed list with the chosen entry",
          (styleOf(hwnd(s.combo)) & 3) == CBS_DROPDOWNLIST && send(hwnd(s.combo), CB_GETCOUNT) == 3 &&
              send(hwnd(s.combo), CB_GETCURSEL) == 1);
    s.combo.setListIndex(2);
    check("combo box: an index set by code", send(hwnd(s.combo), CB_GETCURSEL) == 2);
    s.combo.clear();
    s.combo.addItem("Only");
    // Clearing and then adding an item leaves no selection. The three items are put back after
    // this check so that later checks find them.
    check("combo box: new entries replace the old", send(hwnd(s.combo), CB_GETCOUNT) == 1 &&
                                                        send(hwnd(s.combo), CB_GETCURSEL) == CB_ERR);
    for (const char* item : {"Top", "Normal", "Bottom"}) s.combo.addItem(item);
    s.combo.setListIndex(1);
    check("slider: range, position and ticks",
          send(hwnd(s.slider), TBM_GETRANGEMIN) == 5 && send(hwnd(s.slider), TBM_GETRANGEMAX) == 220 &&
              send(hwnd(s.slider), TBM_GETPOS) == 100 && (styleOf(hwnd(s.slider)) & TBS_AUTOTICKS) &&
              send(hwnd(s.slider), TBM_GETNUMTICS) == 2 + (220 - 5) / 15);
    s.slider.setValue(999);
    // 999 is above the maximum of 220, so it is clamped.
    check("slider: a value set by code, clamped", send(hwnd(s.slider), TBM_GETPOS) == 220);
    check("text box: text and style", text(hwnd(s.name)) == "Orvelle" && (styleOf(hwnd(s.name)) & ES_AUTOHSCROLL) &&
                                          !(styleOf(hwnd(s.name)) & (ES_READONLY | ES_MULTILINE)));
    check("text box: read-only", styleOf(hwnd(s.readOnly)) & ES_READONLY);
    check("text box: multi-line with a scroll bar, the model's line breaks shown as CR LF",
          (styleOf(hwnd(s.notes)) & ES_MULTILINE) && (styleOf(hwnd(s.notes)) & WS_VSCROLL) &&
              text(hwnd(s.notes)) == "line one\r\nline two",
          text(hwnd(s.notes)));
    // Typing replaces the selection (a multi-line box reports no change for WM_SETTEXT).
    send(hwnd(s.notes), EM_SETSEL, 0, -1);
    // The replacement reaches the model with CR LF turned into LF alone.
    send(hwnd(s.notes), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"typed\r\nlines"));
    check("text box: multi-line typing reaches the model with its line breaks alone",
          s.notes.text() == "typed\nlines", s.notes.text());

    HFONT font = reinterpret_cast<HFONT>(send(hwnd(s.caption), WM_GETFONT));
    LOGFONTW described{};
    // WM_GETFONT gives the control's font handle. A negative lfHeight is the character height in
    // pixels: -MulDiv(12, 96, 72) = -16 at 96 dpi.
    const bool described_ = font && GetObjectW(font, sizeof described, &described);
    check("font: one of its own, bold, sized in points at the resolution",
          described_ && described.lfWeight == FW_BOLD && described.lfHeight == -MulDiv(12, dpiY, 72),
          std::to_string(described.lfHeight));
    check("font: controls with the same font share it",
          send(hwnd(s.label), WM_GETFONT) == send(hwnd(s.apply), WM_GETFONT) && send(hwnd(s.label), WM_GETFONT) != 0);

    s.apply.setEnabled(false);
    check("enabled: off", !IsWindowEnabled(hwnd(s.apply)));
    s.apply.setEnabled(true);
    check("enabled: on again", IsWindowEnabled(hwnd(s.apply)));
    s.general.setVisible(false);
    check("visible: a hidden frame hides its controls",
          !IsWindowVisible(hwnd(s.general)) && !IsWindowVisible(hwnd(s.check)) && IsWindowVisible(hwnd(s.apply)));
    s.general.setVisible(true);
    check("visible: shown again with its controls", IsWindowVisible(hwnd(s.check)));
    // The frame moves 1500 twips right. The check box must keep its offset of px(240) from the
    // frame.
    s.general.move(240 + 1500, 120);
    GetWindowRect(hwnd(s.check), &checkRect);
    RECT moved{};
    GetWindowRect(hwnd(s.general), &moved);
    check("geometry: a moved frame takes its controls along",
          moved.left - frameRect.left == px(1740) - px(240) && checkRect.left - moved.left == px(240));
    s.general.move(240, 120);

    HWND tip = tooltipOf(form);
    // The count is 1 from Apply's tip. It becomes 2 with the check box's, and an empty text takes
    // that tool away again.
    const LRESULT tools = tip ? send(tip, TTM_GETTOOLCOUNT) : -1;
    s.check.setTooltipText("Shows the planet in the taskbar");
    const LRESULT more = tip ? send(tip, TTM_GETTOOLCOUNT) : -1;
    s.check.setTooltipText("");
    check("tooltip: one tooltip window per form, a tool per control with text",
          tip && tools == 1 && more == 2 && send(tip, TTM_GETTOOLCOUNT) == 1,
          std::to_string(tools) + " " + std::to_string(more));
}

void checkNativeToModel(SmokeForm& s) {
    // Counters are reset, because code in the earlier checks may already have run the handlers.
    s.checkChanges = s.comboChanges = s.sliderChanges = s.nameChanges = s.applyClicks = 0;
    const bool wasChecked = s.check.checked();
    send(hwnd(s.check), BM_CLICK);
    check("check box: a click toggles the model once, the box follows",
          s.checkChanges == 1 && s.check.checked() != wasChecked &&
              send(hwnd(s.check), BM_GETCHECK) == (s.check.checked() ? BST_CHECKED : BST_UNCHECKED));
    send(hwnd(s.apply), BM_CLICK);
    check("button: a click reaches the model once", s.applyClicks == 1, std::to_string(s.applyClicks));
    s.apply.setEnabled(false);
    // A disabled button must ignore the simulated click, so the count stays 1.
    send(hwnd(s.apply), BM_CLICK);
    s.apply.setEnabled(true);
    check("button: a disabled button takes no click", s.applyClicks == 1);

    // CB_SETCURSEL sends no notification, so the parent is told by hand, as a user's choice would
    // tell it.
    send(hwnd(s.combo), CB_SETCURSEL, 0);
    notifyParent(hwnd(s.combo), WM_COMMAND, CBN_SELCHANGE);
    check("combo box: a choice reaches the model once", s.comboChanges == 1 && s.combo.listIndex() == 0);

    // TBM_SETPOS does not notify either. Two scroll codes for one move must still give one change.
    send(hwnd(s.slider), TBM_SETPOS, TRUE, 150);
    notifyParent(hwnd(s.slider), WM_HSCROLL, TB_THUMBPOSITION);
    notifyParent(hwnd(s.slider), WM_HSCROLL, TB_ENDTRACK);
    check("slider: a move reaches the model once", s.sliderChanges == 1 && s.slider.value() == 150,
          std::to_string(s.sliderChanges) + " " + std::to_string(s.slider.value()));

    // U+00E9 must reach the model as the two UTF-8 bytes C3 A9.
    send(hwnd(s.name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"typed \u00e9"));
    check("text box: typing reaches the model once, as UTF-8", s.nameChanges == 1 && s.name.text() == "typed \xc3\xa9",
          s.name.text());
    // The handler must run once for the code's change (count 2), and not again when the native
    // window reports the text it was given.
    s.name.setText("from code");
    check("text box: text set by code runs the handler once, without an echo",
          s.nameChanges == 2 && text(hwnd(s.name)) == "from code", std::to_string(s.nameChanges));
    // A native change to a read-only box must be undone and must not run its handler.
    send(hwnd(s.readOnly), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"changed"));
    check("text box: a read-only box keeps the model's text", s.readOnlyChanges == 0 &&
                                                                  s.readOnly.text() == "C:\\read only" &&
                                                                  text(hwnd(s.readOnly)) == "C:\\read only");

    s.mouse.clear();
    // At 96 dpi, 10, 5 pixels are 150, 75 twips. The press is logged first, then the click.
    send(hwnd(s.label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
    send(hwnd(s.label), WM_LBUTTONUP, 0, MAKELPARAM(10, 5));
    const std::string down = "down left - " + std::to_string(MulDiv(10, 1440, dpiX)) + " " +
                             std::to_string(MulDiv(5, 1440, dpiY));
    check("label: press and click reported in twips", s.mouse == std::vector<std::string>{down, "click"},
          s.mouse.empty() ? "nothing" : s.mouse.front());
    s.mouse.clear();
    // The picture has no click handler, so only the press with Shift is logged.
    send(hwnd(s.picture), WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT, MAKELPARAM(20, 10));
    send(hwnd(s.picture), WM_RBUTTONUP, 0, MAKELPARAM(20, 10));
    const std::string right = "down right shift " + std::to_string(MulDiv(20, 1440, dpiX)) + " " +
                              std::to_string(MulDiv(10, 1440, dpiY));
    check("picture: a right press reported", s.mouse == std::vector<std::string>{right},
          s.mouse.empty() ? "nothing" : s.mouse.front());
}

void checkFormInput(SmokeForm& s) {
    HWND form = hwnd(s.form);
    int resizes = 0;
    // Counts resize events, so a native move can be shown to raise none.
    s.form.onResize = [&] { ++resizes; };
    // The window manager may still be placing the new window, and a move it
    // makes is a real move: let it settle before the check.
    pumpUntil([] { return false; }, 1000);
    // 1501 twips is no whole pixel: mirroring it must not come back rounded.
    s.form.setLeft(1501);
    pumpPending();
    check("form: a position set by code stays as set", s.form.left() == 1501, std::to_string(s.form.left()));
    // At 96 dpi, 200, 150 pixels are 3000, 2250 twips. A move must not run onResize.
    SetWindowPos(form, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    check("form: a native move reaches the model", s.form.left() == MulDiv(200, 1440, dpiX) &&
                                                       s.form.top() == MulDiv(150, 1440, dpiY) && resizes == 0,
          std::to_string(s.form.left()) + "," + std::to_string(s.form.top()));
    // 700 pixels wide is 10500 twips at 96 dpi.
    SetWindowPos(form, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    check("form: a native resize reaches the model once", resizes == 1 && s.form.width() == MulDiv(700, 1440, dpiX),
          std::to_string(resizes));
    s.form.setWindowState(tk::WindowState::Maximised);
    check("form: maximised by code", IsZoomed(form) && s.form.windowState() == tk::WindowState::Maximised);
    ShowWindow(form, SW_RESTORE);
    check("form: restored natively", s.form.windowState() == tk::WindowState::Normal && !IsZoomed(form));

    bool allow = false;
    // onQueryClose returns allow. False refuses the close and keeps the form.
    s.form.onQueryClose = [&] { return allow; };
    send(form, WM_CLOSE);
    check("close: a refused close keeps the form", s.form.loaded() && IsWindowVisible(form));
    allow = true;
    send(form, WM_CLOSE);
    // After an allowed close the window is only hidden. It is destroyed at the next pump.
    check("close: an allowed close unloads the form, the window hidden at once",
          !s.form.loaded() && IsWindow(form) && !IsWindowVisible(form));
    pumpPending();
    check("close: the window is destroyed between events", !IsWindow(form));
}

// The form unloads itself from inside its own click. Its windows must outlive the click, yet send
// nothing more to the model.
void checkUnloadInsideClick() {
    SmokeForm s;
    s.form.show();
    HWND form = hwnd(s.form), button = hwnd(s.close);
    s.close.onClick = [&] { s.form.unload(); };
    send(button, BM_CLICK);
    check("unload in a click: the form goes, the window stays until the click is over",
          !s.form.loaded() && IsWindow(button));
    send(hwnd(s.check), BM_CLICK);
    check("unload in a click: nothing reaches the model after", s.checkChanges == 0);
    pumpPending();
    check("unload in a click: the windows are destroyed between events", !IsWindow(form) && !IsWindow(button));
}

// Windows of this thread, children included: what USER objects a form costs.
BOOL CALLBACK countChild(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Counts a top-level window and all of its descendants.
BOOL CALLBACK countWithChildren(HWND window, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    EnumChildWindows(window, countChild, count);
    return TRUE;
}

int threadWindows() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWithChildren, reinterpret_cast<LPARAM>(&count));
    return count;
}

struct Counts {
    DWORD gdi, user;
    int windows;
    std::string text() const {
        return std::to_string(gdi) + "/" + std::to_string(user) + "/" + std::to_string(windows);
    }
    // All three figures must match for the counts to count as flat.
    bool operator==(const Counts&) const = default;
};

Counts countsNow() {
    HANDLE process = GetCurrentProcess();
    // This reads the GDI and USER counts as GetGuiResources gives them and counts the thread's
    // windows directly.
    return {GetGuiResources(process, GR_GDIOBJECTS), GetGuiResources(process, GR_USEROBJECTS), threadWindows()};
}

// Wine's GetGuiResources counts nothing: there the windows are counted, and
// the font and brush handed out to the controls must be gone after unloading.
void checkResourcesStayFlat(const std::string& picturePath) {
    // One warm-up cycle runs before the baseline, so one-time allocations are not counted as
    // growth.
    SmokeForm s;
    s.picture.load(picturePath);
    auto cycle = [&] {
        s.form.show();
        pumpPending();
        s.form.unload();
        tk::releaseRetired();
    };
    cycle();
    const Counts before = countsNow();
    s.form.show();
    const Counts loaded = countsNow();
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(send(hwnd(s.caption), WM_GETFONT));
    HDC dc = GetDC(hwnd(s.notes));
    // WM_CTLCOLOREDIT asks the parent for the notes box's background brush. Both that brush and
    // the caption's font must be GDI objects while the form is loaded, and gone after unloading
    // and releasing.
    HGDIOBJ brush = reinterpret_cast<HGDIOBJ>(
        send(GetParent(hwnd(s.notes)), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd(s.notes))));
    ReleaseDC(hwnd(s.notes), dc);
    const bool hadObjects = GetObjectType(font) == OBJ_FONT && GetObjectType(brush) == OBJ_BRUSH;
    s.form.unload();
    tk::releaseRetired();
    check("resources: an unloaded form's font and brush are deleted",
          hadObjects && GetObjectType(font) == 0 && GetObjectType(brush) == 0);
    for (int i = 0; i < 100; ++i) cycle();
    const Counts after = countsNow();
    const std::string detail = "GDI/USER/windows " + before.text() + ", loaded " + loaded.text() + ", after " + after.text();
    // A loaded form must add windows. GDI must also rise unless its count reads 0.
    check("resources: counted while a form is loaded",
          loaded.windows > before.windows && (loaded.gdi > before.gdi || before.gdi == 0), detail);
    // After 100 cycles every figure must equal the baseline exactly.
    check("resources: 100 load/unload cycles leave the counts flat", after == before, detail);
}

// ---------------------------------------------------------------- on screen

std::function<void()> pollTooltip;
// Thread timers have no window, so the loop's dispatch calls these callbacks directly.
VOID CALLBACK pollTimer(HWND, UINT, UINT_PTR, DWORD) { pollTooltip(); }
// If the script never closes the form, the loop ends after 60 seconds with quit code 1.
VOID CALLBACK giveUpTimer(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(1); }

void runOnScreen(const std::string& picturePath) {
    SmokeForm s;
    // The form is placed 60 pixels from the screen's corner.
    s.form.move(MulDiv(60, 1440, dpiX), MulDiv(60, 1440, dpiY));
    s.picture.load(picturePath);
    s.check.setChecked(true);
    bool tipShown = false, closed = false;
    // Closing the form unloads it, and that posts the quit that ends the loop.
    s.form.onUnload = [&] {
        closed = true;
        PostQuitMessage(0);
    };
    s.form.show();
    s.form.setFocus();
    RECT apply{}, client{};
    GetWindowRect(hwnd(s.apply), &apply);
    GetClientRect(hwnd(s.form), &client);
    POINT blank{client.right - 20, client.bottom - 20};
    ClientToScreen(hwnd(s.form), &blank);
    // The script reads the button's centre and a blank point 20 pixels inside the client area's
    // lower right corner, both in screen pixels.
    std::printf("READY button=%ld,%ld blank=%ld,%ld\n", (apply.left + apply.right) / 2, (apply.top + apply.bottom) / 2,
                blank.x, blank.y);
    std::fflush(stdout);
    HWND tip = tooltipOf(hwnd(s.form));
    // Once the tooltip is seen visible, tipShown stays true.
    pollTooltip = [&] { tipShown = tipShown || (tip && IsWindowVisible(tip)); };
    SetTimer(nullptr, 0, 100, pollTimer);
    SetTimer(nullptr, 0, 60000, giveUpTimer);
    tk::services().runMessageLoop();  // the product's loop, with its dialog keys
    check("screen: resting the pointer on a button shows its tooltip", tipShown);
    check("screen: Alt+A clicks Apply once", s.applyClicks == 1, std::to_string(s.applyClicks));
    check("screen: Alt+F4 closes the form through the model", closed);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // Only --screen as the first argument selects the on-screen run.
    const bool screen = argc > 1 && std::wstring(argv[1]) == L"--screen";
    tk::Win32Services services;
    tk::Win32Windows windows;
    const tk::ScreenInfo info = services.screen();
    // px and py use these, so they must be set before any form is built.
    dpiX = info.dpiX, dpiY = info.dpiY;
    std::printf("screen: %d x %d dpi\n", dpiX, dpiY);

    const std::wstring png = tempFolder() + L"orvelle-forms-smoke.png", jpeg = tempFolder() + L"orvelle-forms-smoke.jpg";
    const bool pictures = writePicture(png, L"image/png") && writePicture(jpeg, L"image/jpeg");
    check("set-up: test pictures are written", pictures);
    // Without the pictures no further check runs.
    if (!pictures) return checks::summary();

    if (screen) {
        runOnScreen(tk::toUtf8(jpeg));
    } else {
        SmokeForm s;
        s.form.load();
        // The 48-pixel width read back shows each format was decoded.
        for (const auto& [path, kind] : {std::pair{png, "PNG"}, std::pair{jpeg, "JPEG"}}) {
            s.picture.load(tk::toUtf8(path));
            check(std::string("picture: a ") + kind + " loads", s.picture.image() && s.picture.image()->width() == 48);
        }
        // The order matters. checkFormInput ends by closing s, so the checks after it build their
        // own forms.
        checkModelToNative(s);
        checkNativeToModel(s);
        checkFormInput(s);
        checkUnloadInsideClick();
        checkResourcesStayFlat(tk::toUtf8(png));
    }
    // The temporary pictures are deleted in both modes before the summary.
    DeleteFileW(png.c_str());
    DeleteFileW(jpeg.c_str());
    return checks::summary();
}
