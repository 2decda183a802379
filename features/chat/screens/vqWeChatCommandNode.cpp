/*
 * Builds a note whose rounded panel is sized to its text, and gives null instead of a half-built
 * node when the size or the label won't do.
 */
#include "features/chat/screens/vqWeChatCommandNode.h"

#include "engine/core/CCLabelTTF.h"
#include "ui/layers/CCLayerRound.h"

using namespace cocos2d;

namespace {

constexpr GLubyte kPanelOpacity = 38;

}  // namespace

vqWeChatCommandNode* vqWeChatCommandNode::create(const std::string& text, float width, float unit) {
    auto* node = new vqWeChatCommandNode();
    if (!node->initWithText(text, width, unit)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqWeChatCommandNode::initWithText(const std::string& text, float width, float unit) {
    // The text may use the width less 2.5 units, so a cell no wider than that is refused. A width
    // of 400 with unit 20 leaves 350 for the text.
    if (!CCNode::init() || unit <= 0 || width <= 2.5f * unit)
        return false;
    m_pLabel = CCLabelTTF::create(text.c_str(), kFont, unit);
    if (m_pLabel == nullptr)
        return false;
    const float textWidth = width - 2.5f * unit;
    // Only text that is too wide gets a fixed width, with height 0 so that it grows by wrapped
    // lines. Short text keeps its natural width and the panel stays narrow.
    if (m_pLabel->getContentSize().width > textWidth)
        m_pLabel->setDimensions(CCSize(textWidth, 0));
    m_pLabel->setHorizontalAlignment(kCCTextAlignmentCenter);
    m_pLabel->setColor(ccc3(255, 255, 255));
    const CCSize textSize = m_pLabel->getContentSize();
    CCLayerRound* panel = CCLayerRound::create();
    panel->setContentSize(CCSize(textSize.width + unit, textSize.height + unit));
    panel->setColor(ccc3(0, 0, 0));
    panel->setOpacity(kPanelOpacity);
    panel->m_bFilled = true;
    // A sixth of the panel's height: unit 20 and text 22 high give 7.
    panel->m_fRadius = (unit + textSize.height) / 2 / 3;
    panel->setTouchEnabled(false);
    m_pLabel->setAnchorPoint(ccp(0.5f, 0.5f));
    m_pLabel->setPosition(ccp(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
    panel->addChild(m_pLabel);
    addChild(panel);
    setContentSize(panel->getContentSize());
    return true;
}
