/*
 * Keeps one GDI memory DC with a 32-bit top-down DIB section selected into it, and reallocates the
 * DIB only when the size changes. Callers use dc and bits only after prepare succeeds. release
 * undoes the selection, deletes both objects and zeroes every field, so a failed prepare leaves an
 * empty surface.
 */
#include "toolkit/win32/LayeredSurface.h"

#include <cstring>

namespace tk {

LayeredSurface::~LayeredSurface() { release(); }

void LayeredSurface::release() {
    if (dc_) {
        // The DC's original bitmap is selected back before DeleteDC, so the DIB is not still
        // selected when it is deleted.
        if (previous_) SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    if (bitmap_) DeleteObject(bitmap_);
    dc_ = nullptr, bitmap_ = nullptr, previous_ = nullptr, bits_ = nullptr;
    width_ = height_ = 0;
}

bool LayeredSurface::prepare(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (!bits_ || width != width_ || height != height_) {
        release();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top-down, as GDI+ lays out rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc_ = CreateCompatibleDC(nullptr);
        if (!bitmap_ || !dc_ || !bits) {
            release();
            return false;
        }
        previous_ = SelectObject(dc_, bitmap_);
        bits_ = static_cast<BYTE*>(bits);
        width_ = width, height_ = height;
    }
    // GDI may still hold batched drawing into these bits, so it is flushed before the clear.
    GdiFlush();
    std::memset(bits_, 0, static_cast<size_t>(stride()) * static_cast<size_t>(height_));
    return true;
}

}  // namespace tk
