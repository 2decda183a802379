/*
 * Exercises the statistics tab of a campaign: which table a viewer gets first, how it pages and
 * drills down, and what can be taken out of it. Each test prepares the viewer's areas, powers or
 * school and the server's reply before it opens the tab, because the first request follows from
 * them. Tapping a count pushes a finer table onto the view's stack, and the up button goes back
 * and loads the table above anew. Tests wait until the view's state is 1, which it reaches once a
 * page shorter than 100 rows has ended the list. Requests are recorded for the whole test, so they
 * are picked by their index.
 */
#include "features/newcampaign/statistics/vqCampcntStatView.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/newcampaign/content/vqCampaignContentScene.h"
#include "features/newcampaign/statistics/vqClassStatView.h"
#include "features/newcampaign/works/vqCapWorkListScene.h"
#include "runtime/vqGlobalParams.h"
#include "testing/RecordingPersonInfo.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/newcampaign/CampaignWorksFixture.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kStat = "/rest/activity/statictics.ashx";
constexpr const char* kJoin = "/rest/activity/api/classes/join";
using View = vqCampcntStatView;

// Builds one row of the server's reply. The counts run from the smallest unit to the largest, so
// Row(440000, 4, 0, 0, 3, 2, 1) means 4 works, 3 schools, 2 counties and 1 city.
std::string Row(int id, int amount, int members = 0, int classes = 0, int schools = 0, int counties = 0,
                int cities = 0) {
    return R"({"obj_id": )" + std::to_string(id) + R"(, "amount": )" + std::to_string(amount) +
           R"(, "members": )" + std::to_string(members) + R"(, "cnt_class": )" + std::to_string(classes) +
           R"(, "cnt_school": )" + std::to_string(schools) + R"(, "cnt_county": )" + std::to_string(counties) +
           R"(, "cnt_city": )" + std::to_string(cities) + "}";
}

// Joins the rows with commas into a successful reply; without rows the data is an empty array,
// which the view takes as the end of the list.
std::string Page(const std::vector<std::string>& rows) {
    std::string body = R"({"result": 0, "data": [)";
    for (size_t i = 0; i < rows.size(); ++i)
        body += (i ? "," : "") + rows[i];
    return body + "]}";
}

// The ids come in display order and include the total row, so a test can check its place among the
// others.
std::vector<int> RowIds(const View* view) {
    std::vector<int> ids;
    for (const View::StatData* row : view->rows())
        ids.push_back(row->objId);
    return ids;
}

class CampaignStatisticsTab : public vqtest::CampaignWorksFixture {
protected:
    void SetUp() override {
        vqtest::CampaignWorksFixture::SetUp();
        installTextTables(R"({"RscStrings": {"hw_full_country": "Nation", "common_province": "Province",
            "common_city": "City", "common_county": "County", "common_school": "School", "common_class": "Class",
            "campaign_stat_count": "Members", "campaign_stat_works": "Works", "labeltxt_stat_other": "Other",
            "Vqzo_Statics_Total": "Total", "hw_stu_submit": "Handed in", "hw_stu_unsubmit": "Not yet",
            "campaign_stat_download_table": "Table", "campaign_stat_download_works": "Works",
            "campaign_stat_download_worksdetail": "List", "campaign_stat_download_classaward": "Class awards",
            "campaign_stat_download_schoolaward": "School awards",
            "campaign_stat_download_countyaward": "County awards"}})");
    }
    void TearDown() override {
        // Global parameters outlive a single test, so the admin flag has to go before another
        // viewer is set up.
        RemoveGlobalParam("admin_mode");
        if (school)
            school->release();
        vqtest::CampaignWorksFixture::TearDown();
    }
    // The tab of a campaign on its content scene, entered.
    View* statView(const std::string& campaign = R"({"active_id": 5, "active_name": "Reading", "create_user": 1001})") {
        CampaignData* record = vqtest::CampaignOf(campaign);
        cocos2d::CCScene* scene = vqCampaignContentScene::scene(record);
        // The scene keeps its screen as an untyped pointer. It has to be cast back to CCObject
        // first, since dynamic_cast cannot start from void*.
        content = dynamic_cast<vqCampaignContentScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        // The scene is pushed and stepped once before the tab is created on it, so the content
        // screen is already running when the tab joins it.
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        View* view = View::create(content);
        EXPECT_NE(view, nullptr);
        if (!view)
            return nullptr;
        view->setContentSize(cocos2d::CCSize(1080, 1500));
        content->addChild(view, 100);
        harness.step();
        return view;
    }
    // Counts requests to one path since the test began, so callers pass a running total.
    bool asked(const char* path, size_t count) {
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; });
    }
    // A province manager's nation-wide table is the easiest to drill: the areas are known.
    void nationalManager() {
        // The areas form one chain: nation 0, province 440000, city 440100 and county 440106. The
        // power over area 0 makes the viewer start at the nation.
        session.addArea(0, 0, "Nation");
        CAreaInfo* province = session.addArea(440000, 1, "Guangdong");
        CAreaInfo* city = session.addArea(440100, 2, "Guangzhou", province);
        session.addArea(440106, 3, "Tianhe", city);
        session.powers[1036] = {{0}, {}};
    }
    void ownSchool(int zoneId) {
        // The fixture owns this object and the session only points to it. TearDown releases one
        // school, so a test may call this once.
        school = new CSchoolInfo(nullptr);
        school->m_nZoneId = zoneId;
        session.school = school;
    }

    vqCampaignContentScene* content = nullptr;
    CSchoolInfo* school = nullptr;
    vqtest::RecordingPlatform platform;
    // Comes after platform so that the registration ends before the recorded platform is
    // destroyed.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
};

// Each case shows how a viewer's rights become the three request fields. Power over city 440100
// asks for parent 440100 at level city, grouped by county, while a teacher with only a school gets
// its classes. Where the start is the whole nation, the level stays empty and the parent is 0.
TEST_F(CampaignStatisticsTab, TheTableStartsAtTheHighestLevelTheViewerMaySee) {
    enum Viewer { kPower, kAdminMode, kOwnSchool, kNobody };
    const struct {
        const char* name;
        Viewer viewer;
        int powerArea;
        const char* parent;
        const char* level;
        const char* group;
    } cases[] = {
        {"nation power", kPower, 0, "0", "", "province"},
        {"city power", kPower, 440100, "440100", "city", "county"},
        {"county power", kPower, 440106, "440106", "county", "school_id"},
        {"admin mode", kAdminMode, 0, "0", "", "province"},
        {"own school", kOwnSchool, 0, "501", "school_id", "class_id"},
        {"nobody", kNobody, 0, nullptr, nullptr, nullptr},
    };
    // Static because the parameter stores the address of the flag, which must stay valid as long
    // as the parameter is set.
    static int adminFlag = 1;
    nationalManager();
    server.on("POST", kStat, vqtest::jsonReply(Page({})));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switchTo(vqtest::SessionUser::teacher(1001).inClass(601, 501));
        // The admin flag and the school of the case before are taken away, so only the rights
        // named by this case decide the result.
        RemoveGlobalParam("admin_mode");
        session.school = nullptr;
        // Earlier cases have left requests behind; the number so far is also the index of the
        // first request this case sends.
        const size_t before = server.requestsTo(kStat).size();
        if (c.viewer == kPower) {
            session.powers[1036] = {{c.powerArea}, {}};
        } else if (c.viewer == kAdminMode) {
            SetGlobalParam("admin_mode", &adminFlag);
        } else if (c.viewer == kOwnSchool) {
            ownSchool(501);
        }
        View* view = statView();
        ASSERT_NE(view, nullptr);
        if (!c.parent) {
            // There is nothing to wait for here, so a few steps give an unwanted request the
            // chance to appear.
            harness.steps(5);
            EXPECT_EQ(server.requestsTo(kStat).size(), before) << "no table, no request";
            EXPECT_EQ(view->numberOfCells(view->grid()), 0u);
            continue;
        }
        ASSERT_TRUE(asked(kStat, before + 1));
        const vqtest::RecordedRequest request = server.requestsTo(kStat)[before];
        EXPECT_EQ(request.formValue("active"), "5");
        EXPECT_EQ(request.formValue("p"), "1");
        EXPECT_EQ(request.formValue("size"), "100");
        EXPECT_EQ(request.formValue("parent_id"), c.parent);
        EXPECT_EQ(request.formValue("level"), c.level);
        EXPECT_EQ(request.formValue("group"), c.group);
        // The scene is popped so that the next case opens its tab on a stack without this one.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(CampaignStatisticsTab, AFullPageAsksTheNextAndTheTotalRowSumsTheFirstRowsOnce) {
    nationalManager();
    std::vector<std::string> full;
    // Exactly 100 rows match the page size of 100, which tells the view that another page may
    // follow.
    for (int i = 1; i <= 100; ++i)
        full.push_back(Row(i, 2, 0, 1, 1, 1, 1));
    server.on("POST", kStat, [&](const vqtest::RecordedRequest& request) {
        if (request.formValue("p") == "1")
            return vqtest::jsonReply(Page(full));
        // The second page has two rows. Id 0 stands for the others row, and its amount of 3 must
        // not reach the total.
        return vqtest::jsonReply(Page({Row(0, 3, 0, 0, 2), Row(101, 5, 0, 0, 1)}));
    });
    View* view = statView();
    ASSERT_TRUE(asked(kStat, 1));
    // The 100 rows of the page plus the total row make 101, so the total sits at index 100.
    ASSERT_TRUE(harness.stepUntil([&] { return view->rows().size() == 101; }));
    const View::StatData* total = view->rows()[100];
    EXPECT_EQ(total->objId, View::kTotalRow);
    // 100 rows of 2 works give 200, and 100 rows of 1 school give 100.
    EXPECT_EQ(total->amount, 200);
    EXPECT_EQ(total->cntSchool, 100);
    // Scrolled to the end, the loading cell asks for page 2.
    ASSERT_TRUE(harness.stepUntil([&] {
        // The offset is set again on every step until the second request has gone out, so the
        // scroll cannot be lost to a layout that comes later.
        view->grid()->setContentOffset(cocos2d::CCPoint(0, 0));
        return server.requestsTo(kStat).size() >= 2;
    }));
    EXPECT_EQ(server.requestsTo(kStat)[1].formValue("p"), "2");
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    const std::vector<int> ids = RowIds(view);
    EXPECT_EQ(std::vector<int>(ids.end() - 3, ids.end()), (std::vector<int>{-1, 0, 101}))
        << "later rows follow the total, which keeps its sums";
    // Adding the second page would have made it 200 + 3 + 5 = 208.
    EXPECT_EQ(view->rows()[100]->amount, 200);
    harness.steps(5);
    EXPECT_EQ(server.requestsTo(kStat).size(), 2u) << "a short page ends the list";

    // Neither the others row nor the total row drills down.
    view->OnCellTapped(view->rows()[100], View::kSchool);
    view->OnCellTapped(view->rows()[101], View::kSchool);
    // A stack of one means that no table was pushed by either tap.
    EXPECT_EQ(view->stack().size(), 1u);
}

TEST_F(CampaignStatisticsTab, AnEmptyFirstPageEndsTheListWithoutATotalRow) {
    ownSchool(501);
    server.on("POST", kStat, vqtest::jsonReply(Page({})));
    View* view = statView();
    // An empty page is shorter than 100 rows, so the list ends at once; with no rows to sum, no
    // total row is added either.
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    EXPECT_TRUE(view->rows().empty());
    EXPECT_EQ(view->numberOfCells(view->grid()), 0u);
}

TEST_F(CampaignStatisticsTab, ACountDrillsDownTheUpButtonReturnsAndALateReplyOfTheTableBeforeIsDropped) {
    nationalManager();
    // Row 999 appears in no other reply, so its id in the list would give the late reply away.
    vqtest::CannedReply late = vqtest::jsonReply(Page({Row(999, 1, 0, 0, 1, 1, 1)}));
    server.on("POST", kStat, [&](const vqtest::RecordedRequest& request) {
        // The reply depends on the group asked for: provinces for the first table, a county row
        // for the drill below it.
        if (request.formValue("group") == "province")
            return vqtest::jsonReply(Page({Row(440000, 4, 0, 0, 2, 1, 1)}));
        return vqtest::jsonReply(Page({Row(440106, 4, 0, 0, 2)}));
    });
    View* view = statView();
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    // The county count of a province row: the counties of that province.
    view->OnCellTapped(view->rows()[0], View::kCounty);
    ASSERT_TRUE(asked(kStat, 2));
    const vqtest::RecordedRequest drill = server.requestsTo(kStat)[1];
    // The tapped row becomes the parent and its own level the request's level, while the tapped
    // column chooses the group. A county tap on province 440000 thus skips the city level.
    EXPECT_EQ(drill.formValue("parent_id"), "440000");
    EXPECT_EQ(drill.formValue("level"), "province");
    EXPECT_EQ(drill.formValue("group"), "county");
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    EXPECT_EQ(RowIds(view), (std::vector<int>{440106, -1}));
    EXPECT_EQ(view->Columns(), (std::vector<int>{View::kSchool, View::kWorks}));
    // The up button shows only while there is a table to go back to: visible here on the second
    // table, hidden again on the first.
    EXPECT_TRUE(view->header()->FindByName("Button_c")->isVisible());

    // Up while the schools of the next drill are on their way: their reply must not join the counties.
    late.holdUntilReleased = true;
    server.on("POST", kStat, late);
    view->OnCellTapped(view->rows()[0], View::kSchool);
    // The held request must have reached the server before the reply is replaced below; otherwise
    // the drill itself could get the new reply.
    ASSERT_TRUE(asked(kStat, 3));
    EXPECT_EQ(server.requestsTo(kStat)[2].formValue("group"), "school_id");
    // Going up loads the counties again, and this reply serves that request while the one for the
    // schools is still held.
    server.on("POST", kStat, vqtest::jsonReply(Page({Row(440106, 4, 0, 0, 2)})));
    view->OnUpClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1 && !view->rows().empty(); }));
    // Only now does the reply for the abandoned table arrive. The steps let it be handled, and the
    // rows must stay as they were.
    server.release();
    harness.steps(10);
    // Two tables remain: the provinces and the counties reached from them.
    EXPECT_EQ(view->stack().size(), 2u);
    EXPECT_EQ(RowIds(view), (std::vector<int>{440106, -1}));

    // Set before the next up, because returning to the provinces sends a fresh request.
    server.on("POST", kStat, vqtest::jsonReply(Page({Row(440000, 4, 0, 0, 2, 1, 1)})));
    view->OnUpClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1 && !view->rows().empty(); }));
    EXPECT_EQ(RowIds(view), (std::vector<int>{440000, -1}));
    EXPECT_FALSE(view->header()->FindByName("Button_c")->isVisible());
    view->OnUpClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(view->stack().size(), 1u) << "the first table stays";
}

TEST_F(CampaignStatisticsTab, TheColumnsRunFromTheChildLevelDownToTheWorks) {
    const struct {
        int child;
        std::vector<int> columns;
    } cases[] = {
        {View::kProvince, {View::kCity, View::kCounty, View::kSchool, View::kWorks}},
        {View::kCounty, {View::kSchool, View::kWorks}},
        {View::kSchool, {View::kClass, View::kWorks}},
        {View::kClass, {View::kMembers, View::kWorks}},
    };
    nationalManager();
    // One reply serves all levels. Its row has no zero count, so every column can be tapped to
    // drill on.
    server.on("POST", kStat, vqtest::jsonReply(Page({Row(440000, 4, 3, 2, 2, 1, 1)})));
    View* view = statView();
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        // The provinces are on screen from the start. Each later case taps the first row of the
        // table before it, so the order of the cases is the path down and cannot be changed
        // freely.
        if (view->shown().child != c.child) {
            view->OnCellTapped(view->rows()[0], c.child);
            ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
        }
        EXPECT_EQ(view->Columns(), c.columns);
    }
}

TEST_F(CampaignStatisticsTab, TheSavedTableHoldsTheNodeTheHeaderAndOneLinePerRow) {
    nationalManager();
    // This area name starts with an equals sign to show that the saved table puts an apostrophe
    // before it.
    session.addArea(110000, 1, "=Beijing");
    server.on("POST", kStat, vqtest::jsonReply(Page({Row(440000, 4, 0, 0, 3, 2, 1), Row(110000, 1, 0, 0, 1, 1, 1),
                                                     Row(0, 2, 0, 0, 1)})));
    platform.savePath = "/tmp/saved.csv";
    // The colon, quotes, angle brackets and slash each turn into one space in the suggested file
    // name. Before "all" that makes four, counting the space already there, and after it three.
    View* view = statView(R"({"active_id": 5, "active_name": "Read: \"<all>\"/", "create_user": 1001})");
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    EXPECT_TRUE(view->SaveTableCsv());
    ASSERT_EQ(platform.savedDocuments.size(), 1u);
    // The name of the shown area comes first, then an empty line, the column titles and the rows.
    // The total adds up each column: cities 1+1+0=2, counties 2+1+0=3, schools 3+1+1=5 and works
    // 4+1+2=7. Area id 0 is printed as Other.
    EXPECT_EQ(platform.savedDocuments[0],
              "\xEF\xBB\xBFNation\r\n\r\n"
              "Province,City,County,School,Works\r\n"
              "Guangdong,1,2,3,4\r\n"
              "'=Beijing,1,1,1,1\r\n"
              "Other,0,0,1,2\r\n"
              "Total,2,3,5,7\r\n");
    EXPECT_EQ(platform.saveNames, std::vector<std::string>{"Read    all   (Nation)_table.csv"});
}

TEST_F(CampaignStatisticsTab, TheMembersOfAClassRowOpenTheClassViewAndTheWorksOpenTheFilteredList) {
    ownSchool(501);
    server.on("POST", kStat, vqtest::jsonReply(Page({Row(601, 3, 2)})));
    // The y list holds the members who handed in and the n list those who did not. The 0 among the
    // former must be left out.
    server.on("GET", kJoin, vqtest::jsonReply(R"({"result": 0, "data": {"y": [2001, 0, 2002], "n": [2003]}})"));
    View* view = statView();
    ASSERT_TRUE(harness.stepUntil([&] { return view->state() == 1; }));
    EXPECT_EQ(view->Columns(), (std::vector<int>{View::kMembers, View::kWorks}));
    view->OnCellTapped(view->rows()[0], View::kMembers);
    ASSERT_NE(view->classView(), nullptr);
    ASSERT_TRUE(asked(kJoin, 1));
    EXPECT_EQ(server.requestsTo(kJoin)[0].query, "active=5&cls=601");
    auto* members = static_cast<View::vqClassStatView*>(view->classView());
    // Waiting for the n list is enough, as both lists come in the same reply.
    ASSERT_TRUE(harness.stepUntil([&] { return !members->missing().empty(); }));
    EXPECT_EQ(members->submitted(), (std::vector<int>{2001, 2002})) << "a zero id is nobody";
    EXPECT_EQ(members->missing(), std::vector<int>{2003});
    // With the class view open, the up button closes that view and shows the table again.
    view->OnUpClicked(CLCButton::kEventClicked, nullptr, nullptr, nullptr);
    EXPECT_EQ(view->classView(), nullptr);
    EXPECT_TRUE(view->grid()->isVisible());

    // The works count leads to another scene. The class id of the row, 601, arrives there as the
    // filter.
    view->OnCellTapped(view->rows()[0], View::kWorks);
    harness.steps(2);
    vqCapWorkListScene* works =
        vqCapWorkListScene::screenOf(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    ASSERT_NE(works, nullptr);
    EXPECT_EQ(works->classFilter(), 601);
    EXPECT_EQ(GetGlobalParam(vqCapWorkListScene::kParentSchoolParam), nullptr) << "handed over, then removed";
}

TEST_F(CampaignStatisticsTab, TheDownloadMenuOffersTheTableTheWorksAndEachAwardLevel) {
    ownSchool(501);
    server.on("POST", kStat, vqtest::jsonReply(Page({})));
    // The role 1792 is 0x700, the sum of 0x100, 0x200 and 0x400, so all three award levels are
    // offered, each with its own menu entry.
    View* view = statView(R"({"active_id": 5, "active_name": "Reading", "create_user": 1001, "award_role": 1792})");
    EXPECT_EQ(view->menuTexts(),
              (std::vector<std::string>{"Table", "Works", "List", "Class awards", "School awards", "County awards"}));
    EXPECT_EQ(view->menuAwards(), (std::vector<int>{0x100, 0x200, 0x400}));
    // An award entry starts the export of that level: its folder is asked for.
    view->OnMenuChosen(4, nullptr);
    EXPECT_EQ(platform.folderChoices.size(), 1u);
}

}  // namespace
