/*
 * Drives background jobs through a recording cache, so each test decides when a job is taken,
 * reported on or ended. A task's Run submits it and gets an id, another thread hands the job to
 * the cache's Add, and the test then calls UpdateJob with that id. Reports wait until the harness
 * steps the UI thread, so nothing reaches OnReport between steps. The last test leaves the cache
 * out and checks how a thread object's own results travel back to the UI thread.
 */
#include "runtime/CBackgroundThread.h"

#include "runtime/CDownloadTask.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace {

// Takes every job and lets the test report for it, as a cache's threads would.
class RecordingCache : public vqJobCache {
public:
    struct Added {
        CBackgroundTask* task;
        int jobId;
        void* userData;
    };

    void SetOwner(CBackgroundThread* owner) override { this->owner = owner; }
    // Runs on another thread than the test. The job is recorded before the wait, so waitForAdded
    // can succeed while this call is still blocked, which is how a test catches a hand-over
    // midway.
    bool Add(CBackgroundTask* task, int jobId, void* userData) override {
        std::unique_lock<std::mutex> lock(mutex_);
        added_.push_back(Added{task, jobId, userData});
        changed_.notify_all();
        // Waiting gives up the mutex, so added and openHold can still get in. Without a hold the
        // condition is already true and the call goes straight on.
        changed_.wait(lock, [&] { return !holding_; });
        // Called with mutex_ still locked, so the callback must not use added, waitForAdded or
        // openHold on this cache.
        if (afterHold)
            afterHold();
        return accept;
    }
    // Adds wait until openHold, as a cache busy with its own lock would.
    void hold() { holding_ = true; }
    // Changes the flag under the mutex, so the waiting Add can't miss the wake-up between its
    // check and its sleep.
    void openHold() {
        std::lock_guard<std::mutex> lock(mutex_);
        holding_ = false;
        changed_.notify_all();
    }
    // Counts all jobs since the cache was made, not new ones. Gives up with false after five
    // seconds, so a lost job fails the test instead of hanging it.
    bool waitForAdded(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return added_.size() >= count; });
    }
    // Returns a copy, so the caller can index it without holding the lock.
    std::vector<Added> added() {
        std::lock_guard<std::mutex> lock(mutex_);
        return added_;
    }

    CBackgroundThread* owner = nullptr;
    bool accept = true;
    std::function<void()> afterHold;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Added> added_;
    // hold sets this without the mutex, so call it before submitting the job it should catch.
    bool holding_ = false;
};

// Records the reports its jobs bring and whether it still exists.
class ProbeTask : public CBackgroundTask {
public:
    struct Report {
        int state;
        void* param;
    };

    explicit ProbeTask(bool* destroyed = nullptr) : destroyed_(destroyed) { m_nKind = kDownload; }
    ~ProbeTask() override {
        if (destroyed_)
            *destroyed_ = true;
    }
    // Stores the report before calling onReport, so the callback already finds it in the list.
    void OnReport(int state, void* param) {
        reports.push_back(Report{state, param});
        if (onReport)
            onReport();
    }
    // Hands out the buffer of log itself, so the pointer is good only until log changes.
    const char* GetData(int* length) override {
        *length = static_cast<int>(log.size());
        return log.data();
    }
    // When this is false, Start ends the task as done and never calls Run.
    bool Prepare() override { return needsTransfer; }
    // Ids of real jobs are positive, so 0 stands for no job, also when there is no background
    // thread. Tests call this directly when they want a job without the events that Start fires.
    bool Run() override {
        CBackgroundThread* thread = CBackgroundThread::GetInstance();
        jobId = thread ? thread->Submit(jobKind, this, job_selector(ProbeTask::OnReport), &userData) : 0;
        return jobId > 0;
    }

    std::vector<Report> reports;
    std::function<void()> onReport;
    std::string log;
    bool needsTransfer = true;
    int jobKind = CBackgroundThread::kDownloadJob;
    int jobId = 0;
    int userData = 0;

private:
    // May be null. Otherwise the flag is written from the destructor, so it has to outlive the
    // task.
    bool* destroyed_;
};

// Records the events a task fires.
class EventLog : public cocos2d::CCObject {
public:
    // The first parameter is a number carried in a pointer, not an address, hence the cast through
    // intptr_t.
    bool OnTaskEvent(int id, void* p1, void*, void*) {
        events.emplace_back(id, static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        return true;
    }
    std::vector<std::pair<int, int>> events;
};

class BackgroundThreadTest : public ::testing::Test {
protected:
    BackgroundThreadTest() : registered(&app) {
        auto recording = std::make_unique<RecordingCache>();
        // Taken before the move, because the unique_ptr is empty afterwards.
        cache = recording.get();
        // No second cache is given, which is what makes upload jobs fail to start in these tests.
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::move(recording), nullptr));
    }
    // Runs before the members are destroyed, so the app and harness still exist while the workers
    // end.
    ~BackgroundThreadTest() override { CBackgroundThread::DestroyBackgroundThread(); }

    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered;
    RecordingCache* cache = nullptr;
};

TEST_F(BackgroundThreadTest, JobIdsGrowByOneAndAreNeverReused) {
    ProbeTask task;
    ASSERT_TRUE(task.Run());
    int first = task.jobId;
    ASSERT_TRUE(CBackgroundThread::CancelJob(first));
    ASSERT_TRUE(task.Run());
    EXPECT_EQ(first + 1, task.jobId);
    EXPECT_FALSE(CBackgroundThread::CancelJob(first));
    // The task is on the stack, so its second job is ended before the task goes out of scope.
    CBackgroundThread::CancelJob(task.jobId);
}

TEST_F(BackgroundThreadTest, ReportsOfOneJobCollapseAndFinalReportsEndTheJob) {
    auto* task = new ProbeTask();
    ASSERT_TRUE(task->Run());
    ASSERT_TRUE(cache->waitForAdded(1));
    EXPECT_EQ(task->jobId, cache->added()[0].jobId);
    EXPECT_EQ(&task->userData, cache->added()[0].userData);

    CBackgroundThread* thread = CBackgroundThread::GetInstance();
    ASSERT_TRUE(thread->UpdateJob(task->jobId, CBackgroundThread::kProgress));
    // Two updates come before any step, so they must arrive as one report.
    ASSERT_TRUE(thread->UpdateJob(task->jobId, CBackgroundThread::kProgress));
    harness.steps(3);
    ASSERT_EQ(1u, task->reports.size());
    EXPECT_EQ(CBackgroundThread::kProgress, task->reports[0].state);
    EXPECT_EQ(&task->userData, task->reports[0].param);

    // A progress report followed by a final one before the UI thread runs: only the final one arrives.
    ASSERT_TRUE(thread->UpdateJob(task->jobId, CBackgroundThread::kProgress));
    // State 1 is a final one. It takes the place of the waiting progress report, so the list grows
    // from one entry to two, not three.
    ASSERT_TRUE(thread->UpdateJob(task->jobId, 1));
    harness.steps(3);
    ASSERT_EQ(2u, task->reports.size());
    EXPECT_EQ(1, task->reports[1].state);
    EXPECT_FALSE(thread->IsJobRunning(task->jobId));
    EXPECT_FALSE(thread->UpdateJob(task->jobId, CBackgroundThread::kProgress));
    // Only the creator's reference is left, so the ended job no longer holds the task.
    EXPECT_EQ(1u, task->retainCount());
    task->release();
}

// A final report's callback may retry at once, and the new job's worker then writes the next trace.
TEST_F(BackgroundThreadTest, FinishedJobLogsItsOwnTraceEvenWhenItsCallbackStartsTheNext) {
    auto* task = new ProbeTask();
    ASSERT_TRUE(task->Run());
    ASSERT_TRUE(cache->waitForAdded(1));
    task->log = "first try";
    // Changes the trace from inside the final report. The log can only read "first try" if the
    // trace was fetched before the callback ran.
    task->onReport = [task] { task->log = "second try"; };
    ASSERT_TRUE(CBackgroundThread::GetInstance()->UpdateJob(task->jobId, 1));
    harness.steps(3);
    ASSERT_EQ(1u, task->reports.size());
    EXPECT_EQ("first try", app.rawLogText());
    task->release();
}

// Blocks come with their length and are never read as zero-ended text.
TEST(DownloadTaskData, KeptDataTakesBlocksByLengthOnly) {
    CDownloadTask task;
    task.SetKeepData(true);
    // Has no closing zero, so reading it as text would run past its end.
    const char block[3] = {'a', 'b', 'c'};
    task.OnHeaderData(block, 3);
    task.OnBodyData(block, 0);
    // Lengths of 0 and -1 must add nothing, so the kept data stays at the three bytes from the
    // header call.
    task.OnBodyData(block, -1);
    int length = 0;
    const char* data = task.GetData(&length);
    EXPECT_EQ("abc", std::string(data, static_cast<size_t>(length)));
}

// The cache still reads a job's task and record while it takes the job: a cancel meanwhile waits for it.
TEST_F(BackgroundThreadTest, CancellingAJobBeingHandedOverWaitsForTheHandOver) {
    auto* task = new ProbeTask();
    cache->hold();
    std::mutex mutex;
    std::condition_variable changed;
    bool cancelled = false;
    // Starts as true, so the test also fails if afterHold never runs.
    bool cancelledDuringAdd = true;
    cache->afterHold = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        cancelledDuringAdd = cancelled;
    };
    ASSERT_TRUE(task->Run());
    // Returns while Add is still blocked, so the cancel below falls inside the hand-over.
    ASSERT_TRUE(cache->waitForAdded(1));
    std::thread canceller([&, id = task->jobId] {
        CBackgroundThread::CancelJob(id);
        std::lock_guard<std::mutex> lock(mutex);
        cancelled = true;
        changed.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Expects the wait to time out: after 100 ms the cancel must still be blocked.
        EXPECT_FALSE(changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return cancelled; }));
    }
    // Has to come before the join, since the cancelling thread can't finish until Add returns.
    cache->openHold();
    canceller.join();
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(cancelledDuringAdd);
    task->release();
}

TEST_F(BackgroundThreadTest, CancelledJobsAndReleasedTasksGetNoReports) {
    bool cancelledGone = false, releasedGone = false;
    auto* cancelled = new ProbeTask(&cancelledGone);
    auto* released = new ProbeTask(&releasedGone);
    ASSERT_TRUE(cancelled->Run());
    ASSERT_TRUE(released->Run());
    ASSERT_TRUE(cache->waitForAdded(2));
    CBackgroundThread* thread = CBackgroundThread::GetInstance();
    // Leaves a report waiting, so the cancel has to drop it as well as end the job.
    ASSERT_TRUE(thread->UpdateJob(cancelled->jobId, CBackgroundThread::kProgress));
    // Copied first, because the task may be gone once it is released.
    int releasedJob = released->jobId;
    released->release();
    ASSERT_TRUE(CBackgroundThread::CancelJob(cancelled->jobId));
    EXPECT_FALSE(thread->UpdateJob(cancelled->jobId, 1));
    // The job outlives its owner's reference: its update is still accepted, yet the task is
    // destroyed by the end of the steps.
    ASSERT_TRUE(thread->UpdateJob(releasedJob, 1));
    harness.steps(3);
    EXPECT_TRUE(cancelled->reports.empty());
    EXPECT_EQ(1u, cancelled->retainCount());
    EXPECT_TRUE(releasedGone);
    cancelled->release();
    EXPECT_TRUE(cancelledGone);
}

TEST_F(BackgroundThreadTest, RefusedAndUnknownJobsReportAtOnce) {
    struct Case {
        int kind;
        bool accept;
        int expectedState;
    };
    // A refusing cache, a kind without a cache and a kind that doesn't exist. Submit gives an id
    // in each case, so Run succeeds and the refusal arrives later as a report.
    const Case cases[] = {
        {CBackgroundThread::kDownloadJob, false, CBackgroundThread::kNotStarted},
        {CBackgroundThread::kUploadJob, true, CBackgroundThread::kNotStarted},  // no upload cache
        {9, true, CBackgroundThread::kUnknownKind},
    };
    for (const Case& c : cases) {
        cache->accept = c.accept;
        ProbeTask task;
        task.jobKind = c.kind;
        ASSERT_TRUE(task.Run());
        ASSERT_TRUE(harness.stepUntil([&] { return !task.reports.empty(); })) << c.kind;
        EXPECT_EQ(c.expectedState, task.reports[0].state) << c.kind;
        EXPECT_FALSE(CBackgroundThread::GetInstance()->IsJobRunning(task.jobId));
        harness.step();
        EXPECT_EQ(1u, task.retainCount()) << c.kind;
    }
    // The app is shared by the whole loop, so this is the total over the three cases.
    EXPECT_EQ(1, app.stsAsked.load());
}

TEST_F(BackgroundThreadTest, TaskWithNothingToTransferIsDoneWithoutAJob) {
    EventLog log;
    ProbeTask task;
    task.needsTransfer = false;
    task.SetHandler(&log, event_selector(EventLog::OnTaskEvent), nullptr);
    // False here means that no job is running, not that the task failed; the events tell the two
    // apart.
    EXPECT_FALSE(task.Start());
    EXPECT_EQ(0, task.jobId);
    ASSERT_EQ(2u, log.events.size());
    EXPECT_EQ(std::make_pair(int(CBackgroundTask::kRunning), 0), log.events[0]);
    EXPECT_EQ(std::make_pair(int(CBackgroundTask::kDone), 100), log.events[1]);
}

TEST_F(BackgroundThreadTest, TaskFailsWhenNoBackgroundThreadTakesItsJob) {
    // The fixture's destructor calls this again, so destroying twice has to work.
    CBackgroundThread::DestroyBackgroundThread();
    EXPECT_EQ(nullptr, CBackgroundThread::GetInstance());
    EXPECT_EQ(0, app.liveWorkers.load());
    EventLog log;
    ProbeTask task;
    task.SetHandler(&log, event_selector(EventLog::OnTaskEvent), nullptr);
    EXPECT_FALSE(task.Start());
    ASSERT_EQ(3u, log.events.size());
    // Prepare asks for a transfer, but Run finds no thread and leaves the id at 0, so Start
    // reports failure last.
    EXPECT_EQ(CBackgroundTask::kFailed, log.events[2].first);
}

// A worker's results reach the object's event on the UI thread, and their data is freed as asked.
class Worker : public CThreadObject {
public:
    // Copies the text into a string, because the posted data is freed after the event.
    bool OnEvent(int id, void* p1, void*) override {
        fired.emplace_back(id, static_cast<const char*>(p1));
        return true;
    }
    void Run() override {
        PostResult(1, strdup("one"), nullptr, kFreeData);
        PostResult(2, strdup("two"), nullptr, kFreeData);
        // Keeps the thread alive after its results, so StopAndWait has a running thread to end.
        while (!IsStopRequested())
            WaitForWork(100);
    }
    std::vector<std::pair<int, std::string>> fired;
};

TEST(ThreadObject, ResultsReachTheUiThreadInOrderAndStopJoins) {
    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered(&app);
    auto* worker = new Worker();
    ASSERT_TRUE(worker->Start(false));
    // fired needs no lock: events arrive inside the harness steps, on the thread that reads it
    // here.
    ASSERT_TRUE(harness.stepUntil([&] { return worker->fired.size() == 2; }));
    EXPECT_EQ(std::make_pair(1, std::string("one")), worker->fired[0]);
    EXPECT_EQ(std::make_pair(2, std::string("two")), worker->fired[1]);
    EXPECT_TRUE(worker->StopAndWait(5000));
    EXPECT_FALSE(worker->IsRunning());
    EXPECT_EQ(0, app.liveWorkers.load());
    worker->release();
}

}  // namespace
