#include "toolkit/gtk/GtkFormPeer.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/FrameExtents.h"
#include "toolkit/gtk/GtkControlBox.h"
#include "toolkit/gtk/GtkControlPeer.h"
#include "toolkit/gtk/GtkControlStyle.h"
#include "toolkit/gtk/GtkFormContext.h"
#include "toolkit/gtk/GtkFormLook.h"
#include "toolkit/gtk/MouseKeys.h"
#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

namespace {

// Decorations in GTK's pixels: what the window manager says it will put
// around our windows, then what it put around the last one it framed.
FrameExtents& knownFrame() {
    static FrameExtents frame = askedFrameExtents();
    return frame;
}

// A size or place asked of the window manager is answered a little later:
// reports that come before the answer are the window's old state.
constexpr gint64 kAnswerWaitUs = 1000000;

class GtkFormPeer : public FormWindowPeer {
public:
    explicit GtkFormPeer(Form& form) : form_(&form), context_(std::make_shared<GtkFormContext>()) {
        context_->form = &form;
        context_->dpi = form.dpi();
        context_->build = [this] { build(); };
        // A hidden form follows the desktop's resolution too, so it shows at the right one.
        g_signal_connect(gtk_settings_get_default(), "notify::gtk-xft-dpi", G_CALLBACK(onResolution), this);
    }

    // Runs between events, never inside this window's own handlers. Control
    // peers may outlive it: their boxes stay theirs. The window goes with
    // window_, and this peer's handlers inside it.
    ~GtkFormPeer() override {
        context_->form = nullptr;
        context_->windowOwner = nullptr;
        context_->clientFixed = nullptr;
        context_->build = nullptr;
        g_signal_handlers_disconnect_matched(gtk_settings_get_default(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    }

    NativeHandle handle() const override {
        context_->build();
        return reinterpret_cast<NativeHandle>(window_.get());
    }

    std::unique_ptr<ControlPeer> createControlPeer(Control& control) override {
        return createGtkControlPeer(control, context_);
    }

    void detach() override {
        form_ = nullptr;
        context_->form = nullptr;
        if (GtkWidget* window = window_.get()) gtk_widget_hide(window);
    }

    void changed(FormAspect aspect) override {
        if (!form_) return;
        if (aspect == FormAspect::Dpi) context_->dpi = form_->dpi();
        const bool needsWindow = (aspect == FormAspect::Visible || aspect == FormAspect::Front) && form_->visible();
        if (needsWindow || aspect == FormAspect::Focus) build();
        if (!window_.get()) return;  // mirrored whole when the window is built; nothing left once destroyed
        switch (aspect) {
        case FormAspect::Geometry: applyGeometry(); break;
        case FormAspect::Visible: applyVisibility(); break;
        case FormAspect::State:
            if (form_->visible()) applyState();
            break;
        case FormAspect::Caption: gtk_window_set_title(GTK_WINDOW(window_.get()), form_->caption().c_str()); break;
        case FormAspect::Colours: applyColours(); break;
        case FormAspect::Focus: focusFirstControl(); break;
        case FormAspect::Resizable:
            gtk_window_set_resizable(GTK_WINDOW(window_.get()), form_->resizable());
            applyGeometry();
            // The window manager hears of the new size limits now, before any
            // request (a maximise) that they would refuse.
            if (gtk_widget_get_realized(window_.get())) gtk_container_check_resize(GTK_CONTAINER(window_.get()));
            break;
        case FormAspect::Dpi: break;
        case FormAspect::Painting: break;  // GTK draws once per frame anyway
        case FormAspect::Front:
            // Restored, raised and given the focus, as far as the window manager lets a program.
            if (form_->visible()) gtk_window_present(GTK_WINDOW(window_.get()));
            break;
        }
    }

private:
    // The window with the form's state, then every control's widgets, each
    // after the frame that holds it.
    void build() {
        if (window_.made() || !form_) return;
        const Form& form = *form_;
        window_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
        GtkWidget* window = window_.get();
        context_->windowOwner = &window_;
        useFormLook(window);
        gtk_window_set_title(GTK_WINDOW(window), form.caption().c_str());
        client_ = controlBoxNew();
        GtkWidget* fixed = gtk_fixed_new();
        GtkControlPeer::keepStacked(fixed);
        gtk_container_add(GTK_CONTAINER(client_), fixed);
        gtk_container_add(GTK_CONTAINER(window), client_);
        gtk_widget_show_all(client_);
        context_->clientFixed = fixed;
        style_.attach(client_);
        gtk_widget_add_events(client_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
        g_signal_connect(client_, "button-press-event", G_CALLBACK(onPress), this);
        g_signal_connect(client_, "button-release-event", G_CALLBACK(onRelease), this);
        g_signal_connect(client_, "motion-notify-event", G_CALLBACK(onMotion), this);
        g_signal_connect(window, "delete-event", G_CALLBACK(onDelete), this);
        g_signal_connect(window, "configure-event", G_CALLBACK(onConfigure), this);
        g_signal_connect(window, "window-state-event", G_CALLBACK(onWindowState), this);
        gtk_window_set_resizable(GTK_WINDOW(window), form.resizable());
        applyColours();
        applyGeometry();
        for (const auto& control : form.controls())
            if (auto* peer = dynamic_cast<GtkControlPeer*>(control->peer())) peer->build();
    }

    PixelRect modelInPixels() const { return form_->outerPixels(); }

    bool placedByWindowManager() const {
        const GdkWindowState state = windowState();
        return state & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN);
    }
    GdkWindowState windowState() const {
        GdkWindow* window = gtk_widget_get_window(window_.get());
        return window ? gdk_window_get_state(window) : GdkWindowState{};
    }

    // The window is placed by its frame's corner and sized by its client
    // area: the model's outer rectangle less the decorations. A window the
    // user may not resize is as large as its client box asks.
    void applyGeometry() {
        if (placedByWindowManager()) return;  // it keeps the model's rectangle for its restore
        const PixelRect outer = modelInPixels();
        const int width = std::max(1, outer.width() - knownFrame().width());
        const int height = std::max(1, outer.height() - knownFrame().height());
        GtkWindow* window = GTK_WINDOW(window_.get());
        if (form_->resizable())
            setControlBoxSize(client_, 1, 1);
        else
            setControlBoxSize(client_, width, height);
        const PixelRect now = windowInPixels();
        if (now == outer && gtk_widget_get_mapped(window_.get())) return;
        awaiting_ = outer;
        askedAt_ = g_get_monotonic_time();
        gtk_window_move(window, outer.left, outer.top);
        gtk_window_resize(window, width, height);
    }

    void applyState() {
        GtkWindow* window = GTK_WINDOW(window_.get());
        switch (form_->windowState()) {
        case WindowState::Minimised: gtk_window_iconify(window); break;
        case WindowState::Maximised:
            gtk_window_deiconify(window);
            gtk_window_maximize(window);
            break;
        case WindowState::Normal:
            gtk_window_deiconify(window);
            gtk_window_unmaximize(window);
            break;
        }
    }

    void applyVisibility() {
        GtkWidget* window = window_.get();
        if (!form_->visible()) {
            gtk_widget_hide(window);
            return;
        }
        applyState();
        if (form_->windowState() == WindowState::Minimised)
            gtk_widget_show(window);
        else
            gtk_window_present(GTK_WINDOW(window));
    }

    void applyColours() {
        const auto& back = form_->backColour();
        style_.load(back ? "controlbox { background-color: " + cssColour(*back) + "; }\n" : std::string());
    }

    void focusFirstControl() {
        gtk_window_present(GTK_WINDOW(window_.get()));
        gtk_window_set_focus(GTK_WINDOW(window_.get()), nullptr);
        gtk_widget_child_focus(client_, GTK_DIR_TAB_FORWARD);
    }

    // ------------------------------------------------------------ reports

    // The outer rectangle on screen, from the client area and the frame.
    PixelRect windowInPixels() const {
        GdkWindow* window = gtk_widget_get_window(window_.get());
        if (!window || !gtk_widget_get_mapped(window_.get())) return {};
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        const int width = gdk_window_get_width(window), height = gdk_window_get_height(window);
        return {x - knownFrame().left, y - knownFrame().top, x + width + knownFrame().right, y + height + knownFrame().bottom};
    }

    // The window manager's decorations, once it has put them on: a form
    // shown before that was sized by what it said it would put, and is sized
    // again.
    void measureFrame() {
        GdkWindow* window = gtk_widget_get_window(window_.get());
        if (!window || !gtk_widget_get_mapped(window_.get())) return;
        GdkRectangle frame{};
        gdk_window_get_frame_extents(window, &frame);
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        const int width = gdk_window_get_width(window), height = gdk_window_get_height(window);
        if (frame.width < width || frame.height < height) return;
        const FrameExtents measured{x - frame.x, frame.x + frame.width - x - width, y - frame.y,
                                    frame.y + frame.height - y - height};
        if (measured.left < 0 || measured.top < 0 || measured.right < 0 || measured.bottom < 0) return;
        if (measured == knownFrame()) return;
        knownFrame() = measured;
        applyGeometry();
    }

    // Only a difference the model's twips do not already round to is news.
    void reportGeometry() {
        if (!form_ || placedByWindowManager()) return;
        const PixelRect now = windowInPixels();
        if (now == PixelRect{}) return;
        if (askedAt_) {
            if (now != awaiting_ && g_get_monotonic_time() - askedAt_ < kAnswerWaitUs) return;
            askedAt_ = 0;
        }
        const PixelRect model = modelInPixels();
        if (now == model) return;
        const Rect twips = outerTwips(now, screenDpi(), context_->dpi);
        if (now.left != model.left || now.top != model.top) form_->userMoved(twips.left, twips.top);
        if (!form_ || (now.width() == model.width() && now.height() == model.height())) return;
        // The form may change the size a border drag proposes, as it does on Windows while sizing.
        int width = twips.width, height = twips.height;
        form_->userSizing(width, height);
        if (!form_) return;
        form_->userResized(width, height);
        if (form_ && (width != twips.width || height != twips.height)) applyGeometry();
    }

    static gboolean onConfigure(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        intoSystem("WindowProc", [&] {
            self->measureFrame();
            self->reportGeometry();
        });
        return GDK_EVENT_PROPAGATE;
    }

    static gboolean onWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        if (!self->form_ || !(event->changed_mask & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_MAXIMIZED)))
            return GDK_EVENT_PROPAGATE;
        const WindowState state = event->new_window_state & GDK_WINDOW_STATE_ICONIFIED   ? WindowState::Minimised
                                  : event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED ? WindowState::Maximised
                                                                                        : WindowState::Normal;
        intoSystem("WindowProc", [&] {
            self->form_->userStateChanged(state);
            // Back from maximised or minimised: the model's rectangle, which it kept.
            if (self->form_ && state == WindowState::Normal) self->applyGeometry();
        });
        return GDK_EVENT_PROPAGATE;
    }

    // The desktop's resolution changed (GTK scales by whole factors on its
    // own; this is the font resolution the twips are shown at): the form
    // takes it and keeps its size in twips.
    static void onResolution(GObject*, GParamSpec*, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        const Dpi now = screenDpi();
        if (!self->form_ || now == self->context_->dpi) return;
        intoSystem("WindowProc", [&] { self->form_->userDpiChanged(now, outerPixels(self->form_->rect(), now, now)); });
    }

    // The close box, or the window manager's close: the form decides; the
    // window goes only when the form unloads it.
    static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        intoSystem("WindowProc", [&] {
            if (self->form_) self->form_->userClose();
        });
        return GDK_EVENT_STOP;
    }

    // The pointer over the form itself, not over one of its controls (they
    // keep their events).
    template <class Buttons>
    void reportMouse(void (Form::*event)(Buttons, Modifiers, double, double), Buttons buttons, guint state,
                     double rootX, double rootY) {
        GdkWindow* window = gtk_widget_get_window(client_);
        if (!form_ || !window) return;
        int x = 0, y = 0;
        gdk_window_get_origin(window, &x, &y);
        (form_->*event)(buttons, modifiersOf(state), context_->twipsX(rootX - x), context_->twipsY(rootY - y));
    }

    static gboolean onPress(GtkWidget*, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        const std::optional<MouseButton> button = buttonOf(event->button);
        if (event->type != GDK_BUTTON_PRESS || !button) return GDK_EVENT_PROPAGATE;
        intoSystem("WindowProc", [&] {
            self->reportMouse(&Form::userMouseDown, *button, event->state, event->x_root, event->y_root);
        });
        return GDK_EVENT_STOP;
    }

    // A release over the form itself may end a press on one of its controls.
    static gboolean onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        if (event->type == GDK_BUTTON_RELEASE && self->form_)
            intoSystem("WindowProc", [&] { self->context_->reportRelease(*event); });
        return GDK_EVENT_STOP;
    }

    static gboolean onMotion(GtkWidget*, GdkEventMotion* event, gpointer data) {
        auto* self = static_cast<GtkFormPeer*>(data);
        intoSystem("WindowProc", [&] {
            self->reportMouse(&Form::userMouseMove, buttonsHeld(event->state),
                              event->state, event->x_root, event->y_root);
        });
        return GDK_EVENT_STOP;
    }

    Form* form_;
    std::shared_ptr<GtkFormContext> context_;
    OwnedWidget window_{this};
    GtkWidget* client_ = nullptr;  // the control box that fills the window, inside it
    ControlStyle style_;
    PixelRect awaiting_;
    gint64 askedAt_ = 0;
};

}  // namespace

}  // namespace tk::gtk

namespace tk {

std::unique_ptr<FormWindowPeer> makeGtkFormPeer(Form& form) { return std::make_unique<gtk::GtkFormPeer>(form); }

WindowSystem::FrameSize gtkFormFrame(const Form& form) {
    const Dpi dpi = form.dpi();
    return {dpi.twipsX(gtk::knownFrame().width()), dpi.twipsY(gtk::knownFrame().height())};
}

}  // namespace tk
