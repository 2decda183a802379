#pragma once

#include "testing/ScopedService.h"
#include "ui/common/vqSessionUserServices.h"

#include <vector>

namespace vqtest {

// Stands in for the signed-in user: type, id and classes set by the test.
class RecordingSessionUser : public vqSessionUserServices {
public:
    int GetUserType() override { return userType; }
    int GetUserId() override { return userId; }
    std::vector<ClassZone> GetClassZones() override { return classes; }

    int userType = 0;
    int userId = 0;
    std::vector<ClassZone> classes;

private:
    ScopedService<vqSessionUserServices> registration_{this};
};

}  // namespace vqtest
