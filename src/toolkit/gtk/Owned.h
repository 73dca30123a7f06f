#pragma once
// Owning handles for the reference-counted objects of GLib, GObject, GTK,
// cairo and Pango: the release rule of each kind is written here once.
#include <cairo.h>
#include <glib-object.h>
#include <gtk/gtk.h>
#include <pango/pango.h>

#include <memory>
#include <vector>

namespace tk::gtk {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GFreeDeleter {
    void operator()(gpointer memory) const { g_free(memory); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct CairoSurfaceDestroy {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
struct CairoRegionDestroy {
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
struct FontDescriptionFree {
    void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

// A reference we hold on a GObject (one we created, or one we took with g_object_ref).
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
// Memory GLib handed over (g_filename_from_uri, g_strdup ...).
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDestroy>;
using CairoPtr = std::unique_ptr<cairo_t, CairoDestroy>;
using RegionPtr = std::unique_ptr<cairo_region_t, CairoRegionDestroy>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

// A widget we made, and the rule for reaching it. Our own reference keeps the
// object valid whoever destroys it: GTK destroys a widget with the container
// or window that holds it, so a frame's box goes before the controls it holds
// and a window before the peers of its controls. GTK's "destroy" ends our use
// of it, whoever asked for it: the handlers the listener connected to the
// widget, to any widget inside it and to the objects given to keep() are
// disconnected then (the widgets inside still stand at that moment), those
// objects are let go, and get() answers null from then on. Going out of scope
// destroys the widget if nothing did before.
class OwnedWidget {
public:
    // Handlers whose data is the listener are the owner's (a peer's `this`).
    explicit OwnedWidget(gpointer listener = nullptr) : listener_(listener) {}
    ~OwnedWidget() { release(); }
    OwnedWidget(const OwnedWidget&) = delete;
    OwnedWidget& operator=(const OwnedWidget&) = delete;

    // Takes a new widget: sinks a child's floating reference, or adds one of
    // ours to a window's (GTK keeps its own until the window is destroyed).
    void reset(GtkWidget* widget);
    // The widget; null before reset() and once GTK destroyed it.
    GtkWidget* get() const { return destroyed_ ? nullptr : widget_; }
    // Whether a widget was ever taken, destroyed since or not.
    bool made() const { return widget_ != nullptr; }
    // An object outside the widget (a text view's buffer, an event controller)
    // whose handlers go with the widget; we hold a reference to it until then.
    void keep(gpointer object);

private:
    static void onDestroy(GtkWidget* widget, gpointer self);
    void release();

    gpointer listener_;
    GtkWidget* widget_ = nullptr;
    bool destroyed_ = false;
    std::vector<GObjectPtr<GObject>> kept_;
};

}  // namespace tk::gtk
