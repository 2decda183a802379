#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/im/DemoImServer.h"
#include "tools/demo-server/im/ImFrames.h"

#include <arpa/inet.h>
#include <sys/resource.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

int openDescriptors() {
    std::error_code error;
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd", error),
                                          std::filesystem::directory_iterator()));
}

// Lowers the process's soft limit of open descriptors for as long as it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t most) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = most;
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

// A bare IM client: blocking frames with a five-second guard on every read.
class ImClient {
public:
    enum class Connect { Now, Later };

    explicit ImClient(int port, Connect when = Connect::Now) : fd_(::socket(AF_INET, SOCK_STREAM, 0)), port_(port) {
        timeval guard{5, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof(guard));
        if (when == Connect::Now)
            connect();
    }
    bool connect() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port_));
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        return connected_;
    }
    ~ImClient() { ::close(fd_); }

    bool connected() const { return connected_; }
    void send(const std::string& name, const std::string& body) {
        const std::string wire = demo::EncodeImFrame(name, body);
        ASSERT_EQ(::send(fd_, wire.data(), wire.size(), MSG_NOSIGNAL), static_cast<ssize_t>(wire.size()));
    }
    // The next frame; false when the server closed the connection.
    bool receive(demo::ImFrame* frame) {
        for (;;) {
            demo::ImFrameDecoder::Status status = decoder_.next(frame);
            if (status != demo::ImFrameDecoder::Status::NeedMore)
                return status == demo::ImFrameDecoder::Status::Frame;
            char buffer[4096];
            ssize_t got = ::recv(fd_, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            decoder_.feed(buffer, static_cast<size_t>(got));
        }
    }

    // Leaves as a peer does, and waits until the server closed its side too.
    bool leave() {
        ::shutdown(fd_, SHUT_WR);
        char buffer[4096];
        ssize_t got;
        while ((got = ::recv(fd_, buffer, sizeof(buffer), 0)) > 0) {
        }
        return got == 0;
    }

private:
    int fd_;
    int port_;
    bool connected_ = false;
    demo::ImFrameDecoder decoder_;
};

int resultOf(const demo::ImFrame& frame) {
    vqJson body;
    body.parse(frame.body.c_str());
    return body.getInt("result", -1);
}

class DemoImServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        std::string error;
        ASSERT_TRUE(im.start(0, &error)) << error;
    }

    vqtest::DemoPlatform platform;
    demo::DemoSessions sessions{platform.db(), 3600, demo::DemoSessions::SystemClock()};
    demo::DemoImServer im{sessions, platform.db()};
};

TEST_F(DemoImServerTest, LogsALiveSessionInAnswersPingsAndAcknowledgesChats) {
    ImClient client(im.port());
    ASSERT_TRUE(client.connected());
    client.send("User.Login", "{\"token\":\"" + sessions.open(2001) + "\",\"device_id\":2}");
    demo::ImFrame frame;
    ASSERT_TRUE(client.receive(&frame));
    EXPECT_EQ(frame.name, "User.LoginAckS");
    EXPECT_EQ(resultOf(frame), 0);

    client.send("Ping", "");
    ASSERT_TRUE(client.receive(&frame));
    EXPECT_EQ(frame.name, "PingAckS");
    client.send("Chat.Speak", "{\"cb_id\":\"c-9\",\"text\":\"hi\"}");
    ASSERT_TRUE(client.receive(&frame));
    EXPECT_EQ(frame.name, "Chat.SpeakAckS");
    EXPECT_EQ(frame.body, "{\"cb_id\":\"c-9\",\"result\":0}");
}

// A password reset elsewhere ends the user's other sessions: their connections are told and closed, the
// session that reset it talks on, and the ended token cannot log in again.
TEST_F(DemoImServerTest, ClosesTheConnectionsOfSessionsEndedElsewhere) {
    const std::string ended = sessions.open(2001);
    const std::string kept = sessions.open(2001);
    ImClient old(im.port());
    ImClient current(im.port());
    demo::ImFrame frame;
    old.send("User.Login", "{\"token\":\"" + ended + "\"}");
    ASSERT_TRUE(old.receive(&frame));
    current.send("User.Login", "{\"token\":\"" + kept + "\"}");
    ASSERT_TRUE(current.receive(&frame));

    sessions.closeOthers(2001, kept);
    ASSERT_TRUE(old.receive(&frame));
    EXPECT_EQ(frame.name, "Net.Close");
    vqJson body;
    ASSERT_TRUE(body.parse(frame.body.c_str()));
    EXPECT_NE(std::string(body.getString("desc", "")).find("password"), std::string::npos);
    EXPECT_FALSE(old.receive(&frame)) << "answered " << frame.name;

    current.send("Ping", "");
    ASSERT_TRUE(current.receive(&frame));
    EXPECT_EQ(frame.name, "PingAckS");
    ImClient again(im.port());
    again.send("User.Login", "{\"token\":\"" + ended + "\"}");
    ASSERT_TRUE(again.receive(&frame));
    EXPECT_EQ(resultOf(frame), demo::DemoImServer::kBadToken);
}

TEST_F(DemoImServerTest, RefusesUnknownTokensAndTalksToNobodyBeforeALogin) {
    ImClient refused(im.port());
    refused.send("User.Login", "{\"token\":\"not-a-session\"}");
    demo::ImFrame frame;
    ASSERT_TRUE(refused.receive(&frame));
    EXPECT_EQ(resultOf(frame), demo::DemoImServer::kBadToken);

    ImClient early(im.port());
    early.send("Ping", "");
    EXPECT_FALSE(early.receive(&frame)) << "answered " << frame.name;
}

// What the platform pushes reaches every connection of its users and nobody else: another user's
// connection, and one that never logged in, hear only the answers to their own frames.
TEST_F(DemoImServerTest, PushesReachOnlyTheConnectionsOfTheirUsers) {
    demo::ImFrame frame;
    std::vector<std::unique_ptr<ImClient>> clients;
    for (int64_t user : {2001, 2001, 2002}) {
        clients.push_back(std::make_unique<ImClient>(im.port()));
        clients.back()->send("User.Login", "{\"token\":\"" + sessions.open(user) + "\"}");
        ASSERT_TRUE(clients.back()->receive(&frame));
        ASSERT_EQ(resultOf(frame), 0);
    }
    ImClient stranger(im.port());
    EXPECT_EQ(im.loginsOf(2001), 2);
    EXPECT_EQ(im.loginsOf(2002), 1);

    im.push({2001, 2003}, "Push.Notification", "{\"app_id\":1005}");
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(clients[i]->receive(&frame)) << i;
        EXPECT_EQ(frame.name, "Push.Notification");
        EXPECT_EQ(frame.body, "{\"app_id\":1005}");
    }
    clients[2]->send("Ping", "");
    ASSERT_TRUE(clients[2]->receive(&frame));
    EXPECT_EQ(frame.name, "PingAckS") << "the other user's connection heard nothing before its answer";
    stranger.send("Ping", "");
    EXPECT_FALSE(stranger.receive(&frame)) << "heard " << frame.name;
}

// Every connection that ends gives its descriptor and thread back (once they stayed until the stop), and
// the login is the connection's: a new one that is handed the same descriptor number is not logged in.
TEST_F(DemoImServerTest, PeersThatLeaveGiveTheirDescriptorAndLoginBack) {
    const std::string token = sessions.open(2001);
    const int before = openDescriptors();
    for (int round = 0; round < 500; ++round) {
        ImClient client(im.port());
        ASSERT_TRUE(client.connected());
        client.send("User.Login", "{\"token\":\"" + token + "\"}");
        demo::ImFrame frame;
        ASSERT_TRUE(client.receive(&frame));
        ASSERT_TRUE(client.leave()) << round;
    }
    EXPECT_LE(openDescriptors(), before + 2);
    EXPECT_EQ(im.openConnections(), 0);

    auto first = std::make_unique<ImClient>(im.port());
    first->send("User.Login", "{\"token\":\"" + token + "\"}");
    demo::ImFrame frame;
    ASSERT_TRUE(first->receive(&frame));
    ASSERT_TRUE(first->leave());
    first.reset();
    ImClient next(im.port());
    next.send("Ping", "");
    EXPECT_FALSE(next.receive(&frame)) << "answered " << frame.name;
}

// Descriptors run out for a while: the listener takes the waiting connections once they are back (its
// accept loop once ended at the first failure, leaving IM down while HTTP answered).
TEST_F(DemoImServerTest, AcceptsAgainOnceDescriptorsAreBack) {
    const std::string login = "{\"token\":\"" + sessions.open(2001) + "\"}";
    std::vector<std::unique_ptr<ImClient>> clients;
    for (int i = 0; i < 4; ++i)
        clients.push_back(std::make_unique<ImClient>(im.port(), ImClient::Connect::Later));
    demo::ImFrame frame;
    // The first connection is served before the shortage, so that nothing runs for the first time in it.
    ASSERT_TRUE(clients[0]->connect());
    clients[0]->send("User.Login", login);
    ASSERT_TRUE(clients[0]->receive(&frame));
    {
        const int lowestFree = ::dup(0);
        ::close(lowestFree);
        // Room for one more connection: the accept after it fails for want of a descriptor, and the
        // answer to its login shows the listener has gone on to that accept.
        DescriptorLimit scarce(static_cast<rlim_t>(lowestFree) + 1);
        for (int i = 1; i < 4; ++i)
            ASSERT_TRUE(clients[i]->connect()) << i;
        clients[1]->send("User.Login", login);
        ASSERT_TRUE(clients[1]->receive(&frame));
    }
    for (int i = 2; i < 4; ++i) {
        clients[i]->send("User.Login", login);
        ASSERT_TRUE(clients[i]->receive(&frame)) << i;
        EXPECT_EQ(resultOf(frame), 0) << i;
    }
}

}  // namespace
