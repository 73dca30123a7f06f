#pragma once
// One layout rule for every panel: rows of a right-aligned label and its
// control, the labels ending at one column edge and the controls starting at
// another. A panel is a table of rows; this file turns it into controls.
#include <string>
#include <vector>

#include "toolkit/Controls.h"

class planetPrefs;

enum class RowKind {
    Check,    // a check box with its caption
    Combo,    // a drop-down list (entries from prefsLists)
    Text,     // a text box, optionally with a button to its right
    Slider,   // a slider with its scale labels underneath (range from prefsSliders)
    Note,     // a label across the control column
    Area,     // a multi-line read-only text box from the label column's left edge
};

struct RowButton {
    const char* name = nullptr;
    const char* caption = "";
    int width = 0;
};

struct Row {
    const char* label;         // row label text; "" for none
    RowKind kind;
    const char* name;          // the row's control
    int width = 0;             // control width; 0: to the column's right edge
    const char* caption = "";  // check box caption, note text, designed text
    RowButton button{};        // a button right of a text box
    int lines = 1;             // text lines of a note; for an area, its height in twips
    bool readOnly = false;
    const char* labelName = nullptr;  // default: rowLabelName(name)
};

// Where the columns of a panel lie, in twips inside its inner frame.
struct Columns {
    int labelRight = 2790;
    int controlLeft = 2910;
    int right = 0;  // right edge of the control column
};

// Heights of the controls, in twips; text is about 9 pt.
namespace rowMetrics {
inline constexpr int text = 240, edit = 315, check = 255, button = 360, slider = 450, rowGap = 150,
                     buttonGap = 60, firstTop = 120;
}

// What layout places: one control with its rectangle.
struct PlacedControl {
    enum class What { RowLabel, Check, Combo, Text, Slider, ScaleLabel, Note, Button, Area };
    What what;
    std::string name, caption;
    tk::Rect rect;
    tk::Align align = tk::Align::Left;
    bool readOnly = false;
    int lines = 1;
};

// The pure arithmetic: where each control of the rows goes.
std::vector<PlacedControl> layoutRows(const std::vector<Row>& rows, const Columns& columns);

// Creates the rows' controls inside `inner`; returns the bottom of the last row.
int buildRows(planetPrefs& prefs, tk::Frame& inner, const std::vector<Row>& rows, const Columns& columns);

// The name of a row's label: "lbl" and the control's name without its prefix.
std::string rowLabelName(const std::string& controlName);
