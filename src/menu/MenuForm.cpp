/*
 * Builds the widget's right-click menu tree once, in the form's constructor, and pops it up over
 * the planet's window. Most items run their handler through command(), which traps and reports any
 * error under a procedure name and one of two form labels. The other items pass their handler
 * straight to the menu, so nothing here traps their errors. The form lives in a function-local
 * static slot reached through menuForm(), and showMainMenu asks it for both the menu and the
 * owning window.
 */
#include "menu/MenuForm.h"

#include "help/Help.h"
#include "menu/HideLock.h"
#include "menu/MenuCommands.h"
#include "settings/ProgramCommands.h"
#include "toolkit/Errors.h"
#include "widget/WidgetObjects.h"

namespace {

// These are the two error labels given to tk::trapped and tk::ResumeNext. The lower-case one goes
// with the About item and the online submenu, and the capitalised one with the rest.
constexpr const char* formLabel = "form menuForm";
constexpr const char* FormLabel = "Form menuForm";

// A command that reports its own errors and then ends.
std::function<void()> command(const char* procedure, const char* label, void (*body)()) {
    // The lambda copies the two string pointers and the function pointer. String literals and free
    // functions outlive the returned std::function, so it stays valid after command returns.
    return [=] { tk::trapped(procedure, label, body); };
}

}  // namespace

MenuForm::MenuForm() {
    // root refers to the menu's own root item. It must be assigned before its children are set,
    // because assigning a whole menuItem to it afterwards would replace those children too.
    tk::MenuItem& root = menu.root;
    root = tk::menuItem("mnuMainMenu", "mainmenu");
    // The submenu is filled as a local and moved into the root's list, where it takes its place
    // between the help items.
    tk::MenuItem online = tk::menuItem("mnuOnline", "Online Help and other options");
    online.children = {
        tk::menuItem("mnuWidgets", "See the other widgets", command("mnuWidgets_Click", formLabel, mnuWidgets_Click)),
        tk::menuItem("mnuLatest", "Download Latest Version from Github", command("mnuLatest_Click", formLabel, mnuLatest_Click)),
        tk::menuItem("mnuSupport", "Contact Support", command("mnuSupport_Click", formLabel, mnuSupport_ClickEvent)),
        tk::menuItem("mnuFacebook", "Chat about the widget on Facebook", command("mnuFacebook_Click", formLabel, mnuFacebook_Click)),
        tk::menuItem("mnuHelpHTM", "Open Help CHM", mnuHelpHTM_Click),
    };
    // The list order is the display order. Items captioned "-" or "" carry no command.
    root.children = {
        tk::menuItem("mnuAbout", "About Orvelle Cairo widget", command("mnuAbout_Click", formLabel, aboutClickEvent)),
        tk::menuItem("mnuBlank5", "-"),
        tk::menuItem("mnuProgramPreferences", "Widget Preferences", [] {
            // The temporary ResumeNext runs this single step under the preferences item's own
            // procedure name.
            tk::ResumeNext("mnuProgramPreferences_Click", FormLabel)([] { programCommands().showPreferences(); });
        }),
        tk::menuItem("mnublank1", "-"),
        tk::menuItem("mnuCoffee", "Donate a coffee with KoFi", mnuCoffee_ClickEvent),
        tk::menuItem("blank7", ""),
        tk::menuItem("mnuHelpSplash", "Orvelle One-Page Help", mnuHelpSplash_Click),
        std::move(online),
        tk::menuItem("blank2", ""),
        tk::menuItem("mnuAppFolder", "Reveal Widget in Windows Explorer", command("mnuAppFolder_Click", FormLabel, mnuAppFolder_Click)),
        tk::menuItem("blank4", ""),
        tk::menuItem("menuRestart", "Reload Widget (F5)", command("menuRestart_Click", FormLabel, [] { programCommands().reloadWidget(); })),
        tk::menuItem("mnuEditWidget", "Edit Widget using...", command("mnuEditWidget_Click", FormLabel, mnuEditWidget_Click)),
        tk::menuItem("mnuSwitchOff", "Switch off my functions", mnuSwitchOff_Click),
        tk::menuItem("mnuTurnFunctionsOn", "Turn all functions ON", mnuTurnFunctionsOn_Click),
        tk::menuItem("mnuseparator1", "-"),
        tk::menuItem("mnuLockWidget", "Lock Widget", mnuLockWidget_Click),
        tk::menuItem("mnuHideWidget", "Hide Widget", mnuHideWidget_Click),
        tk::menuItem("mnuQuit", "Close Widget", command("mnuQuit_Click", FormLabel, [] { programCommands().closeWidget(); })),
    };
}

// Returns 0 while the host has no planet form, so the menu and the shell calls get no owner window
// then.
tk::NativeHandle MenuForm::handle() const {
    const auto& planetForm = objects().widgetHost.planetForm;
    return planetForm ? planetForm->handle() : 0;
}

tk::FormSlot<MenuForm>& menuFormSlot() {
    // The slot is a function-local static, so it is built on first use and shared by every caller
    // of menuFormSlot and menuForm.
    static tk::FormSlot<MenuForm> slot;
    return slot;
}

void showMainMenu() {
    MenuForm& form = menuForm();
    // The menu is shown owned by the planet's window, as handle() gives it.
    form.menu.popup(form.handle());
}
