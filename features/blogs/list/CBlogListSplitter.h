#pragma once

#include "ui/widgets/base/CLCBase.h"

// The separator under a feed advert in a blog list, drawn as the strip under a card (layout_style 1) or
// as the compact rows' band.
class CBlogListSplitter : public CLCBase {
public:
    static CBlogListSplitter* create();
    // The strip of that style and width, as an autoreleased layer of its own height.
    static cocos2d::CCNode* CreateStrip(float width, int style);
    bool BuildContent() override;

    int layout_style = 0;
};
