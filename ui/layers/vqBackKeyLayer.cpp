#include "ui/layers/vqBackKeyLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"

using namespace cocos2d;

vqBackKeyLayer* vqBackKeyLayer::create(std::function<void()> onBack) {
    auto* layer = new vqBackKeyLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    layer->m_onBack = std::move(onBack);
    layer->setContentSize(CCSizeZero);
    layer->setKeypadEnabled(true);
    return layer;
}

void vqBackKeyLayer::keyBackClicked() {
    CCDirector::sharedDirector()->getKeypadDispatcher()->acceptKeypadMSG();
    // The callback may take the pop-up, and this layer with it, off the screen.
    retain();
    if (m_onBack)
        m_onBack();
    release();
}
