/*
 * Drives the usage report screens from sign-in to exported file, through the real shell and the
 * demo platform. A test signs in, reads the session's powers, policies and areas, opens the list
 * of report kinds, then goes down level by level by tapping rows. The screens are reached through
 * the running scene's user object, and pages load over several steps, so the helpers step the
 * harness until a new screen is up and has its table. The last test goes without the session data
 * and ends on a refusal.
 */
#include "app/public/CAreaInfo.h"
#include "app/shell/AppDelegate.h"
#include "app/names/vqDisplayNames.h"
#include "app/policies/vqPolicies.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "features/scores/reports/CDataStat.h"
#include "features/scores/reports/CDataStatDetail.h"
#include "features/scores/reports/vqDataStatisticDetailView.h"
#include "features/scores/reports/vqDataTotalStatDetail.h"
#include "features/scores/vqScoresRegistration.h"
#include "testing/LoginSessionStores.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCImageTitle.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The usage reports (app 1058) against the demo platform's report-form service: teacher.zhao reads the
// reports of Guangzhou down to its classes.
class DemoUsageReports : public vqtest::DemoPlatformShell {
protected:
    // Resources are read from the source tree. Without VQ_SOURCE_DIR the root becomes "./res/", so
    // the test must then be started from the top of the tree.
    DemoUsageReports() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
    }
    // Gives null both when no scene runs and when the screen on top is of another type. That makes
    // it usable as a polling condition, and as the proof that a screen has gone.
    template <typename Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()))
                     : nullptr;
    }
    // A blank scene is run first so that the report screen has something beneath it to go back to.
    // Null means that the shell opened no scene for the app.
    CDataStat* openReports() {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(CDataStat::kAppId, true, nullptr, &handled);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        return running<CDataStat>();
    }
    // Cells holding another kind of control are skipped, so an index into the result is not a cell
    // index. A null list gives an empty vector, which lets callers poll on the size.
    template <typename Control>
    static std::vector<Control*> Rows(CListView* list) {
        std::vector<Control*> found;
        for (int i = 0; list && i < list->GetCellCount(); ++i)
            if (auto* control = dynamic_cast<Control*>(list->GetCellAt(i)->GetNode()))
                found.push_back(control);
        return found;
    }
    // Reads the three columns as the text on screen, thousands separators included. The table must
    // exist already, which openedDetail has waited for.
    static std::vector<std::string> Line(CDataStatDetail* screen, int row) {
        std::vector<std::string> cells;
        for (int column = 0; column < 3; ++column)
            cells.push_back(screen->GetTable()->GetCell(row, column)->GetText());
        return cells;
    }
    // Just after a tap the old screen can still be the running one, with a finished table.
    // Comparing with `from` keeps the wait from ending on it; pass null when no detail page was
    // open before. Null comes back if no new page arrives in time.
    CDataStatDetail* openedDetail(CDataStatDetail* from) {
        if (!harness.stepUntil([&] {
                auto* shown = running<CDataStatDetail>();
                return shown && shown != from && shown->GetTable() != nullptr;
            }))
            return nullptr;
        return running<CDataStatDetail>();
    }

    // The session's stores as the program's start reads them: powers, policies and the area tree.
    bool readSessionData() {
        stores->LoadAppPrivileges();
        stores->LoadOrganizePrivileges();
        installTextTables(R"json({"RscStrings":{"common_zhishu":"(direct)","stat_date":"Period: ",
          "stat_date_month":"Last month","total_data_statics":"Totals"},
          "MsgStrings":{"msg_export_onlydate_string":"%04d-%02d-%02d","stat_nolist":"No reports"}})json");
        stores->RequestMetaPolicy();
        stores->RequestUserPolicy();
        // The waits run in this order and the first to fail ends the chain with false. The last
        // one calls LoadAreaList anew on each poll, and looks for the city only once that call has
        // succeeded.
        return harness.stepUntil([&] { return stores->HoldsAppPower(CDataStat::kAppId); }) &&
               harness.stepUntil([&] { return stores->Policies().GetAreaVersion() == 1; }) &&
               harness.stepUntil(
                   [&] { return stores->LoadAreaList(true) && stores->GetArea(440100) != nullptr; });
    }

    vqtest::LoginSessionStores stores;
    vqScoresRegistration scores;
};

TEST_F(DemoUsageReports, AnAreaManagerReadsTheNoticesOfHisCityDownToItsClassesAndExportsThem) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_TRUE(readSessionData());

    CDataStat* list = openReports();
    ASSERT_NE(list, nullptr);
    // Three kinds are expected: the totals report at index 0, which the next test opens, then
    // notices and homework.
    ASSERT_TRUE(harness.stepUntil([&] { return Rows<CLCImageTitle>(list->GetList()).size() == 3; }));
    std::vector<CLCImageTitle*> kinds = Rows<CLCImageTitle>(list->GetList());
    EXPECT_EQ(kinds[1]->title, "Notices");
    EXPECT_EQ(kinds[2]->title, "Homework");
    ASSERT_NE(list->GetProvinceRow(), nullptr);
    EXPECT_STREQ(list->GetProvinceRow()->GetItemText(0), "Guangzhou");

    // The default period is the last month: the uses of 200 days ago are not counted.
    list->OpenReport(static_cast<CReportType*>(kinds[1]->getUserData()));
    CDataStatDetail* city = openedDetail(nullptr);
    ASSERT_NE(city, nullptr);
    // The total row is the sum of the counties: 6 + 50 = 56 and 210 + 3,951 = 4,161.
    EXPECT_EQ(Line(city, 0), (std::vector<std::string>{"Liwan", "6", "210"}));
    EXPECT_EQ(Line(city, 1), (std::vector<std::string>{"Tianhe", "50", "3,951"}));
    EXPECT_EQ(Line(city, 2), (std::vector<std::string>{"Total", "56", "4,161"}));

    // The row index travels in the pointer argument, so 1 is Tianhe. For row 0 the same cast gives
    // a null pointer, which here is a valid row.
    city->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    CDataStatDetail* county = openedDetail(city);
    ASSERT_NE(county, nullptr);
    EXPECT_EQ(Line(county, 0), (std::vector<std::string>{"Quillan Demo School", "50", "3,951"}));

    county->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    CDataStatDetail* school = openedDetail(county);
    ASSERT_NE(school, nullptr);
    school->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    CDataStatDetail* classes = openedDetail(school);
    ASSERT_NE(classes, nullptr);
    // The classes add up to the school's figures above: 42 + 8 = 50 and 3,595 + 356 = 3,951.
    EXPECT_EQ(Line(classes, 0), (std::vector<std::string>{"Primary 3, Class 1", "42", "3,595"}));
    EXPECT_EQ(Line(classes, 1), (std::vector<std::string>{"Junior 1, Class 2", "8", "356"}));

    platformServices.savePath = "/tmp/report.csv";
    classes->ExportCsv();
    ASSERT_TRUE(harness.stepUntil([&] { return !platformServices.savedDocuments.empty(); }));
    const std::string& csv = platformServices.savedDocuments[0];
    // Class names contain a comma, so they must be quoted to stay one field. The numbers lose the
    // separator they have on screen: 3,951 is written as 3951.
    EXPECT_NE(csv.find("\"Primary 3, Class 1\",42,3595\n\"Junior 1, Class 2\",8,356\nTotal,50,3951\n"),
              std::string::npos)
        << csv;
}

// The totals report of his city lists its counties; a tap on a county's name opens the county, whose rows
// are its schools from the school-management service.
TEST_F(DemoUsageReports, AnAreaManagerReadsTheTotalsOfHisCityAndThenOfACountysSchools) {
    ASSERT_TRUE(signIn("teacher.zhao", "teach123"));
    ASSERT_TRUE(readSessionData());
    CDataStat* list = openReports();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return Rows<CLCImageTitle>(list->GetList()).size() == 3; }));
    list->OpenReport(static_cast<CReportType*>(Rows<CLCImageTitle>(list->GetList())[0]->getUserData()));
    // Works like openedDetail, but this screen exists while its data is still loading, so the
    // loading flag and the table are both polled.
    auto loaded = [&](vqDataTotalStatDetail* from) {
        vqDataTotalStatDetail* shown = nullptr;
        harness.stepUntil([&] {
            shown = running<vqDataTotalStatDetail>();
            return shown && shown != from && !shown->IsLoading() && shown->GetTableView();
        });
        return shown != from ? shown : nullptr;
    };
    vqDataTotalStatDetail* city = loaded(nullptr);
    ASSERT_NE(city, nullptr);
    const std::vector<cocos2d::CCLayerColor*> lines = city->GetTableView()->GetLines();
    // Two records make four lines: two lines stand above the counties, so the first county is at
    // lines[2].
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(city->GetData().records.size(), 2u);
    EXPECT_EQ(city->GetData().NameOf(city->GetData().records[0]), "Liwan");
    EXPECT_EQ(city->GetData().NameOf(city->GetData().records[1]), "Tianhe");
    EXPECT_EQ(city->GetData().totals.size(), 5u);

    // A tap on the first county's name.
    cocos2d::CCNode* name = static_cast<cocos2d::CCNode*>(lines[2]->getChildren()->objectAtIndex(0));
    // The tap goes through real touch handling, so the middle of the label, given in its own
    // coordinates, has to be converted to world space.
    const cocos2d::CCSize& size = name->getContentSize();
    harness.tap(name->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
    harness.step();
    vqDataTotalStatDetail* county = loaded(city);
    ASSERT_NE(county, nullptr);
    // The new page's condition carries the id of the tapped county, which shows that the tap
    // narrowed the query.
    EXPECT_EQ(county->GetCondition().areaId, 440103);
    ASSERT_EQ(county->GetData().records.size(), 1u);
    EXPECT_EQ(county->GetData().NameOf(county->GetData().records[0]), "Quillan Demo School, East Campus");

    platformServices.savePath = "/tmp/report.csv";
    county->ExportCsv();
    ASSERT_TRUE(harness.stepUntil([&] { return !platformServices.savedDocuments.empty(); }));
    // This export ends its lines with CR LF, where the detail export uses a bare LF. Including the
    // line break in the search proves that the school's name starts a row.
    EXPECT_NE(platformServices.savedDocuments[0].find("\r\n\"Quillan Demo School, East Campus\","),
              std::string::npos)
        << platformServices.savedDocuments[0];
}

// The screen does open, and the refusal follows as a box. Answering Ok closes the screen and
// uncovers the blank scene, which has no user object, so the final lookup gives null.
TEST_F(DemoUsageReports, AUserWithoutTheReportsPowerIsToldThereIsNothingToRead) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_NE(openReports(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    EXPECT_EQ(running<CDataStat>(), nullptr);
}

}  // namespace
