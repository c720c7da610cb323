/*
 * Keeps a mutex-guarded log of plays and stops that another thread can read or wait on. A play or
 * stop appends a timestamped event and wakes the waiters; clearing the log makes later waits count
 * from zero again.
 */
#include "platform/sound_sink.h"

#include <thread>

namespace sound {

void FakeSink::play(const Clip &clip)
{
    // Copied out so that the sleep runs unlocked; holding the mutex would block events() and
    // setPlayDelay() for its whole length.
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        delay = delay_;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    std::lock_guard lock(mutex_);
    events_.push_back({Event::Kind::Play, clip, std::chrono::steady_clock::now()});
    changed_.notify_all();
}

void FakeSink::stop()
{
    std::lock_guard lock(mutex_);
    events_.push_back({Event::Kind::Stop, Clip{}, std::chrono::steady_clock::now()});
    changed_.notify_all();
}

std::vector<FakeSink::Event> FakeSink::events() const
{
    std::lock_guard lock(mutex_);
    return events_;
}

void FakeSink::clear()
{
    std::lock_guard lock(mutex_);
    events_.clear();
}

bool FakeSink::waitForEvents(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
}

void FakeSink::setPlayDelay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

} // namespace sound
