#pragma once
// The premultiplied 32-bit top-down DIB a layered window is updated from.
#include <windows.h>

namespace tk {

class LayeredSurface {
public:
    LayeredSurface() = default;
    ~LayeredSurface();
    LayeredSurface(const LayeredSurface&) = delete;
    LayeredSurface& operator=(const LayeredSurface&) = delete;

    // Makes the surface width x height (kept when the size is unchanged) and
    // clears it to fully transparent. False when GDI is out of resources.
    bool prepare(int width, int height);

    HDC dc() const { return dc_; }
    BYTE* bits() const { return bits_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return width_ * 4; }

private:
    void release();

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    BYTE* bits_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace tk
