#include "SyncScreenSvr/net/vqRollReadiness.h"

#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Two connected ends; the test watches `watched` and writes or hangs up on `peer`.
struct Pair {
    int watched = -1;
    int peer = -1;
    Pair() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) == 0) {
            watched = ends[0];
            peer = ends[1];
        }
    }
    ~Pair() {
        closeWatched();
        if (peer >= 0) {
            ::close(peer);
        }
    }
    void closeWatched() {
        if (watched >= 0) {
            vqRollReadiness::forget(watched);
            ::close(watched);
            watched = -1;
        }
    }
    void drain() const {
        char sink[64];
        while (::recv(watched, sink, sizeof(sink), 0) > 0) {
        }
    }
};

TEST(RollReadiness, AHandleIsReadyWhileBytesOrAHangUpWaitAndIdleOtherwise) {
    Pair pair;
    ASSERT_GE(pair.watched, 0);
    EXPECT_TRUE(vqRollReadiness::mayBeReady(pair.watched)) << "a handle asked about first is polled";
    EXPECT_FALSE(vqRollReadiness::mayBeReady(pair.watched)) << "idle";
    EXPECT_FALSE(vqRollReadiness::mayBeReady(pair.watched)) << "still idle";
    ASSERT_EQ(::send(pair.peer, "x", 1, 0), 1);
    EXPECT_TRUE(vqRollReadiness::mayBeReady(pair.watched)) << "a byte came";
    EXPECT_TRUE(vqRollReadiness::mayBeReady(pair.watched)) << "the byte is still there";
    pair.drain();
    EXPECT_FALSE(vqRollReadiness::mayBeReady(pair.watched)) << "read out";
    ::close(pair.peer);
    pair.peer = -1;
    EXPECT_TRUE(vqRollReadiness::mayBeReady(pair.watched)) << "the peer hung up";
}

TEST(RollReadiness, BytesThatComeAfterARoundsWaitAreFoundByTheNextRound) {
    Pair first;
    Pair second;
    for (const Pair* pair : {&first, &second}) {
        vqRollReadiness::mayBeReady(pair->watched);
    }
    EXPECT_FALSE(vqRollReadiness::mayBeReady(first.watched));
    ASSERT_EQ(::send(second.peer, "x", 1, 0), 1);
    // The round's wait came before the byte; the next round finds it.
    EXPECT_FALSE(vqRollReadiness::mayBeReady(second.watched));
    EXPECT_FALSE(vqRollReadiness::mayBeReady(first.watched));
    EXPECT_TRUE(vqRollReadiness::mayBeReady(second.watched));
}

TEST(RollReadiness, AHandleNumberGivenAgainAfterItWasForgottenIsWatchedAfresh) {
    Pair old;
    vqRollReadiness::mayBeReady(old.watched);
    EXPECT_FALSE(vqRollReadiness::mayBeReady(old.watched));
    const int number = old.watched;
    old.closeWatched();
    Pair fresh;
    ASSERT_EQ(fresh.watched, number) << "the system gives the lowest free number again";
    vqRollReadiness::mayBeReady(fresh.watched);
    ASSERT_EQ(::send(fresh.peer, "x", 1, 0), 1);
    EXPECT_TRUE(vqRollReadiness::mayBeReady(fresh.watched));
}

}  // namespace
