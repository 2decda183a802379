#include "base/vqClock.h"
#include "tests/features/chat/ChatServiceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

int64_t g_seconds = 0;
int64_t manualNow() {
    return g_seconds;
}

// Failures between the client and the loopback chat server, row by row: the order the server keeps, what the
// client stores and that nothing is there twice. One clock drives the client, the record lists and the
// reply time-out.
class ChatReliability : public chattest::ChatServiceFixture {
protected:
    ChatReliability() {
        g_seconds = 1000;
        vq_set_now_source(manualNow);
    }
    ~ChatReliability() override { vq_set_now_source(nullptr); }

    void start() {
        seconds = g_seconds;
        startService();
        service->setClientClock([] { return g_seconds; });
        service->client()->setClock([] { return g_seconds; });
    }
    // Time passes in steps of a second, the service stepping a few times in each, until done.
    bool passTimeUntil(const std::function<bool()>& done, int maxSeconds = 30) {
        for (int i = 0; i <= maxSeconds; ++i) {
            if (stepUntil(done, 20))
                return true;
            ++g_seconds;
        }
        return false;
    }
    std::vector<vqIMRecordItemInfo*> compose(int count) {
        std::vector<vqIMRecordItemInfo*> records;
        for (int i = 0; i < count; ++i) {
            vqJson body;
            body.parse((R"({"Type":"text","Text":"m)" + std::to_string(i) + "\"}").c_str());
            EXPECT_TRUE(service->sendMessage(0, kMe, 7, &body, true));
            records.push_back(service->getUserSession(kMe, 7)->getRecordList()->records().back());
        }
        return records;
    }
    static std::vector<std::string> cbIdsOf(const std::vector<vqIMRecordItemInfo*>& records) {
        std::vector<std::string> ids;
        for (vqIMRecordItemInfo* record : records)
            ids.push_back(record->cbId());
        return ids;
    }
    static bool allDelivered(const std::vector<vqIMRecordItemInfo*>& records) {
        for (vqIMRecordItemInfo* record : records) {
            if (record->m_nStatus != vqIMRecordItemInfo::kDelivered)
                return false;
        }
        return true;
    }
};

TEST_F(ChatReliability, MessagesReachTheServerOnceInComposeOrderWhateverFails) {
    struct Row {
        const char* name;
        std::function<void(vqtest::FakeImServer&)> before;  // before the three are composed
        std::function<void(vqtest::FakeImServer&)> after;   // once the server has them
        bool deduplicates;
    } rows[] = {
        {"composed before the first login", nullptr, nullptr, true},
        {"every acknowledgement lost, the link then dropped",
         [](vqtest::FakeImServer& server) { server.dropReplies("Chat.Speak", 3); },
         [](vqtest::FakeImServer& server) { server.closeConnection(); }, false},
        {"the server stops answering without closing",
         [](vqtest::FakeImServer& server) { server.dropReplies("Chat.Speak", 1); },
         [](vqtest::FakeImServer&) { g_seconds += vqImServiceObject::kReplyTimeoutSeconds + 1; }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vqtest::FakeImServer& fake = server;
        fake.withHistory([&](vqtest::FakeChatHistory& history) {
            history = vqtest::FakeChatHistory();
            history.deduplicates = row.deduplicates;
        });
        if (row.before)
            row.before(fake);
        start();
        std::vector<vqIMRecordItemInfo*> records = compose(3);
        for (vqIMRecordItemInfo* record : records)
            record->retain();
        ASSERT_TRUE(passTimeUntil([&] { return serverCbIds("3-7").size() >= 3; }));
        if (row.after)
            row.after(fake);
        ASSERT_TRUE(passTimeUntil([&] { return allDelivered(records); }));
        EXPECT_EQ(serverCbIds("3-7"), cbIdsOf(records)) << "once each, in compose order";
        EXPECT_EQ(stored("3-7"), cbIdsOf(records));
        EXPECT_EQ(service->getUserSession(kMe, 7)->getRecordList()->records().size(), 3u);
        for (vqIMRecordItemInfo* record : records)
            record->release();
        service->stop();
        service->release();
        service = nullptr;
        std::filesystem::remove_all(harness.home().dataRoot() / "db");
    }
}

// A reply lost on a link that stays open: after the reply time-out the link is closed, and after the
// reconnect the session's messages are fetched and stored once.
TEST_F(ChatReliability, ALostPageClosesTheLinkAfterTheTimeOutAndIsFetchedAgain) {
    for (int i = 0; i < 30; ++i)
        addToServer("3-7", 7, "backlog" + std::to_string(i), kMe);
    server.dropReplies("Chat.GetSessionMsgList", 1);
    start();
    ASSERT_TRUE(stepUntil([&] { return server.framesNamed("Chat.GetSessionMsgList").size() == 1; }));
    g_seconds += vqImServiceObject::kReplyTimeoutSeconds;
    service->step(0.02f);
    EXPECT_EQ(server.accepted(), 1) << "twenty seconds are not more than twenty";
    ASSERT_TRUE(passTimeUntil([&] { return stored("3-7").size() == 30; }));
    EXPECT_EQ(server.accepted(), 2);
    EXPECT_EQ(stored("3-7"), serverCbIds("3-7"));
}

// The server's side of the link stalls (a ping left unanswered, or a frame begun and never finished) while
// the peer's messages keep arriving at the server: the link is closed within three ping intervals, the
// client logs in again after the back-off and the catch-up stores every message once, in the server's order.
TEST_F(ChatReliability, AStalledLinkIsClosedAndTheCatchUpFillsTheGap) {
    const std::string halfFrame = std::string("\x00\x00\x01\x2c", 4) + std::string(40, 'x');
    // The ping goes out a ping interval after the last send; then the answer's wait and the first back-off.
    const int64_t bound =
        vqImClientObject::kPingAfterSeconds + 1 + vqImClientObject::kAnswerSeconds + 1 + 2 + 1;
    addToServer("3-7", 7, "before", kMe);
    start();
    service->client()->setPollWait(1);
    ASSERT_TRUE(passTimeUntil([&] { return stored("3-7").size() == 1; }));
    for (const std::string& before : {std::string(), halfFrame}) {
        SCOPED_TRACE(before.empty() ? "a ping left unanswered" : "a frame begun and never finished");
        const int accepted = server.accepted();
        const size_t held = stored("3-7").size();
        if (!before.empty())
            server.sendRaw(before);
        server.stallConnection();
        for (int i = 0; i < 3; ++i)
            addToServer("3-7", 7, "meanwhile" + std::to_string(i), kMe);
        const int64_t stalledAt = g_seconds;
        // Second by second, each step's frame time a second, so the back-off runs on the same clock.
        while (server.accepted() == accepted && g_seconds - stalledAt <= 2 * bound) {
            ++g_seconds;
            service->step(1.0f);
            service->step(0);
        }
        EXPECT_GT(g_seconds - stalledAt, vqImClientObject::kAnswerSeconds) << "not before the bound";
        EXPECT_LE(g_seconds - stalledAt, bound);
        ASSERT_TRUE(passTimeUntil([&] { return stored("3-7").size() == held + 3; }));
        EXPECT_EQ(stored("3-7"), serverCbIds("3-7"));
    }
}

// The server refuses the second of three: the first and third are delivered in order, nothing after the
// refused one waits for it, and it stays failed until the user sends it again.
TEST_F(ChatReliability, ARefusedMessageBetweenTwoHoldsNothingBackAndCanBeSentAgain) {
    server.queueSpeakResults({0, 10202, 0});
    start();
    std::vector<vqIMRecordItemInfo*> records = compose(3);
    for (vqIMRecordItemInfo* record : records)
        record->retain();
    ASSERT_TRUE(passTimeUntil([&] {
        return records[0]->m_nStatus == vqIMRecordItemInfo::kDelivered &&
               records[2]->m_nStatus == vqIMRecordItemInfo::kDelivered &&
               records[1]->m_nStatus == vqIMRecordItemInfo::kFailed;
    }));
    EXPECT_EQ(serverCbIds("3-7"), (std::vector<std::string>{records[0]->cbId(), records[2]->cbId()}));
    records[1]->resend();
    ASSERT_TRUE(passTimeUntil([&] { return records[1]->m_nStatus == vqIMRecordItemInfo::kDelivered; }));
    EXPECT_EQ(serverCbIds("3-7"),
              (std::vector<std::string>{records[0]->cbId(), records[2]->cbId(), records[1]->cbId()}));
    EXPECT_EQ(service->getUserSession(kMe, 7)->getRecordList()->records().size(), 3u) << "none twice";
    for (vqIMRecordItemInfo* record : records)
        record->release();
}

}  // namespace
