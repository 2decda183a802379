/*
 * Calls objects back each frame or at intervals. A target has one Entry with its timers and update
 * flag; m_byTarget finds it, m_entries lists the entries and m_updates holds those that want
 * update(), sorted by priority. After beginFrame(), update() runs the updates first and then the
 * timers. Both passes walk copies of the lists, since a callback may schedule or unschedule, and
 * use dead flags and frame stamps to skip what no longer or does not yet apply. An entry left
 * without timers or update is dropped and its target released.
 */
#include "engine/core/CCScheduler.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCNode.h"
#include "engine/core/FrameClock.h"

#include <algorithm>
#include <limits>

namespace cocos2d {

// elapsed counts towards delay while waitingForDelay is set, then from zero towards interval. dead
// tells a pass that still holds the timer in its copy that it was removed.
struct CCScheduler::Timer {
    SEL_SCHEDULE selector = nullptr;
    float interval = 0;
    float delay = 0;
    float elapsed = 0;
    unsigned int repeat = 0;
    unsigned int runs = 0;
    bool waitingForDelay = false;
    // The frame in which the timer was scheduled; it gains no time from that frame's update.
    uint64_t frame = 0;
    bool dead = false;
};

// A pass may keep a dropped entry alive through its copy, so dead must be checked before target is
// used: the object may be gone by then.
struct CCScheduler::Entry {
    CCObject* target = nullptr;
    bool paused = false;
    bool dead = false;
    std::vector<std::shared_ptr<Timer>> timers;
    bool hasUpdate = false;
    int priority = 0;
    uint64_t updateFrame = 0;
};

CCScheduler::CCScheduler() = default;

CCScheduler::~CCScheduler() {
    unscheduleAll();
}

// Whatever is scheduled between this call and the end of update() carries the new frame number and
// waits for the next frame.
void CCScheduler::beginFrame() {
    ++m_frame;
    m_bFrameBegun = true;
}

void CCScheduler::update(float dt) {
    // Used on its own (no frame loop), each update counts as a frame.
    if (!m_bFrameBegun)
        beginFrame();
    dt *= m_fTimeScale;
    runUpdates(dt);
    runTimers(dt);
    m_bFrameBegun = false;
}

void CCScheduler::runUpdates(float dt) {
    std::vector<EntryPtr> updates = m_updates;
    for (const EntryPtr& entry : updates) {
        if (entry->dead || !entry->hasUpdate || entry->paused || entry->updateFrame == m_frame)
            continue;
        // Marks whose callback is running, so that dropIfEmpty puts off the release of that target
        // until the call has returned.
        m_pCurrentEntry = entry.get();
        entry->target->update(dt);
        m_pCurrentEntry = nullptr;
        releaseLater(nullptr);
    }
}

void CCScheduler::runTimers(float dt) {
    std::vector<EntryPtr> entries = m_entries;
    for (const EntryPtr& entry : entries) {
        std::vector<std::shared_ptr<Timer>> timers = entry->timers;
        for (const std::shared_ptr<Timer>& timer : timers) {
            // A callback may pause or drop this target, or drop the timer.
            if (entry->dead || entry->paused)
                break;
            if (timer->dead || timer->frame == m_frame)
                continue;
            tick(entry, timer, dt);
        }
    }
}

void CCScheduler::tick(const EntryPtr& entry, const std::shared_ptr<Timer>& timer, float dt) {
    timer->elapsed += dt;
    float passed = 0;
    // The delay stands in for the first interval: delay 1 and interval 0.5 call at 1, then at 1.5.
    if (timer->waitingForDelay) {
        if (!engine::timeReached(timer->elapsed, timer->delay))
            return;
        passed = timer->elapsed;
        timer->elapsed = 0;
        timer->waitingForDelay = false;
    } else if (timer->interval <= 0) {
        passed = dt;
        timer->elapsed = 0;
    } else {
        if (!engine::timeReached(timer->elapsed, timer->interval))
            return;
        passed = timer->elapsed;
        timer->elapsed = 0;
    }
    ++timer->runs;
    // repeat counts the calls after the first: with 2, the third call makes runs 3 and finishes
    // the timer.
    bool finished = timer->repeat != kCCRepeatForever && timer->runs > timer->repeat;
    SEL_SCHEDULE selector = timer->selector;
    if (finished) {
        // Unscheduled before the call, so the callback may schedule the same selector again.
        removeTimer(entry, timer);
    }
    call(entry, selector, passed);
    // Left until after the call, so an entry that the callback scheduled on again is kept. If the
    // callback already dropped it, the dead flag makes this do nothing.
    if (finished)
        dropIfEmpty(entry);
}

void CCScheduler::call(const EntryPtr& entry, SEL_SCHEDULE selector, float dt) {
    m_pCurrentEntry = entry.get();
    (entry->target->*selector)(dt);
    m_pCurrentEntry = nullptr;
    releaseLater(nullptr);
}

// Queues an object, or with null releases those queued.
void CCScheduler::releaseLater(CCObject* object) {
    if (object) {
        m_releaseAfterCall.push_back(object);
        return;
    }
    std::vector<CCObject*> objects;
    // Swapped out first, so a destructor that reaches the scheduler cannot change the list being
    // walked.
    objects.swap(m_releaseAfterCall);
    for (CCObject* o : objects)
        o->release();
}

CCScheduler::Entry* CCScheduler::find(const CCObject* target) const {
    auto it = m_byTarget.find(target);
    return it == m_byTarget.end() ? nullptr : it->second.get();
}

// paused counts only for a new entry; an existing one keeps its state. The entry takes a single
// reference on the target, however many timers it gets.
CCScheduler::EntryPtr CCScheduler::findOrCreate(CCObject* target, bool paused) {
    auto it = m_byTarget.find(target);
    if (it != m_byTarget.end())
        return it->second;
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->paused = paused;
    target->retain();
    if (auto* node = dynamic_cast<CCNode*>(target))
        node->markHeldByManagers();
    m_byTarget.emplace(target, entry);
    m_entries.push_back(entry);
    return entry;
}

// entry must be the caller's own copy, not a reference into m_entries or m_updates, because the
// erasing below would change it midway.
void CCScheduler::dropIfEmpty(const EntryPtr& entry) {
    if (entry->dead || !entry->timers.empty() || entry->hasUpdate)
        return;
    entry->dead = true;
    m_byTarget.erase(entry->target);
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), entry), m_entries.end());
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    if (entry.get() == m_pCurrentEntry) {
        // The target's own callback is still running.
        releaseLater(entry->target);
    } else {
        entry->target->release();
    }
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval,
                                   unsigned int repeat, float delay, bool paused) {
    if (!selector || !target)
        return;
    EntryPtr entry = findOrCreate(target, paused);
    // Scheduling a selector again changes only its interval; elapsed time, delay and repeat stay
    // as they were.
    for (const auto& timer : entry->timers) {
        if (timer->selector == selector) {
            timer->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    timer->interval = interval;
    timer->delay = delay;
    timer->repeat = repeat;
    timer->waitingForDelay = delay > 0;
    timer->frame = m_frame;
    entry->timers.push_back(timer);
}

void CCScheduler::scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused) {
    scheduleSelector(selector, target, interval, kCCRepeatForever, 0, paused);
}

void CCScheduler::scheduleUpdateForTarget(CCObject* target, int priority, bool paused) {
    if (!target)
        return;
    EntryPtr entry = findOrCreate(target, paused);
    if (entry->hasUpdate) {
        if (entry->priority == priority)
            return;
        // A new priority means a new place in the sorted list, so the entry is taken out and
        // inserted again.
        m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    }
    entry->hasUpdate = true;
    entry->priority = priority;
    entry->updateFrame = m_frame;
    // Lower priorities run first and equal ones in the order they were scheduled: a new 0 among 0,
    // 0, 5 goes in at index 2.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const EntryPtr& e) { return p < e->priority; });
    m_updates.insert(pos, entry);
}

void CCScheduler::removeTimer(const EntryPtr& entry, const std::shared_ptr<Timer>& timer) {
    timer->dead = true;
    entry->timers.erase(std::remove(entry->timers.begin(), entry->timers.end(), timer), entry->timers.end());
}

void CCScheduler::unscheduleSelector(SEL_SCHEDULE selector, CCObject* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end() || !selector)
        return;
    EntryPtr entry = it->second;
    for (const auto& timer : entry->timers) {
        if (timer->selector == selector) {
            // The copy keeps the pointer valid while its element is erased from the list, and the
            // break is needed because erasing ends the use of the loop's iterators.
            removeTimer(entry, std::shared_ptr<Timer>(timer));
            break;
        }
    }
    dropIfEmpty(entry);
}

void CCScheduler::unscheduleUpdateForTarget(const CCObject* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end())
        return;
    EntryPtr entry = it->second;
    if (!entry->hasUpdate)
        return;
    entry->hasUpdate = false;
    m_updates.erase(std::remove(m_updates.begin(), m_updates.end(), entry), m_updates.end());
    dropIfEmpty(entry);
}

void CCScheduler::unscheduleAllForTarget(CCObject* target) {
    auto it = m_byTarget.find(target);
    if (it == m_byTarget.end())
        return;
    EntryPtr entry = it->second;
    // Flagged before the list is cleared, since a running pass may hold these timers in its copy.
    for (const auto& timer : entry->timers)
        timer->dead = true;
    entry->timers.clear();
    entry->hasUpdate = false;
    dropIfEmpty(entry);
}

void CCScheduler::unscheduleAll() {
    // A copy, because each call below removes an entry from m_entries.
    std::vector<EntryPtr> entries = m_entries;
    for (const EntryPtr& entry : entries)
        unscheduleAllForTarget(entry->target);
}

// Timers gain no time while paused, so after resuming they still need the rest of their interval.
void CCScheduler::pauseTarget(CCObject* target) {
    if (Entry* entry = find(target))
        entry->paused = true;
}

void CCScheduler::resumeTarget(CCObject* target) {
    if (Entry* entry = find(target))
        entry->paused = false;
}

bool CCScheduler::isTargetPaused(CCObject* target) {
    Entry* entry = find(target);
    return entry && entry->paused;
}

bool CCScheduler::isScheduled(SEL_SCHEDULE selector, CCObject* target) {
    Entry* entry = find(target);
    if (!entry)
        return false;
    return std::any_of(entry->timers.begin(), entry->timers.end(),
                       [selector](const auto& timer) { return timer->selector == selector; });
}

// Gives the real seconds until the next callback: 0 when something runs each frame, infinity when
// nothing is due or time stands still. The update of ignoredUpdate does not count, but its timers
// do.
double CCScheduler::secondsUntilDue(const CCObject* ignoredUpdate) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (m_fTimeScale <= 0)
        return kNever;
    double due = kNever;
    for (const EntryPtr& entry : m_entries) {
        if (entry->dead || entry->paused)
            continue;
        if (entry->hasUpdate && entry->target != ignoredUpdate)
            return 0;
        for (const auto& timer : entry->timers) {
            if (timer->dead)
                continue;
            if (!timer->waitingForDelay && timer->interval <= 0)
                return 0;
            float target = timer->waitingForDelay ? timer->delay : timer->interval;
            due = std::min(due, std::max(0.0, static_cast<double>(target - timer->elapsed)));
        }
    }
    // Timers count scaled time: 1 second left at scale 2 is 0.5 real seconds.
    return due / m_fTimeScale;
}

// Credits the time without calling anything; a timer that becomes due this way is called by a
// later update().
void CCScheduler::passIdleTime(float seconds) {
    if (seconds <= 0)
        return;
    for (const EntryPtr& entry : m_entries) {
        if (entry->dead || entry->paused)
            continue;
        for (const auto& timer : entry->timers) {
            if (!timer->dead)
                timer->elapsed += seconds * m_fTimeScale;
        }
    }
}

}  // namespace cocos2d
