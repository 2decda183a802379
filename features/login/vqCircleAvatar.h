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
    // The same for a picture file of this computer (the avatar being uploaded); null without a path.
    static CLCImage* PlaceFile(cocos2d::CCNode* placeholder, const char* path);

private:
    static CLCImage* MakeAt(cocos2d::CCNode* placeholder);
};
