/*
 * RectF is a rectangle stored by its edges, and any empty result collapses to the all-zero
 * rectangle. Transform is an affine matrix whose translate and scale act in current user space, so
 * each call composes with what came before. mapRect turns a user-space rectangle into the
 * device-space box that holds its four mapped corners.
 */
#pragma once
// Plain geometry for drawing: rectangles and 2-D affine transforms.
#include <algorithm>
#include <cmath>

namespace tk {

struct RectF {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    RectF intersected(const RectF& other) const {
        RectF r{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
        // An empty intersection becomes the all-zero rectangle, which united then treats as
        // absent.
        return r.empty() ? RectF{} : r;
    }
    RectF united(const RectF& other) const {
        if (empty()) return other;
        if (other.empty()) return *this;
        return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                std::max(bottom, other.bottom)};
    }
};

// x' = xx*x + xy*y + x0 ; y' = yx*x + yy*y + y0
struct Transform {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;

    void translate(double dx, double dy) {
        // The offset passes through the current linear part. After scale(2, 2), a translate(5, 0)
        // moves device x by 10.
        x0 += xx * dx + xy * dy;
        y0 += yx * dx + yy * dy;
    }
    void scale(double sx, double sy) {
        // Scaling multiplies the columns, so later translations are scaled too, while the existing
        // offset x0, y0 is left as it is.
        xx *= sx, yx *= sx;
        xy *= sy, yy *= sy;
    }
    void apply(double& x, double& y) const {
        double nx = xx * x + xy * y + x0;
        y = yx * x + yy * y + y0;
        x = nx;
    }
    // The device-space box around a user-space rectangle.
    RectF mapRect(double x, double y, double w, double h) const {
        double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
        // Starting from an inverted box means the first corner sets all four edges. Using all four
        // corners keeps the box correct under negative scales.
        RectF box{1e300, 1e300, -1e300, -1e300};
        for (int i = 0; i < 4; ++i) {
            apply(xs[i], ys[i]);
            box.left = std::min(box.left, xs[i]), box.right = std::max(box.right, xs[i]);
            box.top = std::min(box.top, ys[i]), box.bottom = std::max(box.bottom, ys[i]);
        }
        return box;
    }
};

}  // namespace tk
