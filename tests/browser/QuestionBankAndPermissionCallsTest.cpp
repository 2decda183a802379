/*
 * Drives theAppObject's question bank and permission calls from the page's side, with doubles that
 * hold every request open until the test answers it. The page's call, the frame that starts the
 * work and the arrival of the answer are therefore separate steps, and the tests check what the
 * page has heard after each. Page answers are looked up by callback id, so answers that arrive out
 * of order can still be matched.
 */
#include "browser/vqNativeAuthPermission.h"
#include "runtime/vqQuestionBankServices.h"
#include "tests/browser/BridgePageFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Grants what `granted` names and asks for the rest.
class PermissionWindows : public vqtest::RecordingWebWindows {
public:
    // Answers for every name asked, with false for those not in `granted`, and leaves no trace in
    // `asked`.
    std::map<std::string, bool> RequestPermissions(const std::vector<std::string>& names) override {
        std::map<std::string, bool> answers;
        for (const std::string& name : names)
            answers[name] = granted.count(name) > 0;
        return answers;
    }
    // Only the id is kept and nothing is answered; the test later passes that id to
    // OnPlatformAnswer.
    void CheckAuthPermission(int id, const std::vector<std::string>&) override { asked.push_back(id); }
    std::set<std::string> granted;
    std::vector<int> asked;
};

// Accepts look-ups while `accept` is set and keeps their answers for the test.
class RecordingQuestionBank : public vqQuestionBankServices {
public:
    bool RequestOutline(int appId, const vqOutlineRequest& request, Answer answer) override {
        // Logged before the bank decides, so a refused look-up shows up in `seen` too. " children"
        // is added only when the request wants them.
        seen.push_back("outline " + std::to_string(appId) + " stage " + std::to_string(request.stage) + " tiny " +
                       std::to_string(request.tinySection) + (request.needChild ? " children" : ""));
        return keep(std::move(answer));
    }
    bool RequestKnowledgeList(int appId, int64_t stage, int64_t subject, Answer answer) override {
        seen.push_back("knowledge " + std::to_string(appId) + " " + std::to_string(stage) + " " +
                       std::to_string(subject));
        return keep(std::move(answer));
    }
    bool RequestKnowledgeListFromChapter(int appId, int64_t indexId, Answer answer) override {
        seen.push_back("chapter " + std::to_string(appId) + " " + std::to_string(indexId));
        return keep(std::move(answer));
    }
    // A refused look-up drops its callback and returns false. Positions in `answers` therefore
    // match those in `seen` only as long as `accept` has stayed true.
    bool keep(Answer answer) {
        if (accept)
            answers.push_back(std::move(answer));
        return accept;
    }
    bool accept = true;
    std::vector<std::string> seen;
    std::vector<Answer> answers;
};

class QuestionBankAndPermissionCalls : public vqtest::BridgePageFixtureOf<PermissionWindows> {
protected:
    // Runs before the base fixture is torn down, so a request still pending is dropped while its
    // page and windows exist.
    ~QuestionBankAndPermissionCalls() override { GetNativeAuthPermission()->Cancel(); }
    std::string app(const std::string& method, const std::string& params, const std::string& callback) {
        return call("theAppObject", method, params, callback);
    }
    RecordingQuestionBank bank;
    vqtest::ScopedService<vqQuestionBankServices> bankRegistration{&bank};
};

TEST_F(QuestionBankAndPermissionCalls, QuestionBankLookUpsStartOnTheNextFrameAndAnswerWhenTheBankDoes) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold; it would come out as
    // 9007199254740992. Finding it unchanged in the log below shows that it travels as an integer.
    EXPECT_EQ(app("getTikuOutline", R"({"appid":7,"stage":2,"tinysection":9007199254740993,"needchild":true})", "t1"),
              "");
    EXPECT_TRUE(bank.seen.empty());
    EXPECT_EQ(app("getTikuKnowledgeList", R"({"stage":3,"subject":4})", "t2"), "");
    // By the time the second call returns, the first look-up has reached the bank and the second
    // has not.
    EXPECT_EQ(bank.seen.size(), 1u);
    EXPECT_EQ(app("getTikuKnowledgeListFromChapter", R"({"indexid":55})", "t3"), "");
    nextFrame();
    // An "appid" missing from the parameters reaches the bank as 0.
    EXPECT_EQ(bank.seen, (std::vector<std::string>{"outline 7 stage 2 tiny 9007199254740993 children",
                                                    "knowledge 0 3 4", "chapter 0 55"}));
    EXPECT_TRUE(texts().empty());
    // The first and third look-ups are answered while the second stays open. Text that parses is
    // passed on as it is; text that does not becomes the general error.
    bank.answers[0](R"({"code":0,"msg":"success","list":[1]})");
    bank.answers[2]("not json");
    EXPECT_EQ(answersTo("t1"), std::vector<std::string>{R"({"code":0,"msg":"success","list":[1]})"});
    EXPECT_EQ(answersTo("t3"), std::vector<std::string>{R"({"code":1,"msg":"error!"})"});

    // A look-up the bank will not take must still answer the page, with the same error as an
    // unreadable result.
    bank.accept = false;
    app("getTikuOutline", "null", "t4");
    nextFrame();
    EXPECT_EQ(answersTo("t4"), std::vector<std::string>{R"({"code":1,"msg":"error!"})"});
    // Index 1 is the look-up of "t2", held since the start and completed last, after a later one
    // was refused.
    bank.answers[1](R"({"code":0})");
}

TEST_F(QuestionBankAndPermissionCalls, ALookUpWhoseWebViewClosedBeforeTheNextFrameDoesNothing) {
    windows.granted = {"camera"};
    app("getTikuOutline", R"({"appid":7})", "t1");
    // The id is copied before the close, because the context must not be relied on afterwards.
    const int64_t id = context->GetBrowserId();
    manager.CloseWebView(id);
    nextFrame();
    nextFrame();
    EXPECT_TRUE(bank.seen.empty());
    EXPECT_TRUE(windows.windows[id].pageTexts.empty());
}

TEST_F(QuestionBankAndPermissionCalls, APermissionCheckAnswersOneFrameLaterAndOnlyTheNewestRequestIsAnswered) {
    windows.granted = {"camera"};
    EXPECT_EQ(app("checkAuthPermission", R"({"name":"camera","onlycheck":true})", "p1"), "");
    EXPECT_TRUE(answersTo("p1").empty());
    nextFrame();
    EXPECT_EQ(answersTo("p1"), std::vector<std::string>{R"({"code":0,"msg":"success","name":"camera","grant":true})"});
    // A check that finds no grant is still a success with code 0; only "grant" tells the two cases
    // apart.
    app("checkAuthPermission", R"({"name":"record_audio","onlycheck":true})", "p2");
    nextFrame();
    EXPECT_EQ(answersTo("p2"),
              std::vector<std::string>{R"({"code":0,"msg":"success","name":"record_audio","grant":false})"});

    // Without "onlycheck" the platform is really asked. Both calls produce a question, but the
    // second takes the place of the first.
    app("checkAuthPermission", R"({"name":"record_audio"})", "p3");
    app("checkAuthPermission", R"({"name":"record_audio"})", "p4");
    nextFrame();
    ASSERT_EQ(windows.asked.size(), 2u);
    // A grant for the older question arrives first and must reach neither callback; only the newer
    // id leads to an answer.
    GetNativeAuthPermission()->OnPlatformAnswer(windows.asked[0], R"({"permission":true})");
    GetNativeAuthPermission()->OnPlatformAnswer(windows.asked[1], R"({"permission":true})");
    EXPECT_TRUE(answersTo("p3").empty());
    EXPECT_EQ(answersTo("p4"),
              std::vector<std::string>{R"({"code":0,"msg":"success","name":"record_audio","grant":true})"});
}

}  // namespace
