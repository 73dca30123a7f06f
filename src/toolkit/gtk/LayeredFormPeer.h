#pragma once
// A widget form on screen: an undecorated GTK window with per-pixel alpha
// where a compositor blends it, and a shape cut from the alpha where none
// does; it feeds mouse and key input back to the form.
#include <gtk/gtk.h>

#include <functional>

#include "toolkit/WidgetForm.h"
#include "toolkit/WindowSystem.h"
#include "toolkit/gtk/MouseKeys.h"
#include "toolkit/gtk/Owned.h"

namespace tk {

// Runs work (in the main loop) once every shown widget window has drawn its
// newest picture, or after a bound when one never is.
void afterPresented(std::function<void()> work);

class GtkLayeredFormPeer : public FormPeer {
public:
    explicit GtkLayeredFormPeer(WidgetForm& form);
    ~GtkLayeredFormPeer() override;
    GtkLayeredFormPeer(const GtkLayeredFormPeer&) = delete;
    GtkLayeredFormPeer& operator=(const GtkLayeredFormPeer&) = delete;

    NativeHandle handle() const override { return reinterpret_cast<NativeHandle>(window_.get()); }
    void positionChanged() override;
    void visibilityChanged() override;
    void taskbarChanged() override;
    void zLevelChanged() override;
    void tooltipChanged() override;
    void scheduleRepaint() override;
    void present(const DrawingContext& drawing, int width, int height) override;
    void detach() override;

private:
    static gboolean onDraw(GtkWidget*, cairo_t* cr, gpointer self);
    static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
    static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer self);
    static gboolean onScroll(GtkWidget*, GdkEventScroll* event, gpointer self);
    static gboolean onKey(GtkWidget*, GdkEventKey* event, gpointer self);
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self);
    static gboolean onQueryTooltip(GtkWidget*, gint x, gint y, gboolean keyboard, GtkTooltip* tip, gpointer self);
    static gboolean onMapped(GtkWidget*, GdkEvent*, gpointer self);
    static void onCompositedChanged(GdkScreen*, gpointer self);
    static void onScaleChanged(GObject*, GParamSpec*, gpointer self);
    static gboolean onRepaint(gpointer self);

    // Pointer positions relative to where the form has the window: a drag
    // moves by the form's own account, whatever the window manager has done yet.
    GtkWidget* mirrored() const;
    double formX(double xRoot) const;
    double formY(double yRoot) const;
    bool composited() const;
    void applyShape();

    WidgetForm* form_;
    gtk::OwnedWidget window_{this};
    GdkScreen* screen_ = nullptr;
    guint repaintSource_ = 0;
    gtk::SurfacePtr picture_;  // width x height window pixels at the scale factor
    int width_ = 0, height_ = 0;
    int scale_ = 1;
    gtk::DoubleClicks clicks_;
};

}  // namespace tk
