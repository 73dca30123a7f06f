#include "toolkit/Form.h"

#include <utility>

#include "toolkit/Retired.h"
#include "toolkit/WindowSystem.h"

namespace tk {

Form::Form(std::string name, std::string caption, const Rect& outer)
    : name_(std::move(name)), caption_(std::move(caption)), rect_(outer) {}

Form::~Form() {
    // Controls go first: their peers live in the form's native window.
    for (auto& timer : timers_) timer->setEnabled(false);
    for (auto& control : controls_) control->peer_.reset();
    if (peer_) peer_->detach();
}

void Form::announce(FormAspect aspect) {
    if (peer_) peer_->changed(aspect);
}

void Form::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    announce(FormAspect::Caption);
}

void Form::setRect(const Rect& rect) {
    if (rect == rect_) return;
    const bool resized = rect.width != rect_.width || rect.height != rect_.height;
    rect_ = rect;
    announce(FormAspect::Geometry);
    if (resized && onResize) onResize();
}

PixelRect Form::outerPixels() const { return tk::outerPixels(rect_, screenDpi(), dpi()); }

int Form::scaleWidth() const { return rect_.width - windows().formFrame(*this).width; }
int Form::scaleHeight() const { return rect_.height - windows().formFrame(*this).height; }

void Form::load() {
    if (peer_) return;
    peer_ = windows().createFormPeer(*this);
    for (auto& control : controls_) control->peer_ = peer_->createControlPeer(*control);
    // Peers stack in creation order; a raised control goes above its siblings after.
    for (auto& control : controls_)
        if (control->raised_) control->peer_->changed(Aspect::ZOrder);
}

void Form::unload() {
    if (!peer_) return;
    if (onUnload) onUnload();
    for (auto& timer : timers_) timer->setEnabled(false);
    for (Press& press : presses_) press = {};
    // The native window may be in the middle of reporting the event that
    // unloads it (a click on Close): let it and its controls go between events.
    for (auto& control : controls_) retire(std::move(control->peer_));
    peer_->detach();
    retire(std::move(peer_));
    visible_ = false;
}

void Form::show() {
    load();
    if (visible_) return;
    visible_ = true;
    announce(FormAspect::Visible);
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    announce(FormAspect::Visible);
}

void Form::setFocus() { announce(FormAspect::Focus); }

void Form::bringToFront() {
    if (state_ == WindowState::Minimised) setWindowState(WindowState::Normal);
    announce(FormAspect::Front);
}

void Form::setWindowState(WindowState state) {
    if (state == state_) return;
    state_ = state;
    announce(FormAspect::State);
}

void Form::setResizable(bool on) {
    if (on == resizable_) return;
    resizable_ = on;
    announce(FormAspect::Resizable);
}

void Form::setBackColour(std::optional<Colour> colour) {
    if (colour == backColour_) return;
    backColour_ = colour;
    announce(FormAspect::Colours);
}

void Form::holdPainting() {
    if (paintHolds_++ == 0) announce(FormAspect::Painting);
}

void Form::releasePainting() {
    if (paintHolds_ > 0 && --paintHolds_ == 0) announce(FormAspect::Painting);
}

void Form::adopt(std::unique_ptr<Control> control) {
    if (peer_) {
        control->peer_ = peer_->createControlPeer(*control);
        if (control->raised_) control->peer_->changed(Aspect::ZOrder);
    }
    controls_.push_back(std::move(control));
}

Control* Form::find(const std::string& name) const {
    for (const auto& control : controls_)
        if (control->name() == name) return control.get();
    return nullptr;
}

Timer& Form::addTimer(int intervalMs, std::function<void()> onTick) {
    timers_.push_back(std::make_unique<Timer>(intervalMs, std::move(onTick)));
    return *timers_.back();
}

void Form::userMoved(int left, int top) {
    rect_.left = left, rect_.top = top;
}

void Form::userSizing(int& width, int& height) {
    if (onSizing) onSizing(width, height);
}

void Form::userResized(int width, int height) {
    if (width == rect_.width && height == rect_.height) return;
    rect_.width = width, rect_.height = height;
    if (onResize) onResize();
}

void Form::userStateChanged(WindowState state) {
    if (state == state_) return;
    state_ = state;
    if (onResize) onResize();
}

void Form::userClose() {
    if (onQueryClose && !onQueryClose()) return;
    unload();
}

void Form::userMouseDown(MouseButton button, Modifiers keys, double x, double y) {
    pressed(button, nullptr, false);
    if (onMouseDown) onMouseDown(button, keys, x, y);
}

Form::Press& Form::pressOf(MouseButton button) {
    return presses_[button == MouseButton::Right ? 1 : button == MouseButton::Middle ? 2 : 0];
}

void Form::userMouseUp(MouseButton button, Modifiers keys, double x, double y) {
    const Press press = std::exchange(pressOf(button), Press{});
    if (!press.control) return;
    Control& control = *press.control;
    const double left = x - control.formLeft(), top = y - control.formTop();
    const bool over = left >= 0 && top >= 0 && left < control.width() && top < control.height();
    control.released(button, keys, left, top, press.clicks && over);
}

void Form::userMouseMove(MouseButtons held, Modifiers keys, double x, double y) {
    if (onMouseMove) onMouseMove(held, keys, x, y);
}

// The twips stay what they were: every control keeps its place in twips and
// the peers show it, and every font, at the new number of pixels. The window
// takes the suggested rectangle, which may differ a little in twips (borders
// and title bars do not scale exactly): then it is a resize like any other.
void Form::userDpiChanged(const Dpi& dpi, const PixelRect& suggested) {
    dpi_ = dpi;
    announce(FormAspect::Dpi);
    for (auto& control : controls_) {
        if (!control->peer_) continue;
        control->peer_->changed(Aspect::Geometry);
        control->peer_->changed(Aspect::Font);
    }
    // The same twips are a new number of pixels: the window is sized anew either way.
    const Rect taken = outerTwips(suggested, screenDpi(), dpi);
    if (taken == rect_)
        announce(FormAspect::Geometry);
    else
        setRect(taken);
    if (onDpiChanged) onDpiChanged();
}

}  // namespace tk
