#pragma once
// Pictures decoded and drawing rasterised with GDI+, onto premultiplied 32-bit
// surfaces as layered windows take them.
#include <windows.h>
#include <objidl.h>  // WIN32_LEAN_AND_MEAN leaves out what GDI+ needs
#include <gdiplus.h>

#include <memory>
#include <string>

#include "toolkit/DrawingContext.h"
#include "toolkit/ImageList.h"

namespace tk {

// A decoded picture kept as premultiplied ARGB, the format GDI+ scales fastest.
class GdiplusImage : public Image {
public:
    explicit GdiplusImage(std::unique_ptr<Gdiplus::Bitmap> pixels) : pixels_(std::move(pixels)) {}
    int width() const override { return static_cast<int>(pixels_->GetWidth()); }
    int height() const override { return static_cast<int>(pixels_->GetHeight()); }
    Gdiplus::Bitmap* bitmap() const { return pixels_.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> pixels_;
};

// Null when the file is missing or is no picture GDI+ can decode.
std::shared_ptr<Image> loadGdiplusImage(const std::string& path);

// Draws the recorded operations; pictures come from tk::imageList(). Text sizes
// in points become pixels at dotsPerInch.
void renderWithGdiplus(Gdiplus::Graphics& graphics, const DrawingContext& drawing, int dotsPerInch);

}  // namespace tk
