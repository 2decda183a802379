/*
 * Runs the award from its push to its own closing. ShowAward makes the screen, hands it the banner
 * and pushes the scene; entering adds the banner, the flowers and the sound, and starts update.
 * From then on the frame times alone move it through two phases: showing, then fading the dimming
 * that the base class laid over the desktop picture.
 */
#include "features/classroom/phone/CPCFullScreenAnimate.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/particles/CCParticleSystem.h"
#include "features/classroom/phone/vqAwardBanner.h"
#include "features/classroom/phone/vqParticleEffect.h"
#include "runtime/CPlatformInterface.h"

#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr int kRain = 7;
constexpr int kExplosion = 1;
constexpr float kRainRate = 40;

CPCFullScreenAnimate* g_current = nullptr;

}  // namespace

bool CPCFullScreenAnimate::ShowAward(const std::vector<int>& shownIds, const std::string& text) {
    CPCFullScreenAnimate* screen = create();
    CCScene* scene = screen ? CCScene::create() : nullptr;
    if (!scene)
        return false;
    float width = GetPlatformInterface().GetWorkAreaSize().width;
    // The banner takes its sizes from this width, so a work area of zero would shrink its avatars
    // to nothing.
    if (width <= 0)
        width = screen->getContentSize().width;
    screen->SetBanner(MakeAwardBanner(shownIds, text, width));
    scene->addChild(screen);
    scene->setUserObject(screen);
    CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

CPCFullScreenAnimate* CPCFullScreenAnimate::Current() {
    return g_current;
}

CPCFullScreenAnimate::CPCFullScreenAnimate() : CPCPhoneScreen(kDimming) {}

CPCFullScreenAnimate::~CPCFullScreenAnimate() {
    // The director may free a popped screen only after its successor has registered itself, so an
    // old screen must not clear the newer one's entry.
    if (g_current == this)
        g_current = nullptr;
}

bool CPCFullScreenAnimate::init() {
    if (g_current)
        CCDirector::sharedDirector()->popScene();
    if (!CPCPhoneScreen::init())
        return false;
    g_current = this;
    return true;
}

void CPCFullScreenAnimate::onEnter() {
    CPCPhoneScreen::onEnter();
    const CCSize size = getContentSize();
    // Entering happens again when a scene pushed over this one goes; the parent test keeps the
    // banner from being added twice. A layer ignores its anchor point by default, which would put
    // its corner at the centre.
    if (m_pBanner && !m_pBanner->getParent()) {
        m_pBanner->ignoreAnchorPointForPosition(false);
        m_pBanner->setAnchorPoint(ccp(0.5f, 0.5f));
        m_pBanner->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(m_pBanner);
    }
    if (!m_pEffect)
        AddEffect();
    GetPlatformInterface().PlayMedia(this, "sound/redflower.mp3", 0, 0, "", -1);
    scheduleUpdate();
}

void CPCFullScreenAnimate::onExit() {
    // Closed early by the phone: the scheduler would otherwise keep the screen alive.
    unscheduleUpdate();
    CPCPhoneScreen::onExit();
}

void CPCFullScreenAnimate::AddEffect() {
    const bool rain = std::rand() % 2 == 1;
    m_pEffect = MakeParticleEffect("images/flower.png", rain ? kRain : kExplosion, rain ? kRainRate : 0);
    if (m_pEffect)
        addChild(m_pEffect);
}

void CPCFullScreenAnimate::update(float dt) {
    if (!m_bFading) {
        m_fShown += dt;
        if (m_fShown < kShowSeconds)
            return;
        // Stopping ends the emission only, so flowers already in the air finish during the fade.
        if (m_pEffect)
            m_pEffect->stopSystem();
        m_bFading = true;
        return;
    }
    m_fFaded += dt;
    if (m_fFaded > kFadeSeconds) {
        unscheduleUpdate();
        // Only this screen goes: a screen pushed over it meanwhile stays.
        CCDirector* director = CCDirector::sharedDirector();
        if (director->getRunningScene() == getParent())
            director->popScene();
        return;
    }
    // Linear in the time faded: after 1.5 s it is 160 - 0.5 * 160 = 80, at 3 s it is 0. Later
    // times have returned above, so the value cast to a byte is not negative.
    GetDimming()->setOpacity(static_cast<GLubyte>(kFadeFrom - m_fFaded / kFadeSeconds * kFadeFrom));
}
