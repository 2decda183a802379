/*
 * Opens the mall's my page through the tab host and follows its entries to the screens behind
 * them. SetUp pushes the home and switches to the my tab, because the host puts a tab in place of
 * a page that is already showing. The tests then tap entries and watch the running scene along
 * with the host's count of pushed pages, which must fall back to 0 on the way back or on a tab
 * switch.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "app/public/vqAppEntry.h"
#include "engine/core/CCScene.h"
#include "features/bookmall/home/vqBookMallHomeScene.h"
#include "features/bookmall/home/vqBookMallTabHost.h"
#include "features/bookmall/my/vqBookMallMyScene.h"
#include "features/bookmall/orders/vqBookMallOrderListScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bookmall_test::BookMallFixture;

class MyPage : public BookMallFixture {
protected:
    void SetUp() override {
        BookMallFixture::SetUp();
        // An empty order list is enough for the order screens to finish loading.
        api.on("POST", "/ordercenter/orderclient.ashx", vqtest::jsonReply(R"({"c":200,"v":{"v1":[],"v2":0}})"));
        host = vqBookMallTabHost::OfSession();
        ASSERT_NE(host, nullptr);
        cocos2d::CCScene* home = vqBookMallHomeScene::scene(nullptr);
        ASSERT_NE(home, nullptr);
        harness.director().pushScene(home);
        harness.step();
        host->switchTo(vqBookMallTabHost::kMine);
        harness.steps(2);
    }
    void TearDown() override {
        // The factory set in a test captures a local variable by reference and stays registered
        // after the test body ends, so it has to be taken out here.
        vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFavourites, nullptr);
        BookMallFixture::TearDown();
    }
    // Gives the running screen if it is of the wanted class, and null if it is another or no scene
    // runs.
    template <typename Screen>
    Screen* top() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserData())) : nullptr;
    }
    vqBookMallTabHost* host = nullptr;
};

TEST_F(MyPage, TheOrderEntriesOpenTheListOnTheirTabsAndTheHostCountsThem) {
    ASSERT_NE(top<vqBookMallMyScene>(), nullptr) << "the my tab";
    EXPECT_EQ(host->tab(vqBookMallTabHost::kMine), harness.director().getRunningScene());
    // kOrderEntries and kOrderTabs run in parallel: entry i must open the list on tab i.
    for (size_t i = 0; i < std::size(vqBookMallMyScene::kOrderEntries); ++i) {
        tap(vqBookMallMyScene::kOrderEntries[i]);
        auto* list = top<vqBookMallOrderListScene>();
        ASSERT_NE(list, nullptr) << vqBookMallMyScene::kOrderEntries[i];
        EXPECT_EQ(list->tab(), vqBookMallMyScene::kOrderTabs[i]);
        EXPECT_EQ(host->pushedCount, 1);
        // The list is still loading after the tap, so the test lets the waiting dialog go before
        // it presses back.
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
        tap("Button_3");
        harness.steps(3);
        EXPECT_EQ(host->pushedCount, 0) << "back on the my page";
    }
    // This time the list stays open, so the switch itself has to pop it and clear the count.
    tap(vqBookMallMyScene::kOrderEntries[1]);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    host->switchTo(vqBookMallTabHost::kHome);
    harness.steps(3);
    EXPECT_EQ(host->pushedCount, 0) << "a tab switch popped the list, which counts no more";
    EXPECT_NE(top<vqBookMallHomeScene>(), nullptr);
}

TEST_F(MyPage, TheOtherEntriesOpenTheirScreensOrSaySoAndNoHostGivesNoPage) {
    ASSERT_NE(named("Panel_85_0"), nullptr);
    EXPECT_FALSE(named("Panel_85_0")->isVisible()) << "no earnings row";
    const int told = vqAppEntryFactories::ToldCount();
    // With no factory set, the entry must add one told message; the same tap opens the scene once
    // a factory supplies it.
    tap("Panel_85_0_2");
    EXPECT_EQ(vqAppEntryFactories::ToldCount(), told + 1) << "no favourites screen yet";
    cocos2d::CCScene* favourites = cocos2d::CCScene::create();
    vqBookMallMyScene::SetEntryFactory(vqBookMallMyScene::kFavourites,
                                       [&](vqBookMallTabHost*) { return favourites; });
    tap("Panel_85_0_2");
    harness.steps(2);
    EXPECT_EQ(harness.director().getRunningScene(), favourites);
    EXPECT_EQ(vqBookMallMyScene::scene(nullptr), nullptr);
}

}  // namespace
