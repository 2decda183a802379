#pragma once

#include "runtime/vqServiceSlot.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cocos2d {
class CCObject;
}

// The application's names of users and groups (zones): the cached display name, the fetch of a missing or
// stale one, and the user store's update time of a user. The display-name subsystem provides it; without
// a provider no name is known and nothing is fetched.
class vqDisplayNameServices {
public:
    static constexpr const char* kServiceName = "vqDisplayNameServices";
    virtual ~vqDisplayNameServices() = default;

    struct Name {
        std::string text;
        bool needsFetch = false;  // missing or stale
    };
    virtual Name GetDisplayName(int /*id*/, bool /*isGroup*/) { return {}; }
    // Queues a fetch of the id's record; `done` runs on the UI thread with whether it succeeded. The request
    // keeps `holder` retained until then.
    virtual void FetchIdInfo(int /*id*/, bool /*isGroup*/, cocos2d::CCObject* /*holder*/,
                             std::function<void(bool ok)> /*done*/) {}
    // When the user store last changed the user's record; 0 when it holds none.
    virtual int64_t GetUserUpdateTime(int /*id*/) { return 0; }
};

inline vqDisplayNameServices& GetDisplayNameServices() {
    return vqServiceSlot<vqDisplayNameServices>::get();
}
