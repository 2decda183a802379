#include "app/server/vqSocketRegistry.h"

#include "runtime/im/CBSDSocket.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// One end of a connected pair is registered; the other end tells whether it was closed.
class SocketRegistry : public ::testing::Test {
protected:
    ~SocketRegistry() override {
        for (int handle : {owned, peer}) {
            if (handle != -1)
                ::close(handle);
        }
    }
    void openPair() {
        if (owned != -1)
            ::close(owned);
        if (peer != -1)
            ::close(peer);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        owned = ends[0];
        peer = ends[1];
    }
    // True when the registered end was closed: the peer reads the end of the stream.
    bool peerSeesClose() const {
        ::shutdown(peer, SHUT_WR);  // our own write side never blocks the read below
        char byte;
        return ::recv(peer, &byte, 1, MSG_DONTWAIT) == 0;
    }

    vqSocketRegistry registry;
    int owned = -1;
    int peer = -1;
};

TEST_F(SocketRegistry, CloseAllClosesEveryHandleAndKeepsTheList) {
    openPair();
    registry.Register(&owned);
    registry.CloseAll();
    EXPECT_EQ(owned, -1);
    EXPECT_TRUE(peerSeesClose());
    // The owner opens again into the same variable: the next close-all reaches it too.
    openPair();
    registry.CloseAll();
    EXPECT_EQ(owned, -1);
    EXPECT_TRUE(peerSeesClose());
    registry.CloseAll();  // an already closed handle stays -1
    EXPECT_EQ(owned, -1);
}

// A close that reports an error still frees the number; the next file opened may get it.
TEST_F(SocketRegistry, FailedCloseClearsTheHandleSoALaterFileKeepsItsNumber) {
    openPair();
    // A high number, which new descriptors elsewhere in the process do not get meanwhile.
    const int stale = ::fcntl(peer, F_DUPFD, 900);
    ASSERT_NE(stale, -1);
    ::close(stale);
    int handle = stale;  // names nothing now: the registry's close fails
    registry.Register(&handle);
    registry.CloseAll();
    EXPECT_EQ(handle, -1);
    ASSERT_EQ(::dup2(peer, stale), stale);  // another part of the program opens that number
    registry.CloseAll();
    EXPECT_NE(::fcntl(stale, F_GETFD), -1) << "a descriptor the registry does not own was closed";
    ::close(stale);
    registry.Unregister(&handle);
}

TEST_F(SocketRegistry, RemovedHandlesAreLeftAlone) {
    struct Case {
        const char* name;
        void (*remove)(vqSocketRegistry&, int*);
        bool closedByRemove;
    } cases[] = {
        {"unregister", [](vqSocketRegistry& r, int* h) { r.Unregister(h); }, false},
        {"close and unregister", [](vqSocketRegistry& r, int* h) { r.CloseAndUnregister(h); }, true},
    };
    for (const Case& c : cases) {
        openPair();
        registry.Register(&owned);
        registry.Register(&owned);  // listed once
        c.remove(registry, &owned);
        EXPECT_EQ(owned == -1, c.closedByRemove) << c.name;
        EXPECT_EQ(peerSeesClose(), c.closedByRemove) << c.name;
        openPair();
        registry.CloseAll();
        EXPECT_NE(owned, -1) << c.name;
        EXPECT_FALSE(peerSeesClose()) << c.name;
    }
}

// A socket whose worker owns its handle is shut down, not closed: the worker sees the end and closes it
// itself, so the number cannot be reused under it.
TEST_F(SocketRegistry, CloseAllShutsRegisteredSocketsDownAndLeavesTheirHandlesToTheirOwners) {
    openPair();
    CBSDSocket socket;
    socket.Attach(owned);
    owned = -1;
    registry.Register(&socket);
    registry.CloseAll();
    EXPECT_TRUE(peerSeesClose());
    EXPECT_TRUE(socket.IsOpen());
    char byte;
    EXPECT_EQ(socket.Receive(&byte, 1, 0), 0);
    registry.Unregister(&socket);
    EXPECT_EQ(socket.Close(), 0);
    registry.CloseAll();  // no longer listed
}

}  // namespace
