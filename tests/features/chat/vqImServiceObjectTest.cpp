/*
 * Runs the chat service against a loopback chat server and checks what reaches its store, its
 * listener and its link. The first test builds the service by hand to look at its timer; the
 * others start the fixture's service, step until a condition holds and then compare. Effects of a
 * call arrive through the run loop, so most expectations come after a stepUntil. Tests that
 * announce or send something first wait for hasSessionList().
 */
#include "features/chat/vqImServiceObject.h"

#include "features/chat/im/vqImClientObject.h"
#include "tests/features/chat/ChatServiceFixture.h"
#include "testing/EngineHarness.h"
#include "testing/FakeImServer.h"

#include <gtest/gtest.h>

namespace {

// A resting chat service lets the run loop sleep between its steps; stopped, it keeps nothing scheduled.
TEST(ImService, StepsOnATimerInsteadOfKeepingEveryFrameComing) {
    vqtest::EngineHarness harness;
    vqtest::FakeImServer server;
    cocos2d::CCDirector& director = harness.director();
    harness.step();
    auto* service = new vqImServiceObject();
    service->setStorePath((harness.home().dataRoot() / "db/chat7.db").string());
    ASSERT_TRUE(service->start("127.0.0.1", server.port()));
    EXPECT_EQ(service->client()->port(), server.port());
    EXPECT_NEAR(director.getIdleSeconds(), vqImServiceObject::kStepSeconds, 1e-4);
    // Three intervals pass, so the timer has to have rearmed itself; an idle time of 0 here would
    // mean the loop is not allowed to sleep.
    harness.advance(vqImServiceObject::kStepSeconds * 3);
    EXPECT_GT(director.getIdleSeconds(), 0) << "still waiting between steps after some have run";

    service->stop();
    // The negated less-than lets an infinite idle time pass as well as a very large one.
    EXPECT_FALSE(director.getIdleSeconds() < 1e9) << "nothing left scheduled";
    service->release();
}

}  // namespace

namespace {

using chattest::ChatServiceFixture;

class ChatService : public ChatServiceFixture {};

// Hears the service: "session code" per call.
class SessionLog : public cocos2d::CCObject {
public:
    void onSession(vqIMSessionItemInfo* session, int code, int) {
        std::string line = session->getSessionId() + " " + std::to_string(code);
        // The update has not been taken in yet when the listener hears of a session made for it.
        if (code == vqImServiceObject::kSessionCreated)
            line += " last_id=" + std::to_string(session->m_nLastId);
        heard.push_back(line);
    }
    std::vector<std::string> heard;
};

TEST_F(ChatService, AfterLoginEverySessionsMessagesAreFetchedAndStored) {
    for (int i = 0; i < 3; ++i)
        addToServer("3-7", 7, "hi" + std::to_string(i), 3);
    for (int i = 0; i < 25; ++i)
        addToServer("77", 9, "class" + std::to_string(i), 0, 77);
    startService();
    ASSERT_TRUE(stepUntil([&] { return stored("77").size() == 25 && stored("3-7").size() == 3; }));
    EXPECT_EQ(stored("77"), serverCbIds("77"));
    EXPECT_EQ(stored("3-7"), serverCbIds("3-7"));
    // 3 messages in "3-7" plus 25 in "77" make 28: the count runs over both sessions, and fetching
    // and storing a message does not mark it read.
    EXPECT_EQ(service->unreadCount(), 28);
    vqJson login;
    ASSERT_TRUE(login.parse(server.framesNamed("User.Login")[0].body.c_str()));
    EXPECT_STREQ(login.getString("token", ""), "token-3");
}

TEST_F(ChatService, AnnouncedSessionIsMadeAndHeardOfBeforeItTakesTheUpdate) {
    startService();
    // The session list has to be in before "3-9" is added on the server, so that the announcement
    // below is what makes the session known. Setting the listener after this wait also keeps
    // earlier sessions out of heard[0].
    ASSERT_TRUE(stepUntil([&] { return service->hasSessionList(); }));
    SessionLog* log = new SessionLog();
    service->listener().set(log, static_cast<vqImServiceObject::Listener::Callback>(&SessionLog::onSession),
                            0);
    addToServer("3-9", 9, "new", 3);
    int64_t id = 0;
    server.withHistory([&](vqtest::FakeChatHistory& history) { id = history.messages("3-9").back().id; });
    server.send("Chat.SessionUpt",
                R"({"session_id":"3-9","msg_id":)" + std::to_string(id) + R"(,"ts":5,"recv":1})");
    ASSERT_TRUE(stepUntil([&] { return stored("3-9").size() == 1; }));
    ASSERT_FALSE(log->heard.empty());
    // The suffix is there only for kSessionCreated, so this line also pins that code to 0. The id
    // is still 0 although the announcement carried the real one.
    EXPECT_EQ(log->heard[0], "3-9 0 last_id=0");
    ASSERT_TRUE(server.waitForFrames("Chat.SessionUptAckC", 1));
    log->release();
}

TEST_F(ChatService, RefusedMessagesFailAndServerErrorsCloseTheLink) {
    startService();
    ASSERT_TRUE(stepUntil([&] { return service->hasSessionList(); }));
    // The order of the two users does not matter: (7, 3) and (3, 7) give the same session object,
    // whose id puts the smaller number first.
    EXPECT_EQ(service->getUserSession(7, 3), service->getUserSession(3, 7));
    EXPECT_EQ(service->getUserSession(7, 3)->getSessionId(), "3-7");
    // Two result codes with different effects: 10303 marks the record failed and is kept as its
    // error code, while 10300, given to the resend of the same record, takes the link out of
    // kLoggedIn.
    server.queueSpeakResults({10303});
    vqJson body;
    body.parse(R"({"Type":"text","Text":"refused"})");
    ASSERT_TRUE(service->sendMessage(0, kMe, 7, &body, true));
    vqIMRecordList* list = service->getUserSession(3, 7)->getRecordList();
    vqIMRecordItemInfo* record = list->records().back();
    ASSERT_TRUE(stepUntil([&] { return record->m_nStatus == vqIMRecordItemInfo::kFailed; }));
    EXPECT_EQ(record->m_nErrorCode, 10303);

    server.queueSpeakResults({10300});
    record->resend();
    ASSERT_TRUE(stepUntil([&] { return service->client()->linkState() != vqImClientObject::kLoggedIn; }));
    EXPECT_TRUE(server.waitForEnded(1));
}

TEST_F(ChatService, SearchGivesParentlessRecordsAndStopLeavesTheFileComplete) {
    startService();
    ASSERT_TRUE(stepUntil([&] { return service->hasSessionList(); }));
    vqJson body;
    body.parse(R"({"Type":"text","Text":"find me"})");
    ASSERT_TRUE(service->sendMessage(77, kMe, 0, &body, false));
    std::vector<vqIMRecordItemInfo*> found;
    ASSERT_TRUE(service->searchRecords(nullptr, -1, "find", &found));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->getParent(), nullptr);
    EXPECT_EQ(found[0]->m_strSessionId, "77");
    // Search results belong to the caller and hang in no record list, so each one is released
    // here; the session they came from is known by m_strSessionId alone.
    for (vqIMRecordItemInfo* record : found)
        record->release();
    service->stop();
    // No stepping happens between stop() and this read, so the sent message must already be stored
    // when stop() returns.
    EXPECT_EQ(stored("77").size(), 1u);
    EXPECT_EQ(service->getZoneSession(77), nullptr) << "no sessions once stopped";
}

}  // namespace
