/*
 * Shows and hides the one-page help window and opens the compiled help file. The window lives in a
 * slot: the splash click takes it with get(), centres it, shows and focuses it, and restores it if
 * it is minimised. The picture click hides it only when ifLoaded() finds one, so the window is not
 * unloaded until unloadHelpForm unloads it and empties the slot. The help file is looked up under
 * the program folder, and a missing file is reported with the caller's message.
 */
#include "help/Help.h"

#include "help/HelpForm.h"
#include "platform/FileHelpers.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "widget/InterfaceSound.h"

void mnuHelpSplash_Click() {
    tk::trapped("mnuHelpPdf_Click", "Form menuForm", [] {
        playInterfaceSound("till.wav");
        helpForm& form = helpFormSlot().get();
        // Centred by its outer size, wherever it was when last hidden.
        const ScreenValues& screen = state().screen;
        // The screen and the form are both measured in twips: a screen 28800 wide and a form 10400
        // wide put the left edge at 9200.
        form.move(static_cast<int>(static_cast<float>(screen.screenWidthTwips) / 2 -
                                   static_cast<float>(form.width()) / 2),
                  static_cast<int>(static_cast<float>(screen.screenHeightTwips) / 2 -
                                   static_cast<float>(form.height()) / 2));
        form.show();
        form.setFocus();
        if (form.windowState() == tk::WindowState::Minimised) form.setWindowState(tk::WindowState::Normal);
    });
}

void picHelp_Click() {
    tk::trapped("picHelp_Click", "Form about", [] {
        if (helpForm* form = helpFormSlot().ifLoaded()) form->hide();
        playInterfaceSound("ting.wav");
    });
}

void openHelpFile(tk::NativeHandle owner, const std::string& missingMessage) {
    const std::string file = tk::services().programFolder() + "\\help\\" + helpFileName;
    if (!fFExists(file)) {
        tk::services().messageBox(missingMessage, "Orvelle", tk::MsgButtons::Ok, tk::MsgIcon::None);
        return;
    }
    // A viewer that does not start is not reported.
    tk::services().openDocument(file, owner, tk::services().programFolder());
}

void unloadHelpForm() {
    if (helpForm* form = helpFormSlot().ifLoaded()) form->unload();
    helpFormSlot().unload();
}
