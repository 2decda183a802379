/*
 * Feeds five replies, well-formed and broken, to a fresh vqLiveOwnerZone each time and checks
 * whether the read was accepted and which zone, area flag and county it left behind.
 */
#include "features/live/vqLiveOwnerZone.h"

#include "base/vqJson.h"
#include "tests/features/live/LiveFixture.h"

#include <gtest/gtest.h>

using vqLiveVideoV2::vqLiveOwnerZone;

namespace {

TEST(LiveOwnerZone, AClassNamesItsSchoolAndTheFirstEntryGivesTheArea) {
    struct Case {
        const char* what;
        const char* reply;
        bool read;
        int32_t zone;
        bool area;
        int32_t county;
    };
    // Zone and area come from different entries. In the third case the zone is 502, from the later
    // entry, while the county stays 440106 from the first. Wrongly typed members still count as a
    // successful read, with zone 0.
    const Case cases[] = {
        {"no entries", R"({"zone":[]})", false, 0, false, 0},
        {"no list", R"({"result":0})", false, 0, false, 0},
        {"a class then its school: the last wins",
         R"({"zone":[{"mode_form":201,"parent_zone_id":501,"county":440106},
                     {"mode_form":100,"school_id":502,"county":440103}]})",
         true, 502, true, 440106},
        {"a first entry of another kind gives no area",
         R"({"zone":[{"mode_form":7,"school_id":9},{"mode_form":103,"school_id":503,"county":1}]})", true,
         503, false, 0},
        {"wrong member types", R"({"zone":[{"mode_form":"201","parent_zone_id":[1]}, 5]})", true, 0, false,
         0},
    };
    for (const Case& c : cases) {
        vqLiveOwnerZone zone;
        auto json = live_test::Json(c.reply);
        EXPECT_EQ(c.read, zone.read(json.get())) << c.what;
        EXPECT_EQ(c.zone, zone.zoneId) << c.what;
        EXPECT_EQ(c.area, zone.firstHasArea) << c.what;
        EXPECT_EQ(c.county, zone.county) << c.what;
    }
}

}  // namespace
