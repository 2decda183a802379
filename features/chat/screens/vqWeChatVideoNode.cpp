/*
 * Assembles the video bubble once, in a fixed child order: the cover fills the node, two signs lie
 * over its middle and the length stands in the lower right corner. An empty cover address, a side
 * under 1 or a cover node that cannot be set up makes create return null.
 */
#include "features/chat/screens/vqWeChatVideoNode.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/nodes/CDownloadImageNode.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr ccColor3B kCoverBack{0, 0, 0};
constexpr float kMaxSeconds = 3600;
constexpr const char* kLengthFont = "宋体";

// A sign centred in the node at half the design scale.
void addSign(CCNode* node, const char* picture) {
    CCSprite* sign = CCSprite::create(picture);
    if (sign == nullptr)
        return;
    sign->setScale(GetScreenStateServices().GetDesignScales().x * 0.5f);
    sign->setPosition(ccp(node->getContentSize().width / 2, node->getContentSize().height / 2));
    node->addChild(sign);
}

}  // namespace

std::string vqWeChatVideoNode::lengthText(float seconds) {
    // NaN and infinities count as 0. The fraction is then cut, not rounded: 65.9 gives "1:05", and
    // the upper limit of 3600 gives "60:00".
    const float bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxSeconds) : 0.0f;
    const int whole = static_cast<int>(bounded);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

vqWeChatVideoNode* vqWeChatVideoNode::create(const Input& input) {
    auto* node = new vqWeChatVideoNode();
    if (!node->initWithVideo(input)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool vqWeChatVideoNode::initWithVideo(const Input& input) {
    if (!CCNode::init() || input.cover.empty() || input.size.width < 1 || input.size.height < 1)
        return false;
    setContentSize(input.size);
    m_pCover = CDownloadImageNode::create();
    if (m_pCover == nullptr)
        return false;
    m_pCover->SetOwnContent(input.ownFile);
    if (!m_pCover->InitWithColour(input.size, input.cover.c_str(), input.coverWidth, input.coverHeight,
                                  kCoverBack))
        return false;
    m_pCover->lazy = false;
    addChild(m_pCover);
    m_pCover->StartTask();
    // Added before the play sign, so the play sign draws on top of it.
    addSign(this, kRing);
    addSign(this, kPlaySign);
    const float unit = input.fontSize;
    m_pLength = CCLabelTTF::create(lengthText(input.durationSeconds).c_str(), kLengthFont, unit * 0.75f);
    m_pLength->setColor(ccc3(255, 255, 255));
    // Anchored at its lower right corner, so a longer text grows to the left. With a font size of
    // 18 the text is 13.5 high and stands 6.75 from both edges.
    m_pLength->setAnchorPoint(ccp(1, 0));
    m_pLength->setPosition(ccp(input.size.width - unit * 0.375f, unit * 0.375f));
    addChild(m_pLength);
    return true;
}
