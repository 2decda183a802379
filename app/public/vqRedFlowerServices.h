#pragma once

#include "runtime/vqServiceSlot.h"

#include <vector>

namespace cocos2d {
class CCScene;
}

// The red-flower feature's screens. Until the feature registers them there is no scene to give red
// flowers from.
class vqRedFlowerServices {
public:
    static constexpr const char* kServiceName = "vqRedFlowerServices";
    virtual ~vqRedFlowerServices() = default;

    // A new scene (autoreleased) where a teacher gives red flowers to pupils of a class; null without one.
    virtual cocos2d::CCScene* CreateGiveRedFlowersScene() { return nullptr; }
    // A new scene (autoreleased) giving red flowers to these students of the class for the reason; null
    // without one.
    virtual cocos2d::CCScene* CreateRedFlowerScene(int /*classId*/, const std::vector<int>& /*studentIds*/,
                                                   const char* /*reason*/) {
        return nullptr;
    }
};

inline vqRedFlowerServices& GetRedFlowerServices() {
    return vqServiceSlot<vqRedFlowerServices>::get();
}
