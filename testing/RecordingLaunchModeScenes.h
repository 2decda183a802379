#pragma once

#include "app/vqLaunchModeScenes.h"
#include "engine/core/CCScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace vqtest {

// Stands in for the home-page subsystem's launch screens: records the waiting scenes and logins asked for.
class RecordingLaunchModeScenes : public vqLaunchModeScenes {
public:
    cocos2d::CCScene* CreateWaitingScene(int launchType) override {
        created.push_back(launchType);
        return cocos2d::CCScene::create();
    }
    bool StartLogin(cocos2d::CCScene* scene, const vqLaunchLogin& login) override {
        EXPECT_NE(scene, nullptr);
        logins.push_back(login);
        return true;
    }
    void LoginAgain(cocos2d::CCScene*, const vqLaunchLogin& login) override { loginsAgain.push_back(login); }
    void OnLoginDone(cocos2d::CCScene*) override { ++loginsDone; }

    std::vector<int> created;
    std::vector<vqLaunchLogin> logins;
    std::vector<vqLaunchLogin> loginsAgain;
    int loginsDone = 0;
};

}  // namespace vqtest
