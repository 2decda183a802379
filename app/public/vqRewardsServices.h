#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The rewards feature's screens that the home card opens: the red flowers the user received, the sign-in
// of pupils and parents and a teacher's sign-in statistics. Until the feature registers them nothing opens.
class vqRewardsServices {
public:
    static constexpr const char* kServiceName = "vqRewardsServices";
    virtual ~vqRewardsServices() = default;
    // Each in a new scene (autoreleased), or null.
    virtual cocos2d::CCScene* CreateFlowerListScene() { return nullptr; }
    // The red stars a pupil earned by signing in, and the classes' star rankings.
    virtual cocos2d::CCScene* CreateRedStarListScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateSignInScene() { return nullptr; }
    virtual cocos2d::CCScene* CreateSignInTeacherScene() { return nullptr; }
};

inline vqRewardsServices& GetRewardsServices() {
    return vqServiceSlot<vqRewardsServices>::get();
}
