#pragma once
// Pictures decoded and drawing rasterised with GDI+, onto premultiplied 32-bit
// surfaces as layered windows take them.
#include <windows.h>
#include <objidl.h>  // WIN32_LEAN_AND_MEAN leaves out what GDI+ needs
#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/DrawingContext.h"
#include "toolkit/ImageList.h"

namespace tk {

// A decoded picture kept as premultiplied ARGB, the format GDI+ scales fastest.
// A picture with halved copies of itself, made when first needed, so drawing
// it small costs what is drawn and not what the full picture holds.
class GdiplusImage : public Image {
public:
    explicit GdiplusImage(std::unique_ptr<Gdiplus::Bitmap> pixels) { levels_.push_back(std::move(pixels)); }
    int width() const override { return static_cast<int>(levels_[0]->GetWidth()); }
    int height() const override { return static_cast<int>(levels_[0]->GetHeight()); }
    Gdiplus::Bitmap* bitmap() const { return levels_[0].get(); }
    // The smallest copy at least as large as the drawn size.
    Gdiplus::Bitmap* levelFor(double drawnWidth, double drawnHeight) const;

private:
    mutable std::vector<std::unique_ptr<Gdiplus::Bitmap>> levels_;
};

// Null when the file is missing or is no picture GDI+ can decode.
std::shared_ptr<Image> loadGdiplusImage(const std::string& path);

// Draws the recorded operations; pictures come from tk::imageList(). Text sizes
// in points become pixels at dotsPerInch.
void renderWithGdiplus(Gdiplus::Graphics& graphics, const DrawingContext& drawing, int dotsPerInch);

}  // namespace tk
