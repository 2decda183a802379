#pragma once

#include "app/public/vqContactsServices.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"

#include <functional>
#include <utility>
#include <vector>

namespace vqtest {

// Stands in for the contacts feature: records each group page asked for, with whether "PopScene" was set
// while it was made, and the group code and member pages asked for; each gets an empty scene
// (autoreleased), kept as the last one; and the group-chat pickers and friend searches opened.
class RecordingContacts : public vqContactsServices {
public:
    cocos2d::CCScene* CreateGroupInfoMiniScene(const vqGroupSearchRecord& record) override {
        groupPages.push_back(record);
        popSceneSet.push_back(GetGlobalParam("PopScene") != nullptr);
        last = cocos2d::CCScene::create();
        return last;
    }
    cocos2d::CCScene* CreateGroupQRScene(int zoneId) override {
        codePages.push_back(zoneId);
        return last = cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateGroupAllMemScene(int zoneId) override {
        memberPages.push_back(zoneId);
        return last = cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateFriendSelectUserScene(std::function<void(int zoneId)> onCreated) override {
        ++groupPickers;
        groupCreated = std::move(onCreated);
        return last = cocos2d::CCScene::create();
    }
    cocos2d::CCScene* CreateFriendSelectUserSceneWith(int memberId,
                                                      std::function<void(int zoneId)> onCreated) override {
        presetMembers.push_back(memberId);
        return CreateFriendSelectUserScene(std::move(onCreated));
    }
    cocos2d::CCScene* CreateFriendSearchScene() override {
        ++friendSearches;
        return last = cocos2d::CCScene::create();
    }
    std::vector<vqGroupSearchRecord> groupPages;
    int groupPickers = 0;
    // The member given in advance to each picker opened with one.
    std::vector<int> presetMembers;
    int friendSearches = 0;
    // What the group-chat picker calls with the new group's zone.
    std::function<void(int zoneId)> groupCreated;
    std::vector<int> codePages;
    std::vector<int> memberPages;
    std::vector<bool> popSceneSet;
    cocos2d::CCScene* last = nullptr;
};

}  // namespace vqtest
