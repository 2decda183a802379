/*
 * Drives the report list screen against canned server replies and checks its request, its rows and
 * where a tap leads. Tests that depend on the user's power fill session.powers before pushing the
 * screen, because the request type and the starting area or school follow from it. The JSON in
 * support then becomes the rows, and the saved province steers the view of a user with national
 * power. A tap ends either in shell.uris, for a kind with a link, or in a report screen.
 */
#include "features/scores/reports/CDataStat.h"
#include "features/scores/reports/CDataStatDetail.h"
#include "features/scores/reports/vqDataTotalStatDetail.h"

#include "app/public/CAppInfo.h"
#include "app/public/CAreaInfo.h"
#include "app/public/vqAppDispatch.h"
#include "tests/features/scores/reports/ReportsFixture.h"
#include "ui/widgets/content/CLCImageTitle.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reportstest;

class ReportList : public ReportsFixture {
protected:
    // Builds one nation, three provinces at level 1 and one city at level 2 below Guangdong. The
    // lower-case "beijing" is needed by the sorting check in the province menu.
    void SetUp() override {
        ReportsFixture::SetUp();
        nation = session.addArea(0, 0, "China");
        CAreaInfo* guangdong = session.addArea(440000, 1, "Guangdong", nation);
        session.addArea(110000, 1, "beijing", nation);
        session.addArea(130000, 1, "Hebei", nation);
        session.addArea(440100, 2, "Guangzhou", guangdong);
    }
    // Gives back the reference the fixture has held on each app since addApp, so the pointers
    // placed in shell.apps last through the test body.
    ~ReportList() override {
        for (CAppInfo* app : apps)
            app->release();
    }
    // Uses EXPECT_TRUE because a gtest ASSERT macro returns without a value and would not compile
    // in a method that returns the screen.
    CDataStat* open() {
        CDataStat* screen = push<CDataStat>(CDataStat::scene());
        EXPECT_TRUE(waitFor(kSupport, 1));
        return screen;
    }
    // Joins title and image into one string per row, so a single vector comparison checks names,
    // pictures and order together.
    std::vector<std::string> rowTitles(CDataStat* screen) {
        std::vector<std::string> titles;
        for (CLCImageTitle* row : ListControls<CLCImageTitle>(screen->GetList()))
            titles.push_back(row->title + " " + row->image);
        return titles;
    }
    void addApp(int id) {
        auto* app = new CAppInfo();
        app->m_nAppId = id;
        apps.push_back(app);
        shell.apps[id] = app;
    }
    // Gives null when the running scene has no menu. With several, the last in child order wins.
    CLabelSelect* shownMenu() {
        CLabelSelect* found = nullptr;
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* menu = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
                found = menu;
        return found;
    }
    CAreaInfo* nation = nullptr;
    std::vector<CAppInfo*> apps;
};

// Area power asks with type 2 and starts at the first zone listed, so {440100, 440000} gives
// 440100. School power asks with type 1, sets the area to -1 and takes the first school. When both
// lists are filled, as in the second case, the area wins. A power with two empty lists behaves
// like no power: type -1, area 0, school 0.
TEST_F(ReportList, AsksForTheKindsOfTheUsersPower) {
    struct Case {
        const char* name;
        bool holds;
        std::vector<int> zones, schools;
        std::string type;
        int area;
        unsigned school;
    } cases[] = {
        {"no power", false, {}, {}, "-1", 0, 0},
        {"area power", true, {440100, 440000}, {501}, "2", 440100, 0},
        {"school power", true, {}, {501, 502}, "1", -1, 501},
        {"power without places", true, {}, {}, "-1", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.powers.clear();
        if (c.holds)
            session.powers[CDataStat::kAppId] = {c.zones, c.schools};
        // The server keeps the requests of earlier cases, so the wait is for one more than were
        // there before this push.
        const size_t asked = server.requestsTo(kSupport).size();
        CDataStat* screen = push<CDataStat>(CDataStat::scene());
        ASSERT_TRUE(waitFor(kSupport, asked + 1));
        EXPECT_EQ(server.requestsTo(kSupport).back().queryValue("type"), c.type);
        EXPECT_EQ(screen->GetCondition().areaId, c.area);
        EXPECT_EQ(screen->GetCondition().schoolId, c.school);
        harness.director().popScene();
        harness.step();
    }
}

// The reply holds no totals entry, so the screen puts its own totals row first. Kind 1005 has a
// registered app and shows that logo; 11 and 77 have none and share the logo of 1058.
TEST_F(ReportList, ListsTheTotalsRowAndEveryKindWithItsLogo) {
    session.powers[CDataStat::kAppId] = {{440100}, {}};
    addApp(CDataStat::kAppId);
    addApp(1005);
    support = R"({"result":0,"data":[{"id":1005,"name":"Notices"},{"id":11,"name":"Accounts"},
      {"id":77,"name":"Other"}]})";
    CDataStat* screen = open();
    EXPECT_EQ(rowTitles(screen), (std::vector<std::string>{"Totals images/totalstatics.png",
                                                           "Notices " + vqApp::GetAppLogoResource(1005),
                                                           "Accounts " + vqApp::GetAppLogoResource(1058),
                                                           "Other " + vqApp::GetAppLogoResource(1058)}));
    // With area power the province row names the zone itself, here the city 440100, not its
    // province.
    ASSERT_NE(screen->GetProvinceRow(), nullptr);
    EXPECT_STREQ(screen->GetProvinceRow()->GetItemText(0), "Guangzhou");
}

// The server's entry with id 0 keeps its place and its own name but gets the totals picture, and
// no second totals row is added. No app is registered here, so kind 77 falls back to report.png.
TEST_F(ReportList, TheServersOwnTotalsKindIsListedOnceAndUnknownAppsShowTheReportPicture) {
    session.powers[CDataStat::kAppId] = {{}, {501}};
    support = R"({"result":0,"data":[{"id":77,"name":"Other"},{"id":0,"name":"All of it"}]})";
    CDataStat* screen = open();
    EXPECT_EQ(rowTitles(screen),
              (std::vector<std::string>{"Other images/report.png", "All of it images/totalstatics.png"}));
    // A user with school power has no area to show, hence no row.
    EXPECT_EQ(screen->GetProvinceRow(), nullptr);
}

// Covers an error result, an empty list and a reply with no data member. The screen must stay up
// behind the message box until it is answered.
TEST_F(ReportList, AFailedOrEmptyReplyClosesTheScreenOnceDismissed) {
    for (const char* reply :
         {R"({"result":3,"msg":"Refused"})", R"({"result":0,"data":[]})", R"({"result":0})"}) {
        SCOPED_TRACE(reply);
        support = reply;
        const size_t boxes = dialogs.boxes.size();
        open();
        // Boxes from earlier replies may still be counted, so the wait is for growth, not for a
        // fixed number.
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        EXPECT_NE(running<CDataStat>(), nullptr);
        dialogs.press(vqtest::DialogAnswer::Ok);
        // A popped scene is replaced on the next frame, so the director has to step before the
        // running scene is read.
        harness.step();
        EXPECT_EQ(running<CDataStat>(), nullptr);
    }
}

// Zone 0 is the nation's own id, which is what makes this power national.
TEST_F(ReportList, NationalPowerChoosesAmongEveryProvinceAndRemembersTheChoice) {
    session.powers[CDataStat::kAppId] = {{0}, {}};
    setSetting("province", "777");
    CDataStat* screen = open();
    // An unknown saved province: the default area and no row.
    EXPECT_EQ(screen->GetProvinceRow(), nullptr);
    EXPECT_EQ(screen->GetCondition().areaId, 130000);
    harness.director().popScene();
    harness.step();

    setSetting("province", "440000");
    screen = open();
    ASSERT_NE(screen->GetProvinceRow(), nullptr);
    EXPECT_STREQ(screen->GetProvinceRow()->GetItemText(0), "Guangdong");
    // Calls the row's handler directly with the tapped event, without needing a touch on the row.
    screen->OnProvinceRowClicked(CLCClickList::kEventRowTapped, nullptr, nullptr, nullptr);
    CLabelSelect* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    // Three provinces are offered; the city Guangzhou is not among them.
    ASSERT_EQ(menu->GetNodeCount(), 3);
    // Sorted by short name without regard to case.
    const std::string before = settingsFile();
    // The order is beijing, Guangdong, Hebei, whereas a plain byte comparison would put the
    // lower-case name last. Node 1 is therefore the province already chosen, and picking it again
    // must not write the settings file.
    tap(menu->GetNode(1));
    EXPECT_EQ(screen->GetCondition().areaId, 440000);
    EXPECT_EQ(settingsFile(), before);
    screen->OnProvinceRowClicked(CLCClickList::kEventRowTapped, nullptr, nullptr, nullptr);
    tap(shownMenu()->GetNode(0));
    EXPECT_EQ(screen->GetCondition().areaId, 110000);
    EXPECT_STREQ(screen->GetProvinceRow()->GetItemText(0), "beijing");
    // The id is saved as a bare JSON number, the form in which this test also supplies it.
    EXPECT_NE(settingsFile().find("\"province\":110000"), std::string::npos);
}

// The first parameter is joined with "?" or, if the link already has a query, with "&". A
// vqstudent link instead gets "?" even after an existing query, and colons between the parameters.
// The start value 0x100000005 is 4294967301; its low 32 bits are 5, which is what the link
// carries.
TEST(ReportLinks, TheConditionIsAppendedToTheKindsLink) {
    CReportCondition condition;
    condition.areaId = 440100;
    condition.schoolId = 0;
    condition.start = 0x100000005LL;
    condition.end = 86400;
    struct Case {
        const char* url;
        const char* link;
    } cases[] = {
        {"http://r.example/report", "http://r.example/report?area=440100&school=0&start=5&end=86400"},
        {"http://r.example/report?x=1", "http://r.example/report?x=1&area=440100&school=0&start=5&end=86400"},
        {"vqstudent://vqapp?appid=1253&x=1",
         "vqstudent://vqapp?appid=1253&x=1?area=440100:school=0:start=5:end=86400"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDataStat::ReportLink(c.url, condition), c.link);
}

TEST_F(ReportList, AKindWithALinkRunsItFromTheAppListAndOthersOpenTheirReport) {
    session.powers[CDataStat::kAppId] = {{440100}, {}};
    support =
        R"({"result":0,"data":[{"id":1005,"name":"Notices"},{"id":9,"name":"Web","url":"http://r.example/w"}]})";
    CDataStat* screen = open();
    std::vector<CLCImageTitle*> rows = ListControls<CLCImageTitle>(screen->GetList());
    // Row 0 is the added totals row, so Notices is row 1 and Web is row 2. The size must be right
    // before the rows are indexed.
    ASSERT_EQ(rows.size(), 3u);
    tap(rows[2]);
    ASSERT_EQ(shell.uris.size(), 1u);
    // The start and end times depend on the day the test runs, so just the beginning is compared:
    // rfind with position 0 returns 0 exactly when the text starts with the prefix.
    EXPECT_EQ(shell.uris[0].rfind("http://r.example/w?area=440100&school=0&start=", 0), 0u) << shell.uris[0];
    EXPECT_EQ(shell.uriOrigins[0], vqUriOrigin::AppList);
    tap(rows[1]);
    auto* detail = running<CDataStatDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetCondition().areaId, 440100);
    EXPECT_EQ(detail->GetCondition().report->id, 1005);
    // The condition must not stay behind in the global parameter once the report is open, or a
    // later screen could pick up a stale one.
    EXPECT_EQ(GetGlobalParam(CReportCondition::kParamName), nullptr);
    // Going back makes the list the running scene again, so that its totals row can be tapped.
    harness.director().popScene();
    harness.step();
    // The totals row opens the totals report of the same place.
    tap(rows[0]);
    auto* totals = running<vqDataTotalStatDetail>();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->GetCondition().areaId, 440100);
    EXPECT_EQ(totals->GetCondition().report->id, CDataStat::kTotalsId);
    EXPECT_EQ(GetGlobalParam(CReportCondition::kParamName), nullptr);
}

}  // namespace
