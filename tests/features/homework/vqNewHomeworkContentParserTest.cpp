/*
 * Checks how a reference to a homework is fetched, parsed, titled, opened and commented on. A
 * reference such as "a_b_7" is split into homework id and class before a request goes out, and the
 * reply comes back through a callback with a result, a message and the homework. What was fetched
 * can be given to ParseContent, whose record GetTitle and GetImage read until FreeContent ends it.
 * Opening a reference sends the user to a screen chosen by user type, and replying goes through
 * the registered comment service.
 */
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/homework/answering/vqHWTopicScene.h"
#include "features/homework/checking/vqHWCheckScene.h"
#include "features/homework/vqNewHomeworkContentParser.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingComments.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kTeacher = 1001;
constexpr int kClass = 7;

class RecordingRequester : public cocos2d::CCObject {
public:
    void OnParsed(int result, const char* message, void* data, void*) {
        // A null message is written as "(null)", so that it differs from an empty one: "-1 (null)"
        // and "1 " are separate answers in the tables below.
        answers.push_back(std::to_string(result) + " " + (message ? message : "(null)"));
        // A copy is kept, so the test does not depend on how long the parser's data lives. An
        // answer without data clears the homework of the fetch before.
        homework.reset(data ? static_cast<vqJson*>(data)->clone() : nullptr);
    }
    std::vector<std::string> answers;
    std::unique_ptr<vqJson> homework;
};

class NewHomeworkContentParser : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", vqNewHomeworkContentParser::kInfoPath, [this](const vqtest::RecordedRequest&) {
            // The server may call this from a thread other than the one that sets the reply
            // through answer, so both hold the mutex while they touch info and status.
            std::lock_guard<std::mutex> lock(mutex);
            return vqtest::jsonReply(info, status);
        });
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::teacher(kTeacher).inClass(kClass)));
        parser = vqNewHomeworkContentParser::create();
        // Keeps the parser through the steps of a test; TearDown releases it.
        parser->retain();
    }
    void TearDown() override { parser->release(); }
    void answer(const std::string& body, int code = 200) {
        std::lock_guard<std::mutex> lock(mutex);
        info = body;
        status = code;
    }
    // False means that the reference was refused and no callback will follow.
    bool Fetch(const std::string& reference) {
        return parser->RequestContent(vqAppContentParser::kKindItem, reference, &requester,
                                      contentparsed_selector(RecordingRequester::OnParsed), nullptr);
    }
    // The one answer of a fetch that was sent.
    std::string FetchAnswer(const std::string& reference) {
        requester.answers.clear();
        if (!Fetch(reference))
            return "not sent";
        harness.stepUntil([&] { return !requester.answers.empty(); });
        // Runs on a little after the first answer, so that a second one would be counted and turn
        // the result into "answers: 2".
        harness.steps(2);
        return requester.answers.size() == 1 ? requester.answers.front()
                                             : "answers: " + std::to_string(requester.answers.size());
    }

    std::mutex mutex;
    std::string info = R"({"result":0})";
    int status = 200;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    RecordingRequester requester;
    vqNewHomeworkContentParser* parser = nullptr;
};

// The class id follows the last "_", the homework id holds the one before it; nothing else is asked for.
TEST_F(NewHomeworkContentParser, TheReferenceNamesTheHomeworkAndItsClass) {
    answer(R"({"result":0,"data":{"hwmain":{"hw_name":"Sums"},"hwitems":[]}})");
    struct Case {
        std::string reference;
        const char* homeworkId;  // null: refused
    };
    // The part before the class must hold exactly one "_": "a_b_7" leaves "a_b", while "a_7"
    // leaves "a" and "a_b_c_7" leaves one too many. The class must be a number above 0 that fits
    // an int, which 99999999999 does not. An "&" in the id is refused, an empty part before its
    // "_" is not, and a reference of a million underscores is turned away like the rest.
    const Case cases[] = {
        {"a_b_7", "a_b"},
        {"a_7", nullptr},
        {"a_b_c_7", nullptr},
        {"a_b_x", nullptr},
        {"a_b_0", nullptr},
        {"a_b_", nullptr},
        {"a&x_b_7", nullptr},
        {"_b_7", "_b"},
        {std::string(1 << 20, '_'), nullptr},
        {"a_b_99999999999", nullptr},
    };
    size_t asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.substr(0, 20));
        if (!c.homeworkId) {
            EXPECT_EQ(FetchAnswer(c.reference), "not sent");
            continue;
        }
        EXPECT_EQ(FetchAnswer(c.reference), "0 (null)");
        const auto requests = server.requestsTo(vqNewHomeworkContentParser::kInfoPath);
        // Only accepted references raise the count, so a refused one that was sent after all would
        // show at the next accepted case.
        ASSERT_EQ(requests.size(), ++asked);
        EXPECT_EQ(requests.back().queryValue("hwid"), c.homeworkId);
        EXPECT_EQ(requests.back().queryValue("classid"), "7");
    }
}

// Every sent fetch ends in one answer: the homework with its items, gone, or a failure.
TEST_F(NewHomeworkContentParser, TheReplyGivesTheHomeworkWithItsItems) {
    struct Case {
        const char* reply;
        int status;
        const char* answer;
        int items;  // of the answered homework; -1 for none
    };
    // Entries that are no objects are dropped, so {"id":1}, 2, {"id":3} gives 2 items. With
    // hw_type 6 the items come from filp_array, and hwitems does not stand in for it. A reply may
    // leave out hw_id, but one naming "a_c" fails when "a_b" was asked for. Without a data object
    // the answer is -1, and an HTTP failure passes its status on as the result.
    const Case cases[] = {
        {R"({"result":0,"data":{"hwmain":{"hw_name":"Sums","hw_type":5},"hwitems":[{"id":1},2,{"id":3}]}})",
         200, "0 (null)", 2},
        {R"({"result":0,"data":{"hwmain":{"hw_type":6},"filp_array":[{"id":1}],"hwitems":[]}})", 200,
         "0 (null)", 1},
        {R"({"result":0,"data":{"hwmain":{"hw_type":6},"hwitems":[{"id":1}]}})", 200, "1 @cam_n_m_read_fail",
         -1},
        {R"({"result":0,"data":{"hwmain":{"hw_id":"a_b","hw_type":5},"hwitems":[{"id":1}]}})", 200,
         "0 (null)", 1},
        {R"({"result":0,"data":{"hwmain":{"hw_id":"a_c","hw_type":5},"hwitems":[{"id":1}]}})", 200,
         "1 @cam_n_m_read_fail", -1},
        {R"({"result":0,"data":{"hwitems":[]}})", 200, "1 @cam_n_m_read_fail", -1},
        {R"({"result":0,"data":{"hwmain":[],"hwitems":[]}})", 200, "1 @cam_n_m_read_fail", -1},
        {R"({"result":0})", 200, "-1 (null)", -1},
        {R"({"result":0,"data":[1,2]})", 200, "-1 (null)", -1},
        {R"({"result":3,"msg":"no"})", 200, "1 ", -1},
        {"not json", 200, "1 ", -1},
        {"", 500, "500 ", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        answer(c.reply, c.status);
        EXPECT_EQ(FetchAnswer("a_b_7"), c.answer);
        ASSERT_EQ(requester.homework != nullptr, c.items >= 0);
        if (!requester.homework)
            continue;
        // Wherever the reply held them, the items are found under item_array.
        EXPECT_EQ(requester.homework->getArray("item_array")->size(), static_cast<size_t>(c.items));
        // The next fetch starts only after the waiting box of this one has closed.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
}

TEST_F(NewHomeworkContentParser, TheRecordIsTheHomeworkNamedByItsName) {
    answer(R"({"result":0,"data":{"hwmain":{"hw_name":"Sums"},"hwitems":[{"id":1}]}})");
    ASSERT_EQ(FetchAnswer("a_b_7"), "0 (null)");
    // The record is an untyped handle that only the parser can read, and it has to go back through
    // FreeContent.
    void* record = parser->ParseContent(vqAppContentParser::kKindItem, requester.homework.get());
    EXPECT_EQ(parser->GetTitle(record), "Sums");
    EXPECT_EQ(parser->GetImage(record), "");
    parser->FreeContent(record);
    // No record gives an empty title and not a crash.
    EXPECT_EQ(parser->GetTitle(nullptr), "");
}

// A pupil answers, a parent has nothing to open, a teacher checks the homework.
TEST_F(NewHomeworkContentParser, TheScreenFollowsTheUserType) {
    // The result 1 makes the pupil's request fail, so no scene opens and the start scene can be
    // expected to stay.
    server.on("GET", vqHWTopicScene::kStudentHomeworkPath,
              vqtest::jsonReply(R"({"result":1,"msg":"later"})"));
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    cocos2d::CCScene* start = director->getRunningScene();
    struct Case {
        int userType;
        bool checks;
        size_t pupilRequests;
    };
    // pupilRequests is a running total: the pupil's opening makes the one request, and the parent
    // and the teacher add none to it.
    const Case cases[] = {{1, false, 1}, {2, false, 1}, {3, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.userType);
        vqApp::GetLoginUserInfo()->m_nUserType = c.userType;
        EXPECT_TRUE(parser->OpenContentScene("a_b_7", 5, 0, 9, ""));
        harness.steps(2);
        if (c.checks) {
            ASSERT_TRUE(harness.stepUntil([&] {
                // The scene's user data leads to its screen, so the cast tells whether the new
                // scene is the checking one. It is tested for null first, since a scene need not
                // have any.
                return director->getRunningScene() != start &&
                       static_cast<cocos2d::CCNode*>(director->getRunningScene()->getUserData()) != nullptr &&
                       dynamic_cast<vqHWCheckScene*>(
                           static_cast<cocos2d::CCNode*>(director->getRunningScene()->getUserData()));
            }));
        } else {
            EXPECT_EQ(director->getRunningScene(), start);
        }
        if (c.userType == 1) {
            ASSERT_TRUE(harness.stepUntil(
                [&] { return !server.requestsTo(vqHWTopicScene::kStudentHomeworkPath).empty(); }));
            const auto asked = server.requestsTo(vqHWTopicScene::kStudentHomeworkPath);
            ASSERT_EQ(asked.size(), c.pupilRequests);
            EXPECT_EQ(asked.front().queryValue("hw_id"), "a_b");
        }
        EXPECT_EQ(server.requestsTo(vqHWTopicScene::kStudentHomeworkPath).size(), c.pupilRequests);
    }
    // A reference without its class opens nothing, and says that it was handled.
    cocos2d::CCScene* running = director->getRunningScene();
    EXPECT_TRUE(parser->OpenContentScene("a_7", 5, 0, 9, ""));
    harness.steps(2);
    EXPECT_EQ(director->getRunningScene(), running);
}

TEST_F(NewHomeworkContentParser, RepliesGoThroughTheHomeworkComments) {
    vqtest::RecordingComments comments;
    vqtest::ScopedService<vqCommentServices> registered{comments};
    // No comment settings have arrived for the session yet, so the reply is refused although the
    // comment service is registered.
    EXPECT_FALSE(parser->ReplyComment("a_b_7", 5, 0, 9, "Well done?", "Thanks"));
    session.setCommentConfig(R"({"config":{"comment":1},"method":[{"m":"add"}]})");
    ASSERT_TRUE(parser->ReplyComment("a_b_7", 5, 2, 9, "Well done?", "Thanks"));
    ASSERT_EQ(comments.replies.size(), 1u);
    const vqCommentBlockSettings& sent = comments.replies.front().settings;
    EXPECT_EQ(sent.appId, 1146);
    EXPECT_EQ(sent.contentId, "a_b_7");
    // One action for the one entry in the method list of the settings.
    EXPECT_EQ(sent.actions.size(), 1u);
    // The numbers 5, 2 and 9 differ from each other, so a swapped argument would show.
    EXPECT_EQ(sent.context.id, 5);
    EXPECT_EQ(sent.context.subId, 2);
    EXPECT_EQ(sent.context.userId, 9);
    EXPECT_EQ(comments.replies.front().text, "Thanks");
}

}  // namespace
