#include "help/Help.h"

// The help window and help file arrive with their own work.

void showOnePageHelp() {}
void openHelpFile() {}
void unloadHelpForm() {}
