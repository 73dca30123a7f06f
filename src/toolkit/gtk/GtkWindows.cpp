/*
 * Supplies the GTK parts of the Linux window system: constructing a GtkWindows installs it as the
 * window system, and destroying it uninstalls it after freeing retired objects, images and
 * tooltips. Widget forms get layered peers, framed forms come from GtkFormPeer, and menus and
 * after-presented work go to the GTK helpers. Images are read whole through services() and decoded
 * by cairo or GdkPixbuf.
 */
#include "toolkit/gtk/GtkWindows.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtk/gtk.h>

#include "toolkit/ImageList.h"
#include "toolkit/Retired.h"
#include "toolkit/Services.h"
#include "toolkit/cairo/CairoDrawing.h"
#include "toolkit/gtk/GtkFormPeer.h"
#include "toolkit/gtk/GtkMenu.h"
#include "toolkit/gtk/LayeredFormPeer.h"
#include "toolkit/gtk/Owned.h"
#include "toolkit/posix/FilePath.h"

namespace tk {

GtkWindows::GtkWindows() { installWindows(this); }

GtkWindows::~GtkWindows() {
    // Pictures and windows go while GTK is still there.
    releaseRetired();
    imageList().clear();
    tooltips_.clear();
    installWindows(nullptr);
}

std::unique_ptr<FormPeer> GtkWindows::createPeer(WidgetForm& form) { return std::make_unique<GtkLayeredFormPeer>(form); }

std::unique_ptr<FormWindowPeer> GtkWindows::createFormPeer(Form& form) { return makeGtkFormPeer(form); }

WindowSystem::FrameSize GtkWindows::formFrame(const Form& form) { return gtkFormFrame(form); }

// A PNG decodes with cairo from the bytes read once; anything else (JPEG)
// through GdkPixbuf.
std::shared_ptr<Image> GtkWindows::loadImage(const std::string& path, Decode) {
    std::optional<std::string> bytes = services().readFile(path);
    if (!bytes) return nullptr;
    // A prefix test: only bytes that start with the PNG signature go to cairo; a file that could
    // not be read already gave null above.
    if (bytes->rfind("\x89PNG", 0) == 0) {
        // The bytes stay, so pixels no drawing wants can go (see present()).
        std::shared_ptr<CairoImage> image = decodePng(*bytes);
        if (image) image->keepSource(std::move(*bytes));
        return image;
    }
    gtk::GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new());
    const bool read = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes->data()),
                                              bytes->size(), nullptr);
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    // The pixbuf is taken only if both the single write of all the bytes and the close succeeded,
    // so a truncated or unknown file yields null.
    GdkPixbuf* pixbuf = read && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf) return nullptr;
    cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(pixbuf, 1, nullptr);
    // A surface that failed, or that is not an image surface, is destroyed and the load gives
    // null.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_shared<CairoImage>(surface);
}

void GtkWindows::afterPresented(std::function<void()> work) { tk::afterPresented(std::move(work)); }

const MenuItem* GtkWindows::trackPopupMenu(const MenuItem& root, NativeHandle) { return gtk::trackGtkPopupMenu(root); }

}  // namespace tk
