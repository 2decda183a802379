/*
 * Checks which channel id is chosen from a platform reply for an area level, where 1 is a
 * province, 2 a city and 3 a county. A table passes reply texts through vqJson to Choose and
 * compares the id, with 0 meaning none.
 */
#include "base/vqJson.h"
#include "features/bureaumanage/home/vqBureauChannelChoice.h"

#include <gtest/gtest.h>

namespace {

// The area codes show a channel's level: 12 has a city but county 0, so it fits level 2, while 20
// has only a province and fits level 1. Channel 7 names a county too, but its type 3 rules it out
// and 15 is chosen.
constexpr const char* kMixed = R"({"data":[
  {"channel_id":7,"channel_type":3,"province":44,"city":4401,"county":440106},
  {"channel_id":12,"channel_type":1,"province":44,"city":4401,"county":0},
  {"channel_id":15,"channel_type":1,"province":44,"city":4401,"county":440106},
  {"channel_id":20,"channel_type":1,"province":44,"city":0,"county":0},
  {"channel_id":30,"channel_type":2,"province":0,"city":0,"county":0}]})";

TEST(BureauChannelChoice, TheFirstChannelOfTheAreasLevelElseTheLastOrNone) {
    struct Case {
        const char* what;
        const char* reply;
        // Falling back to the last channel happens only for levels 1 to 3. Levels 0 and 4 give 0,
        // although kMixed ends with channel 30.
        int level;
        int channel;
    } const cases[] = {
        {"a province", kMixed, 1, 20},
        {"a city", kMixed, 2, 12},
        {"a county skips the school's channel", kMixed, 3, 15},
        {"the nation chooses nothing", kMixed, 0, 0},
        {"a level above the county", kMixed, 4, 0},
        {"only school channels: the last",
         R"({"data":[{"channel_id":7,"channel_type":3,"province":44,"city":4401,"county":440106},
                     {"channel_id":8,"channel_type":3,"province":44,"city":4401,"county":440106}]})", 3, 8},
        {"nothing fits: the last", R"({"data":[{"channel_id":5,"channel_type":1,"province":44}]})", 3, 5},
        {"an empty list", R"({"data":[]})", 2, 0},
        {"data that is no list", R"({"data":{"channel_id":5}})", 2, 0},
        {"no data", R"({"result":0})", 2, 0},
        {"a chosen id of 0", R"({"data":[{"channel_id":0,"channel_type":1,"province":44}]})", 1, 0},
        {"a negative id", R"({"data":[{"channel_id":-3,"channel_type":1,"province":44}]})", 1, 0},
        {"ids and codes of the wrong type",
         R"({"data":[{"channel_id":"9","channel_type":"1","province":"44"},7,null,
                     {"channel_id":11,"channel_type":1,"province":44}]})", 1, 11},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.reply)) << c.what;
        EXPECT_EQ(c.channel, vqBureauChannelChoice::Choose(&reply, c.level)) << c.what;
    }
    EXPECT_EQ(0, vqBureauChannelChoice::Choose(nullptr, 2));
}

}  // namespace
