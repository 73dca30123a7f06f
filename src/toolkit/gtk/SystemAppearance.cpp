// The screen, its monitors and the theme's look, from GDK and GTK.
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "toolkit/gtk/GtkServices.h"

namespace tk {

namespace {

GdkMonitor* primaryMonitor(GdkDisplay* display) {
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    return primary ? primary : gdk_display_get_monitor(display, 0);
}

// The colour a theme gives window backgrounds, as a Windows colour value.
std::uint32_t windowsColour(const GdkRGBA& colour) {
    auto byte = [](double part) { return static_cast<std::uint32_t>(std::lround(std::clamp(part, 0.0, 1.0) * 255)); };
    return byte(colour.red) | byte(colour.green) << 8 | byte(colour.blue) << 16;
}

}  // namespace

// Sizes in GDK's pixels, which the widget's positions are in too.
ScreenInfo GtkServices::screen() {
    ScreenInfo info;
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = display ? primaryMonitor(display) : nullptr;
    if (!monitor) {
        info.dpiX = info.dpiY = 0;
        return info;
    }
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    info.widthPixels = area.width;
    info.heightPixels = area.height;
    info.display1Left = area.x;
    info.display1Top = area.y;
    const double resolution = gdk_screen_get_resolution(gdk_display_get_default_screen(display));
    info.dpiX = info.dpiY = resolution > 0 ? static_cast<int>(std::lround(resolution)) : 96;
    return info;
}

std::vector<MonitorRect> GtkServices::monitors() {
    std::vector<MonitorRect> found;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return found;
    GdkMonitor* primary = primaryMonitor(display);
    for (int i = 0, count = gdk_display_get_n_monitors(display); i < count; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle area, work;
        gdk_monitor_get_geometry(monitor, &area);
        // Less the panels and docks, where the window manager says so.
        gdk_monitor_get_workarea(monitor, &work);
        const MonitorRect rect{area.x, area.y, area.width, area.height, work.x, work.y, work.width, work.height};
        // The primary monitor leads the list.
        if (monitor == primary)
            found.insert(found.begin(), rect);
        else
            found.push_back(rect);
    }
    return found;
}

// A GTK theme always draws its controls itself, as a visual style does.
bool GtkServices::visualStylesActive() { return true; }

// Asked at every tick of the theme timer: one unshown window answers, and
// follows the theme when it changes.
std::uint32_t GtkServices::buttonFaceColour() {
    static GtkWidget* probe = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GdkRGBA colour{0.94, 0.94, 0.94, 1};
    gtk_style_context_lookup_color(gtk_widget_get_style_context(probe), "theme_bg_color", &colour);
    return windowsColour(colour);
}

}  // namespace tk
