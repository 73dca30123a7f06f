#include "help/HelpForm.h"

#include "help/Help.h"
#include "platform/FileHelpers.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/WindowSystem.h"

helpForm::helpForm()
    : tk::Form("helpForm", "Orvelle One-Page Help", {0, 0, innerWidth, innerHeight}),
      picHelp(add<tk::Picture>(nullptr, "picHelp", tk::Rect{0, 0, innerWidth, innerHeight})) {
    // The picture sets the window's size: its client area, plus the frame
    // this window system draws around it.
    const tk::WindowSystem::FrameSize frame = tk::windows().formFrame(*this);
    setRect({0, 0, innerWidth + frame.width, innerHeight + frame.height});
    // The picture belongs to the window's design; without its file the
    // window still opens, and a click anywhere on it still closes it. A file
    // that is no picture is reported, and the window opens all the same.
    tk::trapped("Form_Load", "Form helpForm", [this] {
        const std::string file = tk::services().programFolder() + "\\resources\\images\\help.jpg";
        if (fFExists(file)) picHelp.load(file);
    });
    picHelp.onClick = picHelp_Click;
    // The close box hides the window as a click on the picture does.
    onQueryClose = [] {
        picHelp_Click();
        return false;
    };
}

tk::FormSlot<helpForm>& helpFormSlot() {
    static tk::FormSlot<helpForm> slot;
    return slot;
}
