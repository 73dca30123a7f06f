/*
 * A GTK event box subtype whose size requests report exactly a stored width and height, whatever
 * its child asks for. Class init routes every preferred-size query to the two fields. Init zeroes
 * them and gives the box its own window. setControlBoxSize clamps the size and queues a resize
 * only on a real change.
 */
#include "toolkit/gtk/GtkControlBox.h"

#include <algorithm>

namespace {

// parent must stay first: GObject reaches the parent type's part at the instance's own address.
struct OrvelleControlBox {
    GtkEventBox parent;
    int width;
    int height;
};

struct OrvelleControlBoxClass {
    GtkEventBoxClass parentClass;
};

G_DEFINE_TYPE(OrvelleControlBox, orvelle_control_box, GTK_TYPE_EVENT_BOX)

OrvelleControlBox* self(GtkWidget* widget) { return G_TYPE_CHECK_INSTANCE_CAST(widget, orvelle_control_box_get_type(), OrvelleControlBox); }

void preferredWidth(GtkWidget* widget, gint* minimum, gint* natural) {
    *minimum = *natural = self(widget)->width;
}
void preferredHeight(GtkWidget* widget, gint* minimum, gint* natural) {
    *minimum = *natural = self(widget)->height;
}
// The offered height is ignored: the box never trades width for height, so every query gives one
// fixed answer.
void preferredWidthForHeight(GtkWidget* widget, gint, gint* minimum, gint* natural) {
    preferredWidth(widget, minimum, natural);
}
void preferredHeightForWidth(GtkWidget* widget, gint, gint* minimum, gint* natural) {
    preferredHeight(widget, minimum, natural);
}
void preferredHeightAndBaseline(GtkWidget* widget, gint, gint* minimum, gint* natural, gint* minimumBaseline,
                                gint* naturalBaseline) {
    preferredHeight(widget, minimum, natural);
    // -1 reports no baseline; GTK may pass null for either pointer, hence the checks.
    if (minimumBaseline) *minimumBaseline = -1;
    if (naturalBaseline) *naturalBaseline = -1;
}

void orvelle_control_box_class_init(OrvelleControlBoxClass* boxClass) {
    auto* widgetClass = GTK_WIDGET_CLASS(boxClass);
    widgetClass->get_preferred_width = preferredWidth;
    widgetClass->get_preferred_height = preferredHeight;
    widgetClass->get_preferred_width_for_height = preferredWidthForHeight;
    widgetClass->get_preferred_height_for_width = preferredHeightForWidth;
    widgetClass->get_preferred_height_and_baseline_for_width = preferredHeightAndBaseline;
    // Style sheets can select the box by this node name.
    gtk_widget_class_set_css_name(widgetClass, "controlbox");
}

void orvelle_control_box_init(OrvelleControlBox* box) {
    box->width = 0;
    box->height = 0;
    // Its own window: it clips what it holds, takes the pointer over all of
    // it, and stacks among its siblings as the control does.
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), TRUE);
}

}  // namespace

namespace tk::gtk {

GtkWidget* controlBoxNew() { return GTK_WIDGET(g_object_new(orvelle_control_box_get_type(), nullptr)); }

bool isControlBox(GtkWidget* widget) {
    // Also false for a null widget, so it can end a walk up through parents.
    return G_TYPE_CHECK_INSTANCE_TYPE(widget, orvelle_control_box_get_type());
}

void setControlBoxSize(GtkWidget* box, int width, int height) {
    OrvelleControlBox* b = self(box);
    // Example: (-5, 30) stores 0×30; a second call with (0, 30) returns at the next line without a
    // relayout.
    width = std::max(width, 0), height = std::max(height, 0);
    if (b->width == width && b->height == height) return;
    b->width = width, b->height = height;
    gtk_widget_queue_resize(box);
}

}  // namespace tk::gtk
