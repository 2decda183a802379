#include "app/policies/vqRscMasters.h"

#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"

#include <gtest/gtest.h>

namespace {

struct Place {
    int course, version, volume, chapter, section;
};

TEST(RscMasters, ALevelOfZeroGrantsEverythingBelowItAndASectionGrantsNothing) {
    auto* masters = new vqRscMasters([] { return -1; }, [] { return 1001; });
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"data":[{"user_id":1001,"course":5},
        {"user_id":1001,"course":6,"version":2,"volume":1,"chapter":3,"section":9},
        {"user_id":1001,"course":7,"version":2,"volume":1,"chapter":3},
        {"user_id":0,"course":0}]})"));
    ASSERT_TRUE(masters->ParseRscMasters(&json));
    struct Case {
        Place place;
        bool master;
    } cases[] = {
        {{5, 1, 2, 3, 4}, true},   {{5, -1, -1, -1, -1}, true}, {{6, 2, 1, 3, 9}, false},
        {{7, 2, 1, 3, 8}, true},   {{7, 2, 1, 4, 0}, false},    {{8, 0, 0, 0, 0}, false},
        {{-1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(masters->IsRscMaster(c.place.course, c.place.version, c.place.volume, c.place.chapter,
                                       c.place.section),
                  c.master)
            << c.place.course << "/" << c.place.chapter;
    masters->release();
}

TEST(RscMasters, OnlyTheLobbyPowerEverywhereMakesTheDefaultAndALogoutDropsIt) {
    int lobbyZone = 110000;
    auto* masters = new vqRscMasters([&] { return lobbyZone; }, [] { return 1001; });
    EXPECT_FALSE(masters->EnsureDefaultRscMaster());
    EXPECT_FALSE(masters->IsRscMaster(5, 0, 0, 0, 0));
    lobbyZone = 0;
    EXPECT_TRUE(masters->EnsureDefaultRscMaster());
    EXPECT_TRUE(masters->IsRscMaster(5, 1, 1, 1, 0));
    masters->EndSession();
    EXPECT_FALSE(masters->IsRscMaster(5, 1, 1, 1, 0));
    lobbyZone = -1;
    EXPECT_FALSE(masters->EnsureDefaultRscMaster());
    masters->release();
}

}  // namespace
