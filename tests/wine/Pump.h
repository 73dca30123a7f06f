#pragma once
// Runs the thread's messages in a Windows test program until a condition
// holds or a deadline passes, releasing retired objects between messages as
// the product's message loop does.
#include <windows.h>

#include <functional>

#include "toolkit/Retired.h"

inline bool pumpUntil(const std::function<bool()>& done, DWORD deadlineMs = 5000) {
    const DWORD start = GetTickCount();
    for (;;) {
        tk::releaseRetired();
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
            tk::releaseRetired();
        }
        if (done()) return true;
        if (GetTickCount() - start > deadlineMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
