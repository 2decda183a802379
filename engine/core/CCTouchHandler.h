#pragma once

#include "engine/core/CCObject.h"
#include "engine/core/CCSet.h"

namespace cocos2d {

class CCTouchDelegate;

// A delegate's registration with the touch dispatcher. Holds the delegate (when it is an engine
// object) so it cannot vanish while touches are delivered.
class CCTouchHandler : public CCObject {
public:
    ~CCTouchHandler() override;
    static CCTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
    bool initWithDelegate(CCTouchDelegate* delegate, int priority);

    CCTouchDelegate* getDelegate() { return m_pDelegate; }
    int getPriority() const { return m_nPriority; }
    void setPriority(int priority) { m_nPriority = priority; }
    virtual bool isTargeted() const { return false; }

private:
    CCTouchDelegate* m_pDelegate = nullptr;
    int m_nPriority = 0;
};

class CCStandardTouchHandler : public CCTouchHandler {
public:
    static CCStandardTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority);
};

class CCTargetedTouchHandler : public CCTouchHandler {
public:
    static CCTargetedTouchHandler* handlerWithDelegate(CCTouchDelegate* delegate, int priority, bool swallow);
    bool isTargeted() const override { return true; }
    bool isSwallowsTouches() const { return m_bSwallowsTouches; }
    void setSwallowsTouches(bool swallow) { m_bSwallowsTouches = swallow; }
    // The touches this delegate claimed and still follows.
    CCSet* getClaimedTouches() { return &m_claimedTouches; }

private:
    bool m_bSwallowsTouches = false;
    CCSet m_claimedTouches;
};

}  // namespace cocos2d
