/*
 * Records each draw call as a DrawOp that copies the transform and clip in force at that moment,
 * so later changes to the context never alter ops already recorded. save and restore push and pop
 * transform and clip together. bounds unites every op's clipped device box to give the area the
 * drawing covers.
 */
#include "toolkit/DrawingContext.h"

#include "toolkit/ImageList.h"

namespace tk {

void DrawingContext::save() { saved_.push_back({current_, clip_}); }

void DrawingContext::restore() {
    // A restore with no matching save is ignored and leaves the current state as it is.
    if (saved_.empty()) return;
    current_ = saved_.back().transform;
    clip_ = saved_.back().clip;
    saved_.pop_back();
}

DrawOp& DrawingContext::record(DrawOp::Kind kind, double x, double y, double width, double height,
                               double opacity) {
    DrawOp& op = ops_.emplace_back();
    op.kind = kind;
    op.transform = current_;
    op.clip = clip_;
    op.x = x, op.y = y, op.width = width, op.height = height;
    // Opacity is capped at 1 here but not floored. Each public draw method returns early for
    // values at or below 0 before recording.
    op.opacity = opacity > 1 ? 1 : opacity;
    return op;
}

void DrawingContext::drawImage(const std::string& key, double x, double y, double width, double height,
                               double opacity) {
    // A key with no picture behind it draws nothing, and so takes no room.
    if (opacity <= 0 || width <= 0 || height <= 0 || !imageList().find(key)) return;
    record(DrawOp::Kind::Image, x, y, width, height, opacity).imageKey = key;
}

void DrawingContext::drawText(const std::string& text, double x, double y, double width, double height,
                              const FontSpec& font, std::uint32_t colour, double opacity, TextAlign align,
                              TextVAlign valign) {
    if (opacity <= 0 || text.empty() || width <= 0 || height <= 0) return;
    DrawOp& op = record(DrawOp::Kind::Text, x, y, width, height, opacity);
    op.text = text;
    op.font = font;
    op.colour = colour;
    op.align = align;
    op.valign = valign;
}

void DrawingContext::drawDisc(double x, double y, double width, double height, std::uint32_t colour,
                              std::uint32_t edgeColour, double lightX, double lightY, double opacity) {
    if (opacity <= 0 || width <= 0 || height <= 0) return;
    DrawOp& op = record(DrawOp::Kind::Disc, x, y, width, height, opacity);
    op.colour = colour;
    op.edgeColour = edgeColour;
    op.lightX = lightX;
    op.lightY = lightY;
}

RectF DrawingContext::bounds() const {
    RectF box;
    // Each op's device box is clipped before uniting. An op lying wholly outside its clip yields
    // an empty box, which united skips. For example, a 10 by 10 op at (0, 0) under scale(2, 2)
    // contributes (0, 0)-(20, 20).
    for (const DrawOp& op : ops_) box = box.united(op.transform.mapRect(op.x, op.y, op.width, op.height).intersected(op.clip));
    return box;
}

}  // namespace tk
