/*
 * Connects a layer's touch and key settings to the director's dispatchers. The setters record the
 * wish and act on it at once only while the layer is running; otherwise onEnter() reads the flags
 * later. onExit() unregisters but leaves the flags set, so a layer that comes back on stage is
 * registered again with the same settings.
 */
#include "engine/core/CCLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCTouchDispatcher.h"

namespace cocos2d {

bool CCLayer::init() {
    // The position then places the lower left corner, while scaling and rotation still turn about
    // the centre. For an 800 x 600 window that pivot is (400, 300).
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

void CCLayer::registerWithTouchDispatcher() {
    CCTouchDispatcher* dispatcher = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_eTouchMode == kCCTouchesOneByOne) {
        // The last argument makes the layer swallow the touches it claims.
        dispatcher->addTargetedDelegate(this, m_nTouchPriority, true);
    } else {
        dispatcher->addStandardDelegate(this, m_nTouchPriority);
    }
}

void CCLayer::unregisterTouch() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

void CCLayer::onEnter() {
    if (m_bTouchEnabled)
        registerWithTouchDispatcher();
    CCNode::onEnter();
    // Added after CCNode::onEnter(), so child layers that register while entering come earlier in
    // the list and hear a key after this layer.
    if (m_bKeypadEnabled)
        CCDirector::sharedDirector()->getKeypadDispatcher()->addDelegate(this);
}

void CCLayer::onExit() {
    if (m_bTouchEnabled)
        unregisterTouch();
    // The keypad dispatcher retains the layer, so without this removal it would keep the layer
    // alive off stage.
    if (m_bKeypadEnabled)
        CCDirector::sharedDirector()->getKeypadDispatcher()->removeDelegate(this);
    CCNode::onExit();
}

void CCLayer::setTouchEnabled(bool enabled) {
    if (m_bTouchEnabled == enabled)
        return;
    m_bTouchEnabled = enabled;
    if (!m_bRunning)
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouch();
    }
}

void CCLayer::setTouchMode(ccTouchesMode mode) {
    if (m_eTouchMode == mode)
        return;
    m_eTouchMode = mode;
    if (m_bTouchEnabled && m_bRunning) {
        // The dispatcher was given the mode at registration, so a running layer must leave and
        // register again. The virtual call keeps a subclass's own way of registering.
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setTouchPriority(int priority) {
    if (m_nTouchPriority == priority)
        return;
    m_nTouchPriority = priority;
    if (m_bTouchEnabled && m_bRunning) {
        unregisterTouch();
        registerWithTouchDispatcher();
    }
}

void CCLayer::setKeypadEnabled(bool enabled) {
    if (m_bKeypadEnabled == enabled)
        return;
    m_bKeypadEnabled = enabled;
    if (!m_bRunning)
        return;
    CCKeypadDispatcher* dispatcher = CCDirector::sharedDirector()->getKeypadDispatcher();
    if (enabled) {
        dispatcher->addDelegate(this);
    } else {
        dispatcher->removeDelegate(this);
    }
}

}  // namespace cocos2d
