#pragma once

#include "engine/core/CCObject.h"

class CEasyScene;
namespace cocos2d {
class CCNode;
}

namespace AD {

class vqADViewNode;

// An ad a zone placed on a screen by itself: the screen's page values when it was placed, the zone's
// place in the page, and the nodes it added.
class vqADSceneRecord : public cocos2d::CCObject {
public:
    vqADSceneRecord(CEasyScene* screen, int appId, int pageArg, int pageId, int pagePos)
        : scene(screen), appId(appId), pageArg(pageArg), pageId(pageId), pagePos(pagePos) {}

    bool matches(int otherAppId, int otherPageArg, int otherPageId, int otherPagePos) const {
        return appId == otherAppId && pageArg == otherPageArg && pageId == otherPageId && pagePos == otherPagePos;
    }

    CEasyScene* scene;  // not retained: the screen removes its records as it goes
    int appId, pageArg, pageId, pagePos;
    vqADViewNode* view = nullptr;         // a descendant of the overlay
    cocos2d::CCNode* overlay = nullptr;  // a child of the screen's root while placed
};

}  // namespace AD
