/*
 * Checks a reference clock and a media event queue through their public calls. Most clock tests
 * install a hand-moved counter as the process-wide monotonic source, so that the expected times
 * are exact; one runs on the real source. The queue tests follow the reference an event holds on
 * its source object. A polled event is autoreleased, so vqRollRegistry::step() has to run before a
 * test may expect that source to be gone.
 */
#include "SyncScreenSvr/core/vqRollRegistry.h"
#include "SyncScreenSvr/core/vqSyncTime.h"
#include "SyncScreenSvr/media/vqMediaEvent.h"
#include "SyncScreenSvr/media/vqReferenceClock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The source lambda in SetUp() captures nothing, so the time it answers has to live outside the
// fixture.
std::atomic<int64_t> gMicros{0};

// The reference clock's tests move the monotonic clock by hand.
class ReferenceClock : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts away from zero: a clock that answered the raw monotonic value would read 5000000
        // in the first test, not 0.
        gMicros = 5000000;
        vqSyncTime::setMonotonicSource([] { return gMicros.load(); });
    }
    // The source is shared by the whole process. If the hand-moved one stayed installed, the loop
    // in GrowsFromAboutZero would never see the time change.
    void TearDown() override { vqSyncTime::setMonotonicSource(nullptr); }
    void advance(int64_t micros) { gMicros += micros; }
};

TEST_F(ReferenceClock, NewClockStartsAtZeroAndFollowsTheMonotonicClock) {
    vqRef<vqReferenceClock> clock(new vqReferenceClock);
    EXPECT_EQ(clock->time(), 0);
    advance(40000);
    EXPECT_EQ(clock->time(), 40000);
}

TEST_F(ReferenceClock, PausedClockStandsStillAndResumesWhereItStood) {
    vqRef<vqReferenceClock> clock(new vqReferenceClock);
    advance(100);
    clock->pause();
    clock->pause();  // pausing a paused clock changes nothing
    advance(1000000);
    EXPECT_EQ(clock->time(), 100);
    EXPECT_TRUE(clock->isPaused());
    clock->run();
    advance(50);
    clock->run();  // nor does running a running one
    advance(50);
    // 100 before the pause and 50 + 50 after it make 200; the 1000000 that passed during the pause
    // do not count.
    EXPECT_EQ(clock->time(), 200);
}

TEST_F(ReferenceClock, ClockSetByItsOwnerAnswersTheOwnersValue) {
    vqRef<vqReferenceClock> clock(new vqReferenceClock(vqReferenceClock::Mode::SetByOwner));
    advance(1000);
    EXPECT_EQ(clock->time(), 0);
    clock->setValue(320000);
    advance(70000);
    EXPECT_EQ(clock->time(), 320000);
    clock->pause();
    clock->run();
    EXPECT_EQ(clock->time(), 320000);
}

TEST(ReferenceClockOnTheRealClock, GrowsFromAboutZero) {
    vqRef<vqReferenceClock> clock(new vqReferenceClock);
    int64_t first = clock->time();
    EXPECT_GE(first, 0);
    EXPECT_LT(first, 1000000);
    // Two readings can fall into the same tick, so the test spins until the value changes before
    // it compares.
    while (clock->time() == first) {
    }
    EXPECT_GT(clock->time(), first);
}

// A stand-in for a filter that posts events: reports when it is destroyed.
class Poster : public vqRefObject {
public:
    explicit Poster(bool* gone) : gone_(gone) {}

protected:
    ~Poster() override { *gone_ = true; }

private:
    bool* gone_;
};

TEST(MediaEventQueue, AnswersEventsInPostingOrderAndNullWhenEmpty) {
    vqRef<vqMediaEventQueue> queue(new vqMediaEventQueue);
    EXPECT_EQ(queue->pollEvent(), nullptr);
    queue->post(vqMediaEvent::kOpen, 0, 77, nullptr);
    queue->post(vqMediaEvent::kBuild, 1, 0, nullptr);
    queue->post(vqMediaEvent::kRun, -1, 0, nullptr);
    // Kinds are spelled as numbers on purpose of the check: kOpen, kBuild and kRun must stay 1, 2
    // and 3.
    struct Expected {
        int32_t kind;
        int64_t value;
    } expected[] = {{1, 0}, {2, 1}, {3, -1}};
    for (const Expected& e : expected) {
        vqMediaEvent* event = queue->pollEvent();
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->kind(), e.kind);
        EXPECT_EQ(event->value(), e.value);
        EXPECT_EQ(event->value2(), 0);
    }
    EXPECT_EQ(queue->pollEvent(), nullptr);
    vqRollRegistry::step();
}

TEST(MediaEventQueue, EventKeepsItsSourceAliveUntilReleased) {
    bool gone = false;
    auto* poster = new Poster(&gone);
    vqRef<vqMediaEventQueue> queue(new vqMediaEventQueue);
    queue->post(vqMediaEvent::kPause, 1, 0, poster);
    // Gives up the test's own reference, so from here on the posted event alone keeps the poster
    // alive.
    poster->release();
    EXPECT_FALSE(gone);
    vqMediaEvent* event = queue->pollEvent();
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->source(), poster);
    EXPECT_FALSE(gone);
    vqRollRegistry::step();  // the taken event was autoreleased
    EXPECT_TRUE(gone);
}

TEST(MediaEventQueue, DestroyedQueueLetsItsEventsAndTheirSourcesGo) {
    bool gone = false;
    auto* poster = new Poster(&gone);
    auto* queue = new vqMediaEventQueue;
    queue->post(vqMediaEvent::kClose, 0, 0, poster);
    queue->post(vqMediaEvent::kClose, 1, 0, poster);
    poster->release();
    queue->release();
    // Releasing the queue does not end the poster at once; the last references go when the
    // registry steps.
    EXPECT_FALSE(gone);
    vqRollRegistry::step();
    EXPECT_TRUE(gone);
}

TEST(MediaEventQueue, WaitEndsWithAPostOrWithAnAbort) {
    vqRef<vqMediaEventQueue> queue(new vqMediaEventQueue);
    std::atomic<int32_t> kind{-1};
    // The post may come before or after the thread starts to wait, and the wait must end in both
    // orders.
    std::thread waiter([&] { kind = queue->waitEvent()->kind(); });
    queue->post(vqMediaEvent::kEndOfStream, 3, 0, nullptr);
    waiter.join();
    EXPECT_EQ(kind.load(), vqMediaEvent::kEndOfStream);

    // Starts as a non-null value that is never dereferenced, so a null afterwards can only come
    // from waitEvent().
    vqMediaEvent* afterAbort = reinterpret_cast<vqMediaEvent*>(1);
    std::thread aborted([&] { afterAbort = queue->waitEvent(); });
    queue->abort();
    aborted.join();
    EXPECT_EQ(afterAbort, nullptr);
    // The abort lasts: a later wait on the empty queue answers null too and does not block.
    EXPECT_EQ(queue->waitEvent(), nullptr);
    vqRollRegistry::step();
}

}  // namespace
