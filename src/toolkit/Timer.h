#pragma once
// A timer with an interval and an enabled state; ticks call onTick on the
// user-interface thread. The rule that (re)enabling restarts the interval lives
// here; backends only schedule.
#include <functional>
#include <vector>

namespace tk {

class TimerOwner;

class Timer {
public:
    explicit Timer(int intervalMs = 0, std::function<void()> onTick = {});
    // A timer that belongs to a form or widget: it stops with its owner.
    Timer(TimerOwner& owner, int intervalMs, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> onTick;
    void tick();  // called by the backend; not again while its handler runs

private:
    int interval_;
    bool enabled_ = false;
    TimerOwner* owner_ = nullptr;
};

// A form or widget that carries timers. Unloading it disarms them at once and
// for good, although the object itself is released only between events: no
// tick may reach an unloaded object while its successor is being built.
class TimerOwner {
public:
    void disarmTimers();
    bool timersRetired() const { return retired_; }

protected:
    TimerOwner() = default;
    ~TimerOwner() = default;
    TimerOwner(const TimerOwner&) = delete;
    TimerOwner& operator=(const TimerOwner&) = delete;

private:
    friend class Timer;
    std::vector<Timer*> timers_;
    bool retired_ = false;
};

}  // namespace tk
