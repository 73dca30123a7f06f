#pragma once
// The interface's own sounds.

// Plays a sound from the program's sound folder when sounds are on and it exists.
void playInterfaceSound(const char* fileName);
