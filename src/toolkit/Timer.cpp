#include "toolkit/Timer.h"

#include <algorithm>
#include <unordered_set>

#include "toolkit/Services.h"

namespace tk {

Timer::Timer(int intervalMs, std::function<void()> tickHandler)
    : onTick(std::move(tickHandler)), interval_(intervalMs) {}

Timer::Timer(TimerOwner& owner, int intervalMs, std::function<void()> tickHandler)
    : Timer(intervalMs, std::move(tickHandler)) {
    owner_ = &owner;
    owner.timers_.push_back(this);
}

Timer::~Timer() {
    setEnabled(false);
    if (owner_) std::erase(owner_->timers_, this);
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    if (!enabled_) return;
    // A new interval starts counting afresh; an interval of 0 never ticks.
    if (interval_ > 0)
        services().armTimer(*this);
    else
        services().disarmTimer(*this);
}

void Timer::setEnabled(bool on) {
    // An unloaded owner's timers stay off, whatever a handler still running asks.
    if (on && owner_ && owner_->retired_) return;
    if (on == enabled_) return;
    enabled_ = on;
    if (on && interval_ > 0)
        services().armTimer(*this);
    else
        services().disarmTimer(*this);
}

namespace {

// Timers whose handler runs now. Kept outside the timers, since a handler may
// destroy its own timer.
std::unordered_set<const Timer*>& ticking() {
    static std::unordered_set<const Timer*> timers;
    return timers;
}

}  // namespace

// A tick that comes while the same timer's handler still runs (a message box
// of the handler pumps events) is dropped: a handler never runs inside itself.
void Timer::tick() {
    if (!enabled_ || !onTick || !ticking().insert(this).second) return;
    struct Done {
        const Timer* timer;
        ~Done() { ticking().erase(timer); }
    } done{this};
    onTick();
}

void TimerOwner::disarmTimers() {
    retired_ = true;
    for (Timer* timer : timers_) timer->setEnabled(false);
}

}  // namespace tk
