#pragma once

#include "app/public/vqContactsServices.h"

#include <vector>

namespace cocos2d {
class CCScene;
}
struct vqAppEntry;

// The contacts' services to the shell and other features: the contacts tab's contact list and its
// new-friends entry, and app 1009 (open a group).
class vqContactsFeature : public vqContactsServices {
public:
    cocos2d::CCScene* CreateContactListScene() override;
    void RefreshNewFriends() override;
    cocos2d::CCScene* CreateGroupInfoMiniScene(const vqGroupSearchRecord& record) override;
    cocos2d::CCScene* CreateGroupQRScene(int zoneId) override;
    cocos2d::CCScene* CreateFriendSearchScene() override;
    cocos2d::CCScene* CreateGroupAllMemScene(int zoneId) override;
    cocos2d::CCScene* CreateFriendSelectUserScene(std::function<void(int zoneId)> onCreated) override;
    cocos2d::CCScene* CreateFriendSelectUserSceneWith(int memberId,
                                                      std::function<void(int zoneId)> onCreated) override;

    // App 1009 "vqFriendListScene::OpenGroup" {id, count, groupType, mode_open}: nothing for a group id of
    // 0 or less; values that are no count read as 0.
    static cocos2d::CCScene* OpenGroupEntry(const vqAppEntry& entry);
};
