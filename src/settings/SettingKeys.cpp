/*
 * Holds the table of settings keys and derives from it the orders the program walks them in. Each
 * row ties a key name to the WidgetSettings field of the same name and gives a default, ranks for
 * validation and saving, and an optional preferences control with its fill step, place in that
 * step and copy rank. Compile-time checks hold the table to its rules: every order's places run
 * unbroken from 1, defaults and validation ranks go together, and any control is filled, copied
 * and saved. Each order is sorted once into a vector of pointers to the table's rows, kept in a
 * function-local static, so the spans returned stay valid for the program's life.
 */
#include "settings/SettingKeys.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "toolkit/Text.h"

namespace {

using W = WidgetSettings;
using K = SettingKey::Kind;

// A key's name and its field of the record, which is named like it.
#define KEY(name) #name, &W::name

// In reading order. Columns: key, default, validation rank, save rank, then
// the control: name, kind, fill line, place in that line, copy rank.
constexpr std::array<SettingKey, 36> keyTable{{
    {KEY(startup),               "1",               3,  26, {"chkGenStartup",            K::CheckBox,     1,  2, 7}},
    {KEY(gaugeFunctions),        "1",               1,  6,  {"chkGaugeFunctions",        K::CheckBox,     1,  1, 6}},
    {KEY(planetSelection),       "0",               2,  7},
    {KEY(enableTooltips),        "1",               4,  1,  {"chkEnableTooltips",        K::CheckBox,     4,  1, 1}},
    {KEY(enableBalloonTooltips), "1",               5,  2,  {"chkEnableBalloonTooltips", K::CheckBox,     4,  2, 2}},
    {KEY(showTaskbar),           "0",               6,  3,  {"chkShowTaskbar",           K::CheckBox,     4,  3, 3}},
    {KEY(gaugeSize),             "25",              7,  4,  {"sliGaugeSize",             K::Slider,       2,  1, 4}},
    {KEY(scrollWheelDirection),  "1",               8,  5,  {"cmbScrollWheelDirection",  K::ListPosition, 3,  1, 5}},
    {KEY(aspectHidden),          "0",               14, 8,  {"cmbAspectHidden",          K::ListPosition, 9,  1, 13}},
    {KEY(widgetPosition),        "0",               15, 9,  {"cmbWidgetPosition",        K::ListPosition, 9,  2, 14}},
    {KEY(widgetLandscape),       "0",               16, 10, {"cmbWidgetLandscape",       K::ListPosition, 11, 1, 15}},
    {KEY(widgetPortrait),        "0",               17, 11, {"cmbWidgetPortrait",        K::ListPosition, 11, 2, 16}},
    {KEY(landscapeHoffset),      nullptr,           0,  12, {"txtLandscapeHoffset",      K::Text,         12, 1, 17}},
    {KEY(landscapeYoffset),      nullptr,           0,  13, {"txtLandscapeVoffset",      K::Text,         12, 2, 18}},
    {KEY(portraitHoffset),       nullptr,           0,  14, {"txtPortraitHoffset",       K::Text,         12, 3, 19}},
    {KEY(portraitYoffset),       nullptr,           0,  15, {"txtPortraitYoffset",       K::Text,         12, 4, 20}},
    {KEY(prefsFont),             "times new roman", 9,  16, {"txtPrefsFont",             K::Text,         8,  1, 21}},
    {KEY(prefsFontSize),         "8",               10, 17, {"txtPrefsFontSize",         K::FontSizeText, 8,  2, 22}},
    {KEY(prefsFontItalics),      "false",           11, 18},
    {KEY(prefsFontColour),       "0",               12, 19},
    {KEY(enableSounds),          "1",               13, 27, {"chkEnableSounds",          K::CheckBox,     4,  4, 8}},
    {KEY(debug),                 "0",               18, 29, {"cmbDebug",                 K::ListPosition, 5,  1, 9}},
    {KEY(dblClickCommand),       nullptr,           0,  30, {"txtDblClickCommand",       K::Text,         6,  1, 10}},
    {KEY(openFile),              nullptr,           0,  31, {"txtOpenFile",              K::Text,         6,  2, 11}},
    {KEY(defaultEditor),         nullptr,           0,  32, {"txtDefaultEditor",         K::Text,         6,  3, 12}},
    {KEY(maximiseFormX),         nullptr,           0,  33},
    {KEY(maximiseFormY),         nullptr,           0,  34},
    {KEY(lastSelectedTab),       "general",         26, 28},
    {KEY(skinTheme),             "dark",            27, 0},
    {KEY(windowLevel),           "1",               20, 20, {"cmbWindowLevel",           K::ListPosition, 13, 1, 23}},
    {KEY(preventDragging),       "0",               19, 21, {"chkPreventDragging",       K::CheckBox,     13, 3, 24}},
    {KEY(opacity),               "100",             21, 22, {"sliOpacity",               K::Slider,       14, 1, 25}},
    {KEY(widgetHidden),          "0",               22, 23, {"chkWidgetHidden",          K::CheckBox,     14, 2, 26}},
    {KEY(hidingTime),            "0",               23, 24, {"cmbHidingTime",            K::ListPosition, 14, 3, 27}},
    {KEY(ignoreMouse),           "0",               24, 25, {"chkIgnoreMouse",           K::CheckBox,     13, 2, 28}},
    {KEY(firstTimeRun),          "true",            25, 0},
}};

#undef KEY

// ---------------------------------------------------------------- places in each order

constexpr auto validationPlace = [](const SettingKey& key) { return key.validationRank; };
// Each reads one rank; a 0 means the key holds no place in that order.
constexpr auto savePlace = [](const SettingKey& key) { return key.saveRank; };
constexpr auto copyPlace = [](const SettingKey& key) { return key.control.copyRank; };
// Filling is ordered by step, then by place within the step; std::pair compares in that order, so
// (1,2) sorts after (1,1) and before (2,1).
constexpr auto fillPlace = [](const SettingKey& key) { return std::pair(key.control.fillLine, key.control.fillPlace); };

// ---------------------------------------------------------------- the table's own rules

// The places of one order run 1, 2, 3 ... with none taken twice or skipped,
// so the order is whole and no two keys tie.
template <class PlaceOf>
constexpr bool placesRunFromOne(PlaceOf placeOf) {
    // Counts the keys that hold a place, then demands exactly one holder for each of 1 to that
    // count. For save ranks, skinTheme and firstTimeRun hold 0, so the count is 34 and places 1 to
    // 34 must each appear once; two keys sharing a place leave some other place with no holder.
    int used = 0;
    for (const SettingKey& key : keyTable) used += placeOf(key) > 0;
    for (int place = 1; place <= used; ++place) {
        int holders = 0;
        for (const SettingKey& key : keyTable) holders += placeOf(key) == place;
        if (holders != 1) return false;
    }
    return true;
}

// Within each line of filling, likewise.
constexpr bool fillPlacesRunFromOne() {
    // Checks each step from 1 up to the highest fillLine, treating keys of other steps as
    // placeless; a step with no controls, such as 7 or 10 here, counts 0 places and passes.
    int lastLine = 0;
    for (const SettingKey& key : keyTable) lastLine = std::max(lastLine, key.control.fillLine);
    for (int line = 1; line <= lastLine; ++line)
        if (!placesRunFromOne(
                [line](const SettingKey& key) { return key.control.fillLine == line ? key.control.fillPlace : 0; }))
            return false;
    return true;
}

constexpr bool everyKeyWithADefaultIsValidated() {
    for (const SettingKey& key : keyTable)
        if ((key.defaultValue != nullptr) != (key.validationRank > 0)) return false;
    return true;
}

// A control is filled, copied and saved: an edit the user sees reaches the file.
constexpr bool everyControlIsFilledCopiedAndSaved() {
    for (const SettingKey& key : keyTable) {
        const SettingKey::Control& c = key.control;
        const bool has = c.name != nullptr;
        // A named control needs a kind, a fill step, a fill place and a copy rank, and an unnamed
        // one none of them; the save rank is required only one way, so planetSelection is saved
        // though it has no control.
        if ((c.kind != K::None) != has || (c.fillLine > 0) != has || (c.fillPlace > 0) != has ||
            (c.copyRank > 0) != has || (has && key.saveRank == 0))
            return false;
    }
    return true;
}

// Checked at compile time, so an edit of the table that breaks a rule stops the build.
static_assert(placesRunFromOne(validationPlace));
static_assert(placesRunFromOne(savePlace));
static_assert(placesRunFromOne(copyPlace));
static_assert(fillPlacesRunFromOne());
static_assert(everyKeyWithADefaultIsValidated());
static_assert(everyControlIsFilledCopiedAndSaved());

// ---------------------------------------------------------------- the derived orders

// The keys that hold a place in an order (a place above the empty one), in that order.
template <class PlaceOf>
std::vector<const SettingKey*> inOrderOf(PlaceOf placeOf) {
    using Place = decltype(placeOf(keyTable[0]));
    // Place is int for the rank lambdas and std::pair<int,int> for fillPlace, whose Place{} is
    // (0,0); keys without a control have exactly (0,0) and are left out.
    std::vector<const SettingKey*> keys;
    for (const SettingKey& key : keyTable)
        if (placeOf(key) > Place{}) keys.push_back(&key);
    // std::sort is not stable, but the static_asserts above leave no two keys with the same place,
    // so the result is fixed.
    std::sort(keys.begin(), keys.end(),
              [&](const SettingKey* a, const SettingKey* b) { return placeOf(*a) < placeOf(*b); });
    return keys;
}

}  // namespace

// The table itself, in reading order; it has static storage, so the span stays valid for the whole
// program.
std::span<const SettingKey> settingKeys() { return keyTable; }

const SettingKey* findSettingKey(const std::string& name) {
    // A linear scan that returns the first row whose name matches, or nullptr when none does.
    for (const SettingKey& key : keyTable)
        if (tk::equalsNoCase(key.name, name)) return &key;
    return nullptr;
}

std::span<const SettingKey* const> keysInValidationOrder() {
    // Built on the first call and kept; later calls return a span over the same vector. Keys
    // without a default hold rank 0 and are absent.
    static const std::vector<const SettingKey*> keys = inOrderOf(validationPlace);
    return keys;
}

std::span<const SettingKey* const> keysInSaveOrder() {
    // skinTheme and firstTimeRun have save rank 0, so Save never reaches them through this order.
    static const std::vector<const SettingKey*> keys = inOrderOf(savePlace);
    return keys;
}

std::span<const SettingKey* const> controlsInFillOrder() {
    // Only keys with a control appear, led by chkGaugeFunctions (1,1), chkGenStartup (1,2) and
    // sliGaugeSize (2,1).
    static const std::vector<const SettingKey*> keys = inOrderOf(fillPlace);
    return keys;
}

std::span<const SettingKey* const> controlsInCopyOrder() {
    // Starts with chkEnableTooltips, copy rank 1.
    static const std::vector<const SettingKey*> keys = inOrderOf(copyPlace);
    return keys;
}
