/*
 * Keeps each control's state and rules and tells the native side what changed. Every setter
 * compares the new value with the stored one, stores it and announces one Aspect to the peer, so
 * setting an equal value sends nothing. Value controls go through assign, which also runs onChange
 * whoever set the value. A press is reported to the form with the control that took it, or none;
 * the form later calls released on that control, which runs its mouse-up and then its click.
 */
#include "toolkit/Controls.h"

#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/ImageList.h"
#include "toolkit/WindowSystem.h"

namespace tk {

namespace {
// Error 380 is thrown before any field is touched, so a rejected value leaves the control and its
// handlers as they were.
[[noreturn]] void invalidPropertyValue() { throw RuntimeError(380, "Invalid property value"); }
}  // namespace

// ---------------------------------------------------------------- Control

Control::Control(ControlKind kind, Form& form, Frame* container, std::string name, const Rect& rect,
                 std::string caption)
    : kind_(kind), form_(form), container_(container), name_(std::move(name)), rect_(rect),
      caption_(std::move(caption)), font_(form.defaultFont) {}

Control::~Control() = default;

void Control::announce(Aspect aspect) {
    // With no peer yet, a change is only kept in the control's own state.
    if (peer_) peer_->changed(aspect);
}

void Control::setRect(const Rect& rect) {
    // A resize that sets the same rectangle again causes no Geometry announcement.
    if (rect == rect_) return;
    rect_ = rect;
    announce(Aspect::Geometry);
}

void Control::move(int left, int top) { setRect({left, top, rect_.width, rect_.height}); }

// Adds each container's left on the way up; a control at 120 in a frame at 300, which sits in a
// frame at 50, gives 470.
int Control::formLeft() const { return rect_.left + (container_ ? container_->formLeft() : 0); }
int Control::formTop() const { return rect_.top + (container_ ? container_->formTop() : 0); }

void Control::setVisible(bool on) {
    if (on == visible_) return;
    visible_ = on;
    announce(Aspect::Visible);
}

// One hidden container anywhere up the chain hides the control, whatever its own visible flag
// says.
bool Control::shown() const { return visible_ && (!container_ || container_->shown()); }

void Control::bringToFront() {
    // There is no early return, so each call announces ZOrder even when the control is already
    // raised.
    raised_ = true;
    announce(Aspect::ZOrder);
}

void Control::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    announce(Aspect::Enabled);
}

void Control::setCaption(const std::string& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    announce(Aspect::Caption);
}

void Control::setFont(const Font& font) {
    if (font == font_) return;
    font_ = font;
    announce(Aspect::Font);
}

void Control::setBackColour(std::optional<Colour> colour) {
    if (colour == backColour_) return;
    backColour_ = colour;
    announce(Aspect::Colours);
}

void Control::setForeColour(std::optional<Colour> colour) {
    if (colour == foreColour_) return;
    foreColour_ = colour;
    announce(Aspect::Colours);
}

void Control::setTooltipText(const std::string& text) {
    if (text == tooltip_) return;
    tooltip_ = text;
    announce(Aspect::Tooltip);
}

bool Control::takesLeftButton() const {
    return kind_ == ControlKind::Frame || kind_ == ControlKind::Label || kind_ == ControlKind::Picture;
}

// A disabled control takes no input, as on the platform. A press is taken
// (the form sends its release here) only when it is the control's own event.
void Control::userMouseDown(MouseButton button, Modifiers keys, double x, double y) {
    // A right press on a button is taken and runs onMouseDown; a left press on a button is not
    // taken, and the form gets nullptr because the button makes its own click.
    const bool taken = enabled_ && (button != MouseButton::Left || takesLeftButton());
    form_.pressed(button, taken ? this : nullptr, taken && button == MouseButton::Left);
    if (taken && onMouseDown) onMouseDown(button, keys, x, y);
}
void Control::userMouseUp(MouseButton button, Modifiers keys, double x, double y) {
    // The position is turned into form coordinates before the form pairs it with the press; x 10
    // on a control at formLeft 470 becomes 480.
    form_.userMouseUp(button, keys, x + formLeft(), y + formTop());
}
void Control::userMouseMove(MouseButtons held, Modifiers keys, double x, double y) {
    if (onMouseMove) onMouseMove(held, keys, x, y);
}
void Control::userDblClick() {
    const bool taken = enabled_ && takesLeftButton();
    // The form is told of the press as in userMouseDown, but the last argument is always false
    // here.
    form_.pressed(MouseButton::Left, taken ? this : nullptr, false);
    if (taken && onDblClick) onDblClick();
}
void Control::userClick() {
    if (!enabled_) return;
    // The form is told of a press that no control took, then the release is run here directly with
    // a click, without the form's pairing.
    form_.pressed(MouseButton::Left, nullptr, false);
    if (onMouseDown) onMouseDown(MouseButton::Left, {}, 0, 0);
    released(MouseButton::Left, {}, 0, 0, true);
}
void Control::released(MouseButton button, Modifiers keys, double x, double y, bool click) {
    // enabled_ is read again before onClick, so an onMouseUp handler that disables the control
    // stops the click.
    if (enabled_ && onMouseUp) onMouseUp(button, keys, x, y);
    if (click && enabled_ && onClick) onClick();
}

// ---------------------------------------------------------------- kinds

Frame::Frame(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption,
             FrameBorder border)
    : Control(ControlKind::Frame, form, container, std::move(name), rect, std::move(caption)), border_(border) {}

void Frame::setBorder(FrameBorder border) {
    if (border == border_) return;
    border_ = border;
    announce(Aspect::Border);
}

Label::Label(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption, Align align)
    : Control(ControlKind::Label, form, container, std::move(name), rect, std::move(caption)), align_(align) {}

Button::Button(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption)
    : Control(ControlKind::Button, form, container, std::move(name), rect, std::move(caption)) {}

CheckBox::CheckBox(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption)
    : Control(ControlKind::CheckBox, form, container, std::move(name), rect, std::move(caption)) {}

void CheckBox::setValue(int value) {
    if (value != 0 && value != 1) invalidPropertyValue();
    assign(value_, value, Aspect::Value, onChange);
}

void CheckBox::userClick() {
    if (!enabled()) return;
    // Going through setValue makes a click run onChange and the Value announcement, just as a
    // program's change does.
    setValue(value_ ? 0 : 1);
}

ComboBox::ComboBox(Form& form, Frame* container, std::string name, const Rect& rect)
    : Control(ControlKind::ComboBox, form, container, std::move(name), rect) {}

void ComboBox::addItem(const std::string& text) {
    items_.push_back(text);
    announce(Aspect::Items);
}

void ComboBox::clear() {
    items_.clear();
    // Clearing drops the choice without running onChange; only Items is announced.
    listIndex_ = -1;
    announce(Aspect::Items);
}

void ComboBox::setListIndex(int index) {
    // With three items, the valid range is -1 to 2; 3 throws error 380.
    if (index < -1 || index >= static_cast<int>(items_.size())) invalidPropertyValue();
    assign(listIndex_, index, Aspect::Value, onChange);
}

// Indexing is within bounds because setListIndex only stores -1 or a position the list has, and
// clear resets to -1.
std::string ComboBox::text() const { return listIndex_ < 0 ? std::string() : items_[listIndex_]; }

TextBox::TextBox(Form& form, Frame* container, std::string name, const Rect& rect, std::string text,
                 TextBoxStyle style)
    : Control(ControlKind::TextBox, form, container, std::move(name), rect), style_(style), text_(std::move(text)) {}

void TextBox::setText(const std::string& text) { assign(text_, text, Aspect::Text, onChange); }

void TextBox::userType(const std::string& text) {
    // Typing into a disabled or read-only box is dropped without error.
    if (enabled() && !style_.readOnly) setText(text);
}

Picture::Picture(Form& form, Frame* container, std::string name, const Rect& rect)
    : Control(ControlKind::Picture, form, container, std::move(name), rect) {}

// The file already shown is not decoded again: a window that reloads its
// pictures at every step of a resize keeps up with the pointer.
void Picture::load(const std::string& path) {
    if (image_ && path == path_) return;
    // If loadPicture throws, image_ and path_ keep the picture shown before, because both are
    // assigned only after it returns.
    image_ = loadPicture(path);
    path_ = path;
    announce(Aspect::Picture);
}

void Picture::clearPicture() {
    // When there is nothing to clear, no Picture announcement is sent.
    if (!image_ && path_.empty()) return;
    image_.reset();
    path_.clear();
    announce(Aspect::Picture);
}

Slider::Slider(Form& form, Frame* container, std::string name, const Rect& rect, int min, int max, int value,
               int tickFrequency)
    : Control(ControlKind::Slider, form, container, std::move(name), rect), min_(min), max_(max), value_(value),
      tickFrequency_(tickFrequency) {}

void Slider::setValue(int value) {
    // With a range of 0 to 100, setting 150 stores 100; if the value is already 100, assign sees
    // no change and onChange does not run.
    value = value < min_ ? min_ : value > max_ ? max_ : value;
    assign(value_, value, Aspect::Value, onChange);
}

}  // namespace tk
