/*
 * Holds the fixed entries of the drop-down lists and the ranges, designed values, tick spacing and
 * scale labels of the two sliders, handing out the lists all at once and a slider by its name.
 */
#include "prefs/PrefsTables.h"

#include <array>

#include "toolkit/Errors.h"

namespace {

// Each list's entries, in list order.
const std::array<ListSpec, 8> listTable{{
    {"cmbScrollWheelDirection", {"up", "down"}},
    {"cmbAspectHidden", {"none", "portrait", "landscape"}},
    {"cmbWidgetPosition", {"disabled", "enabled"}},
    {"cmbWidgetLandscape", {"disabled", "enabled"}},
    {"cmbWidgetPortrait", {"disabled", "enabled"}},
    {"cmbDebug", {"Debug OFF", "Debug ON"}},
    {"cmbWindowLevel", {"Keep below all other windows", "Normal", "Keep on top of other windows"}},
    {"cmbHidingTime", {"1 minute", "5 minutes", "10 minutes", "20 minutes", "30 minutes", "I hour"}},
}};

// Fields in order: min, max, designed value, tick frequency, scale labels; the gauge size runs 5
// to 220 around 100.
const std::array<SliderSpec, 2> sliderTable{{
    {"sliGaugeSize", 5, 220, 100, 6, {"5", "50", "90", "130", "180", "220 (%)"}},
    {"sliOpacity", 20, 100, 100, 6, {"20%", "100%"}},
}};

}  // namespace

std::span<const ListSpec> prefsLists() { return listTable; }

const SliderSpec& prefsSlider(const std::string& name) {
    for (const SliderSpec& spec : sliderTable)
        if (name == spec.name) return spec;
    // An unknown name throws runtime error 9.
    throw tk::RuntimeError(9, "Subscript out of range: " + name);
}
