#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "features/classmoments/contribution/vqClassMomentsContributionScene.h"
#include "features/classmoments/contribution/vqClassMomentsPersonScene.h"
#include "features/classmoments/vqClassRoomInfo.h"
#include "ui/widgets/controls/CLCProgress.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

constexpr const char* kTexts =
    R"({"RscStrings":{"classspace_lvl_name":"%s L%d","classspace_ex_text":"%d of %d"}})";

// A reply array of n rows, the value of row i given by value(i).
template <class Value>
std::string Rows(int n, Value value, const char* kind) {
    std::string rows;
    for (int i = 0; i < n; ++i) {
        const std::string id = std::to_string(3000 + i);
        if (std::string(kind) == "members")
            rows += (i ? "," : "") + std::string(R"({"user_id":)") + id + R"(,"user_name":"M)" + id +
                    R"(","all_contribution":)" + std::to_string(value(i)) + R"(,"today_contribution":1})";
        else
            rows += (i ? "," : "") + std::string(R"({"user_id":)") + id +
                    R"(,"user_name":"M","in_time":"2026-12-0)" + std::to_string(1 + i % 9) +
                    R"( 10:00:00.123","reason":"Posted","add_exp_value":)" + std::to_string(value(i)) + "}";
    }
    return rows;
}

class ClassMomentsContribution : public ClassMomentsFixture {
protected:
    void SetUp() override {
        ClassMomentsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    }
    vqClassMomentsContributionScene* open(vqClassRoomInfo record = Record()) {
        cocos2d::CCScene* scene = vqClassMomentsContributionScene::sceneFor(record);
        EXPECT_NE(nullptr, scene);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqClassMomentsContributionScene*>(scene->getUserData());
    }
    static vqClassRoomInfo Record() {
        vqClassRoomInfo record;
        record.classId = 601;
        record.schoolId = 501;
        record.totalValue = 150;
        record.previousLevel = {1, 0, "Seed", "", ""};
        record.currentLevel = {2, 100, "Sprout", "", ""};
        record.nextLevel = {3, 300, "Tree", "", ""};
        record.totalAdded = 7;
        record.addedYesterday = 2;
        return record;
    }
    static std::string Text(CLCBase* row, const char* name) {
        auto* label = FindChildAs<CLCText>(row, name);
        return label ? label->text : "<none>";
    }
    static bool Shown(CLCBase* row, const char* name) {
        CLCBase* part = row ? row->FindByName(name) : nullptr;
        return part && part->isVisible();
    }
    size_t showNext(vqClassMomentsContributionScene* page) {
        page->list()->Fire(CListView::kShowNext, nullptr, nullptr);
        harness.step();
        return page->shownRows().size();
    }
};

TEST(ClassMomentsLevelProgress, ThePercentStaysInsideTheBar) {
    struct Case {
        int64_t total, current, next;
        int percent;
    };
    const Case cases[] = {{150, 100, 300, 25},
                          {100, 100, 300, 0},
                          {50, 100, 300, 0},
                          {900, 100, 300, 100},
                          {500, 500, 500, 100},
                          {499, 500, 500, 0},
                          {INT_MAX, INT_MIN, INT_MAX, 100},
                          {0, INT_MIN, INT_MAX, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(c.percent, vqClassMomentsContributionScene::ProgressPercent(c.total, c.current, c.next))
            << c.total << " " << c.current << " " << c.next;
}

TEST_F(ClassMomentsContribution, TheBadgesShowTheLevelsAndTheirProgress) {
    vqClassRoomInfo top = Record();
    top.nextLevel = top.currentLevel;
    top.previousLevel = {1, 0, "Seed", "", ""};
    struct Case {
        const char* what;
        vqClassRoomInfo record;
        std::string previous, current, next, progress;
        int percent;
    };
    const Case cases[] = {
        {"between two levels", Record(), "Seed L1", "Sprout L2", "Tree L3", "50 of 200", 25},
        {"at the top level", top, "Seed L1", "Sprout L2", "", "50 of 0", 100}};
    for (const Case& c : cases) {
        vqClassMomentsContributionScene* page = open(c.record);
        ASSERT_NE(nullptr, page);
        ASSERT_TRUE(settle());
        CLCBase* header =
            page->list()->GetCellCount() ? CLCBase::AsControl(page->list()->GetNodeAt(0)) : nullptr;
        ASSERT_NE(nullptr, header) << c.what;
        EXPECT_EQ(c.previous, Text(header->FindByName("Image_rank01"), "Label_111")) << c.what;
        EXPECT_EQ(c.current, Text(header->FindByName("Image_rank02"), "Label_111")) << c.what;
        EXPECT_EQ(c.next, Text(header->FindByName("Image_rank03"), "Label_111")) << c.what;
        EXPECT_EQ(c.progress, Text(header, "Label_120")) << c.what;
        auto* bar = FindChildAs<CLCProgress>(header, "ProgressBar_jindu");
        ASSERT_NE(nullptr, bar);
        EXPECT_EQ(c.percent, bar->GetPercent()) << c.what;
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMomentsContribution, RecentContributionsShowTheirSignedValues) {
    setMethod("get_member_action_list_by_time", [](vqJson&) {
        return R"({"c":200,"v":{"v1":[{"user_id":3001,"user_name":"A","in_time":"2026-12-01 10:00:00.5",
          "reason":"Posted","add_exp_value":5},{"user_id":3002,"in_time":"2026-12-02","reason":"Removed",
          "add_exp_value":-3},{"user_id":3003,"in_time":7,"reason":"None","add_exp_value":0},"junk"]}})";
    });
    vqClassMomentsContributionScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 3; }));
    ASSERT_TRUE(settle());
    const auto asked = calls("get_member_action_list_by_time");
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(601, asked[0].v->getInt("v1", 0));
    EXPECT_EQ(0, asked[0].v->getInt("v2", -1));
    EXPECT_EQ(100, asked[0].v->getInt("v3", 0));
    EXPECT_EQ("0", std::string(asked[0].v->getString("v4", "")));
    struct Expected {
        const char* shownLabel;
        const char* hiddenLabel;
        const char* value;
        const char* time;
    };
    const Expected expected[] = {{"Label_125", "Label_126", "+5", "2026-12-01 10:00:00"},
                                 {"Label_126", "Label_125", "-3", "2026-12-02"},
                                 {"Label_125", "Label_126", "+0", ""}};
    const std::vector<CLCBase*> rows = page->shownRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(expected[i].value, Text(rows[i], expected[i].shownLabel)) << i;
        EXPECT_TRUE(Shown(rows[i], expected[i].shownLabel)) << i;
        EXPECT_FALSE(Shown(rows[i], expected[i].hiddenLabel)) << i;
        EXPECT_EQ(expected[i].time, Text(rows[i], "Label_time")) << i;
    }
}

TEST_F(ClassMomentsContribution, TheRankingShowsTotalsThenMembersTwentyAtATime) {
    setMethod("get_class_room_add_value", [](vqJson&) {
        return std::string(R"({"c":200,"v":{"all_add_value":900,"last_day_add_value":40}})");
    });
    setMethod("get_member_contribution", [](vqJson&) {
        return R"({"c":200,"v":{"v3":[)" +
               Rows(
                   45, [](int i) { return 100 - i; }, "members") +
               "]}}";
    });
    vqClassMomentsContributionScene* page = open();
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(settle());
    page->selectTab(vqClassMomentsContributionScene::kRanking);
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 21; }));
    ASSERT_TRUE(settle());
    const auto totals = calls("get_class_room_add_value");
    ASSERT_EQ(1u, totals.size());
    EXPECT_EQ(501, totals[0].v->getInt("v2", 0));
    const auto members = calls("get_member_contribution");
    ASSERT_EQ(1u, members.size());
    EXPECT_EQ(1, members[0].v->getInt("v2", 0));
    EXPECT_EQ(1000, members[0].v->getInt("v3", 0));
    CLCBase* totalsRow = page->shownRows().front();
    EXPECT_EQ("900", Text(totalsRow, "Label_figure"));
    EXPECT_EQ("40", Text(totalsRow, "Label_figure_1"));
    EXPECT_EQ("100", Text(page->shownRows()[1], "Label_figure"));
    EXPECT_EQ(41u, showNext(page));
    EXPECT_EQ(46u, showNext(page));
    EXPECT_EQ(46u, showNext(page)) << "nothing more after the last row";

    // The totals row opens the class's daily details, a member row that member's.
    click(totalsRow);
    auto* details = dynamic_cast<vqClassMomentsPersonScene*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(0, details->userId());
    ASSERT_TRUE(harness.stepUntil([&] { return !calls("get_dayvalue_groupby_action").empty(); }));
    ASSERT_TRUE(settle());
    harness.director().popScene();
    harness.step();
    click(page->shownRows()[2]);
    details = dynamic_cast<vqClassMomentsPersonScene*>(
        static_cast<cocos2d::CCObject*>(harness.director().getRunningScene()->getUserData()));
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(3001, details->userId());
    ASSERT_TRUE(harness.stepUntil([&] { return calls("get_member_action_list_by_time").size() == 2; }));
    ASSERT_TRUE(settle());
}

TEST_F(ClassMomentsContribution, AFailingTotalsReplyKeepsTheOpenersTotals) {
    setMethod("get_class_room_add_value", [](vqJson&) { return std::string(R"({"c":500,"msg":"Down"})"); });
    setMethod("get_member_contribution", [](vqJson&) {
        return R"({"c":200,"v":{"v3":[)" +
               Rows(
                   2, [](int) { return 5; }, "members") +
               "]}}";
    });
    vqClassMomentsContributionScene* page = open();
    ASSERT_TRUE(settle());
    page->selectTab(vqClassMomentsContributionScene::kRanking);
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 3; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ("7", Text(page->shownRows().front(), "Label_figure"));
    EXPECT_EQ("2", Text(page->shownRows().front(), "Label_figure_1"));
}

TEST_F(ClassMomentsContribution, AnEmptyRankingStillShowsTheClassTotals) {
    setMethod("get_class_room_add_value", [](vqJson&) {
        return std::string(R"({"c":200,"v":{"all_add_value":900,"last_day_add_value":40}})");
    });
    setMethod("get_member_contribution", [](vqJson&) { return std::string(R"({"c":200,"v":{"v3":[]}})"); });
    vqClassMomentsContributionScene* page = open();
    ASSERT_TRUE(settle());
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod = "get_class_room_add_value";
    }
    page->selectTab(vqClassMomentsContributionScene::kRanking);
    ASSERT_TRUE(waitForCalls("get_member_contribution", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << "the ranking came first";
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod.clear();
    }
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 1; }));
    EXPECT_EQ("900", Text(page->shownRows().front(), "Label_figure"));
    EXPECT_EQ("40", Text(page->shownRows().front(), "Label_figure_1"));
}

TEST_F(ClassMomentsContribution, AReplyOfAnEarlierTabNeverShowsInTheOther) {
    setMethod("get_member_action_list_by_time", [](vqJson&) {
        return R"({"c":200,"v":{"v1":[)" +
               Rows(
                   3, [](int) { return 2; }, "actions") +
               "]}}";
    });
    setMethod("get_member_contribution", [](vqJson&) {
        return R"({"c":200,"v":{"v3":[)" +
               Rows(
                   5, [](int) { return 5; }, "members") +
               "]}}";
    });
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod = "get_member_contribution";
    }
    vqClassMomentsContributionScene* page = open();
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 3; }));
    ASSERT_TRUE(settle());
    page->selectTab(vqClassMomentsContributionScene::kRanking);
    ASSERT_TRUE(waitForCalls("get_member_contribution", 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; })) << "the totals reply came";
    page->selectTab(vqClassMomentsContributionScene::kRecent);
    ASSERT_TRUE(harness.stepUntil([&] { return page->shownRows().size() == 3; }));
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod.clear();
    }
    ASSERT_TRUE(settle());
    // Every reply takes the waiting box down: so the held one shows when it was taken in.
    dialogs.waitingShown = true;
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(2);
    EXPECT_EQ(vqClassMomentsContributionScene::kRecent, page->currentTab());
    ASSERT_EQ(3u, page->shownRows().size());
    EXPECT_NE("<none>", Text(page->shownRows().front(), "Label_time")) << "recent rows, not members";
}

}  // namespace
