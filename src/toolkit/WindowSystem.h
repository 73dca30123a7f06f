#pragma once
// What a backend provides for widget windows: a native peer per form, picture
// decoding and pop-up menus.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/DrawingContext.h"
#include "toolkit/ImageList.h"
#include "toolkit/Services.h"

namespace tk {

class WidgetForm;
class Form;
class FormWindowPeer;
struct MenuItem;

// The native side of a widget form. It reads the form's state and mirrors it;
// it never decides anything itself.
class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual NativeHandle handle() const = 0;
    virtual void positionChanged() = 0;
    virtual void visibilityChanged() = 0;
    virtual void taskbarChanged() = 0;
    virtual void zLevelChanged() = 0;
    virtual void tooltipChanged() = 0;
    // Ask for WidgetForm::paint to run soon, once however often it is asked.
    virtual void scheduleRepaint() = 0;
    // Put the drawing on screen: a surface of width x height pixels from the
    // window's origin; pixels outside the drawing are fully transparent.
    virtual void present(const DrawingContext& drawing, int width, int height) = 0;
    // The form is going away: hide, and forward nothing to it any more. The
    // peer itself is destroyed a little later, between events.
    virtual void detach() = 0;
};

// A tooltip window of its own, holding one tool: the parent window, whose
// mouse the tooltip watches itself, showing the tip while the pointer rests
// over the parent and hiding it when the pointer leaves or the time runs out.
struct TooltipWindowSpec {
    NativeHandle parent = 0;
    std::string text;   // lines broken with "\n"
    std::string title;
    int icon = 0;       // 0 none, 1 information
    std::optional<std::uint32_t> backColour, textColour;  // unset: the system's
    bool centred = false;
    bool balloon = false;
    int initialDelayMs = 0;
    int displayTimeMs = 0;
};

// The library's own tooltip style, applied to every widget tooltip.
struct TooltipStyle {
    std::string fontName = defaultFontName;
    double fontSize = 9;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;
    virtual std::unique_ptr<FormPeer> createPeer(WidgetForm& form) = 0;
    // The native window of a framed form; it creates the form's control peers.
    virtual std::unique_ptr<FormWindowPeer> createFormPeer(Form& form) = 0;
    // Twips that a framed form's borders and title bar take: outer less client.
    struct FrameSize {
        int width = 0, height = 0;
    };
    virtual FrameSize formFrame(const Form& form) = 0;
    // Null when the file is no readable picture (PNG or JPEG).
    virtual std::shared_ptr<Image> loadImage(const std::string& path, Decode when = Decode::WhenDrawn) = 0;
    // Shows the menu at the pointer; the chosen item, or null when dismissed.
    virtual const MenuItem* trackPopupMenu(const MenuItem& root, NativeHandle owner) = 0;
    // 0 when the window could not be made.
    virtual NativeHandle createTooltipWindow(const TooltipWindowSpec& spec) = 0;
    virtual void destroyTooltipWindow(NativeHandle window) = 0;
    // Runs work once the pictures presented so far are on screen. A backend
    // that puts a picture on screen within present() runs it at once.
    virtual void afterPresented(std::function<void()> work) { work(); }

    TooltipStyle tooltipStyle;
};

WindowSystem& windows();
void installWindows(WindowSystem* backend);

}  // namespace tk
