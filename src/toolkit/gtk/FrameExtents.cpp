#include "toolkit/gtk/FrameExtents.h"

#include <gtk/gtk.h>
// Last: Xlib's macros (None, Status ...) would clash with other names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

namespace {

constexpr gint64 kWaitUs = 200000;

// _NET_FRAME_EXTENTS of a window: left, right, top, bottom, in X pixels.
bool readExtents(Display* display, Window window, long (&extents)[4]) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                                         XA_CARDINAL, &type, &format, &count, &rest, &data) == Success &&
                      data && format == 32 && count == 4;
    if (read)
        for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<long*>(data)[i];
    if (data) XFree(data);
    return read;
}

}  // namespace

// A window that is never shown asks (_NET_REQUEST_FRAME_EXTENTS); the window
// manager sets its _NET_FRAME_EXTENTS as it would frame it.
FrameExtents askedFrameExtents() {
    const FrameExtents estimate;
    GdkDisplay* gdkDisplay = gdk_display_get_default();
    if (!gdkDisplay || !GDK_IS_X11_DISPLAY(gdkDisplay)) return estimate;
    GdkScreen* screen = gdk_display_get_default_screen(gdkDisplay);
    if (!gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS")))
        return estimate;
    OwnedWidget probe;
    probe.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_widget_realize(probe.get());
    GdkWindow* gdkWindow = gtk_widget_get_window(probe.get());
    // Fixed in size, as GTK says only when it shows a window: a frame may
    // have a grip for resizing below.
    GdkGeometry fixed{};
    fixed.min_width = fixed.max_width = fixed.min_height = fixed.max_height = 100;
    gdk_window_set_geometry_hints(gdkWindow, &fixed, static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    const Window window = GDK_WINDOW_XID(gdkWindow);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XSync(display, False);
    long extents[4] = {};
    const gint64 deadline = g_get_monotonic_time() + kWaitUs;
    bool answered = readExtents(display, window, extents);
    while (!answered && g_get_monotonic_time() < deadline) {
        g_usleep(5000);
        answered = readExtents(display, window, extents);
    }
    if (!answered) return estimate;
    // In GTK's pixels as GDK measures a frame: its corner rounded down, its
    // far edges up.
    const long scale = gdk_window_get_scale_factor(gdkWindow);
    return {static_cast<int>(extents[0] / scale), static_cast<int>((extents[1] + scale - 1) / scale),
            static_cast<int>(extents[2] / scale), static_cast<int>((extents[3] + scale - 1) / scale)};
}

}  // namespace tk::gtk
