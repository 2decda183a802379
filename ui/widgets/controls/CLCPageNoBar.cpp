/*
 * Wraps a CPageListLayer as a control. Setup stores the numbers, BuildContent creates the layer
 * from them inside a holder, and OnPageTouch turns a tap on a page label into an event.
 */
#include "ui/widgets/controls/CLCPageNoBar.h"

#include "engine/core/CCLayer.h"
#include "ui/layers/CPageListLayer.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

bool CLCPageNoBar::Setup(int current, int count, float size, float width) {
    setOpacity(255);
    if (width != 0)
        layoutWidth = width;
    currentPage = current;
    pageCount = count;
    fontSize = size;
    return true;
}

bool CLCPageNoBar::BuildContent() {
    const float width = std::max(0.0f, contentWidth);
    bar = CPageListLayer::create();
    CCLayer* holder = CCLayer::create();
    if (bar->Init(width, currentPage, pageCount, fontSize, this, touchnode_selector(CLCPageNoBar::OnPageTouch))) {
        holder->setContentSize(CCSize(width, bar->getContentSize().height));
        holder->addChild(bar);
    } else {
        // The refused layer is not added to the holder, so the pointer to it is dropped as well.
        bar = nullptr;
        holder->setContentSize(CCSize(width, 0));
    }
    addChild(holder);
    contentNode = holder;
    return true;
}

void CLCPageNoBar::OnPageTouch(CCNode* label, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    // Stored before the event fires; the bar itself is not rebuilt here.
    currentPage = CPageListLayer::PageOf(label);
    event.Fire(kEventPageChosen, reinterpret_cast<void*>(static_cast<intptr_t>(currentPage)), this);
}
