#pragma once
// A timer with an interval and an enabled state; ticks call onTick on the
// user-interface thread. The rule that (re)enabling restarts the interval lives
// here; backends only schedule.
#include <functional>

namespace tk {

class Timer {
public:
    explicit Timer(int intervalMs = 0, std::function<void()> onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);

    std::function<void()> onTick;
    void tick();  // called by the backend

private:
    int interval_;
    bool enabled_ = false;
};

}  // namespace tk
