#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqJsonNode.h"

#include <string>

namespace {

constexpr const char* kPublish = "/questionnaire/base/publishquestjson";
constexpr const char* kCovers = "/questionnaire/common/getcoverimagelist";

std::string Survey(const std::string& scopes, const std::string& questions = R"([{"type":1,"describe":"Tea?",
  "minimum":1,"options":["Yes","No"]}])",
                   const std::string& times = R"("starttime":100,"endtime":4000000000)") {
    return R"({"name":"Breakfast",)" + times + R"(,"scopes":)" + scopes +
           R"(,"scoperoles":[1,3],"questions":)" + questions + "}";
}

class DemoQuestionnairePublishRoutes : public vqtest::DemoHttpFixture {
protected:
    int publish(const char* who, const std::string& json, vqJson* reply) {
        return postForm(kPublish, {{"json", json}},
                        signIn(who, std::string(who).rfind("teacher", 0) == 0 ? "teach123" : "pupil123"),
                        reply);
    }
    std::string surveys() { return platform.db().selectOne("SELECT COUNT(*) FROM questionnaires", {}); }
};

TEST_F(DemoQuestionnairePublishRoutes, OnlyASoundSurveyForTheTeachersOwnClassesGoesOut) {
    const std::string classes = R"([{"scopetype":32,"scopeids":[602]}])";
    const std::string before = surveys();
    struct Case {
        const char* name;
        const char* who;
        std::string json;
        int result;
    } cases[] = {
        {"a pupil", "pupil01", Survey(classes), 10301},
        {"not JSON", "teacher.li", "{", 1},
        {"no question", "teacher.li", Survey(classes, "[]"), 1},
        {"a choice with one option", "teacher.li",
         Survey(classes, R"([{"type":1,"describe":"Tea?","options":["Yes"]}])"), 1},
        {"an unknown kind", "teacher.li", Survey(classes, R"([{"type":9,"describe":"Tea?"}])"), 1},
        {"ending before it starts", "teacher.li",
         Survey(classes, R"([{"type":3,"describe":"Tea?"}])", R"("starttime":500,"endtime":400)"), 1},
        {"no audience", "teacher.li", Survey("[]"), 1},
        {"areas", "teacher.li", Survey(R"([{"scopetype":8,"scopeids":[1]}])"), 1},
        {"a prize past the balance", "teacher.li",
         Survey(R"([{"scopetype":32,"scopeids":[602]}])", R"([{"type":3,"describe":"Tea?"}],"prizecoin":21,)"
                                                          R"("prizetotal":10)"),
         1},
        {"a class the teacher does not teach", "teacher.zhao",
         Survey(R"([{"scopetype":32,"scopeids":[603]}])"), 10301},
        {"a school the teacher does not run", "teacher.zhao",
         Survey(R"([{"scopetype":16,"scopeids":[501]}])"), 10301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson reply;
        publish(c.who, c.json, &reply);
        EXPECT_EQ(reply.getInt("result", -1), c.result);
        EXPECT_EQ(surveys(), before);
    }
}

TEST_F(DemoQuestionnairePublishRoutes, APublishedSurveyReachesTheClassesPupilsAndTeachers) {
    vqJson reply;
    publish("teacher.li",
            Survey(R"([{"scopetype":32,"scopeids":[602]}])",
                   R"([{"type":1,"describe":"Tea?","options":["Yes","No"]}],"prizecoin":20,"prizetotal":10)"),
            &reply);
    ASSERT_EQ(reply.getInt("result", -1), 0);
    EXPECT_EQ(
        platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 1002 AND currency_id = 3", {}),
        "0")
        << "the prize is paid from the author's coins";
    const std::string questid = reply.getChildString("data", "questid", "");
    ASSERT_FALSE(questid.empty());
    EXPECT_EQ(
        platform.db().selectOne("SELECT COUNT(*) FROM questionnaire_receivers WHERE questid = ?", {questid}),
        platform.db().selectOne("SELECT (SELECT COUNT(*) FROM users WHERE role = 1 AND class_id = 602) + "
                                "(SELECT COUNT(DISTINCT teacher_id) FROM teaching WHERE class_id = 602)",
                                {}));
    const std::string body =
        platform.db().selectOne("SELECT body FROM questionnaires WHERE questid = ?", {questid});
    EXPECT_EQ(body.find("scopes"), std::string::npos) << "the audience stays with the receivers";
    EXPECT_NE(body.find("\"creator\":1002"), std::string::npos);

    vqJson covers;
    get(kCovers, signIn("teacher.li", "teach123"), &covers);
    std::vector<const char*> images;
    covers.getObject("data", true)->getStringVector("image", &images);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(std::string(images[0]).rfind("http://", 0), 0u) << "addresses on this server";
}

}  // namespace
