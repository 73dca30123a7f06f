#pragma once
// The hidden form that carries the three polling timers.
#include "toolkit/FormSlot.h"
#include "toolkit/Timer.h"

class TimerForm : public tk::TimerOwner {
public:
    TimerForm();
    tk::Timer rotationTimer;      // screen size, every 2.5 s
    tk::Timer settingsTimer;      // the "unhide" request, every 6 s
    tk::Timer revealWidgetTimer;  // end of a hide, every 5 s while counting
};

tk::FormSlot<TimerForm>& frmTimerSlot();
inline TimerForm& frmTimer() { return frmTimerSlot().get(); }

void configureTimers();
void rotationTimer_Timer();
void settingsTimer_Timer();
