/*
 * Checks how usage reports travel from TrainingLog through a queue and a background worker to the
 * server as batches. The worker first looks up the reporting user's zone, then posts his reports
 * on a later pass. Time stands still unless a test moves it, so each pass is triggered by pass()
 * and its result awaited with stepUntil. The tests cover grouping by user, failed look-ups, a
 * session change, the queue limit and shutdown.
 */
#include "features/training/log/CTrainingLogThread.h"
#include "features/training/log/TrainingLog.h"

#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "base/vqJson.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kPupil = 2001;
constexpr int kOther = 2002;
constexpr int kClass = 601;
constexpr int kSchool = 501;

// Atomic because the worker reads the clock from its own thread while the test moves it.
std::atomic<int64_t> gNow{0};

int64_t Now() {
    return gNow.load();
}

// The usage log's worker on an injected clock against a loopback server: the test moves the clock, wakes
// the worker and waits for what reaches the server.
class TrainingLogThreadTest : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A worker left from earlier would still hold its own queue and wait time, so it is ended
        // before the clock is replaced.
        CTrainingLogThread::Shutdown();
        gNow = 1000000;
        CTrainingLogThread::SetClockSource(Now);
        server.on("GET", "/rest/zone/fullinfo.ashx",
                  vqtest::jsonReply(R"({"result":0,"data":{"zone_id":501,"zone_name":"Demo school",)"
                                    R"("province":440000,"city":440100,"county":440106}})"));
        server.on("POST", "/around/stat", vqtest::jsonReply(R"({"result":0})"));
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, server, vqtest::SessionUser::pupil(kPupil).inClass(kClass, kSchool)));
        vqApp::GetLoginUserInfo()->m_nUserType = 1;
    }
    void TearDown() override {
        // The worker ends before its clock source is taken away, so it does not change clocks in
        // the middle of a wait.
        CTrainingLogThread::Shutdown();
        CTrainingLogThread::SetClockSource(nullptr);
    }
    // Asked anew on each use, because Shutdown leaves no worker behind. The helpers below use the
    // result unchecked, so a report must have been logged first.
    CTrainingLogThread* worker() { return CTrainingLogThread::Get(); }
    // Moves the clock to the end of the worker's wait and waits until it finished that pass.
    bool pass() {
        // The count is read before the wake-up, so a pass that ends at once is still noticed.
        const int before = worker()->GetPassCount();
        if (!harness.stepUntil([&] { return worker()->WaitingUntil() > 0; }))
            return false;
        // The clock only moves forward: if a test has already pushed it past the end of the wait,
        // the later time stays.
        gNow = std::max(gNow.load(), worker()->WaitingUntil());
        worker()->Wake();
        return harness.stepUntil([&] { return worker()->GetPassCount() > before; });
    }
    // The batches posted so far.
    std::vector<std::string> batches() {
        std::vector<std::string> out;
        for (const vqtest::RecordedRequest& request : server.requestsTo("/around/stat"))
            out.push_back(request.body);
        return out;
    }
    bool waitForBatches(size_t count) {
        return harness.stepUntil([&] { return batches().size() >= count; });
    }
    // Changes the user id alone. Session and class stay, which is why user 2002's batch still
    // carries class 601.
    void as(int user) { vqApp::GetLoginUserInfo()->m_nUserID = user; }
    // The user's look-up answered: the worker knows him.
    bool lookedUp(size_t count) {
        return harness.stepUntil([&] {
            return server.requestsTo("/rest/zone/fullinfo.ashx").size() >= count && !worker()->IsLookUpPending();
        });
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(TrainingLogThreadTest, ANewUsersReportsWaitForTheZoneLookUpAndGoOutWithHisZoneData) {
    TrainingLog(1, 3, 0, 0, 0);
    TrainingLog(2, 3, 7, 8, 9);
    ASSERT_NE(worker(), nullptr);
    // The first pass only starts the look-up. The batch needs another pass once the answer has
    // arrived.
    ASSERT_TRUE(pass());
    ASSERT_TRUE(lookedUp(1));
    EXPECT_EQ(server.requestsTo("/rest/zone/fullinfo.ashx")[0].queryValue("zone_id"), "501");
    EXPECT_TRUE(batches().empty()) << "the first batch goes out at the earliest on the pass after the reply";
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(1));
    // In each row the second number is the action and the last four are unit, lesson, teacher and
    // extra: TrainingLog(2, 3, 7, 8, 9) becomes [1,2,1,3,7,8,9].
    EXPECT_EQ(batches()[0], R"({"user":2001,"child":2001,"class":601,"school":501,"county":440106,"city":440100,)"
                            R"("province":440000,"list":[[1,1,1,3,0,0,0],[1,2,1,3,7,8,9]]})");
    // One look-up per user per run.
    TrainingLog(1, 4, 0, 0, 0);
    // The user is known by now, so a single pass is enough and the number of look-ups stays at 1.
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(2));
    EXPECT_EQ(server.requestsTo("/rest/zone/fullinfo.ashx").size(), 1u);
}

TEST_F(TrainingLogThreadTest, BatchesNeverSkipAnotherUsersReportAndOnePostGoesOutPerPass) {
    TrainingLog(1, 1, 0, 0, 0);
    TrainingLog(1, 2, 0, 0, 0);
    as(kOther);
    TrainingLog(1, 3, 0, 0, 0);
    as(kPupil);
    // This report belongs to the first user again but lies behind the other user's. It must not
    // join units 1 and 2, so the batches are {1, 2}, {3} and {4}.
    TrainingLog(1, 4, 0, 0, 0);
    ASSERT_TRUE(pass());
    ASSERT_TRUE(lookedUp(1));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(1));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(lookedUp(2)) << "the other user is looked up when his report reaches the front";
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(2));
    // No look-up comes before this pass, because the first user's zone data is still known.
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(3));
    std::vector<std::vector<int>> units;
    std::vector<int> users;
    for (const std::string& text : batches()) {
        vqJson batch;
        ASSERT_TRUE(batch.parse(text.c_str()));
        users.push_back(batch.getInt("user", 0));
        std::vector<int> batchUnits;
        for (vqJsonNode* row : *batch.getArray("list")) {
            std::vector<int> numbers;
            row->getIntVector(&numbers);
            // Index 3 of a row is the unit, which the test uses to tell the reports apart.
            batchUnits.push_back(numbers[3]);
        }
        units.push_back(batchUnits);
    }
    EXPECT_EQ(users, (std::vector<int>{kPupil, kOther, kPupil}));
    EXPECT_EQ(units, (std::vector<std::vector<int>>{{1, 2}, {3}, {4}}));
    EXPECT_EQ(server.requestsTo("/around/stat").size(), 3u) << "one post per pass of five seconds";
}

TEST_F(TrainingLogThreadTest, AFailedOrUnansweredLookUpStillRecordsTheUserWithoutSchoolAndArea) {
    // Replaces the good reply from SetUp. The batch then lacks school, county, city and province
    // but keeps the class, which does not come from the look-up.
    server.on("GET", "/rest/zone/fullinfo.ashx", vqtest::jsonReply(R"({"result":1,"msg":"no"})"));
    TrainingLog(1, 5, 0, 0, 0);
    ASSERT_TRUE(pass());
    ASSERT_TRUE(lookedUp(1));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(1));
    EXPECT_EQ(batches()[0], R"({"user":2001,"child":2001,"class":601,"list":[[1,1,1,5,0,0,0]]})");

    // A look-up that never answers counts as failed after the time-out, so the log goes on.
    vqtest::CannedReply held = vqtest::jsonReply("{}");
    held.holdUntilReleased = true;
    server.on("GET", "/rest/zone/fullinfo.ashx", held);
    as(kOther);
    TrainingLog(1, 6, 0, 0, 0);
    ASSERT_TRUE(pass());
    // lookedUp() would not do here, as it also waits for the look-up to end, and this one is held
    // open.
    ASSERT_TRUE(harness.stepUntil([&] { return server.requestsTo("/rest/zone/fullinfo.ashx").size() == 2; }));
    ASSERT_TRUE(worker()->IsLookUpPending());
    // Moves the clock by the whole time-out and wakes the worker, so the look-up expires without
    // any real waiting.
    gNow += CTrainingLogThread::kLookUpTimeoutMs;
    worker()->Wake();
    ASSERT_TRUE(harness.stepUntil([&] { return !worker()->IsLookUpPending(); }));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(2));
    EXPECT_EQ(batches()[1], R"({"user":2002,"child":2002,"class":601,"list":[[1,1,1,6,0,0,0]]})");
    server.release();
}

TEST_F(TrainingLogThreadTest, ReportsOfASessionThatEndedAreNeverSentInTheNext) {
    TrainingLog(1, 7, 0, 0, 0);
    ASSERT_TRUE(pass());
    // The user is known at this point, so unit 7 would go out on the next pass if the session did
    // not end first.
    ASSERT_TRUE(lookedUp(1));
    const int session = vqApp::GetSessionCounter();
    ASSERT_TRUE(app.ResetSession());
    ASSERT_NE(vqApp::GetSessionCounter(), session);
    // This pass gives the old report its chance to be sent. Without it, its absence below would
    // prove less.
    ASSERT_TRUE(pass());
    TrainingLog(1, 8, 0, 0, 0);
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(1));
    EXPECT_EQ(batches().size(), 1u);
    EXPECT_NE(batches()[0].find("[1,1,1,8,0,0,0]"), std::string::npos);
    EXPECT_EQ(batches()[0].find("[1,1,1,7,0,0,0]"), std::string::npos);
}

TEST_F(TrainingLogThreadTest, TheQueueKeepsTheNewestThousandReports) {
    for (int unit = 1; unit <= 1500; ++unit)
        TrainingLog(1, unit, 0, 0, 0);
    ASSERT_TRUE(pass());
    ASSERT_TRUE(lookedUp(1));
    ASSERT_TRUE(pass());
    ASSERT_TRUE(waitForBatches(1));
    vqJson batch;
    ASSERT_TRUE(batch.parse(batches()[0].c_str()));
    ASSERT_EQ(batch.getArray("list")->size(), CTrainingLogThread::kMaxQueued);
    std::vector<int> first;
    batch.getArray("list")->front()->getIntVector(&first);
    // Of 1500 reports the newest 1000 remain, so the oldest one kept is unit 1500 - 1000 + 1 =
    // 501. All of them fit in one batch.
    EXPECT_EQ(first[3], 501);
}

}  // namespace

namespace {

TEST_F(TrainingLogThreadTest, ShutdownReturnsOnlyOnceTheWorkersLastPassHasEnded) {
    TrainingLog(1, 3, 0, 0, 0);
    CTrainingLogThread* running = worker();
    ASSERT_NE(running, nullptr);
    // Another holder keeps the object alive: the worker itself must still have ended.
    running->retain();
    CTrainingLogThread::Shutdown();
    // Checked with no frame or wait in between: Shutdown itself has to block until the worker is
    // done.
    EXPECT_FALSE(running->IsRunning());
    EXPECT_EQ(CTrainingLogThread::Get(), nullptr);
    running->release();
}

}  // namespace
