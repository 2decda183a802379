#pragma once

#include "app/public/vqClassSpaceServices.h"
#include "engine/core/CCScene.h"

#include <vector>

namespace vqtest {

// Stands in for the class space feature: records the zones whose file space was asked for and makes an
// empty scene (autoreleased) for each.
class RecordingClassSpace : public vqClassSpaceServices {
public:
    cocos2d::CCScene* CreateClassSpaceScene(int zoneId) override {
        spaces.push_back(zoneId);
        return cocos2d::CCScene::create();
    }
    std::vector<int> spaces;
};

}  // namespace vqtest
