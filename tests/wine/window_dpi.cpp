// A framed form on the Win32 window system at another resolution: the
// program's icon in its title bar at the sizes the resolution asks for, and a
// WM_DPICHANGED as Windows sends it when the window moves to a monitor of
// twice the scaling and back: the window takes the suggested rectangle, every
// control twice its pixels, every font twice its height, and the form keeps
// its twips. One line per check, then a summary.
#include <windows.h>

#include <string>

#include "Checks.h"
#include "Pump.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Services.h"
#include "toolkit/win32/Win32Windows.h"

namespace {

using checks::check;

HWND hwnd(const tk::Control& control) { return reinterpret_cast<HWND>(control.handle()); }
HWND hwnd(const tk::Form& form) { return reinterpret_cast<HWND>(form.handle()); }

std::string text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != 0; }

// A child's rectangle inside its parent's client area.
RECT placeOf(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int fontHeight(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    LOGFONTW description{};
    return font && GetObjectW(font, sizeof description, &description) ? description.lfHeight : 0;
}

int iconSide(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// The window's rectangle once it is WANTED, or as it stands after the bound:
// a window manager under load answers a change of size or state late.
RECT rectOnceAt(HWND window, const RECT& wanted) {
    RECT r{};
    pumpUntil([&] { return GetWindowRect(window, &r) && same(r, wanted); });
    return r;
}

void moveToDpi(tk::Form& form, int dpi, const RECT& suggested) {
    SendMessageW(hwnd(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    pumpUntil([] { return false; }, 100);
}

}  // namespace

int wmain() {
    tk::Win32Services services;
    tk::Win32Windows windows;
    const int dpi = tk::dpiOf(services.screen()).y;
    std::printf("screen: %d dpi\n", dpi);

    // Small and near the corner, so that at twice the size it still fits the
    // test screen (1280x800): a window manager moves a window that does not.
    tk::Form form{"frmDpi", "Scaling", {300, 300, 6000, 4500}};
    auto& label = form.add<tk::Label>(nullptr, "lblRow", tk::Rect{150, 300, 3000, 315}, "A row of text");
    auto& combo = form.add<tk::ComboBox>(nullptr, "cmbLevel", tk::Rect{150, 900, 3000, 330});
    combo.addItem("Normal");
    form.show();
    pumpUntil([] { return false; }, 200);

    const auto small = reinterpret_cast<HICON>(SendMessageW(hwnd(form), WM_GETICON, ICON_SMALL, 0));
    const auto big = reinterpret_cast<HICON>(SendMessageW(hwnd(form), WM_GETICON, ICON_BIG, 0));
    check("icons: the title bar shows the program's icon at the small size", iconSide(small) == GetSystemMetrics(SM_CXSMICON),
          std::to_string(iconSide(small)));
    check("icons: and Alt+Tab at the large size", iconSide(big) == GetSystemMetrics(SM_CXICON), std::to_string(iconSide(big)));

    RECT original{}, labelBefore = placeOf(hwnd(label)), comboBefore = placeOf(hwnd(combo));
    GetWindowRect(hwnd(form), &original);
    const int fontBefore = fontHeight(hwnd(label));
    const tk::Rect twips = form.rect();

    const RECT suggested{original.left, original.top, original.left + 2 * (original.right - original.left),
                         original.top + 2 * (original.bottom - original.top)};
    moveToDpi(form, 2 * dpi, suggested);
    RECT now = rectOnceAt(hwnd(form), suggested);
    check("twice the dpi: the window takes the suggested rectangle", same(now, suggested), text(now));
    check("the form keeps its size in twips", form.width() == twips.width && form.height() == twips.height,
          std::to_string(form.width()) + "x" + std::to_string(form.height()));
    check("the form reports the new dpi", form.dpi().y == 2 * dpi);
    const RECT labelAfter = placeOf(hwnd(label));
    check("a label takes twice its pixels",
          labelAfter.left == 2 * labelBefore.left && labelAfter.top == 2 * labelBefore.top &&
              labelAfter.right - labelAfter.left == 2 * (labelBefore.right - labelBefore.left),
          text(labelBefore) + " -> " + text(labelAfter));
    const RECT comboAfter = placeOf(hwnd(combo));
    check("a drop-down list moves with the scaling", comboAfter.top == 2 * comboBefore.top, text(comboAfter));
    check("a font twice as high", fontHeight(hwnd(label)) == 2 * fontBefore,
          std::to_string(fontBefore) + " -> " + std::to_string(fontHeight(hwnd(label))));

    moveToDpi(form, dpi, original);
    now = rectOnceAt(hwnd(form), original);
    check("back at the first dpi: the window as it was", same(now, original), text(now));
    check("and the label and its font as they were",
          same(placeOf(hwnd(label)), labelBefore) && fontHeight(hwnd(label)) == fontBefore);

    // Maximised, the window stays as Windows placed it; restored, it takes
    // the form's rectangle at the new resolution.
    form.setWindowState(tk::WindowState::Maximised);
    pumpUntil([&] { return IsZoomed(hwnd(form)) != 0; });
    pumpUntil([] { return false; }, 200);
    RECT maximised{};
    GetWindowRect(hwnd(form), &maximised);
    moveToDpi(form, 2 * dpi, maximised);
    check("maximised: the window stays maximised", IsZoomed(hwnd(form)) != 0);
    check("and the form keeps its rectangle for the restore", form.rect() == twips);
    form.setWindowState(tk::WindowState::Normal);
    now = rectOnceAt(hwnd(form), suggested);
    check("restored: the window is the form at twice the dpi", same(now, suggested), text(now));
    check("and the form still has its twips", form.width() == twips.width && form.height() == twips.height);
    moveToDpi(form, dpi, original);

    // The same when the user restores it (the title bar's button).
    form.setWindowState(tk::WindowState::Maximised);
    pumpUntil([&] { return IsZoomed(hwnd(form)) != 0; });
    pumpUntil([] { return false; }, 200);
    moveToDpi(form, 2 * dpi, maximised);
    ShowWindow(hwnd(form), SW_RESTORE);
    now = rectOnceAt(hwnd(form), suggested);
    check("restored by the user: the window is the form at twice the dpi",
          same(now, suggested) && form.windowState() == tk::WindowState::Normal, text(now));
    check("and the form still has its twips", form.width() == twips.width && form.height() == twips.height);

    form.unload();
    pumpUntil([] { return false; }, 100);
    return checks::summary();
}
