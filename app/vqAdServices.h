#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// What the application object asks of the ad system. The ad subsystem registers itself at start-up;
// until then there are no adverts: no launch scene, and the launch advert ends at once.
class vqAdServices {
public:
    virtual ~vqAdServices() = default;

    // The launch advert's scene, started; null when there is none.
    virtual cocos2d::CCScene* ShowLaunchScene() { return nullptr; }
    // Starts the launch advert; without one it ends at once, which moves the launch from state 6 on.
    virtual void StartLaunch(bool personalised);
    // Drops every zone, pending request and the pending launch callback.
    virtual void Clear() {}
};

inline vqAdServices& GetAdServices() {
    return vqServiceSlot<vqAdServices>::get();
}
