#pragma once

#include "engine/core/CCObject.h"

namespace cocos2d {

class CCNode;

enum {
    kCCActionTagInvalid = -1,
};

// Something that changes a node over time. The action manager calls step(dt) every frame until
// isDone(), then stop().
class CCAction : public CCObject {
public:
    CCAction() = default;

    virtual bool isDone() { return true; }
    // Never done by itself: an animation (a spinner, a pulse), which changes how its target looks and
    // nothing else. It is held, and keeps no frame coming, while its target is not shown.
    virtual bool isEndless() { return false; }
    virtual void startWithTarget(CCNode* target);
    virtual void stop();
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t) override;

    CCNode* getTarget() { return m_pTarget; }
    void setTarget(CCNode* target) { m_pTarget = target; }
    CCNode* getOriginalTarget() { return m_pOriginalTarget; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    CCNode* m_pOriginalTarget = nullptr;
    CCNode* m_pTarget = nullptr;
    int m_nTag = kCCActionTagInvalid;
};

// An action with a duration.
class CCFiniteTimeAction : public CCAction {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }

protected:
    float m_fDuration = 0;
};

}  // namespace cocos2d
