#include "prefs/Preferences.h"

// The preferences window arrives with its own work; until then these entry
// points keep the start-up sequence and the menu whole.

void makeProgramPreferencesAvailable() {}
void loadPreferencesHidden() {}
bool IsVisible() { return false; }
void setPreferencesLockBox(bool) {}
void unloadPreferences() {}
