#pragma once

#include "engine/core/CCLayerColor.h"
#include "ui/scene/CCommonScene.h"

// The white page under a report screen's list, which is only as tall as its rows.
inline void AddReportBackground(CCommonScene* screen, int zOrder) {
    cocos2d::CCLayerColor* page = cocos2d::CCLayerColor::create(
        cocos2d::ccc4(255, 255, 255, 255), screen->mainSize.width, screen->mainSize.height);
    if (!page)
        return;
    page->setPosition(screen->mainPosition);
    screen->addChild(page, zOrder);
}
