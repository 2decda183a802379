/*
 * Drives the library's plain C-style functions without a thread of its own and looks at the
 * results through the current manager. The fixture starts the library for each test, collects log
 * lines and client events, and ends it afterwards. The tests cover how the server address list is
 * cut, what the message calls return when no client is connected, and how a client behaves after a
 * failed connection. Nothing advances by itself here, so a test that waits for an event has to
 * roll the library.
 */
#include "SyncScreenSvr/msg/vqSyncMsgSvr.h"
#include "SyncScreenSvr/vqSyncScreenManager.h"
#include "SyncScreenSvr/vqSyncScreenSvr.h"
#include "tests/SyncScreenSvr/SyncTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Manager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(init_sync_svr(false));
        // The sinks get pointers to members of the fixture. TearDown ends the library before those
        // members are destroyed.
        set_sync_screen_log_func(syncTest::LogLines::sink, &log);
        set_sync_client_callback(syncTest::EventLog::sink, &events);
    }
    void TearDown() override { deinit_sync_svr(); }
    std::vector<std::string> addresses() { return vqSyncScreenManager::current()->serverAddresses(); }

    syncTest::LogLines log;
    syncTest::EventLog events;
};

// NUL-separated texts ending with an empty one, the form the listen list has.
std::string addressList(const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts) {
        list += text + '\0';
    }
    // For no texts this is a single NUL, which reads as an empty list.
    return list + '\0';
}

// Of twelve addresses the first ten stay. An address of 19 characters is kept, one of 20 ends the
// reading, so the valid third address after it is lost too. The call still returns true.
TEST_F(Manager, ServerAddressListKeepsTenShortAddressesAndStopsAtALongOne) {
    std::vector<std::string> twelve;
    for (int i = 1; i <= 12; ++i) {
        twelve.push_back("127.0.0." + std::to_string(i));
    }
    struct Case {
        const char* name;
        std::vector<std::string> given;
        size_t kept;
    };
    const Case cases[] = {
        {"twelve", twelve, 10},
        {"second of 20 characters", {"127.0.0.1", std::string(20, '1'), "127.0.0.3"}, 1},
        {"second of 19 characters", {"127.0.0.1", std::string(19, '1')}, 2},
        {"none", {}, 0},
    };
    for (const Case& c : cases) {
        std::string list = addressList(c.given);
        EXPECT_TRUE(set_sync_server_info(list.data(), 12000)) << c.name;
        std::vector<std::string> kept = addresses();
        EXPECT_EQ(kept, std::vector<std::string>(c.given.begin(), c.given.begin() + c.kept)) << c.name;
    }
    // A null list is accepted and clears the addresses set before.
    EXPECT_TRUE(set_sync_server_info(nullptr, 1));
    EXPECT_TRUE(addresses().empty());
}

TEST_F(Manager, PeerMessagesNeedAConnectedClient) {
    char byte = 'x';
    EXPECT_FALSE(send_msg_to_peer("vqid_a", 1, &byte, 1));
    EXPECT_FALSE(update_screenshot_to_server(&byte, 1));
    EXPECT_FALSE(send_msg_to_client("vqid_a", 1, &byte, 1)) << "no relay runs";
    EXPECT_TRUE(update_file_in_server("/a", "b", true, 0, 1, &byte, 1)) << "no store: accepted and dropped";
}

TEST_F(Manager, FailedAttemptKeepsTheClientAndASecondStartIsRefused) {
    int port = 0;
    {
        vqRef<vqSyncScreenManager> manager = vqSyncScreenManager::current();
        ASSERT_TRUE(manager->startMsgServer(0));
        // Starting on port 0 lets the system choose; stopping the server again leaves a port
        // number where nobody listens.
        port = manager->msgServer()->listenPort();
        manager->stopMsgServer();
    }
    // The condition never holds, so this rolls until its limit of 5 runs out and lets the stop
    // take effect before the client tries the port.
    syncTest::rollUntil([] { return false; }, 5);
    std::string list = addressList({"127.0.0.1"});
    ASSERT_TRUE(set_sync_server_info(list.data(), port));
    // True means that the attempt began. The failure comes later, through rolling, as an event of
    // kind 2.
    EXPECT_TRUE(start_sync_msg_client());
    ASSERT_TRUE(syncTest::rollUntil([&] { return events.count(2) == 1; }));
    EXPECT_EQ(events.ofKind(2)[0].msgId, 0);
    // The failed client still exists and blocks a new start until it is closed.
    EXPECT_FALSE(start_sync_msg_client());
    close_sync_msg_client();
    EXPECT_EQ(events.count(2), 1u) << "closing an idle client reports nothing";
}

}  // namespace
