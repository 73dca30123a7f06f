#pragma once
// Commands of the right-click menu, some of which the preferences window offers too.
void aboutClickEvent();
void mnuCoffee_ClickEvent();
void mnuSupport_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuFacebook_Click();
void mnuAppFolder_Click();
void mnuEditWidget_Click();
// "Open Help CHM".
void mnuHelpHTM_Click();
