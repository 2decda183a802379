#pragma once

namespace cocos2d {
class CCNode;
}

// Where the ad system finds the advert of an ad position: (app id, sub id, page position).
struct vqAdSlot {
    int appId = 0;
    int subId = 0;
    int pagePosition = 0;

    // The slot of a position the screens name; unknown positions give (0, 0, 0).
    static vqAdSlot OfPosition(int position);

    bool operator==(const vqAdSlot&) const = default;
};

// The ad system's view of the position, made in parent and taken out of it again for the caller to
// place (autoreleased); null when the ad system has none.
cocos2d::CCNode* CreateAdWebViewNode(int position, cocos2d::CCNode* parent);
