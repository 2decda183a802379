#pragma once

#include "engine/core/ccTypes.h"

namespace cocos2d {
class CCLayer;
class CCLayerColor;
}  // namespace cocos2d

// Flags of the comment bar under posts: which items it shows, and whether the user liked or collected.
enum vqCommentBarFlags {
    kCommentBarComment = 0x1,
    kCommentBarLike = 0x2,
    kCommentBarCollect = 0x4,
    kCommentBarShare = 0x8,
    kCommentBarLiked = 0x80,
    kCommentBarCollected = 0x100,
};

// The icon, one and a half 30-point fonts high, with the count beside it as counts are shown ("1.23万");
// no count when it is 0. Null when the icon cannot be loaded.
cocos2d::CCLayer* CreateIconCountNode(const char* iconPath, int count, const cocos2d::ccColor3B* color);
// The comment, collect, like and share items the flags ask for, left to right, vertically centred.
cocos2d::CCLayerColor* CreateCommentBar(int flags, int commentCount, int collectCount, int likeCount,
                                        cocos2d::ccColor3B color);
