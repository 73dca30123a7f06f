#include "toolkit/win32/GdiplusRenderer.h"

#include <cmath>
#include <cstring>

#include "toolkit/win32/WideText.h"

namespace tk {

using Gdiplus::REAL;

std::shared_ptr<Image> loadGdiplusImage(const std::string& path) {
    const std::wstring widePath = toWide(path);
    // GDI+ keeps the file open for as long as a bitmap made from it lives, so
    // the pixels are copied out and the file let go at once.
    Gdiplus::Bitmap file(widePath.c_str());
    if (file.GetLastStatus() != Gdiplus::Ok) return nullptr;
    const UINT width = file.GetWidth(), height = file.GetHeight();
    if (width == 0 || height == 0) return nullptr;

    auto pixels = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                                    PixelFormat32bppPARGB);
    if (pixels->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData source{}, target{};
    if (file.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &source) != Gdiplus::Ok)
        return nullptr;
    if (pixels->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &target) != Gdiplus::Ok) {
        file.UnlockBits(&source);
        return nullptr;
    }
    for (UINT row = 0; row < height; ++row)
        std::memcpy(static_cast<BYTE*>(target.Scan0) + static_cast<ptrdiff_t>(row) * target.Stride,
                    static_cast<const BYTE*>(source.Scan0) + static_cast<ptrdiff_t>(row) * source.Stride,
                    static_cast<size_t>(width) * 4);
    pixels->UnlockBits(&target);
    file.UnlockBits(&source);
    return std::make_shared<GdiplusImage>(std::move(pixels));
}

Gdiplus::Bitmap* GdiplusImage::levelFor(double drawnWidth, double drawnHeight) const {
    size_t level = 0;
    for (;;) {
        Gdiplus::Bitmap* current = levels_[level].get();
        const INT w = static_cast<INT>(current->GetWidth()), h = static_cast<INT>(current->GetHeight());
        if (w / 2 < drawnWidth || h / 2 < drawnHeight || w < 2 || h < 2) return current;
        if (level + 1 == levels_.size()) {
            auto half = std::make_unique<Gdiplus::Bitmap>(w / 2, h / 2, PixelFormat32bppPARGB);
            Gdiplus::Graphics graphics(half.get());
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            Gdiplus::ImageAttributes edges;
            edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
            graphics.DrawImage(current, Gdiplus::Rect(0, 0, w / 2, h / 2), 0, 0, w, h, Gdiplus::UnitPixel, &edges);
            if (half->GetLastStatus() != Gdiplus::Ok) return current;
            levels_.push_back(std::move(half));
        }
        ++level;
    }
}

namespace {

void drawImageOp(Gdiplus::Graphics& graphics, const DrawOp& op) {
    const auto* image = dynamic_cast<const GdiplusImage*>(imageList().find(op.imageKey));
    if (!image) return;
    Gdiplus::ColorMatrix fade = {{{1, 0, 0, 0, 0},
                                  {0, 1, 0, 0, 0},
                                  {0, 0, 1, 0, 0},
                                  {0, 0, 0, static_cast<REAL>(op.opacity), 0},
                                  {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&fade, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeBitmap);
    // Bicubic filtering samples past the picture's edge; mirroring keeps the
    // border opaque instead of fading it into a half-transparent seam.
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    const Gdiplus::RectF target(static_cast<REAL>(op.x), static_cast<REAL>(op.y), static_cast<REAL>(op.width),
                                static_cast<REAL>(op.height));
    const RectF drawn = op.transform.mapRect(op.x, op.y, op.width, op.height);
    Gdiplus::Bitmap* level = image->levelFor(drawn.width(), drawn.height());
    graphics.DrawImage(level, target, 0, 0, static_cast<REAL>(level->GetWidth()), static_cast<REAL>(level->GetHeight()),
                       Gdiplus::UnitPixel, &attributes);
}

void drawTextOp(Gdiplus::Graphics& graphics, const DrawOp& op, int dotsPerInch) {
    const std::wstring text = toWide(op.text);
    // Through the system's font mapper, so a face that is not installed gets
    // its nearest substitute instead of no text at all.
    LOGFONTW logFont{};
    logFont.lfHeight = -static_cast<LONG>(std::lround(op.font.sizePoints * dotsPerInch / 72.0));
    logFont.lfWeight = op.font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = op.font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring face = toWide(op.font.name);
    lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    HDC screen = GetDC(nullptr);
    Gdiplus::Font font(screen, &logFont);
    ReleaseDC(nullptr, screen);
    if (font.GetLastStatus() != Gdiplus::Ok) return;

    const BYTE alpha = static_cast<BYTE>(std::lround(op.opacity * 255));
    Gdiplus::SolidBrush brush(Gdiplus::Color(alpha, static_cast<BYTE>(op.colour & 0xFF),
                                             static_cast<BYTE>((op.colour >> 8) & 0xFF),
                                             static_cast<BYTE>((op.colour >> 16) & 0xFF)));
    Gdiplus::StringFormat format;
    format.SetAlignment(op.align == TextAlign::Centre  ? Gdiplus::StringAlignmentCenter
                        : op.align == TextAlign::Right ? Gdiplus::StringAlignmentFar
                                                       : Gdiplus::StringAlignmentNear);
    format.SetLineAlignment(op.valign == TextVAlign::Centre   ? Gdiplus::StringAlignmentCenter
                            : op.valign == TextVAlign::Bottom ? Gdiplus::StringAlignmentFar
                                                              : Gdiplus::StringAlignmentNear);
    // One line, cut at the rectangle, as every backend draws it.
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    const Gdiplus::RectF box(static_cast<REAL>(op.x), static_cast<REAL>(op.y), static_cast<REAL>(op.width),
                             static_cast<REAL>(op.height));
    graphics.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, &format, &brush);
}

}  // namespace

void renderWithGdiplus(Gdiplus::Graphics& graphics, const DrawingContext& drawing, int dotsPerInch) {
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Grid-fitted grey anti-aliasing: ClearType needs an opaque background.
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    for (const DrawOp& op : drawing.ops()) {
        const Transform& t = op.transform;
        Gdiplus::Matrix matrix(static_cast<REAL>(t.xx), static_cast<REAL>(t.yx), static_cast<REAL>(t.xy),
                               static_cast<REAL>(t.yy), static_cast<REAL>(t.x0), static_cast<REAL>(t.y0));
        graphics.SetTransform(&matrix);
        if (op.kind == DrawOp::Kind::Image)
            drawImageOp(graphics, op);
        else
            drawTextOp(graphics, op, dotsPerInch);
    }
    graphics.ResetTransform();
}

}  // namespace tk
