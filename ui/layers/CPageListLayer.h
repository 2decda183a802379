#pragma once

#include "ui/layers/CTouchLayer.h"

namespace cocos2d {
class CCLabelTTF;
}

// A one-line pager that fits a width: previous, the first page, pages around the current one, the last
// page and next, with "..." where pages are left out. A tapped page label reports to the caller's handler
// and carries its page index (0-based) as the node's user data.
class CPageListLayer : public CTouchLayer {
public:
    static CPageListLayer* create();

    // False when count < 1 or current is not a page of it.
    virtual bool Init(float width, int current, int count, float fontSize, cocos2d::CCObject* target,
                      SEL_TouchNodeHandler handler);

    static int PageOf(cocos2d::CCNode* label);
};
