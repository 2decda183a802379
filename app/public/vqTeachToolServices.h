#pragma once

#include "runtime/vqServiceSlot.h"

// The teaching tools' entry for the launch modes that hand over to them (class tools, class IDE, lesson
// preparation). The teaching-tool feature registers it; until then those modes open nothing.
class vqTeachToolServices {
public:
    static constexpr const char* kServiceName = "vqTeachToolServices";
    virtual ~vqTeachToolServices() = default;

    // Reads the link in the named parameter "special_item_uri"; false when nothing opened here.
    virtual bool Launch() { return false; }
};

inline vqTeachToolServices& GetTeachToolServices() {
    return vqServiceSlot<vqTeachToolServices>::get();
}
