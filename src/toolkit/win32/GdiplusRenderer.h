#pragma once
// Pictures decoded and drawing rasterised with GDI+, onto premultiplied 32-bit
// surfaces as layered windows take them.
#include <windows.h>
#include <objidl.h>  // WIN32_LEAN_AND_MEAN leaves out what GDI+ needs
#include <gdiplus.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/DrawingContext.h"
#include "toolkit/ImageList.h"

namespace tk {

// A picture kept as premultiplied ARGB, the format GDI+ scales fastest, with
// halved copies of itself, so drawing it small costs what is drawn and not
// what the full picture holds. A PNG is decoded when first drawn, not when
// added: start-up loads pictures that its first frame does not show. One
// wanted soon is decoded on a worker thread, beside the rest of start-up.
class GdiplusImage : public Image {
public:
    explicit GdiplusImage(std::unique_ptr<Gdiplus::Bitmap> pixels);
    // Decoded on first use; the size comes from the file's header.
    GdiplusImage(std::wstring path, int width, int height);
    // The decoding outlives nothing it uses: GDI+ is shut down after the pictures.
    ~GdiplusImage() override;
    void decodeInBackground();
    int width() const override { return width_; }
    int height() const override { return height_; }
    bool drawable() const override { return decode(); }
    // The smallest copy at least as large as the drawn size. With makeCopies
    // false, the smallest such copy made so far, and *copyMissing set when a
    // smaller one would serve. Null when the file no longer decodes.
    Gdiplus::Bitmap* levelFor(double drawnWidth, double drawnHeight, bool makeCopies = true,
                              bool* copyMissing = nullptr) const;

private:
    bool decode() const;

    mutable std::wstring path_;  // empty once decoded
    mutable std::future<std::unique_ptr<Gdiplus::Bitmap>> decoding_;
    int width_, height_;
    mutable std::vector<std::unique_ptr<Gdiplus::Bitmap>> levels_;
};

// Null when the file is missing or is no picture GDI+ can decode.
std::shared_ptr<Image> loadGdiplusImage(const std::string& path, Decode when = Decode::WhenDrawn);

// Draws the recorded operations; pictures come from tk::imageList(). Text sizes
// in points become pixels at dotsPerInch. With makeCopies false a picture is
// drawn from the copies it already has, at some cost in quality; the result is
// false when a copy it does not have yet would have served better.
bool renderWithGdiplus(Gdiplus::Graphics& graphics, const DrawingContext& drawing, int dotsPerInch,
                       bool makeCopies = true);

}  // namespace tk
