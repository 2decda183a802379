#pragma once

#include "engine/core/CCObject.h"
#include "runtime/vqServiceSlot.h"

#include <string>

namespace cocos2d {
class CCLayer;
}

// A resource the user chose in the teaching-resource library: its content and its details as JSON texts,
// and the kinds it is of (bits).
class vqSelectedRsc : public cocos2d::CCObject {
public:
    std::string content;
    std::string details;
    int kinds = 0;
};

// The teaching-resource library as the content editors use it. Until a provider is registered there is
// no library.
class vqRscServices {
public:
    static constexpr const char* kServiceName = "vqRscServices";
    virtual ~vqRscServices() = default;

    // The library screen, made from the process-wide parameters "SelectRsc" (1: choose one), and
    // "RscSpecialType" and "RscLimitType" (the kinds offered, as the values themselves). It answers by
    // setting "SelectedRsc" (a vqSelectedRsc* holding one reference for the reader) or
    // "SelectRscCanceled". Null when it cannot be made.
    virtual cocos2d::CCLayer* CreateNewRscScene() { return nullptr; }
    // The word a resource kind (one bit) is filed under in a resource's content ("weike" for 4 and 512,
    // "yuxi" for 128, ...); null for kinds without one.
    virtual const char* RscTypeName(int /*kind*/) { return nullptr; }
    // The read-only view of the resource named by "RscInfo" (with "RscShowType", "RscShowIsEnd" and
    // "RscSelectRsc"), which it reads while it is made. Null when it cannot be made.
    virtual cocos2d::CCLayer* CreateNewRscShowScene() { return nullptr; }
};

inline vqRscServices& GetRscServices() {
    return vqServiceSlot<vqRscServices>::get();
}
