/*
 * Checks the logic beneath the report screens without opening any: periods and settings, request
 * values, cell texts and the CSV export. A period code is read from the settings, turned into
 * start and end times in a CReportCondition, and those times become dates in the data form. Tests
 * that touch settings or local time use the fixture, whose clock is pinned; the others are plain
 * functions of their input.
 */
#include "features/scores/reports/CReportCondition.h"
#include "features/scores/reports/vqReportCells.h"
#include "features/scores/reports/vqReportCsv.h"
#include "features/scores/reports/vqReportPeriods.h"
#include "features/scores/reports/vqReportRequests.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"
#include "testing/PinnedLocalTime.h"
#include "tests/features/scores/reports/ReportsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace reportstest;

// 2027-01-03 15:30 in Shanghai.
int64_t Afternoon() {
    // In UTC this is 07:30 on the same day. The local midnight before it is 1798905600, which is
    // still 2 January in UTC, so mixing up the two zones shows in a date.
    return 1798961400;
}

class ReportModel : public ReportsFixture {
protected:
    // Being a member, the pinned clock is in place before the test body starts and holds until the
    // fixture is destroyed.
    vqtest::PinnedLocalTime clock{&Afternoon};
};

// Whole numbers outside 1 to 7, such as 8 or -1, mean all time with start 0. A missing value, a
// string, a fraction or a number too large for an int falls back to the month. The end is today's
// midnight, not the current time, so code 2 gives 1798905600 - 7 * 86400 = 1798300800 as its
// start.
TEST_F(ReportModel, PeriodCodesReadFromTheSettingsGiveTheirStartAndText) {
    const int64_t midnight = vq_day_start(Afternoon());
    struct Case {
        const char* stored;  // the "daterange" member's JSON, or null for none
        const char* key;
        int64_t days;  // 0: start 0
    } cases[] = {
        {nullptr, "@stat_date_month", 30},
        {"0", "@stat_date_all", 0},
        {"8", "@stat_date_all", 0},
        {"-1", "@stat_date_all", 0},
        {"1", "@stat_date_day", 1},
        {"2", "@stat_date_week", 7},
        {"3", "@stat_date_twoweeks", 14},
        {"5", "@stat_date_threemonths", 90},
        {"6", "@stat_date_halfyear", 180},
        {"7", "@stat_date_year", 365},
        {"\"3\"", "@stat_date_month", 30},
        {"2.5", "@stat_date_month", 30},
        {"99999999999", "@stat_date_month", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // The stored text goes in as raw JSON, so "\"3\"" is a string and is refused, while "3" is
        // a number and is accepted.
        if (c.stored)
            setSetting("daterange", c.stored);
        else
            vqApp::GetUserSettings()->remove("report", true);
        const int code = vqReportPeriods::ReadCode();
        EXPECT_STREQ(vqReportPeriods::TextKeyOfCode(code), c.key);
        CReportCondition condition;
        condition.SetPeriodFromList(code, Afternoon());
        EXPECT_EQ(condition.end, midnight);
        EXPECT_EQ(condition.start, c.days ? midnight - c.days * 86400 : 0);
    }
}

// The index counts from 0, one below the stored code: the day is index 0 but code 1, and the year
// is index 6 but code 7. An index out of range gives the day, unlike an out-of-range code, which
// gives all time.
TEST(ReportPeriods, ThePeriodIndexNamesItsTextAndAnyOtherTheDay) {
    struct Case {
        int index;
        const char* key;
    } cases[] = {{0, "@stat_date_day"}, {3, "@stat_date_month"}, {6, "@stat_date_year"},
                 {7, "@stat_date_day"}, {-1, "@stat_date_day"},  {100, "@stat_date_day"}};
    for (const Case& c : cases)
        EXPECT_STREQ(GetPeriodTextKey(c.index), c.key) << c.index;
}

// The same code 6 yields 180 days from the list and 183 from a change on a report, so the first
// ChangePeriod(6) does move the start and returns true.
TEST_F(ReportModel, APeriodChangeOnAReportCountsHalfAYearAs183DaysAndIsSavedAtOnce) {
    CReportCondition condition;
    condition.SetPeriodFromList(6, Afternoon());
    EXPECT_EQ(condition.end - condition.start, 180 * 86400);
    EXPECT_TRUE(condition.ChangePeriod(6));
    EXPECT_EQ(condition.end - condition.start, 183 * 86400);
    EXPECT_NE(settingsFile().find("\"daterange\":6"), std::string::npos) << settingsFile();
    // The same start again writes nothing.
    setSetting("daterange", "2");
    // The setting was changed to 2 behind the condition's back. If the repeated call saved
    // anything, the next read would give 6.
    EXPECT_FALSE(condition.ChangePeriod(6));
    EXPECT_EQ(vqReportPeriods::ReadCode(), 2);
    EXPECT_TRUE(condition.ChangePeriod(0));
    EXPECT_EQ(condition.start, 0);
    // Start is already 0 after code 0, and code 9 leaves it there, so no change is reported.
    EXPECT_FALSE(condition.ChangePeriod(9));
}

// A stored province counts when it is a positive whole number in plain digits. Even 1e3 is
// refused, although its value is 1000.
TEST_F(ReportModel, TheProvinceSettingFallsBackToItsDefault) {
    for (const char* stored : {"\"440000\"", "-5", "0", "1e3", "{}"}) {
        SCOPED_TRACE(stored);
        setSetting("province", stored);
        EXPECT_EQ(vqReportPeriods::ReadProvince(), 130000);
    }
    vqReportPeriods::SaveProvince(440000);
    EXPECT_EQ(vqReportPeriods::ReadProvince(), 440000);
    EXPECT_NE(settingsFile().find("\"province\":440000"), std::string::npos);
}

// Codes 8 and 11 are two names for the accounts report, and the place decides which is sent: 8 for
// a school, 11 for an area or for the centre school that is not a branch. An area asking with 8 is
// therefore turned into 11. Other ids pass through unchanged.
TEST(ReportRequestAppId, SchoolsAskTheAccountsReportAsApp8ExceptTheOwnCentreSchool) {
    struct Case {
        const char* name;
        unsigned school;
        bool centre, branch;
        int appId, sent;
    } cases[] = {
        {"area, accounts", 0, false, false, 11, 11},
        {"school, accounts", 5, false, false, 11, 8},
        {"own centre school", 5, true, false, 11, 11},
        {"branch of the centre", 5, true, true, 11, 8},
        {"area, app 8", 0, true, false, 8, 11},
        {"school, notices", 5, false, false, 1005, 1005},
        {"centre school, notices", 5, true, false, 1005, 1005},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportCondition condition;
        condition.schoolId = c.school;
        condition.centreSchool = c.centre;
        condition.branchSchool = c.branch;
        EXPECT_EQ(condition.RequestAppId(c.appId), c.sent);
    }
}

TEST(ReportRequests, UrlsAndTheDataFormCarryTheirValuesEncoded) {
    EXPECT_EQ(vqReportRequests::SupportUrl(-1), "/reportform/support.ashx?type=-1");
    EXPECT_EQ(vqReportRequests::FormNameUrl(2, 103, 1005),
              "/reportform/find_form_name.ashx?type=2&range=103&app_id=1005");
    EXPECT_EQ(vqReportRequests::FormLayoutUrl(11, "school_summary_3"),
              "/reportform/discovery.ashx?app_id=11&form_name=school_summary_3");
    // Left raw, "&" would end the value and "#" would cut off the rest of the URL. The space
    // becomes "+" and the newline %0A.
    EXPECT_EQ(vqReportRequests::FormLayoutUrl(11, "a&b#c\nd e"),
              "/reportform/discovery.ashx?app_id=11&form_name=a%26b%23c%0Ad+e");
    EXPECT_EQ(vqReportRequests::RangeValue({5, 7}), "[5,7]");
    EXPECT_EQ(vqReportRequests::RangeValue({}), "[]");
}

// The start lies 30 days before 3 January, which is 4 December. Both times are local midnights, so
// formatting them in UTC would give the day before.
TEST_F(ReportModel, TheDataFormSendsLocalDatesAndPagesFromOne) {
    const int64_t midnight = vq_day_start(Afternoon());
    vqHttpParams form =
        vqReportRequests::DataForm(1005, "f&1", 103, 4, {5, 7}, midnight - 30 * 86400, midnight, 1, 20);
    EXPECT_STREQ(form.get("app_id"), "1005");
    // The form holds the plain value, unlike the URLs above, where the name is already encoded.
    EXPECT_STREQ(form.get("form_name"), "f&1");
    EXPECT_STREQ(form.get("object_range"), "103");
    EXPECT_STREQ(form.get("object_type"), "4");
    EXPECT_STREQ(form.get("range_value"), "[5,7]");
    EXPECT_STREQ(form.get("from_time"), "2026-12-04");
    EXPECT_STREQ(form.get("end_time"), "2027-01-03");
    EXPECT_STREQ(form.get("page_index"), "1");
    EXPECT_STREQ(form.get("page_size"), "20");
    vqHttpParams all = vqReportRequests::DataForm(1005, "f", 4, 2, {}, 0, midnight, 3, 20);
    // Start 0 stands for all time and is sent as the epoch's date; in Shanghai that moment is
    // 08:00 on the same day.
    EXPECT_STREQ(all.get("from_time"), "1970-01-01");
    EXPECT_STREQ(all.get("range_value"), "[]");
}

// Separators go in when the text is exactly how a 32-bit integer would be written. A leading zero,
// a plus sign, a percent sign or a decimal point leaves it alone, and so does 2147483648, one
// above the largest int.
TEST(ReportCells, DigitTextsGetThousandsSeparatorsOthersStay) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"12345", "12,345"},
        {"999", "999"},
        {"1000", "1,000"},
        {"0", "0"},
        {"012", "012"},
        {"45%", "45%"},
        {"-1234", "-1,234"},
        {"+12", "+12"},
        {"", ""},
        {"12a", "12a"},
        {"2147483648", "2147483648"},
        {"1.5", "1.5"},
        {"Tianhe", "Tianhe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqReportCells::DisplayText(c.text), c.shown) << c.text;
}

// Headers and cells are filtered by different index sets, but seven of each remain and they pair
// up in order: cell 2 goes under column 1, cell 5 under column 3. Changing one set without the
// other would shift values under the wrong heading.
TEST(ReportCells, Kind1041KeepsItsColumnsAndCells) {
    std::vector<size_t> columns;
    std::vector<size_t> cells;
    for (size_t i = 0; i < 13; ++i) {
        if (!vqReportCells::IsFilteredColumn(1041, i))
            columns.push_back(i);
        if (!vqReportCells::IsFilteredCell(1041, i))
            cells.push_back(i);
        EXPECT_FALSE(vqReportCells::IsFilteredColumn(1005, i));
        EXPECT_FALSE(vqReportCells::IsFilteredCell(1005, i));
    }
    EXPECT_EQ(columns, (std::vector<size_t>{0, 1, 3, 6, 9, 11, 12}));
    EXPECT_EQ(cells, (std::vector<size_t>{0, 2, 5, 8, 10, 11, 12}));
}

TEST(ReportCells, LongCellsAreCutAtACharacterBoundary) {
    std::string wide;
    for (int i = 0; i < 400; ++i)
        wide += "\xE5\xA4\xA9";  // three bytes a character
    const std::string cut = vqReportCells::CutForTable(wide);
    EXPECT_LE(cut.size(), vqReportCells::kMaxCellBytes);
    // The characters take three bytes each, so a remainder would mean that one was split and the
    // text is no longer valid UTF-8.
    EXPECT_EQ(cut.size() % 3, 0u);
    EXPECT_EQ(vqReportCells::CutForTable("short"), "short");
    // Widths have a floor and a ceiling: one unit of length still gets 40, and 400 stop at 150.
    EXPECT_EQ(vqReportCells::ColumnWidth(1), 40);
    EXPECT_EQ(vqReportCells::ColumnWidth(8), 80);
    EXPECT_EQ(vqReportCells::ColumnWidth(400), 150);
}

// Each page carries its own summary row, marked by row_type 1. The first page's 1234 is dropped
// and the last page's 1240 is written, while the row with no fields disappears.
TEST(ReportCsv, SummaryRowsOnlyFromTheLastPageAndFieldsQuoted) {
    vqJson first;
    vqJson last;
    ASSERT_TRUE(
        first.parse(R"({"rows":[{"fields":["Liwan","1234"]},{"fields":["Total","1234"],"row_type":1}]})"));
    // The delimiter j is needed because the text contains a closing parenthesis followed by a
    // quote, which would end a plain raw string early.
    ASSERT_TRUE(last.parse(
        R"j({"rows":[{"fields":["=cmd()","5,6"]},{"fields":[]},{"fields":["Total","1240"],"row_type":1}]})j"));
    vqReportCsv csv;
    csv.hasHeader = true;
    csv.title = "Guangzhou Notices";
    csv.period = "Period: Month";
    csv.columns = {"Name", "Sent"};
    // The pages are held by pointer, so both documents must outlive the export, and their order
    // decides whose summary is kept.
    csv.pages = {&first, &last};
    // The leading bytes are the UTF-8 mark that spreadsheets use to detect the encoding. The
    // apostrophe keeps "=cmd()" from being run as a formula, and the comma in "5,6" forces the
    // quotes.
    EXPECT_EQ(csv.DetailText(),
              "\xEF\xBB\xBFGuangzhou Notices\n\nPeriod: "
              "Month\n\nName,Sent\nLiwan,1234\n'=cmd(),\"5,6\"\nTotal,1240\n");
}

}  // namespace
