#pragma once

#include "runtime/vqPersonInfoServices.h"

namespace cocos2d {
class CCScene;
}
struct vqAppEntry;

// Opens the person page for the rest of the client (any screen's user taps and app 1011) and the group
// information page.
class vqPersonPageProvider : public vqPersonInfoServices {
public:
    static constexpr int kPersonPageApp = 1011;

    bool OpenPersonInfo(int userId) override;
    // The information page of one of the user's zones.
    bool OpenGroupInfo(int groupId) override;
    // App 1011 "vqFriendNewPersonInfoScene::scene" {user id}: null for an id of 0.
    static cocos2d::CCScene* PersonPageEntry(const vqAppEntry& entry);
};
