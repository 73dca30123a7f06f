#pragma once
// The start-up sequence and its own steps.
#include <string>

void Main();
// Gives the lower folders the commands they start but cannot reach themselves.
void fillProgramCommands();
void main_routine();
void initialiseGlobalVars();
void handleUnhideMode(const std::string& commandLine);
void checkFirstTime();
