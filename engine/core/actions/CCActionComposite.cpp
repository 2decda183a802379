/*
 * Builds actions out of other actions by turning the progress of the whole into progress for the
 * parts. Sequence, spawn and repeat do this in update(t), scaling t to their own time or round
 * count; the endless repeat forwards dt in step() instead. The parts are retained for the
 * composite's lifetime. startWithTarget() resets the progress state and has to run before updates,
 * and stop() also stops the parts still running.
 */
#include "engine/core/actions/CCActionComposite.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCNode.h"

#include <algorithm>
#include <cstdarg>

namespace cocos2d {

namespace {

std::vector<CCFiniteTimeAction*> collect(CCFiniteTimeAction* first, va_list args) {
    std::vector<CCFiniteTimeAction*> actions;
    // A null `first` reads no further argument and gives an empty list, for which create() returns
    // null.
    for (CCFiniteTimeAction* a = first; a != nullptr; a = va_arg(args, CCFiniteTimeAction*))
        actions.push_back(a);
    return actions;
}

std::vector<CCFiniteTimeAction*> collect(CCArray* array) {
    std::vector<CCFiniteTimeAction*> actions;
    if (!array)
        return actions;
    for (CCObject* o : *array) {
        // Array entries that are not finite-time actions are skipped without an error.
        if (auto* a = dynamic_cast<CCFiniteTimeAction*>(o))
            actions.push_back(a);
    }
    return actions;
}

// Null when initWithActions() refuses the list, as it does an empty one. The refused object was
// never autoreleased, so it is deleted directly.
template <typename T>
T* makeComposite(const std::vector<CCFiniteTimeAction*>& actions) {
    T* action = new T();
    if (action->initWithActions(actions)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

}  // namespace

CCActionGroup::~CCActionGroup() {
    for (CCFiniteTimeAction* a : m_actions)
        a->release();
}

bool CCActionGroup::setActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (actions.empty())
        return false;
    // The new actions are retained before the old ones are released, so an action in both lists
    // survives. One listed twice is retained twice, matching the release per entry in the
    // destructor.
    for (CCFiniteTimeAction* a : actions)
        a->retain();
    for (CCFiniteTimeAction* a : m_actions)
        a->release();
    m_actions = actions;
    return true;
}

// Sequence.

CCSequence* CCSequence::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    std::vector<CCFiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return makeComposite<CCSequence>(actions);
}

CCSequence* CCSequence::create(CCArray* actions) {
    return makeComposite<CCSequence>(collect(actions));
}

CCSequence* CCSequence::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    if (!first || !second)
        return nullptr;
    return makeComposite<CCSequence>({first, second});
}

bool CCSequence::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (!setActions(actions))
        return false;
    m_starts.clear();
    float total = 0;
    for (CCFiniteTimeAction* a : m_actions) {
        // Each start is the sum of the durations before it: durations 1, 0 and 2 give starts 0, 1
        // and 1 and a total of 3.
        m_starts.push_back(total);
        total += a->getDuration();
    }
    return CCActionInterval::initWithDuration(total);
}

void CCSequence::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    // Rewinding here lets the same sequence run again, as when CCRepeat starts it for another
    // round.
    m_next = 0;
    m_nextStarted = false;
}

// Only the current action can still be running: earlier ones were stopped in update(), later ones
// never started. Moving m_next to the end turns further updates into no-ops until the next start.
void CCSequence::stop() {
    if (m_next < m_actions.size() && m_nextStarted)
        m_actions[m_next]->stop();
    m_next = m_actions.size();
    CCActionInterval::stop();
}

// Catches up through every action the time has passed, then gives the current one its share. With
// durations 1, 0 and 2, a first update at t = 0.5 means now = 1.5: the first two start, get
// update(1) and stop, and the third gets (1.5 - 1) / 2 = 0.25.
void CCSequence::update(float t) {
    CCNode* target = m_pTarget;
    bool finishing = t >= 1;
    // At t >= 1 the time comparisons are bypassed too, so float rounding in the starts cannot
    // leave the last action unfinished.
    float now = finishing ? m_fDuration : t * m_fDuration;
    // An action may stop this sequence from its own update; m_pTarget is then null and the loop
    // ends.
    while (m_next < m_actions.size() && m_pTarget == target) {
        CCFiniteTimeAction* action = m_actions[m_next];
        float start = m_starts[m_next];
        float duration = action->getDuration();
        if (!finishing && now < start)
            break;
        if (!m_nextStarted) {
            action->startWithTarget(target);
            m_nextStarted = true;
        }
        if (finishing || now >= start + duration) {
            ++m_next;  // first, so a callback that stops this sequence does not finish the action twice
            m_nextStarted = false;
            action->update(1);
            action->stop();
            continue;
        }
        action->update(duration > 0 ? (now - start) / duration : 1);
        break;
    }
}

// Spawn.

CCSpawn* CCSpawn::create(CCFiniteTimeAction* first, ...) {
    va_list args;
    va_start(args, first);
    std::vector<CCFiniteTimeAction*> actions = collect(first, args);
    va_end(args);
    return makeComposite<CCSpawn>(actions);
}

CCSpawn* CCSpawn::create(CCArray* actions) {
    return makeComposite<CCSpawn>(collect(actions));
}

CCSpawn* CCSpawn::createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second) {
    if (!first || !second)
        return nullptr;
    return makeComposite<CCSpawn>({first, second});
}

bool CCSpawn::initWithActions(const std::vector<CCFiniteTimeAction*>& actions) {
    if (!setActions(actions))
        return false;
    float longest = 0;
    for (CCFiniteTimeAction* a : m_actions)
        longest = std::max(longest, a->getDuration());
    return CCActionInterval::initWithDuration(longest);
}

void CCSpawn::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (CCFiniteTimeAction* a : m_actions)
        a->startWithTarget(target);
}

// Stops just the actions that have not finished. Before the first start m_finished is empty, so
// none is touched; afterwards every flag is true, which makes a later update() skip them all.
void CCSpawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (i < m_finished.size() && !m_finished[i])
            m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    CCActionInterval::stop();
}

void CCSpawn::update(float t) {
    float now = t >= 1 ? m_fDuration : t * m_fDuration;
    for (size_t i = 0; i < m_actions.size() && i < m_finished.size(); ++i) {
        if (m_finished[i])
            continue;
        CCFiniteTimeAction* action = m_actions[i];
        float duration = action->getDuration();
        bool done = t >= 1 || now >= duration;
        // Marked before update(), so a stop() called from inside it passes over this action, which
        // is stopped below.
        if (done)
            m_finished[i] = true;
        action->update(done ? 1 : now / duration);
        if (done)
            action->stop();
    }
}

// Repeat.

CCRepeat::~CCRepeat() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeat* CCRepeat::create(CCFiniteTimeAction* action, unsigned int times) {
    CCRepeat* repeat = new CCRepeat();
    if (repeat->initWithAction(action, times)) {
        repeat->autorelease();
        return repeat;
    }
    delete repeat;
    return nullptr;
}

bool CCRepeat::initWithAction(CCFiniteTimeAction* action, unsigned int times) {
    if (!action || times == 0)
        return false;
    // Retained before the old one is released, in case both are the same action.
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    m_uTimes = times;
    return CCActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void CCRepeat::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_uDone = 0;
    m_pInnerAction->startWithTarget(target);
}

// After the last round the inner action has already been stopped by update(), so it is not stopped
// again.
void CCRepeat::stop() {
    if (m_uDone < m_uTimes)
        m_pInnerAction->stop();
    m_uDone = m_uTimes;
    CCActionInterval::stop();
}

// Counts time in rounds: with 3 times and t = 0.5, rounds is 1.5, so the first round is finished,
// the action restarted and given 0.5. A large jump in t still finishes and restarts every round in
// between.
void CCRepeat::update(float t) {
    CCNode* target = m_pTarget;
    float rounds = t >= 1 ? static_cast<float>(m_uTimes) : t * static_cast<float>(m_uTimes);
    while (m_uDone < m_uTimes && m_pTarget == target) {
        float local = rounds - static_cast<float>(m_uDone);
        if (local < 1) {
            m_pInnerAction->update(local);
            return;
        }
        ++m_uDone;
        m_pInnerAction->update(1);
        m_pInnerAction->stop();
        // No restart after the last round, nor after a stop() from inside the action, which sets
        // m_uDone to m_uTimes.
        if (m_uDone < m_uTimes)
            m_pInnerAction->startWithTarget(target);
    }
}

// Repeat forever.

CCRepeatForever::~CCRepeatForever() {
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCRepeatForever* CCRepeatForever::create(CCActionInterval* action) {
    CCRepeatForever* repeat = new CCRepeatForever();
    if (repeat->initWithAction(action)) {
        repeat->autorelease();
        return repeat;
    }
    delete repeat;
    return nullptr;
}

// Sets no duration of its own: step() watches the inner action's time instead.
bool CCRepeatForever::initWithAction(CCActionInterval* action) {
    if (!action)
        return false;
    action->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = action;
    return true;
}

void CCRepeatForever::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_pInnerAction->startWithTarget(target);
}

void CCRepeatForever::stop() {
    m_pInnerAction->stop();
    CCActionInterval::stop();
}

void CCRepeatForever::step(float dt) {
    m_pInnerAction->step(dt);
    // The target is null if the inner step stopped this repeat; restarting then would revive a
    // stopped action.
    if (!m_pTarget || !m_pInnerAction->isDone())
        return;
    // Read before the restart begins a new round. With a duration of 1 and 1.1 elapsed, 0.1 is
    // passed on to the next round, so the rhythm does not drift with the frame rate.
    float overshoot = std::max(0.0f, m_pInnerAction->getElapsed() - m_pInnerAction->getDuration());
    m_pInnerAction->stop();
    m_pInnerAction->startWithTarget(m_pTarget);
    m_pInnerAction->step(overshoot);
}

}  // namespace cocos2d
