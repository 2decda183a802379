#include "ui/layers/CWaitMsg.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionComposite.h"
#include "engine/core/actions/CCActionInterval.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/vqWrappedLabel.h"

#include <algorithm>

using namespace cocos2d;

namespace {

const char* const kSpinnerImage = "images/waiting.png";
constexpr float kWaitingBoxSecondsPerTurn = 2.0f;
constexpr int kBoxZOrder = 200;
constexpr int kBoxPriority = -200;
constexpr int kWaitingBoxPriority = -210;
constexpr GLubyte kBoxOpacity = 200;
constexpr int kSpinnerTurnTag = 0x5319;

CWaitMsg* g_waitingBox = nullptr;
float g_spinnerAngle = 0;

void RemoveCurrentBox() {
    CWaitMsg* box = g_waitingBox;
    if (!box)
        return;
    if (CCSprite* spinner = box->GetSpinner())
        g_spinnerAngle = spinner->getRotation();
    g_waitingBox = nullptr;
    box->removeFromParentAndCleanup(true);
}

}  // namespace

CWaitMsg::~CWaitMsg() {
    if (g_waitingBox == this)
        g_waitingBox = nullptr;
}

bool CWaitMsg::init() {
    if (!CCLayerRound::init())
        return false;
    m_bFilled = true;
    return true;
}

bool CWaitMsg::Show(CCNode* parent, const char* text, ccColor3B textColor, ccColor3B bgColor) {
    m_pSpinner = CreateWaitingSpinner(kWaitingBoxSecondsPerTurn);
    if (!m_pSpinner)
        return false;
    const float s = GetScreenStateServices().GetDesignScale();
    const CCSize spinnerSize = m_pSpinner->getContentSize();
    CCSize size(spinnerSize.width + 120 * s, spinnerSize.height + 120 * s);
    m_pSpinner->setPosition(CCPoint(size.width / 2, size.height / 2));
    addChild(m_pSpinner);

    const char* message = GetMsgString(text);
    if (*message) {
        CCLabelTTF* label = CreateWrappedLabel(message, StdFontSize(35));
        if (!label)
            return false;
        label->setColor(textColor);
        const CCSize labelSize = label->getContentSize();
        size.width = std::max(size.width, labelSize.width + 120 * s);
        size.height += labelSize.height + 40 * s;
        m_pSpinner->setPosition(
            CCPoint(size.width / 2, (spinnerSize.height + 120 * s) / 2 + labelSize.height + 40 * s));
        label->setPosition(CCPoint(size.width / 2, labelSize.height / 2 + 60 * s));
        addChild(label);
    }
    setContentSize(size);
    setColor(bgColor);
    setOpacity(kBoxOpacity);
    setTouchPriority(kBoxPriority);

    if (!parent)
        parent = CCDirector::sharedDirector()->getRunningScene();
    if (!parent)
        return false;
    const CCSize& area = parent->getContentSize();
    setPosition(CCPoint((area.width - size.width) / 2, (area.height - size.height) / 2));
    parent->addChild(this, kBoxZOrder);
    return true;
}

bool ShowWaitingBox(CCNode* parent, const char* text, ccColor3B textColor, ccColor3B bgColor) {
    RemoveCurrentBox();
    CWaitMsg* box = CWaitMsg::create();
    if (!box)
        return false;
    g_waitingBox = box;
    if (!box->Show(parent, text, textColor, bgColor)) {
        g_waitingBox = nullptr;
        return false;
    }
    box->EnsureTouchPriority(kWaitingBoxPriority);
    return true;
}

bool ShowWaitingBoxOnRunningScene(const char* text, ccColor3B textColor, ccColor3B bgColor) {
    return ShowWaitingBox(nullptr, text, textColor, bgColor);
}

void HideWaitingBox() {
    RemoveCurrentBox();
}

CWaitMsg* GetCurrentWaitingBox() {
    return g_waitingBox;
}

CCSprite* CreateWaitingSpinner(float secondsPerTurn) {
    CCSprite* spinner = CCSprite::create(kSpinnerImage);
    if (!spinner)
        return nullptr;
    spinner->setRotation(g_spinnerAngle);
    TurnSpinner(spinner, secondsPerTurn, true);
    return spinner;
}

void TurnSpinner(CCSprite* spinner, float secondsPerTurn, bool on) {
    if (!spinner)
        return;
    spinner->stopActionByTag(kSpinnerTurnTag);
    if (!on)
        return;
    CCAction* turn = CCRepeatForever::create(CCRotateBy::create(secondsPerTurn, 360));
    turn->setTag(kSpinnerTurnTag);
    spinner->runAction(turn);
}

float GetSharedSpinnerAngle() {
    return g_spinnerAngle;
}
