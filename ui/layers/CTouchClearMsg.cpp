#include "ui/layers/CTouchClearMsg.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "runtime/vqEngineHelpers.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/layers/CProgressNode.h"
#include "ui/layers/vqWrappedLabel.h"

#include <algorithm>

using namespace cocos2d;

std::string CTouchClearMsg::s_nextOkTitle;
std::string CTouchClearMsg::s_nextCancelTitle;
std::string CTouchClearMsg::s_nextBackTitle;
std::string CTouchClearMsg::s_nextContinueTitle;
float CTouchClearMsg::s_nextButtonScale = 1.0f;

namespace {

constexpr int kZOrder = 200;
constexpr int kPriority = -200;
constexpr int kClosedByTouch = 1;
const char* const kButtonNormal = "images/btn/button1.png";
const char* const kButtonPressed = "images/btn/button2.png";
const ccColor3B kTitleColor{68, 68, 68};
const ccColor3B kBorderColor{250, 250, 250};
const ccColor3B kProgressFrame{14, 137, 120};
const ccColor3B kProgressBar{250, 215, 0};

ui::Button* MakeButton(const std::string& pending, const char* defaultKey, float titleScale,
                       CCObject* target) {
    ui::Button* button = CreateUIButton(kButtonNormal, target, toucheventselector(CTouchClearMsg::OnButton),
                                        kButtonPressed, pending.empty() ? defaultKey : pending.c_str(), titleScale);
    if (button)
        button->setTitleColor(kTitleColor);
    return button;
}

}  // namespace

void SetNextMsgOkText(const char* text) {
    CTouchClearMsg::s_nextOkTitle = text ? text : "";
}

void SetNextMsgCancelText(const char* text) {
    CTouchClearMsg::s_nextCancelTitle = text ? text : "";
}

bool CTouchClearMsg::init() {
    if (!CCLayerRectangle::init())
        return false;
    m_bFilled = true;
    m_bBordered = false;
    m_nLineWidth = 2;
    m_nFontSize = StdFontSize(35);
    return true;
}

ui::Button* CTouchClearMsg::GetButton(int flag) const {
    switch (flag) {
        case kOk:
            return m_pOk;
        case kCancel:
            return m_pCancel;
        case kBack:
            return m_pBack;
        case kContinue:
            return m_pContinue;
        default:
            return nullptr;
    }
}

bool CTouchClearMsg::ShowMsg(const char* text, ccColor3B textColor, ccColor3B bgColor, int buttons) {
    m_nButtons = buttons;
    const char* message = GetMsgString(text);
    if (!*message)
        return false;
    m_textColor = textColor;
    if (!Build(message))
        return false;
    setColor(bgColor);
    return true;
}

bool CTouchClearMsg::Build(const char* text) {
    const float s = GetScreenStateServices().GetDesignScale();
    m_pLabel = CreateWrappedLabel(text, m_nFontSize);
    if (!m_pLabel)
        return false;
    m_pLabel->setColor(m_textColor);
    const CCSize labelSize = m_pLabel->getContentSize();
    CCSize size(labelSize.width + 160 * s, labelSize.height + 160 * s);

    // Every box consumes the pending titles and scale, whether it shows those buttons or not.
    const float titleScale = s_nextButtonScale > 0 ? 1 / s_nextButtonScale : 1;
    struct Wanted {
        int flag;
        ui::Button** slot;
        std::string title;
        const char* key;
    } wanted[] = {{kOk, &m_pOk, s_nextOkTitle, "@btntxt_ok"},
                  {kContinue, &m_pContinue, s_nextContinueTitle, "@btntxt_continue"},
                  {kBack, &m_pBack, s_nextBackTitle, "@btntxt_back"},
                  {kCancel, &m_pCancel, s_nextCancelTitle, "@btntxt_cancel"}};
    s_nextOkTitle.clear();
    s_nextContinueTitle.clear();
    s_nextBackTitle.clear();
    s_nextCancelTitle.clear();
    s_nextButtonScale = 1.0f;

    std::vector<ui::Button*> row;
    for (Wanted& w : wanted) {
        if (!(m_nButtons & w.flag))
            continue;
        *w.slot = MakeButton(w.title, w.key, titleScale, this);
        if (!*w.slot)
            return false;
        (*w.slot)->setScale(s);
        addChild(*w.slot);
        row.push_back(*w.slot);
    }
    m_nButtonCount = static_cast<int>(row.size());
    CCSize buttonSize;
    float rowWidth = 0;
    if (!row.empty()) {
        buttonSize = row.back()->getContentSize();
        buttonSize = CCSize(buttonSize.width * s, buttonSize.height * s);
        rowWidth = m_nButtonCount * buttonSize.width + (m_nButtonCount - 1) * 120 * s;
        size.width = std::max(size.width, rowWidth + 160 * s);
        size.height += buttonSize.height + 120 * s;
    }
    if (m_nButtons & kProgress) {
        m_pProgress = CProgressNode::create();
        const float barWidth = 0.7f * size.width;
        if (!m_pProgress || !m_pProgress->InitProgress(kProgressFrame, kProgressFrame, kProgressBar,
                                                       CCSize(barWidth, std::max(10.0f, 0.05f * barWidth))))
            return false;
        m_pProgress->SetPercent(0);
        addChild(m_pProgress);
        size.height += m_pProgress->getContentSize().height + 120 * s;
    }
    setContentSize(size);
    setOpacity(255);

    float y = size.height - 80 * s - labelSize.height;
    m_pLabel->setAnchorPoint(CCPoint(0, 0));
    m_pLabel->setPosition(CCPoint((size.width - labelSize.width) / 2, y));
    addChild(m_pLabel);
    if (m_pProgress) {
        const CCSize& bar = m_pProgress->getContentSize();
        y -= 120 * s + bar.height;
        m_pProgress->setPosition(CCPoint((size.width - bar.width) / 2, y));
    }
    y -= 120 * s + buttonSize.height;
    float x = (size.width - rowWidth) / 2;
    for (ui::Button* button : row) {
        button->setPosition(CCPoint(x, y));
        x += buttonSize.width + 120 * s;
    }

    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return false;
    const CCSize& area = scene->getContentSize();
    setPosition(CCPoint((area.width - size.width) / 2, (area.height - size.height) / 2));
    scene->addChild(this, kZOrder);
    EnsureTouchPriority(kPriority);
    return true;
}

void CTouchClearMsg::SetProgress(int percent) {
    if (m_pProgress)
        m_pProgress->SetPercent(percent);
}

bool CTouchClearMsg::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    m_pTouched = nullptr;
    for (ui::Button* button : {m_pOk, m_pContinue, m_pBack, m_pCancel}) {
        if (button && button->onTouchBegan(touch, event)) {
            m_pTouched = button;
            break;
        }
    }
    return true;
}

void CTouchClearMsg::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_pTouched)
        m_pTouched->onTouchMoved(touch, event);
}

void CTouchClearMsg::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (m_nButtonCount == 0) {
        Close(kClosedByTouch);
        return;
    }
    if (ui::Button* button = m_pTouched) {
        m_pTouched = nullptr;
        button->onTouchEnded(touch, event);
    }
}

void CTouchClearMsg::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    if (ui::Button* button = m_pTouched) {
        m_pTouched = nullptr;
        button->onTouchCancelled(touch, event);
    }
}

const char* CTouchClearMsg::GetText() const {
    return m_pLabel ? m_pLabel->getString() : "";
}

void CTouchClearMsg::SetText(const char* text) {
    if (m_pLabel && text)
        m_pLabel->setString(GetMsgString(text));
}

void CTouchClearMsg::OnButton(CCObject* sender, int touchType) {
    if (touchType != ui::TOUCH_EVENT_ENDED)
        return;
    if (sender == m_pOk)
        Close(1000);
    else if (sender == m_pCancel)
        Close(1001);
    else if (sender == m_pBack)
        Close(1002);
    else if (sender == m_pContinue)
        Close(1003);
}

void CTouchClearMsg::Close(int id) {
    // The handler may show another box at once; this one stays alive until the event has gone out.
    retain();
    removeFromParentAndCleanup(true);
    Fire(id, nullptr, nullptr);
    release();
}

CTouchClearMsg* ShowTouchClearMsgBox(const char* text, int buttons, CCObject* target,
                                     SEL_EventHandler handler, ccColor3B textColor, ccColor3B bgColor) {
    CTouchClearMsg* box = CTouchClearMsg::create();
    if (!box)
        return nullptr;
    if (target)
        box->SetHandler(target, handler, nullptr);
    box->m_bBordered = true;
    box->m_borderColor = kBorderColor;
    return box->ShowMsg(text, textColor, bgColor, buttons) ? box : nullptr;
}

CTouchClearMsg* ShowTouchClearMsg(const char* text, ccColor3B textColor, ccColor3B bgColor, CCObject* target,
                                  SEL_EventHandler handler) {
    CTouchClearMsg* box = CTouchClearMsg::create();
    if (!box)
        return nullptr;
    if (target)
        box->SetHandler(target, handler, nullptr);
    return box->ShowMsg(text, textColor, bgColor, 0) ? box : nullptr;
}
