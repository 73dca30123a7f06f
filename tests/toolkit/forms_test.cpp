/*
 * Tests of the toolkit's form and control model, run on headless services and windows: change
 * handlers for code and user edits, refused or clamped values, input to disabled and read-only
 * controls, press and release pairing, container visibility and form coordinates, native peers and
 * timers across load and unload, resize events, z-order set before loading, and restoring a
 * minimised form. Each fixture declares its services and windows before its form, so both are
 * built before the form and destroyed after it.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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
    // Each call gives a handler that adds to the one shared `changes` count, so several controls
    // can feed a single total.
    std::function<void()> counter() {
        return [this] { ++changes; };
    }
};

// Runs the body and returns the number of any tk::RuntimeError it throws, or 0 when it throws
// none; other exception types pass through.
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
    // All four controls now feed the same counter, so `changes` totals events from every control.
    check.onChange = list.onChange = slider.onChange = text.onChange = counter();
    list.addItem("up");
    list.addItem("down");

    // Each value equals what the control already holds: unchecked, no list selection (-1), the
    // slider's starting 100 and the designed text, so no handler runs.
    check.setValue(0), list.setListIndex(-1), slider.setValue(100), text.setText("designed");
    EXPECT_EQ(changes, 0);
    // Four differing values give four changes; the comma operator applies them left to right.
    check.setValue(1), list.setListIndex(1), slider.setValue(50), text.setText("new");
    EXPECT_EQ(changes, 4);
    // Each user edit differs again (1 to 0, index 1 to 0, 50 to 60, "new" to "typed"), so the
    // total goes from 4 to 8.
    check.userClick(), list.userChoose(0), slider.userSetValue(60), text.userType("typed");
    EXPECT_EQ(changes, 8);
    // The click flipped the checked box back to 0 rather than setting it to 1.
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(list.text(), "up");
}

TEST_F(FormsTest, ValuesOutsideWhatAControlTakesAreRefusedOrClamped) {
    auto& list = form.add<tk::ComboBox>(nullptr, "cmb", tk::Rect{});
    list.addItem("a");
    auto& check = form.add<tk::CheckBox>(nullptr, "chk", tk::Rect{}, "c");
    auto& slider = form.add<tk::Slider>(nullptr, "sli", tk::Rect{}, 20, 100, 100, 6);
    // Index 1 is past the only item and -2 is below "no selection" (-1), so both are refused with
    // error 380, as is a check value of 2.
    EXPECT_EQ(errorNumberOf([&] { list.setListIndex(1); }), 380);
    EXPECT_EQ(errorNumberOf([&] { list.setListIndex(-2); }), 380);
    EXPECT_EQ(errorNumberOf([&] { check.setValue(2); }), 380);
    // A refused index leaves the selection as it was.
    EXPECT_EQ(list.listIndex(), -1);
    // The slider clamps instead of refusing: -5 becomes its minimum 20, and 999 becomes its
    // maximum 100.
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
    // The check box and button are disabled, and the text box is read-only from its style.
    check.setEnabled(false), button.setEnabled(false);
    check.userClick(), button.userClick(), readOnly.userType("y");
    EXPECT_EQ(check.value(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(readOnly.text(), "x");
    // Read-only blocks only typing; code can still set the text.
    readOnly.setText("code may");
    EXPECT_EQ(readOnly.text(), "code may");
}

// A tab button of the preferences window in small: picture A shows its
// pressed look B in its place while pressed; a label and a native button
// stand beside them in the same frame. Each event is written down with its
// point relative to the control that runs it.
struct PressRig {
    tk::HeadlessServices services;
    tk::HeadlessWindows windows;
    tk::Form form{"testForm", "Test", {0, 0, 9090, 6000}};
    // The frame sits at 300,400 on the form. A and B share one rectangle inside it, so B can take
    // A's place.
    tk::Frame& frame = form.add<tk::Frame>(nullptr, "fra", tk::Rect{300, 400, 6000, 3000});
    tk::Picture& a = form.add<tk::Picture>(&frame, "A", tk::Rect{100, 100, 500, 500});
    tk::Picture& b = form.add<tk::Picture>(&frame, "B", tk::Rect{100, 100, 500, 500});
    tk::Label& label = form.add<tk::Label>(&frame, "L", tk::Rect{1000, 100, 500, 500}, "x");
    tk::Button& button = form.add<tk::Button>(&frame, "btn", tk::Rect{2000, 100, 900, 400}, "OK");
    std::vector<std::string> events;

    // B starts hidden, so a press in that rectangle reaches A first. Each control's handlers
    // record its own name.
    PressRig() {
        b.setVisible(false);
        for (tk::Control* control : std::initializer_list<tk::Control*>{&a, &b, &label, &button}) {
            const std::string name = control->name();
            control->onMouseDown = [this, name](tk::MouseButton button, tk::Modifiers, double x, double y) {
                note(name + " down", button, x, y);
                // Pressing A hides it and shows B, so the release in case one arrives over B.
                if (name == "A") a.setVisible(false), b.setVisible(true);
            };
            control->onMouseUp = [this, name](tk::MouseButton button, tk::Modifiers, double x, double y) {
                note(name + " up", button, x, y);
            };
            control->onClick = [this, name] { events.push_back(name + " click"); };
            control->onDblClick = [this, name] { events.push_back(name + " dblclick"); };
        }
    }
    // Writes "name down" or "name up", adds "right" for the right button, and truncates the point
    // to whole numbers.
    void note(const std::string& what, tk::MouseButton button, double x, double y) {
        events.push_back(what + (button == tk::MouseButton::Right ? " right " : " ") + std::to_string(int(x)) + "," +
                         std::to_string(int(y)));
    }
};

// As a press captures the mouse on the platform, its release goes to the
// control that took it, wherever the pointer is then, and makes the click
// only when the pointer is still over that control. Backends report both raw.
TEST(ClickPairing, AReleaseGoesToTheControlThatTookThePress) {
    struct Case {
        const char* name;
        std::function<void(PressRig&)> input;
        std::vector<std::string> expected;
    };
    // Worked example for the second case: label point 50,60 lies at 1050,160 in the frame, which
    // is 950,60 from A at 100,100. For the third case, A sits at 400,500 on the form, so the form
    // point 100,100 is -300,-400 from A.
    const std::vector<Case> cases = {
        {"the press swaps A for B: the release over B is A's, and A's click",
         [](PressRig& r) { r.a.userMouseDown(tk::MouseButton::Left, {}, 200, 250), r.b.userMouseUp(tk::MouseButton::Left, {}, 210, 260); },
         {"A down 200,250", "A up 210,260", "A click"}},
        {"released over the label: A's mouse-up, measured from A, and no click",
         [](PressRig& r) { r.a.userMouseDown(tk::MouseButton::Left, {}, 200, 250), r.label.userMouseUp(tk::MouseButton::Left, {}, 50, 60); },
         {"A down 200,250", "A up 950,60"}},
        {"released over the form itself, off every control",
         [](PressRig& r) { r.a.userMouseDown(tk::MouseButton::Left, {}, 200, 250), r.form.userMouseUp(tk::MouseButton::Left, {}, 100, 100); },
         {"A down 200,250", "A up -300,-400"}},
        {"a release with no press goes nowhere",
         [](PressRig& r) { r.b.setVisible(true), r.b.userMouseUp(tk::MouseButton::Left, {}, 10, 10); }, {}},
        {"a press pairs with one release only",
         [](PressRig& r) {
             r.a.userMouseDown(tk::MouseButton::Left, {}, 10, 10), r.b.userMouseUp(tk::MouseButton::Left, {}, 10, 10);
             // The press was already used by the first release, so this second one records
             // nothing.
             r.b.userMouseUp(tk::MouseButton::Left, {}, 10, 10);
         },
         {"A down 10,10", "A up 10,10", "A click"}},
        {"the release of a double-click makes no click",
         [](PressRig& r) { r.label.userDblClick(), r.label.userMouseUp(tk::MouseButton::Left, {}, 10, 10); },
         {"L dblclick", "L up 10,10"}},
        {"the right button pairs too, and never clicks",
         [](PressRig& r) { r.label.userMouseDown(tk::MouseButton::Right, {}, 5, 5), r.a.userMouseUp(tk::MouseButton::Right, {}, 10, 10); },
         {"L down right 5,5", "L up right -890,10"}},
        {"a later press, even one a button keeps for its native click, ends an unreleased one",
         [](PressRig& r) {
             r.a.userMouseDown(tk::MouseButton::Left, {}, 10, 10);
             // The button's press ends A's unreleased press, so the later release over B is
             // nobody's.
             r.button.userMouseDown(tk::MouseButton::Left, {}, 10, 10), r.b.userMouseUp(tk::MouseButton::Left, {}, 10, 10);
         },
         {"A down 10,10"}},
        {"a press on the form itself is no control's",
         [](PressRig& r) { r.form.userMouseDown(tk::MouseButton::Left, {}, 10, 10), r.label.userMouseUp(tk::MouseButton::Left, {}, 10, 10); },
         {}},
        {"a disabled control takes no press",
         [](PressRig& r) { r.label.setEnabled(false), r.label.userMouseDown(tk::MouseButton::Left, {}, 10, 10), r.label.userMouseUp(tk::MouseButton::Left, {}, 10, 10); },
         {}},
        {"a button's native click runs press, release and click",
         [](PressRig& r) { r.button.userClick(); },
         {"btn down 0,0", "btn up 0,0", "btn click"}},
    };
    // Each case gets a new rig, so no recorded events or pending press carry over. SCOPED_TRACE
    // names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PressRig rig;
        c.input(rig);
        EXPECT_EQ(rig.events, c.expected);
    }
}

TEST_F(FormsTest, AControlIsShownOnlyWhenEveryContainerIsVisible) {
    auto& outer = form.add<tk::Frame>(nullptr, "fraOuter", tk::Rect{240, 1150, 8000, 3000}, "General");
    auto& inner = form.add<tk::Frame>(&outer, "fraInner", tk::Rect{100, 200, 7000, 2000});
    auto& label = form.add<tk::Label>(&inner, "lbl", tk::Rect{10, 20, 500, 200}, "x", tk::Align::Right);
    EXPECT_TRUE(label.shown());
    // The label's form position adds up the offsets: 240+100+10 = 350 across and 1150+200+20 =
    // 1370 down.
    EXPECT_EQ(label.formLeft(), 350);
    EXPECT_EQ(label.formTop(), 1370);
    outer.setVisible(false);
    EXPECT_FALSE(label.shown());
    // Hiding a container hides the label from view but leaves the label's own visible flag set.
    EXPECT_TRUE(label.visible());
}

TEST_F(FormsTest, LoadingCreatesEveryPeerAndUnloadingReleasesThemAndStopsTheTimers) {
    form.add<tk::Label>(nullptr, "lbl", tk::Rect{}, "x");
    form.add<tk::Button>(nullptr, "btn", tk::Rect{}, "y");
    tk::Timer& timer = form.addTimer(10000, [] {});
    form.show();
    // A control added after show still gets its peer, so three controls are counted live.
    form.add<tk::CheckBox>(nullptr, "late", tk::Rect{}, "added while loaded");
    timer.setEnabled(true);
    EXPECT_EQ(windows.formCounts.liveForms, 1);
    EXPECT_EQ(windows.formCounts.liveControls, 3);
    // The scale width is the form width minus the headless window frame's width.
    EXPECT_EQ(form.scaleWidth(), 9090 - windows.frameMetrics.width);

    bool unloaded = false;
    form.onUnload = [&] { unloaded = true; };
    form.unload();
    // Peer counts are checked only after releaseRetired, when retired objects are let go.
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
    // Moving keeps the 9090x6000 size. setHeight is the first resize, a user resize to the size
    // already set makes none, and the change to 9500 is the second.
    form.move(100, 100);
    form.setHeight(7000);
    form.userResized(9090, 7000);
    form.userResized(9500, 7000);
    EXPECT_EQ(resizes, 2);
}

// A control raised above its siblings before the form loads is raised on screen too.
TEST_F(FormsTest, ARaiseBeforeLoadingReachesTheNativeSide) {
    form.add<tk::TextBox>(nullptr, "txt", tk::Rect{0, 0, 1000, 1000});
    // The frame is raised while no peers exist yet; loading must carry that over as exactly one
    // z-order change.
    form.add<tk::Frame>(nullptr, "cover", tk::Rect{800, 0, 200, 1000}).bringToFront();
    form.load();
    EXPECT_EQ(windows.formCounts.controlChanges[tk::Aspect::ZOrder], 1);
}

// Bringing a form to the front restores it from the taskbar first; the
// window system hears of it once, and a maximised form stays maximised.
TEST_F(FormsTest, BringingToTheFrontRestoresAMinimisedForm) {
    form.load();
    form.show();
    // Each pair is a state before and the state expected after. Each bringToFront must send
    // exactly one front request, whatever the state.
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
