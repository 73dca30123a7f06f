#pragma once
// A framed top-level window (title bar, close box, sizing border) holding
// controls, measured in twips. Loading creates the native window and every
// control's peer; unloading destroys them and disarms the form's timers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/Dpi.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"

namespace tk {

enum class WindowState { Normal, Minimised, Maximised };
enum class FormAspect { Geometry, Visible, State, Caption, Colours, Focus, Resizable, Dpi, Painting, Front };

// The native side of a form. It mirrors the form's state; it never decides anything.
class FormWindowPeer {
public:
    virtual ~FormWindowPeer() = default;
    virtual NativeHandle handle() const = 0;
    virtual void changed(FormAspect aspect) = 0;
    virtual std::unique_ptr<ControlPeer> createControlPeer(Control& control) = 0;
    // The form is going away: hide, and forward nothing to it any more.
    virtual void detach() = 0;
};

class Form {
public:
    Form(std::string name, std::string caption, const Rect& outer);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);

    // Outer geometry in twips, on the virtual screen.
    int left() const { return rect_.left; }
    int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& rect);
    void move(int left, int top) { setRect({left, top, rect_.width, rect_.height}); }
    void setLeft(int left) { move(left, rect_.top); }
    void setTop(int top) { move(rect_.left, top); }
    void setWidth(int width) { setRect({rect_.left, rect_.top, width, rect_.height}); }
    void setHeight(int height) { setRect({rect_.left, rect_.top, rect_.width, height}); }
    // The client area: outer size less the borders and title bar, as the
    // window system gives them to a form of this kind, loaded or not.
    int scaleWidth() const;
    int scaleHeight() const;
    // The resolution the form's twips and points are shown at: the screen's,
    // until the window system reports that the form is on a monitor of
    // another scaling.
    Dpi dpi() const { return dpi_ ? *dpi_ : screenDpi(); }
    // The outer rectangle in pixels on the desktop (see tk::outerPixels).
    PixelRect outerPixels() const;

    bool loaded() const { return peer_ != nullptr; }
    void load();    // creates the native window and every control, hidden
    void unload();  // runs onUnload, destroys the native side, disarms the timers
    bool visible() const { return visible_; }
    void show();
    void hide();
    void setFocus();
    // Above the desktop's other windows, restored when minimised.
    void bringToFront();
    WindowState windowState() const { return state_; }
    void setWindowState(WindowState state);
    // Whether the user may drag the borders to resize.
    bool resizable() const { return resizable_; }
    void setResizable(bool on);
    const std::optional<Colour>& backColour() const { return backColour_; }
    void setBackColour(std::optional<Colour> colour);
    // Many controls changing at once draw once: the window repaints when the
    // last hold is released (see PaintHold).
    bool paintingHeld() const { return paintHolds_ > 0; }
    void holdPainting();
    void releasePainting();

    // The font given to controls created afterwards.
    Font defaultFont;

    // Controls in creation order: the form's fixed control collection.
    template <class C, class... Args>
    C& add(Args&&... args) {
        auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
        C& added = *control;
        adopt(std::move(control));
        return added;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find(const std::string& name) const;

    // Timers owned by the form: they stop when it unloads.
    Timer& addTimer(int intervalMs, std::function<void()> onTick);

    // Events.
    std::function<void()> onUnload;    // before the native side goes away
    std::function<void()> onResize;    // after the outer size changed
    // While the user drags a border: may change the outer size the drag proposes.
    std::function<void(int& width, int& height)> onSizing;
    std::function<void(MouseButton button, Modifiers keys, double x, double y)> onMouseDown;
    std::function<void(MouseButtons held, Modifiers keys, double x, double y)> onMouseMove;
    std::function<bool()> onQueryClose;  // the close box: false keeps the form
    std::function<void()> onDpiChanged;  // after the form took a new resolution and laid itself out

    // Input from the backend (or a test).
    void userMoved(int left, int top);
    void userSizing(int& width, int& height);
    void userResized(int width, int height);
    void userStateChanged(WindowState state);
    void userClose();  // the close box
    void userMouseDown(MouseButton button, Modifiers keys, double x, double y);
    void userMouseMove(MouseButtons held, Modifiers keys, double x, double y);
    // A button released anywhere over the form (x, y in twips of the client
    // area). As a press captures the mouse on the platform, the release goes
    // to the control that took the press of that button, wherever the pointer
    // is now and whatever lies under it; a left press and release there make
    // its click when the pointer is still over it. A release with no press
    // taken goes nowhere.
    void userMouseUp(MouseButton button, Modifiers keys, double x, double y);
    // Moved to a monitor of another scaling: the window system's suggested
    // outer rectangle, in pixels at the new resolution.
    void userDpiChanged(const Dpi& dpi, const PixelRect& suggested);

    FormWindowPeer* peer() const { return peer_.get(); }
    NativeHandle handle() const { return peer_ ? peer_->handle() : 0; }

private:
    friend class Control;
    void adopt(std::unique_ptr<Control> control);
    void announce(FormAspect aspect);
    // Who took the latest press of a button: a control, or none (the form
    // itself, or a control that acts on it natively).
    struct Press {
        Control* control = nullptr;
        bool clicks = false;  // a single left press: its release may click
    };
    Press& pressOf(MouseButton button);
    void pressed(MouseButton button, Control* control, bool clicks) { pressOf(button) = {control, clicks}; }

    std::string name_, caption_;
    Rect rect_;
    bool visible_ = false;
    bool resizable_ = false;
    int paintHolds_ = 0;
    WindowState state_ = WindowState::Normal;
    std::optional<Colour> backColour_;
    std::optional<Dpi> dpi_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unique_ptr<FormWindowPeer> peer_;
    Press presses_[3];  // left, right, middle
};

// Holds a form's painting for the length of a scope.
class PaintHold {
public:
    explicit PaintHold(Form& form) : form_(form) { form_.holdPainting(); }
    ~PaintHold() { form_.releasePainting(); }
    PaintHold(const PaintHold&) = delete;
    PaintHold& operator=(const PaintHold&) = delete;

private:
    Form& form_;
};

}  // namespace tk
