/*
 * Tests of tk::Timer on the headless virtual clock, where time moves only when services.advance is
 * called. They cover ordering of due ticks, disabling a timer in its own tick, re-entry during a
 * message box, restarting on re-enable, a zero interval, and timers whose owner has been retired.
 */
#include <gtest/gtest.h>

#include <memory>

#include "toolkit/Retired.h"
#include "toolkit/Timer.h"
#include "toolkit/headless/HeadlessServices.h"

TEST(VirtualClock, FiresDueTimersInOrderOneIntervalAfterEnabling) {
    tk::HeadlessServices services;
    std::vector<std::pair<long long, char>> ticks;
    tk::Timer slow(2500, [&] { ticks.push_back({services.now(), 's'}); });
    tk::Timer fast(1000, [&] { ticks.push_back({services.now(), 'f'}); });
    slow.setEnabled(true);
    fast.setEnabled(true);
    // Fast ticks at 1000 and 2000 and slow at 2500. Stopping at 2999 stops just short of fast's
    // tick at 3000.
    services.advance(2999);
    std::vector<std::pair<long long, char>> expected{{1000, 'f'}, {2000, 'f'}, {2500, 's'}};
    EXPECT_EQ(ticks, expected);
}

TEST(VirtualClock, ATimerDisabledInItsOwnTickStops) {
    tk::HeadlessServices services;
    int count = 0;
    // This constructor takes only the interval; the handler is attached afterwards.
    tk::Timer timer(20);
    timer.onTick = [&] {
        // At 20 ms, 1000 ms would give 50 ticks; disabling inside the third tick stops it at 3.
        if (++count == 3) timer.setEnabled(false);
    };
    timer.setEnabled(true);
    services.advance(1000);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(services.isArmed(timer));
}

// A handler's message box goes on delivering ticks: its own timer's are
// dropped until it returns, the other timers' arrive.
TEST(VirtualClock, ATimerDoesNotTickInsideItsOwnHandler) {
    tk::HeadlessServices services;
    int ticks = 0, beside = 0;
    tk::Timer timer(1000, [&] {
        ++ticks;
        services.messageBox("tick", "Orvelle", tk::MsgButtons::Ok, tk::MsgIcon::None);
    });
    tk::Timer other(1000, [&] { ++beside; });
    services.whileMessageBoxOpen = [&] {
        // While the box from the first tick is open, time moves on 3000 ms. The other timer ticks
        // at 1000 through 4000 for 4 in all, and this timer's ticks are dropped.
        if (ticks == 1) services.advance(3000);
    };
    timer.setEnabled(true);
    other.setEnabled(true);
    services.advance(1000);
    EXPECT_EQ(ticks, 1) << "no tick while its box was open";
    EXPECT_EQ(beside, 4) << "the other timer went on ticking";
    services.advance(1000);
    EXPECT_EQ(ticks, 2) << "it ticks again once its handler has returned";
}

TEST(VirtualClock, ReenablingRestartsTheInterval) {
    tk::HeadlessServices services;
    std::vector<long long> ticks;
    tk::Timer timer(5000, [&] { ticks.push_back(services.now()); });
    timer.setEnabled(true);
    services.advance(3000);
    timer.setEnabled(false);
    timer.setEnabled(true);
    services.advance(5000);
    // Re-enabling at 3000 restarts the 5000 ms interval, so the single tick comes at 8000, not
    // 5000.
    EXPECT_EQ(ticks, (std::vector<long long>{8000}));
}

TEST(VirtualClock, AnIntervalOfZeroNeverTicks) {
    tk::HeadlessServices services;
    int count = 0;
    tk::Timer timer(100, [&] { ++count; });
    timer.setEnabled(true);
    timer.setInterval(0);
    services.advance(1000);
    EXPECT_EQ(count, 0);
    // Setting a non-zero interval again brings back the ticks without re-enabling: 10 ticks of 100
    // ms in 1000 ms.
    timer.setInterval(100);
    services.advance(1000);
    EXPECT_EQ(count, 10);
}

namespace {
struct Ticker : tk::TimerOwner {
    int ticks = 0;
    // The timer is built with this Ticker as its owner, which is what ties it to the owner's
    // retirement.
    tk::Timer timer{*this, 100, [this] { ++ticks; }};
};
}  // namespace

TEST(VirtualClock, AnUnloadedOwnersTimersStopAtOnceAndForGood) {
    tk::HeadlessServices services;
    auto owner = std::make_unique<Ticker>();
    // The reference stays usable after retire because the owner lives until releaseRetired.
    Ticker& parked = *owner;
    owner->timer.setEnabled(true);
    services.advance(100);
    ASSERT_EQ(parked.ticks, 1);
    tk::retire(std::move(owner));  // still alive until the next pause between events
    parked.timer.setEnabled(true);  // a handler still running cannot start it again
    services.advance(1000);
    EXPECT_EQ(parked.ticks, 1);
    EXPECT_EQ(services.armedTimerCount(), 0u);
    tk::releaseRetired();
}
