/*
 * Plays the round's steps in order, one set of child nodes per step. Entering starts at kThree;
 * each digit and "go" ends in an action that calls OnStepDone, which moves one step on and has
 * ShowStep rebuild the panel. The chain stops at kWaiting, since that step has no such action, and
 * only SetWinner leads on from there.
 */
#include "features/classroom/phone/CRushLayer.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInstant.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/classroom/phone/vqUserCard.h"
#include "runtime/CPlatformInterface.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr const char* kFolder = "ui/teachtool/ico/";
constexpr float kSlideSeconds = 0.7f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kPulseSeconds = 1.0f;

CCSize SceneSize() {
    // Before the first scene runs, the window size stands in for it.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? scene->getContentSize() : CCDirector::sharedDirector()->getWinSize();
}

CCSprite* Picture(const std::string& name) {
    return CCSprite::create((kFolder + name).c_str());
}

}  // namespace

bool CRushLayer::init() {
    if (!CCLayer::init())
        return false;
    const CCSize scene = SceneSize();
    // A square of 0.7 of the shorter side: 756 on a scene of 1920 by 1080.
    const float side = 0.7f * std::min(scene.width, scene.height);
    setContentSize(CCSize(side, side));
    m_nStep = kInit;
    return true;
}

void CRushLayer::onEnter() {
    // Every entry begins the countdown at three. The nodes are added before the base call, which
    // then enters them with the layer and lets their actions run.
    m_nStep = kThree;
    ShowStep();
    CCLayer::onEnter();
}

void CRushLayer::SetWinner(int userId) {
    m_nWinner = userId;
    m_nStep = kWinner;
    ShowStep();
}

void CRushLayer::ShowStep() {
    // Running animations go with their nodes, so a winner named mid-countdown stops it for good.
    removeAllChildrenWithCleanup(true);
    switch (m_nStep) {
        case kThree:
        case kTwo:
        case kOne:
            // kThree is 2 and gives '3'; kOne is 4 and gives '3' - 2 = '1'.
            ShowDigit(static_cast<char>('3' - (m_nStep - kThree)));
            break;
        case kGo:
            ShowGo();
            break;
        case kWaiting:
            ShowWaiting();
            break;
        case kWinner:
            ShowWinner();
            break;
        default:
            break;
    }
}

void CRushLayer::ShowDigit(char digit) {
    // Played with the first digit only, so once per countdown.
    if (digit == '3')
        GetPlatformInterface().PlayMedia(this, std::string(kFolder) + "rush.mp3", 0, 0, "", -1);
    const CCSize size = getContentSize();
    // The scroll view serves to clip: the digit comes in from above the panel and must not show
    // outside it. Touch is off so that nobody can drag it.
    extension::CCScrollView* view = extension::CCScrollView::create(size);
    view->setContentSize(size);
    view->setContentOffset(CCPointZero);
    view->setTouchEnabled(false);
    addChild(view);
    CCSprite* picture = Picture(std::string(1, digit) + ".png");
    // A missing picture skips its step at once, without its second, so the round still gets to the
    // waiting step.
    if (!picture) {
        OnStepDone();
        return;
    }
    picture->setScale(size.width / picture->getContentSize().width);
    picture->setAnchorPoint(CCPointZero);
    // Starts one panel height up and slides down to 0 in 0.7 s, then fades for 0.3 s, which makes
    // the one second of a step.
    picture->setPosition(ccp(0, size.height));
    view->addChild(picture);
    picture->runAction(
        CCSequence::create(CCMoveTo::create(kSlideSeconds, CCPointZero), CCFadeTo::create(kFadeSeconds, 0),
                           CCCallFunc::create(this, callfunc_selector(CRushLayer::OnStepDone)), nullptr));
}

void CRushLayer::ShowGo() {
    CCSprite* picture = Picture("go.png");
    if (!picture) {
        OnStepDone();
        return;
    }
    const CCSize scene = SceneSize();
    const CCSize size = getContentSize();
    // Starts at one and a half times the scene in both directions, stretched if need be, and
    // shrinks to the picture's own size. For a scene 1000 wide and a picture 500 wide the
    // horizontal scale starts at 3.
    picture->setScaleX(1.5f * scene.width / picture->getContentSize().width);
    picture->setScaleY(1.5f * scene.height / picture->getContentSize().height);
    picture->setPosition(ccp(size.width / 2, size.height / 2));
    addChild(picture);
    picture->runAction(
        CCSequence::create(CCScaleTo::create(kSlideSeconds, 1), CCFadeTo::create(kFadeSeconds, 0),
                           CCCallFunc::create(this, callfunc_selector(CRushLayer::OnStepDone)), nullptr));
}

void CRushLayer::ShowWaiting() {
    const CCSize size = getContentSize();
    if (CCSprite* picture = Picture("waiting.png")) {
        const float scale = size.width / picture->getContentSize().width;
        picture->setScale(scale);
        picture->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(picture);
        picture->runAction(
            CCRepeatForever::create(CCSequence::create(CCScaleTo::create(kPulseSeconds, 0.9f * scale),
                                                       CCScaleTo::create(kPulseSeconds, scale), nullptr)));
    }
    // Fired even without the picture, since the owner starts collecting answers on it. The step is
    // already kWaiting here, so an answer that comes at once counts.
    event.Fire(kWaitingEvent, nullptr, nullptr);
}

void CRushLayer::ShowWinner() {
    const CCSize size = getContentSize();
    CCLayer* card = MakeUserCard(ccc3(255, 255, 255), m_nWinner, nullptr, size.width);
    if (card)
        addChild(card);
}

void CRushLayer::OnStepDone() {
    // Called from the digits and "go" only, so the highest step it sets is kWaiting.
    ++m_nStep;
    ShowStep();
}
