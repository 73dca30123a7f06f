// The preferences window moved to a monitor of twice the scaling: its layout
// stays what it was in twips, and every control and font takes twice the
// pixels.
#include <gtest/gtest.h>

#include <map>

#include "prefs/PrefsDriver.h"
#include "toolkit/Dpi.h"

TEST(PrefsDpi, MovedToA200PercentMonitorTheLayoutKeepsItsTwipsAndDoublesItsPixels) {
    Harness h;
    h.startWith("");
    planetPrefs& p = openPrefs(h);
    clickTab(h, "fonts");
    std::map<const tk::Control*, tk::Rect> before;
    for (const auto& c : p.controls()) before[c.get()] = c->rect();
    const tk::Rect window = p.rect();

    const tk::Dpi doubled{192, 192};
    p.userDpiChanged(doubled, tk::outerPixels(window, tk::Dpi{}, doubled));
    h.pump();

    // Its place snaps to a whole pixel; its size holds.
    EXPECT_EQ(p.width(), window.width);
    EXPECT_EQ(p.height(), window.height);
    const auto& shown = h.windows.formCounts.shown;
    for (const auto& c : p.controls()) {
        EXPECT_EQ(c->rect(), before[c.get()]) << c->name() << " moved in twips";
        ASSERT_TRUE(shown.count(c.get())) << c->name();
        const tk::HeadlessShown& s = shown.at(c.get());
        EXPECT_EQ(s.rect, doubled.pixels(c->rect())) << c->name();
        EXPECT_EQ(s.fontPixels, doubled.fontPixels(c->font().size)) << c->name();
    }
    const tk::PixelRect outer = h.windows.formCounts.formPixels.at(&p);
    const tk::PixelRect at96 = tk::outerPixels(window, tk::Dpi{}, tk::Dpi{});
    EXPECT_EQ(outer.width(), 2 * at96.width());
    EXPECT_EQ(outer.height(), 2 * at96.height());
}
