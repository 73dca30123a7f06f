#pragma once
// The preferences window: eight tabbed panels of controls that edit the
// settings, a Save/Close/Help row, a right-click menu and two timers.
#include <string>
#include <vector>

#include "prefs/PrefsResize.h"
#include "toolkit/Form.h"
#include "toolkit/Menu.h"
#include "toolkit/Timer.h"

struct TabSpec;

class planetPrefs : public tk::Form {
public:
    planetPrefs();

    // Window-level state.
    bool prefsLoaded = false;
    bool cornerResizing = false;
    int computedWindowHeight = 0;
    int iconResolution = 600;
    // Corner resizing's capture: one record per control, and the inner size then.
    std::vector<prefsResize::SavedGeometry> savedGeometry;
    float referenceInnerWidth = 0, referenceInnerHeight = 0;

    tk::Menu prefsMnuPopmenu;
    tk::Timer& positionTimer;
    tk::Timer& themeTimer;

    // Controls by name; a missing one is error 91, as for any unset object.
    template <class C>
    C& get(const std::string& name) const {
        auto* control = dynamic_cast<C*>(find(name));
        if (!control) throwMissing(name);
        return *control;
    }
    tk::CheckBox& check(const std::string& name) const { return get<tk::CheckBox>(name); }
    tk::ComboBox& combo(const std::string& name) const { return get<tk::ComboBox>(name); }
    tk::TextBox& text(const std::string& name) const { return get<tk::TextBox>(name); }
    tk::Slider& slider(const std::string& name) const { return get<tk::Slider>(name); }
    tk::Button& button(const std::string& name) const { return get<tk::Button>(name); }
    tk::Label& label(const std::string& name) const { return get<tk::Label>(name); }
    tk::Frame& frame(const std::string& name) const { return get<tk::Frame>(name); }
    tk::Picture& picture(const std::string& name) const { return get<tk::Picture>(name); }

    // Every edit marks the window as holding unsaved changes.
    void enableSave();

    // Loading, tabs and closing (PrefsWindow.cpp, PrefsTabs.cpp, PrefsLoad.cpp).
    void Form_Load();
    void Form_Unload();
    void btnCancel_Click();
    void positionPrefsFramesButtons();
    void picButtonMouseUpEvent(const TabSpec& tab);
    void clearBorderStyle();
    void showLastTab();
    void showPopupMenu();

    // Filling and saving (PrefsLoad.cpp, PrefsSave.cpp).
    void populatePrefsComboBoxes();
    void adjustPrefsControls();
    void btnSave_Click();

    // Corner resizing (PrefsResize.cpp).
    void chkEnableResizing_Click();
    void setframeHeights();
    void SaveSizes();
    void ResizeControls();
    void loadHigherResImages();
    void Form_Resize();
    void fitDraggedSize(int& dragWidth, int& dragHeight) const;

    // The window font (PrefsFont.cpp).
    void btnPrefsFont_Click();

    // Hooks of the load sequence whose full work comes later.
    void setPrefsTooltips();
    void adjustPrefsTheme();
    void setIconImages(const std::string& shade);
    void loadPrefsAboutText();
    void DestroyToolTip();

    // Position (PrefsPosition.cpp).
    void readPrefsPosition();
    void writePrefsPosition();
    void positionTimer_Timer();

    // Themes (PrefsTheme.cpp): the shade of the window and its tab pictures.
    void setThemeShade(int red, int green, int blue);
    void mnuDark_Click();
    void mnuLight_Click();
    void mnuAuto_Click();
    void themeTimer_Timer();
    void setThemeColour();
    void setModernThemeColours();

private:
    void wireThemes();       // PrefsTheme.cpp
    void wireBalloonHelp();  // PrefsTooltips.cpp
    [[noreturn]] static void throwMissing(const std::string& name);
    void buildTabs();
    void buildBottomRow();
    void buildMenu();
};

// The error convention's label for this window's procedures.
inline constexpr const char* prefsLabel = "Form planetPrefs";

// Puts the widget window's live position into the current aspect's two
// position boxes, with the lock's tooltips (filling and the lock box share it).
void showLivePositionInBoxes(planetPrefs& prefs);
// Starting with the system as this `startup` setting says: on for "1", off
// otherwise (Save and the Auto Start box).
void writeStartWithWindows(const std::string& startup);
// The current aspect's two position boxes: left, top.
std::pair<tk::TextBox*, tk::TextBox*> currentAspectBoxes(planetPrefs& prefs);

