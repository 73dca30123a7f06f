#include "platform/ShellOpen.h"

// Asks first; opens the page only on Yes. What the system answers is not
// examined: a browser that does not start is not reported.
void confirmAndOpen(const std::string& prompt, const char* page, tk::NativeHandle owner) {
    if (tk::services().messageBox(prompt, "Orvelle", tk::MsgButtons::YesNo, tk::MsgIcon::Exclamation) !=
        tk::MsgAnswer::Yes)
        return;
    tk::services().openUrl(page, owner);
}
