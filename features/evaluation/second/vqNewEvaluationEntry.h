#pragma once

namespace cocos2d {
class CCScene;
}

// The second design's first screen for the signed-in user's role, for app 1230 or 1231; null for a role
// it does not know.
cocos2d::CCScene* CreateNewEvaluationHomeScene(int appId);
