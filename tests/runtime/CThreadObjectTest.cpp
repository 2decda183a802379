#include "runtime/CThreadObject.h"

#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A one-shot signal between the test and a worker body.
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false;
};

class Counted : public CThreadObject::Disposable {
public:
    explicit Counted(std::atomic<int>* deleted) : deleted_(deleted) {}
    ~Counted() override { ++*deleted_; }

private:
    std::atomic<int>* deleted_;
};

struct Fired {
    int code;
    void* data;
    void* sender;
    std::thread::id thread;
};

// Posts what the test scripts, then holds until asked to stop (or, with holdPastStop, until the gate).
class ScriptedWorker : public CThreadObject {
public:
    ~ScriptedWorker() override {
        bodyEndedBeforeDestruction = !IsRunning() && bodyEnded.load();
        if (destroyed)
            *destroyed = true;
        if (endedAtDestruction)
            *endedAtDestruction = bodyEndedBeforeDestruction;
    }
    bool OnEvent(int id, void* p1, void* p2) override {
        fired.push_back(Fired{id, p1, p2, std::this_thread::get_id()});
        if (id == 1 && postFromListener)
            PostResult(99, nullptr, nullptr, 0);
        return true;
    }
    void Run() override {
        ++bodies;
        for (const auto& post : posts)
            PostResult(post.code, post.data, post.sender, post.flags);
        posted.open();
        if (holdPastStop)
            release_.wait();
        while (!IsStopRequested())
            WaitForWork(100);
        bodyEnded = true;
    }
    bool Stop() override {
        ++stops;
        return CThreadObject::Stop();
    }
    using CThreadObject::SetSecondPayloadSender;

    struct Post {
        int code;
        void* data;
        void* sender;
        int flags;
    };
    std::vector<Post> posts;
    std::vector<Fired> fired;
    Gate posted;
    Gate release_;
    bool holdPastStop = false;
    bool postFromListener = false;
    std::atomic<int> bodies{0};
    std::atomic<bool> bodyEnded{false};
    int stops = 0;
    bool bodyEndedBeforeDestruction = false;
    bool* destroyed = nullptr;
    bool* endedAtDestruction = nullptr;
};

class ThreadObjectTest : public ::testing::Test {
protected:
    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered{&app};
};

TEST_F(ThreadObjectTest, StartTwiceKeepsOneThreadAndAStoppingObjectRefusesToStart) {
    auto* worker = new ScriptedWorker();
    worker->holdPastStop = true;
    ASSERT_TRUE(worker->Start(false));
    ASSERT_TRUE(worker->posted.wait());
    EXPECT_TRUE(worker->Start(false));
    EXPECT_EQ(1, worker->bodies.load());
    EXPECT_EQ(1, app.liveWorkers.load());

    EXPECT_FALSE(worker->Stop());
    EXPECT_FALSE(worker->Start(false)) << "a stopping object starts again only once its thread has ended";
    worker->release_.open();
    EXPECT_TRUE(worker->StopAndWait(5000));
    EXPECT_EQ(0, app.liveWorkers.load());

    // An ended object really runs again: the stop request is gone with the old thread.
    ASSERT_TRUE(worker->Start(false));
    ASSERT_TRUE(worker->posted.wait());
    EXPECT_FALSE(worker->IsStopRequested());
    EXPECT_TRUE(worker->StopAndWait(5000));
    EXPECT_EQ(2, worker->bodies.load());
    worker->release();
}

TEST_F(ThreadObjectTest, PauseMarksAnIdleObjectAtOnceAndStartClearsTheRequest) {
    auto* worker = new ScriptedWorker();
    worker->Pause();
    EXPECT_TRUE(worker->IsPaused());

    ASSERT_TRUE(worker->Start(false));
    EXPECT_FALSE(worker->IsPauseRequested());
    worker->Pause();
    EXPECT_TRUE(worker->IsPauseRequested());
    EXPECT_TRUE(worker->Start(false));
    EXPECT_FALSE(worker->IsPauseRequested());
    EXPECT_TRUE(worker->StopAndWait(5000));
    worker->release();
}

TEST_F(ThreadObjectTest, StopAndWaitPollsTenMillisecondRoundsThenStopsOnceMore) {
    auto* worker = new ScriptedWorker();
    worker->holdPastStop = true;
    ASSERT_TRUE(worker->Start(false));
    EXPECT_FALSE(worker->StopAndWait(25));
    EXPECT_EQ(3, worker->stops);

    worker->release_.open();
    EXPECT_TRUE(worker->StopAndWait(5000));
    worker->release();
}

TEST_F(ThreadObjectTest, ResultsOfOneFrameFireInTheNextFrameInOrderOnTheUiThread) {
    int a = 0, b = 0, c = 0;
    for (bool secondPayloadSender : {false, true}) {
        SCOPED_TRACE(secondPayloadSender);
        auto* worker = new ScriptedWorker();
        worker->SetSecondPayloadSender(secondPayloadSender);
        worker->postFromListener = true;
        worker->posts = {{1, &a, &b, 0}, {2, &b, &c, 0}, {3, &c, &a, 0}};
        ASSERT_TRUE(worker->Start(false));
        ASSERT_TRUE(worker->posted.wait());
        EXPECT_TRUE(worker->fired.empty());

        harness.step();
        ASSERT_EQ(4u, worker->fired.size());
        // The listener's record joins the end of the queue and still fires in this dispatch.
        const int codes[] = {1, 2, 3, 99};
        const void* senders[] = {&b, &c, &a, nullptr};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(codes[i], worker->fired[i].code);
            EXPECT_EQ(std::this_thread::get_id(), worker->fired[i].thread);
            const void* self = static_cast<CThreadObject*>(worker);
            EXPECT_EQ(secondPayloadSender ? senders[i] : self, worker->fired[i].sender);
        }
        EXPECT_EQ(&a, worker->fired[0].data);
        EXPECT_TRUE(worker->StopAndWait(5000));
        worker->release();
    }
}

// A resting worker lets the run loop wait; a result, posted from the worker, ends the wait for the next frame.
TEST_F(ThreadObjectTest, ARestingWorkerKeepsNoFrameComingAndAResultWakesTheLoop) {
    cocos2d::CCDirector& director = harness.director();
    auto* worker = new ScriptedWorker();
    worker->holdPastStop = true;
    ASSERT_TRUE(worker->Start(false));
    ASSERT_TRUE(worker->posted.wait());
    harness.step();
    EXPECT_GT(director.getIdleSeconds(), 0.5) << "nothing comes from the worker";

    std::thread other([worker] { worker->PostResult(5, nullptr, nullptr, 0); });
    other.join();
    EXPECT_EQ(director.getIdleSeconds(), 0) << "the result waits for the next frame";
    EXPECT_TRUE(worker->fired.empty());
    harness.step();
    ASSERT_EQ(1u, worker->fired.size());
    EXPECT_EQ(5, worker->fired[0].code);
    EXPECT_GT(director.getIdleSeconds(), 0.5);

    worker->release_.open();
    EXPECT_TRUE(worker->StopAndWait(5000));
    worker->release();
}

// A body's own lock guards its own state: a worker that posts while another thread holds it goes on, and
// each batch after a drained queue wakes the dispatcher again.
TEST_F(ThreadObjectTest, PostingNeverWaitsForTheObjectsLockAndEachLaterBatchArrives) {
    auto* worker = new ScriptedWorker();
    ASSERT_TRUE(worker->Start(false));
    ASSERT_TRUE(worker->posted.wait());
    for (int batch = 1; batch <= 3; ++batch) {
        SCOPED_TRACE(batch);
        Gate posted;
        std::thread other;
        {
            CAutoLock held(*worker);
            other = std::thread([worker, batch, &posted] {
                for (int i = 0; i < batch; ++i)
                    worker->PostResult(batch, nullptr, nullptr, 0);
                posted.open();
            });
            EXPECT_TRUE(posted.wait()) << "the post waited for the object's lock";
        }
        other.join();
        worker->fired.clear();
        harness.step();
        ASSERT_EQ(static_cast<size_t>(batch), worker->fired.size());
        EXPECT_EQ(batch, worker->fired.back().code);
    }
    EXPECT_TRUE(worker->StopAndWait(5000));
    worker->release();
}

// Posters racing each other and the dispatcher: while one has raised the pending flag and not yet posted
// the dispatcher, the others' results still arrive, each thread's in its order.
TEST_F(ThreadObjectTest, ResultsPostedFromManyThreadsAtOnceAllArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr intptr_t kEach = 20'000;
    auto* worker = new ScriptedWorker();
    ASSERT_TRUE(worker->Start(false));
    ASSERT_TRUE(worker->posted.wait());
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        posters.emplace_back([worker, t] {
            for (intptr_t i = 1; i <= kEach; ++i)
                worker->PostResult(t, reinterpret_cast<void*>(i), nullptr, 0);
        });
    }
    for (std::thread& poster : posters)
        poster.join();
    // Everything is posted: at most a frame for the dispatch and one for a dispatcher posted late.
    harness.steps(2);
    ASSERT_EQ(static_cast<size_t>(kThreads * kEach), worker->fired.size());
    std::vector<intptr_t> last(kThreads, 0);
    for (const Fired& fired : worker->fired) {
        const auto seen = reinterpret_cast<intptr_t>(fired.data);
        ASSERT_EQ(last[static_cast<size_t>(fired.code)] + 1, seen) << "thread " << fired.code;
        last[static_cast<size_t>(fired.code)] = seen;
    }
    EXPECT_TRUE(worker->StopAndWait(5000));
    worker->release();
}

// Malloc'd payloads must go with free and objects through their destructor: the sanitizer reports a
// mismatch, the counter a missed or doubled delete.
TEST_F(ThreadObjectTest, PayloadsAreDisposedOfAsTheirFlagsSay) {
    struct Case {
        int flags;
        bool dataIsObject;
        bool senderIsObject;
        int deletes;
    };
    const Case cases[] = {
        {CThreadObject::kFreeData | CThreadObject::kFreeSender, false, false, 0},
        {CThreadObject::kDeleteData | CThreadObject::kDeleteSender, true, true, 2},
        {CThreadObject::kFreeData | CThreadObject::kDeleteData | CThreadObject::kFreeSender, false, false, 0},
        {CThreadObject::kDeleteData | CThreadObject::kFreeSender, true, false, 1},
    };
    for (bool dispatched : {true, false}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "flags " << test.flags << (dispatched ? " fired" : " dropped"));
            std::atomic<int> deleted{0};
            auto make = [&](bool object) -> void* {
                return object ? static_cast<void*>(new Counted(&deleted)) : malloc(16);
            };
            auto* worker = new ScriptedWorker();
            worker->posts = {{7, make(test.dataIsObject), make(test.senderIsObject), test.flags}};
            if (dispatched) {
                ASSERT_TRUE(worker->Start(false));
                ASSERT_TRUE(worker->posted.wait());
                harness.step();
                EXPECT_EQ(1u, worker->fired.size());
                EXPECT_TRUE(worker->StopAndWait(5000));
                worker->release();
            } else {
                // Queued and never fired: the destructor disposes of it.
                for (const auto& post : worker->posts)
                    worker->PostResult(post.code, post.data, post.sender, post.flags);
                worker->release();
            }
            EXPECT_EQ(test.deletes, deleted.load());
        }
    }
}

TEST_F(ThreadObjectTest, AutoReleaseObjectGoesOnceItsThreadHasEnded) {
    bool destroyed = false;
    bool endedAtDestruction = false;
    auto* worker = new ScriptedWorker();
    worker->destroyed = &destroyed;
    worker->endedAtDestruction = &endedAtDestruction;
    ASSERT_TRUE(worker->Start(true));
    ASSERT_TRUE(worker->posted.wait());
    EXPECT_FALSE(worker->Stop());
    ASSERT_TRUE(harness.stepUntil([&] { return destroyed; }));
    EXPECT_TRUE(endedAtDestruction);
    EXPECT_EQ(0, app.liveWorkers.load());
}

TEST_F(ThreadObjectTest, NeverStartedAutoReleaseObjectIsDisposedOfByStop) {
    bool destroyed = false;
    auto* worker = new ScriptedWorker();
    worker->destroyed = &destroyed;
    EXPECT_TRUE(worker->Stop());
    EXPECT_TRUE(destroyed);
}

// The owner lets go while the body still works: the object asks it to stop and goes only after it ended,
// also when no result is waiting to wake its dispatcher.
TEST_F(ThreadObjectTest, OwnedObjectLetGoWhileRunningGoesAfterItsThreadHasEnded) {
    for (bool withResult : {true, false}) {
        SCOPED_TRACE(withResult);
        bool destroyed = false;
        bool endedAtDestruction = false;
        auto* worker = new ScriptedWorker();
        worker->destroyed = &destroyed;
        worker->endedAtDestruction = &endedAtDestruction;
        if (withResult)
            worker->posts = {{1, nullptr, nullptr, 0}};
        ASSERT_TRUE(worker->Start(false));
        ASSERT_TRUE(worker->posted.wait());
        worker->release();
        ASSERT_TRUE(harness.stepUntil([&] { return destroyed; }));
        EXPECT_TRUE(endedAtDestruction);
        EXPECT_EQ(0, app.liveWorkers.load());
    }
}

// At shut-down the workers get a bounded time to end. Those that end are finished as Stop finishes them;
// one that does not is left running, and its object is not destroyed under it.
TEST_F(ThreadObjectTest, ShutDownWaitsABoundedTimeAndLeavesAWorkerThatDoesNotStop) {
    bool autoDestroyed = false;
    bool autoEndedAtDestruction = false;
    auto* autoRelease = new ScriptedWorker();
    autoRelease->destroyed = &autoDestroyed;
    autoRelease->endedAtDestruction = &autoEndedAtDestruction;
    auto* owned = new ScriptedWorker();
    ASSERT_TRUE(autoRelease->Start(true));
    ASSERT_TRUE(owned->Start(false));
    ASSERT_TRUE(autoRelease->posted.wait());
    ASSERT_TRUE(owned->posted.wait());
    // Generous: the sweep returns as soon as both have ended.
    EXPECT_EQ(0, CThreadObject::StopAllWorkers(30000));
    EXPECT_TRUE(autoDestroyed);
    EXPECT_TRUE(autoEndedAtDestruction);
    EXPECT_TRUE(owned->bodyEnded.load());
    EXPECT_FALSE(owned->IsRunning());
    owned->release();

    bool destroyed = false;
    auto* stubborn = new ScriptedWorker();
    stubborn->holdPastStop = true;
    stubborn->destroyed = &destroyed;
    ASSERT_TRUE(stubborn->Start(true));
    ASSERT_TRUE(stubborn->posted.wait());
    EXPECT_EQ(1, CThreadObject::StopAllWorkers(20));
    EXPECT_TRUE(stubborn->IsRunning());
    EXPECT_TRUE(stubborn->IsStopRequested());
    // Its worker ends later: stopping it lets go of the creator's reference, not the one shut-down kept.
    stubborn->release_.open();
    EXPECT_TRUE(stubborn->StopAndWait(30000));
    EXPECT_FALSE(destroyed);
    stubborn->release();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0, app.liveWorkers.load());
}

}  // namespace
