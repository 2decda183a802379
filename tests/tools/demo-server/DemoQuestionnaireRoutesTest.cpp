#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <string>

#include <ctime>
#include <vector>

namespace {

constexpr const char* kSubmit = "/questionnaire/base/submitanswerjson";
constexpr const char* kUserAnswer = "/questionnaire/base/getuseranswer";
constexpr const char* kStatistics = "/questionnaire/stat/getqueststatjson";

// Answers to "Canteen lunch" (one choice of three required, choices of three optional, a fill-in of at
// least five characters).
std::string Answers(const std::string& questid, const std::string& answers) {
    return R"({"deviceid":"d1","questid":")" + questid + R"(","answers":)" + answers + "}";
}

class DemoQuestionnaireRoutes : public vqtest::DemoHttpFixture {
protected:
    int submit(const std::string& who, const std::string& json, vqJson* reply) {
        return postForm(kSubmit, {{"json", json}},
                        signIn(who, who.rfind("teacher", 0) == 0 ? "teach123" : "pupil123"), reply);
    }
    std::string stored(int64_t user) {
        return platform.db().selectOne(
            "SELECT COUNT(*) FROM questionnaire_answers WHERE questid = 'q1001' AND user_id = ?", {user});
    }
};

TEST_F(DemoQuestionnaireRoutes, AnswersAreTakenOnceFromARespondentAndMustFitTheQuestions) {
    const std::string good = R"([{"choice":[1]},{"choice":[-1]},{"blank":"\u00e9t\u00e9 soup"}])";
    struct Case {
        const char* name;
        const char* who;
        std::string json;
        int result;
        const char* stored;  // answers of pupil01 afterwards
    } cases[] = {
        {"not a respondent", "pupil03", Answers("q1001", good), 10301, "0"},
        {"no such survey", "pupil01", Answers("q9' OR 1=1 --", good), 10301, "0"},
        {"not JSON", "pupil01", "{", 1, "0"},
        {"too few answers", "pupil01", Answers("q1001", R"([{"choice":[1]}])"), 1, "0"},
        {"required choice left open", "pupil01",
         Answers("q1001", R"([{"choice":[-1]},{"choice":[-1]},{"blank":"abcdef"}])"), 1, "0"},
        {"an option the question lacks", "pupil01",
         Answers("q1001", R"([{"choice":[3]},{"choice":[-1]},{"blank":"abcdef"}])"), 1, "0"},
        {"two options for a single choice", "pupil01",
         Answers("q1001", R"([{"choice":[0,1]},{"choice":[-1]},{"blank":"abcdef"}])"), 1, "0"},
        {"four characters in more bytes", "pupil01",
         Answers("q1001", R"([{"choice":[1]},{"choice":[-1]},{"blank":"\u00e9t\u00e9s"}])"), 1, "0"},
        {"the respondent's answers", "pupil01", Answers("q1001", good), 0, "1"},
        {"the same again", "pupil01", Answers("q1001", good), 1, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        submit(c.who, c.json, &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        EXPECT_EQ(stored(2001), c.stored);
    }
}

// "Sports day" (q1002) is anonymous: its answers are their respondent's alone; "Canteen lunch" (q1001)
// is not, so its author reads them too.
TEST_F(DemoQuestionnaireRoutes, AnswersAreReadByTheirRespondentAndTheAuthorOfASurveyNotAnonymous) {
    struct Case {
        const char* who;
        const char* password;
        const char* questid;
        const char* userid;
        int result;
        int64_t submitted;
        size_t answers;
    } cases[] = {
        {"pupil02", "pupil123", "q1002", "2002", 0, 1767312000, 1},
        {"teacher.li", "teach123", "q1002", "2002", 10301, 0, 0},
        {"pupil01", "pupil123", "q1002", "2002", 10301, 0, 0},
        {"teacher.li", "teach123", "q1001", "2004", 0, 1767312000, 3},
        {"pupil05", "pupil123", "q1001", "2004", 10301, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.questid);
        vqJson reply;
        postForm(kUserAnswer, {{"questid", c.questid}, {"userid", c.userid}}, signIn(c.who, c.password), &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        if (c.result == 0) {
            vqJson* answers = reply.getObjectPath("data", "answers", false);
            ASSERT_NE(answers, nullptr);
            EXPECT_EQ(answers->getArray("answer")->size(), c.answers);
            EXPECT_EQ(answers->getInt64("submittime", 0), c.submitted);
        }
    }
}

// A submission is stamped with its time, which the answers give back.
TEST_F(DemoQuestionnaireRoutes, AnswersCarryTheirSubmissionTime) {
    vqJson reply;
    submit("pupil01", Answers("q1001", R"([{"choice":[1]},{"choice":[-1]},{"blank":"Hot soup!"}])"), &reply);
    ASSERT_EQ(reply.getInt("result", -1), 0);
    const int64_t before = std::time(nullptr);
    vqJson answers;
    postForm(kUserAnswer, {{"questid", "q1001"}, {"userid", "2001"}}, signIn("teacher.li", "teach123"), &answers);
    const int64_t stamped = answers.getObjectPath("data", "answers", true)->getInt64("submittime", 0);
    EXPECT_LE(stamped, before);
    EXPECT_GT(stamped, before - 600);
}

// Who answered is listed to the author only; a zone's name only to the author of a survey one of whose
// receivers belongs to it.
TEST_F(DemoQuestionnaireRoutes, RespondentsAndTheirZonesAreTheAuthorsToRead) {
    struct Case {
        const char* who;
        const char* password;
        const char* path;
        int result;
        const char* field;
        const char* value;
    } cases[] = {
        {"teacher.li", "teach123", "/questionnaire/base/getsubmmituseridlist?questid=q1001&begin=0&count=-1", 0,
         "ids", "[2004,2005]"},
        {"teacher.li", "teach123", "/questionnaire/base/getsubmmituseridlist?questid=q1001&begin=1&count=5", 0,
         "ids", "[2005]"},
        {"pupil04", "pupil123", "/questionnaire/base/getsubmmituseridlist?questid=q1001&begin=0&count=-1", 10301,
         "", ""},
        {"teacher.li", "teach123", "/rest/zone/v2.0/info.ashx?zone=601", 0, "zone_name", ""},
        {"teacher.li", "teach123", "/rest/zone/v2.0/info.ashx?zone=99999", 10301, "", ""},
        {"pupil04", "pupil123", "/rest/zone/v2.0/info.ashx?zone=601", 10301, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.path);
        vqJson reply;
        get(c.path, signIn(c.who, c.password), &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        if (c.result != 0)
            continue;
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        if (std::string(c.field) == "ids") {
            std::string ids;
            std::vector<int> listed;
            data->getIntVector("ids", &listed);
            for (size_t i = 0; i < listed.size(); ++i)
                ids += (i ? "," : "[") + std::to_string(listed[i]);
            EXPECT_EQ(ids + "]", c.value);
            EXPECT_EQ(data->getInt("total", 0), 2);
        } else {
            EXPECT_FALSE(std::string(data->getString("zone_name", "")).empty());
        }
    }
}

// The statistics of "Canteen lunch" (seeded: pupil04 chose Yes and Apples, Oranges; pupil05 No and Oranges)
// by scope and condition, to its author; anybody else is refused.
TEST_F(DemoQuestionnaireRoutes, StatisticsCountTheAnswersByScopeAndConditionForTheAuthor) {
    struct Case {
        const char* name;
        const char* who;
        const char* json;
        int result;
        const char* scopestat;
        const char* questionstat;
    } cases[] = {
        {"the whole survey", "teacher.li", R"({"questid":"q1001","scopetype":0,"scopeid":0})", 0,
         R"({"16":{"501":2}})", "[[1,1,0],[1,0,2],[]]"},
        {"chose Yes", "teacher.li",
         R"({"questid":"q1001","condition":[{"question":0,"option":0}],"scopetype":0,"scopeid":0})", 0,
         R"({"16":{"501":1}})", "[[1,0,0],[1,0,1],[]]"},
        {"the school's classes", "teacher.li", R"({"questid":"q1001","scopetype":16,"scopeid":501})", 0,
         R"({"32":{"601":2}})", "[[1,1,0],[1,0,2],[]]"},
        {"a class's respondents", "teacher.li", R"({"questid":"q1001","scopetype":32,"scopeid":601})", 0,
         R"({"128":{"2001":0,"2002":0,"2004":1,"2005":1}})", "[[1,1,0],[1,0,2],[]]"},
        {"a class's respondents who chose Yes: still who submitted", "teacher.li",
         R"({"questid":"q1001","condition":[{"question":0,"option":0}],"scopetype":32,"scopeid":601})", 0,
         R"({"128":{"2001":0,"2002":0,"2004":1,"2005":1}})", "[[1,0,0],[1,0,1],[]]"},
        {"another school", "teacher.li", R"({"questid":"q1001","scopetype":16,"scopeid":502})", 0, "{}",
         "[[0,0,0],[0,0,0],[]]"},
        {"six conditions", "teacher.li",
         R"({"questid":"q1001","condition":[{"question":0},{"question":0},{"question":0},{"question":0},
             {"question":0},{"question":0}],"scopetype":0,"scopeid":0})",
         1, nullptr, nullptr},
        {"a receiver", "pupil05", R"({"questid":"q1001","scopetype":0,"scopeid":0})", 10301, nullptr,
         nullptr},
        {"no such survey", "teacher.li", R"({"questid":"q1' OR '1'='1","scopetype":0,"scopeid":0})", 10404,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        postForm(kStatistics, {{"json", c.json}},
                 signIn(c.who, std::string(c.who).rfind("teacher", 0) == 0 ? "teach123" : "pupil123"),
                 &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        if (!c.scopestat)
            continue;
        vqJson* data = reply.getObject("data", false);
        ASSERT_NE(data, nullptr);
        std::string scopes;
        if (vqJson* scopestat = data->getObject("scopestat", false);
            !scopestat || !scopestat->toString(&scopes))
            scopes = "{}";
        EXPECT_EQ(scopes, c.scopestat);
        std::string counts;
        data->toString(&counts);
        EXPECT_NE(counts.find(std::string("\"questionstat\":") + c.questionstat), std::string::npos)
            << counts;
    }
}

// The written answers to the fill-in question of "Canteen lunch", paged and filtered, to its author only.
TEST_F(DemoQuestionnaireRoutes, WrittenAnswersAreReadByTheAuthorWithinTheConditions) {
    struct Case {
        const char* name;
        const char* who;
        const char* json;
        int result;
        const char* blanks;
    } cases[] = {
        {"every answer", "teacher.li", R"({"questid":"q1001","questionid":2,"begin":0,"count":20})", 0,
         R"([{"userid":2004,"blank":"More rice, please"},{"userid":2005,"blank":"Warmer soup"}])"},
        {"the second page", "teacher.li", R"({"questid":"q1001","questionid":2,"begin":1,"count":1})", 0,
         R"([{"userid":2005,"blank":"Warmer soup"}])"},
        {"chose No", "teacher.li",
         R"({"questid":"q1001","questionid":2,"begin":0,"count":20,"condition":[{"question":0,"option":1}]})",
         0, R"([{"userid":2005,"blank":"Warmer soup"}])"},
        {"a respondent", "pupil04", R"({"questid":"q1001","questionid":2,"begin":0,"count":20})", 10301,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        postForm("/questionnaire/stat/getquestscopeuserlistjson", {{"json", c.json}},
                 signIn(c.who, std::string(c.who).rfind("teacher", 0) == 0 ? "teach123" : "pupil123"),
                 &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        if (!c.blanks)
            continue;
        std::string text;
        reply.getObject("data", true)->toString(&text);
        EXPECT_NE(text.find(std::string("\"userblanks\":") + c.blanks), std::string::npos) << text;
    }
}

}  // namespace
