#pragma once
// Hiding for a while, locking in place, switching the functions off and on.

void setHidingTime();
// Hides the planet for the chosen time, counted from now, or shows it and
// ends the count: the menu's hide and the preferences' box share it.
void setWidgetHiding(bool hidden);
void mnuHideWidget_Click();
void revealWidgetTimer_Timer();
// Shows a hidden widget at a request from outside the hide (another copy of
// the program), ending the hide's count.
void revealFromOutside();
void mnuLockWidget_Click();
// The menu's two marks for the double-click functions.
void showGaugeFunctions(bool on);
// Switches the functions on or off: the marks, the record and the file.
void setGaugeFunctions(bool on);
void mnuSwitchOff_Click();
void mnuTurnFunctionsOn_Click();
