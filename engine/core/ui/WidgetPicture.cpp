/*
 * Keeps one sprite node under an owner node in step with a remembered file, size, share, colour
 * and visibility. Loading a file or changing the nine-part setting throws the node away and builds
 * a new one, then replays the remembered values onto it, so the setters work in any order, before
 * or after a load. Size and share both end in one layout step, which treats the two sprite kinds
 * differently.
 */
#include "engine/core/ui/WidgetPicture.h"

#include "engine/core/CCSprite.h"
#include "engine/core/extensions/CCScale9Sprite.h"

#include <algorithm>

namespace cocos2d::ui {

WidgetPicture::WidgetPicture(CCNode* owner, int zOrder) : m_owner(owner), m_zOrder(zOrder) {}

WidgetPicture::~WidgetPicture() = default;  // the node belongs to the owner's tree

void WidgetPicture::load(const std::string& file) {
    m_file = file;
    rebuild();
}

void WidgetPicture::setScale9(bool enabled, const CCRect& capInsets) {
    m_bScale9 = enabled;
    m_capInsets = capInsets;
    rebuild();
}

void WidgetPicture::rebuild() {
    if (m_node)
        m_node->removeFromParentAndCleanup(true);
    // Cleared before the early returns, so an empty name or a failed load leaves no pointer to the
    // removed node.
    m_node = nullptr;
    m_naturalSize = CCSizeZero;
    if (m_file.empty())
        return;
    if (m_bScale9) {
        m_node = extension::CCScale9Sprite::create(m_file.c_str(), CCRectZero, m_capInsets);
    } else if (CCSprite* sprite = CCSprite::create(m_file.c_str())) {
        // The uncut rectangle. applySize takes each cut from it, so repeated shares do not
        // compound.
        m_fullRect = sprite->getTextureRect();
        m_node = sprite;
    }
    if (!m_node)
        return;
    m_naturalSize = m_node->getContentSize();
    m_node->setAnchorPoint(CCPointZero);
    m_node->setPosition(CCPointZero);
    m_owner->addChild(m_node, m_zOrder);
    setSize(m_size);
    setVisible(m_bVisible);
    setColor(m_color, m_opacity);
}

void WidgetPicture::setSize(const CCSize& size) {
    m_size = size;
    applySize();
}

void WidgetPicture::setShownShare(float share, KeptEdge edge) {
    m_share = std::clamp(share, 0.0f, 1.0f);
    m_keptEdge = edge;
    applySize();
}

void WidgetPicture::applySize() {
    if (!m_node)
        return;
    const float shownWidth = m_size.width * m_share;
    // Kept on the right, the node moves by the hidden width: 200 wide at share 0.25 shows 50 and
    // starts at x = 150.
    m_node->setPositionX(m_keptEdge == KeptEdge::Left ? 0 : m_size.width - shownWidth);
    if (auto* nine = dynamic_cast<extension::CCScale9Sprite*>(m_node)) {
        nine->setPreferredSize(CCSize(shownWidth, m_size.height));
        return;
    }
    auto* sprite = static_cast<CCSprite*>(m_node);
    CCRect rect = m_fullRect;
    rect.size.width = m_fullRect.size.width * m_share;
    // The kept right part starts after the hidden texels: 100 wide at share 0.25 leaves 25,
    // starting 75 further on.
    if (m_keptEdge == KeptEdge::Right)
        rect.origin.x += m_fullRect.size.width - rect.size.width;
    sprite->setTextureRect(rect);
    // Scaled by the whole image, not the cut: 100 texels shown 200 wide give 2, so the 25 kept
    // texels cover 50. A zero side keeps scale 1 instead of dividing by zero.
    const float sx = m_naturalSize.width > 0 ? m_size.width / m_naturalSize.width : 1;
    const float sy = m_naturalSize.height > 0 ? m_size.height / m_naturalSize.height : 1;
    m_node->setScale(sx, sy);
}

void WidgetPicture::setVisible(bool visible) {
    m_bVisible = visible;
    if (m_node)
        m_node->setVisible(visible);
}

bool WidgetPicture::isVisible() const {
    // False for an empty picture, even while the remembered flag is true.
    return m_node && m_node->isVisible();
}

void WidgetPicture::setColor(const ccColor3B& color, GLubyte opacity) {
    m_color = color;
    m_opacity = opacity;
    if (!m_node)
        return;
    m_node->setColor(color);
    m_node->setOpacity(opacity);
}

}  // namespace cocos2d::ui
