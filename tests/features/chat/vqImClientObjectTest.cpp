#include "features/chat/im/vqImClientObject.h"

#include "base/vqJson.h"
#include "runtime/vqTextTables.h"
#include "testing/FakeImServer.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Hears every command the client passes on.
class CommandLog : public cocos2d::CCObject {
public:
    void OnCommand(vqIMCmdInfo* cmd) { commands.emplace_back(cmd->command()); }
    std::vector<std::string> commands;
};

// A loopback port that nothing listens on.
int refusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// The process's TCP socket connected to that loopback port, or -1.
int socketConnectedTo(int port) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            return fd;
    }
    return -1;
}

class ImClient : public ::testing::Test {
protected:
    ImClient() {
        server.answerPings();
        client->setClock([this] { return seconds; });
        client->setListener(log, static_cast<vqImClientObject::Callback>(&CommandLog::OnCommand));
        client->setServer("127.0.0.1", server.port());
    }
    ~ImClient() override {
        client->release();
        log->release();
    }

    // Frames of the client's own update; each polls the socket for at most 10 ms. The bound is a guard.
    bool pumpUntil(const std::function<bool()>& done, float dt = 0.02f) {
        for (int i = 0; i < 500; ++i) {
            if (done())
                return true;
            client->update(dt);
        }
        return done();
    }
    void pump(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            client->update(dt);
    }
    bool loggedIn() {
        return pumpUntil([this] { return client->linkState() == vqImClientObject::kLoggedIn; });
    }
    size_t framesNamed(const char* name) { return server.framesNamed(name).size(); }
    size_t commandsNamed(const char* name) {
        return static_cast<size_t>(std::count(log->commands.begin(), log->commands.end(), name));
    }

    vqtest::FakeImServer server;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    int64_t seconds = 1000;
    bool signedIn = true;
    vqImClientObject* client = new vqImClientObject([this](vqImLogin* login) {
        login->token = "token-7";
        login->deviceId = 2;
        login->deviceName = "desk";
        login->version = 274;
        return signedIn;
    });
    CommandLog* log = new CommandLog();
};

TEST_F(ImClient, LogsInWithTheUsersTokenAndPingsALineQuietForMoreThanTenSeconds) {
    ASSERT_TRUE(loggedIn());
    // The fake shows a frame only once it answered it: the client may have the answer first.
    ASSERT_TRUE(pumpUntil([this] { return framesNamed("User.Login") == 1; }));
    vqJson login;
    ASSERT_TRUE(login.parse(server.framesNamed("User.Login")[0].body.c_str()));
    EXPECT_STREQ(login.getString("token", ""), "token-7");
    EXPECT_EQ(login.getInt("device_id", 0), 2);
    EXPECT_STREQ(login.getString("device_name", ""), "desk");
    EXPECT_EQ(login.getInt("version", 0), 274);
    EXPECT_EQ(log->commands, std::vector<std::string>{"User.LoginAckS"});

    seconds += 10;
    client->update(0.02f);
    EXPECT_EQ(framesNamed("Ping"), 0u) << "ten seconds are not more than ten";
    seconds += 1;
    client->update(0.02f);
    ASSERT_TRUE(pumpUntil([this] { return framesNamed("Ping") == 1; }));
}

// A network that goes away under unacknowledged bytes ends the link in half a minute, not after the
// system's quarter of an hour of retries.
TEST_F(ImClient, ItsConnectionGivesUpOnUnacknowledgedBytesAfterThirtySeconds) {
    ASSERT_TRUE(loggedIn());
    const int fd = socketConnectedTo(server.port());
    ASSERT_GE(fd, 0);
    int timeout = 0;
    socklen_t length = sizeof timeout;
    ASSERT_EQ(::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &timeout, &length), 0);
    EXPECT_EQ(timeout, 30000);
    int keepAlive = 0;
    ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &keepAlive, &length), 0);
    EXPECT_EQ(keepAlive, 1);
}

// Stepped only when its socket wakes it, with no wait of its own, the client still gets through the connect,
// the login and its answer.
TEST_F(ImClient, ItsSocketWakesItForEachStepOfTheLogin) {
    std::mutex mutex;
    std::condition_variable woken;
    int wakes = 0;
    client->setWaker([&] {
        std::lock_guard<std::mutex> lock(mutex);
        ++wakes;
        woken.notify_all();
    });
    client->setPollWait(0);
    client->update(0.02f);
    int consumed = 0;
    for (int step = 0; step < 10 && client->linkState() != vqImClientObject::kLoggedIn; ++step) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            ASSERT_TRUE(woken.wait_for(lock, std::chrono::seconds(5), [&] { return wakes > consumed; }))
                << "no wake after step " << step;
            consumed = wakes;
        }
        client->update(0.02f);
    }
    EXPECT_EQ(client->linkState(), vqImClientObject::kLoggedIn);
}

// Until the login is answered, only the login may go out; nothing is sent while nobody is signed in.
TEST_F(ImClient, SendsNothingButTheLoginBeforeItIsAnswered) {
    server.queueLoginResults({12345});
    ASSERT_TRUE(pumpUntil([this] { return framesNamed("User.Login") == 1; }));
    pump(20, 0.001f);
    EXPECT_EQ(client->linkState(), vqImClientObject::kLoginSent);
    vqIMCmdInfo ask;
    ask.build("Chat.GetSessionList", nullptr);
    EXPECT_FALSE(client->sendCmd(&ask));
    EXPECT_EQ(client->fault(), vqImClientObject::kNoFault);

    signedIn = false;
    client->update(0.02f);
    EXPECT_EQ(client->linkState(), vqImClientObject::kIdle);
    EXPECT_TRUE(log->commands.empty()) << "a link that never logged in ends without IM.Close";
}

TEST_F(ImClient, ARefusedLoginStaysRefusedAndOnlyARejectedTokenIsTold) {
    auto tables = std::make_unique<rapidjson::Document>();
    tables->Parse(R"({"MsgStrings":{"error_invalidtoken":"Please sign in again."}})");
    vqSetTextTables(std::move(tables));
    struct Case {
        int result;
        int fault;
        std::vector<std::string> notices;
    } cases[] = {
        {10101, vqImClientObject::kTokenRejected, {"Net.Close Please sign in again."}},
        {10105, vqImClientObject::kLoginLocked, {}},
        {10000, vqImClientObject::kLoginRefused, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        shell.imNotices.clear();
        const int before = server.accepted();
        client->setServer("127.0.0.1", server.port());
        server.queueLoginResults({c.result});
        ASSERT_TRUE(pumpUntil([&] { return client->fault() == c.fault; }));
        pump(30, 1.0f);
        EXPECT_EQ(client->fault(), c.fault);
        EXPECT_EQ(server.accepted(), before + 1) << "no reconnect";
        EXPECT_EQ(shell.imNotices, c.notices);
    }
}

// "Net.Close" goes to the application alone; a tip goes there and on to the listener.
TEST_F(ImClient, TellsTheApplicationOfACloseAndATip) {
    ASSERT_TRUE(loggedIn());
    server.send("Net.Close", R"({"desc":"Signed in elsewhere."})");
    const std::string tip = "User.Tips";
    const std::string body = R"({"msg":"Maintenance at noon."})";
    // The tip arrives in two pieces and is handled once.
    const size_t length = tip.size() + body.size() + 2;
    const std::string frame = std::string{0, 0, 0, static_cast<char>(length)} + tip + '\0' + body + '\0';
    server.sendRaw(frame.substr(0, 9));
    ASSERT_TRUE(pumpUntil([this] { return shell.imNotices.size() == 1; }));
    server.sendRaw(frame.substr(9));
    ASSERT_TRUE(pumpUntil([this] { return shell.imNotices.size() == 2; }));
    EXPECT_EQ(shell.imNotices,
              (std::vector<std::string>{"Net.Close Signed in elsewhere.", "User.Tips Maintenance at noon."}));
    EXPECT_EQ(log->commands, (std::vector<std::string>{"User.LoginAckS", "User.Tips"}));
}

// Two hundred messages in one read, each costing a millisecond, reach the listener over several updates,
// each within its share, in the order sent.
TEST_F(ImClient, ABurstOfMessagesIsHandedOnOverSeveralUpdatesInOrder) {
    static int64_t micros = 0;
    client->setReceiveClock([] { return micros += 1000; });
    ASSERT_TRUE(loggedIn());
    std::string burst;
    for (int i = 0; i < 200; ++i) {
        const std::string command = "Chat.M" + std::to_string(1000 + i);
        const std::string body = "{}";
        const size_t length = command.size() + body.size() + 2;
        burst += std::string{0, 0, 0, static_cast<char>(length)} + command + '\0' + body + '\0';
    }
    server.sendRaw(burst);
    const size_t before = log->commands.size();
    std::vector<size_t> perUpdate;
    ASSERT_TRUE(pumpUntil([&] {
        perUpdate.push_back(log->commands.size() - before);
        return log->commands.size() - before == 200;
    }));
    size_t previous = 0;
    for (size_t count : perUpdate) {
        EXPECT_LE(count - previous, static_cast<size_t>(vqImClientObject::kFramesAlways) + 4);
        previous = count;
    }
    EXPECT_GT(perUpdate.size(), 3u);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(log->commands[before + static_cast<size_t>(i)], "Chat.M" + std::to_string(1000 + i));
}

// A listener that closes the link while a burst's waiting messages are handed on ends that update
// cleanly, and the client connects again.
TEST_F(ImClient, AListenerThatClosesDuringAWaitingBurstEndsTheUpdateCleanly) {
    static int64_t micros = 0;
    client->setReceiveClock([] { return micros += 1000; });
    ASSERT_TRUE(loggedIn());
    struct Closer : CommandLog {
        vqImClientObject* client = nullptr;
        void OnCommand(vqIMCmdInfo* cmd) {
            CommandLog::OnCommand(cmd);
            if (std::string(cmd->command()) == "Chat.M1100")
                client->close();
        }
    };
    auto* closer = new Closer();
    closer->client = client;
    client->setListener(closer, static_cast<vqImClientObject::Callback>(&Closer::OnCommand));
    std::string burst;
    for (int i = 0; i < 200; ++i) {
        const std::string command = "Chat.M" + std::to_string(1000 + i);
        const size_t length = command.size() + 4;
        burst += std::string{0, 0, 0, static_cast<char>(length)} + command + '\0' + "{}" + '\0';
    }
    server.sendRaw(burst);
    ASSERT_TRUE(pumpUntil(
        [&] { return std::count(closer->commands.begin(), closer->commands.end(), "Chat.M1100") == 1; }));
    ASSERT_TRUE(pumpUntil([this] { return server.accepted() == 2; }, 1.0f));
    EXPECT_EQ(std::count(closer->commands.begin(), closer->commands.end(), "Chat.M1199"), 0);
    client->setListener(log, static_cast<vqImClientObject::Callback>(&CommandLog::OnCommand));
    closer->release();
}

// A logged-in link that goes tells the listener once; the client comes back after the first back-off.
TEST_F(ImClient, ALostLinkIsToldOnceAndComesBackAfterTwoSeconds) {
    ASSERT_TRUE(loggedIn());
    server.closeConnection();
    ASSERT_TRUE(pumpUntil([this] { return commandsNamed("IM.Close") == 1; }, 0.0f));
    EXPECT_FLOAT_EQ(client->reconnectDelay(), 2.0f);
    client->update(1.0f);
    EXPECT_EQ(server.accepted(), 1);
    ASSERT_TRUE(pumpUntil([this] { return server.accepted() == 2; }, 1.0f));
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(commandsNamed("IM.Close"), 1u);
}

// A peer that goes quiet without closing: the client waits three ping intervals for the ping's answer or
// the rest of a begun frame, then closes, backs off as after a lost link and logs in again.
TEST_F(ImClient, AStalledPeerIsLeftAfterThreePingIntervalsAndTheClientComesBack) {
    constexpr int64_t kPingGoesOut = vqImClientObject::kPingAfterSeconds + 1;
    struct Row {
        const char* name;
        std::string before;  // bytes the peer sends before it goes quiet
        int64_t closedAfter;
    } rows[] = {
        {"a ping left unanswered", "", kPingGoesOut + vqImClientObject::kAnswerSeconds + 1},
        {"a frame of 300 bytes stopped after 40", std::string("\x00\x00\x01\x2c", 4) + std::string(40, 'x'),
         vqImClientObject::kAnswerSeconds + 1},
    };
    client->setPollWait(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const int accepted = server.accepted();
        ASSERT_TRUE(loggedIn());
        if (!row.before.empty())
            server.sendRaw(row.before);
        server.stallConnection();
        pump(3, 0.0f);
        const size_t closes = commandsNamed("IM.Close");
        int64_t closedAfter = 0;
        for (int64_t s = 1; s <= 60 && closedAfter == 0; ++s) {
            ++seconds;
            pump(3, 0.0f);
            if (commandsNamed("IM.Close") > closes)
                closedAfter = s;
        }
        EXPECT_EQ(closedAfter, row.closedAfter);
        EXPECT_FLOAT_EQ(client->reconnectDelay(), 2.0f);
        ASSERT_TRUE(pumpUntil([&] { return server.accepted() == accepted + 1; }, 1.0f));
        ASSERT_TRUE(loggedIn());
    }
}

// A broken frame leaves the rest of that connection unreadable: the client starts a new one.
TEST_F(ImClient, ABrokenFrameEndsTheConnection) {
    ASSERT_TRUE(loggedIn());
    server.sendRaw(std::string("\x00\x00\x00\x05Ping\x00\x00", 10) +
                   std::string("\x00\x00\x00\x06Ping\x00\x00", 10));
    ASSERT_TRUE(pumpUntil([this] { return server.accepted() == 2; }, 1.0f));
    EXPECT_EQ(commandsNamed("Ping"), 0u);
}

// The login token goes only to the configured host: a move to another port of it is followed, a move to
// another host is not (the client tries its own server again after the back-off).
TEST_F(ImClient, FollowsAServersMoveOnlyWithinItsHost) {
    vqtest::FakeImServer moved;
    server.redirectNextLogin("127.0.0.1", moved.port());
    ASSERT_TRUE(pumpUntil([&] { return moved.framesNamed("User.Login").size() == 1; }, 1.0f));
    ASSERT_TRUE(loggedIn());
    EXPECT_EQ(client->port(), moved.port());

    client->setServer("127.0.0.1", server.port());
    server.redirectNextLogin("evil.invalid", moved.port());
    ASSERT_TRUE(pumpUntil([this] { return framesNamed("User.Login") == 3; }, 1.0f));
    EXPECT_EQ(client->host(), "127.0.0.1");
    EXPECT_EQ(client->port(), server.port());
    EXPECT_EQ(moved.framesNamed("User.Login").size(), 1u);
}

// A server that drops the attempt (here a listener whose queue of waiting connections is full) leaves the
// connect pending: after ten seconds it counts as failed and the back-off starts.
TEST_F(ImClient, AConnectThatNeverCompletesFailsAfterTenSeconds) {
    const int full = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(full, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(full, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> waiting;
    for (int i = 0; i < 4; ++i) {
        const int peer = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address);
        waiting.push_back(peer);
    }
    client->setServer("127.0.0.1", ntohs(address.sin_port));
    pump(5, 0.0f);
    ASSERT_EQ(client->linkState(), vqImClientObject::kConnecting) << "the listener took the attempt";
    seconds += 10;
    pump(1, 0.0f);
    EXPECT_EQ(client->reconnectDelay(), 0.0f) << "ten seconds are not more than ten";
    seconds += 1;
    ASSERT_TRUE(pumpUntil([this] { return client->reconnectDelay() > 0; }, 0.0f));
    EXPECT_FLOAT_EQ(client->reconnectDelay(), 2.0f);
    for (int peer : waiting)
        ::close(peer);
    ::close(full);
}

TEST_F(ImClient, WaitsLongerAfterEachFailedConnectUpToTenSeconds) {
    client->setServer("127.0.0.1", refusedPort());
    for (float expected : {2.0f, 4.0f, 6.0f, 8.0f, 10.0f, 10.0f}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(pumpUntil([this] { return client->reconnectDelay() > 0; }, 0.0f));
        EXPECT_FLOAT_EQ(client->reconnectDelay(), expected);
        client->update(expected);
    }
}

}  // namespace
