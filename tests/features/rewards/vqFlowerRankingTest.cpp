/*
 * Checks the ranking side of the flower list, where the server's gift counts are merged with the
 * members of a class and shown as rows in batches. The tests prepare two sources before opening
 * the scene: the counts through rankWith() and the members through classZone() or a server route
 * of their own. rankEntries() gives the ranking the screen holds and list() gives the rows on
 * show, and the two can differ in size while rows wait for their batch or when a closing row is
 * added. The later tests follow the selection, the period and the clearing to the requests they
 * cause.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/flowers/vqUserFlowerDetailScene.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingNames.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewards_test::RewardsFixture;

// Makes consecutive users whose counts fall by one and stop at 0. Entries(2001, 2, 4) gives 2001
// with 4 and 2002 with 3. The array's brackets are left out because rankWith() adds them.
std::string Entries(int first, int count, int topCount) {
    std::string entries;
    for (int i = 0; i < count; ++i)
        entries += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(first + i) +
                   R"(,"gift_count":)" + std::to_string(std::max(0, topCount - i)) + "}";
    return entries;
}

class FlowerRanking : public RewardsFixture {
protected:
    // Returns null after a noted failure when no scene is made, so each test checks the pointer
    // before using it.
    vqFlowerListScene* open() {
        cocos2d::CCScene* scene = vqFlowerListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqFlowerListScene*>(scene->getUserData());
    }
    // Choosing another period may send the other request, which gets the same entries, so a test
    // can look at the request alone.
    void rankWith(const std::string& entries) {
        const std::string reply = R"({"c":200,"v":[)" + entries + "]}";
        answer("get_period_rank", [reply](vqJson&) { return reply; });
        answer("get_class_zone_gift", [reply](vqJson&) { return reply; });
    }
    static CLCBase* Row(vqFlowerListScene* screen, int index) {
        return CLCBase::AsControl(screen->list()->GetNodeAt(index));
    }
    // A missing row or a row without a medal reads as not shown, so callers need no null checks of
    // their own.
    static bool MedalShown(CLCBase* row) {
        CLCBase* medal = row ? row->FindByName("Medal") : nullptr;
        return medal && medal->isVisible();
    }
    // A cell that is no control gives "?", so the names stay at their rows' positions.
    static std::vector<std::string> RowNames(vqFlowerListScene* screen) {
        std::vector<std::string> names;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            names.push_back(Row(screen, i) ? Row(screen, i)->name : "?");
        return names;
    }
};

// The first class's members are still being read when its ranking arrives: the ranking waits for that read
// and is merged when it ends, and the waiting box goes with it.
TEST_F(FlowerRanking, ARankingWaitsForTheMembersReadOnItsWay) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // The last argument holds back the members' reply until releaseHeld(), so the ranking is sure
    // to arrive first.
    classZone(601, 0x10, {{1001, 0x10}, {2001, 1}, {2002, 1}, {2003, 1}}, true);
    rankWith(Entries(2002, 1, 5));
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_period_rank", 1));
    // Waits until the server has one request more than those sent to the gift service. The extra
    // one is the members read, which is then known to be out.
    ASSERT_TRUE(server.waitForRequests(server.requestsTo(vqGiftService::kPath).size() + 1));
    harness.steps(5);
    // The server's own single entry may be there already. After a merge there would be three.
    EXPECT_TRUE(screen->rankEntries().size() <= 1u) << "not merged before the members are there";
    releaseHeld();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list()->GetCellCount() == 3; }));
    EXPECT_TRUE(settle()) << "the waiting box goes";
    // The server's entry comes first with its 5, and the pupils it left out follow with 0. Teacher
    // 1001 is a member too but is not ranked.
    EXPECT_EQ(screen->rankEntries(), (std::vector<vqRankEntry>{{2002, 5}, {2001, 0}, {2003, 0}}));
    EXPECT_EQ(server.requestsTo("/rest/zone/601/all").size(), 1u) << "the members are read once";
}

// Rows come twelve at a time; medals follow the position and skip a count of 0; a pupil's parent sees the
// top part with his child and a closing row.
TEST_F(FlowerRanking, RowsComeInBatchesWithMedalsAndTheParentsCut) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3001)));
    session.rankListEnabled = true;
    // The children are the last two of the thirty pupils and have no flowers, so they fall outside
    // the top twelve and must be added to it.
    session.addFriend(2029, 201)->m_nClassId = 601;
    session.addFriend(2030, 201)->m_nClassId = 601;
    // The list holds 2001 to 2030, then a member without a user and 2001 a second time. Neither of
    // these two may add an entry. The lambda is called at once, so the body is built a single
    // time, here.
    server.on("GET", "/rest/zone/601/all", vqtest::jsonReply([] {
                  std::string body = R"({"result":0,"zm":[)";
                  for (int i = 0; i < 30; ++i)
                      body += (i ? "," : "") + std::string(R"({"user_id":)") + std::to_string(2001 + i) +
                              R"(,"edu_role":1})";
                  return body + R"(,{"edu_role":1},{"user_id":2001,"edu_role":1}]})";
              }()));
    // Two equal counts at the top, the third with nothing.
    rankWith(R"({"user_id":2001,"gift_count":4},{"user_id":2002,"gift_count":4})");
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->switchMode(vqFlowerListScene::kRanking);
    // The entries can be there before their rows, so both are waited for.
    ASSERT_TRUE(harness.stepUntil([&] { return !screen->rankEntries().empty() && screen->list()->GetCellCount() > 0; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(screen->rankEntries().size(), 14u) << "twelve of thirty and both children";
    EXPECT_EQ(screen->rankEntries().back().userId, 2030);
    EXPECT_EQ(screen->list()->GetCellCount(), 12);
    EXPECT_TRUE(MedalShown(Row(screen, 0)));
    EXPECT_TRUE(MedalShown(Row(screen, 1))) << "an equal count still gets its own medal";
    EXPECT_FALSE(MedalShown(Row(screen, 2))) << "no medal for nothing";
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(2);
    // Twelve rows were on show; the two children and the closing row make 12 + 2 + 1 = 15. The
    // closing row is no entry, so rankEntries() stays at 14.
    EXPECT_EQ(screen->list()->GetCellCount(), 15) << "the last rows and the closing row";
    EXPECT_EQ(RowNames(screen).back(), "Panel_choose_1");
    EXPECT_EQ(calls("get_period_rank").size(), 1u) << "the next rows need no request";

    // No touch point is passed: a ranking row opens the records wherever it is touched.
    screen->list()->Fire(CListView::kRowTapped, Row(screen, 0), nullptr);
    harness.steps(2);
    // The user data has no type, so it is first taken as a node. The dynamic_cast then gives null
    // if some other screen is running, which the next check reports.
    auto* records = dynamic_cast<vqUserFlowerDetailScene*>(
        static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(records, nullptr) << "a ranking row opens that pupil's records";
    EXPECT_EQ(records->userId(), 2001);
    harness.director().popScene();
    harness.steps(2);

    screen->switchMode(vqFlowerListScene::kDetailed);
    screen->switchMode(vqFlowerListScene::kRanking);
    harness.steps(2);
    EXPECT_EQ(calls("get_period_rank").size(), 1u) << "the ranking held is shown again";
    // Showing the ranking again starts from the first batch, so there are 12 rows and not the 15
    // reached before.
    EXPECT_EQ(screen->list()->GetCellCount(), 12);

    // Period 4 is the one behind the "all" button and is asked with get_class_zone_gift, unlike
    // the week the screen starts with.
    screen->choosePeriod(4);
    ASSERT_TRUE(waitForCalls("get_class_zone_gift", 1));
    ASSERT_TRUE(settle());
    for (const char* name : {"week", "month", "season"})
        EXPECT_FALSE(static_cast<CLCCheckButton*>(named(name))->checked) << name;
    EXPECT_TRUE(static_cast<CLCCheckButton*>(named("all"))->checked);
    // No period was chosen before the first of these calls, so it shows what the screen asks by
    // itself: the week, for the children's class.
    std::vector<rewards_test::GiftCall> week = calls("get_period_rank");
    EXPECT_EQ(std::string(week[0].v->getString("rank_type", "")), "week");
    EXPECT_EQ(week[0].v->getInt("class_zone_id", 0), 601);
}

// Members that cannot be read leave the ranking unmerged and unshown, and the waiting box goes.
TEST_F(FlowerRanking, AFailedMembersReadShowsNoRows) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    classZone(601, 0x20, {});
    vqtest::CannedReply failed = vqtest::jsonReply(R"({"result":-1,"msg":"down"})");
    failed.status = 500;
    // Set after classZone(), because this reply has to take the place of the one for the same
    // path. The failure is given both in the body's result and in the status.
    server.on("GET", "/rest/zone/601/all", failed);
    rankWith(Entries(2001, 2, 4));
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_period_rank", 1));
    ASSERT_TRUE(server.waitForRequests(2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->list()->GetCellCount(), 0);
    // Two entries with no rows show that rows are made after the merge and not from the server's
    // reply alone.
    EXPECT_EQ(screen->rankEntries().size(), 2u) << "the server's ranking is kept unmerged";
}

// A pupil's ranking is of his class, not of the school zone listed before it.
TEST_F(FlowerRanking, APupilRanksHisOwnClass) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    session.rankListEnabled = true;
    // The school zone is added before the class, so taking simply the first zone would ask for
    // 501.
    session.addZone(501, vqtest::SessionUser::kSchoolForm)->m_nEduRole = 1;
    classZone(601, 1, {{2001, 1}, {2002, 1}});
    rankWith(Entries(2002, 1, 3));
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    // A pupil's screen starts with the records, whose requests are finished here before the mode
    // changes.
    ASSERT_TRUE(settle());
    screen->switchMode(vqFlowerListScene::kRanking);
    ASSERT_TRUE(waitForCalls("get_period_rank", 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls("get_period_rank")[0].v->getInt("class_zone_id", 0), 601);
    // The reply names 2002 alone; the pupil himself is added from the class's members with 0.
    EXPECT_EQ(screen->rankEntries(), (std::vector<vqRankEntry>{{2002, 3}, {2001, 0}}));
}

// Clearing answered true loads the class again; false changes nothing.
TEST_F(FlowerRanking, ClearingReloadsOnlyWhenTheServerCleared) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    classZone(601, 0x20, {{1001, 0x20}, {2001, 1}});
    rankWith(Entries(2001, 1, 3));
    // The handler holds this variable by reference, so the loop can change the answer between
    // rounds. The answer is true only for class 601, so a request that names another class would
    // fail the second round.
    bool cleared = false;
    answer("reset_zone_gift_num", [&cleared](vqJson& v) {
        return R"({"c":200,"v":{"v1":)" + std::string(cleared && v.getInt("v1", 0) == 601 ? "true" : "false") + "}}";
    });
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_period_rank", 1));
    ASSERT_TRUE(settle());
    // The refusal has to come first: the wait below expects one clearing request in the first
    // round and two in the second.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "cleared" : "not cleared");
        cleared = answer;
        // Counted afresh in each round: a refusal must add no ranking request, and a clearing
        // exactly one.
        const size_t before = calls("get_period_rank").size();
        tap("flower_0");
        // Clearing asks the user first, so there must be a box before its button is pressed.
        ASSERT_FALSE(dialogs.boxes.empty());
        dialogs.press(vqtest::DialogAnswer::Ok);
        ASSERT_TRUE(waitForCalls("reset_zone_gift_num", answer ? 2 : 1));
        ASSERT_TRUE(settle());
        EXPECT_EQ(calls("get_period_rank").size(), before + (answer ? 1 : 0));
        EXPECT_EQ(screen->selectedClass(), 601);
    }
}

// The title of a long name widens its button within the screen, and the arrow follows the text.
TEST_F(FlowerRanking, TheArrowFollowsTheTitle) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3011)));
    vqtest::RecordingNames names;
    // Declared after names and so destroyed before it, which ends the registration while the
    // object still exists.
    vqtest::ScopedService<vqNameServices> namesRegistered{names};
    names.NameArrived(2016, false, "Al");
    // 120 wide letters press the title against the screen's edge, which the last check of this
    // test is about.
    names.NameArrived(2017, false, std::string(120, 'W'));
    session.addFriend(2016, 201);
    session.addFriend(2017, 201);
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    CLCBase* user = CLCBase::AsControl(named("User"));
    CLCBase* arrow = CLCBase::AsControl(named("User drop"));
    ASSERT_TRUE(user && arrow && arrow->isVisible());
    // Both values are copied now because the same two controls are laid out anew when the second
    // child is chosen.
    const float narrow = user->getContentSize().width;
    const float shortArrow = arrow->getPositionX();
    EXPECT_LT(shortArrow, user->getPositionX() + narrow) << "a short title has its arrow inside the button";
    screen->selectEntry(1);
    ASSERT_TRUE(settle());
    EXPECT_GT(user->getContentSize().width, narrow);
    EXPECT_GT(arrow->getPositionX(), shortArrow);
    EXPECT_LE(arrow->getPositionX() + arrow->getContentSize().width, screen->getContentSize().width)
        << "the arrow stays on the screen";
}

// The drop-down lists every entry, shrinks to them, and a touch beside it closes it without a choice.
TEST_F(FlowerRanking, TheSelectorChoosesOrClosesWithoutAChoice) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // The child and the two classes make three entries. The child is entry 0, where the screen
    // starts, and class 602 is entry 2.
    session.addFriend(2016, 201);
    classZone(601, 0x10, {{1001, 0x10}, {2001, 1}});
    classZone(602, 0x10, {{1001, 0x10}, {2016, 1}});
    rankWith("");
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    vqPersonSelector* selector = screen->selector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->EntryCount(), 3);
    EXPECT_LT(selector->ListHeight(), 590.0f) << "three entries need less than the list's room";
    tap("User");
    ASSERT_TRUE(selector->IsOpen());
    // The button is hidden while the list is open and must be back once a class has been chosen.
    EXPECT_FALSE(named("Send flowers")->isVisible());
    tap(selector->DimLayer());
    EXPECT_FALSE(selector->IsOpen());
    // The index is still 0, so closing the list did not count as a choice.
    EXPECT_EQ(screen->selectedIndex(), 0);
    tap("User drop");
    ASSERT_TRUE(selector->IsOpen());
    selector->TapEntry(2);
    harness.steps(2);
    EXPECT_FALSE(selector->IsOpen());
    EXPECT_EQ(screen->selectedClass(), 602);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(named("Send flowers")->isVisible());
}

// A class handed in that is none of the user's zones: its members are asked of the server, and a reply of
// ten thousand members, some without a user and some twice, is read within bounds.
TEST_F(FlowerRanking, AClassOutsideTheUsersZonesIsRankedWithTheServersMembers) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // The list begins with a member without a user and with user 5 twice. The loop then adds
    // 100000 to 109999, all different, so the size comes from real members and not from repeats.
    std::string members = R"({"result":0,"zm":[{"edu_role":1},{"user_id":5,"edu_role":1},{"user_id":5,"edu_role":1})";
    for (int i = 0; i < 10000; ++i)
        members += R"(,{"user_id":)" + std::to_string(100000 + i) + R"(,"edu_role":1})";
    server.on("GET", "/rest/zone/999/all", vqtest::jsonReply(members + "]}"));
    // User 77 has a count but is not in the members' list, so the merge must leave him out.
    rankWith(R"({"user_id":5,"gift_count":9},{"user_id":77,"gift_count":8})");
    SetGlobalParam("CurClassID", GlobalParamInt(999));
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->classes(), std::vector<int>{999});
    ASSERT_TRUE(harness.stepUntil([&] { return screen->list()->GetCellCount() > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls("get_period_rank")[0].v->getInt("class_zone_id", 0), 999);
    ASSERT_FALSE(screen->rankEntries().empty());
    EXPECT_EQ(screen->rankEntries()[0], (vqRankEntry{5, 9})) << "the member listed twice once; 77 is no member";
    // The members far outnumber the bound, so the merge has to stop there and not add a zero entry
    // for each of them.
    EXPECT_LE(screen->rankEntries().size(), vqRankEntry::kMaxEntries);
    EXPECT_EQ(screen->list()->GetCellCount(), vqFlowerListScene::kRankRowsPerBatch);
    EXPECT_FALSE(named("flower_0")->isVisible()) << "only a teacher of the class clears it";
    EXPECT_FALSE(named("Send flowers")->isVisible());
}

}  // namespace
