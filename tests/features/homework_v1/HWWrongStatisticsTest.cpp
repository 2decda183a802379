/*
 * Checks the wrong-answer statistics page, from the server's JSON reply through the table to the
 * exported CSV. A fake HTTP server answers the totals request with whatever a test stored through
 * setReply, and show then builds the page and steps frames until its load has finished. The CSV
 * text is also checked without a page, on rows parsed straight from JSON. Export goes to a
 * recording platform registered for the length of a scope, so that both a successful and a failed
 * save can be observed.
 */
#include "features/homework_v1/wrongbook/CHWWrongStatInfo.h"
#include "features/homework_v1/wrongbook/CHWWrongStatListView.h"
#include "features/homework_v1/wrongbook/vqHWWrongStatCsv.h"

#include "base/vqCsvField.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/homework_v1/HWTestTexts.h"
#include "ui/widgets/content/CLCTable.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr const char* kTotals = "/rest/item/totaled.ashx";

// Builds the row through vqJson, so quotes and backslashes in a name are escaped and the reply
// stays valid JSON.
std::string Area(int id, int type, const std::string& name, int pub, int sub, int right, int wrong) {
    vqJson json;
    json.setInt("area_id", id);
    json.setInt("area_type", type);
    json.setStdString("area_name", name);
    json.setInt("cnt_pub", pub);
    json.setInt("cnt_sub", sub);
    json.setInt("cnt_right", right);
    json.setInt("cnt_wrong", wrong);
    std::string text;
    json.toString(&text);
    return text;
}

// Joins the elements as raw text without checking them, which lets a test slip in something that
// is not an object, such as "4". An empty list gives a successful reply with no areas.
std::string Totals(const std::vector<std::string>& areas) {
    std::string body = R"({"result":0,"data":[)";
    for (size_t i = 0; i < areas.size(); ++i)
        body += (i ? "," : "") + areas[i];
    return body + "]}";
}

// A failed write of the save dialog, as a full disk answers it.
class FailingSavePlatform : public vqtest::RecordingPlatform {
public:
    // The base call comes first so the attempt is still recorded; only the outcome is then turned
    // into a failure.
    int SaveDocumentAs(const std::string& name, const void* bytes, int size, std::string* error,
                       std::string* path) override {
        RecordingPlatform::SaveDocumentAs(name, bytes, size, error, path);
        if (error)
            *error = "The disk is full.";
        return -1;
    }
};

class HWWrongStatistics : public vqtest::SignedInScreenFixture {
protected:
    // The handler is registered before sign-in starts the program, so a reply is ready for the
    // first totals request.
    void SetUp() override {
        server.on("POST", kTotals, [this](const vqtest::RecordedRequest&) {
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(reply);
        });
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(7)));
        scene = runScene();
    }
    void setReply(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        reply = body;
    }
    // The wait asks for a loaded page as well as an idle loader, because a loader that has not
    // started yet could also look idle.
    CHWWrongStatListView* show(const CHWWrongExtraInfo& record) {
        CHWWrongStatListView* page = CHWWrongStatListView::create();
        EXPECT_TRUE(page->Init(record, cocos2d::CCSize(1080, 1600)));
        scene->addChild(page);
        EXPECT_TRUE(harness.stepUntil([&] { return page->pagesLoaded > 0 && !page->load.IsLoading(); }));
        return page;
    }
    static std::string Cell(CLCTable* table, int row, int column) {
        CTableCellInfo* cell = table ? table->GetCell(row, column) : nullptr;
        return cell ? cell->GetText() : "<none>";
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    HWTestTexts texts;
    cocos2d::CCScene* scene = nullptr;
    std::mutex mutex;
    std::string reply = Totals({});
};

// Of the four elements, the bare 4 and the area with id 0 are dropped. Two areas and a total row
// remain, and the total is 5 + 12345 = 12,350, without the 99999 of the dropped area.
TEST_F(HWWrongStatistics, TheTableListsSubAreasByPublishedCountWithThousandsAndAnEightyPercentBar) {
    setReply(Totals({Area(11, 3, "East", 5, 10, 8, 2), Area(12, 3, "West", 12345, 0, 0, 0), "4",
                     Area(0, 3, "No id", 99999, 1, 1, 0)}));
    CHWWrongStatListView* page = show(CHWWrongExtraInfo(1, 2, "City", false, 0));
    auto request = server.requestsTo(kTotals).at(0);
    EXPECT_EQ(request.queryValue("level"), "1");
    EXPECT_EQ(request.queryValue("area"), "1");
    EXPECT_EQ(request.queryValue("area_type"), "2");
    ASSERT_NE(page->table, nullptr);
    EXPECT_EQ(page->table->rowCount, 3);
    EXPECT_EQ(Cell(page->table, 0, 0), "West");
    EXPECT_EQ(Cell(page->table, 0, 1), "12,345");
    // West has neither right nor wrong answers, so its rate cell stays empty rather than showing
    // 0%. East has 8 right and 2 wrong: 8 / (8 + 2) = 80%.
    EXPECT_EQ(page->table->GetCell(0, 5)->GetKind(), CTableCellInfo::kEmpty);
    EXPECT_EQ(Cell(page->table, 1, 0), "East");
    ASSERT_EQ(page->table->GetCell(1, 5)->GetKind(), CTableCellInfo::kProgress);
    EXPECT_FLOAT_EQ(page->table->GetCell(1, 5)->GetPercent(), 80.0f);
    EXPECT_EQ(Cell(page->table, 2, 0), GetRscString("@hw_field_total", ""));
    EXPECT_EQ(Cell(page->table, 2, 1), "12,350");
}

TEST_F(HWWrongStatistics, OneSubAreaHasNoTotalAndASchoolsClassesAreGreyAndOpenNothing) {
    setReply(Totals({Area(601, 5, "Class 1", 3, 4, 1, 3)}));
    CHWWrongStatListView* page = show(CHWWrongExtraInfo(501, 4, "School", false, 0));
    ASSERT_NE(page->table, nullptr);
    EXPECT_EQ(page->table->rowCount, 1);
    const cocos2d::ccColor3B grey = page->table->GetCell(0, 0)->GetColour();
    EXPECT_EQ(grey.r, 33);
    EXPECT_EQ(grey.b, 33);
    auto* director = cocos2d::CCDirector::sharedDirector();
    // The depth is compared before and after the tap, so the test does not depend on how many
    // scenes the fixture has pushed.
    const auto scenes = director->getSceneStackCount();
    page->OnTableRowTapped(CLCTable::kEventRowTapped, reinterpret_cast<void*>(0), nullptr, nullptr);
    harness.steps(2);
    EXPECT_EQ(director->getSceneStackCount(), scenes);
}

// A name with a comma or a quote is wrapped in quotes and its inner quotes are doubled. A leading
// = gets an apostrophe, so a spreadsheet reads it as text. Rates are right / (right + wrong), such
// as 1 / (1 + 3) = 25.00%, and the field stays empty when both are zero. The total line appears
// only in the case with two areas.
TEST_F(HWWrongStatistics, TheCsvQuotesAndDisarmsNamesAndWritesRatesAndTheTotal) {
    struct Case {
        std::vector<std::string> areas;
        std::vector<std::string> lines;
    } cases[] = {
        {{Area(11, 3, "East", 5, 10, 8, 2)}, {"East,5,10,8,2,80.00%"}},
        {{Area(11, 3, "Hill, North", 7, 0, 0, 0), Area(12, 3, "=SUM(A1)", 12345, 4, 1, 3)},
         {"'=SUM(A1),12345,4,1,3,25.00%", "\"Hill, North\",7,0,0,0,", "Total,12352,4,1,3,25.00%"}},
        {{Area(11, 3, "\xE4\xB8\x9C\xE5\x8C\xBA \"A\"", 1, 3, 2, 1)},
         {"\"\xE4\xB8\x9C\xE5\x8C\xBA \"\"A\"\"\",1,3,2,1,66.67%"}},
    };
    for (const Case& c : cases) {
        std::vector<CHWWrongStatInfo*> rows;
        for (const std::string& area : c.areas) {
            vqJson json;
            // json is destroyed at the end of each turn, so a row must hold its own values by the
            // time Build reads it.
            ASSERT_TRUE(json.parse(area.c_str()));
            rows.push_back(CHWWrongStatInfo::create());
            ASSERT_TRUE(rows.back()->ParseJson(&json));
        }
        // Sorts as the page does, larger published count first, which puts 12345 ahead of 7
        // although the case lists them the other way round.
        std::stable_sort(rows.begin(), rows.end(), &CHWWrongStatListView::CompareByPublished);
        const std::string csv = vqHWWrongStatCsv::Build("My, area", rows);
        // The byte order mark lets spreadsheet programs recognise UTF-8. The title follows under
        // the same quoting rule as the names, then an empty line.
        std::string expected = std::string(vqCsvField::kByteOrderMark) + "\"My, area\"\n\n";
        expected += std::string(GetRscString("@rsh_view_name", "")) + "," +
                    GetRscString("@common_public_problemcount", "") + "," + GetRscString("@labeltxt_common_submit", "") +
                    "," + GetRscString("@common_right", "") + "," + GetRscString("@common_wrong", "") + "," +
                    GetRscString("@hw_summary_correctrate", "") + "\n";
        for (const std::string& line : c.lines)
            expected += line + "\n";
        EXPECT_EQ(csv, expected);
    }
}

TEST_F(HWWrongStatistics, ExportOffersReportCsvAndOnlyAFailedWriteSaysSo) {
    setReply(Totals({Area(11, 3, "East", 5, 10, 8, 2)}));
    CHWWrongStatListView* page = show(CHWWrongExtraInfo(1, 2, "City", false, 0));
    {
        vqtest::RecordingPlatform platform;
        vqtest::ScopedService<CPlatformInterface> registered{platform};
        page->ExportCsv();
        // Must stop the test on failure, because the next check indexes the first saved document.
        ASSERT_EQ(platform.saveNames, std::vector<std::string>{"report.csv"});
        EXPECT_NE(platform.savedDocuments[0].find("East,5,10,8,2,80.00%\n"), std::string::npos);
        EXPECT_TRUE(dialogs.boxTexts().empty());
    }
    FailingSavePlatform failing;
    vqtest::ScopedService<CPlatformInterface> registered{failing};
    page->ExportCsv();
    ASSERT_EQ(dialogs.boxTexts().size(), 1u);
    // The text is the one FailingSavePlatform supplied, which shows that the page passes on the
    // platform's own error.
    EXPECT_EQ(dialogs.boxTexts()[0], "The disk is full.");
}

}  // namespace
