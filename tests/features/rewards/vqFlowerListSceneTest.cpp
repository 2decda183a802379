/*
 * Drives the flower list scene with a scripted user and scripted service replies, then checks what
 * it offers, asks for and shows. Each test starts the session and sets up friends, classes and
 * replies before it opens the scene, since the screen builds its entries and sends its first
 * requests from them. Where the order of replies matters, a test holds them, acts on the screen
 * while they are out, and then releases them. The checks read the screen's own state and also the
 * recorded calls, so a wrong request shows even when the rows look right.
 */
#include "tests/features/rewards/RewardsFixture.h"

#include "app/public/CFriendUserInfo.h"
#include "features/rewards/flowers/vqFlowerListScene.h"
#include "features/rewards/flowers/vqPersonSelector.h"
#include "features/rewards/flowers/vqUserFlowerDetailScene.h"
#include "testing/RecordingGlobalEvents.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rewards_test::GiftCall;
using rewards_test::Record;
using rewards_test::RewardsFixture;

class FlowerList : public RewardsFixture {
protected:
    // The screen is not the scene itself but is kept in the scene's user data. One step runs
    // before it is handed out. gtest's ASSERT macros need a void function, so a missing scene is
    // noted with EXPECT and null is returned; callers must stop on null themselves.
    vqFlowerListScene* open() {
        cocos2d::CCScene* scene = vqFlowerListScene::scene();
        EXPECT_NE(scene, nullptr);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqFlowerListScene*>(scene->getUserData());
    }
    // A row keeps its user's id in the user-data pointer itself, so the pointer is cast back to a
    // number and must not be followed. A cell that is no control gives -1, which keeps each result
    // at its row's position.
    static std::vector<int> RowUsers(vqFlowerListScene* screen) {
        std::vector<int> users;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(i));
            users.push_back(row ? static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData())) : -1);
        }
        return users;
    }
    static CLCBase* Row(vqFlowerListScene* screen, int index) {
        return CLCBase::AsControl(screen->list()->GetNodeAt(index));
    }
    // Both ranking requests get the same reply, so the entries arrive whichever of the two the
    // screen sends. An empty string makes a successful ranking with no entries.
    void rankWith(const std::string& entries) {
        const std::string reply = R"({"c":200,"v":[)" + entries + "]}";
        // The reply is captured by value because the handler runs after this function has
        // returned.
        answer("get_period_rank", [reply](vqJson&) { return reply; });
        answer("get_class_zone_gift", [reply](vqJson&) { return reply; });
    }
    static std::string Entry(int user, int count) {
        return R"({"user_id":)" + std::to_string(user) + R"(,"gift_count":)" + std::to_string(count) + "}";
    }
    // The count is fixed at 7 whatever the total is. With a total of 9 the title must say 7 while
    // the list ends at nine records, which shows that each number comes from its own reply.
    void answerRecords(int total) {
        answer("get_user_gift_count", [](vqJson&) { return R"({"c":200,"v":{"v1":7}})"; });
        answer("get_user_gift", [total](vqJson& v) { return Page(v, total); });
    }
};

// The name, user, children, rankList and curClass set the case up; the other fields are what the
// screen must show. arrow stands for two things at once: that a selector exists and that its
// drop-down button is visible.
struct EntryCase {
    const char* name;
    vqtest::SessionUser user;
    int children;
    bool rankList;
    int curClass;
    std::vector<int> persons, classes;
    bool arrow, ranking;
    int mode;
};

// The values are matched to the fields by position, so a new field must be added to each case in
// the same place. In the last case there is a child as well, yet persons is empty: the class
// handed in takes the place of all other entries. The parent of two gets the arrow, while the
// cases with a single entry get none.
const EntryCase kEntryCases[] = {
    {"APupilSeesHimselfOnlyAndNoRankingWithoutTheSetting", vqtest::SessionUser::pupil(2001), 0, false, 0, {2001}, {},
     false, false, vqFlowerListScene::kDetailed},
    {"APupilWithTheSettingMayRank", vqtest::SessionUser::pupil(2001), 0, true, 0, {2001}, {}, false, true,
     vqFlowerListScene::kDetailed},
    {"AParentOfTwoSeesBothChildrenAndNoClass", vqtest::SessionUser::parent(3011), 2, false, 0, {2016, 2017}, {}, true,
     false, vqFlowerListScene::kDetailed},
    {"AClassHandedInIsTheOnlyEntryRankedAtOnce", vqtest::SessionUser::teacher(1001), 1, false, 601, {}, {601}, false,
     true, vqFlowerListScene::kRanking},
};

class FlowerListEntries : public FlowerList, public ::testing::WithParamInterface<EntryCase> {};

// Who sees which entries in the selector, and where the screen starts.
TEST_P(FlowerListEntries, FollowTheUserAndTheClassHandedIn) {
    const EntryCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.user));
    // The setting, the children and the class must all be in place before open(), which is when
    // the screen reads them.
    session.rankListEnabled = c.rankList;
    // Ids count up from 2016, so two children become 2016 and 2017, the persons the parent's case
    // expects.
    for (int i = 0; i < c.children; ++i)
        session.addFriend(2016 + i, 201)->m_nClassId = 602;
    // A curClass of 0 means that no class is handed in, and the parameter stays unset.
    if (c.curClass)
        SetGlobalParam("CurClassID", GlobalParamInt(c.curClass));
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->persons(), c.persons);
    EXPECT_EQ(screen->classes(), c.classes);
    EXPECT_EQ(screen->selector() != nullptr, c.arrow);
    EXPECT_EQ(named("User drop")->isVisible(), c.arrow);
    EXPECT_EQ(named("Ranking")->isVisible(), c.ranking);
    EXPECT_EQ(screen->mode(), c.mode);
    EXPECT_EQ(screen->selectedIndex(), 0);
    // The screen uses the parameter up. Left in place, it would still be there for the next reader
    // of the same name.
    EXPECT_EQ(GetGlobalParam("CurClassID"), nullptr);
    settle();
}

// The case names become part of the test names, so gtest needs them unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(FlowerList, FlowerListEntries, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

// A teacher starts at the first class he is head teacher of, also when its members come later.
TEST_F(FlowerList, ATeacherStartsAtHisHeadTeachersClass) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001)));
    // The teacher's role is 0x10 in 601 and 0x20 in 602. Class 601 is listed first, so ending at
    // 602 shows that the role decides and not the order.
    classZone(601, 0x10, {{1001, 0x10}, {2001, 1}});
    classZone(602, 0x20, {{1001, 0x20}, {2016, 1}});
    rankWith("");
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->classes(), (std::vector<int>{601, 602}));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->selectedClass() == 602; }));
    EXPECT_EQ(screen->mode(), vqFlowerListScene::kRanking);
    EXPECT_TRUE(named("Send flowers")->isVisible()) << "a teacher of the class sends flowers";
    EXPECT_TRUE(named("flower_0")->isVisible()) << "and clears them";
    ASSERT_TRUE(settle());
    // The ranking reply is empty, so the row can come only from the members of 602: pupil 2016 is
    // shown and teacher 1001 is not. A row for 2001 would belong to class 601.
    EXPECT_EQ(RowUsers(screen), (std::vector<int>{2016})) << "the late reply of the first class is dropped";
}

// Records come four a page after the count; the list asks again while a page is out, which sends nothing.
TEST_F(FlowerList, RecordsComeAPageAtATimeAfterTheCount) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    answerRecords(9);
    // Holding the first page keeps it out while the list asks for more below.
    hold("get_user_gift");
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_user_gift", 1));
    std::vector<GiftCall> counts = calls("get_user_gift_count");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].v->getInt("user_id", 0), 2001);
    EXPECT_EQ(counts[0].v->getInt("gift_type", 0), 1);
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    EXPECT_EQ(calls("get_user_gift").size(), 1u) << "one page request at a time";
    releaseHeld();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->records().size(), 4u);
    EXPECT_EQ(screen->giftCount(), 7);
    EXPECT_EQ(static_cast<CLCText*>(named("Number"))->text, "You have 7");
    // Each page must have arrived before the next is asked for, as a request made in between is
    // dropped. The records grow from 4 to 8 to 9.
    for (int page = 2; page <= 3; ++page) {
        screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
        ASSERT_TRUE(waitForCalls("get_user_gift", static_cast<size_t>(page)));
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(screen->records().size(), 9u);
    EXPECT_EQ(screen->list()->GetCellCount(), 9);
    screen->list()->Fire(CListView::kShowNext, screen->list(), nullptr);
    harness.steps(3);
    std::vector<GiftCall> pages = calls("get_user_gift");
    ASSERT_EQ(pages.size(), 3u) << "nothing after the last page";
    for (size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].v->getInt("page_index", 0), static_cast<int>(i) + 1);
        EXPECT_EQ(pages[i].v->getInt("page_size", 0), 4);
        // The default of -1 tells a missing status from one sent as 0.
        EXPECT_EQ(pages[i].v->getInt("status", -1), 0);
        EXPECT_EQ(pages[i].v->getInt("is_owner", 0), 1);
    }
}

// A count that fails says nothing and asks no records; the list shows that there are none.
TEST_F(FlowerList, AFailedCountAsksNoRecords) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(2001)));
    answer("get_user_gift_count", [](vqJson&) { return R"({"c":500,"msg":"down"})"; });
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_user_gift_count", 1));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(calls("get_user_gift").empty());
    EXPECT_TRUE(dialogs.boxTexts().empty());
    EXPECT_TRUE(named("Noflower")->isVisible());
}

// The badge's person (the first child) takes the count; another child's count leaves the badge alone, and
// a count asked for the child chosen before is dropped.
TEST_F(FlowerList, TheBadgeTakesOnlyTheCountOfItsPerson) {
    ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(3011)));
    session.addFriend(2016, 201);
    session.addFriend(2017, 201);
    // The count is made from the user id, 16 for 2016 and 17 for 2017, so a number seen later
    // tells whose count it is.
    answer("get_user_gift_count", [](vqJson& v) {
        return R"({"c":200,"v":{"v1":)" + std::to_string(v.getInt("user_id", 0) - 2000) + "}}";
    });
    answer("get_user_gift", [](vqJson& v) { return Page(v, 0); });
    // Listening starts before the screen opens, so an event fired during opening would be recorded
    // too.
    vqtest::RecordingGlobalEvents fired(vqEvents::kGiftCount);
    // With the counts held, the first child's is still unanswered when the second child is chosen.
    hold("get_user_gift_count");
    vqFlowerListScene* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForCalls("get_user_gift_count", 1));
    screen->selectEntry(1);
    ASSERT_TRUE(waitForCalls("get_user_gift_count", 2));
    releaseHeld();
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->giftCount(), 17) << "the second child's count, not the first's";
    for (const GiftCall& call : calls("get_user_gift"))
        EXPECT_EQ(call.v->getInt("user_id", 0), 2017) << "no records of the child chosen before";
    EXPECT_TRUE(fired.values.empty()) << "the badge keeps the first child's count";
    screen->selectEntry(0);
    ASSERT_TRUE(waitForCalls("get_user_gift_count", 3));
    ASSERT_TRUE(settle());
    // This is the one event of the whole test: 2016 - 2000 = 16, from the count asked when the
    // first child was chosen again.
    EXPECT_EQ(fired.values, (std::vector<intptr_t>{16}));
}

}  // namespace
