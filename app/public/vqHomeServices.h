#pragma once

#include "runtime/vqServiceSlot.h"

namespace cocos2d {
class CCScene;
}

// The home feature's pages of the home tabs, which the shell keeps as the tabs' root scenes: the home
// page on tab 0 and a page of their own for the tabs whose features are not built. The home feature
// registers them; until then no tab has a page.
class vqHomeServices {
public:
    static constexpr const char* kServiceName = "vqHomeServices";
    virtual ~vqHomeServices() = default;

    // The scene of a home tab's page (0 home page, 1 chat, 2 contacts, 3 "me"), autoreleased, whose user
    // data is its root layer; null when there is none.
    virtual cocos2d::CCScene* CreateTabScene(int /*tab*/) { return nullptr; }
};

inline vqHomeServices& GetHomeServices() {
    return vqServiceSlot<vqHomeServices>::get();
}
