#pragma once

#include "runtime/vqServiceSlot.h"

#include <string>
#include <vector>

// The signed-in user as the application object knows them: account type, id and classes. The application
// registers its side at start-up; until then nobody is signed in. UI thread only.
class vqSessionUserServices {
public:
    static constexpr const char* kServiceName = "vqSessionUserServices";
    virtual ~vqSessionUserServices() = default;

    struct ClassZone {
        int id = 0;
        std::string name;
        bool operator==(const ClassZone&) const = default;
    };

    // 0 without a signed-in user.
    virtual int GetUserType() { return 0; }
    virtual int GetUserId() { return 0; }
    // The user's classes (zones of form 201) in the order of the zone list.
    virtual std::vector<ClassZone> GetClassZones() { return {}; }
};

inline vqSessionUserServices& GetSessionUserServices() {
    return vqServiceSlot<vqSessionUserServices>::get();
}
