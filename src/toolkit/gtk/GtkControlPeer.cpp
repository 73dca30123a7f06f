#include "toolkit/gtk/GtkControlPeer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/Form.h"
#include "toolkit/WidgetForm.h"
#include "toolkit/gtk/Dispatch.h"
#include "toolkit/gtk/GtkControlBox.h"
#include "toolkit/gtk/MouseKeys.h"

namespace tk::gtk {

namespace {

const char kPeerKey[] = "orvelle-control-peer";
unsigned long raises = 0;  // counts bringToFront calls: the latest is on top

// Unset, the font's own colour counts only when it is not plain black.
std::optional<Colour> textColourOf(const Control& control) {
    if (control.foreColour()) return control.foreColour();
    if (control.font().colour != 0) return control.font().colour;
    return std::nullopt;
}

// The control box that an event's window belongs to.
GtkWidget* boxOfCurrentEvent() {
    GdkEvent* event = gtk_get_current_event();
    if (!event) return nullptr;
    GtkWidget* widget = gtk_get_event_widget(event);
    gdk_event_free(event);
    while (widget && !isControlBox(widget)) widget = gtk_widget_get_parent(widget);
    return widget;
}

gboolean stopPropagation(GtkWidget*, GdkEvent*, gpointer) { return GDK_EVENT_STOP; }

// Forms are laid out for the Windows faces: a wider face, or one larger
// than the layout allows for, is made smaller until the text fits its control,
// down to a quarter of its size, to within a 256th of the size.
constexpr double kSmallestTextScale = 0.25;
constexpr int kFitSteps = 8;

}  // namespace

// ---------------------------------------------------------------- life

GtkControlPeer::GtkControlPeer(Control& control, std::shared_ptr<GtkFormContext> context)
    : control_(control), context_(std::move(context)) {
    const auto& controls = control.form().controls();
    creationIndex_ = static_cast<long>(controls.size());  // not yet in the list while the form adds it
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].get() == &control) creationIndex_ = static_cast<long>(i);
}

void GtkControlPeer::build() {
    if (box_.made() || !context_->window()) return;
    if (const Frame* frame = control_.container())
        if (auto* peer = dynamic_cast<GtkControlPeer*>(frame->peer())) peer->build();
    box_.reset(controlBoxNew());
    g_object_set_data(G_OBJECT(box_.get()), kPeerKey, this);
    buildNative();
}

NativeHandle GtkControlPeer::handle() const {
    if (!box_.made() && context_->build) context_->build();
    return reinterpret_cast<NativeHandle>(box_.get());
}

void GtkControlPeer::create(GtkWidget* native) {
    native_ = native;
    GtkWidget* box = box_.get();
    gtk_container_add(GTK_CONTAINER(box), native);
    gtk_widget_show(native);
    gtk_widget_set_visible(box, control_.visible());
    gtk_widget_set_sensitive(enabledTarget(), control_.enabled());
    connectMouse();
    g_signal_connect_swapped(box, "realize", G_CALLBACK(+[](GtkControlPeer* self) { self->restackSiblings(); }), this);
    style_.attach(box);
    if (GtkWidget* fixed = containerFixed()) gtk_fixed_put(GTK_FIXED(fixed), box, 0, 0);
    applyStyle();
    applyGeometry();
    applyTooltip();
    applyFocusChain();
}

// Runs between events, or when the form itself goes; the box goes with
// box_, unless its frame or window took it already.
GtkControlPeer::~GtkControlPeer() {
    if (GtkWidget* box = box_.get()) g_object_set_data(G_OBJECT(box), kPeerKey, nullptr);
}

GtkControlPeer* GtkControlPeer::of(GtkWidget* box) {
    return box ? static_cast<GtkControlPeer*>(g_object_get_data(G_OBJECT(box), kPeerKey)) : nullptr;
}

GtkWidget* GtkControlPeer::containerFixed() const {
    if (const Frame* frame = control_.container())
        if (auto* peer = dynamic_cast<GtkControlPeer*>(frame->peer())) return peer->inside();
    return context_->client();
}

// ---------------------------------------------------------------- mirrored state

void GtkControlPeer::changed(Aspect aspect) {
    if (aspect == Aspect::ZOrder) raisedAt_ = ++raises;
    if (!box_.get()) return;  // mirrored whole when it is built; nothing left to mirror once destroyed
    switch (aspect) {
    case Aspect::Geometry: applyGeometry(); break;
    case Aspect::Visible: gtk_widget_set_visible(box_.get(), control_.visible()); break;
    case Aspect::Enabled: gtk_widget_set_sensitive(enabledTarget(), control_.enabled()); break;
    case Aspect::Font:
    case Aspect::Colours: applyStyle(); break;
    case Aspect::Tooltip: applyTooltip(); break;
    case Aspect::ZOrder: restackSiblings(); break;
    default: break;
    }
    mirror(aspect);
}

void GtkControlPeer::applyGeometry() {
    const PixelRect r = context_->dpi.pixels(control_.rect());
    GtkWidget* box = box_.get();
    setControlBoxSize(box, r.width(), r.height());
    if (r.width() != fittedTo_.width() || r.height() != fittedTo_.height()) applyStyle();
    if (GtkWidget* fixed = gtk_widget_get_parent(box)) {
        int x = 0, y = 0;
        gtk_container_child_get(GTK_CONTAINER(fixed), box, "x", &x, "y", &y, nullptr);
        if (x != r.left || y != r.top) gtk_fixed_move(GTK_FIXED(fixed), box, r.left, r.top);
    }
}

bool GtkControlPeer::loadStyle(double textScale) {
    std::string css = std::string(textSelector()) + " { " + cssFont(control_.font(), context_->dpi, textScale);
    if (const auto colour = textColourOf(control_)) css += " color: " + cssColour(*colour) + ";";
    css += " }\n";
    if (const auto& back = control_.backColour())
        css += std::string(backSelector()) + " { background-color: " + cssColour(*back) + "; background-image: none; }\n";
    return style_.load(css + extraCss());
}

bool GtkControlPeer::textFits(int width, int height, double) const {
    GtkWidget* holder = textHolder();
    int needWidth = 0, needHeight = 0;
    gtk_widget_get_preferred_width(holder, &needWidth, nullptr);
    gtk_widget_get_preferred_height_for_width(holder, std::max(width, needWidth), &needHeight, nullptr);
    return needWidth <= width && needHeight <= height;
}

// The largest text that fits, found by halving the range: wrapped text does
// not shrink in proportion to its size.
void GtkControlPeer::applyStyle() {
    const PixelRect r = context_->dpi.pixels(control_.rect());
    fittedTo_ = r;
    const bool changed = loadStyle(1);
    if (!textHolder() || r.width() <= 0 || r.height() <= 0) return;
    if (changed) style_.settle();
    if (textFits(r.width(), r.height(), 1)) return;
    double fits = kSmallestTextScale, overflows = 1;
    for (int step = 0; step < kFitSteps; ++step) {
        const double middle = (fits + overflows) / 2;
        loadStyle(middle);
        style_.settle();
        (textFits(r.width(), r.height(), middle) ? fits : overflows) = middle;
    }
    loadStyle(fits);
}

void GtkControlPeer::applyTooltip() {
    const std::string& text = control_.tooltipText();
    gtk_widget_set_tooltip_text(box_.get(), text.empty() ? nullptr : text.c_str());
}

// Tab goes through the controls in their creation order, as on Windows.
void GtkControlPeer::applyFocusChain() {
    GtkWidget* fixed = gtk_widget_get_parent(box_.get());
    if (!fixed) return;
    GList* chain = nullptr;
    for (const auto& sibling : control_.form().controls()) {
        if (sibling->container() != control_.container()) continue;
        GtkControlPeer* peer = sibling.get() == &control_ ? this : dynamic_cast<GtkControlPeer*>(sibling->peer());
        if (peer && peer->box()) chain = g_list_prepend(chain, peer->box());
    }
    chain = g_list_reverse(chain);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS  // GTK 3 has no other way to set the order
    gtk_container_set_focus_chain(GTK_CONTAINER(fixed), chain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(chain);
}

// A control created earlier lies above one created later; the one raised last
// above all. Other widgets of the container (a group box) lie below them.
std::vector<GtkWidget*> GtkControlPeer::stackedChildren(GtkWidget* fixed) {
    std::vector<std::pair<std::pair<int, long>, GtkWidget*>> keyed;
    GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
    for (GList* child = children; child; child = child->next) {
        auto* widget = static_cast<GtkWidget*>(child->data);
        const GtkControlPeer* peer = isControlBox(widget) ? of(widget) : nullptr;
        std::pair<int, long> key{-1, 0};
        if (peer) key = peer->raisedAt_ ? std::pair<int, long>{1, long(peer->raisedAt_)} : std::pair<int, long>{0, -peer->creationIndex_};
        keyed.push_back({key, widget});
    }
    g_list_free(children);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<GtkWidget*> bottomUp;
    for (const auto& entry : keyed) bottomUp.push_back(entry.second);
    return bottomUp;
}

// GTK draws a container's children in the order they were added; the model's
// order is drawn here instead.
gboolean GtkControlPeer::drawStacked(GtkWidget* fixed, cairo_t* cr, gpointer) {
    for (GtkWidget* child : stackedChildren(fixed)) gtk_container_propagate_draw(GTK_CONTAINER(fixed), child, cr);
    return GDK_EVENT_STOP;
}

void GtkControlPeer::keepStacked(GtkWidget* fixed) { g_signal_connect(fixed, "draw", G_CALLBACK(drawStacked), nullptr); }

// The pointer finds the boxes' windows in the same order. Boxes realize in any
// order (a hidden one when first shown), so every realize stacks them again.
void GtkControlPeer::restackSiblings() {
    GtkWidget* fixed = gtk_widget_get_parent(box_.get());
    if (!fixed) return;
    for (GtkWidget* child : stackedChildren(fixed))
        if (isControlBox(child) && gtk_widget_get_realized(child)) gdk_window_raise(gtk_widget_get_window(child));
    gtk_widget_queue_draw(fixed);
}

bool GtkControlPeer::focusNextControl() {
    bool after = false;
    for (const auto& other : control_.form().controls()) {
        if (other.get() == &control_) {
            after = true;
            continue;
        }
        auto* peer = after ? dynamic_cast<GtkControlPeer*>(other->peer()) : nullptr;
        if (!peer || !peer->box() || !other->shown() || !other->enabled()) continue;
        if (gtk_widget_child_focus(peer->box(), GTK_DIR_TAB_FORWARD)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- input

// The mouse is reported raw and then left to the native widget; pairing a
// release with its press is the form's. The box watches the buttons before
// its widgets do (capture phase), so a widget that keeps an event for itself
// still lets it be reported; each press is reported by the innermost control
// only, and goes no further up than its box. A release also comes to the box
// the pointer is over when that is not the one pressed: a press that hides
// its control (a picture swapped for its pressed look) ends GTK's grab. The
// form takes the first report of a release; any other goes nowhere.
void GtkControlPeer::connectMouse() {
    GtkWidget* box = box_.get();
    gtk_widget_add_events(box, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK);
    // box_ holds them and lets them go as the box is destroyed: a controller must go before its widget.
    const GObjectPtr<GtkGesture> press(gtk_gesture_multi_press_new(box));
    gtk_gesture_single_set_button(GTK_GESTURE_SINGLE(press.get()), 0);
    gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(press.get()), GTK_PHASE_CAPTURE);
    g_signal_connect(press.get(), "pressed", G_CALLBACK(onPressed), this);
    g_signal_connect(press.get(), "released", G_CALLBACK(onReleased), this);
    box_.keep(press.get());
    const GObjectPtr<GtkEventController> motion(gtk_event_controller_motion_new(box));
    gtk_event_controller_set_propagation_phase(motion.get(), GTK_PHASE_CAPTURE);
    g_signal_connect(motion.get(), "motion", G_CALLBACK(onMotion), this);
    box_.keep(motion.get());
    g_signal_connect(box, "button-release-event", G_CALLBACK(onRelease), this);
    for (const char* signal : {"button-press-event", "motion-notify-event"})
        g_signal_connect(box, signal, G_CALLBACK(stopPropagation), this);
}

bool GtkControlPeer::ownsCurrentEvent() const { return boxOfCurrentEvent() == box_.get(); }

template <class Buttons>
void GtkControlPeer::report(void (Control::*event)(Buttons, Modifiers, double, double), Buttons buttons, double x,
                            double y) {
    if (Control* target = control())
        (target->*event)(buttons, modifiersOf(currentEventState()), context_->twipsX(x), context_->twipsY(y));
}

void GtkControlPeer::onPressed(GtkGestureMultiPress* gesture, gint count, gdouble x, gdouble y, gpointer data) {
    auto* self = static_cast<GtkControlPeer*>(data);
    const std::optional<MouseButton> button = buttonOf(gtk_gesture_single_get_current_button(GTK_GESTURE_SINGLE(gesture)));
    if (!button || !self->ownsCurrentEvent()) return;
    intoSystem("WindowProc", [&] {
        if (button == MouseButton::Left && count >= 2) {
            if (Control* target = self->control()) target->userDblClick();
        } else {
            self->report(&Control::userMouseDown, *button, x, y);
        }
    });
}

void GtkControlPeer::onReleased(GtkGestureMultiPress*, gint, gdouble, gdouble, gpointer data) {
    auto* self = static_cast<GtkControlPeer*>(data);
    GdkEvent* event = gtk_get_current_event();
    if (!event) return;
    if (event->type == GDK_BUTTON_RELEASE && self->control())
        intoSystem("WindowProc", [&] { self->context_->reportRelease(event->button); });
    gdk_event_free(event);
}

gboolean GtkControlPeer::onRelease(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<GtkControlPeer*>(data);
    if (event->type == GDK_BUTTON_RELEASE && self->control())
        intoSystem("WindowProc", [&] { self->context_->reportRelease(*event); });
    return GDK_EVENT_STOP;
}

void GtkControlPeer::onMotion(GtkEventControllerMotion*, gdouble x, gdouble y, gpointer data) {
    auto* self = static_cast<GtkControlPeer*>(data);
    if (!self->ownsCurrentEvent()) return;
    intoSystem("WindowProc", [&] { self->report(&Control::userMouseMove, buttonsHeld(currentEventState()), x, y); });
}

}  // namespace tk::gtk
