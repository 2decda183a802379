/*
 * Turns a press or drag along the bar into a percent and draws that value with a bar, a cut
 * progress picture and a ball. onTouchBegan and onDragTo lead to setPercent, which stores the
 * value and lays out the parts. The listener is called from onDragTo alone, so a direct setPercent
 * is silent.
 */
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
    // The bar picture alone sets the natural size, so the other two loaders only lay out the
    // parts.
    updateContentSize();
    onColorChanged();
}

void Slider::loadProgressBarTexture(const char* file, TextureResType) {
    m_progress.load(file ? file : "");
    layoutParts();
    onColorChanged();
}

void Slider::loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled, TextureResType) {
    m_ball.normal().load(normal ? normal : "");
    m_ball.pressed().load(pressed ? pressed : "");
    m_ball.disabled().load(disabled ? disabled : "");
    layoutParts();
    onColorChanged();
    onLookChanged();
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
    // The base class has already sent its began event, so a listener hears that before the percent
    // change.
    onDragTo(touch->getLocation());
    return true;
}

void Slider::onDragTo(const CCPoint& worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0)
        return;
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest percent: on a bar 300 wide, x 200 gives 66.7 and so 67. A drag may run
    // past either end, hence the clamp.
    const int percent = std::clamp(static_cast<int>(std::lround(x / width * 100)), 0, 100);
    // Movement within the same percent sends no event.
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
    const float share = static_cast<float>(m_percent) / 100;
    m_progress.setSize(size);
    m_progress.setShownShare(share, KeptEdge::Left);
    // Every ball picture keeps its own size, centred on the value.
    for (WidgetPicture* ball : {&m_ball.normal(), &m_ball.pressed(), &m_ball.disabled()}) {
        const CCSize natural = ball->naturalSize();
        ball->setSize(natural);
        // Half the ball's size is taken off: a slider 200 wide at 25 percent with a ball 40 wide
        // gives x 30.
        if (CCNodeRGBA* node = ball->node())
            node->setPosition(size.width * share - natural.width / 2, (size.height - natural.height) / 2);
    }
}

void Slider::onColorChanged() {
    for (WidgetPicture* picture : {&m_bar, &m_progress})
        picture->setColor(getColor(), getOpacity());
    m_ball.setColor(getColor(), getOpacity());
}

void Slider::onLookChanged() {
    m_ball.show(m_bBright, m_bHighlighted);
}

}  // namespace cocos2d::ui
