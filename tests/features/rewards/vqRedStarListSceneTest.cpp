/*
 * Checks the screen that lists a pupil's star rewards and a class's star ranking, against a test
 * server that answers both requests. A test signs in, sets up friends and classes, installs the
 * replies and only then opens the screen, since opening it already sends the first request.
 * Choosing an entry or asking for more rewards sends further requests, and the tests wait for the
 * request and then for everything to settle before they read records, totals or rows. StarEvents
 * listens beside the screen to show which totals are announced to the rest of the program. The
 * last test reads reward records straight from JSON without a screen.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "base/vqJson.h"
#include "features/rewards/stars/vqRedStarListScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using rewards_test::RewardsFixture;

constexpr const char* kRewardsPath = "/rest/zonesign/getStuSignTaskRewardInfo.ashx";
constexpr const char* kRankPath = "/rest/zonesign/getZoneSignRewardInfo.ashx";

// Hears event 1007 with its person and total.
class StarEvents : public cocos2d::CCObject {
public:
    StarEvents() {
        // The cast silences the compiler, so on() must keep the parameters that the event calls
        // its handlers with.
        CGlobalEvent::AddListener(vqEvents::kSignTaskReward, 0, this, (SEL_GlobalEventHandler)(&StarEvents::on),
                                  nullptr);
    }
    // The listener was registered with a bare this and lives on a test's stack; it has to be taken
    // out before the object is gone.
    ~StarEvents() override { CGlobalEvent::RemoveListenersOf(this); }
    void on(int, void* person, void* total, void*) {
        // Both numbers travel inside pointer values. The step through intptr_t is needed because a
        // pointer cannot be cast straight to a narrower int on 64-bit platforms.
        heard.push_back({static_cast<int>(reinterpret_cast<intptr_t>(person)),
                         static_cast<int>(reinterpret_cast<intptr_t>(total))});
    }
    std::vector<std::pair<int, int>> heard;
};

// One reward of pupil 2001 as the server writes it; only the number of stars varies.
std::string Reward(int stars) {
    return R"({"stu_user_id":2001,"reward_type":1,"reward_number":)" + std::to_string(stars) +
           R"(,"reward_ymd":"/Date(1704067200000+0800)/","reward_name":"Sign-in","reason":"Signed in 7 days"})";
}

class RedStarList : public RewardsFixture {
protected:
    // total rewards of the pupil, 20 a page, with the total of stars the pupil's id gives.
    void serveRewards(int total, bool holdReplies = false) {
        server.on("GET", kRewardsPath, [total, holdReplies](const vqtest::RecordedRequest& request) {
            const int page = std::stoi(request.queryValue("pidx"));
            const int size = std::stoi(request.queryValue("psize"));
            std::string list;
            // Pages count from 1. For 45 rewards, page 3 runs from 40 to 44 and gives five; a page
            // past the end gives an empty list. The very first reward has three stars and the
            // others one.
            for (int i = (page - 1) * size; i < std::min(total, page * size); ++i)
                list += (list.empty() ? "" : ",") + Reward(i == 0 ? 3 : 1);
            // The star total is the asked pupil's id less 2000, so 2017 gives 17 and a test can
            // tell from the total whose reply the screen has used.
            vqtest::CannedReply reply = vqtest::jsonReply(
                R"({"result":0,"data":{"total_reward":)" + std::to_string(std::stoi(request.queryValue("stuid")) - 2000) +
                R"(,"total_rows":)" + std::to_string(total) + R"(,"detailed_inf":[)" + list + "]}}");
            // A held reply stays out until server.release(), which lets a test act while a request
            // is under way.
            reply.holdUntilReleased = holdReplies;
            return reply;
        });
    }
    // Call it after start and serveRewards: the first request leaves without any further call.
    vqRedStarListScene* open() {
        cocos2d::CCScene* scene = vqRedStarListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqRedStarListScene*>(scene->getUserData());
    }
    size_t rewardRequests() { return server.requestsTo(kRewardsPath).size(); }
    // Waits for at least this many requests, so a surplus one goes unnoticed here; tests that care
    // compare rewardRequests() afterwards.
    bool waitForRewards(size_t count) {
        return harness.stepUntil([&] { return rewardRequests() >= count; });
    }
};

// One role with the persons and classes its screen must offer, in order; name becomes the end of
// the test's name.
struct EntryCase {
    const char* name;
    vqtest::SessionUser user;
    std::vector<int> persons;
    std::vector<int> classes;
};

class RedStarEntries : public RedStarList, public ::testing::WithParamInterface<EntryCase> {};

// A pupil sees himself; a parent his children and no class; a teacher his children and the classes where
// his edu role has bit 0x10 or 0x20.
TEST_P(RedStarEntries, FollowTheUsersRole) {
    const EntryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.user));
    serveRewards(0);
    // The child and the three classes are set up for each role, so the pupil's and the parent's
    // cases also prove what is left out.
    session.addFriend(2016, 201);
    // Only the parent's case expects a second child, 2017.
    if (c.user.role == 2)
        session.addFriend(2017, 201);
    classZone(601, 0x10, {});
    classZone(602, 0x20, {});
    // Role 0x01 has neither of the two bits, so 603 must not appear even for the teacher.
    classZone(603, 0x01, {});
    vqRedStarListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->persons(), c.persons);
    EXPECT_EQ(screen->classes(), c.classes);
    ASSERT_TRUE(settle());
}

// GoogleTest takes the suffix from the name field, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    RedStar, RedStarEntries,
    ::testing::Values(EntryCase{"APupilSeesHimself", vqtest::SessionUser::pupil(2001), {2001}, {}},
                      EntryCase{"AParentSeesHisChildrenAndNoClass", vqtest::SessionUser::parent(3011), {2016, 2017}, {}},
                      EntryCase{"ATeacherSeesTheClassesHeTeachesOrHeads", vqtest::SessionUser::teacher(1001), {2016},
                                {601, 602}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// 45 rewards come 20, 20 and 5 a page; the total shows and goes out as event 1007 after each reply; a
// reward of three stars draws three stars.
TEST_F(RedStarList, RewardsComeTwentyAPageWithTheirTotal) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    serveRewards(45);
    // Created before the screen opens so that the event after the first reply is heard too.
    StarEvents events;
    vqRedStarListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // Records held after each round: opening loads the first page, two more requests bring the
    // rest, and the fourth round must change nothing.
    const size_t pages[] = {20, 40, 45, 45};
    for (size_t i = 0; i < 4; ++i) {
        if (i > 0)
            screen->requestRewards();
        // The awaited requests are 1, 2, 3 and 3. The last wait ends at once, so it is settle that
        // gives a wrong fourth request time to show before the count below.
        ASSERT_TRUE(waitForRewards(std::min<size_t>(i + 1, 3)));
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->records().size(), pages[i]);
    }
    EXPECT_EQ(rewardRequests(), 3u) << "nothing past the last page";
    EXPECT_EQ(server.requestsTo(kRewardsPath)[0].queryValue("rewtype"), "1");
    // The total is the one the reply states, 2001 - 2000 = 1, and not the sum of the loaded
    // rewards, which would be 3 + 44 = 47.
    EXPECT_EQ(screen->totalStars(), 1);
    // Three equal pairs, one for each reply; the round without a request announces nothing.
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>(3, {2001, 1})));
    CLCBase* first = CLCBase::AsControl(screen->list()->GetNodeAt(0));
    ASSERT_NE(first, nullptr);
    CLCBase* stars = first->FindByName("Teacher_stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getChildrenCount(), 3u);
}

// A parent who picks the other child while the first child's rewards are out never sees them: the number
// shows 0 and event 1007 waits for the new child's own reply.
TEST_F(RedStarList, ARewardsReplyOfTheChildChosenBeforeIsDropped) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3011)));
    session.addFriend(2016, 201);
    session.addFriend(2017, 201);
    // Both replies are held, so the first child's is still out when the second child is chosen.
    serveRewards(2, true);
    StarEvents events;
    vqRedStarListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForRewards(1));
    // Entry 1 is the second child, 2017.
    screen->selectEntry(1);
    ASSERT_TRUE(waitForRewards(2));
    EXPECT_EQ(screen->totalStars(), 0);
    server.release();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->records().size(), 2u) << "the second child's two, not four";
    // 2017 - 2000; a total of 16 would mean that the first child's reply had been used.
    EXPECT_EQ(screen->totalStars(), 17);
    EXPECT_EQ(events.heard, (std::vector<std::pair<int, int>>{{2017, 17}}));
}

// The class's star ranking lists the ranked pupils, then every other pupil with 0 in ascending id; a
// teacher's entry and a pupil who left are dropped; nobody's view is cut.
TEST_F(RedStarList, TheClassRankingIsCompletedWithThePupilsAndNeverCut) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    serveRewards(0);
    std::vector<std::pair<int, int>> members{{1001, 0x20}};
    // Members are added from 2030 down to 2001, so ascending order in the result must come from
    // the screen.
    for (int id = 2030; id > 2000; --id)
        members.push_back({id, 1});
    classZone(601, 0x20, members);
    // 1001 is the class's teacher and 9999 is no member; both have to vanish from the ranking.
    server.on("GET", kRankPath, vqtest::jsonReply(R"({"result":0,"data":[{"stu_user_id":2005,"reward_number":9},
        {"stu_user_id":1001,"reward_number":4},{"stu_user_id":9999,"reward_number":3},
        {"stu_user_id":2007,"reward_number":2}]})"));
    vqRedStarListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    screen->selectEntry(0);
    ASSERT_EQ(screen->classes(), std::vector<int>{601});
    // Entries number the persons first and the classes after them, so the count of persons is the
    // index of the first class.
    screen->selectEntry(static_cast<int>(screen->persons().size()));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->rankEntries().size() == 30; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requestsTo(kRankPath).back().queryValue("zid"), "601");
    const std::vector<vqRankEntry>& ranked = screen->rankEntries();
    // Two ranked pupils and 28 with 0 make the 30 entries. 2005 and 2007 are not listed a second
    // time among the zeros, which start at 2001 and end at 2030.
    EXPECT_EQ(ranked[0], (vqRankEntry{2005, 9}));
    EXPECT_EQ(ranked[1], (vqRankEntry{2007, 2}));
    EXPECT_EQ(ranked[2], (vqRankEntry{2001, 0}));
    EXPECT_EQ(ranked[29], (vqRankEntry{2030, 0}));
    // The ranking holds all the pupils at once, but rows are built in batches and only the first
    // batch is there yet.
    EXPECT_EQ(screen->list()->GetCellCount(), vqRedStarListScene::kRankRowsPerBatch);
}

TEST(StarRewardRecord, BadFieldsReadAsNothing) {
    struct Case {
        std::string json;
        int stars;
        int64_t time;
    };
    // Milliseconds become seconds and the zone offset is not added: 1704067200000+0800 reads as
    // 1704067200. A negative count reads as 0, one too big for an int as the largest int, and a
    // date of another form or type as 0. The date in the third case exceeds 64 bits; its -1 means
    // that the time is not compared.
    const Case cases[] = {
        {R"({"reward_number":3,"reward_ymd":"/Date(1704067200000+0800)/"})", 3, 1704067200},
        {R"({"reward_number":-4,"reward_ymd":"2024-01-01"})", 0, 0},
        {R"({"reward_number":9999999999,"reward_ymd":"/Date(12345678901234567890+0800)/"})", 2147483647, -1},
        {R"({"reward_ymd":7})", 0, 0},
    };
    for (const Case& c : cases) {
        vqJson item;
        ASSERT_TRUE(item.parse(c.json.c_str()));
        vqStarRewardRecord record;
        // Bad fields do not make the record fail; it is still accepted, with the replaced values.
        ASSERT_TRUE(vqStarRewardRecord::FromJson(&item, &record));
        EXPECT_EQ(record.rewardNumber, c.stars) << c.json;
        if (c.time >= 0) {
            EXPECT_EQ(record.rewardTime, c.time) << c.json;
        }
    }
    // Far more rewards than a list may hold: reading stops at kMaxRecords. The check needs that
    // limit to be at most 10000.
    std::string many = R"({"detailed_inf":[)";
    for (int i = 0; i < 10000; ++i)
        many += (i ? "," : "") + Reward(1);
    vqJson data;
    ASSERT_TRUE(data.parse((many + "]}").c_str()));
    EXPECT_EQ(vqStarRewardRecord::ListFromJson(&data, vqRedStarListScene::kMaxRecords).size(),
              vqRedStarListScene::kMaxRecords);
}

}  // namespace
