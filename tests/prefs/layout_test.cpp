// The window's layout on every tab: nothing overlaps a sibling it shows with,
// everything lies inside its container, and captions have room for their text.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "prefs/PanelRows.h"
#include "prefs/PrefsDriver.h"
#include "toolkit/Dpi.h"

namespace {

// Pairs laid over each other on purpose.
const std::set<std::pair<std::string, std::string>> overlapsByDesign = {
    {"fraAboutInner", "fraScrollbarCover"},  // the cover hides the about text's scroll bar
};

bool overlapByDesign(const tk::Control& a, const tk::Control& b) {
    // A tab's normal and pressed pictures lie on top of each other.
    if (a.name() + "Clicked" == b.name() || b.name() + "Clicked" == a.name()) return true;
    return overlapsByDesign.count({a.name(), b.name()}) || overlapsByDesign.count({b.name(), a.name()});
}

bool overlap(const tk::Rect& a, const tk::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

// Twips a 9 pt caption needs, at Segoe UI's average character width and about
// half that for blanks and dots; twips grow with the dpi as the text does.
int textWidth(const tk::Control& c) {
    int twips = 0;
    for (char ch : c.caption())
        if (ch != '&') twips += std::string_view(" .:,;'il|").find(ch) != std::string_view::npos ? 45 : 95;
    return static_cast<int>(twips * c.font().size / 9);
}

void checkLayout(const planetPrefs& p, const std::string& tab) {
    std::vector<const tk::Control*> shown;
    for (const auto& c : p.controls())
        if (c->visible()) shown.push_back(c.get());
    for (const tk::Control* c : shown) {
        const tk::Frame* box = c->container();
        const int width = box ? box->width() : p.scaleWidth();
        const int height = box ? box->height() : p.scaleHeight();
        // The tab buttons' frames reach 15 twips over the top to hide their upper edge.
        const int minTop = c->name().ends_with("Button") && !box ? -15 : 0;
        EXPECT_TRUE(c->left() >= 0 && c->top() >= minTop && c->left() + c->width() <= width &&
                    c->top() + c->height() <= height)
            << tab << ": " << c->name() << " leaves its container";
        const int room = c->kind() == tk::ControlKind::CheckBox ? c->width() - 300 : c->width();
        const bool captioned = c->kind() == tk::ControlKind::Label || c->kind() == tk::ControlKind::CheckBox ||
                               c->kind() == tk::ControlKind::Button;
        const int lines = std::max(1, c->height() / rowMetrics::text);
        if (captioned) {
            EXPECT_LE(textWidth(*c), room * lines) << tab << ": " << c->name() << " clips its caption";
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const tk::Control &a = *shown[i], &b = *shown[j];
            if (a.container() != b.container() || !a.shown() || !b.shown() || overlapByDesign(a, b)) continue;
            EXPECT_FALSE(overlap(a.rect(), b.rect())) << tab << ": " << a.name() << " overlaps " << b.name();
        }
}

}  // namespace

// The layout is in twips, which grow with the dpi as the text does; the
// borders and title bar take a little fewer twips at 144 dpi under Wine,
// which does not scale them.
TEST(PrefsLayout, NothingOverlapsOrLeavesItsContainerOnAnyTab) {
    for (const int dpi : {96, 120, 144, 192}) {
        Harness h;
        h.services.screenInfo.dpiX = h.services.screenInfo.dpiY = dpi;
        h.windows.frameMetrics = dpi == 144 ? tk::HeadlessFrameMetrics{110, 390} : tk::HeadlessFrameMetrics{120, 405};
        h.startWith("");
        planetPrefs& p = openPrefs(h);
        for (const TabSpec& tab : prefsTabs()) {
            clickTab(h, tab.name);
            checkLayout(p, std::to_string(dpi) + " dpi, " + tab.name);
        }
    }
}

TEST(PrefsLayout, RowsAlignLabelsOnOneEdgeAndControlsOnAnother) {
    const Columns columns{2790, 2910, 8000};
    const std::vector<PlacedControl> placed = layoutRows(
        {
            {.label = "A :", .kind = RowKind::Combo, .name = "cmbA", .width = 1500},
            {.label = "B :", .kind = RowKind::Text, .name = "txtB", .button = {"btnB", "...", 375}},
            {.label = "C :", .kind = RowKind::Slider, .name = "sliOpacity"},
            {.label = "", .kind = RowKind::Check, .name = "chkD", .caption = "D"},
        },
        columns);
    int lastBottom = 0;
    for (const PlacedControl& c : placed) {
        if (c.what == PlacedControl::What::RowLabel) {
            EXPECT_EQ(c.rect.left + c.rect.width, columns.labelRight) << c.name;
            EXPECT_EQ(c.align, tk::Align::Right);
        } else if (c.what != PlacedControl::What::Button && c.what != PlacedControl::What::ScaleLabel) {
            EXPECT_EQ(c.rect.left, columns.controlLeft) << c.name;
            EXPECT_GE(c.rect.top, lastBottom) << c.name << " starts inside the row above";
            lastBottom = c.rect.top + c.rect.height;
        }
        EXPECT_LE(c.rect.left + c.rect.width, columns.right) << c.name;
    }
    const auto named = [&](const std::string& name) {
        return *std::find_if(placed.begin(), placed.end(), [&](const PlacedControl& c) { return c.name == name; });
    };
    EXPECT_EQ(named("lblA").caption, "A :");
    EXPECT_EQ(named("btnB").rect.left + named("btnB").rect.width, columns.right);
    EXPECT_EQ(named("sliOpacityScale1").caption, "100%");
    EXPECT_EQ(named("sliOpacityScale1").rect.left + named("sliOpacityScale1").rect.width, columns.right);
}

// Every tab caption shows whole on its button: its label has the pixels the
// caption takes in the widest sans-serif the window may be given (DejaVu Sans,
// where Segoe UI is missing, averages under 0.63 em a letter on these words),
// at the caption's own font, at each dpi and in both themes.
TEST(PrefsLayout, EveryTabCaptionFitsItsButton) {
    for (const int dpi : {96, 120, 144}) {
        for (const char* theme : {"dark", "light"}) {
            Harness h;
            h.services.screenInfo.dpiX = h.services.screenInfo.dpiY = dpi;
            h.startWith(std::string("skinTheme=") + theme + "\r\n");
            planetPrefs& p = openPrefs(h);
            const tk::Dpi resolution{dpi, dpi};
            for (const TabSpec& tab : prefsTabs()) {
                const tk::Frame& button = p.frame(tab.buttonFrame);
                const tk::Label& caption = p.label("lbl" + std::string(tab.contentFrame).substr(3) + "Button");
                ASSERT_EQ(caption.caption(), tab.buttonCaption);
                const double needed =
                    std::string_view(tab.buttonCaption).size() * 0.63 * resolution.fontPixels(caption.font().size);
                EXPECT_GE(resolution.pixels(caption.rect()).width(), needed)
                    << dpi << " dpi, " << theme << ": " << tab.buttonCaption;
                EXPECT_LE(caption.left() + caption.width(), button.width()) << tab.buttonCaption;
                EXPECT_EQ(caption.align(), tk::Align::Center) << tab.buttonCaption;
            }
        }
    }
}
