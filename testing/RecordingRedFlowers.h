#pragma once

#include "app/public/vqAppDispatch.h"
#include "app/public/vqRedFlowerServices.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"

#include <vector>

namespace vqtest {

// The class tool's red-flower scenes, recorded: the "RedFlower_Param" each give-flowers scene was made
// under (app id and class -1 when none was set), answered with a plain scene unless `answers` is off.
class RecordingRedFlowers : public vqRedFlowerServices {
public:
    cocos2d::CCScene* CreateGiveRedFlowersScene() override {
        const auto* param = static_cast<const CRedFlowerParam*>(GetGlobalParam("RedFlower_Param"));
        given.push_back(param ? *param : CRedFlowerParam{-1, -1});
        return answers ? cocos2d::CCScene::create() : nullptr;
    }

    std::vector<CRedFlowerParam> given;
    bool answers = true;
};

}  // namespace vqtest
