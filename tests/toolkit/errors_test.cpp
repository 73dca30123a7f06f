/*
 * Checks how tk::trapped and tk::ResumeNext report failures: each error becomes one OK message box
 * titled "Orvelle" reading "Error N (description) in procedure P of M". ResumeNext runs the next
 * step after a failing one, and ProcessEnded always passes through untrapped with no box.
 */
#include <gtest/gtest.h>

#include "toolkit/Errors.h"
#include "toolkit/headless/HeadlessServices.h"

TEST(ErrorReport, OneOkBoxTitledWithTheProgramName) {
    tk::HeadlessServices services;
    // trapped returns false when its body threw and was reported.
    bool finished = tk::trapped("readSettingsFile", "Module common2", [] { throw tk::RuntimeError(53, "File not found"); });
    EXPECT_FALSE(finished);
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].text, "Error 53 (File not found) in procedure readSettingsFile of Module common2");
    EXPECT_EQ(services.messageBoxes[0].title, "Orvelle");
    EXPECT_EQ(services.messageBoxes[0].buttons, tk::MsgButtons::Ok);
}

TEST(ErrorReport, ResumeNextGoesOnAfterAFailingStep) {
    tk::HeadlessServices services;
    std::vector<int> ran;
    tk::ResumeNext next{"handleUnhideMode", "Module modMain"};
    next([&] { ran.push_back(1); });
    // The expected text shows std::overflow_error reported as error 6, "Overflow".
    next([&]() { throw std::overflow_error("too big"); });
    next([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    ASSERT_EQ(services.messageBoxes.size(), 1u);
    EXPECT_EQ(services.messageBoxes[0].text, "Error 6 (Overflow) in procedure handleUnhideMode of Module modMain");
}

TEST(ErrorReport, TheEndOfTheProcessIsNeverTrapped) {
    tk::HeadlessServices services;
    // The end of the process must escape trapped unchanged, and no message box is shown for it.
    EXPECT_THROW(tk::trapped("Form_Unload", "x", [&] { services.endProcess(); }), tk::ProcessEnded);
    EXPECT_TRUE(services.messageBoxes.empty());
}
