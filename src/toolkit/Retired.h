#pragma once
// Objects unloaded from inside their own event handler (a reload started by a
// key press on the very window it rebuilds) must outlive that handler. They are
// parked here and destroyed between events, when no handler is on the stack.
// A parked object's timers are disarmed as it is parked, so none ticks into it.
#include <memory>
#include <type_traits>

#include "toolkit/Timer.h"

namespace tk {

void retireShared(std::shared_ptr<void> object);

template <class T>
void retire(std::unique_ptr<T> object) {
    if (!object) return;
    if constexpr (std::is_base_of_v<TimerOwner, T>) object->disarmTimers();
    retireShared(std::shared_ptr<T>(std::move(object)));
}

// Backends call this between events.
void releaseRetired();
size_t retiredCount();

}  // namespace tk
