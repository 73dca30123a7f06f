/*
 * Keeps a form's geometry, visibility and widgets, and forwards each change to its native peer
 * once it is loaded. Repaint requests from the form and its widgets fold into one pending repaint.
 * paint() draws that repaint widget by widget into clipped areas and presents it to the peer.
 * Presses and wheel turns go to the topmost widget under the pointer; other input goes to the
 * form's handlers. Unloading hands the peer and widgets to the retirement list.
 */
#include "toolkit/WidgetForm.h"

#include <cmath>

#include "toolkit/Retired.h"

namespace tk {

void Widget::requestRepaint() {
    // Counted even while no form holds the widget.
    ++repaintRequests_;
    if (form_) form_->requestRepaint();
}

void Widget::setTooltipText(const std::string& text) {
    if (text == tooltip_) return;
    tooltip_ = text;
    if (form_) form_->widgetTooltipChanged();
}

WidgetForm::WidgetForm(std::string caption, int width, int height)
    : caption_(std::move(caption)), width_(width), height_(height) {}

WidgetForm::~WidgetForm() { unload(); }

void WidgetForm::move(int left, int top) {
    if (left == left_ && top == top_) return;
    left_ = left, top_ = top;
    if (peer_) peer_->positionChanged();
}

void WidgetForm::load() {
    // A second load keeps the existing peer; a new peer starts with no repaint pending, so the
    // request below reaches it.
    if (peer_) return;
    peer_ = windows().createPeer(*this);
    repaintPending_ = false;
    requestRepaint();
}

void WidgetForm::unload() {
    if (peer_) peer_->detach();
    visible_ = false;
    repaintPending_ = false;
    // An unload may come from inside one of these objects' own handlers.
    retire(std::move(peer_));
    for (auto& widget : widgets_) {
        // Cleared so that a retired widget's later repaint or tooltip change no longer reaches
        // this form.
        widget->form_ = nullptr;
        retire(std::move(widget));
    }
    widgets_.clear();
}

void WidgetForm::show() {
    load();
    if (visible_) return;
    visible_ = true;
    peer_->visibilityChanged();
}

void WidgetForm::hide() {
    if (!visible_) return;
    visible_ = false;
    if (peer_) peer_->visibilityChanged();
}

void WidgetForm::setShowInTaskbar(bool on) {
    if (on == showInTaskbar_) return;
    showInTaskbar_ = on;
    if (peer_) peer_->taskbarChanged();
}

void WidgetForm::setZLevel(ZLevel level) {
    zLevel_ = level;
    if (peer_) peer_->zLevelChanged();
}

NativeHandle WidgetForm::handle() const { return peer_ ? peer_->handle() : 0; }

void WidgetForm::adopt(std::unique_ptr<Widget> widget, const std::string& key, double x, double y,
                       double width, double height) {
    widget->key_ = key;
    widget->x_ = x, widget->y_ = y, widget->width_ = width, widget->height_ = height;
    widget->form_ = this;
    widgets_.push_back(std::move(widget));
    requestRepaint();
}

void WidgetForm::removeAllWidgets() {
    for (auto& widget : widgets_) {
        widget->form_ = nullptr;
        retire(std::move(widget));
    }
    widgets_.clear();
    requestRepaint();
}

Widget* WidgetForm::widgetAt(double x, double y) const {
    // The last added lies on top.
    for (auto it = widgets_.rbegin(); it != widgets_.rend(); ++it) {
        const Widget& w = **it;
        // Half-open: a widget at x 0 with width 10 takes points from 0 up to, but not including,
        // 10.
        if (x >= w.x_ && y >= w.y_ && x < w.x_ + w.width_ && y < w.y_ + w.height_) return it->get();
    }
    return nullptr;
}

void WidgetForm::requestRepaint() {
    // At most one repaint is scheduled until paint() runs; requests made in between are absorbed.
    if (!peer_ || repaintPending_) return;
    repaintPending_ = true;
    peer_->scheduleRepaint();
}

void WidgetForm::paintPending() {
    if (repaintPending_) paint();
}

void WidgetForm::paint() {
    // Cleared before drawing, so a request made during painting schedules a new repaint.
    repaintPending_ = false;
    if (!peer_) return;
    DrawingContext cc;
    for (const auto& widget : widgets_) {
        cc.save();
        cc.translate(widget->x_, widget->y_);
        // A widget draws only inside its own area.
        cc.clipTo(cc.transform().mapRect(0, 0, widget->width_, widget->height_));
        widget->paint(cc, widget->width_, widget->height_);
        cc.restore();
    }
    // The surface reaches from the window's origin to the far corner of what
    // was drawn, so its cost follows the picture and not the form's size.
    paintedBounds_ = cc.bounds();
    // Drawn bounds ending at right 120.3 and bottom 40 give a 121 by 40 surface; if nothing was
    // drawn, the surface is 0 by 0.
    surfaceWidth_ = paintedBounds_.empty() ? 0 : static_cast<int>(std::ceil(paintedBounds_.right));
    surfaceHeight_ = paintedBounds_.empty() ? 0 : static_cast<int>(std::ceil(paintedBounds_.bottom));
    if (surfaceWidth_ <= 0 || surfaceHeight_ <= 0) surfaceWidth_ = surfaceHeight_ = 0;
    ++paintCount_;
    peer_->present(cc, surfaceWidth_, surfaceHeight_);
}

void WidgetForm::mouseDown(MouseButton button, Modifiers keys, double x, double y) {
    // Coordinates are made relative to the widget's top-left corner.
    if (Widget* widget = widgetAt(x, y)) widget->mouseDown(button, keys, x - widget->x_, y - widget->y_);
}

void WidgetForm::mouseUp(MouseButton button, Modifiers keys, double x, double y) {
    // The handler is copied, so it stays alive even if the call replaces onMouseUp.
    if (auto handler = onMouseUp) handler(button, keys, x, y);  // may unload this form
}

void WidgetForm::mouseMove(MouseButtons held, Modifiers keys, double x, double y) {
    if (auto handler = onMouseMove) handler(held, keys, x, y);  // may unload this form
}

void WidgetForm::mouseWheel(const WheelTurn& turn, double x, double y) {
    // Unlike a press, a wheel turn passes the point offset by the form's position, not relative to
    // the widget.
    if (Widget* widget = widgetAt(x, y)) widget->mouseWheel(turn, left_ + x, top_ + y);
}

void WidgetForm::dblClick(Modifiers keys) {
    if (auto handler = onDblClick) handler(keys);  // may unload this form
}

void WidgetForm::keyDown(Key key, Modifiers keys) {
    if (auto handler = onKeyDown) handler(key, keys);  // may unload this form
}

void WidgetForm::keyUp(Key key, Modifiers keys) {
    if (auto handler = onKeyUp) handler(key, keys);  // may unload this form
}

void WidgetForm::close() {
    if (auto handler = onClose) handler();  // may unload this form
}

void WidgetForm::widgetTooltipChanged() {
    if (peer_) peer_->tooltipChanged();
}

}  // namespace tk
