#pragma once
// Commands of the right-click menu that the preferences window offers too.

void aboutClickEvent();
void mnuCoffee_ClickEvent();
void mnuSupport_ClickEvent();
void mnuWidgets_Click();
void mnuLatest_Click();
void mnuFacebook_Click();
void mnuAppFolder_Click();
void mnuEditWidget_Click();
