/*
 * Turns a panel's table of rows into controls in two passes. layoutRows is pure arithmetic: it
 * stacks the rows from firstTop, each taking the height of its first line plus rowGap. For each
 * row it emits the label, the control, any button and any slider scale labels as PlacedControl
 * rectangles. buildRows then creates one toolkit control per placed entry inside the inner frame
 * and reports the lowest bottom edge. controlHeight and placeScale supply the per-kind heights and
 * the scale cells, and the slider table is read in both passes.
 */
#include "prefs/PanelRows.h"

#include <algorithm>

#include "prefs/PlanetPrefs.h"
#include "prefs/PrefsTables.h"

namespace {

using What = PlacedControl::What;
using namespace rowMetrics;

// Height of the row's first line of controls, which its label centres on.
int controlHeight(const Row& row) {
    // A Text row with a button takes the taller of edit and button (max(315, 360) = 360). A Note
    // is 240 twips per line. For an Area, lines already holds the height in twips.
    switch (row.kind) {
        case RowKind::Check: return check;
        case RowKind::Combo: return edit;
        case RowKind::Text: return row.button.name ? std::max(edit, button) : edit;
        case RowKind::Slider: return slider;
        case RowKind::Note: return text * row.lines;
        case RowKind::Area: return row.lines;
    }
    // Reached only for a kind value outside the listed cases.
    return text;
}

// Scale labels share the slider's width in equal cells: the first flush left,
// the last flush right, the others centred.
void placeScale(std::vector<PlacedControl>& out, const Row& row, const tk::Rect& slider) {
    const std::vector<std::string>& scale = prefsSlider(row.name).scale;
    const int count = static_cast<int>(scale.size());
    // The integer remainder goes to the last cell. Example: width 3300 with 7 labels gives cells
    // of 471, and the last is 3300 − 6×471 = 474.
    const int cell = slider.width / count;
    for (int i = 0; i < count; ++i) {
        const int cellLeft = slider.left + i * cell;
        const int cellWidth = i == count - 1 ? slider.left + slider.width - cellLeft : cell;
        const tk::Align align = i == 0 ? tk::Align::Left : i == count - 1 ? tk::Align::Right : tk::Align::Center;
        // Labels are named from the row name plus "Scale" and the index, and sit one text line
        // high directly under the track.
        out.push_back({What::ScaleLabel, std::string(row.name) + "Scale" + std::to_string(i), scale[i],
                       {cellLeft, slider.top + slider.height, cellWidth, text}, align});
    }
}

}  // namespace

// Drops the first three characters. Example: "chkEnableSounds" becomes "lblEnableSounds".
std::string rowLabelName(const std::string& controlName) { return "lbl" + controlName.substr(3); }

std::vector<PlacedControl> layoutRows(const std::vector<Row>& rows, const Columns& columns) {
    std::vector<PlacedControl> out;
    int top = firstTop;
    for (const Row& row : rows) {
        const int lineHeight = controlHeight(row);
        // An empty label text places no label. The label is centred on the smaller of the line
        // height and edit. Example: a Text row with a button gives (min(360, 315) − 240)/2 = 37.
        if (*row.label)
            out.push_back({What::RowLabel, row.labelName ? row.labelName : rowLabelName(row.name), row.label,
                           {0, top + (std::min(lineHeight, edit) - text) / 2, columns.labelRight, text},
                           tk::Align::Right});
        // A row without an explicit width stretches to the column's right edge, minus the button
        // and its 60-twip gap when there is one.
        const int buttonSpace = row.button.name ? row.button.width + buttonGap : 0;
        const int width = row.width ? row.width : columns.right - columns.controlLeft - buttonSpace;
        const int left = columns.controlLeft;
        int height = lineHeight;
        switch (row.kind) {
            case RowKind::Check:
                out.push_back({What::Check, row.name, row.caption, {left, top, width, check}});
                break;
            case RowKind::Combo:
                out.push_back({What::Combo, row.name, "", {left, top, width, edit}});
                break;
            case RowKind::Text:
                // The box is centred in the line, so beside a 360-high button it sits (360 −
                // 315)/2 = 22 twips lower, and the button spans the full line.
                out.push_back({What::Text, row.name, row.caption, {left, top + (lineHeight - edit) / 2, width, edit},
                               tk::Align::Left, row.readOnly});
                if (row.button.name)
                    out.push_back({What::Button, row.button.name, row.button.caption,
                                   {left + width + buttonGap, top, row.button.width, lineHeight}});
                break;
            case RowKind::Slider: {
                const tk::Rect track{left, top, width, slider};
                out.push_back({What::Slider, row.name, "", track});
                placeScale(out, row, track);
                // The row grows by one text line so the next row clears the scale labels.
                height += text;
                break;
            }
            case RowKind::Note:
                out.push_back({What::Note, row.name, row.caption, {left, top, width, lineHeight}, tk::Align::Left,
                               false, row.lines});
                break;
            case RowKind::Area:
                // An Area ignores the label column and starts at x 0, running to its own width or
                // to columns.right.
                out.push_back({What::Area, row.name, row.caption,
                               {0, top, row.width ? row.width : columns.right, lineHeight}, tk::Align::Left, true});
                break;
        }
        // Every row, even one with no label, advances the next row's top by its height plus
        // rowGap.
        top += height + rowGap;
    }
    return out;
}

int buildRows(planetPrefs& prefs, tk::Frame& inner, const std::vector<Row>& rows, const Columns& columns) {
    int bottom = 0;
    // Returns 0 when no rows are given. Otherwise it returns the largest bottom edge of any placed
    // control, scale labels included.
    for (const PlacedControl& p : layoutRows(rows, columns)) {
        switch (p.what) {
            case What::RowLabel:
            case What::ScaleLabel:
            case What::Note:
                // Row labels, scale labels and notes all become plain labels with their computed
                // alignment.
                prefs.add<tk::Label>(&inner, p.name, p.rect, p.caption, p.align);
                break;
            case What::Check: prefs.add<tk::CheckBox>(&inner, p.name, p.rect, p.caption); break;
            case What::Combo: prefs.add<tk::ComboBox>(&inner, p.name, p.rect); break;
            case What::Text:
                prefs.add<tk::TextBox>(&inner, p.name, p.rect, p.caption, tk::TextBoxStyle{.readOnly = p.readOnly});
                break;
            case What::Slider: {
                const SliderSpec& spec = prefsSlider(p.name);
                prefs.add<tk::Slider>(&inner, p.name, p.rect, spec.min, spec.max, spec.designedValue,
                                      spec.tickFrequency);
                break;
            }
            case What::Button: prefs.add<tk::Button>(&inner, p.name, p.rect, p.caption); break;
            case What::Area:
                prefs.add<tk::TextBox>(&inner, p.name, p.rect, p.caption,
                                       tk::TextBoxStyle{.readOnly = true, .multiLine = true});
                break;
        }
        bottom = std::max(bottom, p.rect.top + p.rect.height);
    }
    return bottom;
}
