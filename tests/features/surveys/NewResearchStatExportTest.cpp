#include "features/surveys/NewResearchStatExport.h"

#include "base/vqJson.h"
#include "engine/core/CCImage.h"
#include "engine/gl/GlRenderer.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/CPlatformInterface.h"
#include "testing/OffscreenGl.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ScopedTimeZone.h"
#include "tests/features/surveys/SurveyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kStatistics = "/questionnaire/stat/getqueststatjson";
constexpr const char* kZoneInfo = "/rest/zone/info.ashx";
// The value "@rsh_many" points to another text by its key, so a multiple choice question is headed
// "Many" in the report.
constexpr const char* kTexts = R"x({"RscStrings":{"rsh_view_name":"Scope","rsh_view_submit":"In",
 "research_fill_type_single":"One","research_fill_type_multi":"@rsh_many","rsh_many":"Many",
 "research_fill_type_blank":"Text","rsh_problem_option_mustdo":"must","btntxt_common_release":"out"},
 "MsgStrings":{"msg_export_research_failed":"Failed: %s","msg_rsh_export_scopes_cut":"Cut"}})x";
// Start 8200 s: picture numbers from 8200 mod 8192 = 8.
constexpr const char* kSurvey = R"({"questid":"q1","name":"A<b & c","creatorname":"Li \"Ming\"",
 "option":{"starttime":8200},"questions":[
 {"type":1,"describe":"Soup?","minimum":1,"options":["Hot","Cold, <very>"]},
 {"type":3,"describe":"Why?","minimum":1},
 {"type":2,"describe":"Fruit?","minimum":0,"options":["Apples","Pears"]},
 {"type":1,"describe":"Bread?","minimum":0,"options":["Yes","No"]}]})";

class StatisticsExport : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        survey = new NewResearchInfo();
        vqJson parsed;
        EXPECT_TRUE(parsed.parse(kSurvey));
        survey->FromJson(&parsed, NewResearchInfo::kWhole);
        // The exporter gets the address of the conditions, so a test can fill them after SetUp and
        // the export still sends them.
        exporter = new NewResearchStatExport(survey, &conditions);
    }
    // The exporter goes before the survey it was built on, and both before the base fixture is
    // taken down.
    void TearDown() override {
        exporter->release();
        survey->release();
        SurveyFixture::TearDown();
    }
    // The parsed statistics live only for this call, while the export itself carries on over later
    // frames.
    void start(int kind, const std::string& data) {
        vqJson stat;
        ASSERT_TRUE(stat.parse(data.c_str()));
        exporter->Start(kind, &stat);
    }
    // Scope statistics answered by the scope asked for: its id as the first option's count.
    void answerByScope() {
        // The counts follow the survey's questions in order, with an empty array for the fill-in
        // question. Scope 501 is answered with [501,1],[],[2,0],[0,0], so each line of the table
        // shows which scope its numbers were asked for.
        server.on("POST", kStatistics, [](const vqtest::RecordedRequest& request) {
            vqJson asked;
            asked.parse(request.formValue("json").c_str());
            const std::string id = std::to_string(asked.getInt("scopeid", 0));
            return vqtest::jsonReply(R"({"result":0,"data":{"questionstat":[[)" + id + R"(,1],[],[2,0],[0,0]]}})");
        });
    }

    vqtest::ScopedTimeZone zone{"UTC"};
    vqtest::RecordingPlatform platform;
    // Declared after the platform it registers, so it is built later and destroyed earlier than
    // the object it refers to.
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    NewResearchInfo* survey = nullptr;
    NewResearchConditions conditions;
    NewResearchStatExport* exporter = nullptr;
};

// The zone level is named by one look-up matched by id, asked one scope at a time with the screen's
// conditions zero-based, and written with a line per scope.
TEST_F(StatisticsExport, TheCsvHasALinePerScopeOfTheLevelShown) {
    // A condition holds a one-based question number and a zero-based option: {1, 1} is "Cold" of
    // the first question and is sent as question 0.
    conditions = {{1, 1, "Cold"}};
    // The names come back in the opposite order to the ids asked for. Pairing them by position
    // would swap the two areas.
    server.on("POST", kZoneInfo, vqtest::jsonReply(R"({"result":0,"data":[{"zone_id":502,"zone_name":"South, East"},
      {"zone_id":501,"zone_name":"=North"}]})"));
    answerByScope();
    platform.savePath = "/tmp/unused.csv";
    // Level 128 holds respondents and is passed over, so level 16 is exported. Its member "x" is
    // no id and drops out, which leaves 501 and 502 for the look-up and for the scope requests.
    start(NewResearchStatExport::kCsv, R"({"scopestat":{"128":{"9":1},"16":{"501":2,"502":1,"x":4}},
      "questionstat":[[1,2],[],[0,0],[1,1]]})");
    EXPECT_TRUE(exporter->IsRunning());
    ASSERT_TRUE(harness.stepUntil([&] { return !exporter->IsRunning(); }));
    ASSERT_EQ(server.requestsTo(kZoneInfo).size(), 1u);
    EXPECT_EQ(server.requestsTo(kZoneInfo)[0].formValue("zone_id"), "501_502");
    const auto asked = server.requestsTo(kStatistics);
    ASSERT_EQ(asked.size(), 2u);
    vqJson second;
    ASSERT_TRUE(second.parse(asked[1].formValue("json").c_str()));
    EXPECT_EQ(second.getInt("scopetype", 0), 16);
    EXPECT_EQ(second.getInt("scopeid", 0), 502);
    ASSERT_NE(second.getArray("condition"), nullptr);
    EXPECT_EQ((*second.getArray("condition"))[0]->getObject()->getInt("question", -1), 0) << "zero-based";
    ASSERT_EQ(platform.saveNames, std::vector<std::string>{"rsh_data.csv"});
    // The text starts with the UTF-8 byte order mark. Each choice question takes one column per
    // option, with its title over the first; the fill-in question has none. A comma in an option
    // leads to quotes, in an area name it becomes a dot, and a leading "=" gets an apostrophe
    // before it. For 501 the shares are 501/502 = 99.80% and 1/502 = 0.20%. The multiple choice
    // shows bare counts, and so does the single choice nobody answered.
    EXPECT_EQ(platform.savedDocuments[0],
              "\xEF\xBB\xBFScope,Soup?,,Fruit?,,Bread?,,\n"
              ",Hot,\"Cold, <very>\",Apples,Pears,Yes,No,\n"
              "'=North,501 (99.80%),1 (0.20%),2,0,0,0,\n"
              "South. East,502 (99.80%),1 (0.20%),2,0,0,0,\n");
}

TEST_F(StatisticsExport, AFailedScopeRequestWritesNothingAndOneExportRunsAtATime) {
    // A non-zero result is a refusal by the server although the HTTP reply itself arrives.
    server.on("POST", kStatistics, vqtest::jsonReply(R"({"result":3,"msg":"no"})"));
    platform.savePath = "/tmp/unused.csv";
    start(NewResearchStatExport::kCsv, R"({"scopestat":{"1":{"1":2,"2":1}}})");
    // The first export is still waiting for its reply here, so this call must leave it alone. Two
    // scopes are in the level, yet a single request is expected in total.
    start(NewResearchStatExport::kCsv, R"({"scopestat":{"1":{"1":2,"2":1}}})");
    ASSERT_TRUE(harness.stepUntil([&] { return !exporter->IsRunning(); }));
    EXPECT_EQ(server.requestsTo(kStatistics).size(), 1u) << "the chain ends at the failure; the second did not start";
    EXPECT_TRUE(platform.saveNames.empty());
    EXPECT_TRUE(server.requestsTo(kZoneInfo).empty()) << "areas are named here";

    // With respondents as the only level there is nothing to export, so the exporter is idle again
    // as soon as Start returns.
    start(NewResearchStatExport::kCsv, R"({"scopestat":{"128":{"1":1}}})");
    EXPECT_FALSE(exporter->IsRunning()) << "respondents are no level to export";
}

// The report as a page: escaped texts, the scope table, a block per question, pictures numbered from the
// start time for the choice questions that have answers.
TEST_F(StatisticsExport, TheReportShowsEveryQuestionWithItsTableAndPicture) {
    platform.savePath.clear();
    // Soup has counts 1 and 3, so its shares are 1/4 = 25.00% and 3/4 = 75.00%. A picture's number
    // is 8 plus the question's zero-based place: Soup gets 8 and Bread, the fourth, gets 11. Fruit
    // would have 10 but has no answers.
    start(NewResearchStatExport::kHtml, R"({"scopestat":{"2":{"11":3}},"questionstat":[[1,3],[],[0,0],[2,0]]})");
    ASSERT_TRUE(harness.stepUntil([&] { return !exporter->IsRunning(); }));
    ASSERT_EQ(platform.saveNames, std::vector<std::string>{"rsh_stat.html"});
    const std::string& html = platform.savedDocuments[0];
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // page begins.
    EXPECT_EQ(html.rfind("<!DOCTYPE html><head><meta charset=\"UTF-8\">", 0), 0u);
    // The parts are looked for one by one, so their order on the page is not checked. "(must)"
    // follows the type of a question whose minimum is 1, and the unanswered Fruit keeps its option
    // rows with empty cells.
    for (const char* part :
         {"<title>A&lt;b &amp; c</title>", "<h1>A&lt;b &amp; c</h1>",
          "<div class=\"hlan tc f14\">Li &quot;Ming&quot; ", " out</div>",
          "<thead><tr><th>Scope</th><th>In</th></tr></thead><tbody><tr><td>", "</td><td>3</td></tr></tbody></table></div>\n\n",
          "<div class=\"item\"><div class=\"item-tit\">One(must)</div><div class=\"item-tip\">Soup?</div>"
          "<div class=\"dtb\"><table class=\"datatb\"><tbody><tr><td>A.Hot</td><td>1</td><td>25.00%</td></tr>"
          "<tr><td>B.Cold, &lt;very&gt;</td><td>3</td><td>75.00%</td></tr></tbody></table></div>"
          "<div class=\"item-img\"><img src=\"images/stat8.jpg\" /></div></div>\n",
          "<div class=\"item\"><div class=\"item-tit\">Text(must)</div><div class=\"item-tip\">Why?</div></div>\n",
          "<div class=\"item-tit\">Many</div><div class=\"item-tip\">Fruit?</div><div class=\"dtb\"><table "
          "class=\"datatb\"><tbody><tr><td>A.Apples</td><td></td><td></td></tr>",
          "<img src=\"images/stat11.jpg\" />"})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_EQ(html.find("stat10"), std::string::npos) << "no answers, no picture";
    EXPECT_EQ(html.find("</body>"), std::string::npos);
}

TEST_F(StatisticsExport, ALevelOfMoreThanTwoThousandScopesIsCutAndSaysSoAndNamedInBatches) {
    // Builds the ids 1001 to 3001, one more than the 2000 scopes an export takes.
    std::string level;
    for (int i = 1; i <= 2001; ++i)
        level += (i > 1 ? "," : "") + std::string("\"") + std::to_string(1000 + i) + "\":1";
    // No area gets a name from this reply, and the export still has to come to its end.
    server.on("POST", kZoneInfo, vqtest::jsonReply(R"({"result":0,"data":[]})"));
    platform.savePath.clear();
    start(NewResearchStatExport::kHtml, R"({"scopestat":{"32":{)" + level + "}}}");
    ASSERT_TRUE(harness.stepUntil([&] { return !exporter->IsRunning(); }));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Cut"});
    const auto lookUps = server.requestsTo(kZoneInfo);
    ASSERT_EQ(lookUps.size(), 4u) << "four batches of 500";
    size_t named = 0;
    for (const auto& request : lookUps) {
        const std::string ids = request.formValue("zone_id");
        // Ids are joined by underscores, so a batch has one id more than it has underscores: 499
        // of them mean 500 ids.
        named += static_cast<size_t>(std::count(ids.begin(), ids.end(), '_')) + 1;
    }
    EXPECT_EQ(named, 2000u);
}

// The report's pictures are rendered beside it once it is saved, each under its img element's number.
class StatisticsExportPictures : private vqtest::OffscreenGl, public StatisticsExport {
protected:
    // The renderer needs the GL context, so a missing context ends the set-up before anything is
    // built on it. OffscreenGl is the first base class and is therefore destroyed last, after the
    // fixture that draws with it.
    void SetUp() override {
        ASSERT_TRUE(context) << error;
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        StatisticsExport::SetUp();
    }
    // The exporter and the survey are released while the renderer is still set. The renderer is
    // dropped next, with its GL context still alive.
    void TearDown() override {
        StatisticsExport::TearDown();
        harness.director().setRenderer(nullptr);
    }
};

TEST_F(StatisticsExportPictures, EachAnsweredChoiceQuestionHasItsBarPicture) {
    // A real folder is needed here, because the pictures go to "images" beside the path the
    // platform returns for the report.
    const std::filesystem::path folder = harness.home().root() / "report";
    std::filesystem::create_directories(folder);
    platform.savePath = (folder / "rsh_stat.html").string();
    start(NewResearchStatExport::kHtml, R"({"scopestat":{"2":{"11":3}},"questionstat":[[1,3],[],[0,0],[2,0]]})");
    ASSERT_TRUE(harness.stepUntil([&] { return !exporter->IsRunning(); }));
    EXPECT_FALSE(std::filesystem::exists(folder / "images/stat10.jpg"));
    for (const char* name : {"stat8.jpg", "stat11.jpg"}) {
        SCOPED_TRACE(name);
        cocos2d::CCImage picture;
        ASSERT_TRUE(picture.initWithImageFile((folder / "images" / name).string().c_str(), cocos2d::CCImage::kFmtJpg));
        EXPECT_GT(picture.getWidth(), 100);
        // Near-white pixels, with all three channels at 230 or more, count as background. The
        // others are sorted into eight steps per channel, so slight JPEG noise seldom makes a new
        // colour: (255, 0, 0) becomes 7 * 64 = 448 and (250, 10, 5) falls into the same step.
        std::set<int> colours;
        const unsigned char* rgba = picture.getData();
        // Walks the buffer one four-byte pixel at a time; the bound keeps an incomplete pixel at
        // the end from being read.
        for (int i = 0; i + 3 < picture.getDataLen(); i += 4)
            if (rgba[i] < 230 || rgba[i + 1] < 230 || rgba[i + 2] < 230)
                colours.insert((rgba[i] / 32) * 64 + (rgba[i + 1] / 32) * 8 + rgba[i + 2] / 32);
        EXPECT_GE(colours.size(), 2u) << "the bars show in colours of their own";
    }
}

}  // namespace
