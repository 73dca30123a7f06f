#include "toolkit/cairo/CairoDisc.h"

#include <cmath>

namespace tk {

namespace {

void addStop(cairo_pattern_t* pattern, double offset, std::uint32_t colour) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                                     ((colour >> 16) & 0xFF) / 255.0);
}

}  // namespace

void drawCairoDisc(cairo_t* cr, const DrawOp& op) {
    // In a unit circle's space, so an ellipse is a scaled circle; the shade runs
    // along straight lines from the lit spot to the rim, as GDI+'s path gradient does.
    cairo_translate(cr, op.x + op.width / 2, op.y + op.height / 2);
    cairo_scale(cr, op.width / 2, op.height / 2);
    cairo_pattern_t* shade = cairo_pattern_create_radial(2 * op.lightX - 1, 2 * op.lightY - 1, 0, 0, 0, 1);
    addStop(shade, 0, op.colour);
    addStop(shade, 1, op.edgeColour);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_set_source(cr, shade);
    cairo_paint_with_alpha(cr, op.opacity);
    cairo_pattern_destroy(shade);
}

}  // namespace tk
