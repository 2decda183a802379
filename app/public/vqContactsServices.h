#pragma once

#include "runtime/vqServiceSlot.h"

#include <functional>
#include <utility>
#include <string>

namespace cocos2d {
class CCScene;
}

// A group as a search finds it, for the contacts' small group page.
struct vqGroupSearchRecord {
    int zoneId = 0;
    std::string zoneName;
    std::string comment;
    // Its form is 301 or 330.
    bool restricted = false;
    // Its open mode is 8: joining asks for the group's join password.
    bool needsPassword = false;
};

// The contacts feature's group screens that other features open. The contacts feature registers them;
// until then none can be made.
class vqContactsServices {
public:
    static constexpr const char* kServiceName = "vqContactsServices";
    virtual ~vqContactsServices() = default;

    // The small group page of the record (it keeps a copy), in a new scene (autoreleased), or null. It
    // honours the global parameter "PopScene" while it is made.
    virtual cocos2d::CCScene* CreateGroupInfoMiniScene(const vqGroupSearchRecord& /*record*/) { return nullptr; }
    // The group's QR-code screen and its member list, each in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateGroupQRScene(int /*zoneId*/) { return nullptr; }
    virtual cocos2d::CCScene* CreateGroupAllMemScene(int /*zoneId*/) { return nullptr; }
    // The picker of users for a new group chat, in a new scene (autoreleased), or null; once it made the
    // group it pops itself and calls onCreated with the new zone's id.
    virtual cocos2d::CCScene* CreateFriendSelectUserScene(std::function<void(int zoneId)> /*onCreated*/) {
        return nullptr;
    }
    // The same picker with a member chosen in advance (0: none).
    virtual cocos2d::CCScene* CreateFriendSelectUserSceneWith(int /*memberId*/,
                                                              std::function<void(int zoneId)> onCreated) {
        return CreateFriendSelectUserScene(std::move(onCreated));
    }
    // The search for users to befriend, in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateFriendSearchScene() { return nullptr; }
    // The contacts tab's root scene (autoreleased, its user data the screen); null without contact screens.
    virtual cocos2d::CCScene* CreateContactListScene() { return nullptr; }
    // A friend notice was stored: the contact list updates its new-friends entry.
    virtual void RefreshNewFriends() {}
};

inline vqContactsServices& GetContactsServices() {
    return vqServiceSlot<vqContactsServices>::get();
}
