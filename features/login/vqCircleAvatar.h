#pragma once

class CLCImage;

namespace cocos2d {
class CCNode;
}

// The round avatar of a user where a layout holds its placeholder picture.
class vqCircleAvatar {
public:
    static constexpr int kZOrder = 100;

    // The user's logo clipped to a circle under the ring picture, at the placeholder's place and size in the
    // placeholder's parent, which it joins at kZOrder; the placeholder is hidden. Null for a user id below 1
    // or a placeholder without a parent.
    static CLCImage* Place(cocos2d::CCNode* placeholder, int userId);
};
