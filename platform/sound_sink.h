// Where decoded clips go: the sound server, or a fake that tests can look into.
//
// The sound thread owns the active sink and calls it; nothing else does. A sink plays one
// clip at a time: play() cuts off whatever it still plays and starts the new clip from its
// first frame. Sinks neither load files nor choose the default sound; that is decided
// before they are called.
#pragma once

#include "platform/sound_wav.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace sound {

class Sink {
public:
    virtual ~Sink() = default;
    virtual void play(const Clip &clip) = 0; // on the sound thread
    virtual void stop() = 0;                 // on the sound thread
};

// Routes every later request to `sink` instead of the sound server; nullptr goes back to
// the sound server. Takes effect at the next request. Safe from any thread.
void installSink(std::shared_ptr<Sink> sink);

// Records what would have been played, for tests; never makes a sound.
class FakeSink : public Sink {
public:
    struct Event {
        enum class Kind { Play, Stop } kind;
        Clip clip; // for Play
        std::chrono::steady_clock::time_point at;
    };

    void play(const Clip &clip) override;
    void stop() override;

    std::vector<Event> events() const;
    void clear();
    // Waits until at least `count` events arrived; false on timeout.
    bool waitForEvents(std::size_t count, std::chrono::milliseconds timeout) const;

    // Makes every play() take this long first, like a sound server that answers slowly.
    void setPlayDelay(std::chrono::milliseconds delay);

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Event> events_;
    std::chrono::milliseconds delay_{0};
};

} // namespace sound
