/*
 * Tests that settings read at start, and applied again by adjustMainControls, reach the planet
 * widget and its form: zoom from gaugeSize, window level, opacity, taskbar and lock, tooltip text
 * and font, and a start whose pictures are missing. Each Harness starts from settings text given
 * in INI lines.
 */
#include <gtest/gtest.h>

#include "menu/MainControls.h"
#include "settings/ProcessRecord.h"
#include "support/Harness.h"
#include "toolkit/WindowSystem.h"
#include "widget/ApplySettings.h"
#include "widget/cwPlanet.h"

TEST(ApplySettings, SizeFromGaugeSize) {
    struct Case {
        const char* size;
        double zoom;
    } cases[] = {{"25", 0.25}, {"200", 1.2}, {"300", 1.2}, {"0", 0.05}, {"abc", 0.05}, {"", 0.25}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("gaugeSize=") + c.size + "\r\n");
        EXPECT_DOUBLE_EQ(h.planet().Zoom(), c.zoom) << c.size;
        // Only a non-empty value is compared back; the stored text keeps even an out-of-range or
        // non-numeric value.
        if (*c.size) {
            EXPECT_EQ(settings().gaugeSize, c.size) << "the setting itself is not corrected";
        }
    }
}

TEST(ApplySettings, WindowLevels) {
    struct Case {
        const char* level;
        tk::ZLevel z;
    } cases[] = {{"0", tk::ZLevel::Bottom}, {"1", tk::ZLevel::Normal}, {"2", tk::ZLevel::TopMost}};
    for (const Case& c : cases) {
        Harness h;
        h.startWith(std::string("windowLevel=") + c.level + "\r\n");
        EXPECT_EQ(h.planetForm().zLevel(), c.z) << c.level;
    }
}

TEST(ApplySettings, AnUnknownLevelLeavesTheWindowAsItWas) {
    Harness h;
    h.startWith("windowLevel=2\r\n");
    // An unknown level leaves the TopMost window as it was; a later "1" still brings it back to
    // Normal.
    settings().windowLevel = "3";
    adjustMainControls();
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::TopMost);
    settings().windowLevel = "1";
    adjustMainControls();
    EXPECT_EQ(h.planetForm().zLevel(), tk::ZLevel::Normal) << "Normal after on-top is an ordinary window";
}

TEST(ApplySettings, OpacityAppliesOnlyToAVisiblePlanet) {
    Harness h;
    h.startWith("opacity=50\r\n");
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.5);
    h.planet().Hidden(true);
    settings().opacity = "80";
    adjustMainControls();
    // A hidden planet shows opacity 0. Unhiding applies the stored 80 as 0.8.
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0);
    h.planet().Hidden(false);
    EXPECT_DOUBLE_EQ(h.planet().opacity(), 0.8);
}

TEST(ApplySettings, TaskbarLockAndTooltip) {
    Harness h;
    h.startWith("showTaskbar=1\r\npreventDragging=1\r\nprefsFont=Arial\r\nprefsFontSize=11\r\n");
    EXPECT_TRUE(h.planetForm().showInTaskbar());
    EXPECT_TRUE(h.planet().Locked());
    EXPECT_EQ(h.planet().tooltipText(), "Use CTRL+mouse scrollwheel up/down to resize.");
    EXPECT_EQ(tk::windows().tooltipStyle.fontName, "Arial");
    EXPECT_DOUBLE_EQ(tk::windows().tooltipStyle.fontSize, 11);

    settings().enableTooltips = "0";
    // A font size that is no number reports error 13 once, while the font name and the tooltip
    // switch still apply.
    settings().prefsFontSize = "big";
    settings().prefsFont = "Verdana";
    adjustMainControls();
    EXPECT_EQ(h.planet().tooltipText(), "");
    EXPECT_EQ(tk::windows().tooltipStyle.fontName, "Verdana");
    EXPECT_DOUBLE_EQ(tk::windows().tooltipStyle.fontSize, 11) << "a size that is no number leaves the size";
    ASSERT_EQ(h.messageCount(), 1u);
    EXPECT_EQ(h.lastMessage(),
              "Error 13 (Type mismatch) in procedure ChangeToolTipWidgetDefaultSettings of Module Module1");
}

TEST(ApplySettings, MissingPicturesAreReportedAndTheWidgetStillStarts) {
    Harness h;
    // The program folder is pointed at the harness root, and start is expected to report one
    // file-not-found message.
    h.services.programFolderPath = h.root.string();
    h.writeSettings("[Software\\Orvelle]\r\nfirstTimeRun=false\r\n");
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.messageCount(), 1u);
    // rfind with start 0 returning 0 checks that the message begins with this prefix.
    EXPECT_EQ(h.lastMessage().rfind("Error 53 (File not found", 0), 0u) << h.lastMessage();
    EXPECT_NE(h.lastMessage().find(") in procedure addImagesToImageList of Module modMain"), std::string::npos);
    EXPECT_TRUE(h.planetForm().visible());
    EXPECT_GT(h.planetForm().surfaceWidth(), 0) << "the planet's stand-in is drawn";
}
