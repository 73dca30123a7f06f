#pragma once
// A borderless top-level window whose unpainted pixels are fully transparent,
// carrying widgets. Position, visibility, level and painting rules live here;
// the backend's peer mirrors them on screen and feeds input back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/DrawingContext.h"
#include "toolkit/Input.h"
#include "toolkit/Timer.h"
#include "toolkit/WindowSystem.h"

namespace tk {

class WidgetForm;

class Widget : public TimerOwner {
public:
    virtual ~Widget() = default;

    const std::string& key() const { return key_; }
    double x() const { return x_; }
    double y() const { return y_; }
    double width() const { return width_; }
    double height() const { return height_; }
    WidgetForm* form() const { return form_; }

    void requestRepaint();
    int repaintRequests() const { return repaintRequests_; }

    const std::string& tooltipText() const { return tooltip_; }
    void setTooltipText(const std::string& text);
    std::string fontName = defaultFontName;
    double fontSize = 8;

    // Events; coordinates are relative to the widget.
    virtual void paint(DrawingContext& cc, double width, double height) { (void)cc, (void)width, (void)height; }
    virtual void mouseDown(MouseButton button, Modifiers keys, double x, double y) {
        (void)button, (void)keys, (void)x, (void)y;
    }
    // xAbs, yAbs: the pointer on the desktop.
    virtual void mouseWheel(const WheelTurn& turn, double xAbs, double yAbs) { (void)turn, (void)xAbs, (void)yAbs; }

private:
    friend class WidgetForm;
    std::string key_;
    double x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    WidgetForm* form_ = nullptr;
    std::string tooltip_;
    int repaintRequests_ = 0;
};

enum class ZLevel { Bottom, Normal, TopMost };

class WidgetForm {
public:
    WidgetForm(std::string caption, int width, int height);
    ~WidgetForm();
    WidgetForm(const WidgetForm&) = delete;
    WidgetForm& operator=(const WidgetForm&) = delete;

    const std::string& caption() const { return caption_; }
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top);

    bool loaded() const { return peer_ != nullptr; }
    void load();    // creates the native window, not yet shown
    void unload();  // destroys the window and every widget
    bool visible() const { return visible_; }
    void show();
    void hide();
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool on);
    ZLevel zLevel() const { return zLevel_; }
    void setZLevel(ZLevel level);  // applied on every call: re-asserts the level
    NativeHandle handle() const;

    // Adds a widget under the key at (x, y) with the given size; the form owns it.
    template <class W, class... Args>
    W& addWidget(const std::string& key, double x, double y, double width, double height, Args&&... args) {
        auto widget = std::make_unique<W>(std::forward<Args>(args)...);
        W& added = *widget;
        adopt(std::move(widget), key, x, y, width, height);
        return added;
    }
    void removeAllWidgets();
    size_t widgetCount() const { return widgets_.size(); }
    Widget* widgetAt(double x, double y) const;

    // Events for the form's owner; coordinates are relative to the window.
    std::function<void(Modifiers keys)> onDblClick;  // the keys held during it
    std::function<void(MouseButtons held, Modifiers keys, double x, double y)> onMouseMove;
    std::function<void(MouseButton button, Modifiers keys, double x, double y)> onMouseUp;
    std::function<void(Key key, Modifiers keys)> onKeyDown;
    std::function<void(Key key, Modifiers keys)> onKeyUp;
    std::function<void()> onClose;  // asked to close from outside

    // Painting: a request is served once by the next paint.
    void requestRepaint();
    void paint();
    // Serves a waiting request now rather than when the message loop gets to it.
    void paintPending();
    int paintCount() const { return paintCount_; }
    RectF paintedBounds() const { return paintedBounds_; }
    // The surface presented last, counted from the window's origin.
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }

    // Input, from the backend (or a test).
    void mouseDown(MouseButton button, Modifiers keys, double x, double y);
    void mouseUp(MouseButton button, Modifiers keys, double x, double y);
    void mouseMove(MouseButtons held, Modifiers keys, double x, double y);
    void mouseWheel(const WheelTurn& turn, double x, double y);
    void dblClick(Modifiers keys = {});
    void keyDown(Key key, Modifiers keys);
    void keyUp(Key key, Modifiers keys);
    void close();

    void widgetTooltipChanged();

private:
    void adopt(std::unique_ptr<Widget> widget, const std::string& key, double x, double y, double width,
               double height);

    std::string caption_;
    int left_ = 0, top_ = 0, width_, height_;
    bool visible_ = false;
    bool showInTaskbar_ = false;
    ZLevel zLevel_ = ZLevel::Normal;
    bool repaintPending_ = false;
    int paintCount_ = 0;
    RectF paintedBounds_;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::unique_ptr<FormPeer> peer_;
};

}  // namespace tk
