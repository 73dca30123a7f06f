#include "menu/MenuForm.h"

#include "help/Help.h"
#include "lifecycle/Shutdown.h"
#include "menu/HideLock.h"
#include "menu/MenuCommands.h"
#include "prefs/Preferences.h"
#include "toolkit/Errors.h"
#include "widget/WidgetObjects.h"

namespace {

constexpr const char* formLabel = "form menuForm";
constexpr const char* FormLabel = "Form menuForm";

tk::MenuItem entry(const char* name, const char* caption, std::function<void()> onClick = {}) {
    tk::MenuItem item;
    item.name = name;
    item.caption = caption;
    item.onClick = std::move(onClick);
    return item;
}

// A command that reports its own errors and then ends.
std::function<void()> command(const char* procedure, const char* label, void (*body)()) {
    return [=] { tk::trapped(procedure, label, body); };
}

}  // namespace

MenuForm::MenuForm() {
    tk::MenuItem& root = menu.root;
    root = entry("mnuMainMenu", "mainmenu");
    tk::MenuItem online = entry("mnuOnline", "Online Help and other options");
    online.children = {
        entry("mnuWidgets", "See the other widgets", command("mnuWidgets_Click", formLabel, mnuWidgets_Click)),
        entry("mnuLatest", "Download Latest Version from Github", command("mnuLatest_Click", formLabel, mnuLatest_Click)),
        entry("mnuSupport", "Contact Support", command("mnuSupport_Click", formLabel, mnuSupport_ClickEvent)),
        entry("mnuFacebook", "Chat about the widget on Facebook", command("mnuFacebook_Click", formLabel, mnuFacebook_Click)),
        entry("mnuHelpHTM", "Open Help CHM", mnuHelpHTM_Click),
    };
    root.children = {
        entry("mnuAbout", "About Orvelle Cairo widget", command("mnuAbout_Click", formLabel, aboutClickEvent)),
        entry("mnuBlank5", "-"),
        entry("mnuProgramPreferences", "Widget Preferences", [] {
            tk::ResumeNext("mnuProgramPreferences_Click", FormLabel)([] { makeProgramPreferencesAvailable(); });
        }),
        entry("mnublank1", "-"),
        entry("mnuCoffee", "Donate a coffee with KoFi", mnuCoffee_ClickEvent),
        entry("blank7", ""),
        entry("mnuHelpSplash", "Orvelle One-Page Help", mnuHelpSplash_Click),
        std::move(online),
        entry("blank2", ""),
        entry("mnuAppFolder", "Reveal Widget in Windows Explorer", command("mnuAppFolder_Click", FormLabel, mnuAppFolder_Click)),
        entry("blank4", ""),
        entry("menuRestart", "Reload Widget (F5)", command("menuRestart_Click", FormLabel, reloadWidget)),
        entry("mnuEditWidget", "Edit Widget using...", command("mnuEditWidget_Click", FormLabel, mnuEditWidget_Click)),
        entry("mnuSwitchOff", "Switch off my functions", mnuSwitchOff_Click),
        entry("mnuTurnFunctionsOn", "Turn all functions ON", mnuTurnFunctionsOn_Click),
        entry("mnuseparator1", "-"),
        entry("mnuLockWidget", "Lock Widget", mnuLockWidget_Click),
        entry("mnuHideWidget", "Hide Widget", mnuHideWidget_Click),
        entry("mnuQuit", "Close Widget", command("mnuQuit_Click", FormLabel, Form_Unload)),
    };
}

tk::NativeHandle MenuForm::handle() const {
    const auto& planetForm = objects().widgetHost.planetForm;
    return planetForm ? planetForm->handle() : 0;
}

tk::FormSlot<MenuForm>& menuFormSlot() {
    static tk::FormSlot<MenuForm> slot;
    return slot;
}

void showMainMenu() {
    MenuForm& form = menuForm();
    form.menu.popup(form.handle());
}
