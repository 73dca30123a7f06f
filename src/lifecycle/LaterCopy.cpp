#include "lifecycle/LaterCopy.h"

#include "menu/TimerForm.h"
#include "settings/ProcessRecord.h"
#include "settings/WidgetSettings.h"
#include "toolkit/Errors.h"
#include "toolkit/Services.h"
#include "toolkit/WidgetForm.h"
#include "widget/WidgetObjects.h"

namespace {
constexpr const char* label = "Module modMain";
}

// The request goes through the settings file, as "unhide" does, so a running
// copy that misses the ring still finds it at its next settings tick.
void handOverToRunningCopy() {
    bool first = true;
    tk::trapped("handOverToRunningCopy", label, [&] { first = tk::services().claimFirstCopy(laterCopyStarted); });
    if (first) return;
    tk::ResumeNext next{"handOverToRunningCopy", label};
    WidgetSettings& s = settings();
    next([&] { getToolSettingsFile(s); });
    next([&] { s.unhide = "true"; });
    next([&] { putSetting(s, "unhide", s.unhide); });
    next([] { tk::services().ringFirstCopy(); });
    tk::services().endProcess();
}

void laterCopyStarted() {
    tk::ResumeNext next{"laterCopyStarted", label};
    next([] { settingsTimer_Timer(); });
    next([] {
        if (tk::WidgetForm* planet = objects().widgetHost.planetForm.get()) planet->setZLevel(planet->zLevel());
    });
}
