#include "features/chat/screens/vqWeChatVoiceNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "features/chat/screens/vqWeChatTextNode.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

float vqWeChatVoiceNode::widthFor(int64_t durationMs, float baseWidth, float maxWidth) {
    const int64_t length = std::clamp<int64_t>(durationMs, 0, kMaxDurationMs);
    const float share = static_cast<float>(std::min(length, kFullWidthMs)) / static_cast<float>(kFullWidthMs);
    return share * std::max(0.0f, maxWidth - baseWidth) + baseWidth;
}

std::string vqWeChatVoiceNode::lengthText(int64_t durationMs) {
    const int64_t length = std::clamp<int64_t>(durationMs, 0, kMaxDurationMs);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%lld\"", static_cast<long long>(length / 1000),
                  static_cast<long long>(length % 1000 / 100));
    return text;
}

vqWeChatVoiceNode* vqWeChatVoiceNode::create(int64_t durationMs, const Style& style) {
    auto* node = new vqWeChatVoiceNode();
    if (!node->initWithDuration(durationMs, style)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqWeChatVoiceNode::initWithDuration(int64_t durationMs, const Style& style) {
    if (!CCNode::init())
        return false;
    const float padding = style.fontSize / 2;
    m_pLength = CCLabelTTF::create(lengthText(durationMs).c_str(), vqWeChatTextNode::kFont, style.fontSize);
    if (m_pLength == nullptr)
        return false;
    m_pLength->setColor(style.textColour);
    const CCSize size(widthFor(durationMs, style.baseWidth, style.maxWidth),
                      m_pLength->getContentSize().height + 2 * padding);
    auto* bubble = CCLayerColor::create(ccc4(style.fillColour.r, style.fillColour.g, style.fillColour.b, 255),
                                        size.width, size.height);
    addChild(bubble);
    m_pLength->setAnchorPoint(ccp(0, 0.5f));
    m_pLength->setPosition(ccp(padding, size.height / 2));
    addChild(m_pLength);
    if (!style.played) {
        m_pDot = CCSprite::create(kUnplayedDot);
        if (m_pDot) {
            m_pDot->setPosition(ccp(size.width + padding, size.height - padding));
            addChild(m_pDot);
        }
    }
    setContentSize(size);
    return true;
}

void vqWeChatVoiceNode::markPlayed() {
    if (m_pDot)
        m_pDot->removeFromParent();
    m_pDot = nullptr;
}
