#pragma once
// Brings the running widget in line with the settings record.
#include <string>

void addImagesToImageList();
void setWindowZordering();
void setMainTooltips();
void ChangeToolTipWidgetDefaultSettings(std::string& fontName, double& fontSize);
