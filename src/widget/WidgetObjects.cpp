#include "widget/WidgetObjects.h"

#include "toolkit/Errors.h"

// Holds the process-wide set of widget objects and gives checked access to each, with run-time
// error 91 when a pointer is still null.
WidgetObjects& objects() {
    // A function-local static, built on the first call and shared by every caller after that.
    static WidgetObjects widgetObjects;
    return widgetObjects;
}

namespace {

template <class T>
T& existing(T* object) {
    if (!object) throw tk::RuntimeError(91, "Object variable or With block variable not set");
    return *object;
}

}  // namespace

cwPlanet& planetWidget() { return existing(objects().planetWidget); }
cwAbout& aboutWidget() { return existing(objects().aboutWidget); }
tk::WidgetForm& planetForm() { return existing(objects().widgetHost.planetForm.get()); }
tk::WidgetForm& aboutForm() { return existing(objects().widgetHost.aboutForm.get()); }
