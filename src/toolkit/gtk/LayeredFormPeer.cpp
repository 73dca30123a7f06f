#include "toolkit/gtk/LayeredFormPeer.h"

#include <cstdio>
#include <set>
#include <vector>

#include "toolkit/cairo/CairoDrawing.h"
#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/FirstFrameReport.h"
#include "toolkit/gtk/WindowShape.h"

namespace tk {

namespace {

GtkLayeredFormPeer& peerOf(gpointer self) { return *static_cast<GtkLayeredFormPeer*>(self); }

// Above GTK's own redraw, so a repaint asked for in a handler is drawn in the
// same frame.
constexpr int kRepaintPriority = G_PRIORITY_HIGH_IDLE + 10;
constexpr int kHalfOpaque = 127;
// A window the window manager never maps must not hold back the work forever.
constexpr guint kAfterPresentedBoundMs = 1000;

// Shown windows whose newest picture has not been drawn yet, and the work
// that waits for them.
std::set<const GtkLayeredFormPeer*> undrawn;
std::vector<std::function<void()>> afterPresentedWork;
guint afterPresentedSource = 0, afterPresentedBound = 0;

gboolean runAfterPresented(gpointer) {
    if (afterPresentedSource) g_source_remove(afterPresentedSource);
    if (afterPresentedBound) g_source_remove(afterPresentedBound);
    afterPresentedSource = afterPresentedBound = 0;
    // The drawn frame leaves for the server before the work holds up the loop.
    gdk_display_flush(gdk_display_get_default());
    std::vector<std::function<void()>> work;
    work.swap(afterPresentedWork);
    for (auto& job : work) gtk::intoSystem("afterPresented", job);
    return G_SOURCE_REMOVE;
}

// Below GTK's redraw: the frame just drawn is finished first.
void scheduleAfterPresented() {
    if (afterPresentedWork.empty() || !undrawn.empty() || afterPresentedSource) return;
    afterPresentedSource = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, runAfterPresented, nullptr, nullptr);
}

void markDrawn(const GtkLayeredFormPeer* peer) {
    if (undrawn.erase(peer)) scheduleAfterPresented();
}

// Without a compositor a window's pixels are there or not: an opacity below
// full cannot be shown. Said once a run, the first time a picture has one.
void sayOpacityUnshown(const DrawingContext& drawing) {
    static bool said = false;
    if (said) return;
    for (const DrawOp& op : drawing.ops()) {
        if (op.opacity >= 1) continue;
        said = true;
        std::fprintf(stderr, "orvelle: no compositor is running, so opacity below 100 %% cannot be shown: "
                             "the widget is drawn fully opaque\n");
        return;
    }
}

}  // namespace

void afterPresented(std::function<void()> work) {
    afterPresentedWork.push_back(std::move(work));
    if (undrawn.empty()) {
        scheduleAfterPresented();
    } else if (!afterPresentedBound) {
        afterPresentedBound = g_timeout_add(kAfterPresentedBoundMs, runAfterPresented, nullptr);
    }
}

// ---------------------------------------------------------------- life

GtkLayeredFormPeer::GtkLayeredFormPeer(WidgetForm& form) : form_(&form) {
    window_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    GtkWidget* widget = window_.get();
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_title(window, form.caption().c_str());
    gtk_window_set_decorated(window, FALSE);
    // The window is as large as the picture, never as the user drags it.
    gtk_window_set_resizable(window, FALSE);
    gtk_widget_set_app_paintable(widget, TRUE);
    screen_ = gtk_widget_get_screen(widget);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen_)) gtk_widget_set_visual(widget, rgba);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_skip_taskbar_hint(window, !form.showInTaskbar());
    // On every desktop, as a widget on the Windows desktop is.
    gtk_window_stick(window);
    // Shown without taking the focus, as SW_SHOWNOACTIVATE.
    gtk_window_set_focus_on_map(window, FALSE);
    gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                      GDK_SCROLL_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    gtk_widget_set_has_tooltip(widget, TRUE);
    g_signal_connect(widget, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(widget, "button-press-event", G_CALLBACK(onButtonPress), this);
    g_signal_connect(widget, "button-release-event", G_CALLBACK(onButtonRelease), this);
    g_signal_connect(widget, "motion-notify-event", G_CALLBACK(onMotion), this);
    g_signal_connect(widget, "scroll-event", G_CALLBACK(onScroll), this);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(onKey), this);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(onKey), this);
    g_signal_connect(widget, "delete-event", G_CALLBACK(onDelete), this);
    g_signal_connect(widget, "query-tooltip", G_CALLBACK(onQueryTooltip), this);
    g_signal_connect(widget, "map-event", G_CALLBACK(onMapped), this);
    g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(onScaleChanged), this);
    g_signal_connect(screen_, "composited-changed", G_CALLBACK(onCompositedChanged), this);
    window_.keep(screen_);
    gtk_window_move(window, form.left(), form.top());
    gtk_widget_set_size_request(widget, 1, 1);
    zLevelChanged();
}

// Runs between events (see tk::releaseRetired), never inside this window's
// own handlers. The window goes with window_, and our handlers with it.
GtkLayeredFormPeer::~GtkLayeredFormPeer() {
    form_ = nullptr;
    markDrawn(this);
    if (repaintSource_) g_source_remove(repaintSource_);
}

void GtkLayeredFormPeer::detach() {
    form_ = nullptr;
    markDrawn(this);
    if (repaintSource_) g_source_remove(repaintSource_);
    repaintSource_ = 0;
    if (GtkWidget* window = window_.get()) gtk_widget_hide(window);
}

// ---------------------------------------------------------------- mirrored state

// The form's state reaches the window while both are there.
GtkWidget* GtkLayeredFormPeer::mirrored() const { return form_ ? window_.get() : nullptr; }

void GtkLayeredFormPeer::positionChanged() {
    if (GtkWidget* window = mirrored()) gtk_window_move(GTK_WINDOW(window), form_->left(), form_->top());
}

void GtkLayeredFormPeer::visibilityChanged() {
    GtkWidget* window = mirrored();
    if (!window) return;
    if (form_->visible()) {
        gtk_widget_show(window);
        // A window manager may have placed it on its own while it was hidden.
        positionChanged();
    } else {
        gtk_widget_hide(window);
        markDrawn(this);
    }
}

void GtkLayeredFormPeer::taskbarChanged() {
    if (GtkWidget* window = mirrored()) gtk_window_set_skip_taskbar_hint(GTK_WINDOW(window), !form_->showInTaskbar());
}

// Applied on every call: a normal window comes to the top of its layer.
void GtkLayeredFormPeer::zLevelChanged() {
    GtkWidget* widget = mirrored();
    if (!widget) return;
    GtkWindow* window = GTK_WINDOW(widget);
    const ZLevel level = form_->zLevel();
    gtk_window_set_keep_below(window, level == ZLevel::Bottom);
    gtk_window_set_keep_above(window, level == ZLevel::TopMost);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gdkWindow && level != ZLevel::Bottom) gdk_window_raise(gdkWindow);
}

void GtkLayeredFormPeer::tooltipChanged() {
    if (GtkWidget* window = mirrored()) gtk_widget_trigger_tooltip_query(window);
}

// The widget under the pointer gives the text, in the library's tooltip font.
gboolean GtkLayeredFormPeer::onQueryTooltip(GtkWidget*, gint x, gint y, gboolean, GtkTooltip* tip, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    if (!peer.form_) return FALSE;
    const Widget* widget = peer.form_->widgetAt(x, y);
    if (!widget || widget->tooltipText().empty()) return FALSE;
    const TooltipStyle& style = windows().tooltipStyle;
    gtk::GCharPtr text(g_markup_escape_text(widget->tooltipText().c_str(), -1));
    gtk::GCharPtr face(g_markup_escape_text(style.fontName.c_str(), -1));
    gtk::GCharPtr markup(g_strdup_printf("<span font_family=\"%s\" font_size=\"%d\">%s</span>", face.get(),
                                         static_cast<int>(style.fontSize * PANGO_SCALE), text.get()));
    gtk_tooltip_set_markup(tip, markup.get());
    return TRUE;
}

// ---------------------------------------------------------------- painting

void GtkLayeredFormPeer::scheduleRepaint() {
    if (!mirrored() || repaintSource_) return;
    repaintSource_ = g_idle_add_full(kRepaintPriority, onRepaint, this, nullptr);
}

gboolean GtkLayeredFormPeer::onRepaint(gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    peer.repaintSource_ = 0;
    gtk::intoSystem("Paint", [&] {
        if (peer.form_) peer.form_->paint();
    });
    return G_SOURCE_REMOVE;
}

// The picture is drawn once at the window's scale factor; the window then
// only copies it, whatever asks for a redraw. Without a compositor it is drawn
// whole, whatever its opacity: the shape is cut from it, and a faded picture
// would leave the window empty (or dark) and out of reach of the mouse.
void GtkLayeredFormPeer::present(const DrawingContext& drawing, int width, int height) {
    GtkWidget* window = mirrored();
    if (!window) return;
    const bool blends = composited();
    if (!blends) sayOpacityUnshown(drawing);
    // Nothing drawn still replaces the old picture: one transparent pixel.
    const bool blank = width <= 0 || height <= 0;
    if (blank) width = height = 1;
    scale_ = std::max(gtk_widget_get_scale_factor(window), 1);
    gtk::SurfacePtr picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale_, height * scale_));
    if (!blank) {
        gtk::CairoPtr cr(cairo_create(picture.get()));
        cairo_scale(cr.get(), scale_, scale_);
        renderDrawing(cr.get(), drawing, blends ? DrawnOpacity::AsRecorded : DrawnOpacity::Full);
    }
    cairo_surface_flush(picture.get());
    // The window keeps its own copy: copies of the pictures larger than it
    // drew (the planet's file is 1024 pixels square) go until a larger drawing.
    trimImages();
    cairo_surface_set_device_scale(picture.get(), scale_, scale_);
    picture_ = std::move(picture);
    if (width != width_ || height != height_) {
        width_ = width, height_ = height;
        gtk_widget_set_size_request(window, width, height);
        gtk_window_resize(GTK_WINDOW(window), width, height);
    }
    applyShape();
    gtk_widget_queue_draw(window);
    if (gtk_widget_get_visible(window)) undrawn.insert(this);
}

bool GtkLayeredFormPeer::composited() const {
    return gdk_screen_is_composited(screen_) && gtk_widget_get_visual(window_.get()) == gdk_screen_get_rgba_visual(screen_);
}

// With a compositor the alpha blends and only clicks need a shape: pixels with
// no alpha at all let them through, as a layered window on Windows does.
// Without one the alpha means nothing on screen: the window is cut to the
// pixels at least half opaque in the picture drawn whole, so the corners show
// the desktop and the rest stays on screen at any opacity.
void GtkLayeredFormPeer::applyShape() {
    if (!picture_) return;
    if (composited()) {
        gtk_widget_shape_combine_region(window_.get(), nullptr);
        gtk::RegionPtr input = gtk::regionAbove(picture_.get(), 0, scale_);
        gtk_widget_input_shape_combine_region(window_.get(), input.get());
        gtk::shapeFrameInput(window_.get(), input.get());
    } else {
        gtk::RegionPtr inside = gtk::regionAbove(picture_.get(), kHalfOpaque, scale_);
        gtk_widget_input_shape_combine_region(window_.get(), nullptr);
        gtk_widget_shape_combine_region(window_.get(), inside.get());
        gtk::shapeFrameInput(window_.get(), inside.get());
    }
}

gboolean GtkLayeredFormPeer::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (peer.picture_)
        cairo_set_source_surface(cr, peer.picture_.get(), 0, 0);
    else
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    if (peer.picture_ && peer.width_ > 1) gtk::reportFirstFrame(peer.window_.get());
    markDrawn(&peer);
    return TRUE;
}

gboolean GtkLayeredFormPeer::onMapped(GtkWidget*, GdkEvent*, gpointer self) {
    // The frame exists only now.
    peerOf(self).applyShape();
    return FALSE;
}

// The picture is drawn again, faded or whole, and its shape cut anew.
void GtkLayeredFormPeer::onCompositedChanged(GdkScreen*, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    peer.applyShape();
    gtk_widget_queue_draw(peer.window_.get());
    gtk::intoSystem("Paint", [&] {
        if (peer.form_) peer.form_->requestRepaint();
    });
}

void GtkLayeredFormPeer::onScaleChanged(GObject*, GParamSpec*, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    gtk::intoSystem("Paint", [&] {
        if (peer.form_) peer.form_->requestRepaint();
    });
}

// ---------------------------------------------------------------- input

double GtkLayeredFormPeer::formX(double xRoot) const { return form_ ? xRoot - form_->left() : 0; }
double GtkLayeredFormPeer::formY(double yRoot) const { return form_ ? yRoot - form_->top() : 0; }

// A handler called from here may unload the form (detach nulls form_): form_
// is checked again before every use.
gboolean GtkLayeredFormPeer::onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    // The pair's second press came as a press already.
    if (event->type != GDK_BUTTON_PRESS) return TRUE;
    const std::optional<MouseButton> button = gtk::buttonOf(event->button);
    if (!button || !peer.form_) return TRUE;
    const Modifiers keys = gtk::modifiersOf(event->state);
    const double x = peer.formX(event->x_root), y = peer.formY(event->y_root);
    const bool pair = peer.clicks_.secondOfPair(event->button, event->time, event->x_root, event->y_root);
    gtk::intoSystem("WindowProc", [&] {
        if (button == MouseButton::Left) {
            // The widget gets keys only while it has the focus.
            if (GdkWindow* window = gtk_widget_get_window(peer.window_.get())) gdk_window_focus(window, event->time);
            if (pair) {
                if (peer.form_) peer.form_->dblClick(keys);
                return;
            }
        }
        if (peer.form_) peer.form_->mouseDown(*button, keys, x, y);
    });
    return TRUE;
}

gboolean GtkLayeredFormPeer::onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    const std::optional<MouseButton> button = gtk::buttonOf(event->button);
    if (!button || !peer.form_) return TRUE;
    const double x = peer.formX(event->x_root), y = peer.formY(event->y_root);
    gtk::intoSystem("WindowProc", [&] {
        if (peer.form_) peer.form_->mouseUp(*button, gtk::modifiersOf(event->state), x, y);
    });
    return TRUE;
}

gboolean GtkLayeredFormPeer::onMotion(GtkWidget*, GdkEventMotion* event, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    if (!peer.form_) return TRUE;
    const double x = peer.formX(event->x_root), y = peer.formY(event->y_root);
    gtk::intoSystem("WindowProc", [&] {
        if (peer.form_) peer.form_->mouseMove(gtk::buttonsHeld(event->state), gtk::modifiersOf(event->state), x, y);
    });
    return TRUE;
}

gboolean GtkLayeredFormPeer::onScroll(GtkWidget*, GdkEventScroll* event, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    int notches = 0;
    if (event->direction == GDK_SCROLL_UP) notches = 1;
    if (event->direction == GDK_SCROLL_DOWN) notches = -1;
    if (!notches || !peer.form_) return TRUE;
    const double x = peer.formX(event->x_root), y = peer.formY(event->y_root);
    gtk::intoSystem("WindowProc", [&] {
        const WheelTurn turn{notches, gtk::modifiersOf(event->state), gtk::buttonsHeld(event->state)};
        if (peer.form_) peer.form_->mouseWheel(turn, x, y);
    });
    return TRUE;
}

gboolean GtkLayeredFormPeer::onKey(GtkWidget*, GdkEventKey* event, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    const Key key = gtk::keyOf(event->keyval);
    if (key == Key::Unknown || !peer.form_) return FALSE;
    const bool pressed = event->type == GDK_KEY_PRESS;
    const Modifiers keys = gtk::modifiersAfterKey(event->keyval, event->state, pressed);
    gtk::intoSystem("WindowProc", [&] {
        if (pressed) {
            if (peer.form_) peer.form_->keyDown(key, keys);
            // Alt+F4 closes as on Windows, where no window manager took it first.
            if (key == Key::F4 && keys == Modifiers{.alt = true} && peer.form_) peer.form_->close();
        } else if (peer.form_) {
            peer.form_->keyUp(key, keys);
        }
    });
    return TRUE;
}

// Closing from outside (Alt+F4 in the window manager, a session ending) asks
// the form; the window itself goes only when the form unloads it.
gboolean GtkLayeredFormPeer::onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    GtkLayeredFormPeer& peer = peerOf(self);
    gtk::intoSystem("WindowProc", [&] {
        if (peer.form_) peer.form_->close();
    });
    return TRUE;
}

}  // namespace tk
