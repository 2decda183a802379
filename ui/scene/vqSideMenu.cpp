#include "ui/scene/vqSideMenu.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/LCSlideLayer.h"

using namespace cocos2d;

namespace {

// The slide layer's direction for each kind of menu.
constexpr int kDirections[] = {LCSlideLayer::kFromRight, LCSlideLayer::kFromLeft, LCSlideLayer::kFromBottom,
                               LCSlideLayer::kFromTop};

}  // namespace

vqSideMenu* vqSideMenu::create(const CCPoint& position, CCNode* content, int kind) {
    if (!content || kind < kFromRight || kind > kFromTop)
        return nullptr;
    auto* menu = new vqSideMenu();
    if (!menu->CEasyScene::init()) {
        menu->release();
        return nullptr;
    }
    menu->autorelease();
    menu->m_position = position;
    menu->m_pContent = content;
    menu->m_nKind = kind;
    // It loads no layout, which is what turns the back key on for other screens.
    menu->setKeypadEnabled(true);
    menu->m_frameSize = CCDirector::sharedDirector()->getWinSize();
    GetScreenStateServices().ComputeDesignScales(menu->m_frameSize);
    // The scene holds the menu; both last the frame unless shown. It is a pop-up: the screen it opened
    // from stays visible under the mask.
    menu->m_pScene = CCScene::create(true);
    menu->m_pScene->addChild(menu);
    menu->m_pScene->setUserObject(menu);
    return menu;
}

vqSideMenu::~vqSideMenu() {
    if (m_pMask)
        m_pMask->release();
}

void vqSideMenu::show() {
    if (!m_pScene)
        return;
    CCDirector::sharedDirector()->pushScene(m_pScene);
}

void vqSideMenu::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first)
        build();
}

void vqSideMenu::build() {
    if (m_bMask) {
        m_pMask = CCLayerColor::create(ccc4(0, 0, 0, kMaskAlpha), m_frameSize.width, m_frameSize.height);
        m_pMask->retain();
        m_pMask->setAnchorPoint(CCPointZero);
        m_pMask->setPosition(CCPointZero);
        m_pMask->setOpacity(0);
        addChild(m_pMask);
        m_pMask->runAction(CCFadeTo::create(kSlideSeconds, kMaskAlpha));
    }
    m_pSlideLayer = LCSlideLayer::create();
    m_pSlideLayer->InitWithRect({m_position, m_pContent->getContentSize()});
    m_pSlideLayer->SetSlideNode(m_pContent, nullptr);
    m_pSlideLayer->fixedTime = true;
    m_pSlideLayer->fixedDuration = kSlideSeconds;
    m_pSlideLayer->direction = kDirections[m_nKind];
    m_pSlideLayer->callbackTarget = this;
    m_pSlideLayer->callback = slide_selector(vqSideMenu::OnSlide);
    addChild(m_pSlideLayer);
    m_pSlideLayer->SlideIn();
}

void vqSideMenu::OnSlide(LCSlideLayer*, int outsideTouch, int slidOut, int) {
    if (outsideTouch) {
        if (!m_bSlidingOut) {
            m_bDismissed = true;
            slideOut();
        }
        return;
    }
    if (!slidOut)
        return;
    if (m_pMask)
        m_pMask->removeFromParent();
    m_pSlideLayer->removeFromParent();
    m_pSlideLayer = nullptr;
    // Held while the event runs: popping lets go of the scene and the menu in it.
    retain();
    pop();
    if (m_bDismissed)
        Fire(kEventDismissed, this, nullptr);
    release();
}

void vqSideMenu::slideOut() {
    m_bSlidingOut = true;
    if (m_pMask) {
        m_pMask->stopAllActions();
        m_pMask->runAction(CCFadeTo::create(kSlideSeconds, 0));
    }
    if (m_pSlideLayer)
        m_pSlideLayer->SlideOut();
}

void vqSideMenu::close(bool animated) {
    if (animated) {
        if (!m_bSlidingOut)
            slideOut();
        return;
    }
    retain();
    pop();
    if (m_bDismissed)
        Fire(kEventDismissed, this, nullptr);
    release();
}

void vqSideMenu::keyBackClicked() {
    // Sliding out after a choice or a touch outside: the slide's end closes it and says what it owes.
    if (m_bSlidingOut)
        return;
    retain();
    pop();
    Fire(kEventDismissed, this, nullptr);
    release();
}

void vqSideMenu::pop() {
    CCDirector* director = CCDirector::sharedDirector();
    if (m_pScene && director->getRunningScene() == m_pScene)
        director->popScene();
}
