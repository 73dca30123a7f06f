#include <gtest/gtest.h>

#include <utility>

#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/Retired.h"
#include "toolkit/headless/HeadlessServices.h"
#include "toolkit/headless/HeadlessWindows.h"

namespace {

struct FormsTest : ::testing::Test {
    tk::HeadlessServices services;
    tk::HeadlessWindows windows;
    tk::Form form{"testForm", "Test", {0, 0, 9090, 6000}};
    int changes = 0;
    std::function<void()> counter() {
        return [this] { ++changes; };
    }
};

int errorNumberOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const tk::RuntimeError& error) {
        return error.number();
    }
    return 0;
}

}  // namespace

// Code that sets a differing value runs the change handler as a user edit does;
// setting the value a control already holds runs nothing.
TEST_F(FormsTest, ADifferingValueRunsTheChangeHandlerOnce) {
    auto& check = form.add<tk::CheckBox>(nullptr, "chk", tk::Rect{0, 0, 100, 100}, "Check");
    auto& list = form.add<tk::ComboBox>(nullptr, "cmb", tk::Rect{0, 0, 100, 100});
    auto& slider = form.add<tk::Slider>(nullptr, "sli", tk::Rect{0, 0, 100, 100}, 5, 220, 100, 6);
    auto& text = form.add<tk::TextBox>(nullptr, "txt", tk::Rect{0, 0, 100, 100}, "designed");
    check.onChange = list.onChange = slider.onChange = text.onChange = counter();
    list.addItem("up");
    list.addItem("down");

    check.setValue(0), list.setListIndex(-1), slider.setValue(100), text.setText("designed");
    EXPECT_EQ(changes, 0);
    check.setValue(1), list.setListIndex(1), slider.setValue(50), text.setText("new");
    EXPECT_EQ(changes, 4);
    check.userClick(), list.userChoose(0), slider.userSetValue(60), text.userType("typed");
    EXPECT_EQ(changes, 8);
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(list.text(), "up");
}

TEST_F(FormsTest, ValuesOutsideWhatAControlTakesAreRefusedOrClamped) {
    auto& list = form.add<tk::ComboBox>(nullptr, "cmb", tk::Rect{});
    list.addItem("a");
    auto& check = form.add<tk::CheckBox>(nullptr, "chk", tk::Rect{}, "c");
    auto& slider = form.add<tk::Slider>(nullptr, "sli", tk::Rect{}, 20, 100, 100, 6);
    EXPECT_EQ(errorNumberOf([&] { list.setListIndex(1); }), 380);
    EXPECT_EQ(errorNumberOf([&] { list.setListIndex(-2); }), 380);
    EXPECT_EQ(errorNumberOf([&] { check.setValue(2); }), 380);
    EXPECT_EQ(list.listIndex(), -1);
    slider.setValue(-5);
    EXPECT_EQ(slider.value(), 20);
    slider.setValue(999);
    EXPECT_EQ(slider.value(), 100);
}

TEST_F(FormsTest, DisabledAndReadOnlyControlsTakeNoInput) {
    auto& check = form.add<tk::CheckBox>(nullptr, "chk", tk::Rect{}, "c");
    auto& readOnly = form.add<tk::TextBox>(nullptr, "txt", tk::Rect{}, "x", tk::TextBoxStyle{.readOnly = true});
    auto& button = form.add<tk::Button>(nullptr, "btn", tk::Rect{}, "&Save");
    int clicks = 0;
    button.onClick = [&] { ++clicks; };
    check.setEnabled(false), button.setEnabled(false);
    check.userClick(), button.userClick(), readOnly.userType("y");
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(readOnly.text(), "x");
    readOnly.setText("code may");
    EXPECT_EQ(readOnly.text(), "code may");
}

// A backend that reports the press and release itself adds only the click.
TEST_F(FormsTest, AClickAfterReportedPressAndReleaseRunsOnlyTheClickHandler) {
    auto& label = form.add<tk::Label>(nullptr, "lbl", tk::Rect{}, "x");
    std::vector<std::string> events;
    label.onMouseDown = [&](tk::MouseButton, tk::Modifiers, double, double) { events.push_back("down"); };
    label.onMouseUp = [&](tk::MouseButton, tk::Modifiers, double, double) { events.push_back("up"); };
    label.onClick = [&] { events.push_back("click"); };
    label.userClicked();
    label.setEnabled(false);
    label.userClicked();
    EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(FormsTest, AControlIsShownOnlyWhenEveryContainerIsVisible) {
    auto& outer = form.add<tk::Frame>(nullptr, "fraOuter", tk::Rect{240, 1150, 8000, 3000}, "General");
    auto& inner = form.add<tk::Frame>(&outer, "fraInner", tk::Rect{100, 200, 7000, 2000});
    auto& label = form.add<tk::Label>(&inner, "lbl", tk::Rect{10, 20, 500, 200}, "x", tk::Align::Right);
    EXPECT_TRUE(label.shown());
    EXPECT_EQ(label.formLeft(), 350);
    EXPECT_EQ(label.formTop(), 1370);
    outer.setVisible(false);
    EXPECT_FALSE(label.shown());
    EXPECT_TRUE(label.visible());
}

TEST_F(FormsTest, LoadingCreatesEveryPeerAndUnloadingReleasesThemAndStopsTheTimers) {
    form.add<tk::Label>(nullptr, "lbl", tk::Rect{}, "x");
    form.add<tk::Button>(nullptr, "btn", tk::Rect{}, "y");
    tk::Timer& timer = form.addTimer(10000, [] {});
    form.show();
    form.add<tk::CheckBox>(nullptr, "late", tk::Rect{}, "added while loaded");
    timer.setEnabled(true);
    EXPECT_EQ(windows.formCounts.liveForms, 1);
    EXPECT_EQ(windows.formCounts.liveControls, 3);
    EXPECT_EQ(form.scaleWidth(), 9090 - windows.frameMetrics.width);

    bool unloaded = false;
    form.onUnload = [&] { unloaded = true; };
    form.unload();
    tk::releaseRetired();
    EXPECT_TRUE(unloaded);
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(form.visible());
    EXPECT_FALSE(services.isArmed(timer));
    EXPECT_EQ(windows.formCounts.liveForms, 0);
    EXPECT_EQ(windows.formCounts.liveControls, 0);
}

TEST_F(FormsTest, AResizeReachesTheFormOnceWhateverMadeIt) {
    int resizes = 0;
    form.onResize = [&] { ++resizes; };
    form.move(100, 100);
    form.setHeight(7000);
    form.userResized(9090, 7000);
    form.userResized(9500, 7000);
    EXPECT_EQ(resizes, 2);
}

// A control raised above its siblings before the form loads is raised on screen too.
TEST_F(FormsTest, ARaiseBeforeLoadingReachesTheNativeSide) {
    form.add<tk::TextBox>(nullptr, "txt", tk::Rect{0, 0, 1000, 1000});
    form.add<tk::Frame>(nullptr, "cover", tk::Rect{800, 0, 200, 1000}).bringToFront();
    form.load();
    EXPECT_EQ(windows.formCounts.controlChanges[tk::Aspect::ZOrder], 1);
}

// Bringing a form to the front restores it from the taskbar first; the
// window system hears of it once, and a maximised form stays maximised.
TEST_F(FormsTest, BringingToTheFrontRestoresAMinimisedForm) {
    form.load();
    form.show();
    for (const auto& [before, after] : {std::pair{tk::WindowState::Minimised, tk::WindowState::Normal},
                                        std::pair{tk::WindowState::Maximised, tk::WindowState::Maximised},
                                        std::pair{tk::WindowState::Normal, tk::WindowState::Normal}}) {
        form.userStateChanged(before);
        const int front = windows.formCounts.frontRequests;
        form.bringToFront();
        EXPECT_EQ(form.windowState(), after);
        EXPECT_EQ(windows.formCounts.frontRequests, front + 1);
    }
}
