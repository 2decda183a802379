#pragma once

#include <cstdint>

class vqJson;

namespace vqLiveVideoV2 {

// Where a lesson's owner teaches, as a supervisor's card names it: the zone of the owner's class (its
// parent) or school, and the area of the first zone when that one is a class or a school.
struct vqLiveOwnerZone {
    int32_t zoneId = 0;
    bool firstHasArea = false;
    int32_t province = 0;
    int32_t city = 0;
    int32_t county = 0;

    // The "zone" list of "/rest/user/<id>/zone/school_class"; false when it holds no entries.
    bool read(vqJson* reply);
};

}  // namespace vqLiveVideoV2
