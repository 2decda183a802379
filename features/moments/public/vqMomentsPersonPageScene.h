#pragma once

namespace cocos2d {
class CCScene;
}

// One user's moments (his posts by day under his background picture and signature), in its scene ready to
// push; null when it cannot be made.
cocos2d::CCScene* vqMomentsPersonPageScene(int userId);
