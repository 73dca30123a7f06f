// The least a program can do to put the planet on screen: decode the picture
// with GDI+, draw it at the size the widget starts with into a premultiplied
// surface and show that in a layered window. Start-up benchmarks set
// Orvelle.exe against it; like the widget, it appends the time its first
// picture reached the screen to the file named by ORVELLE_FIRST_FRAME_FILE.
// It then waits for messages until it is closed or ended.
// Usage: bare_planet_window.exe C:\path\to\Orvelle.png [zoom, default 0.25]
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdio>
#include <cwchar>

#include "toolkit/win32/FirstFrameReport.h"

namespace {

// The widget draws its 570-pixel picture 15 pixels in from the window's corner.
constexpr double kPictureSide = 570, kInset = 15;

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createLayeredWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"BarePlanetWindow";
    RegisterClassExW(&windowClass);
    // The window menu only matches the widget's style under Wine, where this runs.
    return CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"bare planet",
                           WS_POPUP | WS_SYSMENU, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
}

bool showPicture(HWND window, Gdiplus::Bitmap& picture, double zoom) {
    const int side = static_cast<int>(std::ceil((kInset + kPictureSide) * zoom));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = side;
    info.bmiHeader.biHeight = -side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP surface = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (!surface || !dc || !bits) return false;
    HGDIOBJ previous = SelectObject(dc, surface);
    {
        Gdiplus::Bitmap canvas(side, side, side * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&canvas);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
        const auto at = static_cast<Gdiplus::REAL>(kInset * zoom);
        const auto size = static_cast<Gdiplus::REAL>(kPictureSide * zoom);
        graphics.DrawImage(&picture, Gdiplus::RectF(at, at, size, size));
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    POINT position{0, 0}, origin{0, 0};
    SIZE extent{side, side};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC screen = GetDC(nullptr);
    const bool shown = UpdateLayeredWindow(window, screen, &position, &extent, dc, &origin, 0, &blend, ULW_ALPHA);
    ReleaseDC(nullptr, screen);
    if (shown) tk::reportFirstFrame();
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(surface);
    return shown;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_planet_window picture.png [zoom]\n");
        return 2;
    }
    const double zoom = argc > 2 ? std::wcstod(argv[2], nullptr) : 0.25;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return 1;
    int status = 1;
    {
        Gdiplus::Bitmap picture(argv[1]);
        HWND window = createLayeredWindow(GetModuleHandleW(nullptr));
        if (picture.GetLastStatus() == Gdiplus::Ok && window && showPicture(window, picture, zoom)) {
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
            status = 0;
        } else {
            std::fprintf(stderr, "bare_planet_window: could not show %ls\n", argv[1]);
        }
    }
    Gdiplus::GdiplusShutdown(token);
    return status;
}
