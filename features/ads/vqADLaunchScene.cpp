/*
 * Runs the advert screen of a launch, from loading its layout to leaving it. Presenting keeps a
 * reference to the zone and pushes an engine scene; entering that scene starts a tick and asks the
 * zone for its view. The tick compares steady seconds with m_startTime, which moves forward
 * whenever the ad shows or the countdown restarts. A countdown that has run out, a skip tap and a
 * zone that makes no view all lead to finish, which acts once.
 */
#include "features/ads/vqADLaunchScene.h"

#include "app/public/vqAppLaunch.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCScheduler.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADViewNode.h"
#include "ui/common/vqUiClock.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/base/CLCLayout.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace AD {
namespace {

// Holds no reference: the constructor sets it and the destructor clears it, also when init fails
// and the screen is released.
vqADLaunchScene* g_current = nullptr;

constexpr int kAdViewZOrder = 1000;
constexpr int kSkipZOrder = 1001;
constexpr int kSkipTouchPriority = -1000;

// Whole seconds of the steady counter: setting the time of day neither holds nor ends the countdown.
int64_t Now() {
    return UiSteadyMs() / 1000;
}

CCScheduler* Scheduler() {
    return CCDirector::sharedDirector()->getScheduler();
}

}  // namespace

vqADLaunchScene* vqADLaunchScene::getInstance() {
    if (g_current)
        return g_current;
    auto* screen = new vqADLaunchScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    // Nothing here keeps the new screen alive, so the caller must present or retain it before the
    // pool drains.
    screen->autorelease();
    return screen;
}

vqADLaunchScene* vqADLaunchScene::current() {
    return g_current;
}

vqADLaunchScene::vqADLaunchScene() {
    g_current = this;
}

vqADLaunchScene::~vqADLaunchScene() {
    if (g_current == this)
        g_current = nullptr;
    if (m_zone)
        m_zone->release();
}

bool vqADLaunchScene::init() {
    if (!vqLaunchScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_rootPanel = dynamic_cast<CLCLayout*>(FindControl("Panel_1"));
    m_adPanel = dynamic_cast<CLCLayout*>(FindControl("Panel_6"));
    m_placeholder = FindControl("Image_7");
    m_skipPanel = dynamic_cast<CLCLayout*>(FindControl("Panel_5"));
    m_countdownLabel = dynamic_cast<CLCText*>(FindControl("Label_6_0"));
    // The waiting scenes of the classroom modes share the layout and its texts.
    for (const char* name : {"Label_title", "Label_loading"}) {
        if (CCNode* label = FindControl(name))
            label->setVisible(false);
    }
    // Only these two are required; the other controls may be null and are tested where they are
    // used.
    return m_rootPanel && m_adPanel;
}

bool vqADLaunchScene::present(vqADSlot* zone) {
    CCLog("-----routine------  vqADLaunchScene::present");
    // Retained before the old one is released, so that presenting the same zone again cannot
    // destroy it.
    if (zone)
        zone->retain();
    if (m_zone)
        m_zone->release();
    m_zone = zone;
    // A later call pushes nothing and makes the view at once if there is none; the first call
    // leaves that to onEnter.
    if (m_engineScene) {
        m_engineScene->setUserData(this);
        if (m_zone)
            createAdView();
        return true;
    }
    m_engineScene = SceneHolding(this);
    CCDirector::sharedDirector()->pushScene(m_engineScene);
    return true;
}

void vqADLaunchScene::onEnter() {
    CCLog("-----routine------  vqADLaunchScene::onEnter");
    vqLaunchScene::onEnter();
    m_startTime = Now();
    // The remaining time shown is never negative, so -1 makes the next tick write the label.
    m_lastShownRemaining = -1;
    Scheduler()->scheduleSelector(schedule_selector(vqADLaunchScene::onTick), this, kTickSeconds, false);
    if (m_zone)
        createAdView();
}

void vqADLaunchScene::onExit() {
    Scheduler()->unscheduleSelector(schedule_selector(vqADLaunchScene::onTick), this);
    vqLaunchScene::onExit();
}

void vqADLaunchScene::setCountdown(bool show, int seconds) {
    // Applied even without a skip panel, since the countdown still ends the screen. 1 becomes 3,
    // 90 becomes 60.
    m_countdown = std::clamp(seconds, kMinCountdown, kMaxCountdown);
    if (!m_skipPanel)
        return;
    if (!show) {
        m_skipPanel->removeFromParent();
        m_skipPanel = nullptr;
        m_countdownLabel = nullptr;
        return;
    }
    CCNode* holder = m_rootPanel->getParent();
    if (m_skipPanel->getParent() != holder) {
        // Removal could drop the last reference, so the panel is held while it changes parents. A
        // repeated call finds it moved and skips this.
        m_skipPanel->retain();
        m_skipPanel->removeFromParent();
        holder->addChild(m_skipPanel, kSkipZOrder);
        m_skipPanel->release();
    }
    m_skipPanel->EnsureTouchPriority(kSkipTouchPriority);
    m_skipPanel->AddTouchNode(m_skipPanel, this, touchnode_selector(vqADLaunchScene::onSkipTouched), false);
    // Stays hidden until onAdShown decides.
    m_skipPanel->setVisible(false);
}

void vqADLaunchScene::createAdView() {
    if (!m_zone || m_adView)
        return;
    m_adView = m_zone->createView(m_adPanel, this);
    if (!m_adView) {
        finish();
        return;
    }
    m_adView->setZOrder(kAdViewZOrder);
    // Until this is set the ticks pass without counting.
    m_running = true;
    m_startTime = Now();
}

void vqADLaunchScene::onAdShown(bool showSkip) {
    m_startTime = Now();
    m_lastShownRemaining = -1;
    if (m_placeholder) {
        m_placeholder->removeFromParent();
        m_placeholder = nullptr;
    }
    if (m_skipPanel)
        m_skipPanel->setVisible(showSkip);
}

void vqADLaunchScene::restartCountdown() {
    m_running = true;
    m_startTime = Now();
}

void vqADLaunchScene::onTick(float) {
    if (m_startTime != 0 && m_running && !m_finished)
        checkCountdown();
}

void vqADLaunchScene::checkCountdown() {
    const int64_t now = Now();
    // Strictly greater, so a countdown of 5 shows 5 down to 0 and ends once 6 whole seconds have
    // passed.
    if (now - m_startTime > m_countdown) {
        if (!m_zone || m_zone->isLaunchViewDone()) {
            finish();
            return;
        }
        // The late decision showed an ad, which started the countdown again; otherwise look next time.
        if (now - m_startTime > m_countdown)
            m_startTime += 1;
        return;
    }
    const int64_t remaining = m_countdown + m_startTime - now;
    // Ticks come four times a second; the text is set only when the number changes.
    if (m_countdownLabel && remaining != m_lastShownRemaining) {
        m_lastShownRemaining = remaining;
        m_countdownLabel->SetText(std::to_string(remaining).c_str());
    }
}

void vqADLaunchScene::onSkipTouched(CCNode*, int phase) {
    // A hidden panel still sees touches: before the ad shows there is nothing to skip.
    if (phase == kTouchNodeTapped && m_skipPanel && m_skipPanel->isVisible())
        finish();
}

bool vqADLaunchScene::finish() {
    if (m_finished)
        return true;
    // Set before the launch goes on, so a call that comes back in here returns at once.
    m_finished = true;
    m_running = false;
    if (vqApp::IsLaunchAdvertStage()) {
        vqApp::EndLaunchAdvertStage();
        return true;
    }
    CCDirector* director = CCDirector::sharedDirector();
    // Pops only when this scene is on top and another lies below, since popping the last scene
    // would end the director.
    if (m_engineScene && director->getRunningScene() == m_engineScene && director->getSceneStackCount() > 1)
        director->popScene();
    return true;
}

}  // namespace AD
