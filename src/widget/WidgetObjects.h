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

// The objects by name; a run-time error 91 when they do not exist (the forms
// were never built, or are unloaded), as for any unset object.
cwPlanet& planetWidget();
cwAbout& aboutWidget();
tk::WidgetForm& planetForm();
tk::WidgetForm& aboutForm();
