#pragma once

#include "app/public/vqClassMomentsServices.h"

// The post cell for screens outside the feed (the search), made from the feed's own templates with the
// manage flag on and neither feed cache nor feed screen.
class vqClassMomentsCells : public vqClassMomentsServices {
public:
    cocos2d::CCNode* MakeClassMomentsCell(vqJson* post, float width) override;
};
