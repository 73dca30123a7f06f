/*
 * Carries out the widget menu's commands: the about box, web pages opened after a confirmation,
 * the program folder, an external editor and the compiled help. The page commands go through a
 * local confirmAndOpen, which hands the menu window's handle to the shared one as the page's
 * owner. The folder and editor commands check that the path exists first. They show a message box
 * when the path is missing, and another when the open reports a failure.
 */
#include "menu/MenuCommands.h"

#include "about/cwAbout.h"
#include "help/Help.h"
#include "menu/MenuForm.h"
#include "platform/FileHelpers.h"
#include "platform/ShellOpen.h"
#include "platform/WebPages.h"
#include "settings/ProcessRecord.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "widget/WidgetObjects.h"

namespace {

// The widget menu's pages are owned by the menu's window.
void confirmAndOpen(const std::string& prompt, const char* page) {
    ::confirmAndOpen(prompt, page, menuForm().handle());
}

}  // namespace

void aboutClickEvent() {
    tk::trapped("aboutClickEvent", "Module Module1", [] {
        tk::WidgetForm& form = aboutForm();
        const ScreenValues& screen = state().screen;
        // The about box is centred in pixels, not twips as the help window is: a screen 1920 wide
        // and a form 600 wide give a left edge of 660.
        form.move(static_cast<int>(screen.screenWidthPixels / 2.0 - form.width() / 2.0),
                  static_cast<int>(screen.screenHeightPixels / 2.0 - form.height() / 2.0));
        form.load();
        form.show();
        // show(true) stops any fade-out and starts the fade-in timer. The fade goes on from the
        // present opacity, so a box reopened while fading out comes back from where it was.
        aboutWidget().show(true);
        aboutWidget().Widget().requestRepaint();
    });
}

void mnuCoffee_ClickEvent() {
    tk::trapped("mnuCoffee_ClickEvent", "Module Module1", [] {
        // The prompt asks for a yes or no; the page opens only after that confirmation.
        confirmAndOpen(" Help support the creation of more widgets like this, DO send us a coffee! This button "
                       "opens a browser window and connects to the Kofi donate page for this widget). Will you be "
                       "kind and proceed?",
                       webpages::donate);
    });
}

void mnuSupport_ClickEvent() {
    tk::trapped("mnuSupport_ClickEvent", "Module Module1", [] {
        confirmAndOpen("Visiting the support page - this button opens a browser window and connects to our Github "
                       "issues page where you can send us a support query. Proceed?",
                       webpages::support);
    });
}

void mnuWidgets_Click() {
    confirmAndOpen(" This button opens a browser window and connects to the page that shows our collection of "
                   "further desktop widgets. Do you wish to proceed?",
                   webpages::widgetGallery);
}

void mnuLatest_Click() {
    confirmAndOpen("Download latest version of the program from github - this button opens a browser window and "
                   "connects to the widget download page where you can check and download the latest SETUP.EXE "
                   "file). Proceed?",
                   webpages::latestSetup);
}

void mnuFacebook_Click() {
    confirmAndOpen("Visiting the Facebook chat page - this button opens a browser window and connects to our "
                   "Facebook chat page. Proceed?",
                   webpages::facebook);
}

void mnuAppFolder_Click() {
    const std::string folder = tk::services().programFolder();
    // When the folder exists, only a failure that the open reports itself brings the short
    // message. A missing folder gets its own message, which names the path.
    if (fDirExists(folder)) {
        if (tk::failedUntold(tk::services().revealInFileManager(folder, menuForm().handle())))
            tk::services().messageBox("Attempt to open folder failed.", "Orvelle", tk::MsgButtons::Ok,
                                      tk::MsgIcon::None);
    } else {
        tk::services().messageBox("Having a bit of a problem opening a folder for this widget - " + folder +
                                      " It doesn't seem to have a valid working directory set.",
                                  "planet Widget Confirmation Message", tk::MsgButtons::Ok,
                                  tk::MsgIcon::Exclamation);
    }
}

void mnuEditWidget_Click() {
    const std::string editor = settings().defaultEditor;
    // The editor path comes from the settings; the edit item is visible only in debug mode with an
    // editor set.
    if (fFExists(editor)) {
        if (tk::failedUntold(tk::services().openDocument(editor, menuForm().handle())))
            tk::services().messageBox("Attempt to open the IDE for this widget failed.", "Orvelle",
                                      tk::MsgButtons::Ok, tk::MsgIcon::None);
    } else {
        tk::services().messageBox("Having a bit of a problem opening an IDE for this widgt - " + editor +
                                      " It doesn't seem to have a valid working directory set.",
                                  "Orvelle", tk::MsgButtons::Ok, tk::MsgIcon::None);
    }
}

void mnuHelpHTM_Click() {
    tk::trapped("mnuHelpHTM_Click", "Form menuForm", [] {
        // The message names the file through helpFileName, so it reads "The help file - Help.chm-
        // is missing from the help folder."
        openHelpFile(menuForm().handle(),
                     std::string("The help file - ") + helpFileName + "- is missing from the help folder.");
    });
}
