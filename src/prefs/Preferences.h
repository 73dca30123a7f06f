#pragma once
// The preferences window as the rest of the program reaches it.

// Opens (loading when needed) and shows the preferences window.
void makeProgramPreferencesAvailable();
// Loads the window without showing it, so its controls exist.
void loadPreferencesHidden();
// True only when the window is loaded, in the normal state and visible.
bool IsVisible();
// Sets the lock check box as a user click would.
void setPreferencesLockBox(bool checked);
void unloadPreferences();

class planetPrefs;
// Unloads the window and shows a freshly loaded one, as designed.
planetPrefs& reloadPreferences();
// The window when it is loaded, else null; it is never loaded by asking.
planetPrefs* loadedPreferencesWindow();
