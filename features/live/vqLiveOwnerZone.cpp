/*
 * Picks a zone id and an area out of a user's zone list. Each entry with a known form overwrites
 * zoneId, so the last one counts, while the area comes from the first entry alone.
 */
#include "features/live/vqLiveOwnerZone.h"

#include "base/vqJson.h"
#include "features/live/vqLiveJsonReads.h"

namespace vqLiveVideoV2 {
namespace {

// Classes (forms 200 to 203) name their school's zone as their parent; schools (100 to 103) themselves.
const char* ZoneKeyOf(int form) {
    if (form >= 200 && form <= 203)
        return "parent_zone_id";
    if (form >= 100 && form <= 103)
        return "school_id";
    return nullptr;
}

}  // namespace

bool vqLiveOwnerZone::read(vqJson* reply) {
    const std::vector<vqJson*> zones = reply ? LiveObjects(reply, "zone") : std::vector<vqJson*>{};
    if (zones.empty())
        return false;
    for (size_t i = 0; i < zones.size(); ++i) {
        const char* key = ZoneKeyOf(zones[i]->getInt("mode_form", 0));
        if (!key)
            continue;
        // With forms 201 and then 101, zoneId ends as the second entry's school_id and the area
        // stays the first one's.
        zoneId = zones[i]->getInt(key, 0);
        if (i == 0) {
            firstHasArea = true;
            province = zones[i]->getInt("province", 0);
            city = zones[i]->getInt("city", 0);
            county = zones[i]->getInt("county", 0);
        }
    }
    // True even when no form was known; the fields then keep their earlier values.
    return true;
}

}  // namespace vqLiveVideoV2
