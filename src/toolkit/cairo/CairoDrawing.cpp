#include "toolkit/cairo/CairoDrawing.h"

#include <algorithm>
#include <cmath>

#include "toolkit/cairo/CairoDisc.h"

namespace tk {

namespace {

cairo_surface_t* halve(cairo_surface_t* source) {
    int w = cairo_image_surface_get_width(source) / 2, h = cairo_image_surface_get_height(source) / 2;
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(half);
    cairo_scale(cr, 0.5, 0.5);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return half;
}

}  // namespace

CairoImage::CairoImage(cairo_surface_t* surface) { levels_.push_back(surface); }

CairoImage::~CairoImage() {
    for (cairo_surface_t* level : levels_) cairo_surface_destroy(level);
}

int CairoImage::width() const { return cairo_image_surface_get_width(levels_[0]); }
int CairoImage::height() const { return cairo_image_surface_get_height(levels_[0]); }

cairo_surface_t* CairoImage::levelFor(double drawnWidth, double drawnHeight) const {
    size_t level = 0;
    for (;;) {
        int w = cairo_image_surface_get_width(levels_[level]), h = cairo_image_surface_get_height(levels_[level]);
        if (w / 2 < drawnWidth || h / 2 < drawnHeight || w < 2 || h < 2) return levels_[level];
        if (level + 1 == levels_.size()) levels_.push_back(halve(levels_[level]));
        ++level;
    }
}

std::shared_ptr<CairoImage> decodePng(const std::string& bytes) {
    struct Reader {
        const std::string& bytes;
        size_t at = 0;
    } reader{bytes};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto& r = *static_cast<Reader*>(closure);
            if (r.bytes.size() - r.at < length) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(r.bytes.data() + r.at, length, data);
            r.at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_shared<CairoImage>(surface);
}

void renderDrawing(cairo_t* cr, const DrawingContext& drawing) {
    for (const DrawOp& op : drawing.ops()) {
        cairo_save(cr);
        cairo_matrix_t base;
        cairo_get_matrix(cr, &base);
        const double baseScale = std::hypot(base.xx, base.yx);
        if (op.clip.left > -1e299) {
            cairo_rectangle(cr, op.clip.left, op.clip.top, op.clip.width(), op.clip.height());
            cairo_clip(cr);
        }
        // The operation's transform comes on top of the one the caller set
        // (a backend's scale factor).
        cairo_matrix_t m;
        cairo_matrix_init(&m, op.transform.xx, op.transform.yx, op.transform.xy, op.transform.yy,
                          op.transform.x0, op.transform.y0);
        cairo_transform(cr, &m);
        if (op.kind == DrawOp::Kind::Image) {
            const auto* image = dynamic_cast<const CairoImage*>(imageList().find(op.imageKey));
            if (image) {
                // The copy is chosen for the size in device pixels.
                const RectF drawn = op.transform.mapRect(op.x, op.y, op.width, op.height);
                cairo_surface_t* level = image->levelFor(drawn.width() * baseScale, drawn.height() * baseScale);
                const int w = cairo_image_surface_get_width(level), h = cairo_image_surface_get_height(level);
                cairo_translate(cr, op.x, op.y);
                cairo_scale(cr, op.width / w, op.height / h);
                cairo_set_source_surface(cr, level, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_rectangle(cr, 0, 0, w, h);
                cairo_clip(cr);
                cairo_paint_with_alpha(cr, op.opacity);
            }
        } else if (op.kind == DrawOp::Kind::Disc) {
            drawCairoDisc(cr, op);
        } else {
            cairo_rectangle(cr, op.x, op.y, op.width, op.height);
            cairo_clip(cr);
            cairo_select_font_face(cr, op.font.name.c_str(),
                                   op.font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                   op.font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, op.font.sizePoints * 96.0 / 72.0);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, op.text.c_str(), &extents);
            double x = op.x;
            if (op.align == TextAlign::Centre) x += (op.width - extents.x_advance) / 2;
            if (op.align == TextAlign::Right) x += op.width - extents.x_advance;
            cairo_set_source_rgba(cr, (op.colour & 0xFF) / 255.0, ((op.colour >> 8) & 0xFF) / 255.0,
                                  ((op.colour >> 16) & 0xFF) / 255.0, op.opacity);
            cairo_font_extents_t line;
            cairo_font_extents(cr, &line);
            double y = op.y + line.ascent;
            if (op.valign == TextVAlign::Centre) y += (op.height - line.height) / 2;
            if (op.valign == TextVAlign::Bottom) y += op.height - line.height;
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, op.text.c_str());
        }
        cairo_restore(cr);
    }
}

}  // namespace tk
