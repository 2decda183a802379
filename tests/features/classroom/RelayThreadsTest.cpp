/*
 * Runs the listen thread and its phone threads against a fake relay on the loopback address, with
 * the engine stepped by hand. Facts on the relay's side are awaited with relay.waitFor, and facts
 * on the PC's side with harness.stepUntil, which keeps frames running so that the listener gets
 * its calls. Long pauses in the threads are held by PacedWaits until a test releases them, so
 * reconnecting is driven step by step. TearDown has to release those pauses before it stops the
 * link.
 */
#include "base/vqJson.h"
#include "features/classroom/relay/CCTListenThread.h"
#include "features/classroom/vqClassroomLink.h"
#include "testing/EngineHarness.h"
#include "testing/FakeRelayServer.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The relay threads' waits: short ones pass at once, the reconnect pauses hold until the test lets one
// pass, so the test sees each pause and nothing sleeps.
class PacedWaits {
public:
    vqRelayPause pause() {
        // The function keeps a pointer to this object, which therefore must outlive every thread
        // that may pause.
        return [this](int ms) { wait(ms); };
    }
    bool waitForPauses(int ms, int count) {
        std::unique_lock<std::mutex> lock(lock_);
        // Counts all pauses of this length since the start, not new ones, so callers pass a
        // running total. Gives up with false after five seconds.
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return countOf(ms) >= count; });
    }
    int pausesOf(int ms) {
        std::lock_guard<std::mutex> lock(lock_);
        return countOf(ms);
    }
    void letOnePass() {
        std::lock_guard<std::mutex> lock(lock_);
        // A pass is kept if nobody is waiting yet; the next long pause then takes it and goes
        // straight on.
        ++passes_;
        changed_.notify_all();
    }
    void open() {
        std::lock_guard<std::mutex> lock(lock_);
        open_ = true;
        changed_.notify_all();
    }

private:
    void wait(int ms) {
        std::unique_lock<std::mutex> lock(lock_);
        // Noted before blocking, so that waitForPauses can see a pause that is still being held.
        seen_.push_back(ms);
        changed_.notify_all();
        if (ms < 1000)
            return;
        // notify_all wakes every waiter, but each pass is used up by one of them, so a single
        // letOnePass frees a single pause. Once open_ is set no pause holds again.
        changed_.wait(lock, [&] { return passes_ > 0 || open_; });
        if (passes_ > 0)
            --passes_;
    }
    // Takes no lock itself: the callers already hold lock_, and locking a std::mutex twice from
    // one thread is not allowed.
    int countOf(int ms) const {
        int count = 0;
        for (int seen : seen_)
            count += seen == ms;
        return count;
    }

    // Guards seen_, passes_ and open_, which the relay threads and the test thread share.
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<int> seen_;
    int passes_ = 0;
    bool open_ = false;
};

// Keeps what the link reports. Codes and payloads grow together, so one index names one message in
// both, while events mixes commands and close requests to show their order.
struct RecordingPhones : vqPhoneLinkListener {
    void OnPhoneConnected(const std::string& clientId) override { connected.push_back(clientId); }
    void OnPhoneCommand(vqJson& message, const std::vector<uint8_t>& bytes) override {
        // A message without a cmd would be noted as 0.
        codes.push_back(message.getInt("cmd", 0));
        payloads.push_back(bytes);
        events.push_back("command " + std::to_string(codes.back()));
    }
    void OnPhoneScreenClose() override { events.push_back("close screen"); }

    std::vector<std::string> connected;
    std::vector<int> codes;
    std::vector<std::vector<uint8_t>> payloads;
    std::vector<std::string> events;
};

class RelayThreads : public ::testing::Test {
protected:
    void TearDown() override {
        // Comes first: a thread held in a reconnect pause could not end, and the wait below would
        // run out.
        waits.open();
        link.SetPhoneScreenShowing(false);
        CCTListenThread* thread = link.GetListenThread();
        // A test that never started the link has nothing to stop.
        if (!thread)
            return;
        // Our own reference keeps the object valid for IsRunning() after the link has been
        // stopped, whatever the link does with its own.
        thread->retain();
        link.StopPhoneLink();
        harness.stepUntil([&] { return !thread->IsRunning(); });
        // Gives calls already handed to the engine two frames to run while the listener still
        // exists.
        harness.steps(2);
        thread->release();
    }

    void start(int port) {
        // Set before the start, so that the very first wait of the new thread already goes through
        // it.
        link.SetPause(waits.pause());
        // User 1001, class 601 and a screen of 1920 by 1040 are what the login test expects to
        // find in the login message.
        vqPhoneLinkSetup setup{"127.0.0.1", port, 1001, 601, 1920, 1040};
        ASSERT_TRUE(link.StartPhoneLink(setup, &phones));
    }
    void startConnected() {
        start(relay.port());
        ASSERT_TRUE(relay.waitForText("\"listen\"", 1));
        // The relay can have the listen frame before the thread counts itself connected, so the
        // PC's side is awaited separately.
        ASSERT_TRUE(harness.stepUntil([&] { return link.GetListenThread()->IsConnected(); }));
    }
    // The logins argument is a total since the start of the test, because the relay and the
    // listener both keep what they saw earlier: a phone's second connection passes 2.
    void connectPhone(const std::string& id, size_t logins = 1) {
        ASSERT_TRUE(relay.announcePhone(id));
        ASSERT_TRUE(
            relay.waitFor([&](const std::vector<std::string>& texts) { return loginsIn(texts) >= logins; }));
        ASSERT_TRUE(harness.stepUntil([&] { return phones.connected.size() >= logins; }));
    }
    static size_t loginsIn(const std::vector<std::string>& texts) {
        size_t count = 0;
        // Code 1 is the login, the first thing a phone is sent.
        for (const std::string& message : vqtest::FakeRelayServer::messagesIn(texts))
            count += parsed(message)->getInt("cmd", 0) == 1;
        return count;
    }
    static std::unique_ptr<vqJson> parsed(const std::string& text) {
        auto json = std::make_unique<vqJson>();
        json->parse(text.c_str());
        return json;
    }

    // Members are destroyed in reverse order: the link goes first, while the listener, the pauses
    // and the relay it works with are still there.
    vqtest::EngineHarness harness;
    vqtest::FakeRelayServer relay;
    PacedWaits waits;
    RecordingPhones phones;
    vqClassroomLink link;
};

TEST_F(RelayThreads, RegistersUnderTheUsersServerIdAndLogsInEachPhone) {
    startConnected();
    auto listen = parsed(relay.texts().front());
    EXPECT_STREQ(listen->getString("server_id", ""), "server://classtool/1001");
    EXPECT_STREQ(listen->getString("context", ""), "server://classtool/1001");
    connectPhone("phone-a");
    auto login = parsed(relay.sentMessages().front());
    EXPECT_EQ(login->getInt("ver", 0), 9);
    EXPECT_EQ(login->getInt("min_ver", 0), 6);
    EXPECT_EQ(login->getInt("user", 0), 1001);
    EXPECT_EQ(login->getInt("class", 0), 601);
    EXPECT_EQ(login->getInt("screen_w", 0), 1920);
    EXPECT_EQ(login->getInt("screen_h", 0), 1040);
    // The closing bracket right after the name shows that no other phone was addressed.
    EXPECT_NE(relay.texts().back().find("\"client_ids\":[\"phone-a\"]"), std::string::npos);
    EXPECT_EQ(phones.connected, std::vector<std::string>{"phone-a"});
}

TEST_F(RelayThreads, MessagesQueuedBeforeAnyPhoneReachTheFirstAfterItsLogin) {
    startConnected();
    vqJson pick;
    pick.setString("list", "1,2");
    vqJson countdown;
    countdown.setInt("second", 30);
    // Accepted with no phone present; the messages are kept until one connects.
    ASSERT_TRUE(link.SendToPhone(5, pick));
    ASSERT_TRUE(link.SendToPhone(7, countdown));
    connectPhone("phone-a");
    ASSERT_TRUE(relay.waitFor([](const std::vector<std::string>& texts) {
        // The login and the two queued messages. The login goes ahead of them although it was made
        // later, which gives 1, 5, 7.
        return vqtest::FakeRelayServer::messagesIn(texts).size() >= 3;
    }));
    std::vector<int> codes;
    for (const std::string& message : relay.sentMessages())
        codes.push_back(parsed(message)->getInt("cmd", 0));
    EXPECT_EQ(codes, (std::vector<int>{1, 5, 7}));
}

TEST_F(RelayThreads, SendingWithoutAConnectedRelayAnswersFalse) {
    vqJson message;
    // Before the start there is no thread to take the message. Once the relay is connected the
    // answer is true, even without a phone.
    EXPECT_FALSE(link.SendToPhone(5, message)) << "no link";
    startConnected();
    EXPECT_TRUE(link.SendToPhone(5, message));
}

TEST_F(RelayThreads, OnlyPhonesThatConnectedAreHeard) {
    startConnected();
    connectPhone("phone-a");
    ASSERT_TRUE(relay.sendFromPhone("ghost", "{\"cmd\":5}"));
    ASSERT_TRUE(relay.closePhone("ghost"));
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "not json"));
    // Sent last on the same connection: when its code 9 turns up, the three before it have had
    // their turn, so a list of just 9 shows they were dropped.
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":9,\"scale\":2}"));
    ASSERT_TRUE(harness.stepUntil([&] { return !phones.codes.empty(); }));
    EXPECT_EQ(phones.codes, std::vector<int>{9});
}

TEST_F(RelayThreads, ScreenOpeningCommandsWaitForThePhoneScreenToGo) {
    startConnected();
    connectPhone("phone-a");
    link.SetPhoneScreenShowing(true);
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":6,\"list\":[1],\"cnt\":1}"));
    ASSERT_TRUE(harness.stepUntil([&] { return phones.events.size() == 1; }));
    // Five more frames in which the held command could slip through; it must not, and the pause
    // after the screen must not have begun either.
    harness.steps(5);
    EXPECT_EQ(phones.events, std::vector<std::string>{"close screen"}) << "the flowers wait for the screen";
    EXPECT_EQ(waits.pausesOf(CCTListenThread::kAfterScreenMs), 0);
    link.SetPhoneScreenShowing(false);
    // With the screen gone the held command goes through, after exactly one pause.
    ASSERT_TRUE(harness.stepUntil([&] { return phones.codes.size() == 1; }));
    EXPECT_EQ(waits.pausesOf(CCTListenThread::kAfterScreenMs), 1);

    // Command 9 opens no screen, so it passes while the phone screen shows and causes no second
    // close request.
    link.SetPhoneScreenShowing(true);
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":9,\"scale\":2}"));
    ASSERT_TRUE(harness.stepUntil([&] { return phones.codes.size() == 2; }));
    EXPECT_EQ(phones.events, (std::vector<std::string>{"close screen", "command 6", "command 9"}));
}

TEST_F(RelayThreads, PayloadsTravelAsBase64BothWays) {
    startConnected();
    connectPhone("phone-a");
    // The declared 99 disagrees with the text, which decodes to four bytes; the payload must have
    // four.
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":12,\"extdata\":99,\"_extdata\":\"AAEC/w==\"}"));
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":12,\"_extdata\":\"@@@@\"}"));
    // A marker: once command 2 is here, the message before it is known to be dropped and not just
    // late.
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":2}"));
    ASSERT_TRUE(harness.stepUntil([&] { return phones.codes.size() == 2; }));
    EXPECT_EQ(phones.codes, (std::vector<int>{12, 2})) << "the message that is not Base64 is dropped";
    EXPECT_EQ(phones.payloads[0], (std::vector<uint8_t>{0, 1, 2, 255})) << "the decoded length counts";

    vqJson drawing;
    const uint8_t bytes[] = {7, 8, 9};
    ASSERT_TRUE(link.GetListenThread()->SendCmdJson(12, drawing, bytes, sizeof(bytes)));
    ASSERT_TRUE(relay.waitFor([](const std::vector<std::string>& texts) {
        // The login and the drawing. Its three bytes 7, 8, 9 go out as BwgJ, with extdata giving
        // the count before encoding.
        return vqtest::FakeRelayServer::messagesIn(texts).size() >= 2;
    }));
    auto sent = parsed(relay.sentMessages().back());
    EXPECT_EQ(sent->getInt("extdata", 0), 3);
    EXPECT_STREQ(sent->getString("_extdata", ""), "BwgJ");
}

TEST_F(RelayThreads, ABrokenConnectionEndsEveryPhoneAndIsRebuilt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*cut)(vqtest::FakeRelayServer&);
    };
    const Case cases[] = {
        {"closed between frames", [](vqtest::FakeRelayServer& relay) { relay.cutBetweenFrames(); }},
        {"closed inside a body", [](vqtest::FakeRelayServer& relay) { relay.cutInsideBody(40); }},
        {"length word of zero", [](vqtest::FakeRelayServer& relay) { relay.sendRaw(std::string(4, '\0')); }},
    };
    startConnected();
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        connectPhone("phone-a", static_cast<size_t>(round));
        c.cut(relay);
        // All totals rise with the round. In round 2 the relay has seen two logins, the thread
        // stands in its second rebuild pause, and the listen awaited next is the third, since the
        // first connection sent one too.
        ASSERT_TRUE(waits.waitForPauses(CCTListenThread::kRebuildMs, round));
        waits.letOnePass();
        ASSERT_TRUE(relay.waitForText("\"listen\"", static_cast<size_t>(round) + 1));
        ASSERT_TRUE(harness.stepUntil([&] { return link.GetListenThread()->IsConnected(); }));
    }
    // The phone of the old connection is gone until it connects again.
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":9}"));
    // Three rounds brought three logins, so this is the fourth.
    connectPhone("phone-a", 4);
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":2}"));
    ASSERT_TRUE(harness.stepUntil([&] { return !phones.codes.empty(); }));
    // Command 9 came before the phone had connected anew and is lost; only 2 is heard.
    EXPECT_EQ(phones.codes, std::vector<int>{2});
}

TEST_F(RelayThreads, ARelayThatIsDownIsTriedAgainEveryThreeSeconds) {
    // Binding to port 0 lets the system choose a free port, getsockname reads which one, and
    // closing gives it back. With nothing listening there, connecting to it is refused.
    int unused = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(unused, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    socklen_t length = sizeof(address);
    ::getsockname(unused, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(unused);
    start(ntohs(address.sin_port));
    ASSERT_TRUE(waits.waitForPauses(CCTListenThread::kConnectRetryMs, 1));
    waits.letOnePass();
    // The second pause can only come after another failed attempt, so it proves the retry.
    ASSERT_TRUE(waits.waitForPauses(CCTListenThread::kConnectRetryMs, 2));
    EXPECT_FALSE(link.GetListenThread()->IsConnected());
}

TEST_F(RelayThreads, APhoneThatConnectsAgainHasOneThread) {
    startConnected();
    connectPhone("phone-a");
    connectPhone("phone-a", 2);
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":2}"));
    ASSERT_TRUE(relay.sendFromPhone("phone-a", "{\"cmd\":9}"));
    ASSERT_TRUE(harness.stepUntil([&] { return phones.codes.size() >= 2; }));
    // A leftover thread from the first connection would deliver the commands twice; these frames
    // give such a repeat time to show.
    harness.steps(3);
    EXPECT_EQ(phones.codes, (std::vector<int>{2, 9}));
}

}  // namespace
