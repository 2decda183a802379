#pragma once

#include "app/services/vqContactsServices.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"

#include <vector>

namespace vqtest {

// Stands in for the contacts feature: records each group page asked for, with whether "PopScene" was set
// while it was made, and makes an empty scene for it (autoreleased), kept as the last one.
class RecordingContacts : public vqContactsServices {
public:
    cocos2d::CCScene* CreateGroupInfoMiniScene(const vqGroupSearchRecord& record) override {
        groupPages.push_back(record);
        popSceneSet.push_back(GetGlobalParam("PopScene") != nullptr);
        last = cocos2d::CCScene::create();
        return last;
    }
    std::vector<vqGroupSearchRecord> groupPages;
    std::vector<bool> popSceneSet;
    cocos2d::CCScene* last = nullptr;
};

}  // namespace vqtest
