#include "widget/WidgetObjects.h"

WidgetObjects& objects() {
    static WidgetObjects widgetObjects;
    return widgetObjects;
}
