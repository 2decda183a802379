/*
 * Checks what the settings home shows for a given user and session, and where its rows lead. A
 * test sets the session, switches and replies, signs a user in with start, opens the page and then
 * looks widgets up by name; answers that come over HTTP are awaited by stepping frames until the
 * label or row changes. Events fired by id stand for news from the session while the page is open.
 * Later tests go round the page: one hands replies straight to its callback, one creates scenes
 * through the app entry factories, and the last compares the usage statistic reported by each tap.
 */
#include "features/mysetup/home/vqMySetupHomeScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/vqAppEntry.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/vqRewardsServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/ScopedService.h"
#include "features/mysetup/vqMySetupRegistration.h"
#include "base/vqHttpResponse.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CURI.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingShellApp.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "runtime/vqGlobalParams.h"
#include "engine/core/CCTouch.h"
#include "ui/layers/CReminderNode.h"
#include "ui/layers/CTouchLayerColor.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 42;

// The rows that only some users get.
constexpr const char* kConditionalRows[] = {"Button_64",   "Button_dingdan", "Button_78_0_0",
                                            "Button_61",   "Button_60",      "Button_58",
                                            "Button_58_0", "Button_renzheng"};

// Signs nobody in by itself: each test calls start with its own user, and does so before it opens
// a page.
class SettingsHome : public vqtest::MySetupPageFixture {
protected:
    // Releases the reference taken by listMoments, if the test called it.
    ~SettingsHome() override {
        if (moments)
            moments->release();
    }
    // Builds the page from a link with an optional query and pushes it. The ASSERT returns from
    // this helper only, so a caller carries on after a failed push with the failure recorded.
    void open(const char* query = nullptr) {
        CURI uri((std::string("vqstudent://app") + (query ? std::string("?") + query : "")).c_str());
        ASSERT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
    }
    // Collects the visible rows as a set. Comparing whole sets makes a row that should be hidden
    // fail as surely as one that is missing.
    std::set<std::string> conditionalRowsShown() {
        std::set<std::string> rows;
        for (const char* name : kConditionalRows)
            if (shown(name))
                rows.insert(name);
        return rows;
    }
    // Lists app 1013, which the moments row depends on. It takes one reference and overwrites the
    // pointer, while the destructor releases one, so a test calls it at most once.
    void listMoments() {
        moments = CAppInfo::create();
        moments->retain();
        moments->m_nAppId = 1013;
        shell.apps[1013] = moments;
    }

    CAppInfo* moments = nullptr;
};

// Runs the same page through roles 1 to 4. The class row needs a class: the parent without one
// sees just the children row. The three payment rows come with the payment switch, and the moments
// row with the listed app.
TEST_F(SettingsHome, RowsFollowTheUsersRoleThePaymentSwitchAndTheAppList) {
    struct Case {
        const char* what;
        int role;
        int classes;
        bool pay;
        bool momentsApp;
        std::set<std::string> shown;
    } cases[] = {
        {"pupil", 1, 1, false, false, {"Button_58"}},
        {"parent without a class", 2, 0, false, false, {"Button_60"}},
        {"parent of a class", 2, 1, false, true, {"Button_60", "Button_58", "Button_61"}},
        {"role 4", 4, 1, false, false, {"Button_60", "Button_58", "Button_renzheng"}},
        {"teacher who may pay",
         3,
         1,
         true,
         false,
         {"Button_64", "Button_dingdan", "Button_78_0_0", "Button_60", "Button_58", "Button_58_0",
          "Button_renzheng"}},
    };
    // The session is started once; each case then signs in over it with its own role.
    start(vqtest::SessionUser::pupil(kMe, "Ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vqtest::SessionUser user{kMe, c.role, "Ann"};
        user.loginName = "ann";
        signIn(app, user);
        session.classZoneCount = c.classes;
        app.GetAppSwitches().paymentsEnabled = c.pay;
        if (c.momentsApp)
            listMoments();
        open();
        EXPECT_EQ(c.shown, conditionalRowsShown());
        EXPECT_EQ("Ann", textOf("_UserNickName"));
        EXPECT_EQ("ann", textOf("Label_52"));
        // A smaller y is further down the page. The system row has to stay below the password row
        // however many rows between them are hidden.
        const float systemRow = named("Button_87_1")->getPositionY();
        EXPECT_LT(systemRow, named("Button_78_0")->getPositionY()) << "the rows keep their order";
        pop();
        // Unlists the moments app, because the cases after the parent of a class expect no moments
        // row.
        shell.apps.erase(1013);
    }
}

// The gold coins and, where paying is enabled, the coins show their balances, again when the assets arrive.
TEST_F(SettingsHome, TheCoinRowsShowTheBalancesAndFollowTheAssets) {
    struct Case {
        bool pay;
        const char* coins;  // shown in the coin row
    } cases[] = {{true, "5,000"}, {false, ""}};
    start(vqtest::SessionUser::pupil(kMe, "Ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pay);
        app.GetAppSwitches().paymentsEnabled = c.pay;
        // Kind 3 is the gold coins and kind 2 the coins that need paying: 1234567 is shown as
        // "1,234,567" and 5000 as "5,000".
        session.balances = {{3, 1234567}, {2, 5000}};
        open();
        EXPECT_EQ("1,234,567", textOf("Label_29", named("Button_63")));
        EXPECT_EQ(c.coins, textOf("Label_37", named("Button_64")));
        // The new assets have no entry of kind 2. Where paying is enabled the coin row must then
        // fall to "0" instead of keeping "5,000"; where it is not, the row stays empty.
        session.balances = {{3, 12}};
        CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
        harness.step();
        EXPECT_EQ("12", textOf("Label_29", named("Button_63")));
        EXPECT_EQ(c.pay ? "0" : "", textOf("Label_37", named("Button_64")));
        pop();
    }
}

// The face is a round picture: neither its panel nor the picture's own ground shows a grey square
// around it on the white row.
TEST_F(SettingsHome, TheFaceStandsOnTheRowsWhiteWithoutAGreySquare) {
    start(vqtest::SessionUser::pupil(kMe, "Ann"));
    open();
    auto* panel = dynamic_cast<CLCBase*>(named("Panel_17_0"));
    ASSERT_NE(panel, nullptr);
    auto* face = panel->FindByName("_userImage");
    ASSERT_NE(face, nullptr);
    // A ground passes if it is fully transparent or pure white, as either leaves nothing to see on
    // a white row.
    for (CLCBase* ground : {panel, face}) {
        const cocos2d::ccColor3B colour = ground->getColor();
        const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
        EXPECT_TRUE(ground->getOpacity() == 0 || white) << ground->name;
    }
    pop();
}

// Entering the page checks for a new version at most every half hour; the system row shows a newer one
// and opens the system page, the other rows say that their pages are not in this version.
TEST_F(SettingsHome, SystemRowOpensTheSystemPage) {
    start(vqtest::SessionUser::parent(kMe, "Mum"));
    shell.newestVersion = 300;
    open();
    // 1800 seconds are the half hour. The interval goes along with every check and the shell
    // records it, so the list also counts the checks.
    EXPECT_EQ(std::vector<int>{1800}, shell.updateChecks);
    EXPECT_TRUE(shown("Image_80_0")) << "a newer version than 256 is known";
    // Rows below the fold, reached by scrolling.
    click(CLCBase::AsControl(named("Button_66")));
    EXPECT_EQ(std::vector<std::string>{"Red stars: not in this version"}, dialogs.boxTexts());
    click(CLCBase::AsControl(named("Button_87_1")));
    // This button belongs to the system page, so finding it shows that the click changed the page.
    ASSERT_NE(named("Button_50"), nullptr) << "the system page runs";
    pop();
    // Popping the system page enters the home again, which adds the second check to the list.
    EXPECT_EQ((std::vector<int>{1800, 1800}), shell.updateChecks) << "entered again";
}

// The red-flower and red-star rows open the rewards feature's lists when it provides them.
TEST_F(SettingsHome, TheRedFlowerAndRedStarRowsOpenTheRewardsLists) {
    struct Rewards : vqRewardsServices {
        cocos2d::CCScene* CreateFlowerListScene() override { return made("flowers"); }
        cocos2d::CCScene* CreateRedStarListScene() override { return made("stars"); }
        cocos2d::CCScene* made(const char* which) {
            asked.push_back(which);
            return cocos2d::CCScene::create();
        }
        std::vector<std::string> asked;
    } rewards;
    // Registered after the object it refers to, and so unregistered before that object is
    // destroyed.
    vqtest::ScopedService<vqRewardsServices> rewardsRegistered{rewards};
    start(vqtest::SessionUser::parent(kMe, "Mum"));
    // The red-flower row opens its list only for a user with a child or a class, so the parent
    // gets one child.
    CFriendUserInfo child;
    child.m_nRelMode = CFriendUserInfo::kRelModeClass;
    session.friends = {&child};
    for (const char* row : {"Button_65", "Button_66"}) {
        open();
        cocos2d::CCScene* home = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        click(CLCBase::AsControl(named(row)));
        // The director changes scenes at the next frame, so the running scene is compared only
        // after a step.
        harness.step();
        EXPECT_NE(cocos2d::CCDirector::sharedDirector()->getRunningScene(), home) << row;
        EXPECT_TRUE(dialogs.boxTexts().empty()) << row;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
        pop();
    }
    session.friends.clear();
    // One entry for each row, in click order, shows that neither row asked twice or asked for the
    // other's list.
    EXPECT_EQ(rewards.asked, (std::vector<std::string>{"flowers", "stars"}));
}

// The rows whose pages other features provide open them for the signed-in user; the pupil's own
// password page is not in this client, and its row says so.
TEST_F(SettingsHome, PersonalRowsOpenThePagesOfTheLoginFeature) {
    // An empty list means that the click must not cause that call. The personal page receives the
    // id, name and login name in one piece, "42 Ann ann", and the password row asks for mode 3
    // except for role 1, which gets a box.
    struct Case {
        int role;
        const char* row;
        std::vector<std::string> personalInfo;
        std::vector<int> findPasswordModes;
        std::vector<std::string> boxes;
    } cases[] = {
        {2, "geren", {"42 Ann ann"}, {}, {}},
        {1, "geren", {"42 Ann ann"}, {}, {}},
        {2, "Button_78_0", {}, {3}, {}},
        {3, "Button_78_0", {}, {3}, {}},
        {1, "Button_78_0", {}, {}, {"Login password: not in this version"}},
    };
    start(vqtest::SessionUser::pupil(kMe, "Ann"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " of role " + std::to_string(c.role));
        vqtest::SessionUser user{kMe, c.role, "Ann"};
        user.loginName = "ann";
        signIn(app, user);
        open();
        // Cleared after the page has opened, so that only the effects of the click are compared.
        logins.personalInfo.clear();
        logins.findPasswordModes.clear();
        dialogs.boxes.clear();
        click(CLCBase::AsControl(named(c.row)));
        EXPECT_EQ(c.personalInfo, logins.personalInfo);
        EXPECT_EQ(c.findPasswordModes, logins.findPasswordModes);
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
        // Without a box a page was pushed above the home and needs a pop of its own. With a box
        // the home is still on top.
        if (c.boxes.empty())
            pop();
        pop();
    }
}

// Each entry asks for the unread messages; the message centre's badge follows the total the session
// announces.
TEST_F(SettingsHome, TheMessageCentreBadgeShowsTheUnreadTotal) {
    api.on("POST", "/msgcenter/newmsgcount", vqtest::jsonReply(R"({"result":0,"data":{"notice_total":0}})"));
    start(vqtest::SessionUser::parent(kMe, "Mum"));
    open();
    // The request has to be seen before the badge is judged. The announced total, not this reply,
    // is what fills the badge later.
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo("/msgcenter/newmsgcount").size() == 1; }));
    EXPECT_FALSE(shown("Image_12")) << "nothing announced yet";
    // The text is exact up to 99 and becomes "99+" from 100 on. Zero and a negative total both
    // hide the badge, so no text is expected for them.
    const struct {
        int total;
        bool badge;
        const char* text;
    } cases[] = {
        {1, true, "1"}, {99, true, "99"}, {100, true, "99+"}, {0, false, nullptr}, {-3, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // The total travels as the event's second pointer argument. Widening it to intptr_t first
        // keeps the sign, so -3 arrives as a negative number.
        CGlobalEvent::Fire(vqEvents::kUnreadMessages, nullptr, reinterpret_cast<void*>(intptr_t{c.total}));
        EXPECT_EQ(c.badge, shown("Image_12"));
        if (c.text) {
            EXPECT_EQ(c.text, textOf("Label_19"));
        }
    }
    pop();
    open();
    // The log still holds the request of the first entry, so two mean that the second entry asked
    // as well.
    EXPECT_TRUE(harness.stepUntil([&] { return api.requestsTo("/msgcenter/newmsgcount").size() >= 2; }))
        << "asked again on the next entry";
}

// A platform that offers codes for others to scan shows their row on the first entry, in its place,
// and the row opens them.
// The gift count and the sign-in reward are shown as the page opens, in the compact form of large amounts.
TEST_F(SettingsHome, TheGiftCountAndTheSignInRewardShowAtEntry) {
    // Both amounts are set before the page opens, as no event is fired here that would bring them
    // in later.
    session.giftCount = 12345;
    session.signInReward = 980;
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    open();
    // 12345 is 1.2345 ten thousands, shown with three decimals and the last digit dropped; 980 is
    // small enough to be written out.
    EXPECT_EQ(textOf("Label_35"), "1.234W");
    EXPECT_EQ(textOf("Label_38"), "980");
    EXPECT_EQ(GetGlobalParam("Label_35_Widget_ShowText"), nullptr) << "the layout's parameters are gone";
    EXPECT_EQ(GetGlobalParam("Label_38_Widget_ShowText"), nullptr);
}

// The moments badge counts the news of the user's moments, the system row's badge the new-version notices,
// both read again before each frame.
TEST_F(SettingsHome, TheMomentsAndNewVersionBadgesFollowTheirCounts) {
    // The app must be listed before the page opens, or there is no moments row to carry a badge.
    listMoments();
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    shell.momentsCount = 3;
    shell.newVersionCount = 1;
    open();
    harness.step();
    // Gives null when the row is missing, has no child with the reminder's tag, or that child is
    // of another type. The ASSERTs that follow stop the test in each case.
    auto badgeOf = [&](const char* row) {
        cocos2d::CCNode* node = named(row);
        return node ? dynamic_cast<CReminderNode*>(node->getChildByTag(CReminderNode::kTag)) : nullptr;
    };
    CReminderNode* moments = badgeOf("Button_61");
    CReminderNode* version = badgeOf("Button_87_1");
    ASSERT_NE(moments, nullptr);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(moments->GetCount(), 3);
    EXPECT_EQ(version->GetCount(), 1);
    const cocos2d::CCSize row = named("Button_61")->getContentSize();
    // The badge is centred one row height in from the right edge: a row of 600 by 80 puts it at x
    // 520, y 40.
    EXPECT_FLOAT_EQ(moments->getPositionX(), row.width - row.height);
    EXPECT_FLOAT_EQ(moments->getPositionY(), row.height / 2);
    cocos2d::CCNode* caption = named("Label_88", named("Button_87_1"));
    ASSERT_NE(caption, nullptr);
    const cocos2d::CCSize system = named("Button_87_1")->getContentSize();
    // The system row's badge is held to a range, not a point: at or right of the caption's start
    // and inside the row on all sides.
    EXPECT_GE(version->getPositionX(), caption->getPositionX()) << "where the row's version text starts";
    EXPECT_LT(version->getPositionX(), system.width);
    EXPECT_GT(version->getPositionY(), 0);
    EXPECT_LT(version->getPositionY(), system.height);
    // One step is enough for the new counts to arrive, and they arrive in the same two badge nodes
    // found above. At zero the moments badge stays in the row and just counts 0.
    shell.momentsCount = 0;
    shell.newVersionCount = 4;
    harness.step();
    EXPECT_EQ(moments->GetCount(), 0);
    EXPECT_EQ(version->GetCount(), 4);
}

// "Image_1" keeps a touch that lands on it; touches elsewhere go on to the page.
TEST_F(SettingsHome, TouchesOnTheProfilesCoverStopThere) {
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    open();
    auto* cover = dynamic_cast<CTouchLayerColor*>(named("Image_1"));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isTouchEnabled());
    // Builds a touch at a point given in the node's own coordinates. Touch positions count y from
    // the top of the window and world positions from the bottom, so y is turned over: in a window
    // 960 high, world y 700 becomes 260.
    auto touchAt = [](cocos2d::CCNode* node, cocos2d::CCPoint local) {
        const cocos2d::CCPoint world = node->convertToWorldSpace(local);
        auto* touch = new cocos2d::CCTouch();
        // The autorelease pool frees the touch, so the calls below need not release it.
        touch->autorelease();
        touch->setTouchInfo(0, world.x, cocos2d::CCDirector::sharedDirector()->getWinSize().height - world.y);
        return touch;
    };
    const cocos2d::CCSize size = cover->getContentSize();
    EXPECT_TRUE(cover->ccTouchBegan(touchAt(cover, cocos2d::CCPoint(size.width / 2, size.height / 2)), nullptr));
    // Ends the touch that the cover has just claimed, so the next one starts with no touch in
    // progress.
    cover->ccTouchCancelled(touchAt(cover, cocos2d::CCPoint(size.width / 2, size.height / 2)), nullptr);
    // This point lies to the left of the cover and below it. Returning false leaves the touch to
    // the layers behind.
    EXPECT_FALSE(cover->ccTouchBegan(touchAt(cover, cocos2d::CCPoint(-size.width, -50)), nullptr));
}

// Result 0 means that the platform offers codes. The row is checked twice, right after opening,
// when the reply has not been handled yet, and again after stepping, so it is the reply that makes
// it visible.
TEST_F(SettingsHome, TheCodesRowShowsWhenThePlatformOffersCodes) {
    api.on("POST", "/rest/authorizcode/getAuthorizCode.ashx", vqtest::jsonReply(R"({"result":0})"));
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    open();
    EXPECT_FALSE(shown("Button_87")) << "hidden until the platform answers";
    ASSERT_TRUE(harness.stepUntil([&] { return shown("Button_87"); }));
    EXPECT_GT(named("Button_87")->getPositionY(), named("Button_87_1")->getPositionY())
        << "stacked in its place above the system row";
    click(CLCBase::AsControl(named("Button_87")));
    // The count of one shows that the click opened the codes through the login feature, and did so
    // once.
    EXPECT_EQ(1, logins.codeScenes);
}

// An answer that refuses codes (101) or fails leaves the row hidden.
TEST_F(SettingsHome, TheCodesRowStaysHiddenWithoutCodes) {
    // Each case breaks one condition. The second has a body that would show the row, but under
    // status 500, so the body alone must not decide; the third has a good status but a body that
    // cannot be parsed.
    const struct {
        int status;
        const char* body;
    } cases[] = {{200, R"({"result":101})"}, {500, R"({"result":0})"}, {200, "not json"}};
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        // The page is created but not pushed, and the answer goes straight to its callback. When
        // the callback returns the answer has been handled, so a hidden row cannot be one that is
        // merely still waiting.
        vqMySetupHomeScene* page = vqMySetupHomeScene::create();
        ASSERT_NE(page, nullptr);
        const std::string headers =
            "HTTP/1.1 " + std::to_string(c.status) + " X\r\nContent-Type: application/json\r\n\r\n";
        vqHttpResponse response;
        response.setResult(0, c.status, "");
        // Head and body are passed separately, each with its own length, and the status in the
        // head matches the one given to setResult.
        response.setBody(headers.c_str(), static_cast<int>(headers.size()), c.body,
                         static_cast<int>(std::strlen(c.body)));
        page->onAuthorizCode(c.status, &response, nullptr);
        EXPECT_FALSE(vqtest::FindNamed(page, "Button_87")->isVisible());
    }
}

// Each entry of a teacher's page reads the certification state into its row.
TEST_F(SettingsHome, TheCertificationRowNamesTheTeachersState) {
    // Statuses 1, 2 and 3 have texts of their own. Status 4, a missing record and a status that is
    // not a number all end as "Not certified".
    const struct {
        const char* reply;
        const char* shown;
    } cases[] = {
        {R"({"result":0,"data":{"auth_info":{"auth_status":2}}})", "Certified"},
        {R"({"result":0,"data":{"auth_info":{"auth_status":1}}})", "Checking"},
        {R"({"result":0,"data":{"auth_info":{"auth_status":4}}})", "Not certified"},
        {R"({"result":0,"data":{"auth_info":{"auth_status":3}}})", "Refused"},
        {R"({"result":0,"data":{}})", "Not certified"},
        {R"({"result":0,"data":{"auth_info":{"auth_status":"two"}}})", "Not certified"},
    };
    start(vqtest::SessionUser::teacher(kMe, "Mr Li"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        api.on("POST", "/platform/teacherauth/getteacherauthinfo", vqtest::jsonReply(c.reply));
        open();
        // The page opens before the reply is handled, so the test steps until the exact text
        // appears; on failure the message shows the text that stood there instead.
        EXPECT_TRUE(harness.stepUntil([&] { return textOf("Label_88_0") == c.shown; })) << textOf("Label_88_0");
        pop();
    }
}

// The devices row names the devices the user is online on.
TEST_F(SettingsHome, TheDevicesRowNamesTheDevicesOnline) {
    // Forms 1, 2 and 3 are named Phone, Pad and PC, and 0 is Unknown. Offline devices are left
    // out, so the last case counts as one device. Form 9 gets no name but still counts as online:
    // two devices with one name give "Pad all online".
    const struct {
        const char* devices;
        const char* shown;
    } cases[] = {
        {R"([{"device_form":3,"is_online":1}])", "PC online"},
        {R"([{"device_form":3,"is_online":1},{"device_form":1,"is_online":1}])", "PC,Phone all online"},
        {R"([{"device_form":2,"is_online":1},{"device_form":9,"is_online":1}])", "Pad all online"},
        {R"([{"device_form":0,"is_online":1},{"device_form":1,"is_online":0}])", "Unknown online"},
    };
    start(vqtest::SessionUser::parent(kMe, "Mum"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.devices);
        api.on("POST", "/platform/userdevice/getuserdevicelist",
               vqtest::jsonReply(std::string(R"({"result":0,"data":{"devices":)") + c.devices + "}}"));
        open();
        EXPECT_TRUE(harness.stepUntil([&] {
            // Searched inside the devices row, because the coin row has a Label_37 too.
            return textOf("Label_37", named("Button_78_0_0_0")) == c.shown;
        })) << textOf("Label_37", named("Button_78_0_0_0"));
        pop();
    }
}

// App 14 opens the settings home, or the single page its action names: a page of the login feature with the
// signed-in user's names, an empty scene for a page that needs a user while nobody is signed in, and a
// page that is not built yet says so.
TEST_F(SettingsHome, AppFourteenOpensTheHomeOrTheActionsPage) {
    start(vqtest::SessionUser::parent(kMe, "Mum"));
    vqMySetupRegistration registration;
    // Home is the settings home, Page some other scene, Empty a scene without children, and Told
    // no scene at all but a box.
    enum class Opens { Home, Page, Empty, Told };
    // Action names are matched by case: "goldcoin" opens its page, while "GoldCoin" is not
    // recognised and leads to the home, as a link without an action does. The find-password action
    // asks for mode 0, unlike the password row of the home, which asks for 3.
    struct Case {
        const char* query;
        bool signedIn;
        Opens opens;
        std::vector<std::string> personalInfo;
        std::vector<int> findPasswordModes;
    } cases[] = {
        {nullptr, true, Opens::Home, {}, {}},
        {"tab=2", true, Opens::Home, {}, {}},
        {"action=GoldCoin", true, Opens::Home, {}, {}},
        {"action=goldcoin", true, Opens::Page, {}, {}},
        {"action=vexcoin", true, Opens::Page, {}, {}},
        {"action=supplement", true, Opens::Page, {"42 Mum mum"}, {}},
        {"action=findpassword", true, Opens::Page, {}, {0}},
        {"action=join_class", true, Opens::Told, {}, {}},
        {"action=register_classid", true, Opens::Told, {}, {}},
        {"action=supplement", false, Opens::Empty, {}, {}},
        {"action=register_scan", false, Opens::Empty, {}, {}},
        {"action=findpassword", false, Opens::Empty, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.query ? c.query : "no parameters") + (c.signedIn ? "" : ", signed out"));
        vqtest::SessionUser user{kMe, 2, "Mum"};
        user.loginName = "mum";
        if (c.signedIn)
            signIn(app, user);
        else
            app.Logout(false, false, false);
        // Cleared after signing in or out, so that only what Create does is compared.
        dialogs.boxes.clear();
        logins.personalInfo.clear();
        logins.findPasswordModes.clear();
        CURI uri((std::string("vqstudent://app") + (c.query ? std::string("?") + c.query : "")).c_str());
        vqAppEntry entry;
        entry.appId = 14;
        entry.entry = "vqMySetupHomeScene::scene";
        entry.params = &uri;
        cocos2d::CCScene* scene = vqAppEntryFactories::Create(entry);
        // The null and child-count tests come first, because a Told case has no scene and an Empty
        // one has no child to index.
        const bool home = scene && scene->getChildrenCount() > 0 &&
                          dynamic_cast<vqMySetupHomeScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
        // Each comparison works both ways. A Page case is therefore checked as well: it must not
        // be the home, must have a scene and must show no box.
        EXPECT_EQ(c.opens == Opens::Home, home);
        EXPECT_EQ(c.opens == Opens::Told, scene == nullptr);
        EXPECT_EQ(c.opens == Opens::Told, !dialogs.boxes.empty());
        if (c.opens == Opens::Empty) {
            ASSERT_NE(scene, nullptr);
            EXPECT_EQ(scene->getChildrenCount(), 0u);
        }
        EXPECT_EQ(c.personalInfo, logins.personalInfo);
        EXPECT_EQ(c.findPasswordModes, logins.findPasswordModes);
    }
}

// A tap on an entry first reports its usage statistic: the page's button by the entry's label, or a user
// click by its text; the entries without one report nothing.
class SettingsHomeStatistics : public vqtest::MySetupPageFixtureOf<vqtest::RecordingShellApp> {};

// Expected statistics are made of a prefix and the entry's text: "14_click " with the label, as in
// "14_click Gold", or "userclick " with a message, as in "userclick Me: moments". The short texts
// installed here differ from each other, so a row that reported another's text would fail.
TEST_F(SettingsHomeStatistics, EachEntryReportsItsOwnStatistic) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn(
        app, api, vqtest::SessionUser::teacher(kMe, "Li"),
        R"({"RscStrings":{"currency_goldcoin_name":"Gold","currency_vexcoin_name":"Coins","mysetup_btn_order":"Orders",)"
        R"("mysetup_btn_msgcenter":"Messages","mysetup_btn_mdf_userinfo":"Info","setup_self_modifypassword":"Password",)"
        R"("mysetup_btn_setcipher":"Pay password","mysetup_btn_myqrcode":"QR","personinfo_child":"Children",)"
        R"("cmn_grp_sel_myclass":"Classes","artshow_good":"Flowers","mysetup_btn_redstar":"Stars"},)"
        R"("MsgStrings":{"msg_homepage_mysetupmoments":"Me: moments","msg_homepage_mysetupSetup":"Me: system"}})"));
    // A class, the payment switch and the listed moments app, together with the teacher's role,
    // make every entry in the table visible at once.
    session.classZoneCount = 1;
    app.GetAppSwitches().paymentsEnabled = true;
    CAppInfo* moments = CAppInfo::create();
    // This reference belongs to the test and is given back at its end, after the app has been
    // taken off the list.
    moments->retain();
    moments->m_nAppId = 1013;
    shell.apps[1013] = moments;
    CURI uri("vqstudent://app");
    ASSERT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
    struct Case {
        const char* entry;
        const char* statistic;  // null: none
    } cases[] = {
        {"Button_63", "14_click Gold"},
        {"Button_64", "14_click Coins"},
        {"Button_dingdan", "14_click Orders"},
        {"Button_78_0_1", "14_click Messages"},
        {"geren", "14_click Info"},
        {"Button_78_0", "14_click Password"},
        {"Button_78_0_0", "14_click Pay password"},
        {"Button_78_0_0_0", nullptr},
        {"Button_61", "userclick Me: moments"},
        {"Button_87_0", "14_click QR"},
        {"Button_60", "14_click Children"},
        {"Button_58", "14_click Classes"},
        {"Button_58_0", nullptr},
        {"Button_renzheng", nullptr},
        {"Button_65", "14_click Flowers"},
        {"Button_66", "14_click Stars"},
        {"Button_87_1", "userclick Me: system"},
    };
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    // Remembered to tell, after each tap, whether the entry pushed a page or only showed a box.
    cocos2d::CCScene* home = director->getRunningScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Cleared before each tap, so the comparison also catches an entry that reports twice or
        // one that should report nothing.
        app.statistics.clear();
        dialogs.boxes.clear();
        // A hidden entry ends the test here, before a click on it could be mistaken for a missing
        // statistic.
        ASSERT_TRUE(shown(c.entry));
        click(CLCBase::AsControl(named(c.entry)));
        EXPECT_EQ(app.statistics,
                  c.statistic ? std::vector<std::string>{c.statistic} : std::vector<std::string>{});
        // An entry that opened its page is left again for the next.
        harness.step();
        // Pops only if a page was opened; after a mere box the home is on top, and a pop would
        // remove it.
        if (director->getRunningScene() != home)
            pop();
        // The next entry is looked up on the running scene, so the loop goes on only from the
        // home.
        ASSERT_EQ(director->getRunningScene(), home);
    }
    shell.apps.erase(1013);
    moments->release();
}

}  // namespace
