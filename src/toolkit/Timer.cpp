#include "toolkit/Timer.h"

#include "toolkit/Services.h"

namespace tk {

Timer::Timer(int intervalMs, std::function<void()> tickHandler)
    : onTick(std::move(tickHandler)), interval_(intervalMs) {}

Timer::~Timer() { setEnabled(false); }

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
    if (on == enabled_) return;
    enabled_ = on;
    if (on && interval_ > 0)
        services().armTimer(*this);
    else
        services().disarmTimer(*this);
}

void Timer::tick() {
    if (enabled_ && onTick) onTick();
}

}  // namespace tk
