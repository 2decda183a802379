/*
 * Drives the report detail screen against a fake server, from the choice of form and layout to the
 * paged table, the CSV export and the "more" menu. A test sets the data handler, opens the screen
 * for an area or school, waits until a given number of data requests has arrived and the table
 * exists, and then reads the cells back. The condition reaches the screen through a global
 * parameter that exists only while the scene is created. Requests are counted over the whole test,
 * which shows whether a page came from the server or was kept. Pages count from 0 in the table's
 * events and from 1 in requests.
 */
#include "features/scores/reports/CDataStatDetail.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "base/vqDateTime.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingAppEntries.h"
#include "tests/features/scores/reports/ReportsFixture.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"
#include "ui/widgets/controls/CLCClickList.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reportstest;

// The clock is pinned to this moment so that the periods have fixed dates: Month runs from
// 2026-12-04 to 2027-01-03, and Week starts on 2026-12-27. Both cross the turn of the year.
int64_t Afternoon() {
    return 1798961400;  // 2027-01-03 15:30 in Shanghai
}

// Rows named "<prefix><n>" with keys from `firstKey`, and one summary row when asked.
std::string Rows(int count, const std::string& prefix, int firstKey, bool summary, int64_t total) {
    // The total is written as given and need not match the rows, which lets tests claim millions
    // or a negative number. Rows(2, "Class", 601, false, 2) gives Class0 with key 601 and Class1
    // with key 602. A summary row is marked by row_type 1 and has no key.
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += (i ? "," : "") + std::string(R"({"fields":[")") + prefix + std::to_string(i) +
                R"(","12345","045"],"row_key":")" + std::to_string(firstKey + i) + R"("})";
    // The comma depends on the count, so a page with only a summary row is valid JSON too.
    if (summary)
        rows += std::string(count ? "," : "") + R"({"fields":["Total","99999","7%"],"row_type":1})";
    return R"({"result":0,"total_items":)" + std::to_string(total) + R"(,"rows":[)" + rows + "]}";
}

class ReportDetail : public ReportsFixture {
protected:
    // The areas form a chain from the nation to the county, each with its level and parent. Period
    // 4 is the Month, counted back from the pinned clock. The report kind is retained because it
    // has to last until TearDown.
    void SetUp() override {
        ReportsFixture::SetUp();
        CAreaInfo* nation = session.addArea(0, 0, "China");
        CAreaInfo* guangdong = session.addArea(440000, 1, "Guangdong", nation);
        CAreaInfo* guangzhou = session.addArea(440100, 2, "Guangzhou", guangdong);
        session.addArea(440106, 3, "Tianhe", guangzhou);
        kind = CReportType::create(1005, "Notices", "");
        kind->retain();
        condition.report = kind;
        condition.SetPeriodFromList(4, Afternoon());
    }
    // Gives back the reference taken in SetUp before the base fixture is taken down.
    void TearDown() override {
        kind->release();
        ReportsFixture::TearDown();
    }
    // The parameter points to the fixture's own condition and is removed as soon as the scene is
    // made, so the screen has to take it up during scene(). Area and school are set on each call;
    // the kind and the period carry over from one opening to the next.
    CDataStatDetail* open(int areaId, unsigned schoolId = 0) {
        condition.areaId = areaId;
        condition.schoolId = schoolId;
        SetGlobalParam(CReportCondition::kParamName, &condition);
        cocos2d::CCScene* scene = CDataStatDetail::scene();
        RemoveGlobalParam(CReportCondition::kParamName);
        return push<CDataStatDetail>(scene);
    }
    // The number is the total of data requests in the test so far, not those of this screen, so a
    // second screen waits for one more than the first. Afterwards the table exists and its cells
    // can be read.
    bool loaded(CDataStatDetail* screen, size_t pagesAsked) {
        return waitFor(kData, pagesAsked) && harness.stepUntil([&] { return screen->GetTable() != nullptr; });
    }
    // Reads downwards until the table has no cell, so only the page on show is returned, summary
    // row included. Without a table or without that column the result is empty, and indexing it
    // needs a loaded screen first.
    static std::vector<std::string> Column(CDataStatDetail* screen, int column) {
        std::vector<std::string> texts;
        CLCTable* table = screen->GetTable();
        for (int row = 0; table && table->GetCell(row, column); ++row)
            texts.push_back(table->GetCell(row, column)->GetText());
        return texts;
    }
    vqtest::PinnedLocalTime clock{&Afternoon};
    CReportType* kind = nullptr;
    CReportCondition condition;
};

// Follows three screens: county, school, then the classes of that school. The first tap turns the
// row key 501 into the next condition's school id; the second opens the same school as a branch
// school, whose data request asks for object type 2 and whose rows lead no further. Data requests
// 1, 2 and 3 belong to the three screens in turn.
TEST_F(ReportDetail, ACountyReportOpensItsSchoolsAndASchoolItsClasses) {
    data = [](const vqtest::RecordedRequest& request) {
        const std::string type = request.formValue("object_type");
        if (type == "4" && request.formValue("object_range") == "103")
            return Rows(1, "School", 501, false, 1);
        if (type == "4")
            return Rows(1, "School", 501, false, 1);
        return Rows(2, "Class", 601, false, 2);
    };
    CDataStatDetail* county = open(440106);
    ASSERT_TRUE(loaded(county, 1));
    EXPECT_EQ(server.requestsTo(kFormName)[0].query, "type=2&range=103&app_id=1005");
    EXPECT_EQ(server.requestsTo(kLayout)[0].query, "app_id=1005&form_name=notice_form");
    vqtest::RecordedRequest asked = server.requestsTo(kData)[0];
    EXPECT_EQ(asked.formValue("object_range"), "103");
    EXPECT_EQ(asked.formValue("object_type"), "4");
    // The ids travel as the text of a JSON array, even when there is only one.
    EXPECT_EQ(asked.formValue("range_value"), "[440106]");
    EXPECT_EQ(asked.formValue("from_time"), "2026-12-04");
    EXPECT_EQ(asked.formValue("end_time"), "2027-01-03");
    EXPECT_EQ(asked.formValue("page_index"), "1");
    EXPECT_EQ(asked.formValue("page_size"), "20");
    EXPECT_EQ(county->GetTitleText(), "Tianhe Notices");
    // The hidden layout field makes no column; the cells keep their order.
    ASSERT_EQ(county->GetTable()->GetColumns().size(), 3u);
    EXPECT_EQ(county->GetTable()->GetColumns()[2].title, "Read");
    // A plain number is shown with separators, 12345 as "12,345", but "045" keeps its leading zero
    // and is left as text.
    EXPECT_EQ(Column(county, 1)[0], "12,345");
    EXPECT_EQ(Column(county, 2)[0], "045");
    // A row that can be opened has its name in the link colour; the class rows further down have
    // the plain one.
    const cocos2d::ccColor3B link = county->GetTable()->GetCell(0, 0)->GetColour();
    EXPECT_EQ(link.r, 64);
    EXPECT_EQ(link.b, 255);

    // The event carries the row number in its pointer argument, so row 0 arrives as a null pointer
    // and is still a valid row.
    county->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    harness.step();
    auto* school = running<CDataStatDetail>();
    ASSERT_NE(school, county);
    ASSERT_NE(school, nullptr);
    // The key of the tapped row has become the school of the new screen.
    EXPECT_EQ(school->GetCondition().schoolId, 501u);
    ASSERT_TRUE(loaded(school, 2));
    EXPECT_EQ(server.requestsTo(kFormName)[1].query, "type=1&range=4&app_id=1005");
    asked = server.requestsTo(kData)[1];
    EXPECT_EQ(asked.formValue("object_range"), "4");
    EXPECT_EQ(asked.formValue("object_type"), "4");
    EXPECT_EQ(asked.formValue("range_value"), "[501]");

    school->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    harness.step();
    auto* branch = running<CDataStatDetail>();
    ASSERT_NE(branch, school);
    ASSERT_TRUE(loaded(branch, 3));
    EXPECT_TRUE(branch->GetCondition().branchSchool);
    EXPECT_EQ(server.requestsTo(kData)[2].formValue("object_type"), "2");
    EXPECT_EQ(Column(branch, 0)[1], "Class1");
    const cocos2d::ccColor3B plain = branch->GetTable()->GetCell(0, 0)->GetColour();
    EXPECT_EQ(plain.b, 33);
    // Class rows do not open.
    branch->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(1), nullptr, nullptr);
    harness.step();
    EXPECT_EQ(running<CDataStatDetail>(), branch);
}

// The server counts 45 rows without the summaries, and each page brings one more. At 20 to a page
// that makes 3 pages, so the known total is 45 + 3 = 48 and a full page shows 21 rows. The total
// must include the summaries for the table's paging to fit its rows.
TEST_F(ReportDetail, SummaryRowsMakePagesOf21AndGrowTheKnownTotal) {
    data = [](const vqtest::RecordedRequest& request) {
        const int page = std::stoi(request.formValue("page_index"));
        return Rows(page < 3 ? 20 : 5, "Area" + std::to_string(page) + "-", 1, true, 45);
    };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_EQ(screen->GetKnownTotal(), 48);
    EXPECT_EQ(screen->GetTable()->rowCount, 48);
    EXPECT_EQ(Column(screen, 0).size(), 21u);
    EXPECT_EQ(Column(screen, 0)[20], "Total");
    // Text such as "7%" stays as it came.
    EXPECT_EQ(Column(screen, 2)[20], "7%");
    EXPECT_EQ(Column(screen, 2)[0], "045");
    // Index 2 is the third page, asked for as page_index 3. The second page is skipped and not
    // fetched.
    screen->OnTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(2), nullptr, nullptr);
    ASSERT_TRUE(waitFor(kData, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return Column(screen, 0)[0] == "Area3-0"; }));
    EXPECT_EQ(server.requestsTo(kData)[1].formValue("page_index"), "3");
    // A kept page is shown again without a request.
    screen->OnTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(0), nullptr, nullptr);
    EXPECT_EQ(Column(screen, 0)[0], "Area1-0");
    // A few frames, so that a request sent by mistake would have reached the server before the
    // count.
    harness.steps(5);
    EXPECT_EQ(server.requestsTo(kData).size(), 2u);
}

// With no data handler set, the reply brings no rows. The message appears and no table is made,
// but the period row stays, so another period can still be chosen.
TEST_F(ReportDetail, NoRowsTellsSoAndTheScreenStays) {
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(waitFor(kData, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "No data");
    EXPECT_EQ(running<CDataStatDetail>(), screen);
    EXPECT_EQ(screen->GetTable(), nullptr);
    ASSERT_NE(screen->GetPeriodRow(), nullptr);
}

// Area 999 is not in the session's tree, while 440100 is but gets an empty form name. Both end
// with the same message, and the screen closes once it is dismissed.
TEST_F(ReportDetail, AnUnknownAreaOrAMissingFormClosesTheScreenOnceDismissed) {
    for (int area : {999, 440100}) {
        SCOPED_TRACE(area);
        formNameReply = R"({"result":0,"msg":""})";
        // Boxes of earlier rounds are still listed, so the wait is for one more than before.
        const size_t boxes = dialogs.boxes.size();
        open(area);
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        EXPECT_EQ(dialogs.boxes.back().text, "No data");
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.step();
        EXPECT_EQ(running<CDataStatDetail>(), nullptr);
    }
    // Only the second area got as far as the server; the unknown one was given up before any
    // request.
    EXPECT_EQ(server.requestsTo(kFormName).size(), 1u);
}

// A reply of the old period can arrive after the new period's table is shown. It must neither
// replace the rows nor enter the kept pages, or the old period's figures would appear under the
// new one.
TEST_F(ReportDetail, APeriodChangeDropsTheKeptPagesAndALateReplyOfTheOldPeriod) {
    data = [](const vqtest::RecordedRequest& request) {
        // Each row's name begins with the start date it was asked for, so a cell tells which
        // period its reply belongs to.
        return Rows(3, request.formValue("from_time") + "/", 1, false, 3);
    };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    // Holds the old period's second page, the reply that is to come late.
    holdData = true;
    screen->OnTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(1), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kData).size() == 2; }));
    // The period pop-up: "Week" is the third label.
    screen->OnPeriodRowClicked(CLCClickList::kEventRowTapped, nullptr, screen->GetPeriodRow(), nullptr);
    // From here on replies come at once, while the one already held stays held until the release.
    holdData = false;
    CLabelSelect* menu = nullptr;
    cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* found = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
            menu = found;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetNodeCount(), 8);
    tap(menu->GetNode(2));
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kData).size() == 3; }));
    // The new period starts again at the first page, seven days back from the pinned date.
    EXPECT_EQ(server.requestsTo(kData)[2].formValue("from_time"), "2026-12-27");
    EXPECT_EQ(server.requestsTo(kData)[2].formValue("page_index"), "1");
    EXPECT_STREQ(screen->GetPeriodRow()->GetItemText(0), "Week");
    // The choice is also written to the settings file, as the index of the chosen label.
    EXPECT_NE(settingsFile().find("\"daterange\":2"), std::string::npos);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetTable() != nullptr; }));
    // Released only after the new table is there, so the old reply is certain to be the later one.
    server.release();
    harness.steps(20);
    EXPECT_EQ(screen->GetPage(), 0);
    EXPECT_EQ(Column(screen, 0)[0], "2026-12-27/0");
    // The old period's page 1 was not kept: asking for it asks again.
    screen->OnTableEvent(CLCTable::kEventPageChosen, reinterpret_cast<void*>(1), nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo(kData).size() == 4; }));
    EXPECT_EQ(server.requestsTo(kData)[3].formValue("from_time"), "2026-12-27");
}

// The 21 rows make two pages, of which only the first is loaded, so the export stays pending until
// it has fetched the second. Both pages bring a summary row, but the file has it once, after the
// last data row.
TEST_F(ReportDetail, TheExportFetchesMissingPagesAndSavesEveryRow) {
    platform.savePath = "/tmp/report.csv";
    data = [](const vqtest::RecordedRequest& request) {
        const int page = std::stoi(request.formValue("page_index"));
        return Rows(page == 1 ? 20 : 1, "P" + std::to_string(page) + "-", 1, true, 21);
    };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    screen->ExportCsv();
    EXPECT_TRUE(screen->IsExportPending());
    ASSERT_TRUE(harness.stepUntil([&] { return !platform.savedDocuments.empty(); }));
    EXPECT_EQ(platform.saveNames[0], "report.csv");
    const std::string& text = platform.savedDocuments[0];
    // rfind with position 0 matches only at the start, so this compares the head of the file: byte
    // order mark, title, period, column names and first row. The export writes 12345 as it came,
    // not the "12,345" of the table.
    EXPECT_EQ(
        text.rfind("\xEF\xBB\xBFGuangzhou Notices\n\nPeriod: Month\n\nName,Sent,Read\nP1-0,12345,045\n", 0),
        0u)
        << text;
    // The first and the last occurrence being the same place means there is no second summary row;
    // the next check makes sure that there is one.
    EXPECT_EQ(text.find("Total"), text.rfind("Total"));
    EXPECT_NE(text.find("P2-0,12345,045\nTotal,99999,7%\n"), std::string::npos) << text;
    // The table still shows the first page.
    EXPECT_EQ(Column(screen, 0)[0], "P1-0");
}

// With a total of 20 the loaded page is the whole report, so the file is saved within the call and
// the export is never pending.
TEST_F(ReportDetail, AReportOfOneFullPageIsSavedWithoutAskingForMore) {
    platform.savePath = "/tmp/report.csv";
    data = [](const vqtest::RecordedRequest&) { return Rows(20, "A", 1, false, 20); };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    screen->ExportCsv();
    EXPECT_FALSE(screen->IsExportPending());
    ASSERT_EQ(platform.savedDocuments.size(), 1u);
    // Leaves time for a needless request to show up in the count.
    harness.steps(5);
    EXPECT_EQ(server.requestsTo(kData).size(), 1u);
}

// A centre school's report covers the school and its branch schools, which come from two requests.
// School 503 is in both replies and must be asked for once. Although a school was opened, the form
// is the one a county uses, type 2 with range 103, because several schools are listed.
TEST_F(ReportDetail, TheOwnCentreSchoolIsReportedWithItsBranchSchools) {
    server.on(
        "GET", "/rest/classes/campus.ashx",
        vqtest::jsonReply(R"({"result":0,"data":[{"zone_id":502,"parent_zone_id":501,"zone_name":"East"},
                {"zone_id":503,"parent_zone_id":501,"zone_name":"West"}]})"));
    server.on(
        "GET", "/rest/centerschool/getlistbysc.ashx",
        vqtest::jsonReply(R"({"result":0,"data":[{"zone_id":503,"zone_name":"West"},{"zone_id":504}]})"));
    auto* own = new CSchoolInfo(nullptr);
    own->m_nZoneId = 501;
    own->m_nCenter = 1;
    session.school = own;
    data = [](const vqtest::RecordedRequest&) { return Rows(1, "S", 501, false, 1); };
    CDataStatDetail* screen = open(-1, 501);
    // The result is kept instead of asserted at once: a failed assertion would leave the test with
    // session.school still set and the school not released.
    const bool shown = loaded(screen, 1);
    session.school = nullptr;
    own->release();
    ASSERT_TRUE(shown);
    EXPECT_EQ(server.requestsTo("/rest/classes/campus.ashx")[0].query, "zone_id=501");
    EXPECT_EQ(server.requestsTo("/rest/centerschool/getlistbysc.ashx")[0].query, "sc_id=501");
    EXPECT_TRUE(screen->GetCondition().centreSchool);
    EXPECT_EQ(server.requestsTo(kFormName)[0].query, "type=2&range=103&app_id=1005");
    const vqtest::RecordedRequest asked = server.requestsTo(kData)[0];
    // The school first, then each branch school once, in the order the two replies came.
    const std::string ids = asked.formValue("range_value");
    EXPECT_TRUE(ids == "[501,502,503,504]" || ids == "[501,503,504,502]") << ids;
    EXPECT_EQ(asked.formValue("object_type"), "4");
}

// 2000 rows at 20 to a page are exactly 100 pages, the largest export taken. It is enough that the
// export starts and no message appears; the test does not wait for the file.
TEST_F(ReportDetail, AnExportOf100PagesIsMade) {
    data = [](const vqtest::RecordedRequest&) { return Rows(20, "A", 1, false, 2000); };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    screen->ExportCsv();
    EXPECT_TRUE(screen->IsExportPending());
    EXPECT_TRUE(dialogs.boxes.empty());
}

// An export is saved whole or not at all. 2101 rows would need 106 pages and are turned down as
// too large. With a total of 40 a second page is due, but it comes back empty, so the export ends
// as incomplete and nothing is saved.
TEST_F(ReportDetail, AnExportThatCannotBeMadeWholeSaysWhy) {
    struct Case {
        const char* name;
        int64_t total;
        const char* message;
    } cases[] = {
        {"more than 100 pages", 2101, "Too large"},
        {"an empty page", 40, "Incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The total is copied into the handler, so that it does not depend on the loop's
        // reference.
        data = [total = c.total](const vqtest::RecordedRequest& request) {
            return request.formValue("page_index") == "1" ? Rows(20, "A", 1, false, total)
                                                          : std::string(R"({"result":0,"total_items":0})");
        };
        CDataStatDetail* screen = open(440100);
        const size_t asked = server.requestsTo(kData).size();
        ASSERT_TRUE(loaded(screen, asked + 1));
        const size_t boxes = dialogs.boxes.size();
        screen->ExportCsv();
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > boxes; }));
        EXPECT_EQ(dialogs.boxes.back().text, c.message);
        EXPECT_FALSE(screen->IsExportPending());
        EXPECT_TRUE(platform.savedDocuments.empty());
        harness.director().popScene();
        harness.step();
    }
}

// The summaries add one row for each page begun: 2147483647 / 20 is 107374182 with a remainder, so
// 107374183 are added and the known total is 2254857830. That no longer fits an int, and the
// table's row count stops at 2147483647. For the largest 64-bit total the addition itself must not
// overflow, so the known total has to stay positive.
TEST_F(ReportDetail, TotalsBeyondTheIntRangeStayWithinTheTable) {
    data = [](const vqtest::RecordedRequest&) { return Rows(2, "A", 1, true, 2147483647); };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    EXPECT_EQ(screen->GetKnownTotal(), 2147483647LL + 2147483647LL / 20 + 1);
    EXPECT_EQ(screen->GetTable()->rowCount, 2147483647);
    harness.director().popScene();
    harness.step();
    data = [](const vqtest::RecordedRequest&) { return Rows(2, "A", 1, true, 9223372036854775807LL); };
    screen = open(440100);
    ASSERT_TRUE(loaded(screen, 2));
    EXPECT_GT(screen->GetKnownTotal(), 0);
    EXPECT_EQ(screen->GetTable()->rowCount, 2147483647);
}

// The menu has a second item only when the report's feature can open for what is shown. Kinds 1005
// and 1036 have it for an area, 1033, 1044 and 1146 only with a school, 11 not even then, and 1041
// not without one.
TEST_F(ReportDetail, MoreOffersTheFeatureOnlyWhereItCanOpen) {
    data = [](const vqtest::RecordedRequest&) { return Rows(1, "A", 1, false, 1); };
    struct Case {
        int kind;
        unsigned school;
        int items;
    } cases[] = {
        {1005, 0, 2},   {1036, 0, 2}, {1033, 0, 1},   {1033, 501, 2}, {1044, 0, 1},
        {1044, 501, 2}, {1146, 0, 1}, {1146, 501, 2}, {11, 501, 1},   {1041, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The condition points to this same object, so the next screen opens with the new kind.
        kind->id = c.kind;
        const size_t asked = server.requestsTo(kData).size();
        CDataStatDetail* screen = open(440100, c.school);
        ASSERT_TRUE(loaded(screen, asked + 1));
        screen->OnMoreButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        CLabelSelect* menu = nullptr;
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* found = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
                menu = found;
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->GetNodeCount(), c.items);
        // Taken away before the scene is popped, so that no menu is left for the next case to
        // find.
        menu->removeFromParent();
        harness.director().popScene();
        harness.step();
    }
}

// The feature receives its area through global parameters. They must be set while its entry is
// called, which the recorded call shows, and gone afterwards, or a later opening of the same
// feature would take them up.
TEST_F(ReportDetail, MoreOpensTheFeatureWithTheSpecialValuesSetAndClearedAfterwards) {
    vqtest::RecordingAppEntries entries({1005, 1146});
    data = [](const vqtest::RecordedRequest&) { return Rows(1, "A", 1, false, 1); };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    screen->OnMoreButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    CLabelSelect* menu = nullptr;
    cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* found = dynamic_cast<CLabelSelect*>(children->objectAtIndex(i)))
            menu = found;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetNodeCount(), 2);
    // Item 1 is the second one, the feature.
    tap(menu->GetNode(1));
    ASSERT_EQ(entries.calls.size(), 1u);
    EXPECT_EQ(entries.calls[0].entry.entry, "CNoticeListScene::scene");
    EXPECT_EQ(entries.calls[0].numbers["special_area_id"], 440100);
    EXPECT_EQ(GetGlobalParam("special_area_id"), nullptr);
}

}  // namespace

namespace {

using namespace reportstest;

// Adds nothing to the fixture; it only groups the tests of odd replies under their own name.
class ReportDetailBadInput : public ReportDetail {};

std::string Repeat(const std::string& item, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + item;
    return text;
}

// Odd replies may cost columns or cells, but the table is still made. A thousand columns are cut
// to 100, a megabyte cell to 1024 characters, and a field that is no text shows as empty. A row
// opens only with a key that is a number within the int range, so "12ab" and 99999999999 do
// nothing, whereas the odd field with key 7 still opens.
TEST_F(ReportDetailBadInput, OddLayoutsAndRowsShowWhatTheyCanAndNeverOpenABadKey) {
    const std::string megabyte(1 << 20, 'm');
    // Cases that use the normal layout copy it here, before the loop starts to replace it.
    struct Case {
        const char* name;
        std::string layout;
        std::string rows;
        size_t columns;
        std::string firstCell;
        bool opens;
    } cases[] = {
        {"no fields", R"({"result":0,"schema_array":[{}]})", Rows(1, "A", 7, false, 1), 0, "", false},
        {"no schema", R"({"result":0})", Rows(1, "A", 7, false, 1), 0, "", false},
        {"a thousand columns",
         R"({"result":0,"schema_array":[{"fields":[)" + Repeat(R"({"show_name":"c","visible":1})", 1000) +
             "]}]}",
         Rows(1, "A", 7, false, 1), 100, "A0", true},
        {"a key that is no number", layout,
         R"({"result":0,"total_items":1,"rows":[{"fields":["B","1"],"row_key":"12ab"}]})", 3, "B", false},
        {"a key beyond the int range", layout,
         R"({"result":0,"total_items":1,"rows":[{"fields":["C","1"],"row_key":"99999999999"}]})", 3, "C",
         false},
        {"a megabyte cell", layout,
         R"({"result":0,"total_items":1,"rows":[{"fields":[")" + megabyte + R"(","1"],"row_key":"7"}]})", 3,
         std::string(1024, 'm'), true},
        {"fields that are not texts", layout,
         R"({"result":0,"total_items":1,"rows":[{"fields":[{"a":1},"2"],"row_key":"7"}]})", 3, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layout = c.layout;
        const std::string rows = c.rows;
        data = [rows](const vqtest::RecordedRequest&) { return rows; };
        const size_t asked = server.requestsTo(kData).size();
        CDataStatDetail* screen = open(440106);
        ASSERT_TRUE(loaded(screen, asked + 1));
        EXPECT_EQ(screen->GetTable()->GetColumns().size(), c.columns);
        if (c.columns > 0) {
            // Without columns there is no cell to read.
            EXPECT_EQ(Column(screen, 0)[0], c.firstCell);
        }
        screen->OnTableEvent(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
        harness.step();
        // A table without columns must not open its row, even though the row has the usable key 7.
        EXPECT_EQ(running<CDataStatDetail>() != screen, c.opens && c.columns > 0);
        // A tap that opened a row has put a second screen on top, so this pops until none is left.
        while (running<CDataStatDetail>()) {
            harness.director().popScene();
            harness.step();
        }
        layout = R"({"result":0,"schema_array":[{"fields":[{"show_name":"Name","visible":1},
          {"show_name":"Sent","visible":1},{"show_name":"Hidden","visible":0},{"show_name":"Read","visible":1}]}]})";
    }
}

// The cut to 1024 characters is for the table only; the kept row has the full text, and the export
// takes it from there. The row has two cells for three columns, and its line simply ends after the
// second.
TEST_F(ReportDetailBadInput, AMegabyteCellIsExportedWhole) {
    platform.savePath = "/tmp/report.csv";
    const std::string megabyte(1 << 20, 'm');
    data = [megabyte](const vqtest::RecordedRequest&) {
        return R"({"result":0,"total_items":1,"rows":[{"fields":[")" + megabyte + R"(","1"]}]})";
    };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(loaded(screen, 1));
    screen->ExportCsv();
    ASSERT_EQ(platform.savedDocuments.size(), 1u);
    EXPECT_NE(platform.savedDocuments[0].find(megabyte + ",1\n"), std::string::npos);
}

// The total decides here: with -5 the two rows that came along are not shown either.
TEST_F(ReportDetailBadInput, ANegativeTotalIsNoData) {
    data = [](const vqtest::RecordedRequest&) { return Rows(2, "A", 1, false, -5); };
    CDataStatDetail* screen = open(440100);
    ASSERT_TRUE(waitFor(kData, 1));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "No data");
    EXPECT_EQ(screen->GetTable(), nullptr);
}

}  // namespace
