#include "platform/ShellOpen.h"

// Asks first; opens the page only on Yes. What the shell answers is not
// examined: a browser that does not start is not reported.
void confirmAndOpen(const std::string& prompt, const char* page, tk::NativeHandle owner) {
    if (tk::services().messageBox(prompt, "Orvelle", tk::MsgButtons::YesNo, tk::MsgIcon::Exclamation) !=
        tk::MsgAnswer::Yes)
        return;
    openWithShell(page, owner);
}

void openWithShell(const std::string& target, tk::NativeHandle owner) {
    tk::ShellRequest request;
    request.owner = owner;
    request.verb = "Open";
    request.file = target;
    request.directory = tk::services().programFolder();
    tk::services().shellExecute(request);
}
