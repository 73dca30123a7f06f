#pragma once
// The Linux program's window system: widget forms as undecorated GTK windows
// drawn with cairo, framed forms from GtkFormPeer, pictures decoded by cairo
// (PNG) and GdkPixbuf (JPEG), pop-up menus as GtkMenus.
//
// A NativeHandle here is the GtkWidget* of the window or control.
#include <map>
#include <memory>

#include "toolkit/WindowSystem.h"

namespace tk {

class TooltipPopup;
struct TooltipPopupDelete {
    void operator()(TooltipPopup* popup) const;  // TooltipWindow.cpp
};

class GtkWindows : public WindowSystem {
public:
    // Installs itself as tk::windows(); GtkServices must exist first (it opens the display).
    GtkWindows();
    ~GtkWindows() override;
    GtkWindows(const GtkWindows&) = delete;
    GtkWindows& operator=(const GtkWindows&) = delete;

    std::unique_ptr<FormPeer> createPeer(WidgetForm& form) override;
    std::unique_ptr<FormWindowPeer> createFormPeer(Form& form) override;
    FrameSize formFrame(const Form& form) override;
    std::shared_ptr<Image> loadImage(const std::string& path, Decode when = Decode::WhenDrawn) override;
    const MenuItem* trackPopupMenu(const MenuItem& root, NativeHandle owner) override;
    NativeHandle createTooltipWindow(const TooltipWindowSpec& spec) override;  // TooltipWindow.cpp
    void destroyTooltipWindow(NativeHandle window) override;
    // Once the widget windows have drawn what was presented (LayeredFormPeer.cpp).
    void afterPresented(std::function<void()> work) override;

private:
    std::map<NativeHandle, std::unique_ptr<TooltipPopup, TooltipPopupDelete>> tooltips_;
};

}  // namespace tk
