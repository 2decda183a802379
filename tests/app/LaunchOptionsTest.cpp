/*
 * Checks how a launch text becomes options and how those options choose a launch delegate. The
 * text goes through vqParseLaunchOptions into a vqJson, or to null when it is no launch text, and
 * AppLaunchDelegate::Create takes that result, null included. A scoped registration supplies the
 * one mode class the factory can find.
 */
#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqLaunchTypes.h"
#include "app/start/vqLaunchOptions.h"
#include "base/vqJson.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    int launchType;
    int landscape;
    const char* param;
};

TEST(LaunchOptions, ParsesTypeAngleAndParam) {
    // The param value runs to the end of the text: from param=a&b the whole a&b is kept, not cut
    // at the second &.
    const Case cases[] = {
        {"launchtype=4&landscape=90", 4, 90, ""},
        {"launchtype=1&param=x", 1, 0, "x"},
        {"launchtype=4&landscape=90&param=a&b", 4, 90, "a&b"},
        {"launchtype=", 0, 0, ""},
        {"launchtype=9", 9, 0, ""},
        // "landscape=" at the very start is not split off: no digits, no mode.
        {"launchtype=landscape=90", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<vqJson> options = vqParseLaunchOptions(c.text);
        ASSERT_TRUE(options);
        // No case expects -1 or a null param, so these checks also show that the parser stores 0
        // and an empty text for what is left out.
        EXPECT_EQ(options->getInt("launchtype", -1), c.launchType);
        EXPECT_EQ(options->getInt("landscape", -1), c.landscape);
        EXPECT_STREQ(options->getString("param", nullptr), c.param);
    }
}

// The key must be the very first thing in the text, so one leading space already gives null.
TEST(LaunchOptions, TextWithoutTheLaunchTypeIsNoOptions) {
    EXPECT_FALSE(vqParseLaunchOptions("hello"));
    EXPECT_FALSE(vqParseLaunchOptions(" launchtype=1"));
    EXPECT_FALSE(vqParseLaunchOptions(nullptr));
}

class ModeDelegate : public AppLaunchDelegate {
public:
    static AppLaunchDelegate* make() { return new ModeDelegate(); }
    // The built-in delegate is expected to answer false, so this answer tells the two classes
    // apart.
    bool WaitsForLaunchLogin() override { return true; }
};

TEST(LaunchDelegateFactory, PicksTheModeClassByLaunchType) {
    vqtest::EngineHarness harness;
    vqLaunchTypeRegistration mode(4, {&ModeDelegate::make});
    struct {
        const char* text;
        bool made;
        bool classroom;
    } cases[] = {
        {nullptr, true, false},
        {"launchtype=1&param=vqapp://7", true, false},
        {"launchtype=4&landscape=90", true, true},
        {"launchtype=3", false, false},  // no class registered for the exam mode here
        {"launchtype=9", false, false},
        {"launchtype=", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "none");
        std::unique_ptr<vqJson> options = vqParseLaunchOptions(c.text);
        AppLaunchDelegate* delegate = AppLaunchDelegate::Create(options.get());
        ASSERT_EQ(delegate != nullptr, c.made);
        if (!delegate)
            continue;
        EXPECT_EQ(delegate->WaitsForLaunchLogin(), c.classroom);
        EXPECT_STREQ(delegate->GetLaunchParam(), options ? options->getString("param", "") : "");
    }
}

}  // namespace
