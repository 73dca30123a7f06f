#pragma once
// Help from the menu.

void showOnePageHelp();  // the one-page help window, with its sound
void openHelpFile();     // the compiled help file
void unloadHelpForm();
