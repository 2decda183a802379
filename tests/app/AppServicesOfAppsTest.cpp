/*
 * Checks how an ad position number becomes a slot and a view, and which apps a signed-in user may
 * open. The first test compares the position table directly; the second registers a recording ad
 * service and follows a position through CreateAdWebViewNode into that service and back out as a
 * view without a parent. The last one changes the switches of a test app and asks again for the
 * same app.
 */
#include "app/AppDelegateBase.h"
#include "app/ads/vqAdSlot.h"
#include "engine/core/CCNode.h"
#include "testing/AppTestFixture.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "ui/scene/vqAdServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AdSlot, EveryPositionNamesItsSlot) {
    struct Case {
        int position;
        vqAdSlot slot;
    } const cases[] = {
        {0, {11, 0, 0}},      {2, {1104, 0, 1}},   {3, {1104, 0, 0}},    {4, {1057, 0, 0}},
        {5, {1060, 1, 0}},    {6, {1060, 0, 0}},   {7, {11, 1, 0}},      {8, {1093, 1, 0}},
        {100, {1093, 1, 0}},  {9, {1093, 1, 1}},   {200, {1093, 1, 1}},  {10, {1104, 0, 2}},
        {11, {1093, 1, 2}},   {14, {1068, 0, 0}},  {300, {1104, 0, 1}},  {350, {1104, 50, 1}},
        {399, {1104, 99, 1}}, {400, {1104, 0, 0}}, {499, {1104, 99, 0}}, {1, {0, 0, 0}},
        {13, {0, 0, 0}},      {299, {0, 0, 0}},    {500, {0, 0, 0}},     {-1, {0, 0, 0}},
    };
    // Ranges are probed at both ends: 300 to 399 carry their distance from 300 as the second
    // number, so 350 gives 50, while 299 and 500 give the all-zero slot.
    for (const Case& c : cases)
        EXPECT_EQ(vqAdSlot::OfPosition(c.position), c.slot) << c.position;
}

// Makes a slot view in the parent it is given, as the ad system does.
class SlotAds : public vqAdServices {
public:
    cocos2d::CCNode* CreateSlotView(int appId, int subId, int page, int pagePosition,
                                    cocos2d::CCNode* parent) override {
        asked.push_back({appId, subId, page, pagePosition});
        // The all-zero slot still reaches the service, so it has to be refused here.
        if (appId == 0)
            return nullptr;
        cocos2d::CCNode* view = cocos2d::CCNode::create();
        parent->addChild(view);
        return view;
    }
    std::vector<std::vector<int>> asked;
};

TEST(AdSlot, TheSlotViewComesOutOfItsParentForTheCaller) {
    SlotAds ads;
    vqtest::ScopedService<vqAdServices> registered{ads};
    cocos2d::CCNode* parent = cocos2d::CCNode::create();
    parent->retain();
    cocos2d::CCNode* view = CreateAdWebViewNode(350, parent);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(CreateAdWebViewNode(13, parent), nullptr);
    // Position 350 is slot {1104, 50, 1}: its third number arrives as the page position, and the
    // page is 0.
    EXPECT_EQ(ads.asked, (std::vector<std::vector<int>>{{1104, 50, 0, 1}, {0, 0, 0, 0}}));
    parent->release();
}

class PaidApps : public vqtest::TestAppBase {
public:
    bool IsAppPaid(int appId) override { return appId == 2001; }
};

class AppsOfTheUser : public vqtest::AppTestFixture {};

TEST_F(AppsOfTheUser, PaidAndBannedAppsAreNotAllowed) {
    PaidApps app;
    // The switches belong to a login.
    auto* user = new CUserLoginInfo();
    user->m_nUserID = 42;
    app.SetLoginUserInfo(user);
    vqAppSwitches& switches = app.GetAppSwitches();
    // Being paid does not block an app by itself; only the switch set below does.
    EXPECT_TRUE(app.IsAppAllowed(2001));
    switches.paidAppsBanned = true;
    switches.bannedAppIds = {1005};
    struct Case {
        int appId;
        bool allowed;
    } const cases[] = {{2001, false}, {1005, false}, {1093, true}};
    for (const Case& c : cases)
        EXPECT_EQ(app.IsAppAllowed(c.appId), c.allowed) << c.appId;
    EXPECT_EQ(app.GetAppLogoResource(1093), "applogov18:1093");
}

}  // namespace
