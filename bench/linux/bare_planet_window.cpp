// The least a GTK 3 program can do to put the planet on screen: decode the
// picture with cairo, draw it at the size the widget starts with into an ARGB
// surface and show that in an undecorated window with an RGBA visual. Start-up
// benchmarks set orvelle against it; like the widget, it appends the time its
// first picture reached the X server to the file named by
// ORVELLE_FIRST_FRAME_FILE. It then runs until it is ended.
// Usage: bare_planet_window /path/to/Orvelle.png [zoom, default 0.25]
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/gtk/FirstFrameReport.h"

namespace {

// The widget draws its 570-pixel picture 15 pixels in from the window's corner.
constexpr double kPictureSide = 570, kInset = 15;

gboolean onDraw(GtkWidget* window, cairo_t* cr, gpointer picture) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, static_cast<cairo_surface_t*>(picture), 0, 0);
    cairo_paint(cr);
    tk::gtk::reportFirstFrame(window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_planet_window picture.png [zoom]\n");
        return 2;
    }
    gtk_init(&argc, &argv);
    const double zoom = argc > 2 ? std::strtod(argv[2], nullptr) : 0.25;
    cairo_surface_t* source = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "bare_planet_window: could not read %s\n", argv[1]);
        return 1;
    }
    const int side = static_cast<int>(std::ceil((kInset + kPictureSide) * zoom));
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(picture);
    cairo_translate(cr, kInset * zoom, kInset * zoom);
    cairo_scale(cr, kPictureSide * zoom / cairo_image_surface_get_width(source),
                kPictureSide * zoom / cairo_image_surface_get_height(source));
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(source);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "bare planet");
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_widget_set_app_paintable(window, TRUE);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window)))
        gtk_widget_set_visual(window, rgba);
    gtk_window_set_default_size(GTK_WINDOW(window), side, side);
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    g_signal_connect(window, "draw", G_CALLBACK(onDraw), picture);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show(window);
    gtk_main();
    cairo_surface_destroy(picture);
    return 0;
}
