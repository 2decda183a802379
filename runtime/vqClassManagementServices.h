#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>

// What other subsystems use of the class management: the reading of a class's share link. The class
// management registers it at start-up; until then no link names a class.
class vqClassManagementServices {
public:
    static constexpr const char* kServiceName = "vqClassManagementServices";
    virtual ~vqClassManagementServices() = default;

    // The class a share link names; 0 when the text is not a class link of the platform's web server.
    virtual int ParseClassShareUrl(const std::string& /*url*/) { return 0; }
};

inline vqClassManagementServices& GetClassManagementServices() {
    return vqServiceSlot<vqClassManagementServices>::get();
}
