#pragma once
// What a framed form's window and its control peers share: the window, its
// client area and the form's resolution. Control peers hold it by a shared
// pointer, so it lives as long as the last of them, whichever order they go in.
//
// A form loaded hidden costs no widgets: the window and its controls' widgets
// are built at its first showing, or when a handle is asked for, from the
// state the form and its controls hold.
#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "toolkit/Form.h"
#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

struct GtkFormContext {
    Form* form = nullptr;                     // null once the form detached: no input goes to it any more
    const OwnedWidget* windowOwner = nullptr;  // the form peer's; null once it went
    GtkWidget* clientFixed = nullptr;         // inside the window
    std::function<void()> build;              // builds the window and every control's widgets; empty once the form peer went
    Dpi dpi;                                  // the form's, mirrored: it outlives the form

    // The GtkWindow, once built and until destroyed.
    GtkWidget* window() const { return windowOwner ? windowOwner->get() : nullptr; }
    // The GtkFixed that holds the form's own controls, while the window stands.
    GtkWidget* client() const { return window() ? clientFixed : nullptr; }

    int pixelsX(int twips) const { return dpi.pixelsX(twips); }
    int pixelsY(int twips) const { return dpi.pixelsY(twips); }
    double twipsX(double pixels) const { return pixels * 1440.0 / dpi.x; }
    double twipsY(double pixels) const { return pixels * 1440.0 / dpi.y; }

    // A button released anywhere over the window, reported raw: the form
    // gives it to whoever took the press.
    void reportRelease(const GdkEventButton& event) const;
};

// The modifier and button state of the event being handled; none outside of one.
guint currentEventState();

// "&" marks an access key in captions, "&&" is an ampersand; GTK's mark is "_".
std::string mnemonicText(const std::string& caption);

}  // namespace tk::gtk
