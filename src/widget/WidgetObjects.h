#pragma once
// The widget objects every part of the program reaches by name.
#include "widget/cfMain.h"

class cwPlanet;
class cwAbout;

struct WidgetObjects {
    cfMain widgetHost;
    cwPlanet* planetWidget = nullptr;  // owned by widgetHost.planetForm
    cwAbout* aboutWidget = nullptr;    // owned by widgetHost.aboutForm
};

WidgetObjects& objects();
