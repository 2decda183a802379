#include "tests/features/classmoments/ClassMomentsFixture.h"

#include "app/public/CAreaInfo.h"
#include "features/classmoments/ranking/vqClassMomentsTopScene.h"
#include "testing/RecordingUserList.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using classmoments_test::ClassMomentsFixture;

constexpr const char* kTexts = R"({"RscStrings":{"classspace_rank":"No.%d","classspace_rank_title":"%s|%s",
  "classspace_rank_no_mine":"No %s","classspace_rank_class":"class","classspace_rank_title_country":"Country",
  "classspace_fineness_class":"Classes","classspace_fineness_school":"Schools",
  "classspace_fineness_area":"Districts","classspace_range_area":"In district","classspace_range_city":"In city",
  "classspace_range_school":"In school","classspace_lvl_name":"%s %d","classspace_value_increase":"Growth","classspace_value_all":"Experience",
  "classspace_filter_member":"%d/%d/%d"}})";

std::string Item(int zoneId, int rank, int value, const char* extra = "") {
    return R"({"zone_id":)" + std::to_string(zoneId) + R"(,"zone_name":"Z)" + std::to_string(zoneId) +
           R"(","Ranking":)" + std::to_string(rank) + R"(,"sum_value":)" + std::to_string(value) +
           R"(,"school_name":"S","province_id":440000,"city_id":440100,"area_id":440106,"cnt_teacher":2,
           "cnt_student":2147483647,"cnt_parent":2147483647,"current_level_info":{"level_name":"L","exp_level":2}})" +
           extra;
}

std::string Items(int first, int count) {
    std::string items;
    for (int i = 0; i < count; ++i)
        items += (i ? "," : "") + Item(first + i, i + 1, 100 - i);
    return items;
}

class ClassMomentsRankings : public ClassMomentsFixture {
protected:
    void SetUp() override {
        ClassMomentsFixture::SetUp();
        CAreaInfo* province = session.addArea(440000, 1, "Canton");
        CAreaInfo* city = session.addArea(440100, 2, "Harbour", province);
        session.addArea(440106, 3, "Riverside", city);
        session.addArea(440103, 3, "Hillside", city);
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::teacher(1001).inClass(601), kTexts));
    }
    void answer(std::function<std::string(vqJson&)> reply) { setMethod("GetZoneRanking", std::move(reply)); }
    vqClassMomentsTopScene* open(int level, int province, int city, int district, int school, int classId) {
        cocos2d::CCScene* scene =
            vqClassMomentsTopScene::sceneFor(0, province, city, district, school, classId, level);
        EXPECT_NE(nullptr, scene);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return static_cast<vqClassMomentsTopScene*>(scene->getUserData());
    }
    bool loaded(vqClassMomentsTopScene* screen, int pages) {
        const bool done =
            harness.stepUntil([&] { return !screen->loading() && screen->pagesLoaded() >= pages; });
        return settle() && done;
    }
    // The names of the list's rows, in order.
    static std::vector<std::string> Rows(vqClassMomentsTopScene* screen) {
        std::vector<std::string> names;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
            CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(i));
            names.push_back(row ? row->name : "?");
        }
        return names;
    }
    static CLCBase* RowAt(vqClassMomentsTopScene* screen, int index) {
        return CLCBase::AsControl(screen->list()->GetNodeAt(index));
    }
    static std::string Text(CLCBase* row, const char* name) {
        auto* label = FindChildAs<CLCText>(row, name);
        return label ? label->text : "<none>";
    }
    static bool Shown(CLCBase* row, const char* name) {
        CLCBase* part = row ? row->FindByName(name) : nullptr;
        return part && part->isVisible();
    }
    void tapRow(vqClassMomentsTopScene* screen, int index) {
        screen->list()->Fire(CListView::kRowTapped, RowAt(screen, index), nullptr);
        harness.step();
    }
    vqtest::RecordingUserList userList;
    vqtest::ScopedService<vqUserDatabaseServices> userListRegistered{userList};
};

TEST_F(ClassMomentsRankings, RepliesBecomeRowsInTheirOrder) {
    struct Case {
        const char* what;
        int level, province, city, district, school, classId;
        std::string reply;
        std::vector<std::string> head;
        size_t ranked;
        std::string title, notice;
    };
    const std::string twenty = Items(700, 20);
    const Case cases[] = {
        {"own class and a full page",
         0,
         440000,
         440100,
         440106,
         501,
         601,
         R"({"c":200,"v":{"v2":[)" + Item(601, 7, 5) + R"(],"v1":[)" + twenty + "]}}",
         {"Panel_119", "Panel_118", "Panel_class_ranking", "Panel_36"},
         20,
         "|S",
         ""},
        {"own class not ranked",
         0,
         440000,
         440100,
         440106,
         501,
         601,
         R"({"c":200,"v":{"v1":[]}})",
         {"Panel_119", "Panel_118", "Panel_tap_no", "Panel_36"},
         0,
         "|",
         "No class"},
        {"own province not ranked",
         4,
         440000,
         0,
         0,
         0,
         0,
         R"({"c":200,"v":{"v1":[1,"x",)" + Item(440000, 1, 3) + "]}}",
         {"Panel_119", "Panel_118", "Panel_tap_no", "Panel_36"},
         1,
         "Country|",
         ""},
    };
    for (const Case& c : cases) {
        const std::string reply = c.reply;
        answer([reply](vqJson& v) {
            return v.getInt("PageIndex", 0) == 1 ? reply : R"({"c":200,"v":{"v1":[]}})";
        });
        vqClassMomentsTopScene* screen = open(c.level, c.province, c.city, c.district, c.school, c.classId);
        ASSERT_NE(nullptr, screen);
        ASSERT_TRUE(loaded(screen, 1)) << c.what;
        std::vector<std::string> rows = Rows(screen);
        ASSERT_EQ(c.head.size() + c.ranked, rows.size()) << c.what;
        EXPECT_EQ(c.head, std::vector<std::string>(rows.begin(), rows.begin() + c.head.size())) << c.what;
        EXPECT_EQ(c.title, Text(RowAt(screen, 0), "Label_119")) << c.what;
        if (c.head[2] == "Panel_tap_no")
            EXPECT_EQ(c.notice, Text(RowAt(screen, 2), "Label_112")) << c.what;
        else
            EXPECT_TRUE(Shown(RowAt(screen, 2), "Image_224s") && !Shown(RowAt(screen, 2), "Image_224"))
                << c.what;
        if (c.ranked) {
            // A following empty page adds nothing and stops paging.
            ASSERT_TRUE(screen->requestRanking());
            ASSERT_TRUE(loaded(screen, 2)) << c.what;
            EXPECT_EQ(rows, Rows(screen)) << c.what;
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMomentsRankings, RanksValuesAndRegionLinesShowByTheirRules) {
    answer([](vqJson& v) {
        if (v.getInt("DataZoneType", 0) == 3)
            return R"({"c":200,"v":{"v1":[)" + Item(440106, 1, 9) + "," + Item(440103, 4, 8) + "]}}";
        return R"({"c":200,"v":{"v1":[)" + Item(601, 2, -3) + "," + Item(602, 12, 0) + "]}}";
    });
    vqClassMomentsTopScene* screen = open(0, 440000, 440100, 440106, 501, 601);
    ASSERT_TRUE(loaded(screen, 1));
    const int first = static_cast<int>(Rows(screen).size()) - 2;
    struct Case {
        int offset;
        const char* medal;
        std::string rankText, valueLabel, hiddenValue;
    };
    const Case cases[] = {{0, "Image_101", "<hidden>", "Label_shuzi_0", "Label_shuzi"},
                          {1, nullptr, "No.12", "Label_shuzi", "Label_shuzi_0"}};
    for (const Case& c : cases) {
        CLCBase* row = RowAt(screen, first + c.offset);
        for (const char* medal : {"Image_100", "Image_101", "Image_102"})
            EXPECT_EQ(c.medal && std::string(c.medal) == medal, Shown(row, medal)) << c.offset << medal;
        EXPECT_EQ(c.rankText, Shown(row, "Label_15") ? Text(row, "Label_15") : "<hidden>") << c.offset;
        if (auto* rank = FindChildAs<CLCText>(row, "Label_15"); rank && rank->isVisible()) {
            EXPECT_EQ(2, rank->hAlign) << "a rank beyond the medals is right-aligned";
        }
        EXPECT_TRUE(Shown(row, c.valueLabel.c_str())) << c.offset;
        EXPECT_FALSE(Shown(row, c.hiddenValue.c_str())) << c.offset;
        EXPECT_EQ("4294967296", Text(row, "Label_zongshu")) << "the member sum does not wrap";
        EXPECT_FALSE(Shown(row, "Label_guishu_1")) << "no region line inside a school";
    }

    // Districts of a city: no region line, and the row is shorter than its template.
    screen->onMenuButton(12);
    ASSERT_TRUE(loaded(screen, 1));
    screen->onMenuButton(3);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_EQ(2, screen->filter().level);
    EXPECT_EQ(2, screen->filter().scope);
    CLCBase* district = RowAt(screen, static_cast<int>(Rows(screen).size()) - 1);
    EXPECT_EQ("Panel_area", district->name);
    EXPECT_EQ("Hillside", Text(district, "Label_16"));
    EXPECT_FALSE(Shown(district, "Label_guishu_1"));
    EXPECT_LT(district->getContentSize().height, 200.0f);
}

TEST_F(ClassMomentsRankings, TapsDrillDownAndAClassOpensItsMoments) {
    answer([](vqJson& v) {
        switch (v.getInt("DataZoneType", 0)) {
            case 3:
                return R"({"c":200,"v":{"v1":[)" + Item(440106, 1, 9) + "]}}";
            case 4:
                return R"({"c":200,"v":{"v1":[)" + Item(501, 1, 9) + "]}}";
            default:
                return R"({"c":200,"v":{"v1":[)" + Item(602, 1, 9) + "]}}";
        }
    });
    vqClassMomentsTopScene* screen = open(3, 440000, 440100, 0, 0, 0);
    ASSERT_TRUE(loaded(screen, 1));
    screen->onMenuButton(3);
    ASSERT_TRUE(loaded(screen, 1));
    const int last = static_cast<int>(Rows(screen).size()) - 1;
    tapRow(screen, last);
    ASSERT_TRUE(loaded(screen, 1));
    auto asked = calls("GetZoneRanking");
    EXPECT_EQ(4, asked.back().v->getInt("DataZoneType", 0));
    EXPECT_EQ(3, asked.back().v->getInt("SearchZoneType", 0));
    EXPECT_EQ(440106, asked.back().v->getInt("SearchZoneId", 0));
    EXPECT_EQ(440100, screen->filter().selected.city);
    EXPECT_EQ(440000, screen->filter().selected.province);
    tapRow(screen, static_cast<int>(Rows(screen).size()) - 1);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_EQ(501, calls("GetZoneRanking").back().v->getInt("SearchZoneId", 0));
    EXPECT_EQ(0, screen->filter().level);

    tapRow(screen, static_cast<int>(Rows(screen).size()) - 1);
    ASSERT_TRUE(
        harness.stepUntil([&] { return harness.director().getRunningScene()->getUserData() != screen; }));
    EXPECT_NE(nullptr, dynamic_cast<vqClassMomentsScene*>(static_cast<cocos2d::CCObject*>(
                           harness.director().getRunningScene()->getUserData())));
    ASSERT_FALSE(userList.storedGroupIds.empty());
    EXPECT_EQ(602, userList.storedGroupIds.back());
    ASSERT_TRUE(settle());
    harness.director().popScene();
    harness.step();
    ASSERT_TRUE(settle());
}

TEST_F(ClassMomentsRankings, AMenusGroundLiesBehindItsVisibleButtonsOnly) {
    answer([](vqJson&) { return std::string(R"({"c":200,"v":{"v1":[]}})"); });
    struct Case {
        const char* what;
        int level, province, city, district, school;
    };
    const Case cases[] = {{"classes, every scope", 0, 440000, 440100, 440106, 501},
                          {"schools of a district", 1, 440000, 440100, 440106, 0},
                          {"cities of a province", 3, 440000, 0, 0, 0}};
    struct Menu {
        const char* ground;
        int firstId, lastId;
    };
    const Menu menus[] = {{"Image_44", 1, 6}, {"Image_46", 10, 14}};
    for (const Case& c : cases) {
        vqClassMomentsTopScene* screen = open(c.level, c.province, c.city, c.district, c.school, 0);
        ASSERT_TRUE(loaded(screen, 1)) << c.what;
        for (const Menu& menu : menus) {
            float bottom = 1e9f, top = -1e9f;
            for (int id = menu.firstId; id <= menu.lastId; ++id) {
                CLCBase* button = screen->menuButton(id);
                if (button && button->isVisible()) {
                    bottom = std::min(bottom, button->getPositionY());
                    top = std::max(top, button->getPositionY() + button->getContentSize().height);
                }
            }
            CLCBase* ground = CLCBase::AsControl(screen->FindControl(menu.ground));
            ASSERT_NE(nullptr, ground) << c.what;
            EXPECT_FLOAT_EQ(bottom, ground->getPositionY()) << c.what << menu.ground;
            EXPECT_FLOAT_EQ(top,
                            ground->getPositionY() + ground->getContentSize().height * ground->getScaleY())
                << c.what << menu.ground;
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(ClassMomentsRankings, MenusHoldTheListAndChoicesDuringALoadWaitForIt) {
    answer([](vqJson& v) {
        return R"({"c":200,"v":{"v1":[)" + Items(v.getInt("PageIndex", 1) * 100, 20) + "]}}";
    });
    vqClassMomentsTopScene* screen = open(0, 440000, 440100, 440106, 501, 601);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_TRUE(screen->listTakesTouches());
    // A closed menu's buttons take no taps; an open one's do.
    click(screen->menuButton(9));
    EXPECT_EQ(vqClassRankingFilter::kWeekly, screen->filter().period);
    EXPECT_EQ(1u, calls("GetZoneRanking").size());
    // Taps as the user makes them: the tab opens its menu, a button of it chooses.
    tap(named("CheckBox_total"));
    EXPECT_EQ(vqClassMomentsTopScene::kPeriodTab, screen->openMenu());
    tap(screen->menuButton(8));
    EXPECT_EQ(vqClassRankingFilter::kMonthly, screen->filter().period);
    EXPECT_EQ(-1, screen->openMenu());
    ASSERT_TRUE(loaded(screen, 1));
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 2));
    for (int tab = 0; tab < 3; ++tab) {
        screen->onFilterTabTapped(tab);
        EXPECT_EQ(tab, screen->openMenu());
        EXPECT_FALSE(screen->listTakesTouches()) << tab;
    }
    screen->onFilterTabTapped(2);
    EXPECT_EQ(-1, screen->openMenu());
    EXPECT_TRUE(screen->listTakesTouches());
    screen->onFilterTabTapped(1);
    screen->onMenuBackgroundTapped(1);
    EXPECT_EQ(-1, screen->openMenu());
    EXPECT_TRUE(screen->listTakesTouches());

    // A later page is loading when the period changes: that page is dropped and page 1 of the new period
    // follows it.
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod = "GetZoneRanking";
    }
    ASSERT_TRUE(screen->requestRanking());
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 3));
    screen->list()->Fire(CListView::kShowNext, nullptr, nullptr);
    harness.step();
    screen->onFilterTabTapped(2);
    screen->onMenuButton(9);
    EXPECT_EQ(-1, screen->openMenu());
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod.clear();
    }
    server.release();
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 4));
    ASSERT_TRUE(loaded(screen, 1));
    const auto asked = calls("GetZoneRanking");
    ASSERT_EQ(4u, asked.size()) << "the next-page event sent nothing";
    EXPECT_EQ(1, asked.back().v->getInt("OrderType", 0));
    EXPECT_EQ(1, asked.back().v->getInt("PageIndex", 0));
    EXPECT_EQ(1, screen->pagesLoaded());
    CLCBase* first = RowAt(screen, static_cast<int>(Rows(screen).size()) - 20);
    EXPECT_EQ("Z100", Text(first, "Label_class"));
    // The overall value sits beside its wider caption and stays inside its row.
    CLCBase* value = first->FindByName("Label_shuzi");
    ASSERT_NE(nullptr, value);
    EXPECT_TRUE(Shown(first, "Label_shuzi"));
    EXPECT_EQ("100", Text(first, "Label_shuzi"));
    EXPECT_LE(value->getPositionX() + value->getContentSize().width, first->getContentSize().width);
    CLCBase* caption = first->FindByName("Label_gongxianzengzhang");
    ASSERT_NE(nullptr, caption);
    EXPECT_LE(caption->getPositionX() + caption->getContentSize().width, value->getPositionX());
}

TEST_F(ClassMomentsRankings, ATapWhileALaterPageLoadsDrillsDownOnceThatPageIsDropped) {
    answer([](vqJson& v) {
        const int kind = v.getInt("DataZoneType", 0);
        return R"({"c":200,"v":{"v1":[)" + Item(kind == 3 ? 440106 : 501, 1, 9) + "]}}";
    });
    vqClassMomentsTopScene* screen = open(2, 440000, 440100, 0, 0, 0);
    ASSERT_TRUE(loaded(screen, 1));
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod = "GetZoneRanking";
    }
    // The touch that brings the list's end into view asks for page 2 before its tap arrives.
    ASSERT_TRUE(screen->requestRanking());
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 2));
    tapRow(screen, static_cast<int>(Rows(screen).size()) - 1);
    EXPECT_EQ(2u, calls("GetZoneRanking").size()) << "one request at a time";
    {
        std::lock_guard<std::mutex> lock(mutex);
        holdMethod.clear();
    }
    server.release();
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 3));
    ASSERT_TRUE(loaded(screen, 1));
    const auto asked = calls("GetZoneRanking");
    EXPECT_EQ(4, asked.back().v->getInt("DataZoneType", 0));
    EXPECT_EQ(440106, asked.back().v->getInt("SearchZoneId", 0));
    EXPECT_EQ(1, asked.back().v->getInt("PageIndex", 0));
    EXPECT_EQ("Z501", Text(RowAt(screen, static_cast<int>(Rows(screen).size()) - 1), "Label_16"));
}

// The first page waits behind the waiting box; later pages load under the list's own spinner.
TEST_F(ClassMomentsRankings, OnlyTheFirstPageShowsTheWaitingBox) {
    const std::string page = R"({"c":200,"v":{"v1":[)" + Items(700, 20) + "]}}";
    answer([page](vqJson&) { return page; });
    vqClassMomentsTopScene* screen = open(0, 440000, 440100, 440106, 501, 601);
    ASSERT_NE(nullptr, screen);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_EQ(1, dialogs.waitingShows);
    EXPECT_FALSE(dialogs.waitingShown);
    screen->list()->Fire(CListView::kShowNext, nullptr, nullptr);
    ASSERT_TRUE(waitForCalls("GetZoneRanking", 2));
    ASSERT_TRUE(loaded(screen, 2));
    EXPECT_EQ(1, dialogs.waitingShows);
}

}  // namespace
