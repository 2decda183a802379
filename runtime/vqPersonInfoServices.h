#pragma once

#include "runtime/vqServiceSlot.h"

// The person and group pages of the application's dispatcher. Until it is registered no such page opens.
class vqPersonInfoServices {
public:
    static constexpr const char* kServiceName = "vqPersonInfoServices";
    virtual ~vqPersonInfoServices() = default;

    // Opens the page of the user; false when none opens.
    virtual bool OpenPersonInfo(int /*userId*/) { return false; }
    // Opens the page of the group or zone; false when none opens.
    virtual bool OpenGroupInfo(int /*groupId*/) { return false; }
};

inline vqPersonInfoServices& GetPersonInfoServices() {
    return vqServiceSlot<vqPersonInfoServices>::get();
}
