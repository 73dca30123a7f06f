#pragma once
// The start-up sequence and its own steps.
#include <string>

void Main();
void main_routine();
void initialiseGlobalVars();
void handleUnhideMode(const std::string& commandLine);
void checkFirstTime();
