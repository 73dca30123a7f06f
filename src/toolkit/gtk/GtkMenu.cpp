#include "toolkit/gtk/GtkMenu.h"

#include <gtk/gtk.h>

#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

namespace {

struct Tracking {
    const MenuItem* chosen = nullptr;
    GMainLoop* loop = nullptr;
};

void onActivate(GtkMenuItem* widget, gpointer data) {
    auto* tracking = static_cast<Tracking*>(data);
    tracking->chosen = static_cast<const MenuItem*>(g_object_get_data(G_OBJECT(widget), "orvelle-item"));
}

// The shell closes before the chosen item is activated: the loop ends a
// moment later, once the activation is in.
void onDeactivate(GtkMenuShell*, gpointer data) {
    auto* tracking = static_cast<Tracking*>(data);
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        [](gpointer loop) {
            g_main_loop_quit(static_cast<GMainLoop*>(loop));
            return G_SOURCE_REMOVE;
        },
        g_main_loop_ref(tracking->loop), reinterpret_cast<GDestroyNotify>(g_main_loop_unref));
}

GtkWidget* buildMenu(const MenuItem& parent, Tracking& tracking) {
    GtkWidget* menu = gtk_menu_new();
    for (const MenuItem& item : parent.children) {
        if (!item.visible) continue;
        if (item.separator()) {
            gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_separator_menu_item_new());
            continue;
        }
        // Empty text would make a row too small to choose: a blank keeps it.
        const std::string caption = item.caption.empty() ? " " : mnemonicCaption(item.caption);
        GtkWidget* row = item.checked ? gtk_check_menu_item_new_with_mnemonic(caption.c_str())
                                      : gtk_menu_item_new_with_mnemonic(caption.c_str());
        if (item.checked) gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(row), TRUE);
        gtk_widget_set_sensitive(row, item.enabled);
        if (!item.children.empty()) {
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(row), buildMenu(item, tracking));
        } else {
            g_object_set_data(G_OBJECT(row), "orvelle-item", const_cast<MenuItem*>(&item));
            g_signal_connect(row, "activate", G_CALLBACK(onActivate), &tracking);
        }
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), row);
    }
    gtk_widget_show_all(menu);
    return menu;
}

// Asked for outside any event of ours (a timer, a key elsewhere), the menu
// opens at the pointer, wherever it is on the screen. GTK takes the pointer
// and the time from an event: one made here stands in for the missing press.
void popupAtPointerPlace(GtkMenu* menu) {
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkRectangle at{0, 0, 1, 1};
    gdk_device_get_position(pointer, nullptr, &at.x, &at.y);
    GdkWindow* root = gdk_get_default_root_window();
    GdkEvent* stand = gdk_event_new(GDK_MOTION_NOTIFY);
    stand->motion.window = GDK_WINDOW(g_object_ref(root));
    stand->motion.time = gtk_get_current_event_time();
    stand->motion.x = stand->motion.x_root = at.x;
    stand->motion.y = stand->motion.y_root = at.y;
    gdk_event_set_device(stand, pointer);
    gtk_menu_popup_at_rect(menu, root, &at, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, stand);
    gdk_event_free(stand);
}

}  // namespace

std::string mnemonicCaption(const std::string& caption) {
    std::string converted;
    for (size_t i = 0; i < caption.size(); ++i) {
        const char c = caption[i];
        if (c == '&' && i + 1 < caption.size()) {
            converted += caption[i + 1] == '&' ? "&" : "_";
            if (caption[i + 1] == '&') ++i;
        } else if (c == '_') {
            converted += "__";
        } else {
            converted += c;
        }
    }
    return converted;
}

const MenuItem* trackGtkPopupMenu(const MenuItem& root) {
    Tracking tracking;
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    tracking.loop = loop;
    {
        // Its rows' handlers point at tracking: they go with the menu, here.
        OwnedWidget menu(&tracking);
        menu.reset(buildMenu(root, tracking));
        g_signal_connect(menu.get(), "deactivate", G_CALLBACK(onDeactivate), &tracking);
        // The press that asked for the menu lets it tell a release that only
        // ends that press from one that chooses.
        GdkEvent* trigger = gtk_get_current_event();
        if (trigger && gdk_event_get_window(trigger))
            gtk_menu_popup_at_pointer(GTK_MENU(menu.get()), trigger);
        else
            popupAtPointerPlace(GTK_MENU(menu.get()));
        if (trigger) gdk_event_free(trigger);
        if (gtk_widget_get_visible(menu.get())) g_main_loop_run(loop);
    }
    g_main_loop_unref(loop);
    return tracking.chosen;
}

}  // namespace tk::gtk
