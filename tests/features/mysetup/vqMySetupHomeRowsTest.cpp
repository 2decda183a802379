/*
 * Drives the settings home page through its clickable rows and checks what each leaves behind: a
 * link opened, a box shown, a page pushed, a setting stored or a label changed. Canned HTTP
 * replies and the session's fields are set first, since the page reads them as it opens; then a
 * case opens the page, clicks and compares the recorders. Most tests loop over a table of cases in
 * one signed-in session, so recorders and lists are cleared between passes and each opened page is
 * popped again. The fixture signs in a parent, and tests that need another user sign in over it.
 */
#include "features/mysetup/home/vqMySetupHomeScene.h"

#include "features/mysetup/account/vqMySetupAccountScene.h"

#include "app/public/CAppInfo.h"
#include "app/public/CFriendUserInfo.h"
#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "runtime/CGlobalEvent.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "runtime/CURI.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/widgets/vqScrollView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The id turns up as text in expected values such as "userId=42" and "LobbyLogo_42_1", so those
// strings have to change with it.
constexpr int kMe = 42;

// The rows of the documents, the links and the settings at the foot of the settings home.
class SettingsHomeRows : public vqtest::MySetupPageFixture {
protected:
    // A fatal failure in start makes SetUp fail, and the test body is then skipped instead of
    // running without a user.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::parent(kMe, "Mum"))); }
    // Gives back the reference that the coupons test takes with retain. In the other tests the
    // pointer is still null and nothing is released.
    ~SettingsHomeRows() override {
        if (coupons)
            coupons->release();
    }
    // Pushes the page and returns it as the first child of the running scene. The cast yields null
    // when that child is another type, which is why callers that use the pointer check it.
    vqMySetupHomeScene* open() {
        CURI uri("vqstudent://app");
        EXPECT_NO_FATAL_FAILURE(push(vqMySetupHomeScene::scene(&uri)));
        cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return dynamic_cast<vqMySetupHomeScene*>(static_cast<cocos2d::CCNode*>(scene->getChildren()->objectAtIndex(0)));
    }
    // Opens the page with the two links already known to it. The wait ends when the report link is
    // not empty, so callers must pass a report that is not empty. Both strings are pasted into the
    // JSON as they are and so must not contain quotes or backslashes.
    vqMySetupHomeScene* openWithLinks(const std::string& evaluate, const std::string& report) {
        // Result 101 refuses the codes for scanning, so their row stays out of these tests.
        api.on("POST", "/rest/authorizcode/getAuthorizCode.ashx", vqtest::jsonReply(R"({"result":101})"));
        api.on("GET", "/connect/access/report",
               vqtest::jsonReply(R"({"result":0,"evaluate":")" + evaluate + R"(","report":")" + report + R"("})"));
        vqMySetupHomeScene* page = open();
        EXPECT_TRUE(harness.stepUntil([&] { return !page->GetReportLink().empty(); }));
        return page;
    }

    // Declared before its registration: members are destroyed in reverse order, so the
    // registration ends while the recorder it refers to still exists.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    // Holds one retained reference once the coupons test has created the app, and null until then.
    CAppInfo* coupons = nullptr;
};

// The banner kept for the user is read before the access report is asked; only a web address takes the
// place of the layout's picture.
TEST_F(SettingsHomeRows, TheBannerIsReadBeforeTheAccessReportAndOnlyAWebAddressShows) {
    // A page that was created but never pushed gives the picture path of the layout itself, which
    // the refused banners are compared with.
    vqMySetupHomeScene* fresh = vqMySetupHomeScene::create();
    ASSERT_NE(fresh, nullptr);
    auto* layoutPicture = dynamic_cast<CLCImage*>(vqtest::FindNamed(fresh, "Image_7"));
    ASSERT_NE(layoutPicture, nullptr);
    const std::string layoutPath = layoutPicture->path;
    const std::string web = "https://files.school.test/banner.png";
    struct Case {
        std::string reply;
        std::string shown;
    } cases[] = {
        {R"({"result":0,"value":")" + web + R"("})", web},
        {R"({"result":0,"value":"file:///etc/passwd"})", layoutPath},
        {R"({"result":0,"value":""})", layoutPath},
        {"not json", layoutPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        api.on("GET", "/ssp/kv/pget.ashx", vqtest::jsonReply(c.reply));
        // The request log grows over all cases, so the search below starts at the first request of
        // this pass.
        const size_t before = api.requests().size();
        vqMySetupHomeScene* page = openWithLinks("https://e.school.test/?", "https://r.school.test/?");
        ASSERT_NE(page, nullptr);
        const std::vector<vqtest::RecordedRequest> requests = api.requests();
        // Both positions start one past the end, meaning not found, and min keeps the earliest
        // match.
        size_t banner = requests.size();
        size_t report = requests.size();
        for (size_t i = before; i < requests.size(); ++i) {
            if (requests[i].path == "/ssp/kv/pget.ashx" && requests[i].queryValue("key") == "LobbyLogo_42_1")
                banner = std::min(banner, i);
            if (requests[i].path == "/connect/access/report")
                report = std::min(report, i);
        }
        // This proves that the report was asked. A banner request that was never made would still
        // stand at requests.size(), which is above report, so the next check catches that too.
        ASSERT_LT(report, requests.size());
        EXPECT_LT(banner, report) << "the banner first";
        auto* picture = dynamic_cast<CLCImage*>(named("Image_7"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->path, c.shown);
        pop();
    }
}

// The platform's links get the user's id; only a web address of a bounded length is opened.
TEST_F(SettingsHomeRows, TheEvaluateAndReportRowsOpenThePlatformsLinks) {
    // The expected links stand in click order, and boxes counts the refused ones. In the last case
    // the evaluate link is 24 + 9000 = 9024 characters long and is refused with one box, while the
    // short report link still opens, with "&userId=42" added straight after its question mark.
    struct Case {
        std::string evaluate;
        std::string report;
        std::vector<std::string> opened;
        size_t boxes;
    } cases[] = {
        {"https://www.school.test/eval?x=1", "http://www.school.test/report?y=2",
         {"https://www.school.test/eval?x=1&userId=42", "http://www.school.test/report?y=2&userId=42"}, 0},
        {"file:///etc/passwd?", "vqshell://callService?", {}, 2},
        {"https://www.school.test/" + std::string(9000, 'a'), "https://www.school.test/r?", {"https://www.school.test/r?&userId=42"}, 1},
    };
    for (const Case& c : cases) {
        // Only the first 40 characters go into the trace, which keeps the 9000-letter link out of
        // a failure message.
        SCOPED_TRACE(c.evaluate.substr(0, 40));
        platform.shellOpened.clear();
        dialogs.boxes.clear();
        vqMySetupHomeScene* page = openWithLinks(c.evaluate, c.report);
        ASSERT_NE(page, nullptr);
        // The evaluate row is clicked before the report row; the order of the expected list
        // depends on it.
        click(CLCBase::AsControl(named("pingj")));
        click(CLCBase::AsControl(named("tous")));
        EXPECT_EQ(c.opened, platform.shellOpened);
        EXPECT_EQ(c.boxes, dialogs.boxes.size()) << "a link that is not opened says so";
        pop();
    }
}

// Each row is clicked on a newly opened home, and the page behind it is recognised by a widget
// that the home does not have. Finding that widget after the click therefore shows that the right
// page was pushed.
TEST_F(SettingsHomeRows, TheDocumentRowsOpenTheirPages) {
    struct Case {
        const char* row;
        const char* widget;  // one that only the page opened has
    } cases[] = {{"baoh", "ertong"}, {"xuzhi", "Label_notes"}, {"anquan", "CheckBox_8"}};
    api.on("GET", "/ssp/kv/pget.ashx", vqtest::jsonReply(R"({"result":0,"value":""})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        open();
        click(CLCBase::AsControl(named(c.row)));
        EXPECT_NE(named(c.widget), nullptr);
        cocos2d::CCNode* opened = static_cast<cocos2d::CCNode*>(
            cocos2d::CCDirector::sharedDirector()->getRunningScene()->getChildren()->objectAtIndex(0));
        // The account page is left only once its reading has ended, so no answer of this case is
        // still under way when the next one begins. For the other two pages the cast gives null
        // and there is no wait.
        if (auto* account = dynamic_cast<vqMySetupHomeScene::vqMySetupAccountScene*>(opened)) {
            ASSERT_TRUE(harness.stepUntil([&] { return account->HasRead(); }));
        }
        // Two pages are on the stack: the first pop leaves the opened page, the second the home.
        pop();
        pop();
    }
}

// The eye-protection switch keeps its state in the user's settings.
TEST_F(SettingsHomeRows, TheEyeProtectionSwitchIsKeptInTheUsersSettings) {
    vqJson* settings = vqApp::GetUserSettings();
    ASSERT_NE(settings, nullptr);
    // Set before the page opens, because the switch takes its first state from the settings.
    settings->setInt("EnableProtectEye", 1);
    open();
    EXPECT_TRUE(checked("yan2"));
    // The user scrolls the row into view.
    auto* scroll = dynamic_cast<CLCScrollView*>(named("ScrollView_10"));
    ASSERT_NE(scroll, nullptr);
    // World y grows upwards, so this is the distance that lifts the row to y 900: a row at -300
    // gives 1200, and moving the content up by 1200 puts it at 900.
    const float below = 900 - named("yan2")->convertToWorldSpace(cocos2d::CCPoint(0, 0)).y;
    scroll->SetContentOffset(scroll->scrollView->getContentOffset() + cocos2d::CCPoint(0, below), false);
    // One frame runs with the new offset before the row is tapped at its new place.
    harness.step();
    tapLater("yan2");
    EXPECT_FALSE(checked("yan2"));
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(0, vqApp::GetUserSettings()->getInt("EnableProtectEye", -1));
}

// The coupons row shows where paying is enabled and the coupons app is listed, invisible in its place
// otherwise; the children row names the parent's children.
TEST_F(SettingsHomeRows, CouponsFollowPaymentAndTheAppListAndChildrenAreNamed) {
    // Both conditions are needed: with paying on but no app listed, or the app listed but paying
    // off, the row stays invisible.
    struct Case {
        bool pay;
        bool listed;
        bool shown;
    } cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    CFriendUserInfo child, parent;
    // Relation 201 marks a child and 103 does not. The parent stands between the two children in
    // the list, so the expected "Ada,Ben" also shows that skipping one leaves no gap or extra
    // comma.
    child.m_nRelMode = 201;
    child.m_strUserName = "Ada";
    parent.m_nRelMode = 103;
    parent.m_strUserName = "Grandma";
    CFriendUserInfo second;
    second.m_nRelMode = 201;
    second.m_strUserName = "Ben";
    // The list holds the addresses of these locals, so it is cleared at the end of the test,
    // before they go out of scope.
    session.friends = {&child, &parent, &second};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pay) + std::to_string(c.listed));
        app.GetAppSwitches().paymentsEnabled = c.pay;
        // The app is created once and used again by later cases. The retain keeps it alive between
        // them, and the fixture's destructor releases it.
        if (!coupons) {
            coupons = CAppInfo::create();
            coupons->retain();
            coupons->m_nAppId = 1295;
        }
        if (c.listed)
            shell.apps[1295] = coupons;
        open();
        EXPECT_EQ(c.shown, shown("Button_67"));
        // The row's y is the coin row's y less its own height, whether it is visible or not: coins
        // at 500 and a height of 80 give 420.
        EXPECT_FLOAT_EQ(named("Button_64")->getPositionY() - named("Button_67")->getContentSize().height,
                        named("Button_67")->getPositionY())
            << "the row keeps its place under the coins";
        EXPECT_EQ("Ada,Ben", textOf("Label_53", named("Button_60")));
        if (c.shown) {
            click(CLCBase::AsControl(named("Button_67")));
            EXPECT_EQ(shell.uris.back(), "vqshell://vqapp?appid=1295");
        }
        pop();
        // Unlists the app, so that the next case starts without it unless it asks for it.
        shell.apps.erase(1295);
    }
    session.friends.clear();
}

}  // namespace

namespace {

// Each entry asks for the devices again; a slow answer to an earlier entry does not overwrite the newer one.
TEST_F(SettingsHomeRows, ALateReplyOfAnEarlierEntryIsNotShown) {
    // Counts the requests to tell the entries apart: the first gets device form 3, a PC, and is
    // held back; later ones get form 1, a phone, at once.
    int asked = 0;
    api.on("POST", "/platform/userdevice/getuserdevicelist", [&asked](const vqtest::RecordedRequest&) {
        const bool first = asked++ == 0;
        vqtest::CannedReply reply = vqtest::jsonReply(
            std::string(R"({"result":0,"data":{"devices":[{"is_online":1,"device_form":)") + (first ? "3" : "1") +
            "}]}}");
        reply.holdUntilReleased = first;
        return reply;
    });
    vqMySetupHomeScene* home = open();
    ASSERT_NE(home, nullptr);
    // The first request must have arrived before the page is left. Otherwise the second entry's
    // request could be counted as the first and be the one held.
    ASSERT_TRUE(api.waitForRequests(1));
    // Pushing an empty scene and popping it enters the same page object a second time, so both
    // replies are meant for one page.
    push(cocos2d::CCScene::create());
    pop();
    cocos2d::CCNode* row = named("Button_78_0_0_0");
    ASSERT_TRUE(harness.stepUntil([&] { return textOf("Label_37", row) == "Phone online"; }));
    api.release();
    // Waiting for the dropped count proves that the late reply was handled. Without it the last
    // check could pass simply because the reply had not come in yet.
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetDroppedDeviceLists() == 1; }));
    EXPECT_EQ("Phone online", textOf("Label_37", row)) << "the first entry's PC came too late";
}

}  // namespace

namespace {

// The profile follows the events that announce the user's names, rank, gifts and sign-in rewards; a failed
// count changes nothing.
TEST_F(SettingsHomeRows, TheProfileFollowsItsEvents) {
    open();
    // The cases share one open page and build on each other: event 1005 with 12 sets the label,
    // and the next one, with -1 as its second argument, must leave that 12 standing. Event 1007
    // carries the user's id first and the amount second, where -1 is again the failure.
    struct Case {
        int id;
        intptr_t first, second;
        const char* label;
        const char* shown;
    } cases[] = {
        {1005, 12, 0, "Label_35", "12"}, {1005, 0, -1, "Label_35", "12"},    {1007, 42, 30500, "Label_38", "30500"},
        {1007, 42, -1, "Label_38", "30500"}, {1002, 0, 0, "Label_26", "Level 3"}, {1000, 0, 0, "_UserNickName", "Mother"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The page was opened for "Mum". Signing in as "Mother" changes the data underneath, so
        // the name shown after event 1000 must have been read anew.
        vqtest::SessionUser user{kMe, 2, "Mother"};
        user.loginName = "mum";
        signIn(app, user);
        // A rank of 399 is expected as "Level 3", so the part below the hundreds is dropped, not
        // rounded up to 4.
        vqApp::GetLoginUserInfo()->m_nRank = 399;
        CGlobalEvent::Fire(c.id, reinterpret_cast<void*>(c.first), reinterpret_cast<void*>(c.second));
        EXPECT_EQ(c.shown, textOf(c.label));
    }
}

}  // namespace

namespace {

// A teacher's certification row: a refused certification names the reason and, confirmed, says the kind
// is not available here; none and a withdrawn one say so at once; the pages of one being checked or
// granted are not in this version.
TEST_F(SettingsHomeRows, TheCertificationRowAnswersByTheState) {
    // A null info stands for a teacher without a record. When confirmAsked is set, the first box
    // is the question and the second appears only after it is confirmed.
    struct Case {
        const char* info;
        std::vector<std::string> boxes;
        bool confirmAsked;
    } cases[] = {
        {R"({"auth_status":3,"auth_type":1,"reason":{"value":"The photo is blurred"}})",
         {"Your certification was not accepted: The photo is blurred", "@msg_teacher_notsupport"}, true},
        {R"({"auth_status":4})", {"@msg_teacher_notsupport"}, false},
        {nullptr, {"@msg_teacher_notsupport"}, false},
        {R"({"auth_status":2,"auth_type":1})", {"Teacher certification: not in this version"}, false},
    };
    // The key msg_teacher_notsupport is left out of the table on purpose of the expectations: a
    // text that is not found comes out as "@" and its key.
    installTextTables(R"({"RscStrings":{"mysetup_teacher_auth":"Teacher certification","teacher_certif_no":"No",)"
                      R"("teacher_certif_fail":"Refused","teacher_certif_already":"Certified"},)"
                      R"("MsgStrings":{"myspace_teacher_confirm_authenticate":"Your certification was not accepted: %s",)"
                      R"("msg_feature_not_in_version":"%s: not in this version"}})");
    vqtest::SessionUser teacher{kMe, 3, "Mr Li"};
    teacher.loginName = "li";
    signIn(app, teacher);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info ? c.info : "no record");
        api.on("POST", "/platform/teacherauth/getteacherauthinfo",
               vqtest::jsonReply(std::string(R"({"result":0,"data":{)") +
                                 (c.info ? std::string(R"("auth_info":)") + c.info : "") + "}}"));
        // Requests of earlier cases stay in the log, so the wait below looks for growth beyond
        // this count, and for a filled label, before the row is clicked.
        const size_t asked = api.requestsTo("/platform/teacherauth/getteacherauthinfo").size();
        open();
        ASSERT_TRUE(harness.stepUntil([&] {
            return api.requestsTo("/platform/teacherauth/getteacherauthinfo").size() > asked && !textOf("Label_88_0").empty();
        }));
        dialogs.boxes.clear();
        click(CLCBase::AsControl(named("Button_renzheng")));
        // Confirming is what brings up the second box; the other states show their only box on the
        // click itself.
        if (c.confirmAsked)
            dialogs.press(vqAnswers::kOk);
        EXPECT_EQ(c.boxes, dialogs.boxTexts());
        pop();
    }
}

// Red flowers are a class's: without a child or a class-like zone the row says they are not used.
TEST_F(SettingsHomeRows, RedFlowersNeedAChildOrAClass) {
    installTextTables(R"({"RscStrings":{"mysetup_red_flowers":"Red flowers"},)"
                      R"("MsgStrings":{"msg_feature_not_in_version":"%s: not in this version"}})");
    // A case passes on either condition alone: a friend of relation 201, or a zone of form 202 or
    // 650. A friend of relation 103 with a zone of form 101 meets neither and gets the same box as
    // having none.
    struct Case {
        int relation;  // of the one friend, 0 for none
        int zoneForm;  // of the one zone, 0 for none
        const char* box;
    } cases[] = {
        {0, 0, "@msg_redflower_unsupport"},         {103, 101, "@msg_redflower_unsupport"},
        {201, 0, "Red flowers: not in this version"}, {0, 202, "Red flowers: not in this version"},
        {0, 650, "Red flowers: not in this version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.relation) + " " + std::to_string(c.zoneForm));
        // The session's lists point at these locals of one pass. The next pass replaces the lists,
        // and the clears after the loop drop the last pointers.
        CFriendUserInfo friendInfo;
        friendInfo.m_nRelMode = c.relation;
        CGroupInfo zone;
        zone.m_nModeForm = c.zoneForm;
        session.friends = c.relation ? std::vector<CFriendUserInfo*>{&friendInfo} : std::vector<CFriendUserInfo*>{};
        session.zones = c.zoneForm ? std::vector<CGroupInfo*>{&zone} : std::vector<CGroupInfo*>{};
        open();
        dialogs.boxes.clear();
        click(CLCBase::AsControl(named("Button_65")));
        EXPECT_EQ(std::vector<std::string>{c.box}, dialogs.boxTexts());
        pop();
    }
    session.friends.clear();
    session.zones.clear();
}

}  // namespace
