#include "app/start/vqPrivateTouchDispatcher.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCEGLView.h"
#include "engine/core/CCTouchDispatcher.h"

using namespace cocos2d;

namespace {

void install(CCTouchDispatcher* dispatcher) {
    CCDirector* director = CCDirector::sharedDirector();
    director->setTouchDispatcher(dispatcher);
    if (CCEGLView* view = director->getOpenGLView())
        view->setTouchDelegate(dispatcher);
}

}  // namespace

vqPrivateTouchDispatcher::~vqPrivateTouchDispatcher() {
    if (m_pSaved)
        m_pSaved->release();
    if (m_pPrivate)
        m_pPrivate->release();
}

bool vqPrivateTouchDispatcher::push() {
    if (m_nDepth++ > 0)
        return true;
    if (!m_pPrivate) {
        m_pPrivate = new CCTouchDispatcher();
        if (!m_pPrivate->init()) {
            m_pPrivate->release();
            m_pPrivate = nullptr;
            m_nDepth = 0;
            return false;
        }
    }
    m_pSaved = CCDirector::sharedDirector()->getTouchDispatcher();
    if (m_pSaved)
        m_pSaved->retain();
    install(m_pPrivate);
    return true;
}

void vqPrivateTouchDispatcher::pop() {
    if (m_nDepth == 0)
        return;
    if (--m_nDepth == 0)
        restore();
}

void vqPrivateTouchDispatcher::drop() {
    if (m_nDepth == 0)
        return;
    m_nDepth = 0;
    restore();
}

void vqPrivateTouchDispatcher::restore() {
    if (!m_pSaved)
        return;
    install(m_pSaved);
    m_pSaved->release();
    m_pSaved = nullptr;
}
