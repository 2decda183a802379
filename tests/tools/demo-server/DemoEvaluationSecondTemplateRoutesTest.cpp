/*
 * Edits a school's question templates over HTTP as its administrator and checks the effect from
 * both sides: the administrator's own title lists and the questions a pupil is then shown. The
 * fixture keeps one session per login and turns replies into short strings, so whole lists can be
 * compared in one line. Each changing test starts from the seeded titles of grade 3 or the
 * template of grade 4 and counts what is left at the end, which exposes a refused change that was
 * stored anyway.
 */
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "tests/tools/demo-server/DemoHttpFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Expected when the caller does not administer the school, and also when the ids in a request do
// not belong together, such as a title of one role named under another.
constexpr int kRefused = 10301;
// Expected when an administrator works on his own template but the change itself is not allowed:
// texts, options or scores out of bounds, an unknown group, or removing something already
// answered.
constexpr int kBad = 1;
constexpr const char* kAdmin = "13700005013";

// School 501's templates: grade 3 has the parents' titles 11 and 12 and the teachers' 21 and 22, answered in
// November; Xu Ping (13700005013) and Li Ming administer the school, Wang Fang teaches there.
class DemoEvaluationSecondTemplateRoutesTest : public vqtest::DemoHttpFixture {
protected:
    httplib::Headers as(const std::string& login) {
        // One sign-in per login is enough, and the helpers below ask for headers many times in a
        // test. The administrator's login has no telling prefix, so it is compared whole before
        // the prefix test for teachers.
        if (sessions.count(login) == 0)
            sessions[login] = signIn(login, login == kAdmin                  ? "admin123"
                                            : login.rfind("teacher", 0) == 0 ? "teach123"
                                                                             : "pupil123");
        return sessions[login];
    }
    // Gives each title as its id, a space and its name, for example "11 Helping at home". Tests
    // compare whole lists this way, or cut the id off again at the first space.
    std::vector<std::string> titles(int grade, int role) {
        vqJson reply;
        // An EXPECT inside a helper does not end the calling test. After a failed request the
        // reply is still searched, and a missing array gives an empty list, so the caller's
        // comparison usually reports it too.
        EXPECT_EQ(0, get("/evaluation2/Title/GetEditTitles?schoolid=501&grade=" + std::to_string(grade) +
                             "&role=" + std::to_string(role),
                         as(kAdmin), &reply));
        std::vector<std::string> names;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{})
            names.push_back(std::to_string(node->getObject()->getInt("title_id", 0)) + " " +
                            node->getObject()->getString("title", ""));
        return names;
    }
    // The pupil's questions of the parents' template this month, as "title: question (scores)".
    std::vector<std::string> pupilsQuestions() {
        vqJson reply;
        // Asks as the pupil, through the request that serves questions for answering, so a change
        // made by the administrator is seen where it takes effect.
        EXPECT_EQ(0, get("/evaluation2/Question/GetQuestions?schoolid=501&version=202701&role=2&grade=3",
                         as("pupil01"), &reply));
        std::vector<std::string> shown;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        for (vqJsonNode* node : data ? *data : std::vector<vqJsonNode*>{}) {
            vqJson* question = node->getObject()->getObject("question", false);
            std::string line = std::string(question->getString("title", "")) + ": " +
                               question->getString("content", "") + " (";
            std::vector<vqJsonNode*>* items = node->getObject()->getArray("items");
            // The last option is recognised by comparing pointers with back(): it closes the
            // bracket, the others add a space. Scores 4, 2 and 0 become "(4 2 0)".
            for (vqJsonNode* item : *items)
                line += std::to_string(item->getObject()->getInt("score", -1)) +
                        (item == items->back() ? ")" : " ");
            shown.push_back(line);
        }
        return shown;
    }
    static std::string Question(int titleId, const std::string& content, const std::string& items,
                                int id = 0) {
        // With id 0 the question_id field is left out, which is the form used for adding; any
        // other id gives the form used for changing. The text is pasted in without escaping, so
        // content must not contain quotes or backslashes. Grade 3 and role 2 are fixed.
        return R"({"question":{)" + (id ? R"("question_id":)" + std::to_string(id) + "," : std::string()) +
               R"("content":")" + content + R"(","school_id":501,"grade":3,"title_id":)" +
               std::to_string(titleId) + R"(,"role":2},"items":[)" + items + "]}";
    }
    // Belongs to the fixture object, which GoogleTest creates anew for each test, so no session is
    // carried from one test to the next.
    std::map<std::string, httplib::Headers> sessions;
};

// The options without their enclosing brackets, so that several copies can be joined with commas
// into longer lists.
constexpr const char* kTwoItems = R"({"content":"Yes","score":5},{"content":"No","score":0})";

// Some refusals are not about the caller. Title 21 belongs to role 3, so even the administrator
// may not open or change it as role 2, and question 211 cannot be changed under title 11.
TEST_F(DemoEvaluationSecondTemplateRoutesTest, OnlyTheSchoolsAdministratorsReadAndChangeItsTemplates) {
    struct Case {
        const char* login;
        const char* path;
        const char* body;  // null for a GET
        int result;
    } const cases[] = {
        {kAdmin, "/evaluation2/Title/GetEditTitles?schoolid=501&grade=3&role=2", nullptr, 0},
        {"teacher.li", "/evaluation2/Title/GetEditTitles?schoolid=501&grade=3&role=3", nullptr, 0},
        {"teacher.wang", "/evaluation2/Title/GetEditTitles?schoolid=501&grade=3&role=2", nullptr, kRefused},
        {kAdmin, "/evaluation2/Title/GetEditTitles?schoolid=502&grade=3&role=2", nullptr, kRefused},
        {kAdmin, "/evaluation2/Title/GetEditTitles?schoolid=501&grade=3&role=1", nullptr, kRefused},
        {kAdmin, "/evaluation2/Title/GetEditTitles?schoolid=501%20OR%201=1&grade=3&role=2", nullptr,
         kRefused},
        {kAdmin, "/evaluation2/Question/GetEditQuestions?schoolid=501&grade=3&role=2&titleid=11", nullptr, 0},
        {kAdmin, "/evaluation2/Question/GetEditQuestions?schoolid=501&grade=3&role=2&titleid=21", nullptr,
         kRefused},
        {"teacher.wang", "/evaluation2/Question/GetEditQuestions?schoolid=501&grade=3&role=2&titleid=11",
         nullptr, kRefused},
        {"pupil01", "/evaluation2/Title/GetTitleGroup", nullptr, 0},
        {"teacher.wang", "/evaluation2/Title/AddTitle",
         R"({"schoolid":501,"grade":3,"typeid":1,"title":"Mine","role":2})", kRefused},
        {kAdmin, "/evaluation2/Title/UpdateTitle",
         R"({"schoolid":501,"grade":3,"titleid":21,"typeid":1,"title":"Other role","role":2})", kRefused},
        {"teacher.wang", "/evaluation2/Title/DelTitle",
         R"({"grade":3,"schoolid":501,"titleid":12,"role":2,"typeid":2})", kRefused},
        {"teacher.wang", "/evaluation2/Question/RecoverQuestion", R"({"school_id":501,"grade":4,"role":2})",
         kRefused},
        {kAdmin, "/evaluation2/Question/UpdateQuestion",
         R"({"question":{"question_id":211,"content":"x","school_id":501,"grade":3,"title_id":11,"role":2},"items":[)"
         R"({"content":"Yes","score":5},{"content":"No","score":0}]})",
         kRefused},
    };
    for (const Case& c : cases) {
        vqJson reply;
        // Reads and writes share one table: a row without a body is sent as a GET, one with a body
        // as a JSON post.
        const int result =
            c.body ? postJson(c.path, c.body, as(c.login), &reply) : get(c.path, as(c.login), &reply);
        EXPECT_EQ(c.result, result) << c.login << " " << c.path;
    }
    // The table also contains refused additions, changes and deletions. Both lists must still be
    // the seeded ones afterwards, names included.
    EXPECT_EQ((std::vector<std::string>{"11 Helping at home", "12 Reading together"}), titles(3, 2));
    EXPECT_EQ((std::vector<std::string>{"21 Learning in class", "22 Life with classmates"}), titles(3, 3));
}

TEST_F(DemoEvaluationSecondTemplateRoutesTest,
       AnAddedQuestionReachesThePupilsMonthAndAChangeReplacesItsOptions) {
    vqJson reply;
    ASSERT_EQ(
        0,
        postJson(
            "/evaluation2/Question/AddQuestion",
            Question(
                12, "Talks about the book afterwards",
                R"({"content":"Always","score":4},{"content":"Often","score":2},{"content":"Never","score":0})"),
            as(kAdmin), &reply));
    std::vector<std::string> questions = pupilsQuestions();
    // Three seeded questions plus the new one. It comes last because it was added to title 12, the
    // second of the two titles.
    ASSERT_EQ(4u, questions.size());
    EXPECT_EQ("Reading together: Talks about the book afterwards (4 2 0)", questions.back());

    ASSERT_EQ(0, get("/evaluation2/Question/GetEditQuestions?schoolid=501&grade=3&role=2&titleid=12",
                     as(kAdmin), &reply));
    std::vector<vqJsonNode*>* data = reply.getArray("data");
    ASSERT_NE(nullptr, data);
    ASSERT_EQ(2u, data->size());
    // The new id is looked up in the administrator's list, where the added question is the last of
    // its title; the update and the deletion below both need it.
    const int added = data->back()->getObject()->getObject("question", false)->getInt("question_id", 0);
    // The number counts within the title: one seeded question, then this one.
    EXPECT_EQ(2, data->back()->getObject()->getObject("question", false)->getInt("No", 0));
    ASSERT_EQ(0, postJson("/evaluation2/Question/UpdateQuestion",
                          Question(12, "Talks about books", kTwoItems, added), as(kAdmin), &reply));
    // Three options were replaced by two. Had the new ones been appended, the line would end in
    // more scores than "(5 0)".
    EXPECT_EQ("Reading together: Talks about books (5 0)", pupilsQuestions().back());

    // An unanswered question goes; an answered one stays.
    const std::string del = R"({"school_id":501,"grade":3,"role":2,"title_id":12,"question_id":)";
    EXPECT_EQ(kBad, postJson("/evaluation2/Question/DelQuestion", del + "121}", as(kAdmin), &reply));
    EXPECT_EQ(0, postJson("/evaluation2/Question/DelQuestion", del + std::to_string(added) + "}", as(kAdmin),
                          &reply));
    // Back to the three seeded questions: the added one is gone, and the answered question 121 is
    // still shown.
    EXPECT_EQ(3u, pupilsQuestions().size());
}

TEST_F(DemoEvaluationSecondTemplateRoutesTest, QuestionsOutsideTheBoundsAreRefusedAndNothingIsStored) {
    // Three copies of the two options make six, the longest list the table expects to be accepted;
    // one more option makes the seven that are refused.
    const std::string sixItems = std::string(kTwoItems) + "," + kTwoItems + "," + kTwoItems;
    // The body is a std::string here, because most rows are assembled at run time.
    struct Case {
        std::string body;
        int result;
    } const cases[] = {
        {Question(11, "One option", R"({"content":"Yes","score":5})"), kBad},
        {Question(11, "Seven options", sixItems + R"(,{"content":"More","score":1})"), kBad},
        {Question(11, "Negative", R"({"content":"Yes","score":-1},{"content":"No","score":0})"), kBad},
        {Question(11, "Too high", R"({"content":"Yes","score":1001},{"content":"No","score":0})"), kBad},
        {Question(11, "Empty option", R"({"content":"","score":5},{"content":"No","score":0})"), kBad},
        {Question(11, "", kTwoItems), kBad},
        {Question(11, std::string(601, 'x'), kTwoItems), kBad},
        {"not json", kBad},
        {Question(11, "Six options", sixItems), 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result, postJson("/evaluation2/Question/AddQuestion", c.body, as(kAdmin), &reply))
            << c.body;
    }
    // Three seeded questions plus the single accepted row. Any refused body that had been stored
    // would raise this number.
    EXPECT_EQ(4u, pupilsQuestions().size());
}

TEST_F(DemoEvaluationSecondTemplateRoutesTest, ATemplateHoldsOneToTenTitlesAndAnsweredOnesStay) {
    vqJson reply;
    // Returns the result code and leaves the rest to the caller. The name is pasted into the JSON
    // unescaped.
    const auto add = [&](const std::string& name, int typeId) {
        return postJson("/evaluation2/Title/AddTitle",
                        R"({"schoolid":501,"grade":3,"typeid":)" + std::to_string(typeId) + R"(,"title":")" +
                            name + R"(","role":2})",
                        as(kAdmin), &reply);
    };
    EXPECT_EQ(kBad, add("No such group", 99));
    EXPECT_EQ(kBad, add("", 1));
    EXPECT_EQ(kBad, add(std::string(121, 'x'), 1));
    // Two titles are seeded, so numbering the new ones from 3 to 10 fills the template to exactly
    // ten, and the next addition has to fail.
    for (int i = 3; i <= 10; ++i)
        EXPECT_EQ(0, add("Title " + std::to_string(i), 3)) << i;
    EXPECT_EQ(kBad, add("Eleventh", 3));
    ASSERT_EQ(10u, titles(3, 2).size());
    const std::string last = titles(3, 2).back();
    // Cuts the id out of the "id name" form: everything before the first space.
    const std::string lastId = last.substr(0, last.find(' '));
    EXPECT_EQ(0, postJson("/evaluation2/Title/UpdateTitle",
                          R"({"schoolid":501,"grade":3,"titleid":)" + lastId +
                              R"(,"typeid":4,"title":"Arts at home","role":2})",
                          as(kAdmin), &reply));
    // The same id at the same place with a new name: the change neither created a title nor moved
    // this one.
    EXPECT_EQ(lastId + " Arts at home", titles(3, 2).back());
    const auto del = [&](const std::string& titleId) {
        return postJson("/evaluation2/Title/DelTitle",
                        R"({"grade":3,"schoolid":501,"titleid":)" + titleId + R"(,"role":2,"typeid":1})",
                        as(kAdmin), &reply);
    };
    // The deletion sends typeid 1 although this title was just given typeid 4, and it still
    // succeeds, so the type sent along does not have to match.
    EXPECT_EQ(0, del(lastId));
    EXPECT_EQ(kBad, del("11"));
    // Ten titles less the one deleted. The answered title 11 is still among them.
    EXPECT_EQ(9u, titles(3, 2).size());
}

TEST_F(DemoEvaluationSecondTemplateRoutesTest,
       AResetCopiesTheStandardSetUnlessPupilsWereEvaluatedOnTheTemplate) {
    vqJson reply;
    // Grade 4 gets a title of the school's own first, so that the reset has something to remove.
    ASSERT_EQ(
        0, postJson("/evaluation2/Title/AddTitle",
                    R"({"schoolid":501,"grade":4,"typeid":2,"title":"Own","role":2})", as(kAdmin), &reply));
    ASSERT_EQ(0, postJson("/evaluation2/Question/RecoverQuestion", R"({"school_id":501,"grade":4,"role":2})",
                          as(kAdmin), &reply));
    const std::vector<std::string> reset = titles(4, 2);
    // The added title has disappeared: a reset replaces the template instead of adding to it.
    ASSERT_EQ(1u, reset.size());
    // The id given by the reset is not known beforehand, so only the name is searched for, with
    // the space that separates it from the id.
    EXPECT_NE(std::string::npos, reset[0].find(" Life at home"));
    ASSERT_EQ(0, get("/evaluation2/Question/GetEditQuestions?schoolid=501&grade=4&role=2&titleid=" +
                         reset[0].substr(0, reset[0].find(' ')),
                     as(kAdmin), &reply));
    // Stops the test before the next line reads a size through a null pointer.
    ASSERT_NE(nullptr, reply.getArray("data"));
    EXPECT_EQ(1u, reply.getArray("data")->size());
    EXPECT_EQ(kBad, postJson("/evaluation2/Question/RecoverQuestion",
                             R"({"school_id":501,"grade":3,"role":2})", as(kAdmin), &reply));
    // The reset of the answered grade 3 failed, and its two titles are still there.
    EXPECT_EQ(2u, titles(3, 2).size());
}

TEST_F(DemoEvaluationSecondTemplateRoutesTest,
       TheSchoolsAdministratorReadsTheGradesItsTemplatesAreChosenFrom) {
    // Reading the school is wider than editing templates: teacher.wang, refused throughout the
    // template requests, is accepted here, while a pupil of the school is not.
    struct Case {
        const char* login;
        const char* school;
        int result;
    } const cases[] = {{kAdmin, "501", 0},
                       {"teacher.wang", "501", 0},
                       {kAdmin, "502", kRefused},
                       {"pupil01", "501", kRefused}};
    for (const Case& c : cases) {
        vqJson reply;
        EXPECT_EQ(c.result,
                  postForm("/platform/school/getschoolinfo", {{"zone_id", c.school}}, as(c.login), &reply))
            << c.login << " " << c.school;
        // Only an accepted request is expected to carry the school's data, so the refused rows are
        // checked by their result code alone.
        if (c.result == 0) {
            EXPECT_NE(nullptr, reply.getObjectPath("data", "school_info", false)) << c.login;
        }
    }
}

}  // namespace
