#include "toolkit/gtk/Owned.h"

namespace tk::gtk {

namespace {

// Internal children too (a scrolled window's bars, a combo box's button).
void disconnectTree(GtkWidget* widget, gpointer listener) {
    g_signal_handlers_disconnect_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, listener);
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), disconnectTree, listener);
}

}  // namespace

void OwnedWidget::reset(GtkWidget* widget) {
    release();
    widget_ = GTK_WIDGET(g_object_ref_sink(widget));
    g_signal_connect(widget_, "destroy", G_CALLBACK(onDestroy), this);
}

void OwnedWidget::keep(gpointer object) {
    if (object && get()) kept_.emplace_back(G_OBJECT(g_object_ref(object)));
}

// Our handler runs before the widget's own: a container still holds its children.
void OwnedWidget::onDestroy(GtkWidget* widget, gpointer data) {
    auto* self = static_cast<OwnedWidget*>(data);
    self->destroyed_ = true;
    if (self->listener_) {
        disconnectTree(widget, self->listener_);
        for (const auto& object : self->kept_)
            g_signal_handlers_disconnect_matched(object.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, self->listener_);
    }
    self->kept_.clear();
}

void OwnedWidget::release() {
    if (!widget_) return;
    if (!destroyed_) gtk_widget_destroy(widget_);
    g_object_unref(widget_);
    widget_ = nullptr;
    destroyed_ = false;
}

}  // namespace tk::gtk
