#pragma once
// Drawing with cairo, for every backend that rasterises with it: pictures
// kept as cairo surfaces with halved copies, and the recorded drawing
// operations played into a cairo context.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/DrawingContext.h"
#include "toolkit/ImageList.h"

namespace tk {

// A picture with halved copies of itself, so drawing it small costs what is
// drawn and not what the full picture holds. Takes over the surface.
class CairoImage : public Image {
public:
    explicit CairoImage(cairo_surface_t* surface);
    ~CairoImage() override;
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;
    int width() const override;
    int height() const override;

    // The smallest copy at least as large as the drawn size.
    cairo_surface_t* levelFor(double drawnWidth, double drawnHeight) const;

    // Keeps the file's bytes, so copies larger than any drawn since the last
    // trim (all of them, for a picture never drawn) can be let go and decoded
    // again when a larger drawing wants them.
    void keepSource(std::string png);
    void trim();

private:
    void decodeSource() const;

    int width_, height_;
    mutable std::vector<cairo_surface_t*> levels_;  // null: let go
    std::string png_;
    mutable size_t largestUsed_ = SIZE_MAX;  // the lowest level drawn since the last trim
    mutable bool everDrawn_ = false;
};

// A PNG decoded from its bytes; null when they are no PNG.
std::shared_ptr<CairoImage> decodePng(const std::string& bytes);
// Lets go of the copies no drawing wanted lately, in every listed picture.
void trimImages();

// Whether the operations' opacity is drawn as recorded, or left out: a window
// that cannot be partly transparent on screen shows its picture whole.
enum class DrawnOpacity { AsRecorded, Full };

// Plays the recorded operations into cr, in user space of the window's pixels.
void renderDrawing(cairo_t* cr, const DrawingContext& drawing, DrawnOpacity opacity = DrawnOpacity::AsRecorded);

}  // namespace tk
