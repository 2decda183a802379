#include "features/surveys/NewResearchAnswerExport.h"

#include "app/public/CAreaInfo.h"
#include "base/vqJson.h"
#include "features/surveys/CUserAnswerInfo.h"
#include "features/surveys/NewResearchAnswerCsv.h"
#include "features/surveys/NewResearchInfo.h"
#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedTimeZone.h"
#include "testing/ScopedService.h"
#include "runtime/vqEventIds.h"
#include "tests/features/surveys/SurveyFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace surveytest;

constexpr const char* kTexts = R"x({"RscStrings":{"hw_summary_no":"No","rsh_export_intime":"Time",
 "rsh_export_nickname":"Name","rsh_export_userrole":"Role","common_province":"Province","common_city":"City",
 "common_county":"County","common_school":"School","common_class":"Class","labeltxt_common_student":"Pupil",
 "labeltxt_common_parent":"Parent","labeltxt_common_teacher":"Teacher","labeltxt_common_manager":"Other",
 "labeltxt_research_answer_empty":"(empty)"},"MsgStrings":{"rsh_export_empty":"Nobody",
 "rsh_export_too_more":"Too many","msg_export_rsh_title":"Export %s","msg_export_research_message":"Exporting %s",
 "msg_export_research_failed":"Failed: %s"}})x";
constexpr const char* kSurvey = R"({"questid":"q 1","name":"Lunch: why?","questions":[
 {"type":1,"describe":"Soup, hot?","options":["Yes","No, never"]},
 {"type":2,"describe":"Fruit?","options":["Apples","Pears","Plums"]},
 {"type":3,"describe":"Wishes?"}]})";

NewResearchInfo* Survey(const char* json) {
    auto* survey = new NewResearchInfo();
    vqJson parsed;
    EXPECT_TRUE(parsed.parse(json));
    survey->FromJson(&parsed, NewResearchInfo::kWhole);
    return survey;
}

// Areas 1 (a province), 11 (its city) and 111 (a county).
class Areas : public vqSessionDataServices {
public:
    Areas() {
        for (int id : {1, 11, 111}) {
            auto* area = new CAreaInfo();
            area->m_nId = id;
            area->m_strName = "area" + std::to_string(id);
            areas.push_back(area);
        }
    }
    ~Areas() override {
        for (CAreaInfo* area : areas)
            area->release();
    }
    CAreaInfo* GetArea(int id) override {
        for (CAreaInfo* area : areas)
            if (area->m_nId == id)
                return area;
        return nullptr;
    }
    std::vector<CAreaInfo*> areas;
};

TEST(SurveyAnswerCsv, FileNamesKeepToWhatAFolderHolds) {
    EXPECT_EQ(NewResearchAnswerCsv::FileName("Lunch: why?"), "Lunch  why _detail.csv");
    EXPECT_EQ(NewResearchAnswerCsv::FileName(""), "detail.csv");
    EXPECT_EQ(NewResearchAnswerCsv::FileName("a/b\\c\t\"<>|*"), "a b c      _detail.csv");
    const std::string longName = std::string(240, 'x') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";
    const std::string cut = NewResearchAnswerCsv::FileName(longName);
    EXPECT_LE(cut.size(), 255u);
    EXPECT_EQ(cut.substr(cut.size() - 11), "_detail.csv");
    EXPECT_NE(static_cast<unsigned char>(cut[cut.size() - 12]), 0xC3) << "no half character";
}

class SurveyAnswerRows : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
    }
    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    vqtest::ScopedService<vqSessionDataServices> areasRegistered{areas};
    Areas areas;
};

// One row per respondent; the columns a role keeps; users' commas as full stops; choices by letter.
TEST_F(SurveyAnswerRows, EachRespondentIsARowInTheQuestionsColumns) {
    NewResearchInfo* survey = Survey(kSurvey);
    struct Person {
        int role;
        const char* answers;
        std::string row;
    };
    const Person people[] = {
        {1, R"({"answer":[{"choice":[0,1]},{"choice":[0,2]},{"blank":"More, please"}]})",
         "1,2023-11-15 06:13,Ann,Pupil,area1,area11,area111,North,3A,B. No. never,A. Apples--C. Plums,"
         "More. please,"},
        {2, R"({"answer":[{"choice":[7]},{"choice":[]},{"blank":""}]})",
         "2,2023-11-15 06:13,Ann,Parent,area1,area11,area111,,,,,(empty),"},
        {3, R"({"answer":[1,{"choice":[1]}]})", "3,2023-11-15 06:13,Ann,Teacher,area1,area11,area111,North,,B. Pears,"},
        {9, R"({"answer":[{"choice":[0]},{"choice":[0]},{"blank":"=1+1"}]})",
         "4,2023-11-15 06:13,Ann,Other,area1,area11,area111,,,A. Yes,A. Apples,'=1+1,"},
    };
    std::vector<CUserAnswerInfo*> records;
    for (const Person& person : people) {
        auto* record = new CUserAnswerInfo(7);
        record->role = person.role;
        record->name = "Ann";
        record->provinceId = 1;
        record->cityId = 11;
        record->countyId = 111;
        record->schoolName = "North";
        record->className = "3A";
        record->submitTime = 1700000000;
        record->answers = person.answers;
        records.push_back(record);
    }
    const std::string file = NewResearchAnswerCsv::Write(*survey, records);
    std::vector<std::string> lines;
    std::istringstream in(file);
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty());
        ASSERT_EQ(line.back(), '\r') << "lines end in CR LF";
        lines.push_back(line.substr(0, line.size() - 1));
    }
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "\xEF\xBB\xBFNo,Time,Name,Role,Province,City,County,School,Class,Soup. hot?,Fruit?,Wishes?,");
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i + 1], people[i].row) << i;

    survey->anonymous = true;
    records.front()->submitTime = 0;
    const std::string hidden = NewResearchAnswerCsv::Write(*survey, {records.front()});
    EXPECT_NE(hidden.find("\r\n1,,,,,,,,,B. No. never,A. Apples--C. Plums,More. please,\r\n"), std::string::npos)
        << hidden;
    for (CUserAnswerInfo* record : records)
        record->release();
    survey->release();
}

TEST(SurveyAnswerZones, TheClassTheSchoolAndTheFirstZonesRegion) {
    struct Case {
        const char* name;
        const char* zones;
        int classId, schoolId;
        const char* className;
        const char* schoolName;
        int province;
        bool needsName;
    };
    const Case cases[] = {
        {"class only: the school from its parent", R"([{"mode_form":201,"zone_id":601,"zone_name":"3A",
           "parent_zone_id":501,"province":1,"city":11,"county":111}])", 601, 501, "3A", "", 1, true},
        {"school and class", R"([{"mode_form":100,"zone_id":501,"zone_name":"North","province":2},
           {"mode_form":200,"zone_id":601,"zone_name":"3A","parent_zone_id":502,"province":9}])",
         601, 501, "3A", "North", 2, false},
        {"the last class form", R"([{"mode_form":203,"zone_id":602,"zone_name":"3B"}])", 602, 0, "3B", "", 0, false},
        {"other forms skipped", R"([{"mode_form":301,"zone_id":9,"province":5},"x",{"mode_form":103,"zone_id":7,
           "zone_name":"South"}])", 0, 7, "", "South", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        ASSERT_TRUE(reply.parse((std::string(R"({"zone":)") + c.zones + "}").c_str()));
        CUserAnswerInfo record(1);
        record.ReadZones(&reply);
        EXPECT_EQ(record.classId, c.classId);
        EXPECT_EQ(record.schoolId, c.schoolId);
        EXPECT_EQ(record.className, c.className);
        EXPECT_EQ(record.schoolName, c.schoolName);
        EXPECT_EQ(record.provinceId, c.province);
        EXPECT_EQ(record.NeedsSchoolName(), c.needsName);
    }
}

class SurveyAnswerExport : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        folder = userFile("exports");
        std::filesystem::create_directories(folder);
        platform.chosenFolder = folder;
        server.on("POST", "/questionnaire/base/getuseranswer", [](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"data":{"answers":{"submittime":1700000000,"answer":[)"
                                     R"({"choice":[0]},{"choice":[1]},{"blank":"from )" +
                                     request.formValue("userid") + R"("}]}}})");
        });
        for (int user : {7, 8, 9}) {
            server.on("GET", "/rest/user/" + std::to_string(user) + "/zone/school_class",
                      vqtest::jsonReply(R"({"result":0,"zone":[{"mode_form":201,"zone_id":601,"zone_name":"3A",)"
                                        R"("parent_zone_id":501}]})"));
        }
        server.on("GET", "/rest/zone/v2.0/info.ashx", vqtest::jsonReply(R"({"result":0,"data":{"zone_name":"North"}})"));
        server.on("GET", "/platform/userinfo/getuserextinfo", [](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(R"({"result":0,"data":{"user_info_ext":{"name":"User )" +
                                     request.queryValue("user_id") + R"(","user_role":1}}})");
        });
    }
    void respondents(const std::string& data) {
        server.on("GET", "/questionnaire/base/getsubmmituseridlist",
                  vqtest::jsonReply(R"({"result":0,"data":)" + data + "}"));
    }
    std::string written() {
        std::ifstream in(folder + "/Lunch  why _detail.csv", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool waitForDone(NewResearchAnswerExport* exporter) {
        return harness.stepUntil([&] { return !exporter->IsRunning(); });
    }

    vqtest::ScopedTimeZone zone{"Asia/Shanghai"};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string folder;
};

TEST_F(SurveyAnswerExport, EveryListedRespondentBecomesARowAndTheFileOpens) {
    respondents(R"({"total":3,"ids":[9,7,9,"x",-2,8]})");
    NewResearchInfo* survey = Survey(kSurvey);
    auto* exporter = new NewResearchAnswerExport(survey);
    exporter->ChooseExportFolder();
    ASSERT_EQ(platform.folderChoices.size(), 1u);
    EXPECT_EQ(platform.folderChoices[0].substr(0, 17), "Export Lunch: why") << platform.folderChoices[0];
    ASSERT_TRUE(waitForDone(exporter));
    const std::string file = written();
    EXPECT_NE(file.find(",User 9,Pupil,,,,North,3A,A. Yes,B. Pears,from 9,\r\n2,"), std::string::npos) << file;
    EXPECT_LT(file.find("from 9"), file.find("from 7"));
    EXPECT_LT(file.find("from 7"), file.find("from 8"));
    EXPECT_EQ(file.find("from 9", file.find("from 9") + 1), std::string::npos) << "a repeated id is one row";
    EXPECT_EQ(platform.opened, std::vector<std::string>{exporter->GetFilePath()});
    EXPECT_EQ(server.requestsTo("/rest/zone/v2.0/info.ashx").size(), 3u);
    EXPECT_EQ(server.requestsTo("/questionnaire/base/getsubmmituseridlist")[0].queryValue("questid"), "q 1");
    exporter->release();
    survey->release();
}

TEST_F(SurveyAnswerExport, NothingIsAskedOrWrittenWithoutRespondentsOrAfterCancel) {
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"nobody", R"({"total":0,"ids":[]})", {"Nobody"}},
        {"ids without a total", R"({"total":0,"ids":[7]})", {"Nobody"}},
        {"too many", R"({"total":5000,"ids":[7]})", {"Too many"}},
    };
    NewResearchInfo* survey = Survey(kSurvey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.boxes.clear();
        respondents(c.data);
        auto* exporter = new NewResearchAnswerExport(survey);
        exporter->ChooseExportFolder();
        ASSERT_TRUE(waitForDone(exporter));
        EXPECT_EQ(dialogs.boxTexts(), c.boxes);
        EXPECT_TRUE(server.requestsTo("/questionnaire/base/getuseranswer").empty());
        exporter->release();
    }
    platform.chosenFolder.clear();
    auto* cancelled = new NewResearchAnswerExport(survey);
    cancelled->ChooseExportFolder();
    EXPECT_FALSE(cancelled->IsRunning()) << "no folder, no export";

    respondents(R"({"total":2,"ids":[7,8]})");
    platform.chosenFolder = folder;
    cancelled->ChooseExportFolder();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    cancelled->OnProgressBoxButton(vqEvents::kClicked, vqAnswers::kCancel, nullptr, nullptr);
    harness.steps(20);
    EXPECT_FALSE(cancelled->IsRunning());
    EXPECT_FALSE(std::filesystem::exists(folder + "/Lunch  why _detail.csv")) << "Cancel writes nothing";
    EXPECT_TRUE(platform.opened.empty());
    cancelled->release();
    survey->release();
}

TEST_F(SurveyAnswerExport, AnAnonymousSurveyAsksNothingAboutThePeople) {
    respondents(R"({"total":2,"ids":[7,8]})");
    NewResearchInfo* survey = Survey(kSurvey);
    survey->anonymous = true;
    auto* exporter = new NewResearchAnswerExport(survey);
    exporter->ChooseExportFolder();
    ASSERT_TRUE(waitForDone(exporter));
    EXPECT_EQ(server.requestsTo("/questionnaire/base/getuseranswer").size(), 2u);
    EXPECT_TRUE(server.requestsTo("/platform/userinfo/getuserextinfo").empty());
    EXPECT_TRUE(server.requestsTo("/rest/user/7/zone/school_class").empty());
    EXPECT_NE(written().find("\r\n1,2023-11-15 06:13,,,,,,,,A. Yes,B. Pears,from 7,\r\n"), std::string::npos);
    exporter->release();
    survey->release();
}

TEST_F(SurveyAnswerExport, AFileThatCannotBeWrittenIsReportedAndNotOpened) {
    respondents(R"({"total":1,"ids":[7]})");
    std::ofstream(folder + "/blocker") << "x";
    platform.chosenFolder = folder + "/blocker";
    NewResearchInfo* survey = Survey(kSurvey);
    auto* exporter = new NewResearchAnswerExport(survey);
    exporter->ChooseExportFolder();
    ASSERT_TRUE(waitForDone(exporter));
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ(dialogs.boxTexts().back().substr(0, 8), "Failed: ");
    EXPECT_TRUE(platform.opened.empty());
    exporter->release();
    survey->release();
}

}  // namespace
