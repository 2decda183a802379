/*
 * Checks a program-wide event registry in which listeners are registered under a numeric id and
 * called back through a member function when that id is fired. The listeners write their calls to
 * one shared log, so a test can compare both who was called and in which order. Several callbacks
 * change the registry or fire again while a dispatch is running, which is where a simple loop over
 * the records would go wrong. Since the registry is static, each test has to leave it empty for
 * the next.
 */
#include "runtime/CGlobalEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cocos2d::CCObject;

std::vector<std::string> g_calls;

// A target living on the test's stack; its callbacks log the call first and only then touch the
// registry.
class Listener : public CCObject {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    // Drops the records that point at this object, so none outlives it.
    ~Listener() override { CGlobalEvent::RemoveListenersOf(this); }

    // Logs name and id as one string, such as "a:1009"; the second event argument is not looked
    // at.
    void onEvent(int id, void* p1, void*, void* userData) {
        g_calls.push_back(name_ + ":" + std::to_string(id));
        lastP1 = p1;
        lastUserData = userData;
    }
    void onEventRemovingSelf(int id, void* p1, void* p2, void* userData) {
        onEvent(id, p1, p2, userData);
        // A record is found by id, target and selector together, so this must name the same
        // function that was registered.
        CGlobalEvent::RemoveListener(id, this, globalevent_selector(Listener::onEventRemovingSelf));
    }
    void onEventRemovingOther(int id, void* p1, void* p2, void* userData) {
        onEvent(id, p1, p2, userData);
        CGlobalEvent::RemoveListenersOf(other);
    }
    void onEventFiringAgain(int id, void* p1, void* p2, void* userData) {
        onEvent(id, p1, p2, userData);
        // Only 1000 fires onward, so the nested event cannot start another round.
        if (id == 1000)
            CGlobalEvent::Fire(1001, nullptr, nullptr);
    }
    void* lastP1 = nullptr;
    void* lastUserData = nullptr;
    // Not owned; the test sets it before firing.
    Listener* other = nullptr;

private:
    std::string name_;
};

class GlobalEventTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Runs after the test body's locals are gone, so their destructors have already removed their
    // records.
    void TearDown() override { EXPECT_EQ(CGlobalEvent::ListenerCount(), 0); }
};

// b sits between a and c under another id, which shows both the filtering and the order. The first
// argument comes from Fire, while the user data was fixed at registration.
TEST_F(GlobalEventTest, FiresListenersOfTheIdInRegistrationOrder) {
    Listener a("a"), b("b"), c("c");
    int data = 0;
    int p1 = 0;
    EXPECT_TRUE(CGlobalEvent::AddListener(1009, 0, &a, globalevent_selector(Listener::onEvent), &data));
    EXPECT_TRUE(CGlobalEvent::AddListener(1010, 0, &b, globalevent_selector(Listener::onEvent), nullptr));
    EXPECT_TRUE(CGlobalEvent::AddListener(1009, 0, &c, globalevent_selector(Listener::onEvent), nullptr));
    CGlobalEvent::Fire(1009, &p1, nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1009", "c:1009"}));
    EXPECT_EQ(a.lastP1, &p1);
    EXPECT_EQ(a.lastUserData, &data);
}

// A repeated registration reports success but adds nothing, so one Fire makes one call. A null
// target or selector is refused.
TEST_F(GlobalEventTest, SameListenerTwiceIsKeptOnceAndNullsAreRefused) {
    Listener a("a");
    EXPECT_TRUE(CGlobalEvent::AddListener(1040, 0, &a, globalevent_selector(Listener::onEvent), nullptr));
    EXPECT_TRUE(CGlobalEvent::AddListener(1040, 0, &a, globalevent_selector(Listener::onEvent), nullptr));
    EXPECT_FALSE(
        CGlobalEvent::AddListener(1040, 0, nullptr, globalevent_selector(Listener::onEvent), nullptr));
    EXPECT_FALSE(CGlobalEvent::AddListener(1040, 0, &a, nullptr, nullptr));
    EXPECT_EQ(CGlobalEvent::ListenerCount(), 1);
    CGlobalEvent::Fire(1040, nullptr, nullptr);
    EXPECT_EQ(g_calls.size(), 1u);
}

// When a's record goes, b moves from index 0 + 1 to 0; a loop that simply stepped on would miss
// it. The second Fire shows that the removal lasted.
TEST_F(GlobalEventTest, ListenerRemovingItselfDoesNotSkipTheNext) {
    Listener a("a"), b("b");
    CGlobalEvent::AddListener(1062, 0, &a, globalevent_selector(Listener::onEventRemovingSelf), nullptr);
    CGlobalEvent::AddListener(1062, 0, &b, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::Fire(1062, nullptr, nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1062", "b:1062"}));
    g_calls.clear();
    CGlobalEvent::Fire(1062, nullptr, nullptr);
    EXPECT_EQ(g_calls, std::vector<std::string>{"b:1062"});
}

// a, at index 1, removes x at index 0, so c slides from 2 to 1, the place just handled. It must
// still be called, and once.
TEST_F(GlobalEventTest, ListenerRemovingAnEarlierListenerDoesNotSkipTheNext) {
    Listener x("x"), a("a"), c("c");
    a.other = &x;
    CGlobalEvent::AddListener(1009, 0, &x, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::AddListener(1009, 0, &a, globalevent_selector(Listener::onEventRemovingOther), nullptr);
    CGlobalEvent::AddListener(1009, 0, &c, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::Fire(1009, nullptr, nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"x:1009", "a:1009", "c:1009"}));
}

// The inner Fire runs to its end within a's callback; a logs before firing, hence a:1000 comes
// first.
TEST_F(GlobalEventTest, ListenerMayFireAnotherEventFromItsCall) {
    Listener a("a"), b("b");
    CGlobalEvent::AddListener(1000, 0, &a, globalevent_selector(Listener::onEventFiringAgain), nullptr);
    CGlobalEvent::AddListener(1001, 0, &b, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::Fire(1000, nullptr, nullptr);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a:1000", "b:1001"}));
}

TEST_F(GlobalEventTest, RemovalByRecordAndByTarget) {
    Listener a("a"), b("b");
    CGlobalEvent::AddListener(1060, 0, &a, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::AddListener(1061, 0, &a, globalevent_selector(Listener::onEvent), nullptr);
    CGlobalEvent::AddListener(1060, 0, &b, globalevent_selector(Listener::onEvent), nullptr);
    // b is registered under 1060 only, so the same target and selector with 1061 match nothing.
    EXPECT_FALSE(CGlobalEvent::RemoveListener(1061, &b, globalevent_selector(Listener::onEvent)));
    EXPECT_TRUE(CGlobalEvent::RemoveListener(1060, &b, globalevent_selector(Listener::onEvent)));
    // Takes out both of a's records, whatever their ids.
    CGlobalEvent::RemoveListenersOf(&a);
    CGlobalEvent::Fire(1060, nullptr, nullptr);
    CGlobalEvent::Fire(1061, nullptr, nullptr);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
