#pragma once

namespace cocos2d {
class CCScene;
}

// The school notices' list as the message centre opens it, in a new scene (autoreleased); null when it
// cannot be built.
cocos2d::CCScene* CreateNoticeListForMessageCentre();
