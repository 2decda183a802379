#pragma once

#include "SyncScreenSvr/core/vqRefObject.h"

#include <atomic>
#include <cstdint>

// The time base a media graph's render filters present against, in microseconds on the monotonic clock.
// A free-running clock follows that clock while it runs and stands still while paused; one that is not
// free-running answers the value its owner sets (the audio renderer, by the audio it played). It has no
// lock: the show manager pauses and runs it while render threads read it, so every field is atomic.
class vqReferenceClock : public vqRefObject {
public:
    enum class Mode { FreeRunning, SetByOwner };

    // Starts running from 0 at once.
    explicit vqReferenceClock(Mode mode = Mode::FreeRunning);

    int64_t time() const;
    // Freezes the time where it stands; nothing when already paused.
    void pause();
    // Continues from the frozen time; nothing when running.
    void run();
    // The owner's time: the clock answers value (plus the time since, when free-running) and runs.
    void setValue(int64_t value);
    bool isPaused() const { return paused_.load(); }

protected:
    ~vqReferenceClock() override = default;

private:
    std::atomic<int64_t> value_{0};
    std::atomic<int64_t> wallReference_;
    std::atomic<bool> paused_{false};
    const bool freeRunning_;
};
