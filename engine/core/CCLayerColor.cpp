/*
 * Fills a rectangle with one colour by keeping colour, opacity and size in inherited state and
 * sending them to the renderer as a single quad on each draw. Creation runs through a shared
 * helper into the sized initialiser, and the size changers only rewrite the content size, which
 * the next draw reads. Corner colours come from a virtual hook, so a subclass can vary them and
 * reuse the drawing.
 */
#include "engine/core/CCLayerColor.h"

#include "engine/core/CCDirector.h"
#include "engine/core/Renderer.h"

namespace cocos2d {

namespace {

template <typename... Args>
CCLayerColor* makeLayer(Args... args) {
    auto* layer = new CCLayerColor();
    if (layer->initWithColor(args...)) {
        layer->autorelease();
        return layer;
    }
    // A failed layer was never autoreleased, so it is deleted here directly.
    delete layer;
    return nullptr;
}

}  // namespace

CCLayerColor* CCLayerColor::create(const ccColor4B& color) {
    return makeLayer(color);
}

CCLayerColor* CCLayerColor::create(const ccColor4B& color, GLfloat width, GLfloat height) {
    return makeLayer(color, width, height);
}

bool CCLayerColor::init() {
    return initWithColor(ccc4(0, 0, 0, 0));
}

bool CCLayerColor::initWithColor(const ccColor4B& color) {
    CCSize size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

bool CCLayerColor::initWithColor(const ccColor4B& color, GLfloat width, GLfloat height) {
    if (!CCLayer::init())
        return false;
    setColor(ccc3(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(CCSize(width, height));
    return true;
}

void CCLayerColor::changeWidth(GLfloat width) {
    setContentSize(CCSize(width, m_obContentSize.height));
}

void CCLayerColor::changeHeight(GLfloat height) {
    setContentSize(CCSize(m_obContentSize.width, height));
}

void CCLayerColor::changeWidthAndHeight(GLfloat width, GLfloat height) {
    setContentSize(CCSize(width, height));
}

void CCLayerColor::cornerColors(ccColor4F colors[4]) {
    // Byte channels become fractions: an opacity of 51 gives 51 / 255 = 0.2.
    ccColor4F color{m_tColor.r / 255.f, m_tColor.g / 255.f, m_tColor.b / 255.f, m_cOpacity / 255.f};
    for (int i = 0; i < 4; ++i)
        colors[i] = color;
}

void CCLayerColor::draw() {
    engine::Renderer* renderer = engine::Renderer::active();
    if (!renderer)
        return;
    const CCSize& size = m_obContentSize;
    // This order must match the one cornerColors fills: row by row from the bottom, not round the
    // edge.
    const CCPoint corners[4] = {CCPoint(0, 0), CCPoint(size.width, 0), CCPoint(0, size.height),
                                CCPoint(size.width, size.height)};
    ccColor4F colors[4];
    cornerColors(colors);
    renderer->drawColorQuad(corners, colors, m_tBlendFunc);
}

}  // namespace cocos2d
