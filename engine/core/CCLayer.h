#pragma once

#include "engine/core/CCKeypadDelegate.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTouchDelegateProtocol.h"

namespace cocos2d {

enum ccTouchesMode {
    kCCTouchesAllAtOnce,
    kCCTouchesOneByOne,
};

struct CCAcceleration {
    double x = 0, y = 0, z = 0, timestamp = 0;
};

class CCAccelerometerDelegate {
public:
    virtual ~CCAccelerometerDelegate() = default;
    virtual void didAccelerate(CCAcceleration*) {}
};

// A node that takes touches and keys. Touch and keypad registration follow the layer onto and off
// the stage: onEnter registers (before the children enter), onExit unregisters.
class CCLayer : public CCNode,
                public CCTouchDelegate,
                public CCAccelerometerDelegate,
                public CCKeypadDelegate {
public:
    CREATE_FUNC(CCLayer);
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Registers with the director's touch dispatcher: targeted and swallowing one-by-one, else
    // standard. Layers override it to register differently.
    virtual void registerWithTouchDispatcher();

    virtual bool isTouchEnabled() { return m_bTouchEnabled; }
    virtual void setTouchEnabled(bool enabled);
    virtual void setTouchMode(ccTouchesMode mode);
    virtual int getTouchMode() { return m_eTouchMode; }
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() { return m_nTouchPriority; }
    virtual bool isKeypadEnabled() { return m_bKeypadEnabled; }
    virtual void setKeypadEnabled(bool enabled);

protected:
    void unregisterTouch();

    bool m_bTouchEnabled = false;
    bool m_bKeypadEnabled = false;
    ccTouchesMode m_eTouchMode = kCCTouchesAllAtOnce;
    int m_nTouchPriority = 0;
};

class CCLayerRGBA : public CCRGBANode<CCLayer> {
public:
    CREATE_FUNC(CCLayerRGBA);
    bool init() override { return CCLayer::init(); }
};

}  // namespace cocos2d
