#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCScene;
}

// The account a classroom mode's waiting scene logs in with: a device account (name and password) or
// the last user (name and login token). Neither secret is ever logged.
struct vqLaunchLogin {
    int mode = 1;
    std::string loginName;
    std::string password;
    std::string token;
};

// The waiting scenes of the classroom launch modes, which belong to the home-page subsystem. It
// registers itself at start-up; until then no mode has a waiting scene and no launch login starts, so
// the launch goes on to the login screen. Every default says so in the log.
class vqLaunchModeScenes {
public:
    virtual ~vqLaunchModeScenes() = default;

    // A new waiting scene of launch type 2 to 6, autoreleased and not shown yet; null when there is none.
    virtual cocos2d::CCScene* CreateWaitingScene(int launchType);
    // The waiting scene starts its launch login; false when it started nothing (the launch goes on).
    virtual bool StartLogin(cocos2d::CCScene* scene, const vqLaunchLogin& login);
    // The board's waiting scene signs its device account in again.
    virtual void LoginAgain(cocos2d::CCScene* scene, const vqLaunchLogin& login);
    // The waiting scene goes on after a login: version check, or the user data.
    virtual void OnLoginDone(cocos2d::CCScene* scene);
};

inline vqLaunchModeScenes& GetLaunchModeScenes() {
    return vqServiceSlot<vqLaunchModeScenes>::get();
}
