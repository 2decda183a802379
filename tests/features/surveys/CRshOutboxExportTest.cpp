/*
 * Checks what leaves the result screen as files: a CSV table by area and an HTML report with chart
 * pictures. The first part tests the rule that turns an area row into the condition for the next
 * level down, which decides whether that area can be asked for at all. The CSV export then sends
 * one request for each area in turn and saves only after the last has succeeded. The report is
 * built from statistics already loaded, and its charts are drawn through a real renderer. A
 * recording platform takes the place of the save dialog and keeps the names and documents it was
 * given.
 */
#include "features/surveys/first/CRshLevels.h"
#include "features/surveys/first/CRshReport.h"

#include "base/vqHttpParams.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/OffscreenContext.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/features/surveys/ResultScreenFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

class FirstSurveyExportLevels : public ::testing::Test {
protected:
    AreaTable areas;
    // Declared after the table, so the registration ends before the table is destroyed. The
    // platform members further down rely on the same order.
    vqtest::ScopedService<vqSessionDataServices> areasRegistered{areas};
};

TEST_F(FirstSurveyExportLevels, EachAreaIsAskedForAtTheNextLevelUnlessTheLevelIsFinal) {
    // The zone, county, school and class are what the condition has fixed already, and area is the
    // row being opened. With range 4 and school 5 fixed, row 9 is taken as a class and added; once
    // a class is fixed there is no further level and the answer is false.
    struct Case {
        const char* name;
        int recvRange;
        int zone, county, school, classId;
        int area;
        bool asked;
        std::string fields;
    } cases[] = {
        {"zones", 2, 0, 0, 0, 0, 7, true, "zone_id=7"},
        {"a zone already fixed", 3, 7, 0, 0, 0, 8, false, ""},
        {"persons", 1, 0, 0, 0, 0, 7, false, ""},
        {"schools", 4, 0, 0, 0, 0, 5, true, "school=5"},
        {"classes of a school", 4, 0, 0, 5, 0, 9, true, "school=5&class_id=9"},
        {"below a class", 4, 0, 0, 5, 9, 3, false, ""},
        {"a county", 100, 0, 0, 0, 0, 112, true, "province=1&city=11&county=112"},
        {"a school of a county", 100, 0, 112, 0, 0, 40, true, "county=112&school=40"},
        {"an unknown area", 100, 0, 0, 0, 0, 999, false, ""},
        {"another range", 9, 0, 0, 0, 0, 7, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRshCond* cond = CRshCond::create();
        cond->zoneId = c.zone;
        cond->county = c.county;
        cond->school = c.school;
        cond->classId = c.classId;
        // The call changes the condition itself, and the fields checked below come from that
        // changed condition. A county row brings its parents from the area table: 112 gives
        // province 1 and city 11 as well. An area that the table does not know is refused.
        ASSERT_EQ(CRshLevels::AreaLevel(c.recvRange, c.area, cond), c.asked);
        if (!c.asked)
            continue;
        vqHttpParams form;
        cond->AddRequestFields(&form, "field_cond");
        // The fields follow the condition's fixed order. Range 9 is accepted but adds no field, so
        // its text is empty.
        EXPECT_EQ(form.toString(false), c.fields);
    }
}

// Question 1 with a formula-like text holding a comma and quotes, an option text with a line break.
constexpr const char* kQuotedStatistics = R"({"result":0,"cnt_send":9,"cnt_submit":4,"detail":[
 {"question_id":1,"question_type":1,"content":"=Lunch, \"hot\"?","options_body":[
  {"option_id":1,"option_text":"Good","cnt_submit":2},{"option_id":2,"option_text":"Bad","cnt_submit":2}]},
 {"question_id":2,"question_type":2,"content":"Dishes?","cnt_submit":4,"options_body":[
  {"option_id":1,"option_text":"Rice\nBeans","cnt_submit":3},{"option_id":2,"option_text":"Soup","cnt_submit":2},
  {"option_id":3,"option_text":"Fruit","cnt_submit":4}]},
 {"question_id":3,"question_type":3,"content":"Why?","options_body":[{"option_id":1}]}]})";

class FirstSurveyExports : public FirstSurveyResultScreen {
protected:
    // Opens the screen and waits for the statistics and then for the area counts, since the CSV
    // export is made from the area rows. Gives null if either does not arrive, so replies have to
    // be set before this call.
    CRshOutboxShow* loaded() {
        CRshOutboxShow* screen = open();
        return screen && waitForLoad(screen, 1) && harness.stepUntil([&] { return screen->GetCounts(); })
                   ? screen
                   : nullptr;
    }
    // Waits for the document and for the waiting box to close, so the export has run to its end.
    bool saved() {
        return harness.stepUntil(
            [&] { return !platform.savedDocuments.empty() && !dialogs.IsWaitingBoxShown(); });
    }
    // Lists the area requests as "zone:state" in the order they reached the server; detail
    // requests without a zone are passed over.
    std::vector<std::string> zonesAsked() {
        std::vector<std::string> zones;
        for (const vqtest::RecordedRequest& request : server.requestsTo(kDetail))
            if (!request.formValue("zone_id").empty())
                zones.push_back(request.formValue("zone_id") + ":" + request.formValue("state"));
        return zones;
    }

    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(FirstSurveyExports, TheCsvFileHoldsEveryAreaInTheColumnsOfTheHeader) {
    detailReply = kQuotedStatistics;
    // Zone 9 as the survey; zone 7 with its questions and options in another order and an option short;
    // zone 8 with the first question only and no answers.
    detailByZone["9"] = R"({"result":0,"detail":[{"question_id":1,"question_type":1,"options_body":[
     {"option_id":1,"cnt_submit":1},{"option_id":2,"cnt_submit":3}]},{"question_id":2,"question_type":2,
     "options_body":[{"option_id":1,"cnt_submit":2},{"option_id":2,"cnt_submit":0},{"option_id":3,"cnt_submit":1}]}]})";
    detailByZone["7"] = R"({"result":0,"detail":[{"question_id":2,"question_type":2,"options_body":[
     {"option_id":1,"cnt_submit":1},{"option_id":2,"cnt_submit":1}]},{"question_id":1,"question_type":1,
     "options_body":[{"option_id":2,"cnt_submit":2},{"option_id":1,"cnt_submit":0}]}]})";
    detailByZone["8"] = R"({"result":0,"detail":[{"question_id":1,"question_type":1,"options_body":[
     {"option_id":1,"cnt_submit":0},{"option_id":2,"cnt_submit":0}]}]})";
    platform.savePath = "/tmp/chosen/rsh_data.csv";
    CRshOutboxShow* screen = loaded();
    ASSERT_NE(screen, nullptr);
    // A true result only says that the export has started. The file is saved later, once the area
    // requests have been answered.
    ASSERT_TRUE(screen->ExportCsv());
    ASSERT_TRUE(saved());
    EXPECT_EQ(platform.saveNames, (std::vector<std::string>{"rsh_data.csv"}));
    EXPECT_EQ(zonesAsked(), (std::vector<std::string>{"9:1", "7:1", "8:1"})) << "in the area table's order";
    // The leading bytes are the UTF-8 mark. A title starting with "=" gets an apostrophe so that a
    // spreadsheet takes it as text, and quotes inside a field are doubled. A title stands over its
    // first option and leaves the other columns empty; the fill-in question has no columns. Zone
    // 7's counts are matched by id, not by place, so "Good" is 0 and its missing third option
    // stays blank. Single choices carry a share, 1 of 4 being 25.00%, but zone 8 has no answers
    // and shows plain zeros. Two zones named Alpha keep separate rows.
    EXPECT_EQ(platform.savedDocuments[0],
              "\xEF\xBB\xBF"
              "Area,\"'=Lunch, \"\"hot\"\"?\",,Dishes?,,,\n"
              ",Good,Bad,\"Rice\nBeans\",Soup,Fruit,\n"
              "Alpha,1 (25.00%),3 (75.00%),2,0,1,\n"
              "Alpha,0 (0.00%),2 (100.00%),1,1,,\n"
              "Beta,0,0,,,,\n");
}

TEST_F(FirstSurveyExports, AFailedAreaRequestWritesNoFile) {
    // Zone 7 is second in the table's order, so the failure comes after one area has been read and
    // before zone 8 is asked for.
    detailByZone["7"] = R"({"result":3,"msg":"Not allowed"})";
    platform.savePath = "/tmp/chosen/rsh_data.csv";
    CRshOutboxShow* screen = loaded();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ExportCsv());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() && !dialogs.IsWaitingBoxShown(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "Not allowed");
    EXPECT_EQ(zonesAsked(), (std::vector<std::string>{"9:1", "7:1"})) << "the export stops at the failure";
    // One more frame, so that a save delayed until after the message would still be noticed.
    harness.step();
    EXPECT_TRUE(platform.saveNames.empty());
}

TEST_F(FirstSurveyExports, WithoutAreaRowsThereIsNoCsvExport) {
    // Set before open(), because the screen asks for the counts while loading.
    countReply = R"({"result":0,"detail":[]})";
    // loaded() is not used here: it waits for area counts, and this reply has no rows.
    CRshOutboxShow* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitForLoad(screen, 1));
    EXPECT_FALSE(screen->ExportCsv());
    EXPECT_TRUE(platform.saveNames.empty());
}

// Texts from the survey and its respondents come into the page escaped, and charts are numbered by their
// question's place plus the publish time's part.
TEST_F(FirstSurveyExports, TheReportEscapesEveryTextAndNumbersTheCharts) {
    vqJson statistics;
    ASSERT_TRUE(statistics.parse(R"({"content":"a <b>\r\nc & d","cnt_send":0,"cnt_submit":0,"detail":[
     {"question_id":1,"question_type":3,"content":"Why?"},
     {"question_id":2,"question_type":1,"tag":3,"content":"Which <one>?","options_body":[
      {"option_id":1,"option_text":"x & y","cnt_submit":1},{"option_id":2,"option_text":"\"z\"","cnt_submit":3}]},
     {"question_id":3,"question_type":1,"content":"None","options_body":[{"option_id":1,"cnt_submit":0}]},
     {"question_id":4,"question_type":2,"cnt_submit":2,"content":"Many","options_body":[
      {"option_id":1,"option_text":"<script>","cnt_submit":2}]},
     {"question_id":5,"question_type":42,"content":"Unknown"}]})"));
    // The last value is the number of the first chart. A question's chart takes this plus its
    // place counted from 0, so the question at place 1 becomes 101.
    CRshReport::Header header{"<Lunch> & more", "Mr Li 01-02 08:00 out", "Class 1", 100};
    std::vector<int> charted;
    // The callback stands in for the drawing of a chart: it notes the number and reports success,
    // so the report links the picture.
    const std::string html =
        CRshReport::Html(header, &statistics, {}, [&](int, bool, const auto&, int number) {
            charted.push_back(number);
            return true;
        });
    // Places 1 and 3 have charts. Place 0 is a fill-in, place 2 has only zero counts and place 4
    // is of unknown kind; these leave gaps, and the later numbers do not move up.
    EXPECT_EQ(charted, (std::vector<int>{101, 103}));
    EXPECT_NE(html.find("<title>&lt;Lunch&gt; &amp; more</title>"), std::string::npos);
    // In running text spaces become &nbsp; and a CR LF pair becomes a single <br>. The page title
    // and the option cells are escaped too but keep plain spaces.
    EXPECT_NE(html.find("<div class=\"content\">a&nbsp;&lt;b&gt;<br>c&nbsp;&amp;&nbsp;d</div>"),
              std::string::npos);
    // One whole block, compared as a unit: tag 3 adds both flags to the kind, and counts 1 and 3
    // give 25.00% and 75.00%. The picture's name has to agree with the number given to the
    // callback.
    EXPECT_NE(
        html.find("<div class=\"item\"><div class=\"item-tit\">One(must hidden)</div>"
                  "<div class=\"item-tip\">Which&nbsp;&lt;one&gt;?</div><div class=\"dtb\"><table "
                  "class=\"datatb\"><tbody><tr><td>A.x &amp; y</td><td>1</td><td>25.00%</td></tr><tr><td>"
                  "B.&quot;z&quot;</td><td>3</td><td>75.00%</td></tr></tbody></table></div><div "
                  "class=\"item-img\"><img src=\"images/stat101.jpg\" /></div></div>\n"),
        std::string::npos);
    EXPECT_NE(html.find("<td>A.&lt;script&gt;</td>"), std::string::npos);
    // The option text must appear only in its escaped form, and the report has no script element
    // of its own.
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_EQ(html.find("Unknown"), std::string::npos) << "a question of unknown kind has no block";
    EXPECT_NE(html.find("<tr><td>Class 1</td><td>0</td><td>0</td><td></td><td></td></tr>"), std::string::npos)
        << "without rows the totals name the condition, with no rate for nothing sent";
    // Questions without a chart must not leave a link to a picture that was never made.
    EXPECT_EQ(html.find("stat100"), std::string::npos);
    EXPECT_EQ(html.find("stat102"), std::string::npos);
}

// The chart pictures go beside the saved report, only when it was saved.
class FirstSurveyReportPictures : public FirstSurveyExports {
protected:
    void SetUp() override {
        FirstSurveyExports::SetUp();
        std::string error;
        // Drawing the charts needs a real GL context, which the other export tests do without. It
        // has to outlive the renderer that draws into its framebuffer.
        context = engine::gl::OffscreenContext::create(64, 64, &error);
        ASSERT_TRUE(context) << error;
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() /
                 ("rsh_report_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        // The remainder after dividing by 8192 is 100, and the chart numbers start from it:
        // stat100, stat101.
        record->pubTime = 8192 * 5 + 100;
    }
    void TearDown() override {
        // The renderer goes first, while the context it was made for still exists.
        harness.director().setRenderer(nullptr);
        std::filesystem::remove_all(folder);
        FirstSurveyExports::TearDown();
    }
    std::unique_ptr<engine::gl::OffscreenContext> context;
    std::filesystem::path folder;
};

TEST_F(FirstSurveyReportPictures, EachChartIsAJpegNamedAsInTheReport) {
    // The path chosen for the report also decides where the pictures go: into an images folder
    // beside it.
    platform.savePath = (folder / "rsh_stat.html").string();
    CRshOutboxShow* screen = loaded();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->ExportHtml());
    // Unlike the CSV export, the report needs no further requests and is saved before ExportHtml()
    // returns, so nothing is waited for.
    ASSERT_EQ(platform.saveNames, (std::vector<std::string>{"rsh_stat.html"}));
    const std::string& html = platform.savedDocuments[0];
    // Each name must be linked in the page and exist as a file, since a mismatch between the two
    // would show as a broken picture.
    for (const char* name : {"stat100.jpg", "stat101.jpg"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(html.find(std::string("images/") + name), std::string::npos);
        // Opened as binary so that no byte is translated before decoding.
        std::ifstream in(folder / "images" / name, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        cocos2d::image::Pixels pixels;
        // Decoding proves that the file really is a JPEG and not just named like one. The sizes
        // below are only lower bounds against an empty or tiny picture.
        ASSERT_TRUE(cocos2d::image::decodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                               bytes.size(), pixels));
        EXPECT_GT(pixels.width, 100);
        EXPECT_GT(pixels.height, 50);
    }
    // The totals row: 4 answers to 9 sent is 44.44%.
    EXPECT_NE(html.find("<tr><td>All</td><td>9</td><td>4</td><td>44.44%</td>"), std::string::npos);
}

TEST_F(FirstSurveyReportPictures, ACancelledSaveWritesNoPictures) {
    // No save path is set on the platform here, which stands for a cancelled dialog.
    CRshOutboxShow* screen = loaded();
    ASSERT_NE(screen, nullptr);
    // The export still returns true, because the dialog was reached; the recorded name below
    // confirms that it was asked.
    ASSERT_TRUE(screen->ExportHtml());
    ASSERT_EQ(platform.saveNames.size(), 1u);
    // Not even the folder is created, so cancelling leaves nothing behind on disk.
    EXPECT_FALSE(std::filesystem::exists(folder / "images"));
}

}  // namespace
