#include "toolkit/gtk/FirstFrameReport.h"

#include <cstdio>

namespace tk::gtk {

namespace {

void appendNow(const char* path) {
    // The round trip: every request of the frame has reached the server.
    gdk_display_sync(gdk_display_get_default());
    const gint64 now = g_get_real_time();
    if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%lld\n", static_cast<long long>(now));
        std::fclose(file);
    }
}

// The draw handler runs inside the paint phase; the frame goes to the server
// when that phase ends.
void onAfterPaint(GdkFrameClock* clock, gpointer path) {
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(onAfterPaint), path);
    appendNow(static_cast<const char*>(path));
    g_free(path);
}

}  // namespace

void reportFirstFrame(GtkWidget* window) {
    static bool asked = false;
    if (asked) return;
    asked = true;
    const char* path = g_getenv("ORVELLE_FIRST_FRAME_FILE");
    if (!path || !*path) return;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
    if (!clock) {
        appendNow(path);
        return;
    }
    g_signal_connect(clock, "after-paint", G_CALLBACK(onAfterPaint), g_strdup(path));
}

}  // namespace tk::gtk
