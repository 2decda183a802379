#pragma once

#include "runtime/vqServiceSlot.h"

// The person page of the application's dispatcher. Until it is registered no person page opens.
class vqPersonInfoServices {
public:
    static constexpr const char* kServiceName = "vqPersonInfoServices";
    virtual ~vqPersonInfoServices() = default;

    // Opens the page of the user; false when none opens.
    virtual bool OpenPersonInfo(int /*userId*/) { return false; }
};

inline vqPersonInfoServices& GetPersonInfoServices() {
    return vqServiceSlot<vqPersonInfoServices>::get();
}
