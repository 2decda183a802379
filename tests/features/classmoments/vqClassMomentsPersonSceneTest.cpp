/*
 * Checks the contribution page, which lists a member's actions or, for user id 0, the daily values
 * of a class. A test sets the method's reply first, then open() pushes the page, and showRows()
 * adds up to twenty more rows from that one reply. Rows with a value of 0 are left out, so the
 * replies hold more rows than may appear and the tests count the cells.
 */
#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "features/classmoments/contribution/vqClassMomentsPersonScene.h"
#include "features/classmoments/contribution/vqContributionRows.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using classmoments_test::ClassMomentsFixture;

class ClassMomentsDetails : public ClassMomentsFixture {
protected:
    // The base is set up before start() signs the teacher in. A fatal failure here keeps the test
    // body from running.
    void SetUp() override {
        ClassMomentsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601)));
    }
    // Hides the fixture's own open(). The member is set before the scene is pushed, so the page
    // knows whom to ask for once it is entered.
    vqClassMomentsPersonScene* open(int userId) {
        vqClassMomentsPersonScene* page = vqClassMomentsPersonScene::create();
        EXPECT_NE(nullptr, page);
        if (page == nullptr)
            return nullptr;
        page->setMember(601, userId);
        harness.director().pushScene(CEasyScene::SceneHolding(page));
        harness.step();
        return page;
    }
    // The reasons shown, in order.
    static std::vector<std::string> Reasons(vqClassMomentsPersonScene* page) {
        // A cell without the label adds an empty entry, so positions still match the list.
        std::vector<std::string> shown;
        for (int i = 0; i < page->list()->GetCellCount(); ++i) {
            auto* label = FindChildAs<CLCText>(CLCBase::AsControl(page->list()->GetNodeAt(i)), "Label_35");
            shown.push_back(label ? label->text : "");
        }
        return shown;
    }
};

TEST(ClassMomentsContributionRows, TimesLoseTheirFractionAndValuesTheirSign) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The time is cut at the dot: text without one stays whole, and ".5" leaves nothing.
    const Case times[] = {{"2026-12-01 10:00:00.123", "2026-12-01 10:00:00"},
                          {"2026-12-01", "2026-12-01"},
                          {".5", ""},
                          {"", ""}};
    for (const Case& c : times)
        EXPECT_EQ(c.out, vqContributionRows::CutTime(c.in)) << c.in;
    EXPECT_EQ("+0", vqContributionRows::SignedValue(0));
    EXPECT_EQ("+12", vqContributionRows::SignedValue(12));
    EXPECT_EQ("-3", vqContributionRows::SignedValue(-3));
}

TEST_F(ClassMomentsDetails, AMembersRowsComeTwentyAtATimeWithoutRepeats) {
    // 45 rows worth showing, with a row of 0 after every fifth.
    std::string rows;
    // Eight groups of six give 40 rows worth showing and 8 zeros; five more rows make 45, 53 in
    // all. The reason is R plus `i` and so differs from row to row, which lets a repeated row be
    // noticed.
    for (int i = 0, shown = 0; shown < 45; ++i) {
        const bool zero = i % 6 == 5;
        rows += (i ? "," : "") +
                std::string(R"({"user_id":2002,"user_name":"P","in_time":"2026-12-01 10:00:00.)") +
                std::to_string(i) + R"(","reason":"R)" + std::to_string(i) + R"(","add_exp_value":)" +
                (zero ? "0" : (i % 2 ? "-1" : "2")) + "}";
        shown += zero ? 0 : 1;
    }
    setMethod("get_member_action_list_by_time",
              [rows](vqJson&) { return R"({"c":200,"v":{"v1":[)" + rows + R"(,7]}})"; });
    vqClassMomentsPersonScene* page = open(2002);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->list()->GetCellCount() == 20; }));
    ASSERT_TRUE(settle());
    const auto asked = calls("get_member_action_list_by_time");
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ(2002, asked[0].v->getInt("v2", 0));
    EXPECT_EQ(100, asked[0].v->getInt("v3", 0));
    auto* time = FindChildAs<CLCText>(CLCBase::AsControl(page->list()->GetNodeAt(0)), "Label_time");
    ASSERT_NE(nullptr, time);
    EXPECT_EQ("2026-12-01 10:00:00", time->text);

    page->showRows(false);
    EXPECT_EQ(40, page->list()->GetCellCount());
    page->showRows(false);
    // The last step brings the five rows left after 40.
    EXPECT_EQ(45, page->list()->GetCellCount());
    const std::vector<std::string> reasons = Reasons(page);
    EXPECT_EQ(reasons.size(), std::set<std::string>(reasons.begin(), reasons.end()).size()) << "no row twice";
    page->showRows(false);
    EXPECT_EQ(45, page->list()->GetCellCount()) << "the end was reached";

    page->list()->Fire(CListView::kShowPrev, nullptr, nullptr);
    harness.step();
    EXPECT_EQ(20, page->list()->GetCellCount()) << "pulled down: the first twenty again";
    EXPECT_EQ(reasons.front(), Reasons(page).front());
    EXPECT_EQ(1u, calls("get_member_action_list_by_time").size()) << "without a request";
}

TEST_F(ClassMomentsDetails, TheClassesDailyValuesAreAllReachable) {
    std::string rows;
    for (int i = 0; i < 30; ++i)
        rows += (i ? "," : "") + std::string(R"({"day_time":"2026-12-)") + std::to_string(i + 1) +
                R"(","action_name":"A)" + std::to_string(i) + R"(","add_value":)" + (i == 3 ? "0" : "10") +
                "}";
    // Thirty days with a single 0, at `i` 3, leave 29 rows: twenty at first, then nine. Unlike in
    // the member's reply, the rows sit directly in v.
    setMethod("get_dayvalue_groupby_action", [rows](vqJson&) { return R"({"c":200,"v":[)" + rows + "]}"; });
    vqClassMomentsPersonScene* page = open(0);
    ASSERT_NE(nullptr, page);
    ASSERT_TRUE(harness.stepUntil([&] { return page->list()->GetCellCount() == 20; }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, calls("get_dayvalue_groupby_action").size());
    EXPECT_EQ(601, calls("get_dayvalue_groupby_action")[0].v->getInt("v1", 0));
    page->showRows(false);
    EXPECT_EQ(29, page->list()->GetCellCount()) << "every day's value but the one of 0";
}

}  // namespace
