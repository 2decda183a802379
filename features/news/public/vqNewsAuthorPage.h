#pragma once

namespace cocos2d {
class CCScene;
}

// The school news of one author (his published and recommended articles), in its scene ready to push;
// null when it cannot be made.
cocos2d::CCScene* vqNewsAuthorPage(int userId);
