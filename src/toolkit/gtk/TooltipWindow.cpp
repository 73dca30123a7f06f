// A tooltip window of its own for one parent widget: a title with an
// information icon, the text with its line breaks, the colours asked for. It
// watches the pointer itself: it shows once the pointer has rested over the
// parent for the initial delay and hides when it leaves or time runs out. It
// looks only while the pointer is inside the parent's window, so an idle
// program is not woken.
#include "toolkit/gtk/GtkWindows.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "toolkit/gtk/Owned.h"

namespace tk {

namespace {

constexpr guint kWatchMs = 50;

std::string cssColour(std::uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    return text;
}

}  // namespace

class TooltipPopup {
public:
    explicit TooltipPopup(const TooltipWindowSpec& spec) : spec_(spec), parent_(reinterpret_cast<GtkWidget*>(spec.parent)) {
        window_.reset(gtk_window_new(GTK_WINDOW_POPUP));
        GtkWidget* window = window_.get();
        gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_TOOLTIP);
        gtk_widget_set_name(window, "orvelle-tooltip");
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
        gtk_container_set_border_width(GTK_CONTAINER(box), 6);
        if (!spec.title.empty() || spec.icon != 0) {
            GtkWidget* heading = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
            if (spec.icon != 0)
                gtk_box_pack_start(GTK_BOX(heading), gtk_image_new_from_icon_name("dialog-information", GTK_ICON_SIZE_MENU),
                                   FALSE, FALSE, 0);
            GtkWidget* title = gtk_label_new(nullptr);
            gtk::GCharPtr markup(g_markup_printf_escaped("<b>%s</b>", spec.title.c_str()));
            gtk_label_set_markup(GTK_LABEL(title), markup.get());
            gtk_box_pack_start(GTK_BOX(heading), title, FALSE, FALSE, 0);
            gtk_box_pack_start(GTK_BOX(box), heading, FALSE, FALSE, 0);
        }
        // The text comes with its lines broken where the system wants them.
        GtkWidget* text = gtk_label_new(spec.text.c_str());
        gtk_label_set_xalign(GTK_LABEL(text), 0);
        gtk_box_pack_start(GTK_BOX(box), text, FALSE, FALSE, 0);
        gtk_container_add(GTK_CONTAINER(window), box);
        std::string css = "#orvelle-tooltip { border: 1px solid #767676; ";
        if (spec.balloon) css += "border-radius: 6px; ";
        if (spec.backColour) css += "background-color: " + cssColour(*spec.backColour) + "; ";
        css += "} ";
        if (spec.textColour) css += "#orvelle-tooltip label { color: " + cssColour(*spec.textColour) + "; }";
        gtk::GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
        gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
        applyCss(window, GTK_STYLE_PROVIDER(provider.get()));
        if (parent_) {
            g_object_add_weak_pointer(G_OBJECT(parent_), reinterpret_cast<gpointer*>(&parent_));
            GtkWidget* top = gtk_widget_get_toplevel(parent_);
            if (GTK_IS_WINDOW(top)) {
                top_ = top;
                g_object_add_weak_pointer(G_OBJECT(top_), reinterpret_cast<gpointer*>(&top_));
                gtk_widget_add_events(top_, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK);
                g_signal_connect(top_, "enter-notify-event", G_CALLBACK(onEnter), this);
                g_signal_connect(top_, "leave-notify-event", G_CALLBACK(onLeave), this);
            }
            // Made at a pointer move over the parent: the pointer is there now.
            startWatch();
        }
    }

    // The parent and its window are not ours: watched by weak pointers,
    // which GTK clears when it destroys them. Our own window goes with window_.
    ~TooltipPopup() {
        if (watch_) g_source_remove(watch_);
        if (top_) {
            g_signal_handlers_disconnect_by_data(top_, this);
            g_object_remove_weak_pointer(G_OBJECT(top_), reinterpret_cast<gpointer*>(&top_));
        }
        if (parent_) g_object_remove_weak_pointer(G_OBJECT(parent_), reinterpret_cast<gpointer*>(&parent_));
    }
    TooltipPopup(const TooltipPopup&) = delete;
    TooltipPopup& operator=(const TooltipPopup&) = delete;

    NativeHandle handle() const { return reinterpret_cast<NativeHandle>(window_.get()); }

private:
    static void applyCss(GtkWidget* widget, GtkStyleProvider* provider) {
        gtk_style_context_add_provider(gtk_widget_get_style_context(widget), provider,
                                       GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        if (GTK_IS_CONTAINER(widget))
            gtk_container_foreach(
                GTK_CONTAINER(widget), [](GtkWidget* child, gpointer data) { applyCss(child, GTK_STYLE_PROVIDER(data)); },
                provider);
    }

    // Where the pointer is, in the parent's own coordinates; false when it is
    // not over the parent.
    bool pointerOverParent(int& rootX, int& rootY) const {
        if (!parent_ || !gtk_widget_get_mapped(parent_)) return false;
        GdkWindow* window = gtk_widget_get_window(parent_);
        GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(parent_));
        if (!window || !seat) return false;
        GdkDevice* pointer = gdk_seat_get_pointer(seat);
        gdk_device_get_position(pointer, nullptr, &rootX, &rootY);
        GtkWidget* top = gtk_widget_get_toplevel(parent_);
        GdkWindow* topWindow = gtk_widget_get_window(top);
        if (!topWindow) return false;
        int originX = 0, originY = 0;
        gdk_window_get_origin(topWindow, &originX, &originY);
        int x = rootX - originX, y = rootY - originY;
        if (top != parent_ && !gtk_widget_translate_coordinates(top, parent_, x, y, &x, &y)) return false;
        GtkAllocation area;
        gtk_widget_get_allocation(parent_, &area);
        return x >= 0 && y >= 0 && x < area.width && y < area.height;
    }

    void startWatch() {
        if (!watch_) watch_ = g_timeout_add(kWatchMs, onWatch, this);
    }

    static gboolean onEnter(GtkWidget*, GdkEventCrossing*, gpointer self) {
        static_cast<TooltipPopup*>(self)->startWatch();
        return GDK_EVENT_PROPAGATE;
    }

    // Into one of the window's own children is no leaving.
    static gboolean onLeave(GtkWidget*, GdkEventCrossing* event, gpointer self) {
        auto* popup = static_cast<TooltipPopup*>(self);
        if (event->detail != GDK_NOTIFY_INFERIOR) popup->stopWatch();
        return GDK_EVENT_PROPAGATE;
    }

    static gboolean onWatch(gpointer self) {
        auto* popup = static_cast<TooltipPopup*>(self);
        popup->watch();
        return popup->watch_ ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    }

    void stopWatch() {
        gtk_widget_hide(window_.get());
        restedMs_ = shownMs_ = 0;
        expired_ = false;
        if (watch_) g_source_remove(watch_);
        watch_ = 0;
    }

    void watch() {
        int x = 0, y = 0;
        if (!pointerOverParent(x, y)) {
            // A hidden parent sends no leaving: it stops the watch itself.
            if (!parent_ || !gtk_widget_get_mapped(parent_)) {
                stopWatch();
                return;
            }
            gtk_widget_hide(window_.get());
            restedMs_ = shownMs_ = 0;
            expired_ = false;
            return;
        }
        if (expired_) return;
        if (!gtk_widget_get_visible(window_.get())) {
            restedMs_ += kWatchMs;
            if (restedMs_ >= spec_.initialDelayMs) show(x, y);
            return;
        }
        shownMs_ += kWatchMs;
        if (spec_.displayTimeMs > 0 && shownMs_ >= spec_.displayTimeMs) {
            gtk_widget_hide(window_.get());
            expired_ = true;
        }
    }

    // Below the pointer, or centred under the parent; kept on the monitor.
    void show(int pointerX, int pointerY) {
        gtk_widget_show_all(window_.get());
        int width = 0, height = 0;
        gtk_window_get_size(GTK_WINDOW(window_.get()), &width, &height);
        int x = pointerX + 12, y = pointerY + 20;
        if (spec_.centred) {
            GdkWindow* parentWindow = gtk_widget_get_window(gtk_widget_get_toplevel(parent_));
            int originX = 0, originY = 0;
            gdk_window_get_origin(parentWindow, &originX, &originY);
            GtkAllocation area;
            gtk_widget_get_allocation(parent_, &area);
            x = originX + area.x + area.width / 2 - width / 2;
            y = originY + area.y + area.height + 4;
        }
        GdkRectangle screen;
        gdk_monitor_get_geometry(gdk_display_get_monitor_at_point(gtk_widget_get_display(window_.get()), pointerX, pointerY),
                                 &screen);
        x = std::clamp(x, screen.x, std::max(screen.x, screen.x + screen.width - width));
        if (y + height > screen.y + screen.height) y = pointerY - height - 4;
        gtk_window_move(GTK_WINDOW(window_.get()), x, y);
        shownMs_ = 0;
    }

    TooltipWindowSpec spec_;
    GtkWidget* parent_;
    gtk::OwnedWidget window_{this};
    GtkWidget* top_ = nullptr;  // the parent's window, whose crossings start and stop the watch
    guint watch_ = 0;
    int restedMs_ = 0, shownMs_ = 0;
    bool expired_ = false;
};

void TooltipPopupDelete::operator()(TooltipPopup* popup) const { delete popup; }

NativeHandle GtkWindows::createTooltipWindow(const TooltipWindowSpec& spec) {
    std::unique_ptr<TooltipPopup, TooltipPopupDelete> popup(new TooltipPopup(spec));
    const NativeHandle handle = popup->handle();
    tooltips_[handle] = std::move(popup);
    return handle;
}

void GtkWindows::destroyTooltipWindow(NativeHandle window) { tooltips_.erase(window); }

}  // namespace tk
