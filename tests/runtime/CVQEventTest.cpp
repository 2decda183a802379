#include "runtime/CVQEvent.h"

#include "runtime/CallbackInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cocos2d::CCObject;

// A receiver that records every event and answers with a set result.
class Receiver : public CCObject {
public:
    explicit Receiver(bool handled = true) : handled_(handled) {}
    bool onEvent(int id, void* p1, void*, void* userData) {
        ids.push_back(id);
        lastP1 = p1;
        lastUserData = userData;
        return handled_;
    }
    void onDone(int status, void* userData) {
        ids.push_back(status);
        lastUserData = userData;
    }
    std::vector<int> ids;
    void* lastP1 = nullptr;
    void* lastUserData = nullptr;

private:
    bool handled_;
};

// An owner that sees its own events first, as embedding classes do.
class SelfFilteringEvent : public CVQEvent {
public:
    bool OnEvent(int id, void*, void*) override { return id == 7; }
};

TEST(VQEvent, HandlerReceivesIdParametersAndUserData) {
    Receiver receiver;
    CVQEvent event;
    int data = 0;
    int p1 = 0;
    event.SetHandler(&receiver, event_selector(Receiver::onEvent), &data);
    EXPECT_TRUE(event.Fire(3, &p1, nullptr));
    EXPECT_EQ(receiver.ids, std::vector<int>{3});
    EXPECT_EQ(receiver.lastP1, &p1);
    EXPECT_EQ(receiver.lastUserData, &data);
}

TEST(VQEvent, FilterSwallowsItsIdOrEveryIdBeforeAnyReceiver) {
    struct Case {
        int filter;
        int fired;
        bool reaches;
    };
    const Case cases[] = {
        {CVQEvent::kFilterAll, 5, false},
        {5, 5, false},
        {5, 6, true},
        {CVQEvent::kNoFilter, 5, true},
    };
    for (const Case& c : cases) {
        Receiver receiver(false);
        CVQEvent event;
        event.SetFilterId(c.filter);
        event.SetHandler(&receiver, event_selector(Receiver::onEvent), nullptr);
        bool handled = event.Fire(c.fired, nullptr, nullptr);
        EXPECT_EQ(handled, !c.reaches) << c.filter << " " << c.fired;
        EXPECT_EQ(receiver.ids.size(), c.reaches ? 1u : 0u) << c.filter << " " << c.fired;
    }
}

TEST(VQEvent, UnhandledEventGoesOnToTheChainedReceiver) {
    Receiver first(false);
    Receiver second(true);
    CVQEvent event;
    event.SetHandler(&first, event_selector(Receiver::onEvent), nullptr);
    event.SetNextHandler(&second, event_selector(Receiver::onEvent), nullptr);
    EXPECT_TRUE(event.Fire(9, nullptr, nullptr));
    EXPECT_EQ(first.ids, std::vector<int>{9});
    EXPECT_EQ(second.ids, std::vector<int>{9});

    Receiver taker(true);
    event.SetHandler(&taker, event_selector(Receiver::onEvent), nullptr);
    EXPECT_TRUE(event.Fire(10, nullptr, nullptr));
    EXPECT_EQ(second.ids, std::vector<int>{9}) << "a handled event stops at the first receiver";
}

TEST(VQEvent, OwnerSeesItsOwnEventsFirst) {
    Receiver receiver;
    SelfFilteringEvent event;
    event.SetHandler(&receiver, event_selector(Receiver::onEvent), nullptr);
    EXPECT_TRUE(event.Fire(7, nullptr, nullptr));
    EXPECT_TRUE(receiver.ids.empty());
    EXPECT_TRUE(event.Fire(8, nullptr, nullptr));
    EXPECT_EQ(receiver.ids, std::vector<int>{8});
}

// A receiver that counts its events where the test still sees them after its end.
class CountingReceiver : public CCObject {
public:
    explicit CountingReceiver(int* calls) : calls_(calls) {}
    bool onEvent(int, void*, void*, void*) {
        ++*calls_;
        return true;
    }

private:
    int* calls_;
};

TEST(VQEvent, RetainedTargetHeldOnlyByTheEventIsNotCalled) {
    int calls = 0;
    auto* receiver = new CountingReceiver(&calls);
    CVQEvent event;
    event.SetHandlerRetained(receiver, event_selector(CountingReceiver::onEvent), nullptr);
    EXPECT_EQ(receiver->retainCount(), 2u);
    EXPECT_TRUE(event.Fire(1, nullptr, nullptr));
    EXPECT_EQ(calls, 1);
    receiver->release();  // the creator lets go: only the event holds it now
    EXPECT_TRUE(event.Fire(2, nullptr, nullptr));  // lets go of the target, which ends
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.Fire(3, nullptr, nullptr)) << "nobody is left to hear";
    EXPECT_EQ(calls, 1);
}

// A screen's node that holds its own running task while the task's event holds the node: once the screen
// lets the node go, the task's next event lets go of the node, and with it the task.
TEST(VQEvent, RetainedTargetNobodyElseHoldsIsLetGoOfWithWhatItHolds) {
    struct Task : CCObject, CVQEvent {
        ~Task() override { *gone = true; }
        bool* gone = nullptr;
    };
    struct Node : CountingReceiver {
        explicit Node(int* calls) : CountingReceiver(calls) {}
        ~Node() override {
            *gone = true;
            task->release();
        }
        Task* task = nullptr;
        bool* gone = nullptr;
    };
    bool taskGone = false;
    bool nodeGone = false;
    int calls = 0;
    auto* task = new Task();
    task->gone = &taskGone;
    auto* node = new Node(&calls);
    node->gone = &nodeGone;
    node->task = task;
    task->SetHandlerRetained(node, event_selector(CountingReceiver::onEvent), nullptr);
    node->release();  // the screen lets go of the node
    ASSERT_FALSE(nodeGone);
    task->retain();  // as a worker's report holds the task while it is told
    EXPECT_TRUE(task->Fire(2, nullptr, nullptr));
    EXPECT_TRUE(nodeGone);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(taskGone);
    task->release();
    EXPECT_TRUE(taskGone);
}

TEST(VQEvent, ClearOrReplaceReleasesTheOwnedTargetOnce) {
    Receiver receiver;
    CVQEvent event;
    event.SetHandlerRetained(&receiver, event_selector(Receiver::onEvent), nullptr);
    event.SetHandlerRetained(&receiver, event_selector(Receiver::onEvent), nullptr);
    EXPECT_EQ(receiver.retainCount(), 2u);
    event.SetHandler(&receiver, event_selector(Receiver::onEvent), nullptr);
    EXPECT_EQ(receiver.retainCount(), 1u);
    event.SetHandlerRetained(&receiver, event_selector(Receiver::onEvent), nullptr);
    event.ClearHandler();
    EXPECT_EQ(receiver.retainCount(), 1u);
    EXPECT_FALSE(event.Fire(1, nullptr, nullptr));
}

TEST(CallbackInfo, NullTargetGivesNoRecord) {
    EXPECT_EQ(NewCallbackInfo(nullptr, nullptr, nullptr), nullptr);
}

TEST(CallbackInfo, AnswersOnceAndSkipsATargetNobodyElseHolds) {
    Receiver kept;
    int data = 0;
    CallbackInfo* info = NewCallbackInfo(&kept, (SEL_CallbackInfo)&Receiver::onDone, &data);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(kept.retainCount(), 2u);
    AnswerCallbackInfo(info, 200);
    EXPECT_EQ(kept.ids, std::vector<int>{200});
    EXPECT_EQ(kept.lastUserData, &data);
    EXPECT_EQ(kept.retainCount(), 1u);

    auto* gone = new Receiver();
    info = NewCallbackInfo(gone, (SEL_CallbackInfo)&Receiver::onDone, nullptr);
    gone->release();
    AnswerCallbackInfo(info, 200);  // not called; the record's release destroys the receiver (ASan checks)
}

}  // namespace
