#include "engine/core/ui/Slider.h"

#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTouch.h"

#include <algorithm>
#include <cmath>

namespace cocos2d::ui {

Slider::Slider() : m_bar(this, -3), m_progress(this, -2), m_ball(this, -1) {}

bool Slider::init() {
    if (!Widget::init())
        return false;
    m_bTouchEnabled = true;
    return true;
}

void Slider::loadBarTexture(const char* file, TextureResType) {
    m_bar.load(file ? file : "");
    updateContentSize();
    onColorChanged();
}

void Slider::loadProgressBarTexture(const char* file, TextureResType) {
    m_progress.load(file ? file : "");
    layoutParts();
    onColorChanged();
}

void Slider::loadSlidBallTextures(const char* normal, const char*, const char*, TextureResType) {
    m_ball.load(normal ? normal : "");
    layoutParts();
    onColorChanged();
}

void Slider::setPercent(int percent) {
    m_percent = std::clamp(percent, 0, 100);
    layoutParts();
}

void Slider::addEventListenerSlider(CCObject* target, SEL_SlidPercentChangedEvent selector) {
    m_pTarget = target;
    m_pfnChanged = selector;
}

bool Slider::onTouchBegan(CCTouch* touch, CCEvent* event) {
    if (!Widget::onTouchBegan(touch, event))
        return false;
    onDragTo(touch->getLocation());
    return true;
}

void Slider::onDragTo(const CCPoint& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0)
        return;
    const float x = convertToNodeSpace(worldPoint).x;
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    if (percent == m_percent)
        return;
    setPercent(percent);
    if (m_pTarget && m_pfnChanged)
        (m_pTarget->*m_pfnChanged)(this, SLIDER_PERCENTCHANGED);
}

void Slider::onSizeChanged() {
    m_bar.setSize(getContentSize());
    layoutParts();
}

void Slider::layoutParts() {
    const CCSize& size = getContentSize();
    const float x = size.width * static_cast<float>(m_percent) / 100;
    m_progress.setSize(CCSize(x, size.height));
    const CCSize ball = m_ball.naturalSize();
    m_ball.setSize(ball);
    if (CCNodeRGBA* node = m_ball.node())
        node->setPosition(x - ball.width / 2, (size.height - ball.height) / 2);
}

void Slider::onColorChanged() {
    for (WidgetPicture* picture : {&m_bar, &m_progress, &m_ball})
        picture->setColor(getColor(), getOpacity());
}

}  // namespace cocos2d::ui
