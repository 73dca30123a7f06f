#pragma once
// Owning handles for the reference-counted objects of GLib, GObject, cairo
// and Pango: the release rule of each kind is written here once.
#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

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

// A top-level widget we created: gtk_widget_destroy releases GTK's own
// reference to it, which no g_object_unref would.
struct WidgetDestroy {
    void operator()(void* widget) const;
};
template <class T>
using WidgetPtr = std::unique_ptr<T, WidgetDestroy>;

}  // namespace tk::gtk
