#pragma once

#include "engine/core/CCObject.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

enum {
    // The action manager runs before everything else.
    kCCPrioritySystem = INT_MIN,
    kCCPriorityNonSystemMin = kCCPrioritySystem + 1,
};

// Runs timers (selectors with an interval, repeat count and delay) and per-frame updates.
//
// Rules callers rely on:
// - The scheduler holds a reference to every target with a timer or an update, until the last one is
//   unscheduled. Unscheduling from inside the target's own callback is safe: the reference is dropped
//   when the callback has returned.
// - Interval 0 runs every frame with that frame's dt; a positive interval runs at most once a frame,
//   with the seconds accumulated since the previous run.
// - Something scheduled during a frame first runs in the next frame.
// - Scheduling a selector that is already scheduled keeps one schedule and changes only its interval.
// UI thread only; other threads go through the director's cross-thread queue.
class CCScheduler : public CCObject {
public:
    CCScheduler();
    ~CCScheduler() override;

    float getTimeScale() const { return m_fTimeScale; }
    void setTimeScale(float scale) { m_fTimeScale = scale; }

    // Marks the start of a frame: what is scheduled from now on waits for the next one.
    void beginFrame();
    void update(float dt) override;

    // repeat: extra runs after the first (0 = once; kCCRepeatForever). paused applies only to a new
    // target; a known target keeps its paused state.
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, unsigned int repeat,
                          float delay, bool paused);
    void scheduleSelector(SEL_SCHEDULE selector, CCObject* target, float interval, bool paused);
    // The target's update(dt) every frame; lower priorities first.
    void scheduleUpdateForTarget(CCObject* target, int priority, bool paused);

    void unscheduleSelector(SEL_SCHEDULE selector, CCObject* target);
    void unscheduleUpdateForTarget(const CCObject* target);
    void unscheduleAllForTarget(CCObject* target);
    void unscheduleAll();

    void pauseTarget(CCObject* target);
    void resumeTarget(CCObject* target);
    bool isTargetPaused(CCObject* target);
    bool isScheduled(SEL_SCHEDULE selector, CCObject* target);

    // For a run loop that waits while nothing is due: the seconds until a timer of a running target
    // is due, 0 while a per-frame update (other than `ignoredUpdate`'s) or an every-frame timer is
    // active, infinity when nothing is scheduled.
    double secondsUntilDue(const CCObject* ignoredUpdate = nullptr) const;
    // Time the loop waited with nothing due: timers of running targets count it as passed (per-frame
    // updates never see it).
    void passIdleTime(float seconds);

private:
    struct Timer;
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    Entry* find(const CCObject* target) const;
    EntryPtr findOrCreate(CCObject* target, bool paused);
    void dropIfEmpty(const EntryPtr& entry);
    void removeTimer(const EntryPtr& entry, const std::shared_ptr<Timer>& timer);
    void runUpdates(float dt);
    void runTimers(float dt);
    // Runs the timer if it is due, and unschedules it after its last run.
    void tick(const EntryPtr& entry, const std::shared_ptr<Timer>& timer, float dt);
    void call(const EntryPtr& entry, SEL_SCHEDULE selector, float dt);
    void releaseLater(CCObject* object);

    float m_fTimeScale = 1;
    uint64_t m_frame = 0;
    bool m_bFrameBegun = false;
    std::vector<EntryPtr> m_entries;  // in scheduling order
    std::unordered_map<const CCObject*, EntryPtr> m_byTarget;
    std::vector<EntryPtr> m_updates;  // sorted by priority, then scheduling order
    Entry* m_pCurrentEntry = nullptr;
    std::vector<CCObject*> m_releaseAfterCall;
};

}  // namespace cocos2d
