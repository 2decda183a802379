#include "features/rewards/ranking/vqClassRanking.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> Ids(int first, int count) {
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

std::vector<int> UsersOf(const std::vector<vqRankEntry>& entries) {
    std::vector<int> users;
    for (const vqRankEntry& entry : entries)
        users.push_back(entry.userId);
    return users;
}

// The server's ranking completed with the class's pupils and cut for the one who looks.
TEST(ClassRanking, MergesTheClassPupilsAndCutsForPupilsAndParents) {
    const std::vector<int> thirty = Ids(100, 30);
    std::vector<vqRankEntry> thirtyRanked;
    for (int id : thirty)
        thirtyRanked.push_back({id, 200 - id});
    struct Case {
        const char* name;
        std::vector<vqRankEntry> ranked;
        std::vector<int> pupils;
        vqClassRanking::Viewer viewer;
        std::vector<int> users;
        std::vector<int> counts;  // empty: not checked
    } cases[] = {
        {"a teacher and a pupil who left are removed, the missing pupils follow lowest first",
         {{7, 5}, {900, 4}, {3, 2}, {800, 1}},
         {9, 3, 7, 5},
         {},
         {7, 3, 5, 9},
         {5, 2, 0, 0}},
        {"nothing ranked: every pupil with 0", {}, {4, 2}, {}, {2, 4}, {0, 0}},
        {"a teacher sees all thirty", thirtyRanked, thirty, {}, thirty, {}},
        {"a parent keeps twelve of thirty and his child wherever it ranks",
         thirtyRanked,
         thirty,
         {true, 3001, {125}},
         [&] {
             std::vector<int> kept = Ids(100, 12);
             kept.push_back(125);
             return kept;
         }(),
         {}},
        {"a pupil keeps ten of twenty (40 in a hundred would be eight)",
         {},
         Ids(100, 20),
         {true, 119, {}},
         [] {
             std::vector<int> kept = Ids(100, 10);
             kept.push_back(119);
             return kept;
         }(),
         {}},
        {"fewer pupils than the least kept: all stay", {{2, 1}}, {1, 2, 3}, {true, 3, {}}, {2, 1, 3}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<vqRankEntry> entries = c.ranked;
        vqClassRanking::MergeWithMembers(&entries, c.pupils, c.viewer);
        EXPECT_EQ(UsersOf(entries), c.users);
        if (c.counts.empty())
            continue;
        std::vector<int> counts;
        for (const vqRankEntry& entry : entries)
            counts.push_back(entry.count);
        EXPECT_EQ(counts, c.counts);
    }
}

// A ranking reply of any shape gives entries of real users, each once, never more than the bound.
TEST(ClassRanking, ReadsOnlyUsableEntriesOfAReply) {
    struct Case {
        const char* name;
        std::string reply;
        std::vector<vqRankEntry> entries;
    } cases[] = {
        {"entries in order", R"({"v":[{"user_id":5,"gift_count":3},{"user_id":2,"gift_count":1}]})", {{5, 3}, {2, 1}}},
        {"v of the wrong kind", R"({"v":{"user_id":5}})", {}},
        {"users 0, negative and missing left out, a repeat once",
         R"({"v":[{"user_id":0,"gift_count":3},{"user_id":-4},{"gift_count":9},7,{"user_id":5,"gift_count":2},)"
         R"({"user_id":5,"gift_count":8}]})",
         {{5, 2}}},
        {"huge counts held in range", R"({"v":[{"user_id":5,"gift_count":99999999999}]})", {{5, 2147483647}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.reply.c_str()));
        EXPECT_EQ(vqRankEntry::ListFromArray(&reply, "v", "user_id", "gift_count"), c.entries);
    }
    std::string many = R"({"v":[)";
    for (int i = 1; i <= 6000; ++i)
        many += (i > 1 ? "," : "") + std::string(R"({"user_id":)") + std::to_string(i) + R"(,"gift_count":1})";
    many += "]}";
    vqJson reply;
    ASSERT_TRUE(reply.parse(many.c_str()));
    EXPECT_EQ(vqRankEntry::ListFromArray(&reply, "v", "user_id", "gift_count").size(), vqRankEntry::kMaxEntries);
}

}  // namespace
