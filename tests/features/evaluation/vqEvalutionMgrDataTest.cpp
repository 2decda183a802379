/*
 * Drives vqEvalutionMgrData from both ends: canned HTTP replies go in through the fixture's
 * server, and the parsed templates, answers, remarks and the bodies sent back out are compared
 * with literal values. The request tests share one path: set a reply, send with an asker and its
 * selector, step until the asker's log has grown, then look at the log, the data and the requests
 * the server recorded. The tests of bodies, question edits and scores need no server, so they
 * build the data by hand and release it at the end. Items run from 1 to 6 throughout, and
 * questions are kept per item.
 */
#include "features/evaluation/first/data/vqEvalutionMgrData.h"

#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/layers/vqWaitingCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::EvaluationAsker;
using vqtest::MakeQuestion;

class EvaluationData : public vqtest::EvaluationFixture {
protected:
    SEL_EvaluationReply member() { return evaluation_selector(EvaluationAsker::OnAnswer); }
    std::string templateReply(const std::string& items) { return R"({"result":0,"data":[)" + items + "]}"; }
    // Loads the template of the reply's items into the data and waits for its answer.
    void loadTemplate(const std::string& items) {
        // The reply has to be registered before the request goes out. The value 7 comes back in
        // the asker's log beside the status, so a caller can check for the pair (200, 7).
        reply("GET", "/evaluation/school/template", templateReply(items));
        stEvaluationParam param;
        param.grade = 3;
        ASSERT_TRUE(data->RequestTemplate(param, asker, member(), 7, false));
        // Waits for one answer more than are logged now, so the helper also works after earlier
        // requests. A failed ASSERT leaves this helper but not its caller, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(answered(asker->log->size() + 1));
    }
    // Gives the "json" form field of the latest request to the path, or an empty string if none
    // arrived, so a missing request shows up as a failed comparison rather than a crash on back().
    std::string sentForm(const std::string& path) {
        const auto sent = server.requestsTo(path);
        return sent.empty() ? "" : sent.back().formValue("json");
    }
};

TEST_F(EvaluationData, EachRequestGoesToItsPathWithTheParametersAsIntegers) {
    // School 0 stands for the current school, which is 501 here. The queries below show the order
    // of the next fields: grade 4, pupil 2001, evaluator 3001, year 2026, month 11.
    stEvaluationParam param{0, 4, 2001, 3001, 2026, 11, 1, 2, 3001};
    data->param = param;
    // The data's own copy gets another school, so the reset request, which takes no parameters,
    // can be told apart: it must send 77, while the requests given param send 501.
    data->param.schoolId = 77;
    struct Case {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        std::function<bool()> send;
    } cases[] = {
        {"GET", "/evaluation/school/template", {{"schoolid", "501"}, {"grade", "4"}},
         [&] { return data->RequestTemplate(param, asker, member(), 0, false); }},
        {"GET", "/evaluation/school/histemplate", {{"schoolid", "501"}, {"grade", "4"}, {"year", "2026"}, {"month", "11"}},
         [&] { return data->RequestTemplate(param, asker, member(), 0, true); }},
        {"GET", "/evaluation/evaluate/result",
         {{"studentid", "2001"}, {"validatorid", "3001"}, {"role", "2"}, {"schoolid", "501"}, {"year", "2026"},
          {"month", "11"}, {"grade", "4"}},
         [&] { return data->RequestResult(param, asker, member(), 2); }},
        {"GET", "/evaluation/evaluate/remark", {{"studentid", "2001"}, {"role", "2"}},
         [&] { return data->RequestRemark(param, asker, member()); }},
        {"GET", "/evaluation/school/template-reset", {{"schoolid", "77"}, {"grade", "4"}},
         [&] { return data->ResetTemplate(asker, member()); }},
        {"POST", "/evaluation/evaluate/update-selfremark", {},
         [&] { return data->UpdateSelfRemark(param, "fine", asker, member()); }},
        {"POST", "/evaluation/evaluate/submit", {}, [&] { return data->Submit(asker, member()); }},
        {"POST", "/evaluation/school/template-update", {}, [&] { return data->UpdateTemplate(asker, member()); }},
    };
    size_t count = 0;
    // The log grows over the cases, so the n-th case waits for n answers. The paths all differ,
    // which is why exactly one request is expected for each. The waiting box must be up right
    // after sending and gone, with its counter back at 0, once the answer is in.
    for (const Case& c : cases) {
        reply(c.method, c.path, R"({"result":0})");
        ASSERT_TRUE(c.send()) << c.path;
        EXPECT_TRUE(dialogs.waitingShown) << c.path;
        ASSERT_TRUE(answered(++count)) << c.path;
        const auto sent = server.requestsTo(c.path);
        ASSERT_EQ(1u, sent.size()) << c.path;
        EXPECT_EQ(c.method, sent.back().method) << c.path;
        for (const auto& [name, value] : c.query)
            EXPECT_EQ(value, sent.back().queryValue(name)) << c.path << " " << name;
        EXPECT_FALSE(dialogs.waitingShown) << c.path;
        EXPECT_EQ(0, vqWaitingCounter::Count()) << c.path;
    }
    // The current school took the place of 0 for the requests that follow.
    EXPECT_EQ(501, param.schoolId);
}

// A reply counts as good when HTTP succeeds and "result" is 0, or "code" is 0 where "result" is
// absent. With both present "result" decides, so {"result":0,"code":5} still answers 200. A body
// with neither field, a body that is not JSON and an HTTP 500 all answer 400.
TEST_F(EvaluationData, RepliesAnswer200OnlyForAGoodResultAndTheValueGiven) {
    struct Case {
        int httpStatus;
        std::string body;
        int status;
    } cases[] = {
        {200, R"({"result":0,"data":[]})", 200},
        {200, R"({"code":0,"data":[]})", 200},
        {200, R"({"result":0,"code":5})", 200},
        {200, R"({"result":2,"data":[]})", 400},
        {200, R"({"code":1})", 400},
        {200, R"({"data":[]})", 400},
        {200, "not json", 400},
        {500, R"({"result":0})", 400},
    };
    int value = 0;
    for (const Case& c : cases) {
        reply("GET", "/evaluation/school/template", c.body, c.httpStatus);
        stEvaluationParam param;
        // The value does two jobs: it is the number the answer must bring back, and, since it
        // rises by one per case, the log size to wait for.
        ASSERT_TRUE(data->RequestTemplate(param, asker, member(), ++value, false));
        ASSERT_TRUE(answered(static_cast<size_t>(value))) << c.body;
        EXPECT_EQ(std::make_pair(c.status, value), asker->log->back()) << c.body;
        // The data object is shared by the cases, so the fourth one also shows that a failed reply
        // turns templateLoaded back to false after three successes.
        EXPECT_EQ(c.status == 200, data->templateLoaded) << c.body;
    }
}

// Runs as a plain TEST without the fixture, so no request can start. False must come back before
// the waiting counter is raised, because no answer would arrive to lower it again.
TEST(EvaluationDataWithoutApp, RequestsReturnFalseAndShowNothing) {
    auto* data = new vqEvalutionMgrData();
    stEvaluationParam param;
    EXPECT_FALSE(data->RequestTemplate(param, nullptr, nullptr, 0, false));
    EXPECT_FALSE(data->RequestResult(param, nullptr, nullptr, 1));
    EXPECT_FALSE(data->Submit(nullptr, nullptr));
    EXPECT_FALSE(data->UpdateTemplate(nullptr, nullptr));
    EXPECT_EQ(0, vqWaitingCounter::Count());
    data->release();
}

TEST_F(EvaluationData, AReplyForAClosedScreenIsAppliedAndCallsNothing) {
    vqtest::CannedReply held = vqtest::jsonReply(
        templateReply(R"({"id":1,"questions":[{"id":5,"title":"T","options":[{"id":1,"score":3}]}]})"));
    // Holding the reply back opens a window in which the request is under way and its asker can go
    // away.
    held.holdUntilReleased = true;
    server.on("GET", "/evaluation/school/template", held);
    stEvaluationParam param;
    ASSERT_TRUE(data->RequestTemplate(param, asker, member(), 0, false));
    ASSERT_TRUE(server.waitForRequests(1));
    // The log is kept through its own handle because it is read after the asker that filled it has
    // been released.
    const auto heard = asker->log;
    asker->release();
    // A fresh asker takes the place of the released one, so the fixture's member does not point at
    // a dead object for the rest of the test.
    asker = new EvaluationAsker();
    server.release();
    // No answer will be logged here, so the wait has to watch the data itself. The template must
    // still be applied and the waiting box closed although nobody is called.
    ASSERT_TRUE(harness.stepUntil([&] { return data->templateLoaded; }));
    EXPECT_EQ(1, data->CountQuestions(1));
    EXPECT_TRUE(heard->empty());
    EXPECT_EQ(0, vqWaitingCounter::Count());
    EXPECT_FALSE(dialogs.waitingShown);
}

// Item 1 names question 5 twice: the later one replaces the first but keeps its place ahead of
// question 6, and it brings its own option 9 instead of option 1. The bare 7 and the string "item"
// are skipped, items 0 and 7 fall outside 1 to 6, and a "questions" value that is not an array
// counts as no questions.
TEST_F(EvaluationData, TemplateKeepsTheSixItemsAndTheLaterOfTwoQuestionsWithOneId) {
    ASSERT_NO_FATAL_FAILURE(loadTemplate(
        R"({"id":1,"questions":[{"id":5,"no":1,"title":"first","options":[{"id":1,"no":"A","content":"yes","score":2}]},)"
        R"({"id":6,"title":"other"},{"id":5,"title":"later","options":[{"id":9,"score":4}]},7]},)"
        R"({"id":2},{"id":7,"questions":[{"id":1}]},{"id":0,"questions":[{"id":2}]},"item",)"
        R"({"id":3,"questions":"none"})"));
    EXPECT_EQ(std::make_pair(200, 7), asker->log->back());
    ASSERT_EQ(2, data->CountQuestions(1));
    EXPECT_EQ("later", data->QuestionsOf(1)[0]->title);
    EXPECT_EQ(9, data->QuestionsOf(1)[0]->options[0]->id);
    EXPECT_EQ("other", data->QuestionsOf(1)[1]->title);
    EXPECT_EQ(1, data->QuestionsOf(1)[1]->itemId);
    EXPECT_EQ(0, data->CountQuestions(2));
    EXPECT_EQ(0, data->CountQuestions(3));
    // Looks into the map directly, to show that an item outside the range leaves no entry at all
    // rather than an empty list.
    EXPECT_EQ(0u, data->questions.count(7));
    EXPECT_EQ(0u, data->questions.count(0));
}

TEST_F(EvaluationData, OversizedTemplatesAreCutToTheirBounds) {
    std::string options;
    for (int i = 1; i <= 40; ++i)
        options += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"score":1})";
    std::string questions;
    // Question 1 alone carries the 40 options, the others an empty list, so one reply tests both
    // bounds: 700 questions are cut to 500 and 40 options to 26.
    for (int i = 1; i <= 700; ++i)
        questions += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) + R"(,"options":[)" +
                     (i == 1 ? options : "") + "]}";
    ASSERT_NO_FATAL_FAILURE(loadTemplate(R"({"id":4,"questions":[)" + questions + "]}"));
    EXPECT_EQ(500, data->CountQuestions(4));
    EXPECT_EQ(26u, data->QuestionsOf(4)[0]->options.size());
}

// The role picks the list to fill: 1 goes to the pupil's own answers, 2 and 3 to the other
// evaluator's. The role also comes back as the value in the log. Of the four entries the bare 7
// and the one for item 9 are dropped, which leaves question 5 with option 2 under item 1 and
// question 6 with option 3 under item 2.
TEST_F(EvaluationData, ResultRepliesFillTheAnswersOfTheirKindOnlyOnSuccess) {
    const std::string answers =
        R"({"result":0,"data":[{"itemid":1,"questionid":5,"optionid":2},7,{"itemid":9,"questionid":1,"optionid":1},)"
        R"({"itemid":2,"questionid":6,"optionid":3}]})";
    stEvaluationParam param;
    reply("GET", "/evaluation/evaluate/result", answers);
    ASSERT_TRUE(data->RequestResult(param, asker, member(), 1));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(std::make_pair(200, 1), asker->log->back());
    EXPECT_TRUE(data->selfAnswersLoaded);
    EXPECT_EQ((vqEvalutionMgrData::AnswerLists{{1, {{5, 2}}}, {2, {{6, 3}}}}), data->selfAnswers);
    EXPECT_TRUE(data->otherAnswers.empty());

    // The same canned reply is still being served, so both lists must end up equal.
    ASSERT_TRUE(data->RequestResult(param, asker, member(), 3));
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(data->otherAnswersLoaded);
    EXPECT_EQ(data->selfAnswers, data->otherAnswers);

    reply("GET", "/evaluation/evaluate/result", R"({"result":1,"data":[{"itemid":1,"questionid":5,"optionid":2}]})");
    // Role 2 shares its list with role 3, so this failed reply empties what the request before it
    // had loaded, while the pupil's own answers stay untouched.
    ASSERT_TRUE(data->RequestResult(param, asker, member(), 2));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(std::make_pair(400, 2), asker->log->back());
    EXPECT_FALSE(data->otherAnswersLoaded);
    EXPECT_TRUE(data->otherAnswers.empty());
    EXPECT_TRUE(data->selfAnswersLoaded);
}

// The cases build on each other through the same data: after "kind and tidy" is stored, replies
// with no entries or with a last entry that is not an object must leave it alone. The last entry
// alone decides, so {"remark":"x"} followed by 3 does not store "x". An object without a remark
// does overwrite, with an empty text.
TEST_F(EvaluationData, RemarkReplyTakesTheLastRemarkAndAnEmptyOneKeepsTheOld) {
    struct Case {
        std::string body;
        std::string remark;
    } cases[] = {
        {R"({"result":0,"data":[{"remark":"first"},{"remark":"kind and tidy"}]})", "kind and tidy"},
        {R"({"result":0,"data":[]})", "kind and tidy"},
        {R"({"result":0})", "kind and tidy"},
        {R"({"result":0,"data":[{"remark":"x"},3]})", "kind and tidy"},
        {R"({"result":0,"data":[{"other":1}]})", ""},
    };
    stEvaluationParam param;
    size_t count = 0;
    for (const Case& c : cases) {
        reply("GET", "/evaluation/evaluate/remark", c.body);
        ASSERT_TRUE(data->RequestRemark(param, asker, member()));
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(200, asker->log->back().first) << c.body;
        EXPECT_EQ(c.remark, data->selfRemark) << c.body;
    }
}

TEST_F(EvaluationData, BodiesAreSentAsTheServiceReadsThem) {
    data->param = {501, 3, 2001, 3001, 0, 0, 1, 1, 0};
    data->valuatorRole = 2;
    data->remark = "Works \"hard\"";
    EvalutionQuestionInfo* answered = MakeQuestion(5, 1, {{1, 2}, {2, 4}});
    answered->chosenOptionId = 2;
    answered->chosenScore = 4;
    data->AddQuestion(answered, 1);
    // Item 3 is filled before item 2 on purpose: both bodies are expected in item order, so
    // question 8 comes last in them although it was added second.
    data->AddQuestion(MakeQuestion(8, 3, {{1, 1}}, EvalutionQuestionInfo::kRemoved), 3);
    data->AddQuestion(MakeQuestion(6, 2, {{3, 5}}, EvalutionQuestionInfo::kChanged), 2);
    data->AddQuestion(MakeQuestion(9, 2, {}), 2);

    reply("POST", "/evaluation/evaluate/submit", R"({"result":0})");
    ASSERT_TRUE(data->Submit(asker, member()));
    reply("POST", "/evaluation/school/template-update", R"({"result":0})");
    ASSERT_TRUE(data->UpdateTemplate(asker, member()));
    reply("POST", "/evaluation/evaluate/update-selfremark", R"({"result":0})");
    ASSERT_TRUE(data->UpdateSelfRemark(data->param, "\xE5\xA5\xBD", asker, member()));
    // The local question named answered hides the fixture's method of that name, hence the
    // explicit this. The three requests are sent without waiting in between, so their answers are
    // awaited together.
    ASSERT_TRUE(this->answered(3));

    // Unanswered questions are sent too, with option -1 and score 0, and so is the removed
    // question 8. The quotes in the remark must arrive escaped.
    EXPECT_EQ(R"({"StudentId":2001,"ValuatorId":3001,"ValuatorRole":2,"Remark":"Works \"hard\"","options":[)"
              R"({"QualityItemId":1,"QuestionId":5,"OptionId":2,"Score":4},)"
              R"({"QualityItemId":2,"QuestionId":6,"OptionId":-1,"Score":0},)"
              R"({"QualityItemId":2,"QuestionId":9,"OptionId":-1,"Score":0},)"
              R"({"QualityItemId":3,"QuestionId":8,"OptionId":-1,"Score":0}]})",
              sentForm("/evaluation/evaluate/submit"));
    // The state of a question decides how much of it is sent. Unchanged ones carry just id, title
    // and IsModify 0; a changed one adds item, school, grade and its options; a removed one has
    // IsModify -1 and the same place fields but no options.
    EXPECT_EQ(R"([{"QuestionId":5,"Title":"Q5","IsModify":0},)"
              R"({"QuestionId":6,"Title":"Q6","ItemId":2,"SchoolId":501,"Grade":3,"IsModify":1,"Options":[)"
              R"({"OptionId":3,"Content":"option 3","No":"D","Score":5}]},)"
              R"({"QuestionId":9,"Title":"Q9","IsModify":0},)"
              R"({"QuestionId":8,"Title":"Q8","IsModify":-1,"ItemId":3,"SchoolId":501,"Grade":3}])",
              sentForm("/evaluation/school/template-update"));
    EXPECT_EQ("{\"studentid\":2001,\"remark\":\"\xE5\xA5\xBD\"}", sentForm("/evaluation/evaluate/update-selfremark"));
}

TEST(EvaluationBodies, AGradeWithoutQuestionsSubmitsNoOptionsAndAnEmptyTemplate) {
    auto* data = new vqEvalutionMgrData();
    data->param.studentId = 7;
    data->param.evaluatorId = 7;
    // Without questions the "options" field is left out altogether instead of being sent as an
    // empty array, whereas the template body stays an empty array. The role is 1 without being set
    // here.
    EXPECT_EQ(R"({"StudentId":7,"ValuatorId":7,"ValuatorRole":1,"Remark":""})", data->SubmitBody());
    EXPECT_EQ("[]", data->TemplateUpdateBody());
    data->release();
}

TEST(EvaluationQuestions, AnAddedQuestionDeletedBeforeSavingIsNeverSent) {
    auto* data = new vqEvalutionMgrData();
    data->param = {501, 3, 0, 0, 0, 0, 1, 1, 0};
    EvalutionQuestionInfo* known = MakeQuestion(1, 1, {{1, 1}});
    // Both questions have id 1, yet they stay two entries because the added one is told apart by
    // its local key.
    EvalutionQuestionInfo* added = MakeQuestion(1, 1, {{1, 1}}, EvalutionQuestionInfo::kAdded);
    added->localKey = "new-1";
    data->AddQuestion(known, 1);
    data->AddQuestion(added, 1);
    ASSERT_EQ(2, data->CountQuestions(1));
    // Deleting works differently by state: the added question drops out of the list, while the
    // known one stays, marked as removed, so that the service can be told with IsModify -1. Hence
    // one question is left, and it counts as removed.
    data->DeleteQuestion(added);
    data->DeleteQuestion(known);
    EXPECT_TRUE(data->templateModified);
    ASSERT_EQ(1, data->CountQuestions(1));
    EXPECT_EQ(1, data->CountRemoved(1));
    EXPECT_EQ(R"([{"QuestionId":1,"Title":"Q1","IsModify":-1,"ItemId":1,"SchoolId":501,"Grade":3}])",
              data->TemplateUpdateBody());
    data->release();
}

TEST(EvaluationQuestions, AddedQuestionsMatchByLocalKeyAndOthersById) {
    auto* data = new vqEvalutionMgrData();
    EvalutionQuestionInfo* a = MakeQuestion(1, 2, {}, EvalutionQuestionInfo::kAdded);
    a->localKey = "a";
    EvalutionQuestionInfo* b = MakeQuestion(1, 2, {}, EvalutionQuestionInfo::kAdded);
    b->localKey = "b";
    // Same key as the first question, so it takes that one's place at index 0 instead of being
    // appended. The shared id 1 plays no part; by id alone all three would collapse into one.
    EvalutionQuestionInfo* a2 = MakeQuestion(1, 2, {}, EvalutionQuestionInfo::kAdded);
    a2->localKey = "a";
    a2->title = "edited";
    data->AddQuestion(a, 2);
    data->AddQuestion(b, 2);
    data->AddQuestion(a2, 2);
    ASSERT_EQ(2, data->CountQuestions(2));
    EXPECT_EQ("edited", data->QuestionsOf(2)[0]->title);
    EXPECT_EQ("b", data->QuestionsOf(2)[1]->localKey);
    data->release();
}

// Item 1: q1 options (1:2, 2:5) answered 2; q2 options (3:1, 4:3) unanswered, removed.
// Item 2: q3 options (5:4, 6:-2) unanswered. The pupil answered q2 with 4, q3 with 5 and named an unknown
// question; the other evaluator answered q3 with 6 and q2 with an unknown option.
TEST(EvaluationScores, CountsAndScoresFollowTheModeAndTheAnswers) {
    auto* data = new vqEvalutionMgrData();
    EvalutionQuestionInfo* q1 = MakeQuestion(1, 1, {{1, 2}, {2, 5}});
    q1->chosenOptionId = 2;
    q1->chosenScore = 5;
    data->AddQuestion(q1, 1);
    data->AddQuestion(MakeQuestion(2, 1, {{3, 1}, {4, 3}}, EvalutionQuestionInfo::kRemoved), 1);
    data->AddQuestion(MakeQuestion(3, 2, {{5, 4}, {6, -2}}), 2);
    data->AddQuestion(MakeQuestion(4, 5, {}), 5);
    data->selfAnswers = {{1, {{2, 4}, {99, 1}}}, {2, {{3, 5}}}};
    data->otherAnswers = {{1, {{2, 77}}}, {2, {{3, 6}}}};

    data->ComputeMaxScores();
    // The best option of each question is summed: 5 + 3 = 8 for item 1, where the removed q2 still
    // counts, and 4 for item 2, where -2 loses to 4. Items without options get an entry of 0.
    EXPECT_EQ((std::map<int, int>{{1, 8}, {2, 4}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}), data->maxScores);
    EXPECT_EQ(1, data->FirstUnansweredItem());
    EXPECT_EQ(1, data->CountAnswered(1));
    EXPECT_EQ(2, data->CountQuestions(1));
    EXPECT_EQ(1, data->CountRemoved(1));
    EXPECT_EQ(0, data->CountQuestions(3));

    // Modes 2 to 4 give item 1 a score of 8, the 5 of q1 plus the 3 of option 4. Modes 5 and 6
    // give 5, because option 77 is unknown to q2 and adds nothing. For item 2, mode 1 gives 0 as
    // q3 has no choice yet, and mode 5 gives the -2 of option 6. Modes 0 and 7 give 0.
    struct Case {
        int item;
        int mode;
        int score;
    } cases[] = {
        {1, 0, 0}, {1, 1, 5}, {1, 2, 8}, {1, 3, 8}, {1, 4, 8}, {1, 5, 5}, {1, 6, 5}, {1, 7, 0},
        {2, 1, 0}, {2, 2, 4}, {2, 5, -2}, {3, 2, 0}, {5, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.score, data->ItemScore(c.item, c.mode)) << c.item << " mode " << c.mode;

    // Copies the pupil's answers into the questions, so q2 gets option 4 with its score of 3. The
    // answer to the unknown question 99 has nowhere to go.
    data->ApplySelfAnswers();
    EXPECT_EQ(4, data->QuestionsOf(1)[1]->chosenOptionId);
    EXPECT_EQ(3, data->QuestionsOf(1)[1]->chosenScore);
    EXPECT_EQ(5, data->QuestionsOf(2)[0]->chosenOptionId);
    // The choice is recorded in the question's chosenOptionId; the option's own selected flag
    // stays unset even for the chosen option 5.
    EXPECT_FALSE(data->QuestionsOf(2)[0]->options[0]->selected);
    // Items 3 and 4 are passed over because they have no questions. Item 5 is next, as its q4
    // received no answer.
    EXPECT_EQ(5, data->FirstUnansweredItem());
    data->release();
}

// Three scores of INT_MAX or INT_MIN would overflow a plain int sum, which is undefined behaviour
// in C++. The sums must stop at the limit on either side. Using ids 1 to 3 in both items is fine,
// since questions are matched within their item.
TEST(EvaluationScores, SumsOfHugeScoresStayInTheIntRange) {
    auto* data = new vqEvalutionMgrData();
    for (int id = 1; id <= 3; ++id) {
        EvalutionQuestionInfo* question = MakeQuestion(id, 1, {{1, INT_MAX}});
        question->chosenOptionId = 1;
        question->chosenScore = INT_MAX;
        data->AddQuestion(question, 1);
        EvalutionQuestionInfo* low = MakeQuestion(id, 2, {{1, INT_MIN}});
        low->chosenOptionId = 1;
        low->chosenScore = INT_MIN;
        data->AddQuestion(low, 2);
    }
    data->ComputeMaxScores();
    EXPECT_EQ(INT_MAX, data->maxScores[1]);
    EXPECT_EQ(INT_MAX, data->ItemScore(1, 1));
    EXPECT_EQ(INT_MIN, data->ItemScore(2, 1));
    data->release();
}

}  // namespace
