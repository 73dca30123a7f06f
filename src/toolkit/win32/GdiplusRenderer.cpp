/*
 * Loads pictures for GDI+ and replays a recorded drawing onto a GDI+ surface. A PNG is registered
 * from the size in its header and decoded later: on a worker thread when asked, otherwise on first
 * draw. Other formats are decoded at load. Each decoded picture keeps a chain of halved copies,
 * made as drawing asks for smaller sizes, and drawing takes the smallest copy still at least the
 * drawn size. Rendering sets each operation's transform, draws a picture, shaded disc or text
 * line, and reports whether any picture lacked a copy it was not allowed to make.
 */
#include "toolkit/win32/GdiplusRenderer.h"

#include <cmath>
#include <cstring>
#include <system_error>

#include "toolkit/win32/WideText.h"

namespace tk {

using Gdiplus::REAL;

namespace {

// GDI+ keeps the file open for as long as a bitmap made from it lives, so the
// pixels are copied out and the file let go at once.
std::unique_ptr<Gdiplus::Bitmap> decodeFile(const std::wstring& path) {
    // Construction opens the file; any failure, a missing file included, shows in GetLastStatus.
    Gdiplus::Bitmap file(path.c_str());
    if (file.GetLastStatus() != Gdiplus::Ok) return nullptr;
    const UINT width = file.GetWidth(), height = file.GetHeight();
    // An empty picture counts as undecodable, so every level kept has at least one pixel each way.
    if (width == 0 || height == 0) return nullptr;

    auto pixels = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                                    PixelFormat32bppPARGB);
    if (pixels->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Rect all(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData source{}, target{};
    // Locking in the target format has GDI+ convert the source's pixels to premultiplied ARGB as
    // they are read.
    if (file.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &source) != Gdiplus::Ok)
        return nullptr;
    // The source lock taken above is released before giving up.
    if (pixels->LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &target) != Gdiplus::Ok) {
        file.UnlockBits(&source);
        return nullptr;
    }
    // Copied row by row because the two strides may differ; only width times 4 bytes per row are
    // pixels, e.g. 100 pixels wide copies 400 bytes per row.
    for (UINT row = 0; row < height; ++row)
        std::memcpy(static_cast<BYTE*>(target.Scan0) + static_cast<ptrdiff_t>(row) * target.Stride,
                    static_cast<const BYTE*>(source.Scan0) + static_cast<ptrdiff_t>(row) * source.Stride,
                    static_cast<size_t>(width) * 4);
    pixels->UnlockBits(&target);
    // Once both locks are released, the file bitmap goes out of scope and lets go of the file.
    file.UnlockBits(&source);
    return pixels;
}

// Most significant byte first, the order PNG stores its integers in.
std::uint32_t bigEndian(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

// The size in a PNG's header (signature, then the IHDR chunk first, as the
// format requires); false for anything else.
bool pngSize(const std::wstring& path, int& width, int& height) {
    // Opened with full sharing so that another open handle does not block the check; the handle is
    // closed before any parsing.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    unsigned char header[24] = {};
    DWORD got = 0;
    // A file shorter than 24 bytes fails here.
    const bool read = ReadFile(file, header, sizeof(header), &got, nullptr) && got == sizeof(header);
    CloseHandle(file);
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // After the signature come the first chunk's length field, which must equal 13, then its type
    // at bytes 12 to 15; width and height follow at 16 and 20.
    if (!read || std::memcmp(header, signature, sizeof(signature)) != 0 || bigEndian(header + 8) != 13 ||
        std::memcmp(header + 12, "IHDR", 4) != 0)
        return false;
    const std::uint32_t w = bigEndian(header + 16), h = bigEndian(header + 20);
    // Zero or anything above the largest int is refused, so both sizes fit the int outputs.
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    width = static_cast<int>(w), height = static_cast<int>(h);
    return true;
}

}  // namespace

std::shared_ptr<Image> loadGdiplusImage(const std::string& path, Decode when) {
    std::wstring widePath = toWide(path);
    int width = 0, height = 0;
    // For a PNG only the header is checked, so a damaged body shows up at first draw, when
    // decode() fails.
    if (pngSize(widePath, width, height)) {
        auto image = std::make_shared<GdiplusImage>(std::move(widePath), width, height);
        // Decode::Soon starts the worker now; otherwise decoding waits for the first draw.
        if (when == Decode::Soon) image->decodeInBackground();
        return image;
    }
    // Other formats are checked the only way GDI+ offers: by decoding them.
    std::unique_ptr<Gdiplus::Bitmap> pixels = decodeFile(widePath);
    if (!pixels) return nullptr;
    return std::make_shared<GdiplusImage>(std::move(pixels));
}

// The bitmap becomes level 0 and path_ stays empty, which decode() reads as already decoded.
GdiplusImage::GdiplusImage(std::unique_ptr<Gdiplus::Bitmap> pixels)
    : width_(static_cast<int>(pixels->GetWidth())), height_(static_cast<int>(pixels->GetHeight())) {
    levels_.push_back(std::move(pixels));
}

// levels_ stays empty until decode() runs.
GdiplusImage::GdiplusImage(std::wstring path, int width, int height)
    : path_(std::move(path)), width_(width), height_(height) {}

GdiplusImage::~GdiplusImage() {
    // Blocks until a running worker finishes; a result never taken is dropped with the future.
    if (decoding_.valid()) decoding_.wait();
}

void GdiplusImage::decodeInBackground() {
    // Does nothing once decoded (empty path) or once a worker has started, so repeated calls start
    // at most one thread.
    if (path_.empty() || decoding_.valid()) return;
    try {
        // The lambda captures its own copy of the path, so the worker never reads path_, which
        // decode() clears on the calling thread.
        decoding_ = std::async(std::launch::async, [path = path_] {
            // The decoders may be COM objects; this thread has no apartment of its own.
            const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
            std::unique_ptr<Gdiplus::Bitmap> pixels = decodeFile(path);
            if (com) CoUninitialize();
            return pixels;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the picture is decoded when first drawn.
    }
}

// A file that fails now (changed or damaged since it was added) draws nothing,
// and is not tried again.
bool GdiplusImage::decode() const {
    // An empty path means decoding already ran: success is whether a level exists, so a failed
    // decode keeps returning false.
    if (path_.empty()) return !levels_.empty();
    // get() waits for a worker that is still running and may be called only once; clearing path_
    // below keeps it from being reached again.
    std::unique_ptr<Gdiplus::Bitmap> pixels = decoding_.valid() ? decoding_.get() : decodeFile(path_);
    // Cleared whether or not decoding worked, so a bad file is tried only once.
    path_.clear();
    if (!pixels) return false;
    levels_.push_back(std::move(pixels));
    return true;
}

Gdiplus::Bitmap* GdiplusImage::levelFor(double drawnWidth, double drawnHeight, bool makeCopies,
                                        bool* copyMissing) const {
    if (!decode()) return nullptr;
    // Starts at the full picture and steps down while the next half would still cover the drawn
    // size.
    size_t level = 0;
    for (;;) {
        Gdiplus::Bitmap* current = levels_[level].get();
        const INT w = static_cast<INT>(current->GetWidth()), h = static_cast<INT>(current->GetHeight());
        // Stops when a half would be smaller than the drawn size either way, or the level is under
        // 2 pixels. E.g. 800×600 drawn at 300×200: 400 and 300 still cover it, so step to 400×300;
        // there 200 < 300, so 400×300 is drawn.
        if (w / 2 < drawnWidth || h / 2 < drawnHeight || w < 2 || h < 2) return current;
        // Only the last existing level can lack its half; earlier ones already have theirs.
        if (level + 1 == levels_.size()) {
            if (!makeCopies) {
                // Tells the caller a smaller copy would serve, so it can ask for a repaint that
                // makes it.
                if (copyMissing) *copyMissing = true;
                return current;
            }
            // Integer halving rounds odd sizes down, e.g. 301 becomes 150.
            auto half = std::make_unique<Gdiplus::Bitmap>(w / 2, h / 2, PixelFormat32bppPARGB);
            Gdiplus::Graphics graphics(half.get());
            graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
            graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
            // Source copy writes the scaled pixels, alpha included, instead of blending them over
            // the blank new bitmap.
            graphics.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
            Gdiplus::ImageAttributes edges;
            // Mirrored edges keep the filter's samples past the border from fading the copy's
            // edge.
            edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
            graphics.DrawImage(current, Gdiplus::Rect(0, 0, w / 2, h / 2), 0, 0, w, h, Gdiplus::UnitPixel, &edges);
            // On failure the larger level is returned and nothing is stored, so a later call tries
            // again.
            if (half->GetLastStatus() != Gdiplus::Ok) return current;
            levels_.push_back(std::move(half));
        }
        // Levels only grow, each half of the one before, so later calls walk the same chain.
        ++level;
    }
}

namespace {

// False when the picture wanted a copy that makeCopies did not let it make.
bool drawImageOp(Gdiplus::Graphics& graphics, const DrawOp& op, bool makeCopies) {
    // A key not in the list, or a picture not made here, draws nothing and counts as complete.
    const auto* image = dynamic_cast<const GdiplusImage*>(imageList().find(op.imageKey));
    if (!image) return true;
    // Scales only alpha by op.opacity, e.g. 0.5 halves every pixel's alpha; colour channels pass
    // through unchanged.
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
    // The target is in the operation's own coordinates; the transform set by the caller maps it to
    // the surface.
    const Gdiplus::RectF target(static_cast<REAL>(op.x), static_cast<REAL>(op.y), static_cast<REAL>(op.width),
                                static_cast<REAL>(op.height));
    // The level is chosen by the size the transform maps the rectangle to, so a scaled-down
    // drawing can use a smaller copy.
    const RectF drawn = op.transform.mapRect(op.x, op.y, op.width, op.height);
    bool copyMissing = false;
    Gdiplus::Bitmap* level = image->levelFor(drawn.width(), drawn.height(), makeCopies, &copyMissing);
    // A picture that no longer decodes draws nothing, and does not ask for a repaint.
    if (!level) return true;
    // The whole level is stretched into the target, so any level lands at the same place and size.
    graphics.DrawImage(level, target, 0, 0, static_cast<REAL>(level->GetWidth()), static_cast<REAL>(level->GetHeight()),
                       Gdiplus::UnitPixel, &attributes);
    return !copyMissing;
}

// Red sits in the low byte, as in a COLORREF, while GDI+ takes alpha, red, green, blue. Opacity 1
// gives alpha 255; 0.5 rounds to 128.
Gdiplus::Color gdiplusColour(std::uint32_t colour, double opacity) {
    return Gdiplus::Color(static_cast<BYTE>(std::lround(opacity * 255)), static_cast<BYTE>(colour & 0xFF),
                          static_cast<BYTE>((colour >> 8) & 0xFF), static_cast<BYTE>((colour >> 16) & 0xFF));
}

// A path gradient runs along straight lines from its centre point to the rim,
// the same shade the cairo backends draw with a radial pattern.
void drawDiscOp(Gdiplus::Graphics& graphics, const DrawOp& op) {
    Gdiplus::GraphicsPath ellipse;
    ellipse.AddEllipse(static_cast<REAL>(op.x), static_cast<REAL>(op.y), static_cast<REAL>(op.width),
                       static_cast<REAL>(op.height));
    Gdiplus::PathGradientBrush shade(&ellipse);
    // lightX and lightY are fractions of the width and height: 0.5 and 0.5 put the highlight at
    // the ellipse's centre.
    shade.SetCenterPoint(Gdiplus::PointF(static_cast<REAL>(op.x + op.lightX * op.width),
                                         static_cast<REAL>(op.y + op.lightY * op.height)));
    shade.SetCenterColor(gdiplusColour(op.colour, op.opacity));
    Gdiplus::Color rim = gdiplusColour(op.edgeColour, op.opacity);
    // One surround colour serves the whole rim.
    INT rims = 1;
    shade.SetSurroundColors(&rim, &rims);
    graphics.FillPath(&shade, &ellipse);
}

void drawTextOp(Gdiplus::Graphics& graphics, const DrawOp& op, int dotsPerInch) {
    const std::wstring text = toWide(op.text);
    // Through the system's font mapper, so a face that is not installed gets
    // its nearest substitute instead of no text at all.
    LOGFONTW logFont{};
    // Points to pixels at this resolution, negative so GDI takes it as character height: 12 points
    // at 96 dpi gives −16.
    logFont.lfHeight = -static_cast<LONG>(std::lround(op.font.sizePoints * dotsPerInch / 72.0));
    logFont.lfWeight = op.font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = op.font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfQuality = ANTIALIASED_QUALITY;
    const std::wstring face = toWide(op.font.name);
    lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    // The screen DC is needed only to make the font, and is released before any drawing.
    HDC screen = GetDC(nullptr);
    Gdiplus::Font font(screen, &logFont);
    ReleaseDC(nullptr, screen);
    // If GDI+ cannot make the font, this text is skipped without error.
    if (font.GetLastStatus() != Gdiplus::Ok) return;

    Gdiplus::SolidBrush brush(gdiplusColour(op.colour, op.opacity));
    Gdiplus::StringFormat format;
    // Any alignment other than Centre or Right becomes Near.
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

bool renderWithGdiplus(Gdiplus::Graphics& graphics, const DrawingContext& drawing, int dotsPerInch,
                       bool makeCopies) {
    // Stays true unless some picture lacked a copy; every operation is still drawn.
    bool complete = true;
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Grid-fitted grey anti-aliasing: ClearType needs an opaque background.
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    for (const DrawOp& op : drawing.ops()) {
        const Transform& t = op.transform;
        // Matrix takes m11, m12, m21, m22, dx, dy, filled from xx, yx, xy, yy, x0, y0. Each
        // operation replaces the previous transform rather than adding to it.
        Gdiplus::Matrix matrix(static_cast<REAL>(t.xx), static_cast<REAL>(t.yx), static_cast<REAL>(t.xy),
                               static_cast<REAL>(t.yy), static_cast<REAL>(t.x0), static_cast<REAL>(t.y0));
        graphics.SetTransform(&matrix);
        // With the draw call first, every picture is drawn even after complete has turned false;
        // the other order would skip drawing once one picture came back incomplete.
        if (op.kind == DrawOp::Kind::Image)
            complete = drawImageOp(graphics, op, makeCopies) && complete;
        else if (op.kind == DrawOp::Kind::Disc)
            drawDiscOp(graphics, op);
        else
            drawTextOp(graphics, op, dotsPerInch);
    }
    // Reset so that later drawing on this Graphics is not left under the last operation's
    // transform.
    graphics.ResetTransform();
    return complete;
}

}  // namespace tk
