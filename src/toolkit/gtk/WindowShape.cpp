/*
 * Builds a cairo region from the alpha channel of a picture and applies such a region as the X11
 * input shape of the window manager's frame around a GTK window. regionAbove scans the picture one
 * row at a time, reading one device pixel per window pixel, and joins each horizontal run of
 * pixels whose alpha is above the threshold into the region. shapeFrameInput finds the frame as
 * the X parent of the client window and either sets that region as the frame's input shape or
 * clears the input shape. A caller typically passes the result of regionAbove straight to
 * shapeFrameInput.
 */
#include "toolkit/gtk/WindowShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>

#include <vector>

namespace tk::gtk {

RegionPtr regionAbove(cairo_surface_t* picture, int threshold, int scale) {
    RegionPtr region(cairo_region_create());
    // Flushing first makes any drawing still pending on the surface visible in the data read
    // below.
    cairo_surface_flush(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    // The width and height are in window pixels, and integer division drops any partial one.
    const int width = cairo_image_surface_get_width(picture) / scale;
    const int height = cairo_image_surface_get_height(picture) / scale;
    // One sample per window pixel; runs of inside pixels become rectangles.
    for (int y = 0; y < height; ++y) {
        // Window row y reads device row y*scale, so with scale 2 window row 3 reads device row 6,
        // and column x later reads device column x*2.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * scale * stride);
        int start = -1;
        // x runs one step past the last pixel, where inside is forced false, so a run that reaches
        // the right edge is still closed and added.
        for (int x = 0; x <= width; ++x) {
            // This reads the top byte of the 32-bit pixel as alpha, as in cairo's ARGB32 layout,
            // and the alpha must exceed the threshold, so threshold 0 leaves out only fully
            // transparent pixels.
            const bool inside = x < width && static_cast<int>(row[x * scale] >> 24) > threshold;
            if (inside && start < 0) start = x;
            if (!inside && start >= 0) {
                // Each run becomes a rectangle one row high, so inside pixels at x = 2, 3 and 4
                // give {2, y, 3, 1}.
                const cairo_rectangle_int_t run{start, y, x - start, 1};
                cairo_region_union_rectangle(region.get(), &run);
                start = -1;
            }
        }
    }
    return region;
}

void shapeFrameInput(GtkWidget* window, const cairo_region_t* region) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    // An unrealized window or one not on X11 is left unchanged.
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return;
    Display* display = GDK_WINDOW_XDISPLAY(gdkWindow);
    const Window client = GDK_WINDOW_XID(gdkWindow);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // X errors raised by the calls up to the matching pop, such as for a window that no longer
    // exists, are trapped and then dropped.
    gdk_x11_display_error_trap_push(gdk_window_get_display(gdkWindow));
    if (XQueryTree(display, client, &root, &parent, &children, &count)) {
        if (children) XFree(children);
        // A parent that is the root means there is no frame window, so nothing is shaped.
        if (parent && parent != root) {
            if (!region) {
                // A None mask with ShapeSet removes the input shape, so the whole frame takes
                // input again.
                XShapeCombineMask(display, parent, ShapeInput, 0, 0, None, ShapeSet);
            } else {
                std::vector<XRectangle> rects;
                for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
                    cairo_rectangle_int_t r;
                    cairo_region_get_rectangle(region, i, &r);
                    // cairo's int fields are narrowed to the 16-bit fields of XRectangle.
                    rects.push_back({static_cast<short>(r.x), static_cast<short>(r.y),
                                     static_cast<unsigned short>(r.width), static_cast<unsigned short>(r.height)});
                }
                // An empty region gives zero rectangles, which leaves the frame taking no input.
                // Unsorted makes no promise to X about the order of the rectangles.
                XShapeCombineRectangles(display, parent, ShapeInput, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                        ShapeSet, Unsorted);
            }
        }
    }
    gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(gdkWindow));
}

}  // namespace tk::gtk
