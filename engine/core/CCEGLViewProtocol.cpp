#include "engine/core/CCEGLViewProtocol.h"

#include "engine/core/CCSet.h"
#include "engine/core/CCTouch.h"
#include "engine/core/CCTouchDelegateProtocol.h"

#include <algorithm>

namespace cocos2d {

void CCEGLViewProtocol::setFrameSize(float width, float height) {
    m_obScreenSize = CCSize(width, height);
    if (m_eResolutionPolicy == kResolutionUnKnown) {
        m_obDesignResolutionSize = m_obScreenSize;
    }
    updateDesignResolution();
}

CCSize CCEGLViewProtocol::getVisibleSize() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCSize(m_obScreenSize.width / m_fScaleX, m_obScreenSize.height / m_fScaleY);
    }
    return m_obDesignResolutionSize;
}

CCPoint CCEGLViewProtocol::getVisibleOrigin() const {
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        return CCPoint((m_obDesignResolutionSize.width - m_obScreenSize.width / m_fScaleX) / 2,
                       (m_obDesignResolutionSize.height - m_obScreenSize.height / m_fScaleY) / 2);
    }
    return CCPoint();
}

void CCEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0)
        return;
    m_obDesignResolutionSize = CCSize(width, height);
    m_eResolutionPolicy = policy;
    updateDesignResolution();
}

void CCEGLViewProtocol::updateDesignResolution() {
    if (m_obDesignResolutionSize.width <= 0 || m_obDesignResolutionSize.height <= 0) {
        m_fScaleX = m_fScaleY = 1;
        return;
    }
    m_fScaleX = m_obScreenSize.width / m_obDesignResolutionSize.width;
    m_fScaleY = m_obScreenSize.height / m_obDesignResolutionSize.height;
    if (m_eResolutionPolicy == kResolutionNoBorder) {
        m_fScaleX = m_fScaleY = std::max(m_fScaleX, m_fScaleY);
    } else if (m_eResolutionPolicy == kResolutionShowAll) {
        m_fScaleX = m_fScaleY = std::min(m_fScaleX, m_fScaleY);
    }
    if (m_fScaleX <= 0)
        m_fScaleX = 1;
    if (m_fScaleY <= 0)
        m_fScaleY = 1;
    m_obViewPortRect = CCRect(0, 0, m_obScreenSize.width, m_obScreenSize.height);
}

void CCEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h) {
    m_obViewPortRect = CCRect(x * m_fScaleX, y * m_fScaleY, w * m_fScaleX, h * m_fScaleY);
}

void CCEGLViewProtocol::setScissorInPoints(float, float, float, float) {}

CCEGLViewProtocol::~CCEGLViewProtocol() {
    for (auto& [id, touch] : m_touches)
        touch->release();
}

void CCEGLViewProtocol::handleTouchesBegin(int num, int ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Began, num, ids, xs, ys);
}

void CCEGLViewProtocol::handleTouchesMove(int num, int ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Moved, num, ids, xs, ys);
}

void CCEGLViewProtocol::handleTouchesEnd(int num, int ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Ended, num, ids, xs, ys);
}

void CCEGLViewProtocol::handleTouchesCancel(int num, int ids[], float xs[], float ys[]) {
    handleTouches(TouchPhase::Cancelled, num, ids, xs, ys);
}

void CCEGLViewProtocol::handleTouches(TouchPhase phase, int num, int ids[], float xs[], float ys[]) {
    if (num <= 0 || !ids || !xs || !ys)
        return;
    onInputEvent();
    if (phase == TouchPhase::Began)
        cancelStaleTouches(num, ids);
    CCSet* set = CCSet::create();
    for (int i = 0; i < num; ++i) {
        float x = (xs[i] - m_obViewPortRect.origin.x) / m_fScaleX;
        float y = (ys[i] - m_obViewPortRect.origin.y) / m_fScaleY;
        auto it = m_touches.find(ids[i]);
        CCTouch* touch = nullptr;
        if (phase == TouchPhase::Began && it != m_touches.end())
            continue;  // the same id twice in one call
        if (phase == TouchPhase::Began) {
            touch = new CCTouch();
            m_touches.emplace(ids[i], touch);
        } else {
            if (it == m_touches.end())
                continue;
            touch = it->second;
        }
        touch->setTouchInfo(ids[i], x, y);
        set->addObject(touch);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            m_touches.erase(ids[i]);
            touch->release();  // the set keeps it for the delivery
        }
    }
    deliver(phase, set);
}

void CCEGLViewProtocol::cancelStaleTouches(int num, int ids[]) {
    // A begin for a finger that is still down means its end was lost (focus went elsewhere, say):
    // cancel it, or its id would stay taken and the claimer would wait for an end forever.
    CCSet* stale = CCSet::create();
    for (int i = 0; i < num; ++i) {
        auto it = m_touches.find(ids[i]);
        if (it == m_touches.end())
            continue;
        stale->addObject(it->second);
        it->second->release();
        m_touches.erase(it);
    }
    deliver(TouchPhase::Cancelled, stale);
}

void CCEGLViewProtocol::deliver(TouchPhase phase, CCSet* set) {
    if (set->count() == 0 || !m_pDelegate)
        return;
    switch (phase) {
        case TouchPhase::Began:
            m_pDelegate->touchesBegan(set, nullptr);
            break;
        case TouchPhase::Moved:
            m_pDelegate->touchesMoved(set, nullptr);
            break;
        case TouchPhase::Ended:
            m_pDelegate->touchesEnded(set, nullptr);
            break;
        case TouchPhase::Cancelled:
            m_pDelegate->touchesCancelled(set, nullptr);
            break;
    }
}

}  // namespace cocos2d
