#pragma once
// Closing and reloading the widget.

void Form_Unload();                  // stores the position, unloads everything, ends the process
void unloadAllForms(bool endProcess);
void reloadWidget();                 // unloads everything and runs the start-up again
