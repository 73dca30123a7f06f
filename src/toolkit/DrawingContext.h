#pragma once
// A drawing context that records what is drawn, with the transform in force.
// Widgets paint into it; the form then knows the exact area the drawing covers
// and hands the recorded operations to the backend, which rasterises them.
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/DefaultFont.h"
#include "toolkit/Geometry.h"

namespace tk {

struct FontSpec {
    std::string name = defaultFontName;
    double sizePoints = 9;
    bool italic = false;
    bool bold = false;
};

enum class TextAlign { Left, Centre, Right };
enum class TextVAlign { Top, Centre, Bottom };

struct DrawOp {
    enum class Kind { Image, Text, Disc } kind = Kind::Image;
    Transform transform;
    double x = 0, y = 0, width = 0, height = 0;  // user space
    double opacity = 1;
    std::string imageKey;                        // Image
    std::string text;                            // Text
    FontSpec font;
    std::uint32_t colour = 0;                    // Windows colour value, red in the low byte; a Disc's lit spot
    // Disc: the ellipse inside the rectangle, shaded from colour at the lit spot
    // (lightX, lightY: fractions of the rectangle) to edgeColour at its rim.
    std::uint32_t edgeColour = 0;
    double lightX = 0.5, lightY = 0.5;
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    RectF clip{-1e300, -1e300, 1e300, 1e300};     // device space
};

class DrawingContext {
public:
    void save();
    void restore();
    void translate(double dx, double dy) { current_.translate(dx, dy); }
    void scale(double sx, double sy) { current_.scale(sx, sy); }
    const Transform& transform() const { return current_; }
    // Limits what later operations may cover (device space); kept by save/restore.
    void clipTo(const RectF& deviceRect) { clip_ = clip_.intersected(deviceRect); }

    // An opacity at or below 0 draws nothing.
    void drawImage(const std::string& key, double x, double y, double width, double height, double opacity);
    void drawText(const std::string& text, double x, double y, double width, double height,
                  const FontSpec& font, std::uint32_t colour, double opacity, TextAlign align,
                  TextVAlign valign = TextVAlign::Top);
    // A shaded disc filling the ellipse inside the rectangle: colour at the lit
    // spot (fractions of the rectangle), blending to edgeColour at the rim.
    void drawDisc(double x, double y, double width, double height, std::uint32_t colour,
                  std::uint32_t edgeColour, double lightX, double lightY, double opacity);

    const std::vector<DrawOp>& ops() const { return ops_; }
    // Device-space box covering every operation; empty when nothing was drawn.
    RectF bounds() const;

private:
    DrawOp& record(DrawOp::Kind kind, double x, double y, double width, double height, double opacity);

    struct State {
        Transform transform;
        RectF clip;
    };
    Transform current_;
    RectF clip_{-1e300, -1e300, 1e300, 1e300};
    std::vector<State> saved_;
    std::vector<DrawOp> ops_;
};

}  // namespace tk
