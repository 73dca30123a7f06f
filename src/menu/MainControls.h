#pragma once
// Brings the planet and its menu's check marks and captions in line with the settings record.

void adjustMainControls();
