#pragma once
// Controls of framed forms: frames, labels, buttons, check boxes, drop-down
// lists, text boxes, pictures and sliders. Each control's state and rules live
// here once; a backend's peer creates the native control from this description,
// mirrors every change the control announces, and feeds user input back through
// the user... entry points. Geometry is in twips, relative to the inside of the
// control's container (a frame, or the form's client area).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/DefaultFont.h"
#include "toolkit/Input.h"
#include "toolkit/Services.h"

namespace tk {

class Form;
class Frame;
class Control;
class Image;

enum class ControlKind { Frame, Label, Button, CheckBox, ComboBox, TextBox, Picture, Slider };

// A Windows colour value: red in the low byte.
using Colour = std::uint32_t;
constexpr Colour rgb(int r, int g, int b) {
    return static_cast<Colour>(r) | static_cast<Colour>(g) << 8 | static_cast<Colour>(b) << 16;
}
// The system's own colours, shown as the system draws them at the time,
// whatever the user set.
enum class SystemColour : std::uint8_t {
    Window, WindowFrame, WindowText, Highlight, HighlightText, ButtonFace, ButtonText, GreyText
};
constexpr Colour systemColour(SystemColour which) { return 0x80000000u | static_cast<Colour>(which); }
constexpr bool isSystemColour(Colour colour) { return (colour & 0x80000000u) != 0; }
constexpr SystemColour systemColourOf(Colour colour) { return static_cast<SystemColour>(colour & 0xFFu); }

struct Font {
    std::string name = defaultFontName;
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    Colour colour = 0;
    bool operator==(const Font&) const = default;
};

// What changed, so a peer updates only that.
enum class Aspect { Geometry, Visible, Enabled, Caption, Text, Value, Items, Font, Colours, Picture, Border, Tooltip, Range, ZOrder };

// The native side of one control. It mirrors the control's state; it never
// decides anything.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual NativeHandle handle() const = 0;
    virtual void changed(Aspect aspect) = 0;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Form& form() const { return form_; }
    Frame* container() const { return container_; }

    // Geometry, in twips inside the container.
    const Rect& rect() const { return rect_; }
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    void setRect(const Rect& rect);
    void move(int left, int top);
    void setLeft(int left) { move(left, rect_.top); }
    void setTop(int top) { move(rect_.left, top); }
    void setWidth(int width) { setRect({rect_.left, rect_.top, width, rect_.height}); }
    void setHeight(int height) { setRect({rect_.left, rect_.top, rect_.width, height}); }
    // Left and top inside the form's client area, through every container.
    int formLeft() const;
    int formTop() const;

    bool visible() const { return visible_; }
    void setVisible(bool on);
    // Visible, and so is every container up to the form.
    bool shown() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Overlapping siblings: a control created earlier lies above one created
    // later (creation order is also the Tab order); this lifts one above all.
    void bringToFront();
    bool raised() const { return raised_; }

    // Label, button, check box and frame captions; "&" marks an access key.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    const Font& font() const { return font_; }
    void setFont(const Font& font);
    // Unset colours are the system's own.
    const std::optional<Colour>& backColour() const { return backColour_; }
    void setBackColour(std::optional<Colour> colour);
    const std::optional<Colour>& foreColour() const { return foreColour_; }
    void setForeColour(std::optional<Colour> colour);

    const std::string& tooltipText() const { return tooltip_; }
    void setTooltipText(const std::string& text);

    // Pointer events, in twips relative to the control.
    std::function<void(MouseButton button, Modifiers keys, double x, double y)> onMouseDown, onMouseUp;
    std::function<void(MouseButtons held, Modifiers keys, double x, double y)> onMouseMove;
    std::function<void()> onClick;     // buttons, pictures, labels, frames
    std::function<void()> onDblClick;  // labels, pictures

    // Frames, labels and pictures take the left button's presses and releases
    // as their own and make their click from them; the other kinds act on it
    // natively and report their click or change themselves.
    bool takesLeftButton() const;

    // Input from the backend (or a test), raw: a press on this control, and a
    // release where the pointer is (x, y relative to this control), whichever
    // control took the press. The form pairs them (see Form::userMouseUp).
    void userMouseDown(MouseButton button, Modifiers keys, double x, double y);
    void userMouseUp(MouseButton button, Modifiers keys, double x, double y);
    void userMouseMove(MouseButtons held, Modifiers keys, double x, double y);
    // The second press of a double-click, in place of its press.
    void userDblClick();
    // A click the native control made (a button's, or one by a key): press,
    // release, then the click handler.
    virtual void userClick();

    ControlPeer* peer() const { return peer_.get(); }
    NativeHandle handle() const { return peer_ ? peer_->handle() : 0; }

protected:
    Control(ControlKind kind, Form& form, Frame* container, std::string name, const Rect& rect,
            std::string caption = {});
    void announce(Aspect aspect);
    // The one rule of value controls: a value that differs from the current one
    // runs the change handler, whoever set it.
    template <class T>
    bool assign(T& field, const T& value, Aspect aspect, const std::function<void()>& handler) {
        if (field == value) return false;
        field = value;
        announce(aspect);
        if (handler) handler();
        return true;
    }

private:
    friend class Form;
    // The release of a press this control took: its mouse-up, then its click.
    void released(MouseButton button, Modifiers keys, double x, double y, bool click);

    ControlKind kind_;
    Form& form_;
    Frame* container_;
    std::string name_;
    Rect rect_;
    bool visible_ = true;
    bool enabled_ = true;
    bool raised_ = false;
    std::string caption_;
    Font font_;
    std::optional<Colour> backColour_, foreColour_;
    std::string tooltip_;
    std::unique_ptr<ControlPeer> peer_;
};

// A container: a captioned group box, a plain area, or an area with a single-line border.
enum class FrameBorder { None, Single };

class Frame : public Control {
public:
    Frame(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption = {},
          FrameBorder border = FrameBorder::None);
    // A frame with a caption draws as a group box.
    bool groupBox() const { return !caption().empty(); }
    FrameBorder border() const { return border_; }
    void setBorder(FrameBorder border);

private:
    FrameBorder border_;
};

enum class Align { Left, Right, Center };

class Label : public Control {
public:
    Label(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption,
          Align align = Align::Left);
    Align align() const { return align_; }

private:
    Align align_;
};

class Button : public Control {
public:
    Button(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption);
};

class CheckBox : public Control {
public:
    CheckBox(Form& form, Frame* container, std::string name, const Rect& rect, std::string caption);
    int value() const { return value_; }  // 0 unchecked, 1 checked
    bool checked() const { return value_ == 1; }
    // Any other number than 0 or 1 is an invalid property value (error 380).
    void setValue(int value);
    void setChecked(bool on) { setValue(on ? 1 : 0); }
    std::function<void()> onChange;  // the check box's click event
    void userClick() override;       // toggles, as a click on the box does

private:
    int value_ = 0;
};

class ComboBox : public Control {
public:
    ComboBox(Form& form, Frame* container, std::string name, const Rect& rect);
    const std::vector<std::string>& items() const { return items_; }
    void addItem(const std::string& text);
    void clear();
    int listIndex() const { return listIndex_; }  // -1: nothing chosen
    // -1 or a position the list has; anything else is error 380.
    void setListIndex(int index);
    std::string text() const;  // the chosen entry, "" when none
    std::function<void()> onChange;
    void userChoose(int index) { setListIndex(index); }

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

struct TextBoxStyle {
    bool readOnly = false;
    bool multiLine = false;    // with a vertical scroll bar
};

class TextBox : public Control {
public:
    TextBox(Form& form, Frame* container, std::string name, const Rect& rect, std::string text = {},
            TextBoxStyle style = {});
    const TextBoxStyle& style() const { return style_; }
    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    std::function<void()> onChange;
    // Typing: a read-only box takes no input.
    void userType(const std::string& text);

private:
    TextBoxStyle style_;
    std::string text_;
};

// A picture stretched to the control's size.
class Picture : public Control {
public:
    Picture(Form& form, Frame* container, std::string name, const Rect& rect);
    const std::string& path() const { return path_; }
    const Image* image() const { return image_.get(); }
    // Throws error 53 when the file is missing and 481 when it is no picture;
    // the picture shown before stays.
    void load(const std::string& path);
    void clearPicture();

private:
    std::string path_;
    std::shared_ptr<Image> image_;
};

class Slider : public Control {
public:
    Slider(Form& form, Frame* container, std::string name, const Rect& rect, int min, int max, int value,
           int tickFrequency);
    int min() const { return min_; }
    int max() const { return max_; }
    int tickFrequency() const { return tickFrequency_; }
    int value() const { return value_; }
    // Clamped to the range, as the platform's slider does.
    void setValue(int value);
    std::function<void()> onChange;
    void userSetValue(int value) { setValue(value); }

private:
    int min_, max_, value_, tickFrequency_;
};

}  // namespace tk
