#pragma once
// A DrawOp::Kind::Disc drawn with cairo, for any backend that renders with cairo.
#include <cairo.h>

#include "toolkit/DrawingContext.h"

namespace tk {

// Draws the op's disc in the user space already set on cr (the op's transform).
void drawCairoDisc(cairo_t* cr, const DrawOp& op);

}  // namespace tk
