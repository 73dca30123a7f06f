#pragma once
// Entries of the drop-down lists and ranges and scales of the sliders.
#include <span>
#include <string>
#include <vector>

struct ListSpec {
    const char* name;
    std::vector<std::string> entries;
};

struct SliderSpec {
    const char* name;
    int min, max, designedValue, tickFrequency;
    std::vector<std::string> scale;
};

std::span<const ListSpec> prefsLists();
const SliderSpec& prefsSlider(const std::string& name);

// The example path cmbDebug "Debug OFF" shows in txtDefaultEditor.
inline constexpr const char* defaultEditorExample = "eg. C:\\dev\\Orvelle\\CMakeLists.txt";
