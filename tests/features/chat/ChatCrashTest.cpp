#include "base/vqJson.h"
#include "features/chat/core/vqImChatDB.h"
#include "os/Process.h"
#include "testing/FakeImServer.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The chat client killed with SIGKILL at chosen points and started again on the same folder; this process
// keeps the chat server. After each restart the file is sound, every server message is stored once in the
// server's order, the bookmarks agree with the stored records, and every accepted compose reached the server
// once and ended delivered.
class ChatCrash : public vqtest::TempHomeTest {
protected:
    ChatCrash() { server.serveChat(); }
    ~ChatCrash() override {
        if (driver > 0) {
            ::kill(driver, SIGKILL);
            os::Process::waitForExitStatus(driver);
        }
    }

    std::string store() const { return (home.dataRoot() / "db/chat3.db").string(); }

    void launch(const std::vector<std::string>& args) {
        std::vector<std::string> all = {store(), std::to_string(server.port())};
        all.insert(all.end(), args.begin(), args.end());
        std::string error;
        driver = os::Process::spawn(CHAT_CRASH_DRIVER, all, &error);
        ASSERT_GT(driver, 0) << error;
    }
    void killDriver() {
        ::kill(driver, SIGKILL);
        os::Process::waitForExitStatus(driver);
        driver = -1;
    }
    // Waits (bounded) for a driver that ends by itself.
    void awaitDeath() {
        EXPECT_EQ(os::Process::waitForExit(driver, 10s), os::Process::WaitResult::Exited);
        os::Process::waitForExitStatus(driver);
        driver = -1;
    }
    size_t probes() {
        size_t found = 0;
        for (const auto& frame : server.framesNamed("Chat.Speak"))
            found += frame.body.find("probe") != std::string::npos;
        return found;
    }
    // Restarts the client and waits until it is in step again: its probe has reached the server.
    void restartUntilInStep() {
        size_t before = probes();
        launch({"run"});
        ASSERT_TRUE(server.waitFor([&](const std::vector<vqtest::FakeImServer::Frame>& frames) {
            return std::count_if(frames.begin(), frames.end(), [](const vqtest::FakeImServer::Frame& frame) {
                       return frame.name == "Chat.Speak" && frame.body.find("probe") != std::string::npos;
                   }) > static_cast<long>(before);
        }));
        killDriver();
    }
    size_t messageLists() { return server.framesNamed("Chat.GetSessionMsgList").size(); }

    std::vector<std::string> serverCbIds(const std::string& session) {
        std::vector<std::string> ids;
        server.withHistory([&](vqtest::FakeChatHistory& history) { ids = history.cbIds(session); });
        return ids;
    }

    // The invariants of a file after the client died.
    void expectSound(const std::string& session) {
        vqImChatDB db(store());
        ASSERT_TRUE(db.open());
        EXPECT_TRUE(db.asidePath().empty()) << "the file was not kept aside";
        char** table = nullptr;
        int rows = 0;
        ASSERT_TRUE(db.execute("PRAGMA integrity_check;", &table, &rows));
        EXPECT_STREQ(table[1], "ok");
        vqAppDataBase::freeTable(table);
        vqJsonRows stored;
        db.getRecordPage(session.c_str(), 100000, 0, &stored);
        std::reverse(stored.begin(), stored.end());
        std::vector<std::string> ids;
        std::set<int> statuses;
        for (const auto& row : stored) {
            ids.push_back(row->getString("cb_id", ""));
            statuses.insert(row->getInt("status", 0));
        }
        EXPECT_EQ(ids, serverCbIds(session)) << "each once, in the server's order";
        EXPECT_EQ(statuses, std::set<int>{100});
        vqJsonRows sessions;
        db.loadSessions(&sessions);
        // The bookmarks claim no more than is stored: every record between them is there (checked above for
        // every server message), and they name stored records.
        std::set<int64_t> storedIds;
        for (const auto& row : stored)
            storedIds.insert(row->getInt64("id", 0));
        for (const auto& row : sessions) {
            if (row->getString("session_id", "") != session || row->getInt64("local_last_id", 0) == 0)
                continue;
            EXPECT_EQ(storedIds.count(row->getInt64("local_first_id", 0)), 1u);
            EXPECT_EQ(storedIds.count(row->getInt64("local_last_id", 0)), 1u);
        }
    }

    void addBacklog(int count) {
        server.withHistory([&](vqtest::FakeChatHistory& history) {
            for (int i = 0; i < count; ++i)
                history.add("3-7", 7, R"({"Type":"text","Text":"b)" + std::to_string(i) + "\"}", 3);
        });
    }

    vqtest::FakeImServer server;
    pid_t driver = -1;
};

// Forty of the largest pages: each kill falls inside the catch-up, which each start goes on with.
TEST_F(ChatCrash, KilledWhileCatchingUpABacklog) {
    addBacklog(4000);
    for (size_t page : {1u, 7u, 25u}) {
        SCOPED_TRACE(page);
        size_t before = messageLists();
        launch({"run"});
        ASSERT_TRUE(server.waitForFrames("Chat.GetSessionMsgList", before + page));
        killDriver();
    }
    restartUntilInStep();
    expectSound("3-7");
}

TEST_F(ChatCrash, KilledAroundSendingComposedMessages) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        int lostAcks;
    } rows[] = {
        {"between a compose and its send", {"compose-and-die", "3"}, 0},
        {"between a send and its acknowledgement", {"compose", "3"}, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        server.withHistory([](vqtest::FakeChatHistory& history) {
            history = vqtest::FakeChatHistory();
            history.deduplicates = false;
        });
        std::filesystem::remove_all(home.dataRoot() / "db");
        server.dropReplies("Chat.Speak", row.lostAcks);
        const long speaksBefore = static_cast<long>(server.framesNamed("Chat.Speak").size());
        launch(row.args);
        if (row.lostAcks > 0) {
            ASSERT_TRUE(server.waitFor([&](const std::vector<vqtest::FakeImServer::Frame>& frames) {
                return std::count_if(frames.begin(), frames.end(),
                                     [](const vqtest::FakeImServer::Frame& frame) {
                                         return frame.name == "Chat.Speak";
                                     }) >= speaksBefore + 3;
            }));
            killDriver();
        } else {
            awaitDeath();
        }
        restartUntilInStep();
        EXPECT_EQ(serverCbIds("3-7").size(), 3u);
        expectSound("3-7");
    }
}

TEST_F(ChatCrash, KilledAtSeededRandomFrames) {
    // A resend the client should not have made shows as a second message.
    server.withHistory([](vqtest::FakeChatHistory& history) { history.deduplicates = false; });
    addBacklog(300);
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> frames(1, 100);
    constexpr int kRows = 4;
    for (int row = 0; row < kRows; ++row) {
        const int frame = frames(random);
        SCOPED_TRACE(frame);
        launch({"die-at-frame", std::to_string(frame)});
        awaitDeath();
    }
    restartUntilInStep();
    // Each row composed two; every accepted compose reached the server once.
    EXPECT_GE(serverCbIds("3-7").size(), 300u);
    EXPECT_LE(serverCbIds("3-7").size(), 300u + 2 * kRows);
    expectSound("3-7");
}

TEST_F(ChatCrash, KilledInsideTheCommitThatEndsASynchronisation) {
    addBacklog(60);
    for (int write : {1, 4, 8}) {
        SCOPED_TRACE(write);
        launch({"die-at-write", std::to_string(write)});
        awaitDeath();
    }
    restartUntilInStep();
    expectSound("3-7");
}

}  // namespace
