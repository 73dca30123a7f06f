#pragma once
// The one-page help window: one picture that explains the widget, closed by
// a click on it. Loaded on first use, then only hidden and shown again.
#include "toolkit/Form.h"
#include "toolkit/FormSlot.h"

class helpForm : public tk::Form {
public:
    helpForm();
    tk::Picture& picHelp;

    // The client area the picture fills, in twips.
    static constexpr int innerWidth = 10200, innerHeight = 7785;
};

tk::FormSlot<helpForm>& helpFormSlot();
