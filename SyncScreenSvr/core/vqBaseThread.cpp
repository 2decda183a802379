#include "SyncScreenSvr/core/vqBaseThread.h"

#include "SyncScreenSvr/core/vqSyncTime.h"

#include <sys/eventfd.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <list>
#include <memory>
#include <thread>

namespace {

// Every worker the library started, so that shut-down can join them instead of hoping they ended.
struct Workers {
    std::mutex lock;
    std::condition_variable finished;
    struct Entry {
        std::thread thread;
        bool done = false;
    };
    std::list<Entry> entries;

    // At exit, or when a host unloads the library without shutting it down: workers that are ending are
    // given a second to finish their last lines, which still reach this list, and are joined; one that
    // goes on running is let go rather than ending the process.
    ~Workers() {
        std::unique_lock guard(lock);
        finished.wait_for(guard, std::chrono::seconds(1), [this] {
            return std::all_of(entries.begin(), entries.end(), [](const Entry& e) { return e.done; });
        });
        for (Entry& entry : entries) {
            if (entry.done) {
                entry.thread.join();
            } else if (entry.thread.joinable()) {
                entry.thread.detach();
            }
        }
    }
};

Workers& workers() {
    static Workers instance;
    return instance;
}

// Joins the workers that have finished; the caller holds the lock.
void reapFinished(Workers& all) {
    for (auto it = all.entries.begin(); it != all.entries.end();) {
        if (it->done) {
            it->thread.join();
            it = all.entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

int vqBaseThread::onRollStep(float) {
    if (stopRequested_.load()) {
        if (isEnded()) {
            return 100;
        }
        onEnd();
        state_.store(kEnded);
        autorelease();
        return 0;
    }
    lastStepTime_ = vqSyncTime::now();
    if (isPaused()) {
        return 100;
    }
    int wait = onStep();
    return wait < 0 ? 1000 : wait;
}

bool vqBaseThread::startThread() {
    lastStepTime_ = startTime_ = vqSyncTime::now();
    rollMode_.store(false);
    if (wakeEvent_ < 0) {
        wakeEvent_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    }
    // Running before the worker exists, so that a stop that comes first is still ended by the worker.
    state_.store(kRunning);
    Workers& all = workers();
    std::lock_guard guard(all.lock);
    reapFinished(all);
    auto& entry = all.entries.emplace_back();
    try {
        entry.thread = std::thread([this, &entry] {
            run();
            // The worker gives up the object's reference itself: a threaded host may never roll.
            release();
            Workers& registry = workers();
            std::lock_guard done(registry.lock);
            entry.done = true;
            registry.finished.notify_all();
        });
    } catch (const std::system_error&) {
        all.entries.pop_back();
        state_.store(kNew);
        return false;
    }
    return true;
}

int vqBaseThread::run() {
    if (!onStart()) {
        state_.store(kEnded);
        return 0;
    }
    state_.store(kRunning);
    do {
        if (isPaused()) {
            waitOnWorker(100);
        } else {
            int wait = onStep();
            if (wait != 0) {
                waitOnWorker(wait < 0 ? 1000 : wait);
            }
        }
        lastStepTime_ = vqSyncTime::now();
    } while (!isStopRequested());
    onEnd();
    state_.store(kEnded);
    return 0;
}

vqBaseThread::~vqBaseThread() {
    if (wakeEvent_ >= 0) {
        ::close(wakeEvent_);
    }
}

void vqBaseThread::waitOnWorker(int ms) {
    if (wakeEvent_ < 0) {
        std::unique_lock guard(waitMutex_);
        waitSignal_.wait_for(guard, std::chrono::milliseconds(ms), [this] { return stopRequested_.load() || woken_; });
        woken_ = false;
        return;
    }
    // A worker with a socket sleeps in poll, so arriving bytes end the wait as well as a wake.
    short handleEvents = waitsToWrite() ? POLLIN | POLLOUT : POLLIN;
    pollfd watched[2] = {{wakeEvent_, POLLIN, 0}, {wakeHandle(), handleEvents, 0}};
    int count = watched[1].fd >= 0 ? 2 : 1;
    if (!stopRequested_.load()) {
        ::poll(watched, static_cast<nfds_t>(count), ms);
    }
    uint64_t drained = 0;
    while (::read(wakeEvent_, &drained, sizeof(drained)) > 0) {
    }
}

void vqBaseThread::wake() {
    {
        std::lock_guard guard(waitMutex_);
        woken_ = true;
    }
    waitSignal_.notify_all();
    if (wakeEvent_ >= 0) {
        uint64_t one = 1;
        ssize_t written = ::write(wakeEvent_, &one, sizeof(one));
        (void)written;  // a full counter already wakes the worker
    }
}

bool vqBaseThread::startInRoll() {
    if (!onStart()) {
        return false;
    }
    state_.store(kRunning);
    startRoll();
    lastStepTime_ = startTime_ = vqSyncTime::now();
    rollMode_.store(true);
    return true;
}

bool vqBaseThread::stop() {
    // The worker may end and release the object as soon as it sees the request: keep it for this call.
    vqRef<vqBaseThread> keep = vqRef<vqBaseThread>::retained(this);
    {
        std::lock_guard guard(waitMutex_);
        stopRequested_.store(true);
    }
    wake();
    int expected = kNew;
    if (state_.compare_exchange_strong(expected, kEnded)) {
        autorelease();
    }
    return true;
}

bool vqBaseThread::pause() {
    int expected = kRunning;
    return state_.compare_exchange_strong(expected, kPaused);
}

bool vqBaseThread::resume() {
    int expected = kPaused;
    if (!state_.compare_exchange_strong(expected, kRunning)) {
        return false;
    }
    lastStepTime_ = vqSyncTime::now();
    return true;
}

bool vqBaseThread::joinWorkers(int timeoutMs) {
    Workers& all = workers();
    std::unique_lock guard(all.lock);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        reapFinished(all);
        if (all.entries.empty()) {
            return true;
        }
        if (all.finished.wait_until(guard, deadline) == std::cv_status::timeout) {
            reapFinished(all);
            return all.entries.empty();
        }
    }
}
