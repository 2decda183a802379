/*
 * Draws a panel's background from a colour layer and a picture, and can clip the panel to its
 * rectangle. Setters store their value and call updateBackground(), which pushes all colours and
 * opacities at once; size changes arrive through onSizeChanged().
 */
#include "engine/core/ui/Layout.h"

#include "engine/core/CCLayerColor.h"
#include "engine/core/Renderer.h"

#include <algorithm>

namespace cocos2d::ui {

namespace {
// The colour has the lower z, so the picture covers it.
constexpr int kColorZ = -3;
constexpr int kImageZ = -2;

GLubyte toByte(int value) {
    return static_cast<GLubyte>(std::clamp(value, 0, 255));
}
}  // namespace

Layout::Layout() : m_background(this, kImageZ) {}

bool Layout::init() {
    if (!Widget::init())
        return false;
    setAnchorPoint(CCPointZero);
    // Starts transparent and 0 by 0; onSizeChanged() gives it its real size.
    m_pColorLayer = CCLayerColor::create(ccc4(255, 255, 255, 0), 0, 0);
    if (!m_pColorLayer)
        return false;
    addRenderer(m_pColorLayer, kColorZ);
    updateBackground();
    return true;
}

void Layout::setBackGroundColor(const ccColor3B& color) {
    m_bgColor = color;
    updateBackground();
}

void Layout::setBackGroundColorOpacity(int opacity) {
    m_bgOpacity = std::clamp(opacity, 0, 255);
    updateBackground();
}

void Layout::setBackGroundImage(const char* file) {
    m_background.load(file ? file : "");
    updateContentSize();
    updateBackground();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    m_background.setScale9(enabled, m_background.capInsets());
    updateContentSize();
    updateBackground();
}

void Layout::setBackGroundImageCapInsets(const CCRect& capInsets) {
    m_background.setScale9(m_background.isScale9(), capInsets);
    updateContentSize();
    updateBackground();
}

void Layout::setBackGroundImageOpacity(int opacity) {
    m_bgImageOpacity = std::clamp(opacity, 0, 255);
    updateBackground();
}

void Layout::onSizeChanged() {
    const CCSize& size = getContentSize();
    // The layer is null until init() has made it; an earlier size change reaches only the picture.
    if (m_pColorLayer)
        m_pColorLayer->changeWidthAndHeight(size.width, size.height);
    m_background.setSize(size);
}

void Layout::updateBackground() {
    if (!m_pColorLayer)
        return;
    m_pColorLayer->setColor(m_bgColor);
    m_pColorLayer->setOpacity(toByte(m_bgOpacity));
    m_pColorLayer->setVisible(m_bgOpacity > 0);
    m_background.setColor(getColor(), toByte(m_bgImageOpacity));
}

void Layout::visit() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (!m_bClipping || !renderer || !isVisible()) {
        Widget::visit();
        return;
    }
    const CCSize& size = getContentSize();
    // The scissor is an upright rectangle in world space, so a rotated panel clips to its bounding
    // box: 100 by 100 turned by 45 degrees clips to about 141 by 141.
    renderer->pushScissor(
        CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height), nodeToWorldTransform()));
    Widget::visit();
    // Must match the push above, or the clip would go on to affect whatever is drawn next.
    renderer->popScissor();
}

}  // namespace cocos2d::ui
