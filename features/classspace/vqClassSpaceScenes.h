#pragma once

namespace cocos2d {
class CCScene;
}

// New engine scenes holding the two views of the class space (the screen is the scene's user object).
cocos2d::CCScene* MakeClassSpaceFileScene();
cocos2d::CCScene* MakeClassSpaceTransferScene();
