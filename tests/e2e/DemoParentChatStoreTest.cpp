// The parent program's application object against the demo platform: chat messages that reach it are kept
// in the user's chat record store, counted on the chat badge and found again after a restart.
#include "app/shell/AppDelegate.h"
#include "app/shell/vqChatRecordStore.h"
#include "base/vqEdition.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/CReminderObject.h"
#include "tests/e2e/DemoShellFixture.h"
#include "testing/ChatArrival.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int kParent01 = 3001;
constexpr int kParent02 = 3002;

class DemoParentChats : public vqtest::DemoPlatformShell {
protected:
    DemoParentChats() : DemoPlatformShell("vqdata") {}
    ~DemoParentChats() override { app.reset(); }

    void SetUp() override {
        // The home page's layouts.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") +
                                                                     "/res/");
        ASSERT_TRUE(platform.started());
        startApp(std::make_unique<AppDelegate>());
    }
    // Signs parent01 in and shows the main scene, as the login screen does.
    void signInToMainScene() {
        ASSERT_TRUE(signIn("parent01", "parent123"));
        ASSERT_TRUE(app->ShowMainScene());
        harness.step();
        ASSERT_TRUE(store.get().IsStoreOpen());
    }
    void deliver(int from, int to, int zone, const char* cbId, const char* body) {
        vqtest::DeliverChatMessage(*app, from, to, zone, cbId, body);
    }
    int chatBadge() {
        CReminderObject* counter = shell.GetHomeCounter(vqShellObject::kChatCounter);
        return counter ? counter->GetCount() : -1;
    }

    vqEdition::ScopedForTest edition{Edition::Parent};
    vqRegisteredProvider<vqChatRecordStore, vqChatRecordServices> store;
};

TEST_F(DemoParentChats, ArrivingMessagesAreCountedAndRestoredAfterARestart) {
    signInToMainScene();
    EXPECT_EQ(chatBadge(), 0);
    deliver(kParent02, kParent01, 0, "cb-1", R"({"Type":"text","Text":"hello"})");
    deliver(kParent02, 0, 601, "cb-2", R"({"Type":"text","Text":"class news"})");
    deliver(kParent02, kParent01, 0, "cb-3", R"({"Type":"cmd","Text":"typing"})");
    deliver(kParent02, kParent01, 0, "cb-1", R"({"Type":"text","Text":"hello"})");
    harness.step();
    EXPECT_EQ(chatBadge(), 2) << "a command counts nowhere, a repeated push once";
    EXPECT_NE(store.get().FindGroupCounter(601), nullptr);
    const std::filesystem::path journal = app->GetUserShareDir() + "ChatList.dat.new";
    EXPECT_TRUE(std::filesystem::exists(journal)) << journal;

    // The program ends and starts again: the records come back from the files.
    app.reset();
    store.get().CloseStore();
    EXPECT_EQ(chatBadge(), 0);
    startApp(std::make_unique<AppDelegate>());
    signInToMainScene();
    EXPECT_EQ(chatBadge(), 2);
    CReminderObject* group = store.get().FindGroupCounter(601);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCount(), 1);
}

}  // namespace
