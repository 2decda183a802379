/*
 * Drives CBSDSocket over real loopback connections, with a second thread where one end has to read
 * while the other writes or waits. The fixture leaves client and peer as the two ends of one TCP
 * connection that server accepted, so bytes sent by one are received by the other. The datagram
 * test builds its own pair of sockets instead.
 */
#include "runtime/im/CBSDSocket.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <string>
#include <thread>

namespace {

// A listening socket on a free loopback port and one connected client.
class BSDSocket : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the system pick a free port, so it has to be read back with getsockname
        // before the client can connect.
        ASSERT_TRUE(server.StartServer(0));
        sockaddr_in bound{};
        socklen_t length = sizeof(bound);
        ASSERT_EQ(::getsockname(server.GetHandle(), reinterpret_cast<sockaddr*>(&bound), &length), 0);
        port = ntohs(bound.sin_port);
        ASSERT_TRUE(client.ConnectHost(SOCK_STREAM, "127.0.0.1", port, 0));
        // The listen queue completes the connect, so one thread can connect first and accept
        // afterwards.
        ASSERT_TRUE(server.AcceptInto(&peer, &peerAddress));
    }

    // Asks the kernel for the value in force, in milliseconds: 10 s and 0 us give 10000.
    static int optionMs(int handle, int option) {
        timeval value{};
        socklen_t length = sizeof(value);
        ::getsockopt(handle, SOL_SOCKET, option, &value, &length);
        return static_cast<int>(value.tv_sec * 1000 + value.tv_usec / 1000);
    }

    CBSDSocket server;
    CBSDSocket client;
    CBSDSocket peer;
    std::string peerAddress;
    int port = 0;
};

TEST_F(BSDSocket, ConnectedSocketWaitsHalfTheTimeOutToSendAndAllOfItToReceive) {
    EXPECT_EQ(peerAddress, "127.0.0.1");
    EXPECT_EQ(optionMs(client.GetHandle(), SO_SNDTIMEO), 10000);
    EXPECT_EQ(optionMs(client.GetHandle(), SO_RCVTIMEO), 20000);
    ASSERT_EQ(client.SetTimeout(7), 0);
    // The half is taken in whole seconds: 7 / 2 gives 3, hence 3000 and not 3500.
    EXPECT_EQ(optionMs(client.GetHandle(), SO_SNDTIMEO), 3000);
    EXPECT_EQ(optionMs(client.GetHandle(), SO_RCVTIMEO), 7000);
    CBSDSocket closed;
    // A socket that was never opened accepts the call and reports 0 too.
    EXPECT_EQ(closed.SetTimeout(5), 0);
}

TEST_F(BSDSocket, SendsWholeBuffersAndAnEmptyOneIsNoSend) {
    EXPECT_EQ(client.Send("", 0, 0), 0);
    const std::string text(100000, 'x');  // more than one socket buffer
    // The peer must be drained while the client sends; with nobody reading, the blocking send
    // would fill the buffers and stall.
    std::thread reader([&] {
        std::string got;
        char buffer[8192];
        while (got.size() < text.size()) {
            int n = peer.Receive(buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<size_t>(n));
        }
        EXPECT_EQ(got, text);
    });
    EXPECT_EQ(client.Send(text.data(), static_cast<int>(text.size()), 0), static_cast<int>(text.size()));
    reader.join();
}

// A reset peer makes the send fail; without MSG_NOSIGNAL the test program would end on SIGPIPE here.
TEST_F(BSDSocket, SendingToAResetPeerFailsWithoutEndingTheProgram) {
    // Linger switched on with zero seconds makes the close send a reset instead of an orderly end.
    linger reset{1, 0};
    ::setsockopt(peer.GetHandle(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    peer.Close();
    int result = 0;
    // The first sends can still succeed, because the reset takes a moment to be noticed, so it
    // retries until one fails.
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = client.Send("data", 4, 0);
    EXPECT_EQ(result, -1);
}

// Another thread ends a blocked receive without closing the handle: only its owner closes it.
TEST_F(BSDSocket, ShutdownFromAnotherThreadEndsABlockedReceiveAndLeavesTheHandleOpen) {
    std::thread other([&] {
        char byte;
        peer.Receive(&byte, 1, 0);  // the owner is about to wait
        client.Shutdown();
    });
    // This byte releases the other thread. Whether its Shutdown comes before or during the Receive
    // below, the result is 0.
    EXPECT_EQ(client.Send("s", 1, 0), 1);
    char buffer[16];
    EXPECT_EQ(client.Receive(buffer, sizeof(buffer), 0), 0);
    other.join();
    EXPECT_TRUE(client.IsOpen());
    EXPECT_EQ(client.Close(), 0);
    EXPECT_FALSE(client.IsOpen());
    // Closing twice is allowed and reports success again.
    EXPECT_EQ(client.Close(), 0);
}

TEST_F(BSDSocket, DatagramsGoToTheDottedAddress) {
    CBSDSocket receiver;
    ASSERT_TRUE(receiver.Create(SOCK_DGRAM, 0));
    ASSERT_TRUE(receiver.Bind(0));
    sockaddr_in bound{};
    socklen_t length = sizeof(bound);
    ::getsockname(receiver.GetHandle(), reinterpret_cast<sockaddr*>(&bound), &length);
    CBSDSocket sender;
    EXPECT_FALSE(sender.SendToText("x", 1, "127.0.0.1", ntohs(bound.sin_port)));  // not open yet
    ASSERT_TRUE(sender.Create(SOCK_DGRAM, 0));
    ASSERT_TRUE(sender.SendToText("hello", 5, "127.0.0.1", ntohs(bound.sin_port)));
    // Zero-filled, so the five received bytes form a terminated string.
    char buffer[16] = {};
    EXPECT_EQ(receiver.Receive(buffer, sizeof(buffer), 0), 5);
    EXPECT_STREQ(buffer, "hello");
    EXPECT_FALSE(sender.SendToText("x", 1, "not-an-address", 1));
}

}  // namespace
