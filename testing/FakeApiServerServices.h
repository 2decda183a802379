#pragma once

#include "runtime/vqApiServerServices.h"
#include "testing/ScopedService.h"

#include <string>
#include <vector>

namespace vqtest {

// The application object's API-server side as a test sets it: the public site's address, and the position
// requests recorded (each taken as asked when gpsAsked).
class FakeApiServerServices : public vqApiServerServices {
public:
    bool RequestMyGps(int requestId) override {
        gpsRequests.push_back(requestId);
        return gpsAsked;
    }
    std::string GetPublicSiteAddress() override { return site; }

    std::string site;
    bool gpsAsked = true;
    std::vector<int> gpsRequests;

private:
    ScopedService<vqApiServerServices> registration_{this};
};

}  // namespace vqtest
