#pragma once

#include "runtime/vqServiceSlot.h"

class vqJson;

// The moments feed's screens that other subsystems push. Until the feed registers it nothing opens.
class vqMomentsServices {
public:
    static constexpr const char* kServiceName = "vqMomentsServices";
    virtual ~vqMomentsServices() = default;

    // Pushes the screen that posts a shared item {"type","url","title","description","resource","flags"}
    // to the feed; false when none was made.
    virtual bool OpenMomentsShare(vqJson* /*share*/) { return false; }
};

inline vqMomentsServices& GetMomentsServices() {
    return vqServiceSlot<vqMomentsServices>::get();
}
