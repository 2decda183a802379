#pragma once

namespace cocos2d {
class CCNode;
}
struct vqClassMomentsKindCellArgs;

// The cells of the feed's own kinds that are not class-space posts.
class vqClassMomentsKindCells {
public:
    // The cell of a check-in, an art-show work or a campaign work; null for an item it makes no cell of.
    static cocos2d::CCNode* Make(const vqClassMomentsKindCellArgs& args);
};
