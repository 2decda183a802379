/*
 * Draws the overlay of a running or failed transfer: a spinner, a bar and a percentage, or a
 * failure mark in their place. InitWithFlags creates the chosen parts, lets StackParts arrange
 * them and leaves the node hidden. ShowProgress and ShowFailure then switch between the two looks,
 * and SetPercent updates whichever parts exist.
 */
#include "ui/widgets/nodes/CWaitingNode.h"

#include "engine/core/ui/Slider.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/layers/CWaitMsg.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace cocos2d;

namespace {

constexpr float kSecondsPerTurn = 3;
constexpr const char* kFailureMark = "images/exclam.png";
constexpr const char* kTrack = "images/slider/sliderTrack.png";
constexpr const char* kBar = "images/slider/sliderProgress.png";

}  // namespace

// The flags combine: 0x1 adds the spinner, 0x2 the bar and 0x4 the percentage, so 5 gives spinner
// and percentage. Parts left out stay null, which the other methods check for.
bool CWaitingNode::InitWithFlags(int flags, const CCSize& size) {
    setContentSize(size);
    m_nFlags = flags;
    const float s = GetScreenStateServices().GetDesignScale();
    if (flags & 0x1) {
        m_pSpinner = CreateWaitingSpinner(kSecondsPerTurn);
        if (m_pSpinner) {
            m_pSpinner->setScale(std::min(size.width, 40 * s) / m_pSpinner->getContentSize().width);
            addChild(m_pSpinner);
        }
    }
    if (flags & 0x2) {
        m_pBar = ui::Slider::create();
        m_pBar->ignoreContentAdaptWithSize(true);
        m_pBar->loadBarTexture(kTrack);
        m_pBar->loadProgressBarTexture(kBar);
        m_pBar->setTouchEnabled(false);
        if (m_pBar->getContentSize().width > 0)
            m_pBar->setScale(size.width / 2 / m_pBar->getContentSize().width);
        addChild(m_pBar);
    }
    if (flags & 0x4) {
        m_pLabel = CCLabelTTF::create("0%", "宋体", 25 * s);
        m_pLabel->setColor(ccc3(0, 0, 0));
        addChild(m_pLabel);
    }
    // Stacking uses the scaled heights, so it has to follow the creation and scaling of all parts.
    StackParts();
    setVisible(false);
    return true;
}

// From the bottom up: percentage, bar, spinner, centred; the gap shrinks when the parts do not fit.
void CWaitingNode::StackParts() {
    std::vector<CCNode*> parts;
    for (CCNode* part : {static_cast<CCNode*>(m_pLabel), static_cast<CCNode*>(m_pBar),
                         static_cast<CCNode*>(m_pSpinner)}) {
        if (part)
            parts.push_back(part);
    }
    if (parts.empty())
        return;
    const CCSize size = getContentSize();
    float total = 0;
    for (CCNode* part : parts)
        total += part->getContentSize().height * part->getScaleY();
    float gap = 20 * GetScreenStateServices().GetDesignScale();
    const float count = static_cast<float>(parts.size());
    // Heights 25, 10 and 40 in a node 100 high total 75; two gaps of 20 would need 115, so the gap
    // drops to 12.5 and the centres land at 12.5, 42.5 and 80. Parts taller than the node give a
    // negative gap and overlap. A single part skips this, which avoids dividing by zero.
    if (parts.size() > 1 && total + gap * (count - 1) > size.height)
        gap = (size.height - total) / (count - 1);
    float y = (size.height - total - gap * (count - 1)) / 2;
    for (CCNode* part : parts) {
        const float height = part->getContentSize().height * part->getScaleY();
        part->setPosition(CCPoint(size.width / 2, y + height / 2));
        y += height + gap;
    }
}

void CWaitingNode::ShowProgress() {
    setVisible(true);
    for (CCNode* part : {static_cast<CCNode*>(m_pSpinner), static_cast<CCNode*>(m_pBar),
                         static_cast<CCNode*>(m_pLabel)}) {
        if (part)
            part->setVisible(true);
    }
    if (m_pFailure)
        m_pFailure->setVisible(false);
}

void CWaitingNode::ShowFailure() {
    setVisible(true);
    for (CCNode* part : {static_cast<CCNode*>(m_pSpinner), static_cast<CCNode*>(m_pBar),
                         static_cast<CCNode*>(m_pLabel)}) {
        if (part)
            part->setVisible(false);
    }
    // The mark is created on the first failure and reused afterwards. If its picture cannot be
    // loaded, the other parts stay hidden and the next failure tries again.
    if (!m_pFailure) {
        m_pFailure = CCSprite::create(kFailureMark);
        if (!m_pFailure)
            return;
        const CCSize size = getContentSize();
        const float s = GetScreenStateServices().GetDesignScale();
        m_pFailure->setScale(std::min(size.width, 80 * s) / m_pFailure->getContentSize().width);
        m_pFailure->setPosition(CCPoint(size.width / 2, size.height / 2));
        addChild(m_pFailure);
    }
    m_pFailure->setVisible(true);
}

void CWaitingNode::SetPercent(int percent) {
    if (m_pLabel) {
        // Sixteen characters hold the longest int with its sign, the percent sign and the
        // terminator.
        char text[16];
        std::snprintf(text, sizeof(text), "%d%%", percent);
        m_pLabel->setString(text);
    }
    if (m_pBar)
        m_pBar->setPercent(percent);
}
