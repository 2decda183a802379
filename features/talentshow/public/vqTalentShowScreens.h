#pragma once

namespace cocos2d {
class CCScene;
}

// The talent show's home as other features open it: limited by the "special_" parameters the caller set
// around the call (a user's works for the person page); null when it cannot be made.
cocos2d::CCScene* vqTalentShowHomeScene();
