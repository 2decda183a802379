/*
 * Draws the separating strip between list rows out of plain colour layers. CreateStrip does the
 * drawing and needs no splitter object, so the cell layout uses it directly; BuildContent wraps
 * the same strip as the content of a list node, taking the style from layout_style.
 */
#include "features/blogs/list/CBlogListSplitter.h"

#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqScreenStateServices.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace cocos2d;

CBlogListSplitter* CBlogListSplitter::create() {
    auto* splitter = new (std::nothrow) CBlogListSplitter();
    if (!splitter)
        return nullptr;
    if (!splitter->init()) {
        delete splitter;
        return nullptr;
    }
    splitter->lrBorderGap = 0;
    splitter->tbBorderGap = 0;
    splitter->borderGap = 0;
    splitter->autorelease();
    return splitter;
}

CCNode* CBlogListSplitter::CreateStrip(float width, int style) {
    const float s = GetScreenStateServices().GetDesignScale();
    CCLayer* layer = CCLayer::create();
    // Any style but 1 gives the single band.
    if (style != 1) {
        const float band = std::floor(4 * s);
        layer->addChild(CCLayerColor::create(ccc4(243, 242, 248, 255), width, band));
        layer->setContentSize(CCSize(width, band));
        return layer;
    }
    // The line never gets thinner than 1, so it does not vanish at small scales: at 0.3 the
    // product is 0.6, but the line stays 1.
    const float line = std::floor(std::max(1.0f, 2 * s));
    const float middle = std::floor(22 * s);
    CCLayerColor* bottom = CCLayerColor::create(ccc4(234, 234, 234, 255), width, line);
    CCLayerColor* centre = CCLayerColor::create(ccc4(247, 247, 247, 255), width, middle);
    CCLayerColor* top = CCLayerColor::create(ccc4(234, 234, 234, 255), width, line);
    // The layers stack upwards from y 0. At scale 1 they are 2, 22 and 2 high, 26 together.
    centre->setPositionY(line);
    top->setPositionY(line + middle);
    layer->addChild(bottom);
    layer->addChild(centre);
    layer->addChild(top);
    layer->setContentSize(CCSize(width, 2 * line + middle));
    return layer;
}

bool CBlogListSplitter::BuildContent() {
    // layout_style is read here, so it must be set before the content is built.
    CCNode* strip = CreateStrip(contentWidth > 0 ? contentWidth : layoutWidth, layout_style);
    addChild(strip);
    contentNode = strip;
    return true;
}
