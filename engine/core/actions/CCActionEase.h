#pragma once

#include "engine/core/actions/CCActionInterval.h"

namespace cocos2d {

// Runs an inner action over the same duration with its time fraction reshaped.
class CCActionEase : public CCActionInterval {
public:
    ~CCActionEase() override;
    bool initWithAction(CCActionInterval* action);
    void startWithTarget(CCNode* target) override;
    void stop() override;
    void update(float t) override;
    CCActionInterval* getInnerAction() { return m_pInner; }

protected:
    virtual float ease(float t) const = 0;

    CCActionInterval* m_pInner = nullptr;
};

// Starts slowly and speeds up: 2^(10(t-1)), pinned to 0 and 1 at the ends.
class CCEaseExponentialIn : public CCActionEase {
public:
    static CCEaseExponentialIn* create(CCActionInterval* action);

protected:
    float ease(float t) const override;
};

// Quarter sine waves: In starts slowly (1 - cos(t·π/2)), Out ends slowly (sin(t·π/2)).
class CCEaseSineIn : public CCActionEase {
public:
    static CCEaseSineIn* create(CCActionInterval* action);

protected:
    float ease(float t) const override;
};

class CCEaseSineOut : public CCActionEase {
public:
    static CCEaseSineOut* create(CCActionInterval* action);

protected:
    float ease(float t) const override;
};

}  // namespace cocos2d
