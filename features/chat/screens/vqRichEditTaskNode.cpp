/*
 * Builds a chat text bubble from a border layer, a slightly smaller fill layer on it and the label
 * on top. create hands the text to initWithText, which measures the label first and then sizes
 * both layers and the node around it. When that fails, the caller gets null.
 */
#include "features/chat/screens/vqRichEditTaskNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "features/chat/screens/vqChatTexts.h"

using namespace cocos2d;

vqRichEditTaskNode* vqRichEditTaskNode::create(const std::string& text, const Style& style) {
    auto* node = new vqRichEditTaskNode();
    if (!node->initWithText(text, style)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqRichEditTaskNode::initWithText(const std::string& text, const Style& style) {
    if (!CCNode::init())
        return false;
    m_strText = vqChatTexts::ShownText(text, vqChatTexts::LineBreaks::Keep);
    // At font size 18 the padding is 9, so a maxWidth of 600 leaves 582 for the text.
    const float padding = style.fontSize / 2;
    const float textWidth = style.maxWidth - 2 * padding;
    m_pLabel = CCLabelTTF::create(m_strText.c_str(), kFont, style.fontSize);
    if (m_pLabel == nullptr)
        return false;
    // Only text wider than that is wrapped; shorter text keeps its natural width and so gets a
    // narrow bubble. The label's size is read after this, since wrapping changes it.
    if (m_pLabel->getContentSize().width > textWidth)
        m_pLabel->setDimensions(CCSize(textWidth, 0));
    m_pLabel->setColor(style.textColour);
    const CCSize textSize = m_pLabel->getContentSize();
    const CCSize size(textSize.width + 2 * padding, textSize.height + 2 * padding);
    auto* border = CCLayerColor::create(
        ccc4(style.borderColour.r, style.borderColour.g, style.borderColour.b, 255), size.width, size.height);
    m_pBubble = CCLayerColor::create(ccc4(style.fillColour.r, style.fillColour.g, style.fillColour.b, 255),
                                     size.width - 2, size.height - 2);
    m_pBubble->setPosition(ccp(1, 1));
    border->addChild(m_pBubble);
    addChild(border);
    m_pLabel->setAnchorPoint(ccp(0, 0));
    m_pLabel->setPosition(ccp(padding, padding));
    addChild(m_pLabel);
    setContentSize(size);
    return true;
}
