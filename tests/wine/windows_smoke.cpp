// Exercises the Win32 window system under Wine: pictures decoded by GDI+,
// layered widget windows sized to their drawing, input fed back to the form,
// unloading from inside an event, window levels, the taskbar style and pop-up
// menus. One line per check, then a summary.
//
// With --screen the program then shows a planet over the desktop, prints
// "READY transparent=X,Y opaque=X,Y" and waits for a real click on each point
// and an F5 key (sent by windows-smoke.sh), checking which of them arrive,
// and that the widget's tooltip showed while the pointer rested on it.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Checks.h"
#include "Pump.h"
#include "toolkit/ImageList.h"
#include "toolkit/Menu.h"
#include "toolkit/Retired.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/win32/GdiplusRenderer.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

using checks::check;

// Formats a rectangle as "left,top widthxheight", the form in which the geometry checks compare
// windows: a window from (100,100) to (238,238) reads "100,100 138x138".
std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

std::string windowRect(const tk::WidgetForm& form) {
    RECT r{};
    // A failed GetWindowRect, as for a destroyed window, yields "no window", which matches no
    // expected rectangle, so the check fails instead of comparing zeros.
    if (!GetWindowRect(reinterpret_cast<HWND>(form.handle()), &r)) return "no window";
    return rectText(r);
}

HWND hwndOf(const tk::WidgetForm& form) { return reinterpret_cast<HWND>(form.handle()); }


// The condition never holds, so this always pumps messages for the full 100 ms, letting posted and
// deferred work run, such as the destruction that follows an unload.
void pumpPending() {
    pumpUntil([] { return false; }, 100);
}

// ---------------------------------------------------------------- pictures

std::wstring tempFolder() {
    wchar_t buffer[MAX_PATH + 1];
    // GetTempPathW returns the length without the terminating null, so the string holds just the
    // path, which ends in a backslash so that file names can be appended directly.
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer, length);
}

bool pngEncoder(CLSID& clsid) {
    UINT count = 0, size = 0;
    // Asks for the sizes first and then fills one byte buffer of that size, since the codec
    // records and the strings they point to share that buffer; no encoders at all means false.
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    // Picks the encoder by its MIME type, so its CLSID never has to be known in advance.
    for (UINT i = 0; i < count; ++i)
        if (std::wstring(codecs[i].MimeType) == L"image/png") {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

// A 64 x 64 opaque disc of the given colour on a fully transparent square.
bool writeDiscPng(const std::wstring& path, Gdiplus::Color colour) {
    CLSID png;
    if (!pngEncoder(png)) return false;
    // A format with an alpha channel, so the transparent background survives into the saved PNG.
    Gdiplus::Bitmap bitmap(64, 64, PixelFormat32bppARGB);
    {
        // The Graphics lives in its own block so it is released before the bitmap is saved.
        Gdiplus::Graphics graphics(&bitmap);
        // Clears to alpha 0, then fills the disc anti-aliased; the corners stay fully transparent
        // and the centre (32,32) is exactly the given colour, which checkPictures reads back.
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::SolidBrush brush(colour);
        graphics.FillEllipse(&brush, 0, 0, 64, 64);
    }
    return bitmap.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

bool writeText(const std::wstring& path, const std::string& text) {
    // No sharing, and CREATE_ALWAYS truncates any earlier file of the same name.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok;
}

// ---------------------------------------------------------------- a form to drive

std::vector<std::string> events;

// Every handler adds one line here; checkInput clears the list before each message and expects
// exactly one line back.
void log(const std::string& text) { events.push_back(text); }

std::string numbers(std::initializer_list<double> values) {
    std::string text;
    for (double v : values) {
        char one[32];
        // Each number is written as " %g", leading space included: {40, 50} gives " 40 50", so
        // callers append the result without a space of their own.
        std::snprintf(one, sizeof one, " %g", v);
        text += one;
    }
    return text;
}

std::string words(tk::MouseButton button) {
    // Any button that is neither left nor right is reported as "middle".
    return button == tk::MouseButton::Left ? "left" : button == tk::MouseButton::Right ? "right" : "middle";
}
std::string words(tk::MouseButtons held) {
    // Each held button adds "+name" and substr(1) drops the first plus: right and middle give
    // "right+middle", nothing held gives "none".
    const std::string all =
        std::string(held.left ? "+left" : "") + (held.right ? "+right" : "") + (held.middle ? "+middle" : "");
    return all.empty() ? "none" : all.substr(1);
}
std::string words(tk::Modifiers keys) {
    const std::string all =
        std::string(keys.shift ? "+shift" : "") + (keys.ctrl ? "+ctrl" : "") + (keys.alt ? "+alt" : "");
    // Built the same way as the buttons, but no modifiers gives "-", as in the expected "move left
    // - -70 80".
    return all.empty() ? "-" : all.substr(1);
}
// Only F5 has a name; any other key prints the integer value of its enum.
std::string words(tk::Key key) { return key == tk::Key::F5 ? "F5" : std::to_string(static_cast<int>(key)); }

// Draws the registered picture "disc" by default, at side x side from the widget's origin, and
// logs presses and wheel turns in the shared event list.
class PictureWidget : public tk::Widget {
public:
    double side = 128;
    std::string picture = "disc";
    // The size arguments are ignored; side alone decides what is drawn, and a side of 0 draws
    // nothing.
    void paint(tk::DrawingContext& cc, double, double) override {
        if (side > 0) cc.drawImage(picture, 0, 0, side, side, 1);
    }
    void mouseDown(tk::MouseButton button, tk::Modifiers keys, double x, double y) override {
        // Press coordinates arrive relative to the widget: a client press at (50,60) on a widget
        // placed at (10,10) logs "40 50".
        log("down " + words(button) + " " + words(keys) + numbers({x, y}));
    }
    void mouseWheel(const tk::WheelTurn& turn, double xAbs, double yAbs) override {
        // The wheel's position is logged as given, so the screen point (150,160) from the message
        // reads "150 160".
        log("wheel " + std::to_string(turn.notches) + " " + words(turn.keys) + " " + words(turn.held) +
            numbers({xAbs, yAbs}));
    }
};

// Owns a 400 x 400 form holding one 300 x 300 PictureWidget; the widget pointer stays valid only
// as long as the form does.
struct TestForm {
    std::unique_ptr<tk::WidgetForm> form;
    PictureWidget* widget;

    TestForm(int left, int top, double widgetX, double widgetY, double side) {
        form = std::make_unique<tk::WidgetForm>("windows smoke", 400, 400);
        form->move(left, top);
        widget = &form->addWidget<PictureWidget>("w", widgetX, widgetY, 300, 300);
        widget->side = side;
        // Moves and releases are handled by the form, so their coordinates stay in client terms:
        // (-70,80) logs "-70 80" even though it lies outside the widget.
        form->onMouseMove = [](tk::MouseButtons held, tk::Modifiers keys, double x, double y) {
            log("move " + words(held) + " " + words(keys) + numbers({x, y}));
        };
        form->onMouseUp = [](tk::MouseButton button, tk::Modifiers keys, double x, double y) {
            log("up " + words(button) + " " + words(keys) + numbers({x, y}));
        };
        form->onDblClick = [](tk::Modifiers) { log("dblclick"); };
        form->onKeyDown = [](tk::Key key, tk::Modifiers keys) { log("key " + words(key) + " " + words(keys)); };
    }
    // Shows the form and waits for the paint that sizes the window.
    bool showPainted() {
        // Waits on the paint count rather than on time; the result is false when pumpUntil gives
        // up before a new paint arrives.
        const int before = form->paintCount();
        form->show();
        return pumpUntil([&] { return form->paintCount() > before; });
    }
    bool repaint() {
        const int before = form->paintCount();
        form->requestRepaint();
        return pumpUntil([&] { return form->paintCount() > before; });
    }
};

// MAKELPARAM keeps the low 16 bits of each value, so a negative x such as -70 arrives as its
// 16-bit pattern and must be read back as signed.
LPARAM clientPoint(int x, int y) { return MAKELPARAM(x, y); }

// ---------------------------------------------------------------- checks

void checkPictures(const std::wstring& disc) {
    const std::wstring folder = tempFolder();
    // The text file carries a .png name, so only decoding, not the extension, can reject it.
    const std::wstring notPicture = folder + L"orvelle-smoke-not-a-picture.png";
    writeText(notPicture, "plain text, no picture");
    struct Case {
        const char* name;
        std::wstring path;
        bool loads;
    } cases[] = {
        {"a PNG decodes", disc, true},
        {"a text file is no picture", notPicture, false},
        {"a missing file is no picture", folder + L"orvelle-smoke-missing.png", false},
    };
    for (const Case& c : cases) {
        auto image = tk::windows().loadImage(tk::toUtf8(c.path));
        // A picture must load to non-null, and the text file and the missing file to null.
        check(std::string("loadImage: ") + c.name, (image != nullptr) == c.loads);
    }
    auto image = tk::windows().loadImage(tk::toUtf8(disc));
    check("loadImage: keeps the picture's size", image && image->width() == 64 && image->height() == 64,
          image ? numbers({double(image->width()), double(image->height())}) : "null");
    // Decoded on a worker thread while the caller goes on, then drawn here.
    auto soon = std::dynamic_pointer_cast<tk::GdiplusImage>(tk::windows().loadImage(tk::toUtf8(disc), tk::Decode::Soon));
    // Takes the bitmap for drawing at 64 x 64 and reads its centre, where writeDiscPng left the
    // fully opaque colour written by wmain.
    Gdiplus::Bitmap* pixels = soon ? soon->levelFor(64, 64) : nullptr;
    Gdiplus::Color centre;
    check("loadImage: a picture decoded in the background has its pixels",
          pixels && pixels->GetPixel(32, 32, &centre) == Gdiplus::Ok &&
              centre.GetValue() == Gdiplus::Color(255, 0x20, 0x80, 0xC0).GetValue());
    // Whole up to its size, damaged after: only decoding finds out, and the
    // planet then draws its stand-in rather than nothing.
    const std::wstring damaged = folder + L"orvelle-smoke-damaged.png";
    // Keeps the first 64 bytes of the real PNG; if the disc cannot be read, an empty file is
    // written instead and the check reports what it got.
    const std::optional<std::string> bytes = tk::services().readFile(tk::toUtf8(disc));
    writeText(damaged, bytes ? bytes->substr(0, 64) : std::string());
    auto cut = tk::windows().loadImage(tk::toUtf8(damaged));
    check("loadImage: a PNG damaged past its header loads, but cannot be drawn", cut && !cut->drawable(),
          !cut ? "did not load" : cut->drawable() ? "drawable" : "not drawable");
    // Both scratch files are removed; the disc itself is deleted at the end of wmain.
    DeleteFileW(damaged.c_str());
    DeleteFileW(notPicture.c_str());
}

// A window's first frame draws from the picture's copies made so far; the
// halved copies a small picture needs follow in a frame of their own, once.
void checkFirstFrame() {
    // Shows the form and tells whether a second frame followed the first.
    auto framesAfterShow = [](TestForm& t, DWORD waitMs) {
        const int before = t.form->paintCount();
        t.form->show();
        // Waits for two paints; false means only one frame came within waitMs.
        return pumpUntil([&] { return t.form->paintCount() >= before + 2; }, waitMs);
    };
    // A side of 20 draws the 64 px picture small, which is the case that needs halved copies.
    TestForm first(100, 100, 0, 0, 20);
    check("first frame: a picture drawn small is drawn again once its halved copies exist",
          framesAfterShow(first, 5000));
    TestForm second(150, 150, 0, 0, 20);
    // The first form has already made the copies, so here the 500 ms wait must run out with
    // exactly one paint.
    check("first frame: with the copies there, one frame is enough", !framesAfterShow(second, 500) &&
                                                                          second.form->paintCount() == 1);
}

void checkGeometry() {
    // The widget sits at (10,10) with side 128, so the drawing reaches 10 + 128 = 138 px from the
    // form's origin, which is why the window is expected at 138x138.
    TestForm t(100, 100, 10, 10, 128);
    check("show: the first paint comes from the message loop", t.showPainted());
    HWND window = hwndOf(*t.form);
    check("show: the window is visible", IsWindowVisible(window));
    check("show: the window covers the drawing from the form's origin, no more",
          windowRect(*t.form) == "100,100 138x138", windowRect(*t.form));
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    check("style: a popup without caption or border",
          (style & WS_POPUP) && !(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME)));
    check("style: layered tool window, kept out of the taskbar",
          (exStyle & WS_EX_LAYERED) && (exStyle & WS_EX_TOOLWINDOW) && !(exStyle & WS_EX_APPWINDOW));

    struct Step {
        const char* name;
        std::function<void()> change;
        const char* rect;
    } steps[] = {
        {"a smaller drawing shrinks the window", [&] { t.widget->side = 54; }, "100,100 64x64"},
        {"a moved form moves the window", [&] { t.form->move(200, 150); }, "200,150 64x64"},
        {"a fractional edge is covered", [&] { t.widget->side = 50.5; }, "200,150 61x61"},
        {"nothing drawn leaves at most one pixel", [&] { t.widget->side = 0; }, "200,150 1x1"},
        {"drawing again after nothing", [&] { t.widget->side = 90; }, "200,150 100x100"},
    };
    for (const Step& step : steps) {
        step.change();
        t.repaint();
        // A managed window under Wine takes the window manager's round trip to settle.
        pumpUntil([&] { return windowRect(*t.form) == step.rect; }, 2000);
        check(std::string("size: ") + step.name, windowRect(*t.form) == step.rect, windowRect(*t.form));
    }

    t.form->hide();
    check("hide: the window is hidden", !IsWindowVisible(window));
    t.form->show();
    check("show again: the window is visible", IsWindowVisible(window));

    // Switching the taskbar on swaps the tool style for the app style while the layered style and
    // visibility stay as they were.
    t.form->setShowInTaskbar(true);
    LONG_PTR ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
    check("taskbar on: an app window, still shown",
          (ex & WS_EX_APPWINDOW) && !(ex & WS_EX_TOOLWINDOW) && (ex & WS_EX_LAYERED) && IsWindowVisible(window));
    t.form->setShowInTaskbar(false);
    ex = GetWindowLongPtrW(window, GWL_EXSTYLE);
    check("taskbar off: a tool window again, still shown",
          !(ex & WS_EX_APPWINDOW) && (ex & WS_EX_TOOLWINDOW) && IsWindowVisible(window));
}

void checkInput() {
    // The widget is at (10,10), so presses are expected 10 less on each axis, while moves and
    // releases keep their client coordinates.
    TestForm t(100, 100, 10, 10, 128);
    t.showPainted();
    HWND window = hwndOf(*t.form);
    // Runs in order: the wheel rows depend on the half notch left before them.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;  // client coordinates; screen ones for the wheel
        const char* expected;
    } cases[] = {
        {"left press with Shift", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, clientPoint(50, 60), "down left shift 40 50"},
        {"drag move holding left", WM_MOUSEMOVE, MK_LBUTTON, clientPoint(-70, 80), "move left - -70 80"},
        {"left release", WM_LBUTTONUP, 0, clientPoint(70, 80), "up left - 70 80"},
        {"right press with Ctrl", WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, clientPoint(20, 30), "down right ctrl 10 20"},
        {"right release", WM_RBUTTONUP, 0, clientPoint(20, 30), "up right - 20 30"},
        {"quick second right press", WM_RBUTTONDBLCLK, MK_RBUTTON, clientPoint(20, 30), "down right - 10 20"},
        {"middle press", WM_MBUTTONDOWN, MK_MBUTTON, clientPoint(11, 12), "down middle - 1 2"},
        {"move holding right and middle", WM_MOUSEMOVE, MK_RBUTTON | MK_MBUTTON, clientPoint(5, 6),
         "move right+middle - 5 6"},
        {"move with nothing held", WM_MOUSEMOVE, 0, clientPoint(5, 6), "move none - 5 6"},
        {"double click", WM_LBUTTONDBLCLK, MK_LBUTTON, clientPoint(50, 60), "dblclick"},
        {"F5", WM_KEYDOWN, VK_F5, 0x003F0001, "key F5 -"},
        {"Ctrl + wheel up one notch", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), MAKELPARAM(150, 160),
         "wheel 1 ctrl none 150 160"},
        {"wheel down two notches holding left", WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, static_cast<WORD>(-240)),
         MAKELPARAM(150, 160), "wheel -2 - left 150 160"},
        {"half a notch waits", WM_MOUSEWHEEL, MAKEWPARAM(0, 60), MAKELPARAM(150, 160), "wheel 0 - none 150 160"},
        {"the other half makes a notch", WM_MOUSEWHEEL, MAKEWPARAM(0, 60), MAKELPARAM(150, 160),
         "wheel 1 - none 150 160"},
        {"reversing drops a part notch", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-60)), MAKELPARAM(150, 160),
         "wheel 0 - none 150 160"},
    };
    for (const Case& c : cases) {
        events.clear();
        // SendMessageW runs the handler before returning, so whatever the message logged is
        // already in the list.
        SendMessageW(window, c.message, c.wParam, c.lParam);
        const std::string got = events.empty() ? "nothing" : events.front();
        // Exactly one logged line is required; an extra event fails the check even when the first
        // line matches.
        check(std::string("input: ") + c.name, events.size() == 1 && got == c.expected, got);
    }
    // A final release sent after the cases, whose logged line is not checked.
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
}

void checkUnloadInsideEvent() {
    // Each case unloads or deletes the form from inside one of its own handlers, then checks that
    // the window hides at once, forwards nothing more, and is destroyed only once messages are
    // pumped.
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        bool deleteForm;  // else unload it
    } cases[] = {
        {"F5 unloads the form", WM_KEYDOWN, VK_F5, false},
        {"a double click deletes the form", WM_LBUTTONDBLCLK, MK_LBUTTON, true},
        {"a release unloads the form", WM_LBUTTONUP, 0, false},
    };
    for (const Case& c : cases) {
        // Held by a unique_ptr so that the delete case can destroy the TestForm, and its form,
        // from inside the handler.
        auto t = std::make_unique<TestForm>(100, 100, 0, 0, 64);
        t->showPainted();
        // The handle is taken before the event, since in the delete case t is empty afterwards;
        // every later message goes to this handle only.
        HWND window = hwndOf(*t->form);
        // Captures the case and t by reference, so the handlers act on the current form and its
        // current mode.
        auto gone = [&] {
            if (c.deleteForm)
                t.reset();
            else
                t->form->unload();
        };
        t->form->onKeyDown = [&](tk::Key, tk::Modifiers) { gone(); };
        t->form->onDblClick = [&](tk::Modifiers) { gone(); };
        t->form->onMouseUp = [&](tk::MouseButton, tk::Modifiers, double, double) { gone(); };
        SendMessageW(window, c.message, c.wParam, clientPoint(20, 20));
        check(std::string("unload in event: ") + c.name + ": hidden at once", !IsWindowVisible(window));
        events.clear();
        // These messages would log press, wheel and key lines if the form still forwarded events.
        SendMessageW(window, WM_RBUTTONDOWN, MK_RBUTTON, clientPoint(20, 20));
        SendMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), MAKELPARAM(120, 120));
        SendMessageW(window, WM_KEYDOWN, VK_F5, 0);
        check(std::string("unload in event: ") + c.name + ": nothing forwarded after", events.empty());
        pumpPending();
        check(std::string("unload in event: ") + c.name + ": window destroyed between events", !IsWindow(window));
    }
}

// True when a lies above b among the top-level windows.
bool above(HWND a, HWND b) {
    // GW_HWNDNEXT walks down the Z order, so finding b somewhere below a means a lies above it.
    for (HWND w = GetWindow(a, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT))
        if (w == b) return true;
    return false;
}

void checkLevels() {
    // b is shown second, so it starts above a.
    TestForm a(100, 100, 0, 0, 100), b(150, 150, 0, 0, 100);
    a.showPainted();
    b.showPainted();
    HWND wa = hwndOf(*a.form), wb = hwndOf(*b.form);
    auto topmost = [](HWND w) { return (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };

    a.form->setZLevel(tk::ZLevel::TopMost);
    check("level: topmost", topmost(wa) && above(wa, wb));
    b.form->setZLevel(tk::ZLevel::Normal);  // an ordinary window brought up cannot pass it
    check("level: topmost stays above an ordinary window raised after it", above(wa, wb));
    a.form->setZLevel(tk::ZLevel::Normal);
    check("level: normal again leaves the topmost band and comes up", !topmost(wa) && above(wa, wb));

    a.form->setZLevel(tk::ZLevel::Bottom);
    check("level: bottom goes below", !topmost(wa) && above(wb, wa));
    // A left press and release sent directly, without real input.
    SendMessageW(wa, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(10, 10));
    SendMessageW(wa, WM_LBUTTONUP, 0, clientPoint(10, 10));
    pumpPending();
    check("level: bottom stays below after a click", above(wb, wa));
    // The press must still give the bottom window the keyboard focus.
    check("level: a click on a bottom window still gives it the keys", GetFocus() == wa);
    // Raises a from outside the toolkit; a bottom form must still end up below b.
    SetWindowPos(wa, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    check("level: bottom stays below when raised from outside", above(wb, wa));
    a.form->setZLevel(tk::ZLevel::TopMost);
    check("level: from bottom to topmost", topmost(wa) && above(wa, wb));
    a.form->setZLevel(tk::ZLevel::Bottom);
    check("level: from topmost to bottom", !topmost(wa) && above(wb, wa));
    a.form->setZLevel(tk::ZLevel::Normal);
    check("level: from bottom to normal", above(wa, wb));
}

// ---------------------------------------------------------------- menus

std::vector<WORD> menuKeys;
// Keys and target are globals because a TIMERPROC gets no user data of its own.
HWND menuKeyTarget = nullptr;

VOID CALLBACK typeMenuKeys(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer is killed at its first tick, so each case's keys are typed once.
    KillTimer(nullptr, id);
    for (WORD key : menuKeys) {
        // Posted rather than sent, so the keys go through the queue that the open menu's loop
        // reads.
        PostMessageW(menuKeyTarget, WM_KEYDOWN, key, 1);
        PostMessageW(menuKeyTarget, WM_KEYUP, key, 0xC0000001);
    }
}

tk::MenuItem item(const std::string& name, const std::string& caption) {
    tk::MenuItem i;
    i.name = name, i.caption = caption;
    return i;
}

void checkMenus() {
    // The root has no caption of its own; its children are, in order: hidden, First, a separator,
    // a disabled Grey, a blank caption, Sub holding Inner, and a checked item.
    tk::MenuItem root;
    tk::MenuItem hidden = item("mnuHidden", "Hidden");
    hidden.visible = false;
    tk::MenuItem grey = item("mnuGrey", "Grey");
    grey.enabled = false;
    tk::MenuItem sub = item("mnuSub", "Sub");
    sub.children.push_back(item("mnuInner", "Inner"));
    tk::MenuItem checked = item("mnuChecked", "Checked");
    checked.checked = true;
    root.children = {hidden, item("mnuFirst", "&First"), item("mnuSep", "-"), grey, item("mnuBlank", ""), sub,
                     checked};

    TestForm owner(300, 300, 0, 0, 32);
    owner.showPainted();
    struct Case {
        const char* name;
        bool ownerless;
        std::vector<WORD> keys;
        const char* chosen;  // "" when dismissed
    } cases[] = {
        {"Down picks the first visible item", false, {VK_DOWN, VK_RETURN}, "mnuFirst"},
        {"Escape dismisses", false, {VK_ESCAPE}, ""},
        {"Up picks the last item", false, {VK_UP, VK_RETURN}, "mnuChecked"},
        {"a submenu item", false, {VK_UP, VK_UP, VK_RIGHT, VK_RETURN}, "mnuInner"},
        {"a blank caption is a row to choose", false, {VK_UP, VK_UP, VK_UP, VK_RETURN}, "mnuBlank"},
        {"without an owner window", true, {VK_DOWN, VK_RETURN}, "mnuFirst"},
    };
    for (const Case& c : cases) {
        // The ownerless case passes a null owner, and its keys then go to the foreground window.
        HWND ownerWindow = c.ownerless ? nullptr : hwndOf(*owner.form);
        menuKeys = c.keys;
        menuKeyTarget = ownerWindow ? ownerWindow : GetForegroundWindow();
        // Started before the blocking call, so after 300 ms the keys arrive while the menu is
        // open.
        SetTimer(nullptr, 0, 300, typeMenuKeys);
        const tk::MenuItem* chosen =
            tk::windows().trackPopupMenu(root, reinterpret_cast<tk::NativeHandle>(ownerWindow));
        const std::string got = chosen ? chosen->name : "";
        check(std::string("menu: ") + c.name, got == c.chosen, "got \"" + got + "\"");
        pumpPending();
    }
}

// ---------------------------------------------------------------- on screen

struct TooltipSearch {
    HWND owner;
    bool found;
};

// Stops the enumeration, by returning FALSE, at the first visible window of the tooltip class
// owned by the form.
BOOL CALLBACK findTooltip(HWND w, LPARAM data) {
    auto* search = reinterpret_cast<TooltipSearch*>(data);
    wchar_t name[32] = L"";
    GetClassNameW(w, name, 32);
    if (GetWindow(w, GW_OWNER) == search->owner && IsWindowVisible(w) && std::wstring(name) == TOOLTIPS_CLASSW)
        search->found = true;
    return !search->found;
}

bool visibleTooltipOf(HWND owner) {
    TooltipSearch search{owner, false};
    // Searches only this thread's windows, the ones the form and its tooltip belong to.
    EnumThreadWindows(GetCurrentThreadId(), findTooltip, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void checkOnScreen(const std::string& picture) {
    TestForm t(100, 100, 0, 0, 200);
    // With no picture given, the widget keeps drawing the registered disc.
    if (!picture.empty()) {
        tk::imageList().add("picture", picture);
        t.widget->picture = "picture";
    }
    t.widget->setTooltipText("A planet");
    t.showPainted();
    // The disc's corner is transparent, its centre opaque.
    std::printf("READY transparent=%d,%d opaque=%d,%d\n", 108, 108, 200, 200);
    std::fflush(stdout);
    events.clear();
    HWND window = hwndOf(*t.form);
    bool tipShown = false;
    const bool keyed = pumpUntil(
        [&] {
            // Sampled on every pass, since the tooltip may hide again before the F5 arrives.
            tipShown = tipShown || visibleTooltipOf(window);
            return !events.empty() && events.back() == "key F5 -";
        },
        30000);
    std::string downs;
    for (const std::string& e : events)
        if (e.rfind("down", 0) == 0) downs += "[" + e + "]";
    check("screen: a click on a transparent pixel passes through, one on the picture arrives",
          downs == "[down left - 100 100]", downs.empty() ? "no press" : downs);
    check("screen: F5 reaches the form after a click on it", keyed);
    check("screen: resting the pointer on the widget shows its tooltip", tipShown);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool screen = false;
    std::string picture;
    // --screen turns on the on-screen checks; any other argument is taken as a picture path, and
    // the last one given wins.
    for (int i = 1; i < argc; ++i) {
        const std::wstring arg = argv[i];
        if (arg == L"--screen")
            screen = true;
        else
            picture = tk::toUtf8(arg);
    }

    // Both are created before any check runs and live until wmain returns.
    tk::Win32Services services;
    tk::Win32Windows windows;

    const std::wstring disc = tempFolder() + L"orvelle-smoke-disc.png";
    // This colour is the one checkPictures expects at the centre of the decoded disc.
    const bool written = writeDiscPng(disc, Gdiplus::Color(255, 0x20, 0x80, 0xC0));
    check("set-up: a test picture is written", written);
    // Without the picture no other check runs, and only the set-up check is reported.
    if (written) {
        checkPictures(disc);
        // Registered under "disc", the name every PictureWidget draws unless told otherwise.
        tk::imageList().add("disc", tk::toUtf8(disc));
        checkFirstFrame();  // first: no other window has drawn the disc small yet
        checkGeometry();
        checkInput();
        checkUnloadInsideEvent();
        checkLevels();
        checkMenus();
        if (screen) checkOnScreen(picture);
    }
    // Removes the picture whether or not the checks ran.
    DeleteFileW(disc.c_str());

    // The summary's return value becomes the process's exit code.
    return checks::summary();
}
