#pragma once

#include "runtime/vqServiceSlot.h"

class vqHttpResponse;

// What the application object asks, after a login, of the subsystems that keep the session's data: the
// shell's app list, zones and friends, policies, assets and sign-in, the course catalogue and the web
// pages. Each subsystem's part registers at start-up; until then nothing is read or requested.
class vqSessionRefreshServices {
public:
    virtual ~vqSessionRefreshServices() = default;

    virtual void ReadAppList(bool /*full*/, bool /*flag*/) {}
    virtual void RequestAppGroups() {}
    // Loads the user's assets, requesting them when none are stored.
    virtual void LoadUserAssets() {}
    virtual void OnAssetReply(int /*status*/, vqHttpResponse* /*response*/) {}
    virtual void RequestGiftCount() {}
    virtual void RequestSignInReward() {}
    virtual void RequestSignInInfo() {}
    virtual void OnNewMsgCountReply(int /*status*/, vqHttpResponse* /*response*/) {}
    virtual void LoadCourseInfo() {}
    // Listens for an event that web pages raise.
    virtual void AddPageEventListener(const char* /*eventName*/) {}
    // Zone list and friend list, read without a target.
    virtual void ReadZoneList() {}
    virtual void ReadFriendList() {}
    virtual void RequestMetaPolicy() {}
    virtual void RequestUserPolicy() {}
};

inline vqSessionRefreshServices& GetSessionRefreshServices() {
    return vqServiceSlot<vqSessionRefreshServices>::get();
}
