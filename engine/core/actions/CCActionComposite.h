#pragma once

#include "engine/core/actions/CCActionInterval.h"

#include <vector>

namespace cocos2d {

class CCArray;

// Holds the actions of a sequence or a spawn.
class CCActionGroup : public CCActionInterval {
public:
    ~CCActionGroup() override;

protected:
    // Retains the actions; false for an empty list.
    bool setActions(const std::vector<CCFiniteTimeAction*>& actions);

    std::vector<CCFiniteTimeAction*> m_actions;
};

// Runs its actions one after the other. Every action, instant ones included, starts once and
// finishes once, however large the frame's dt.
class CCSequence : public CCActionGroup {
public:
    // The list ends with a null pointer.
    static CCSequence* create(CCFiniteTimeAction* first, ...);
    static CCSequence* create(CCArray* actions);
    static CCSequence* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<float> m_starts;
    size_t m_next = 0;  // first action not finished
    bool m_nextStarted = false;
};

// Runs its actions together; lasts as long as the longest.
class CCSpawn : public CCActionGroup {
public:
    // The list ends with a null pointer.
    static CCSpawn* create(CCFiniteTimeAction* first, ...);
    static CCSpawn* create(CCArray* actions);
    static CCSpawn* createWithTwoActions(CCFiniteTimeAction* first, CCFiniteTimeAction* second);
    bool initWithActions(const std::vector<CCFiniteTimeAction*>& actions);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<bool> m_finished;
};

// Runs an action the given number of times.
class CCRepeat : public CCActionInterval {
public:
    ~CCRepeat() override;
    static CCRepeat* create(CCFiniteTimeAction* action, unsigned int times);
    bool initWithAction(CCFiniteTimeAction* action, unsigned int times);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;

private:
    CCFiniteTimeAction* m_pInnerAction = nullptr;
    unsigned int m_uTimes = 0;
    unsigned int m_uDone = 0;
};

// Restarts its action whenever it finishes, carrying the overshoot into the next round; never done.
class CCRepeatForever : public CCActionInterval {
public:
    ~CCRepeatForever() override;
    static CCRepeatForever* create(CCActionInterval* action);
    bool initWithAction(CCActionInterval* action);

    void startWithTarget(CCNode* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() override { return false; }
    bool isEndless() override { return true; }
    CCActionInterval* getInnerAction() { return m_pInnerAction; }

private:
    CCActionInterval* m_pInnerAction = nullptr;
};

}  // namespace cocos2d
