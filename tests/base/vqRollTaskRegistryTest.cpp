/*
 * Drives the task registry with a made-up clock and watches what its tasks are told and when they
 * are destroyed. A test creates tasks, lists them, advances the clock through a step and reads the
 * counters the tasks kept. Being listed for steps does not keep a task alive, whereas a pending
 * stop or autorelease holds a reference until the next step. Clock and registry are shared by the
 * tests, so each one must release its tasks.
 */
#include "base/vqRollTaskRegistry.h"
#include "base/vqRollTask.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// A task that answers a chosen wait and records what the registry told it.
class Task : public vqRollTask {
public:
    // A new task starts with one reference, owned by the caller. The destructor is private, so the
    // task must live on the heap and end through release().
    static Task* make(int wait = 100, int* destroyed = nullptr) {
        auto* task = new Task();
        task->wait = wait;
        task->destroyed = destroyed;
        return task;
    }
    int onRollStep(float elapsed) override {
        steps.push_back(elapsed);
        if (onStep)
            onStep();
        return wait;
    }
    void onRollStop(float) override { ++stopNotices; }

    int wait = 100;
    // Points outside the task, so the count can still be read after the task is gone; the target
    // must outlive the task.
    int* destroyed = nullptr;
    std::vector<float> steps;
    int stopNotices = 0;
    std::function<void()> onStep;

private:
    ~Task() override {
        if (destroyed)
            ++*destroyed;
    }
};

// The registry lives for the whole process: every test leaves its lists empty, and steps at its own times.
double g_now = 1000;
// Time only moves forward across tests, and the result is the wait in milliseconds that the step
// asks for.
int stepAfter(double seconds) {
    g_now += seconds;
    return vqRollTaskRegistry::step(g_now);
}

TEST(RollTasks, TheStepWaitsAsLittleAsTheMostUrgentTaskAsksButNeverMoreThan100Ms) {
    struct Case {
        std::vector<int> waits;
        int expected;
    };
    const Case cases[] = {{{}, 100}, {{16}, 16}, {{40, 250}, 40}, {{250, 40}, 40}, {{250}, 100}};
    for (const Case& c : cases) {
        std::vector<Task*> tasks;
        for (int wait : c.waits) {
            tasks.push_back(Task::make(wait));
            tasks.back()->startRoll();
        }
        EXPECT_EQ(stepAfter(0.01), c.expected) << c.waits.size() << " tasks";
        for (Task* task : tasks)
            task->release();
    }
    EXPECT_EQ(vq_roll_tasks(), 100);
}

TEST(RollTasks, TasksHearTheSecondsSinceThePreviousStepUntilTheyLeave) {
    // Sets the time of the previous step; without it the first elapsed value would count from
    // whichever step ran last.
    stepAfter(1);
    Task* task = Task::make();
    task->startRoll();
    task->startRoll();  // listed once
    stepAfter(0.25);
    stepAfter(0.5);
    task->removeFromRoll();
    stepAfter(1);
    ASSERT_EQ(task->steps.size(), 2u);
    EXPECT_FLOAT_EQ(task->steps[0], 0.25f);
    EXPECT_FLOAT_EQ(task->steps[1], 0.5f);
    task->release();
}

TEST(RollTasks, AnObjectAutoreleasedTwiceIsReleasedTwiceAtTheNextStep) {
    int destroyed = 0;
    Task* task = Task::make(100, &destroyed);
    task->retain();
    task->retain();
    task->autorelease();
    task->autorelease();
    // Autorelease leaves the count alone until the step: 3 stays 3, then two releases bring it to
    // 1.
    EXPECT_EQ(task->referenceCount(), 3);
    stepAfter(0.1);
    EXPECT_EQ(task->referenceCount(), 1);
    task->autorelease();
    stepAfter(0.1);
    EXPECT_EQ(destroyed, 1);
}

TEST(RollTasks, AStoppedTaskHearsItsStopOnceUnlessOnlyTheRegistryStillHoldsIt) {
    Task* held = Task::make();
    held->stopRoll();
    held->stopRoll();
    int destroyed = 0;
    Task* dropped = Task::make(100, &destroyed);
    dropped->stopRoll();
    dropped->release();  // only the registry's reference is left
    EXPECT_EQ(destroyed, 0);

    stepAfter(0.1);
    EXPECT_EQ(held->stopNotices, 1);
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_EQ(destroyed, 1) << "released without its notice";
    held->release();
}

TEST(RollTasks, ATaskMayChangeTheListFromInsideItsStep) {
    int destroyed = 0;
    Task* first = Task::make();
    Task* second = Task::make(100, &destroyed);
    Task* added = Task::make(30);
    first->onStep = [&] {
        // The second task is destroyed before its turn in the running walk, so the walk must not
        // touch it again.
        second->removeFromRoll();
        second->release();
        added->startRoll();
    };
    first->startRoll();
    second->startRoll();
    EXPECT_EQ(stepAfter(0.1), 30) << "the task added during the walk is stepped in the same walk";
    EXPECT_EQ(destroyed, 1);
    // The callback holds a pointer to the destroyed second task, so it must not run another time.
    first->onStep = nullptr;
    first->release();
    added->release();
}

// Tasks that other threads register and destroy while the frame thread steps are never stepped once
// they are being destroyed.
TEST(RollTasks, TasksDestroyedOnOtherThreadsDuringStepsAreNeverCalledAfterwards) {
    std::atomic<bool> done{false};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                Task* task = Task::make(50);
                task->startRoll();
                task->release();
            }
        });
    }
    // Joining happens on a separate thread so that this one can go on stepping while the workers
    // run.
    std::thread stopper([&] {
        for (auto& worker : workers)
            worker.join();
        done = true;
    });
    int steps = 0;
    // The second condition guarantees a step even if the workers finish first.
    while (!done || steps == 0) {
        stepAfter(0.001);
        ++steps;
    }
    stopper.join();
    // A task left behind would answer 50, so 100 shows the list is empty.
    EXPECT_EQ(stepAfter(0.001), 100) << "every task left the list with its last reference";
}

}  // namespace
