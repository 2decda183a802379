#include "features/scores/reports/vqDataStatisticDetailView.h"
#include "features/scores/reports/vqDataTotalStatDetail.h"
#include "tests/features/scores/reports/ReportsFixture.h"

#include "app/public/CAreaInfo.h"
#include "app/public/CSchoolInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/vqLayoutVariant.h"
#include "ui/scene/vqWidgetControls.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/scene/vqBottomPopupLayer.h"
#include "ui/widgets/controls/CLCButton.h"
#include "engine/core/extensions/CCScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using reportstest::kData;
using reportstest::kFormName;

constexpr const char* kSchoolList = "/platform/school/getschoollistbyarea";
constexpr const char* kClassList = "/platform/school/getclasslist";

// The totals report against the loopback report-form and school-management services.
class TotalStatScreen : public reportstest::ReportsFixture {
protected:
    void SetUp() override {
        server.on("POST", kSchoolList,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(schoolList); });
        server.on("POST", kClassList, [](const vqtest::RecordedRequest&) {
            return vqtest::jsonReply(
                R"({"result":0,"data":{"classes":[{"zone_id":601,"name":"Class 1"},{"zone_id":602,"name":"Class 2"}]}})");
        });
        formNameReply = R"({"result":0,"msg":"usage_form"})";
        data = [this](const vqtest::RecordedRequest& request) { return dataReply(request); };
        // Signs in with the replies set above. The areas are added afterwards, to the session of
        // the signed-in user.
        ReportsFixture::SetUp();
        CAreaInfo* city = session.addArea(440100, 2, "Guangzhou");
        session.addArea(440103, 3, "Liwan", city);
        totals = CReportType::create(0, "Totals", "");
        // Balanced by the release in TearDown; it keeps the report type alive over the frames a
        // test pumps.
        totals->retain();
    }
    void TearDown() override { totals->release(); }
    // Five values a row for the accounts (app 11, or 8 for a school), two for the other features; the school
    // 502 misses the talent show.
    std::string dataReply(const vqtest::RecordedRequest& request) {
        const std::string app = request.formValue("app_id");
        // One page of the rows, as the service pages them.
        const size_t size = std::stoul(request.formValue("page_size"));
        // page_index counts from 1: page 2 at size 100 starts at row 100, so 130 rows leave 30 for
        // it. A page past the end gives an empty rows array.
        const size_t first = (std::stoul(request.formValue("page_index")) - 1) * size;
        std::string rows;
        for (size_t i = first; i < rowsAnswered.size() && i < first + size; ++i) {
            const auto& [id, name] = rowsAnswered[i];
            // Leaves the school out of this one form, so its talent show columns have to be filled
            // in by the table.
            if (app == "1033" && id == "502")
                continue;
            // The comma depends on what has been written, not on i, so a skipped first row leaves
            // no stray comma.
            rows += std::string(rows.empty() ? "" : ",") + R"({"fields":[")" + name + R"(",)" +
                    (app == "11" || app == "8" ? R"("1","2","3","4","5")" : R"("10","20")") +
                    R"(],"row_key":")" + id + R"("})";
        }
        // total_items stays 2 whatever the rows. The test with 130 schools still expects a second
        // page, so the screen has to page by its own number of rows.
        return R"({"result":0,"total_items":2,"rows":[)" + rows + "]}";
    }
    // A county is opened with its area id and school 0, a single school with area -1 and its own
    // id.
    vqDataTotalStatDetail* open(int areaId, unsigned schoolId) {
        CReportCondition condition;
        condition.report = totals;
        condition.areaId = areaId;
        condition.schoolId = schoolId;
        // A fixed moment keeps the chosen period independent of the day the test runs.
        condition.SetPeriodFromList(4, 1800000000);
        // The parameter is the address of a local, so scene() has to pick it up before the call
        // below removes it; left registered, it would dangle after the return.
        SetGlobalParam(CReportCondition::kParamName, &condition);
        cocos2d::CCScene* scene = vqDataTotalStatDetail::scene();
        RemoveGlobalParam(CReportCondition::kParamName);
        return push<vqDataTotalStatDetail>(scene);
    }
    // A fast sideways swipe to the left over a line, released while still moving.
    void swipeLeft(cocos2d::CCNode* line) {
        // x = 700 lies to the right of the name column, which is at most 360 wide, so the touch
        // begins over the values.
        const cocos2d::CCPoint start = line->convertToWorldSpace(cocos2d::CCPoint(700, 20));
        harness.touchBegin(start);
        // Four frames of 30 points each; the release follows at the last point, 120 to the left,
        // with no frame in between that would let the movement come to rest.
        for (int i = 1; i <= 4; ++i) {
            harness.touchMove(cocos2d::CCPoint(start.x - 30 * i, start.y));
            harness.step();
        }
        harness.touchEnd(cocos2d::CCPoint(start.x - 120, start.y));
    }
    bool loaded(vqDataTotalStatDetail* screen) {
        // The table is part of the condition because callers use GetTableView() straight away; a
        // load that fails also ends with IsLoading() false.
        return harness.stepUntil([&] { return !screen->IsLoading() && screen->GetTableView(); });
    }
    // The shown texts of a line: its name, then its values.
    static std::vector<std::string> texts(cocos2d::CCNode* line) {
        std::vector<std::string> shown;
        cocos2d::CCArray* children = line->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i)))
                shown.push_back(label->getString());
        // The name is a direct child of the line, while the values sit in the container of the
        // scroll view with this tag. In the result the name is therefore at 0 and the first value
        // at 1; a line without that part gives its direct labels only.
        auto* part = dynamic_cast<cocos2d::extension::CCScrollView*>(
            line->getChildByTag(vqDataStatisticDetailView::kValueTag));
        cocos2d::CCArray* cells = part ? part->getContainer()->getChildren() : nullptr;
        for (unsigned i = 0; cells && i < cells->count(); ++i)
            if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(cells->objectAtIndex(i)))
                shown.push_back(label->getString());
        return shown;
    }

    // The period sheet shown on the screen, or null.
    vqBottomPopupLayer* shownSheet(vqDataTotalStatDetail* screen) {
        cocos2d::CCArray* children = screen->getChildren();
        // With several sheets among the children the last one wins.
        vqBottomPopupLayer* sheet = nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i)
            if (auto* shown = dynamic_cast<vqBottomPopupLayer*>(children->objectAtIndex(i)))
                sheet = shown;
        return sheet;
    }
    // The sheet's item buttons from the top of the screen down.
    static std::vector<CLCButton*> topDown(vqBottomPopupLayer* sheet) {
        std::vector<CLCButton*> items = sheet->GetItemButtons();
        // World coordinates make buttons under different parents comparable, and y grows upwards,
        // so the larger y comes first.
        std::sort(items.begin(), items.end(), [](CLCButton* a, CLCButton* b) {
            return a->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y > b->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
        });
        return items;
    }
    static cocos2d::ccColor3B nameColour(cocos2d::CCNode* line) {
        auto* name = dynamic_cast<cocos2d::CCLabelTTF*>(line->getChildren()->objectAtIndex(0));
        // The fallback for a first child that is no label is black, which differs from kLink.
        return name ? name->getColor() : cocos2d::ccColor3B{0, 0, 0};
    }
    static constexpr cocos2d::ccColor3B kLink = {64, 64, 255};

    CReportType* totals = nullptr;
    std::string schoolList =
        R"({"result":0,"data":{"school_infos":[{"zone_id":501,"name":"No. 1 Middle"},{"zone_id":502,"name":"No. 2 Middle"}]}})";
    // The ids tie these rows to schoolList. The names differ on purpose of comparison: the table
    // is expected to show "No. 1 Middle" from the list, not "No. 1" from the values.
    std::vector<std::pair<std::string, std::string>> rowsAnswered = {
        {"501", "No. 1"}, {"502", "No. 2"}, {"999", "?"}};
};

TEST_F(TotalStatScreen, ACountyListsItsSchoolsWithEachFeaturesValuesInItsGroupsOrder) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    const std::vector<vqtest::RecordedRequest> names = server.requestsTo(kFormName);
    // One name request for each form, in the order in which the groups stand in the table.
    ASSERT_EQ(names.size(), 5u);
    std::vector<std::string> apps;
    for (const vqtest::RecordedRequest& request : names) {
        apps.push_back(request.queryValue("app_id"));
        EXPECT_EQ(request.queryValue("type"), "2");
        // The range is the level of the rows: 4 for schools here, 103 when a school reports
        // itself.
        EXPECT_EQ(request.queryValue("range"), "4");
    }
    EXPECT_EQ(apps, (std::vector<std::string>{"11", "1166", "1033", "1036", "1032"}));
    EXPECT_EQ(server.requestsTo(kSchoolList).at(0).formValue("area_id"), "440103");
    const std::vector<vqtest::RecordedRequest> posts = server.requestsTo(kData);
    ASSERT_EQ(posts.size(), 5u);
    EXPECT_EQ(posts[0].formValue("range_value"), "[501,502]");
    EXPECT_EQ(posts[0].formValue("object_type"), "4");
    // The page is as large as the list of rows, here two schools, up to the limit of 100 that the
    // test with 130 schools meets.
    EXPECT_EQ(posts[0].formValue("page_size"), "2");
    const std::vector<cocos2d::CCLayerColor*>& lines = screen->GetTableView()->GetLines();
    // Header, totals and two schools.
    ASSERT_EQ(lines.size(), 4u);
    // Accounts: b, c, e, d; homework keeps its two values as they came (the rule wants four); the talent
    // show, campaigns and snapshots follow; the school without the talent show reads "0" there.
    EXPECT_EQ(texts(lines[2]), (std::vector<std::string>{"No. 1 Middle", "2", "3", "5", "4", "10", "20", "20",
                                                         "10", "10", "20", "0", "20", "10"}));
    // Index 7 is the first talent show value: the name, four account values and two homework
    // values come before it.
    EXPECT_EQ(texts(lines[3])[7], "0");
    const std::vector<std::string> totalsLine = texts(lines[1]);
    // The caption at index 0 is skipped. Both schools add up in the account columns, 2 + 2 = 4 and
    // so on, while the talent show keeps 20 and 10 because one school alone has values there. The
    // 0 is the third campaign column, for which the reply has no value.
    EXPECT_EQ(
        std::vector<std::string>(totalsLine.begin() + 1, totalsLine.end()),
        (std::vector<std::string>{"4", "6", "10", "8", "20", "40", "20", "10", "20", "40", "0", "40", "20"}));
    EXPECT_FALSE(dialogs.progress.empty());
    // School rows open the school: their names are in the link colour; the totals line's is not.
    EXPECT_TRUE(nameColour(lines[2]) == kLink);
    EXPECT_FALSE(nameColour(lines[1]) == kLink);
    // A touch beside the table is left to others.
    cocos2d::CCTouch outside;
    const cocos2d::CCPoint below = screen->GetTableView()->convertToWorldSpace(cocos2d::CCPoint(10, -50));
    // setTouchInfo takes y from the top of the window, whereas world coordinates count from the
    // bottom, hence the subtraction.
    outside.setTouchInfo(0, below.x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - below.y);
    // False tells the cocos2d dispatcher that this layer does not claim the touch, so others may
    // still get it.
    EXPECT_FALSE(screen->GetTableView()->ccTouchBegan(&outside, nullptr));
}

// The look comes from the screen's layout: the row layout's colour on odd rows, its name cell's height
// and width, the first group's colour from the layout beside the fixed second one; the period label opens
// the period menu.
TEST_F(TotalStatScreen, TheTableTakesItsLookFromTheLayoutAndThePeriodLabelOpensTheMenu) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    const std::vector<cocos2d::CCLayerColor*>& lines = screen->GetTableView()->GetLines();
    ASSERT_EQ(lines.size(), 4u);
    const cocos2d::ccColor3B white = {255, 255, 255};
    const cocos2d::ccColor3B rowColour = {245, 245, 245};
    EXPECT_TRUE(lines[2]->getColor() == white);
    EXPECT_TRUE(lines[3]->getColor() == rowColour);
    EXPECT_FLOAT_EQ(lines[2]->getContentSize().height, 80);
    EXPECT_FLOAT_EQ(lines[0]->getContentSize().height, 140);
    // The first column is no wider than the layout's name cell and holds every name on one line.
    const float nameColumn = screen->GetTableView()->GetColumnWidths().front();
    EXPECT_LE(nameColumn, 360);
    // Starts at the totals line, since the header has a layout of its own.
    for (size_t i = 1; i < lines.size(); ++i) {
        auto* name = dynamic_cast<cocos2d::CCLabelTTF*>(lines[i]->getChildren()->objectAtIndex(0));
        ASSERT_NE(name, nullptr);
        EXPECT_GT(name->getContentSize().width, 0);
        EXPECT_LE(name->getContentSize().width, nameColumn) << name->getString();
        EXPECT_LT(name->getContentSize().height, lines[i]->getContentSize().height) << name->getString();
    }
    auto* values = dynamic_cast<cocos2d::extension::CCScrollView*>(
        lines[0]->getChildByTag(vqDataStatisticDetailView::kValueTag));
    ASSERT_NE(values, nullptr);
    std::vector<cocos2d::ccColor3B> groupColours;
    cocos2d::CCArray* cells = values->getContainer()->getChildren();
    for (unsigned i = 0; cells && i < cells->count(); ++i) {
        // The cast is unchecked and relies on the header's container holding colour layers only; a
        // label added there directly would break this loop.
        auto* cell = static_cast<cocos2d::CCLayerColor*>(cells->objectAtIndex(i));
        // Group captions stand in the upper part of the header; the cells at y = 0 belong to the
        // sub-columns and are left out. One caption per form makes five.
        if (cell->getPositionY() > 0)
            groupColours.push_back(cell->getColor());
    }
    ASSERT_EQ(groupColours.size(), 5u);
    const cocos2d::ccColor3B first = {255, 252, 228};
    const cocos2d::ccColor3B second = {218, 236, 250};
    // The colours alternate by group: 0, 2 and 4 take the layout's colour, 1 and 3 the fixed one.
    for (size_t i = 0; i < groupColours.size(); ++i)
        EXPECT_TRUE(groupColours[i] == (i % 2 == 0 ? first : second)) << i;
    ASSERT_NE(screen->GetPeriodLabel(), nullptr);
    tap(screen->GetPeriodLabel());
    ASSERT_TRUE(harness.stepUntil([&] { return shownSheet(screen) != nullptr; }));
}

TEST_F(TotalStatScreen, TheOwnSchoolReportsItselfWithTheFormsUnmapped) {
    auto* own = new CSchoolInfo(nullptr);
    own->m_nZoneId = 501;
    own->m_nCenter = 0;
    // The id matches the school opened below, which is what makes it the user's own school and not
    // just another one.
    session.school = own;
    rowsAnswered = {{"501", "Our school"}};
    vqDataTotalStatDetail* screen = open(-1, 501);
    const bool shown = screen && loaded(screen);
    // Undone before the first ASSERT, because a failing ASSERT returns at once and would leave the
    // session pointing at this school.
    session.school = nullptr;
    own->release();
    ASSERT_TRUE(shown);
    EXPECT_EQ(screen->GetRowLevel(), 103);
    // The school itself is the single row, so no class list is needed.
    EXPECT_TRUE(server.requestsTo(kClassList).empty());
    EXPECT_EQ(server.requestsTo(kFormName).at(0).queryValue("app_id"), "11");
    EXPECT_EQ(server.requestsTo(kFormName).at(0).queryValue("range"), "103");
    const std::vector<vqtest::RecordedRequest> posts = server.requestsTo(kData);
    ASSERT_EQ(posts.size(), 5u);
    // The forms after the accounts are also asked at level 4 here; for another school the same
    // request carries 2.
    EXPECT_EQ(posts[1].formValue("object_type"), "4");
    EXPECT_EQ(posts[1].formValue("range_value"), "[501]");
    ASSERT_EQ(screen->GetData().records.size(), 1u);
    // Accounts of the school itself: b, c, e, d.
    EXPECT_EQ(texts(screen->GetTableView()->GetLines()[2])[1], "2");
    EXPECT_EQ(texts(screen->GetTableView()->GetLines()[2])[3], "5");
}

TEST_F(TotalStatScreen, APeriodChangeReloadsOnlyTheValuesAndTheExportHoldsEveryLine) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    // Kept to show that a reload fills the existing header node and does not build a new one.
    cocos2d::CCNode* header = screen->GetTableView()->GetHeader();
    // The second load answers for one school only. The other then has no values and gets no line,
    // which leaves header, totals and one row.
    rowsAnswered = {{"501", "No. 1"}};
    ASSERT_TRUE(screen->OnPeriodLabelTapped(vqEvents::kClicked, nullptr, nullptr, nullptr));
    // The year at the top of the sheet, "all" at its foot.
    vqBottomPopupLayer* sheet = shownSheet(screen);
    ASSERT_NE(sheet, nullptr);
    // Sorted by position, so the checks do not depend on the order in which GetItemButtons() lists
    // them. The eight items are the eight stat_date_ periods of the text table.
    const std::vector<CLCButton*> items = topDown(sheet);
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items.front()->title, GetRscString("@stat_date_year", ""));
    EXPECT_EQ(items.back()->title, GetRscString("@stat_date_all", ""));
    tap(items.front());
    ASSERT_TRUE(
        harness.stepUntil([&] { return server.requestsTo(kData).size() == 10 && !screen->IsLoading(); }));
    EXPECT_EQ(server.requestsTo(kFormName).size(), 5u);
    EXPECT_EQ(server.requestsTo(kSchoolList).size(), 1u);
    EXPECT_EQ(screen->GetTableView()->GetHeader(), header);
    EXPECT_EQ(screen->GetTableView()->GetLines().size(), 3u);
    screen->ExportCsv();
    ASSERT_EQ(platform.savedDocuments.size(), 1u);
    const std::string& csv = platform.savedDocuments[0];
    size_t lines = 0;
    // Steps over both characters of each line end. Five of them are the title, two header lines,
    // the totals and the remaining school.
    for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 5u);
    EXPECT_NE(csv.find("No. 1 Middle,2,3,5,4,"), std::string::npos);
}

TEST_F(TotalStatScreen, AnotherSchoolListsItsClassesWhichDoNotOpen) {
    vqDataTotalStatDetail* screen = open(-1, 501);
    ASSERT_NE(screen, nullptr);
    rowsAnswered = {{"601", "Class 1"}, {"602", "Class 2"}};
    ASSERT_TRUE(loaded(screen));
    // Level 2 means that the rows are classes, as in the Reorder cases.
    EXPECT_EQ(screen->GetRowLevel(), 2);
    EXPECT_EQ(server.requestsTo(kClassList).at(0).formValue("zone_id"), "501");
    const std::vector<vqtest::RecordedRequest> posts = server.requestsTo(kData);
    ASSERT_EQ(posts.size(), 5u);
    EXPECT_EQ(posts[0].formValue("object_type"), "4");
    // The accounts are asked with object type 4 and the next form with 2, yet the range names the
    // school in both cases, not its classes.
    EXPECT_EQ(posts[1].formValue("object_type"), "2");
    EXPECT_EQ(posts[1].formValue("range_value"), "[501]");
    // Class rows do not open.
    EXPECT_FALSE(nameColour(screen->GetTableView()->GetLines()[2]) == kLink);
    // Accounts at class level: c and a.
    EXPECT_EQ(texts(screen->GetTableView()->GetLines()[2])[1], "3");
    EXPECT_EQ(texts(screen->GetTableView()->GetLines()[2])[2], "1");
}

TEST_F(TotalStatScreen, ASchoolRowOfACountyOpensThatSchool) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    cocos2d::CCNode* row = screen->GetTableView()->GetLines()[2];
    tap(row->getChildren() ? static_cast<cocos2d::CCNode*>(row->getChildren()->objectAtIndex(0)) : nullptr);
    // The opened school is a second screen on top of the first, so the running screen must be of
    // the same class but another object.
    auto* opened = running<vqDataTotalStatDetail>();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, screen);
    EXPECT_EQ(opened->GetCondition().schoolId, 501u);
    EXPECT_FALSE(opened->GetCondition().branchSchool);
}

TEST_F(TotalStatScreen, AFailedStageClosesTheProgressAndKeepsTheScreen) {
    // Names and schools still load; the first request for values is the stage that is refused.
    data = [](const vqtest::RecordedRequest&) { return std::string(R"({"result":5,"msg":"Refused"})"); };
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(kData).empty() && !screen->IsLoading(); }));
    // Extra frames give a further request time to show up. The count of 1 then proves that the
    // other four forms were not asked after the refusal.
    harness.steps(3);
    EXPECT_EQ(server.requestsTo(kData).size(), 1u);
    EXPECT_EQ(dialogs.closedFor, screen);
    EXPECT_EQ(running<vqDataTotalStatDetail>(), screen);
}

// A name too long for one line wraps, and its line grows by 5 points above and below it.
TEST_F(TotalStatScreen, ANameThatWrapsGetsItsLineTallerByTheSpacers) {
    // The two raw strings join into a single name, "The First Experimental Middle School of the
    // Liwan District", which is wider than the name cell.
    schoolList =
        R"({"result":0,"data":{"school_infos":[{"zone_id":501,"name":"The First Experimental Middle School of )"
        R"(the Liwan District"},{"zone_id":502,"name":"No. 2 Middle"}]}})";
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    const std::vector<cocos2d::CCLayerColor*>& lines = screen->GetTableView()->GetLines();
    ASSERT_EQ(lines.size(), 4u);
    auto* wrapped = dynamic_cast<cocos2d::CCLabelTTF*>(lines[2]->getChildren()->objectAtIndex(0));
    ASSERT_NE(wrapped, nullptr);
    // The label alone is taller than the template's 80, so the line cannot keep that height.
    EXPECT_GT(wrapped->getContentSize().height, 80);
    EXPECT_FLOAT_EQ(lines[2]->getContentSize().height, wrapped->getContentSize().height + 10);
    EXPECT_FLOAT_EQ(lines[3]->getContentSize().height, 80) << "a name on one line keeps the template's height";
}

// A row template without its name cell makes no table.
TEST_F(TotalStatScreen, ARowTemplateLackingACellMakesNoTable) {
    // Loads the layout by itself, with no screen and no requests, so that the template can be
    // altered before a table is made from it.
    cocos2d::CCNode* layout =
        vqWidgetControls::CreateFromWidget(LoadLayoutWidget("ui/DataStat/lb.json"), cocos2d::CCPointZero);
    ASSERT_NE(layout, nullptr);
    CLCBase* row = CLCBase::AsControl(vqWidgetControls::FindControl(layout, "Panel_83"));
    ASSERT_NE(row, nullptr);
    vqTotalStatData data;
    vqTotalStatGroups groups = BuildTotalStatGroups(103);
    vqDataStatisticDetailView::Source source;
    // The source holds plain pointers to these locals, which therefore have to stay alive as long
    // as a view made from it is in use.
    source.data = &data;
    source.groups = &groups;
    source.rowTemplate = row;
    // The same source first makes a table, so the null after the removal can only come from the
    // missing name cell.
    EXPECT_NE(vqDataStatisticDetailView::create(source, 1080, 1), nullptr);
    row->FindByName("Label_50")->removeFromParent();
    EXPECT_EQ(vqDataStatisticDetailView::create(source, 1080, 1), nullptr);
}

TEST_F(TotalStatScreen, CancelInTheProgressBoxClosesTheScreen) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    // The box has to be there before it can be answered; at that point the load is still under
    // way.
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    dialogs.press(vqAnswers::kCancel);
    harness.steps(2);
    // Only the pointer value is compared, as the closed screen may already be freed. The plain
    // scene below has no screen, so running() gives null.
    EXPECT_NE(running<vqDataTotalStatDetail>(), screen);
}

TEST_F(TotalStatScreen, ASidewaysDragMovesEveryLineAndRowsLoadedLaterStartThere) {
    std::string list = R"({"result":0,"data":{"school_infos":[)";
    rowsAnswered.clear();
    for (int id = 1; id <= 30; ++id) {
        list += std::string(id > 1 ? "," : "") + R"({"zone_id":)" + std::to_string(id) +
                R"(,"name":"School )" + std::to_string(id) + R"("})";
        rowsAnswered.push_back({std::to_string(id), "S"});
    }
    schoolList = list + "]}}";
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    vqDataStatisticDetailView* view = screen->GetTableView();
    // Rows are built in portions: 20 of the 30 schools at first, the other 10 by LoadMoreRows().
    ASSERT_EQ(view->GetLoadedRows(), 20);
    view->ScrollAllBy(-150);
    for (cocos2d::CCLayerColor* line : view->GetLines())
        EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(line), -150);
    // Held at the start.
    EXPECT_FALSE(view->ScrollAllBy(1000));
    EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(view->GetHeader()), 0);
    view->ScrollAllBy(-80);
    ASSERT_TRUE(view->LoadMoreRows());
    EXPECT_EQ(view->GetLoadedRows(), 30);
    // The last line did not exist when the columns were moved to -80, so it has to take the offset
    // over as it is made.
    EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(view->GetLines().back()), -80);
}

// More rows than the service answers in one page are asked page by page, every form alike.
TEST_F(TotalStatScreen, MoreRowsThanAPageAreAskedPageByPage) {
    std::string list = R"({"result":0,"data":{"school_infos":[)";
    rowsAnswered.clear();
    for (int id = 1; id <= 130; ++id) {
        list += std::string(id > 1 ? "," : "") + R"({"zone_id":)" + std::to_string(id) + R"(,"name":"School )" +
                std::to_string(id) + R"("})";
        rowsAnswered.push_back({std::to_string(id), "S"});
    }
    schoolList = list + "]}}";
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    const std::vector<vqtest::RecordedRequest> posts = server.requestsTo(kData);
    // 130 schools at 100 a page make two pages, and five forms make ten requests. Both pages of a
    // form are fetched before the next form starts, which gives the alternating index below.
    ASSERT_EQ(posts.size(), 10u);
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(posts[i].formValue("page_index"), i % 2 == 0 ? "1" : "2") << i;
        EXPECT_EQ(posts[i].formValue("page_size"), "100") << i;
    }
    ASSERT_EQ(screen->GetData().records.size(), 130u);
    // School 130 is on the second page only, so five groups in its record prove that page 2 of
    // each form was merged.
    EXPECT_EQ(screen->GetData().records.back().values.size(), 5u) << "the last school has every form's values";
}

TEST_F(TotalStatScreen, TheHeaderFloatsAboveTheListWhileItsPlaceIsScrolledAway) {
    rowsAnswered.clear();
    std::string list = R"({"result":0,"data":{"school_infos":[)";
    for (int id = 1; id <= 40; ++id) {
        list += std::string(id > 1 ? "," : "") + R"({"zone_id":)" + std::to_string(id) +
                R"(,"name":"School )" + std::to_string(id) + R"("})";
        rowsAnswered.push_back({std::to_string(id), "S"});
    }
    schoolList = list + "]}}";
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    vqDataStatisticDetailView* view = screen->GetTableView();
    cocos2d::CCNode* header = view->GetHeader();
    CListView* rows = screen->GetList();
    const cocos2d::CCPoint top = rows->getContentOffset();
    // Moves the content up by 800 without animation, which takes the header's own place out of
    // view.
    rows->setContentOffset(cocos2d::CCPoint(top.x, top.y + 800), false);
    // Calling the scroll handler directly puts the header in its new place at once, with no frame
    // to wait for.
    view->scrollViewDidScroll(rows);
    ASSERT_TRUE(view->IsHeaderFloating());
    EXPECT_EQ(header->getParent(), screen);
    // The header's upper edge, compared below with the upper edge of the list's visible area, with
    // one point allowed for rounding.
    const float floatingTop =
        header->convertToWorldSpace(cocos2d::CCPoint(0, header->getContentSize().height)).y;
    EXPECT_NEAR(floatingTop, rows->convertToWorldSpace(cocos2d::CCPoint(0, rows->getViewSize().height)).y, 1);
    // Sideways moves still reach it.
    view->ScrollAllBy(-60);
    // The floating header is a child of the screen and no longer of the view, so a walk over the
    // view's children would miss it.
    EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(header), -60);
    rows->ScrollToBeginning(false);
    view->scrollViewDidScroll(rows);
    EXPECT_FALSE(view->IsHeaderFloating());
    EXPECT_EQ(header->getParent(), view);
}

TEST_F(TotalStatScreen, AnUpAndDownDragLeavesTheColumnsWhereTheyAre) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    vqDataStatisticDetailView* view = screen->GetTableView();
    // Starting away from 0 makes both faults visible: a sideways shift and a jump back to the
    // start.
    view->ScrollAllBy(-100);
    cocos2d::CCNode* row = view->GetLines()[2];
    const cocos2d::CCPoint start = row->convertToWorldSpace(cocos2d::CCPoint(700, 20));
    harness.touchBegin(start);
    for (int i = 1; i <= 4; ++i) {
        // Each frame moves 3 points sideways and 40 upwards, so the drag is clearly vertical
        // although its x is not constant.
        harness.touchMove(cocos2d::CCPoint(start.x - 3 * i, start.y + 40 * i));
        harness.step();
    }
    harness.touchEnd(cocos2d::CCPoint(start.x - 12, start.y + 160));
    harness.steps(5);
    for (cocos2d::CCLayerColor* line : view->GetLines())
        EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(line), -100);
    // No glide may follow the release either.
    EXPECT_EQ(view->GetState(), vqDataStatisticDetailView::kIdle);
}

TEST_F(TotalStatScreen, AFastSwipeGlidesOnUntilItSlowsDown) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    vqDataStatisticDetailView* view = screen->GetTableView();
    cocos2d::CCNode* row = view->GetLines()[2];
    swipeLeft(row);
    // Read before another frame runs, so it is the offset at the moment of release and the glide
    // has not yet added to it.
    const float released = vqDataStatisticDetailView::OffsetOf(row);
    ASSERT_LT(released, 0);
    EXPECT_EQ(view->GetState(), vqDataStatisticDetailView::kGliding);
    harness.step();
    EXPECT_LT(vqDataStatisticDetailView::OffsetOf(row), released);
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetState() == vqDataStatisticDetailView::kIdle; }));
    // Header and rows are separate scroll views; equal offsets at rest show that the glide moved
    // them together and the columns still line up.
    EXPECT_FLOAT_EQ(vqDataStatisticDetailView::OffsetOf(view->GetHeader()),
                    vqDataStatisticDetailView::OffsetOf(row));
}

// Closing the screen while its table glides ends the glide with it: no frame moves a freed line.
TEST_F(TotalStatScreen, ClosingTheScreenWhileItGlidesStopsTheGlide) {
    vqDataTotalStatDetail* screen = open(440103, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loaded(screen));
    vqDataStatisticDetailView* view = screen->GetTableView();
    swipeLeft(view->GetLines()[2]);
    // Makes sure that the glide is running when the scene is popped; otherwise the frames below
    // would prove nothing.
    ASSERT_EQ(view->GetState(), vqDataStatisticDetailView::kGliding);
    harness.director().popScene();
    // From here on view and its lines may be gone and are not touched; a glide still scheduled
    // would reach them in one of these 30 frames.
    harness.steps(30);
    EXPECT_NE(running<vqDataTotalStatDetail>(), screen);
}

}  // namespace
