/*
 * Sets up the common control classes once, through a function-local static whose initializer runs
 * only on the first call.
 */
#include "toolkit/win32/CommonControls.h"

#include <windows.h>
#include <commctrl.h>

namespace tk {

void useCommonControls() {
    static const bool ready = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        return InitCommonControlsEx(&controls) != FALSE;
    }();
    (void)ready;
}

}  // namespace tk
