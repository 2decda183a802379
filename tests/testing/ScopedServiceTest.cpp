/*
 * Checks that a ScopedService puts a provider into a service's slot for its own lifetime and
 * restores the previous one when it is destroyed. registeredText() asks the slot afresh at each
 * call, so it shows which provider is current: a NamedGreeting answers with its own name, and the
 * Greeting base class with the default text.
 */
#include "testing/ScopedService.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

class Greeting {
public:
    static constexpr const char* kServiceName = "Greeting";
    virtual ~Greeting() = default;
    virtual std::string text() { return "default"; }
};

class NamedGreeting : public Greeting {
public:
    explicit NamedGreeting(std::string name) : name_(std::move(name)) {}
    std::string text() override { return name_; }

private:
    std::string name_;
};

std::string registeredText() {
    return vqServiceSlot<Greeting>::get().text();
}

TEST(ScopedService, NestedScopesPutTheOuterProviderBackThenTheDefaults) {
    NamedGreeting outer("outer");
    NamedGreeting inner("inner");
    {
        vqtest::ScopedService<Greeting> outerScope(outer);
        EXPECT_EQ(registeredText(), "outer");
        {
            vqtest::ScopedService<Greeting> innerScope(inner);
            EXPECT_EQ(registeredText(), "inner");
            {
                // Null is a registration like the others: it hides the inner provider, so the slot
                // answers with the default, and its end brings the inner one back.
                vqtest::ScopedService<Greeting> noProvider(nullptr);
                EXPECT_EQ(registeredText(), "default");
            }
            EXPECT_EQ(registeredText(), "inner");
        }
        EXPECT_EQ(registeredText(), "outer");
    }
    EXPECT_EQ(registeredText(), "default");
}

// A failing ASSERT leaves the test function at once; only destructors run on that path.
void RegisterThenFailAnAssertion() {
    static NamedGreeting doomed("doomed");
    vqtest::ScopedService<Greeting> scope(doomed);
    ASSERT_EQ(registeredText(), "something else") << "failing on purpose";
}

TEST(ScopedService, LeavingThroughAFailedAssertionPutsThePreviousProviderBack) {
    NamedGreeting outer("outer");
    vqtest::ScopedService<Greeting> outerScope(outer);
    // gtest runs this statement in a static function of its own, which cannot use the test's local
    // variables. Hence the free function with its static provider.
    EXPECT_FATAL_FAILURE(RegisterThenFailAnAssertion(), "failing on purpose");
    EXPECT_EQ(registeredText(), "outer");
}

}  // namespace
