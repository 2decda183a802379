/*
 * Checks the evaluation data manager without its screens: what it sends for each request and what
 * it keeps from each reply. A test registers a canned reply, calls a request method with an asker
 * and its member selector, waits until the asker's log has grown to the expected length, and then
 * reads the manager's fields. Each log entry pairs a status with a number that tells the kind of
 * request. The log is not cleared within a test, so the counts passed to answered() include
 * earlier replies, among them those of load().
 */
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"

#include "tests/features/evaluation/NewEvaluationFixture.h"
#include "ui/layers/vqWaitingCounter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::DataReply;
using vqtest::QuestionElement;

// Adds loading questions and reaching a loaded question to the base fixture, which brings the
// server, the manager and the asker.
class NewEvaluationData : public vqtest::NewEvaluationFixture {
protected:
    // Loads a questions reply for answering and waits for its answer.
    void load(const std::string& elements, bool withAnswers = false) {
        // The two calls read different paths. The reply has to be registered on the one that the
        // chosen request will use.
        const std::string path = withAnswers ? "/evaluation2/Question/GetAnsweredQuestions"
                                             : "/evaluation2/Question/GetQuestions";
        reply("GET", path, DataReply(elements));
        stNewEvaluationParam p;
        p.year = 2026;
        p.month = 11;
        // Measured before sending, so that load() can be called several times in a test and waits
        // for its own reply, not for an earlier one.
        const size_t before = asker->log->size();
        ASSERT_TRUE(withAnswers ? manager->RequestAnsweredQuestions(p, asker, member(), 5)
                                : manager->RequestQuestions(p, asker, member(), 1));
        ASSERT_TRUE(answered(before + 1));
    }
    // Gives the manager's own question and not a copy: tests write chosenItemId and chosenScore
    // through it to act as the user's choice.
    NewEvalutionQuestionInfo* question(int titleId, size_t index) { return manager->questions[titleId].at(index); }
};

// The version is the year times 100 plus the month: 2026 and 9 give 202609. Joining the digits
// without padding would give 20269, and a year and month of 0 give 0.
TEST(NewEvaluationVersion, YearFollowedByTwoMonthDigits) {
    struct Case {
        int year, month, version;
    } cases[] = {{2026, 9, 202609}, {2027, 12, 202712}, {0, 0, 0}, {2027, 1, 202701}, {5, 3, 503}};
    for (const Case& c : cases)
        EXPECT_EQ(c.version, vqNewEvalutionMgrData::Version(c.year, c.month)) << c.year << "/" << c.month;
}

// Runs without the fixture, so no client has been set up. Every send must then return false and
// leave nothing behind: no count on the waiting box, no reference to the asker and no call to it.
TEST(NewEvaluationWithoutClient, NothingIsSentAndTheTargetIsNotKept) {
    auto* manager = new vqNewEvalutionMgrData();
    auto* asker = new vqtest::EvaluationAsker();
    const SEL_EvaluationReply member = evaluation_selector(vqtest::EvaluationAsker::OnAnswer);
    stNewEvaluationParam p;
    auto* question = new NewEvalutionQuestionInfo();
    const std::function<bool()> sends[] = {
        [&] { return manager->RequestQuestions(p, asker, member, 1); },
        [&] { return manager->RequestTitleGroups(p, asker, member); },
        [&] { return manager->RequestEditTitles(p, asker, member); },
        [&] { return manager->RequestAnsweredQuestions(p, asker, member, 4); },
        [&] { return manager->RequestAnswers(p, asker, member); },
        [&] { return manager->RequestUserComment(p, asker, member); },
        [&] { return manager->RequestParentComments(p, asker, member); },
        [&] { return manager->SubmitComment(p, "text", asker, member, 0); },
        [&] { return manager->SubmitAnswers(asker, member); },
        [&] { return manager->RecoverQuestions(asker, member); },
        [&] { return manager->SaveQuestion(question, p, asker, member, 0); },
        [&] { return manager->DeleteTitle(p, 1, asker, member); },
        [&] { return manager->DeleteQuestion(p, 1, asker, member); },
        [&] { return manager->SaveTitle(p, 1, "t", asker, member, 1); },
    };
    for (const auto& send : sends)
        EXPECT_FALSE(send());
    // A count raised before the failed send and not taken back would keep the waiting box open,
    // since no reply would ever lower it.
    EXPECT_EQ(0, vqWaitingCounter::Count());
    // The test's own reference must be the only one. One left over by a failed send would keep the
    // asker alive after the release below.
    EXPECT_TRUE(asker->isSingleReference());
    EXPECT_TRUE(asker->log->empty());
    question->release();
    asker->release();
    manager->release();
}

TEST_F(NewEvaluationData, EachRequestGoesToItsPathWithIntegersAndFillsTheSchool) {
    // The school starts as 0, and the requests are expected to fill in 501, which the last line
    // checks in this same object. The ninth and tenth values, 2 and 3, differ on purpose: the
    // requests here send the 3 as role, apart from the pupil's own comment, which sends 0.
    stNewEvaluationParam p{0, 42, 3, 2001, 3001, 2026, 9, 7, 2, 3, 0};
    const std::string version = "202609";
    struct Case {
        std::string method;
        std::string path;
        std::map<std::string, std::string> query;
        std::function<bool()> send;
    } cases[] = {
        {"GET", "/evaluation2/Question/GetQuestions",
         {{"schoolid", "501"}, {"version", version}, {"role", "3"}, {"grade", "3"}},
         [&] { return manager->RequestQuestions(p, asker, member(), 1); }},
        {"GET", "/evaluation2/Question/GetEditQuestions",
         {{"schoolid", "501"}, {"grade", "3"}, {"role", "3"}, {"titleid", "7"}},
         [&] { return manager->RequestQuestions(p, asker, member(), 0); }},
        {"GET", "/evaluation2/Title/GetTitleGroup", {}, [&] { return manager->RequestTitleGroups(p, asker, member()); }},
        {"GET", "/evaluation2/Title/GetEditTitles", {{"schoolid", "501"}, {"grade", "3"}, {"role", "3"}},
         [&] { return manager->RequestEditTitles(p, asker, member()); }},
        {"GET", "/evaluation2/Question/GetAnsweredQuestions",
         {{"version", version}, {"appraiserid", "3001"}, {"stuid", "2001"}, {"role", "3"}},
         [&] { return manager->RequestAnsweredQuestions(p, asker, member(), 6); }},
        {"GET", "/evaluation2/Question/GetUserComments",
         {{"schoolid", "501"}, {"version", version}, {"fromuser", "2001"}, {"touser", "2001"}, {"role", "0"}},
         [&] { return manager->RequestUserComment(p, asker, member()); }},
        {"GET", "/evaluation2/Question/GetParent2StuComment",
         {{"schoolid", "501"}, {"version", version}, {"touser", "2001"}},
         [&] { return manager->RequestParentComments(p, asker, member()); }},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        reply(c.method, c.path, R"({"result":0})");
        ASSERT_TRUE(c.send()) << c.path;
        // Looked at before waiting for the answer, since the box must be up while the request is
        // under way and gone once the reply is in.
        EXPECT_TRUE(dialogs.waitingShown) << c.path;
        ASSERT_TRUE(answered(++count)) << c.path;
        const auto sent = server.requestsTo(c.path);
        ASSERT_EQ(1u, sent.size()) << c.path;
        EXPECT_EQ(c.method, sent.back().method) << c.path;
        // Comparing the number of parameters makes an extra one fail as well; the loop below would
        // find only missing or wrong ones.
        EXPECT_EQ(c.query.size(), sent.back().queryParams.size()) << c.path;
        for (const auto& [name, value] : c.query)
            EXPECT_EQ(value, sent.back().queryValue(name)) << c.path << " " << name;
        EXPECT_EQ(200, asker->log->back().first) << c.path;
        EXPECT_EQ(0, vqWaitingCounter::Count()) << c.path;
    }
    EXPECT_EQ(501, p.schoolId);
}

// The bodies are compared as whole strings, so the order of the keys and the lack of quotes around
// numbers count too. Titles are sent with role 3, but question changes with role 2, the value
// before it in the parameter.
TEST_F(NewEvaluationData, PostsSendTheirJsonBodiesByteForByte) {
    stNewEvaluationParam p{501, 42, 3, 2001, 3001, 2026, 9, 7, 2, 3, 0};
    // A pupil commenting on himself: appraiser and pupil are both 2001. The role goes in as 1 and
    // is expected as 0 in the body.
    stNewEvaluationParam self = p;
    self.appraiserId = 2001;
    self.role = 1;
    auto* added = new NewEvalutionQuestionInfo();
    // The state of the question picks the path: an added one goes to AddQuestion without its id,
    // although 55 is set here, and a changed one goes to UpdateQuestion with question_id.
    added->modState = NewEvalutionQuestionInfo::kAdded;
    added->questionId = 55;
    added->content = "Tidy desk";
    added->AddOption(0, "always", 5);
    added->AddOption(0, "never", 0);
    auto* changed = new NewEvalutionQuestionInfo();
    changed->modState = NewEvalutionQuestionInfo::kChanged;
    changed->questionId = 56;
    // The quotes check the escaping in the JSON text. This question has no options, and its body
    // is then expected without an "items" key, not with an empty array.
    changed->content = "Says \"hi\"";
    // RecoverQuestions takes no parameter of its own and reads the school, grade and role from
    // here, so this has to be set before the cases run.
    manager->param = p;
    struct Case {
        std::string path;
        std::string body;
        std::function<bool()> send;
    } cases[] = {
        {"/evaluation2/Question/CommentSubmit",
         R"({"version":202609,"school_id":501,"from_user":3001,"to_user":2001,"role":3,"content":"Kind"})",
         [&] { return manager->SubmitComment(p, "Kind", asker, member(), 0); }},
        {"/evaluation2/Question/UpdateUserComment",
         R"({"version":202609,"school_id":501,"from_user":2001,"to_user":2001,"role":0,"content":"Mine"})",
         [&] { return manager->SubmitComment(self, "Mine", asker, member(), 1); }},
        {"/evaluation2/Question/RecoverQuestion", R"({"school_id":501,"grade":3,"role":3})",
         [&] { return manager->RecoverQuestions(asker, member()); }},
        {"/evaluation2/Question/AddQuestion",
         R"({"question":{"content":"Tidy desk","school_id":501,"grade":3,"title_id":7,"role":2},)"
         R"("items":[{"content":"always","score":5},{"content":"never","score":0}]})",
         [&] { return manager->SaveQuestion(added, p, asker, member(), 0); }},
        {"/evaluation2/Question/UpdateQuestion",
         R"({"question":{"question_id":56,"content":"Says \"hi\"","school_id":501,"grade":3,"title_id":7,"role":2}})",
         [&] { return manager->SaveQuestion(changed, p, asker, member(), 0); }},
        {"/evaluation2/Title/DelTitle", R"({"grade":3,"schoolid":501,"titleid":7,"role":3,"typeid":4})",
         [&] { return manager->DeleteTitle(p, 4, asker, member()); }},
        {"/evaluation2/Question/DelQuestion", R"({"school_id":501,"question_id":56,"title_id":7,"grade":3,"role":2})",
         [&] { return manager->DeleteQuestion(p, 56, asker, member()); }},
        {"/evaluation2/Title/AddTitle", R"({"schoolid":501,"grade":3,"typeid":4,"title":"Sport","role":3})",
         [&] { return manager->SaveTitle(p, 4, "Sport", asker, member(), 1); }},
        {"/evaluation2/Title/UpdateTitle", R"({"schoolid":501,"grade":3,"titleid":7,"typeid":4,"title":"Sport","role":3})",
         [&] { return manager->SaveTitle(p, 4, "Sport", asker, member(), 0); }},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        reply("POST", c.path, R"({"result":0})");
        ASSERT_TRUE(c.send()) << c.path;
        ASSERT_TRUE(answered(++count)) << c.path;
        const auto sent = server.requestsTo(c.path);
        ASSERT_EQ(1u, sent.size()) << c.path;
        EXPECT_EQ("POST", sent.back().method) << c.path;
        EXPECT_EQ(c.body, sent.back().body) << c.path;
        EXPECT_EQ(200, asker->log->back().first) << c.path;
    }
    // Released only after the loop, because the cases hold these pointers and use them when they
    // are sent.
    added->release();
    changed->release();
}

// Title 9 is loaded before title 4, yet the body begins with title 4, because it follows the
// display order and not the order of arrival. The question of title 4 was left unanswered and is
// still sent, with item_id -1 and score 0.
TEST_F(NewEvaluationData, SubmissionIsABareArrayOverTitlesInDisplayOrder) {
    load(QuestionElement(9, 91, {{1, 5}, {2, 3}}) + "," + QuestionElement(4, 41, {{1, 2}}));
    manager->param = {501, 0, 3, 2001, 3001, 2026, 9, 1, 1, 2, 0};
    question(9, 0)->chosenItemId = 2;
    question(9, 0)->chosenScore = 3;
    EXPECT_EQ(R"([{"appraiser_id":3001,"stu_id":2001,"question_id":41,"school_id":501,"score":0,"title_id":4,)"
              R"("role":2,"version":202609,"item_id":-1},)"
              R"({"appraiser_id":3001,"stu_id":2001,"question_id":91,"school_id":501,"score":3,"title_id":9,)"
              R"("role":2,"version":202609,"item_id":2}])",
              manager->SubmitBody());
    reply("POST", "/evaluation2/Question/QuestionSubmit", R"({"result":0})");
    ASSERT_TRUE(manager->SubmitAnswers(asker, member()));
    // The second answer, since load() has already logged the first.
    ASSERT_TRUE(answered(2));
    // Ties the body checked above to what really goes out, so SubmitBody and the request cannot
    // drift apart.
    EXPECT_EQ(manager->SubmitBody(), server.requestsTo("/evaluation2/Question/QuestionSubmit").back().body);
    EXPECT_TRUE(manager->answersAccepted);
}

// Titles get places counted from 1 in rising order of their ids: 7, 3, 5 becomes 1 to 3, 2 to 5
// and 3 to 7. Elements without options, without a question or that are no objects at all are
// passed over, and the reply still counts as a success.
TEST_F(NewEvaluationData, QuestionsRepliesAreOrderedByTitleAndKeepFirstOptions) {
    struct Case {
        const char* what;
        std::string elements;
        std::map<int, int> order;
        size_t firstTitleQuestions;
    } cases[] = {
        {"titles 7, 3, 5", QuestionElement(7, 1, {{1, 1}}) + "," + QuestionElement(3, 2, {{1, 1}}) + "," +
                               QuestionElement(5, 3, {{1, 1}}),
         {{1, 3}, {2, 5}, {3, 7}}, 1},
        {"no items", R"({"question":{"title_id":3,"question_id":1}},{"items":[]},5,"x")", {}, 0},
        {"same question twice", QuestionElement(3, 8, {{1, 1}}) + "," + QuestionElement(3, 9, {{1, 1}}) + "," +
                                    QuestionElement(3, 8, {{1, 4}, {2, 2}}),
         {{1, 3}}, 2},
    };
    for (const Case& c : cases) {
        // Drops the questions of the case before. Without this they would mix with the new ones
        // and spoil the counts.
        manager->ReleaseQuestionLists(manager->questions);
        load(c.elements);
        EXPECT_EQ(200, asker->log->back().first) << c.what;
        EXPECT_EQ(c.order, manager->titleOrder) << c.what;
        EXPECT_EQ(c.order.size(), manager->titleNames.size()) << c.what;
        // A case that expects no titles has no place 1, and at(1) would throw.
        if (!c.order.empty()) {
            EXPECT_EQ(c.firstTitleQuestions, manager->questions[c.order.at(1)].size()) << c.what;
        }
    }
    // The later duplicate took the earlier's place with its own options.
    EXPECT_EQ(8, question(3, 0)->questionId);
    EXPECT_EQ(2u, question(3, 0)->options.size());
    EXPECT_EQ(9, question(3, 1)->questionId);

    manager->ReleaseQuestionLists(manager->questions);
    // Within a question it is the other way round: the first option with an id wins. Item 4 keeps
    // score 1, its repeat with score 2 is dropped, and item 6 follows directly as "B." with no
    // letter left out.
    load(QuestionElement(3, 1, {{4, 1}, {4, 2}, {6, 3}}));
    const auto& options = question(3, 0)->options;
    ASSERT_EQ(2u, options.size());
    EXPECT_EQ(1, options[0]->score);
    EXPECT_EQ("A.", options[0]->label);
    EXPECT_EQ("B.", options[1]->label);
    EXPECT_EQ(6, options[1]->itemId);
}

// The reply carries the pupil's and the appraiser's answers as item ids beside the questions.
// Title 3 has two questions with the options 1 for 5 points and 2 for 3 points; the answer 9 for
// title 4 names no option there.
TEST_F(NewEvaluationData, AnsweredQuestionsFillBothAnswersAndThePupilsApplyToUnanswered) {
    load(QuestionElement(3, 31, {{1, 5}, {2, 3}}, R"(,"answered_stu":2,"answered_me":1)") + "," +
             QuestionElement(3, 32, {{1, 5}, {2, 3}}, R"(,"answered_stu":1,"answered_me":-1)") + "," +
             QuestionElement(4, 41, {{7, 4}}, R"(,"answered_stu":9)"),
         true);
    EXPECT_EQ(5, asker->log->back().second);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ((Pairs{{31, 2}, {32, 1}}), manager->studentAnswers[3]);
    EXPECT_EQ((Pairs{{31, 1}, {32, -1}}), manager->appraiserAnswers[3]);
    // With 4 the pupil's answers are added up: item 2 of question 31 gives 3 and item 1 of
    // question 32 gives 5, together 8. With 6 the appraiser's count, where item 1 gives 5 and the
    // -1 for question 32 adds nothing.
    EXPECT_EQ(3 + 5, manager->TitleScore(3, 4));
    EXPECT_EQ(5, manager->TitleScore(3, 6));
    // Question 32 is answered by hand with item 2, unlike the pupil's item 1. Applying the pupil's
    // answers may fill in unanswered questions only and must not overwrite this choice.
    question(3, 1)->chosenItemId = 2;
    question(3, 1)->chosenScore = 3;
    manager->ApplyStudentAnswers();
    EXPECT_EQ(2, question(3, 0)->chosenItemId);
    EXPECT_EQ(3, question(3, 0)->chosenScore);
    // Already answered: kept; an answer naming no option: still unanswered.
    EXPECT_EQ(2, question(3, 1)->chosenItemId);
    EXPECT_EQ(-1, question(4, 0)->chosenItemId);
    // Both questions of title 3 are answered by now, so the search goes on to title 4, whose
    // question is still at -1.
    EXPECT_EQ(4, manager->FirstIncompleteTitle());
    EXPECT_EQ(question(4, 0), manager->FirstUnansweredQuestion(4));
    manager->ComputeFullScores();
    // The full score adds the best option of each question: 5 and 5 make 10 for title 3, and the
    // single option of title 4 makes 4.
    EXPECT_EQ((std::map<int, int>{{3, 10}, {4, 4}}), manager->fullScores);
}

// The result -1 has two causes, no titles at all or every question answered, so a caller cannot
// take it to mean that there is something to submit.
TEST_F(NewEvaluationData, WithoutTitlesNothingIsIncomplete) {
    EXPECT_EQ(-1, manager->FirstIncompleteTitle());
    load(QuestionElement(3, 31, {{1, 5}}));
    question(3, 0)->chosenItemId = 1;
    EXPECT_EQ(-1, manager->FirstIncompleteTitle());
}

// The asker hears 400 for a refused result even though the HTTP status is 200. The cases build on
// each other: the refusal must keep "old", and the last reply, which has no data, must clear the
// text set by the one before it.
TEST_F(NewEvaluationData, UserCommentReplyWithoutDataEmptiesAndAFailureKeepsIt) {
    stNewEvaluationParam p;
    manager->userComment = "old";
    struct Case {
        std::string body;
        int status;
        int heard;
        std::string comment;
    } cases[] = {
        {R"({"result":1,"msg":"no"})", 200, 400, "old"},
        {R"({"result":0,"data":{"child":{"content":"I read a lot"}}})", 200, 200, "I read a lot"},
        {R"({"code":0})", 200, 200, ""},
    };
    size_t count = 0;
    for (const Case& c : cases) {
        reply("GET", "/evaluation2/Question/GetUserComments", c.body, c.status);
        ASSERT_TRUE(manager->RequestUserComment(p, asker, member()));
        ASSERT_TRUE(answered(++count));
        EXPECT_EQ(c.heard, asker->log->back().first) << c.body;
        EXPECT_EQ(1, asker->log->back().second) << c.body;
        EXPECT_EQ(c.comment, manager->userComment) << c.body;
    }
}

// The server's own text is shown in a box and the asker still hears of the failure as 400. The
// answers must not count as accepted, or the screen could treat them as submitted.
TEST_F(NewEvaluationData, RefusedChangesShowTheServersMessage) {
    reply("POST", "/evaluation2/Question/QuestionSubmit", R"({"result":3,"msg":"Closed month"})");
    ASSERT_TRUE(manager->SubmitAnswers(asker, member()));
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(400, asker->log->back().first);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("Closed month", dialogs.boxes.back().text);
    EXPECT_FALSE(manager->answersAccepted);
}

// The waiting box is counted and not just switched on and off. If the first reply simply closed
// it, the user would see it vanish while the other request was still open.
TEST_F(NewEvaluationData, OverlappingRequestsKeepTheWaitingBoxUntilTheLastReply) {
    stNewEvaluationParam p;
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    // The reply sent first is held back, so the one sent second is answered first. Otherwise the
    // order of the two would be left to chance.
    held.holdUntilReleased = true;
    server.on("GET", "/evaluation2/Question/GetParent2StuComment", held);
    reply("GET", "/evaluation2/Question/GetUserComments", R"({"result":0})");
    ASSERT_TRUE(manager->RequestParentComments(p, asker, member()));
    ASSERT_TRUE(manager->RequestUserComment(p, asker, member()));
    ASSERT_TRUE(answered(1));
    EXPECT_TRUE(dialogs.waitingShown);
    server.release();
    ASSERT_TRUE(answered(2));
    EXPECT_FALSE(dialogs.waitingShown);
}

TEST_F(NewEvaluationData, AClosedScreenIsNotCalledAndBadRepliesStayBounded) {
    auto* gone = new vqtest::EvaluationAsker();
    // The log is fetched while the asker still exists. It is read after the asker has been
    // released, when going through the asker would no longer be possible.
    auto log = gone->log;
    std::string many;
    // All 600 questions have different ids, so a shorter list comes from the limit and not from
    // duplicates being merged. The same goes for the 100 options below, whose scores are also
    // negative.
    for (int i = 0; i < 600; ++i)
        many += std::string(i ? "," : "") + QuestionElement(3, i, {{1, 1}});
    std::vector<std::pair<int, int>> options;
    for (int i = 0; i < 100; ++i)
        options.emplace_back(i, -i);
    many += "," + QuestionElement(4, 1, options);
    reply("GET", "/evaluation2/Question/GetQuestions", DataReply(many));
    stNewEvaluationParam p;
    ASSERT_TRUE(manager->RequestQuestions(p, gone, member(), 1));
    // Gives up the test's reference while the request is under way, as a closing screen would. The
    // reply must still fill the manager but may not call the asker.
    gone->release();
    // answered() cannot be used here, because the log is meant to stay empty. The wait ends when
    // the server has seen the request and the waiting count is back to 0.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/evaluation2/Question/GetQuestions").size() == 1 &&
                                               vqWaitingCounter::Count() == 0; }));
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(vqNewEvalutionMgrData::kMaxQuestionsPerTitle, manager->questions[3].size());
    EXPECT_EQ(NewEvalutionQuestionInfo::kMaxOptions, manager->questions[4].at(0)->options.size());
}

// Answers can be fetched again for questions already loaded, without touching the questions, their
// options or the order of the titles. A failed fetch empties the answers, so old ones are not
// taken for current ones, but it leaves the questions in place.
TEST_F(NewEvaluationData, AnswersRepliesFillOnlyTheAnswersAndAFailureLeavesThemEmpty) {
    load(QuestionElement(3, 31, {{1, 5}, {2, 3}}));
    stNewEvaluationParam p;
    // The element has no items and would add no question in a questions reply. For the answers its
    // title, question and item ids are enough.
    reply("GET", "/evaluation2/Question/GetAnsweredQuestions",
          DataReply(R"({"question":{"title_id":3,"question_id":31,"answered_stu":2,"answered_me":1}},{"items":[]})"));
    ASSERT_TRUE(manager->RequestAnswers(p, asker, member()));
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(200, asker->log->back().first);
    EXPECT_EQ(1, asker->log->back().second);
    using Pairs = std::vector<std::pair<int, int>>;
    EXPECT_EQ((Pairs{{31, 2}}), manager->studentAnswers[3]);
    EXPECT_EQ((Pairs{{31, 1}}), manager->appraiserAnswers[3]);
    EXPECT_EQ((std::map<int, int>{{1, 3}}), manager->titleOrder);
    reply("GET", "/evaluation2/Question/GetAnsweredQuestions", R"({"result":4})");
    ASSERT_TRUE(manager->RequestAnswers(p, asker, member()));
    ASSERT_TRUE(answered(3));
    EXPECT_EQ(400, asker->log->back().first);
    EXPECT_TRUE(manager->studentAnswers.empty());
    // The question loaded at the start is still there after one successful and one failed fetch.
    EXPECT_EQ(1u, manager->questions[3].size());
}

}  // namespace
