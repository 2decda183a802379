#include "SyncScreenSvr/core/vqBaseThread.h"
#include "SyncScreenSvr/core/vqRollRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

// Records what happens to it in a shared journal, including its own destruction.
struct Journal {
    std::vector<std::string> entries;
    std::atomic<int> steps{0};
};

class Probe : public vqBaseThread {
public:
    explicit Probe(Journal* journal) : journal_(journal) {}
    void onRollStop(float) override { journal_->entries.push_back("rollStop"); }

protected:
    ~Probe() override { journal_->entries.push_back("destroyed"); }
    bool onStart() override {
        journal_->entries.push_back("start");
        return true;
    }
    void onEnd() override { journal_->entries.push_back("end"); }
    int onStep() override {
        ++journal_->steps;
        return 0;
    }

private:
    Journal* journal_;
};

TEST(RollRegistry, AutoreleaseTwiceReleasesBothReferencesAtTheNextStep) {
    Journal journal;
    auto* probe = new Probe(&journal);
    probe->retain();
    probe->autorelease();
    probe->autorelease();
    EXPECT_TRUE(journal.entries.empty());
    vqRollRegistry::step();
    EXPECT_EQ(journal.entries, std::vector<std::string>{"destroyed"});
}

TEST(RollRegistry, ObjectDestroyedWhileRollingLeavesTheRegistry) {
    Journal journal;
    auto* probe = new Probe(&journal);
    ASSERT_TRUE(probe->startInRoll());
    vqRollRegistry::step();
    EXPECT_EQ(journal.steps, 1);
    probe->release();
    EXPECT_TRUE(vqRollRegistry::empty());
    vqRollRegistry::step();
    EXPECT_EQ(journal.steps, 1);
}

TEST(RollRegistry, StopOnANewObjectEndsItAtOnceAndReleasesItAtTheNextStep) {
    Journal journal;
    auto* probe = new Probe(&journal);
    EXPECT_TRUE(probe->stop());
    EXPECT_TRUE(probe->isEnded());
    vqRollRegistry::step();
    EXPECT_EQ(journal.entries, std::vector<std::string>{"destroyed"});
}

TEST(RollRegistry, RollModeObjectStoppedEndsAtTheNextStepAndIsDestroyedAtTheOneAfter) {
    Journal journal;
    auto* probe = new Probe(&journal);
    ASSERT_TRUE(probe->startInRoll());
    probe->stop();
    EXPECT_EQ(vqRollRegistry::step(), 0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"start", "end"}));
    vqRollRegistry::step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"start", "end", "destroyed"}));
    EXPECT_TRUE(vqRollRegistry::empty());
}

TEST(RollRegistry, StopRightAfterAThreadedStartStepsOnceEndsAndIsReleasedOnceByItsWorker) {
    Journal journal;
    auto* probe = new Probe(&journal);
    ASSERT_TRUE(probe->startThread());
    probe->stop();
    ASSERT_TRUE(vqBaseThread::joinWorkers(10000));
    // A threaded host may never roll: the worker itself lets the ended object go.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"start", "end", "destroyed"}));
    EXPECT_GE(journal.steps, 1);
    EXPECT_TRUE(vqRollRegistry::empty());
}

TEST(RollRegistry, StopListSkipsTheStopCallWhenItHoldsTheOnlyReference) {
    Journal shared;
    auto* kept = new Probe(&shared);
    kept->stopRoll();
    vqRollRegistry::step();
    EXPECT_EQ(shared.entries, std::vector<std::string>{"rollStop"});

    Journal alone;
    auto* dropped = new Probe(&alone);
    dropped->stopRoll();
    dropped->release();
    vqRollRegistry::step();
    EXPECT_EQ(alone.entries, std::vector<std::string>{"destroyed"});
    kept->release();
}

TEST(BaseThread, PauseAndResumeOnlyFromTheMatchingState) {
    Journal journal;
    auto* probe = new Probe(&journal);
    EXPECT_FALSE(probe->pause());
    EXPECT_FALSE(probe->resume());
    ASSERT_TRUE(probe->startInRoll());
    EXPECT_FALSE(probe->resume());
    EXPECT_TRUE(probe->pause());
    EXPECT_FALSE(probe->pause());
    int before = journal.steps;
    EXPECT_EQ(vqRollRegistry::step(), 100);
    EXPECT_EQ(journal.steps, before);
    EXPECT_TRUE(probe->resume());
    probe->stop();
    vqRollRegistry::step();
    vqRollRegistry::step();
    EXPECT_TRUE(vqRollRegistry::empty());
}

}  // namespace
