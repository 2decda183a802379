/*
 * Tests the fixture that screen tests build on, with a fake server and a test app in place of the
 * real ones. launch() writes the settings and starts the app, signIn() then puts a user into the
 * session, and startSignedIn() does both in one call. The tests read the outcome back from the
 * app, the session data, the settings and the widgets of the running scene.
 */
#include "testing/SignedInScreenFixture.h"

#include "app/public/vqApiSvr.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/CGroupInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/Layout.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::SessionUser;

// Members are destroyed in reverse order, so the app goes first, while the server it talks to
// still exists.
class SignedInScreen : public vqtest::SignedInScreenFixture {
protected:
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

TEST_F(SignedInScreen, TheUserOfEachKindIsSignedInWithTheZonesTheTestGaveIt) {
    // The three kinds differ in their role number, 1 for a pupil, 2 for a parent and 3 for a
    // teacher, and share class 601 in school 500.
    const struct {
        SessionUser user;
        int role;
    } cases[] = {
        {SessionUser::pupil(2001, "Ann").inClass(601, 500), 1},
        {SessionUser::parent(3001, "Bo").inClass(601, 500), 2},
        {SessionUser::teacher(4001, "Li").inClass(601, 500), 3},
    };
    // A fatal failure inside launch() only leaves launch() itself; this macro ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(launch(app, server));
    for (const auto& c : cases) {
        SessionUser user = c.user;
        // The app is launched once, so each sign-in has to replace the user of the round before.
        signIn(app, user.inSchool(500));
        CUserLoginInfo* signedIn = app.GetLoginUserInfo();
        ASSERT_NE(signedIn, nullptr);
        EXPECT_EQ(signedIn->m_nUserID, user.id);
        EXPECT_EQ(signedIn->m_nUserRole, c.role) << user.name;
        EXPECT_EQ(signedIn->m_strUserName, user.name);
        // The lookup goes from the class to the zone above it: 601 must lead to the school, 500.
        CGroupInfo* school = GetSessionDataServices().FindParentZone(601);
        ASSERT_NE(school, nullptr) << user.name;
        EXPECT_EQ(school->m_nZoneId, 500);
        EXPECT_EQ(school->m_nModeForm, SessionUser::kSchoolForm);
    }
}

TEST_F(SignedInScreen, TheTestsSettingsJoinTheServersTheFixtureSets) {
    // The settings are merged key by key within an object: ApiServer stays as the fixture set it,
    // LoginServer is replaced, KVSign is added, and speech comes in as a new object.
    ASSERT_NO_FATAL_FAILURE(launch(
        app, server, R"({"setting":{"KVSign":"kv-1","LoginServer":"127.0.0.1:2"},"speech":{"k":"v"}})"));
    std::unique_ptr<vqJson> settings = readSettings();
    vqJson* setting = settings->getObject("setting", false);
    ASSERT_NE(setting, nullptr);
    EXPECT_STREQ(setting->getString("ApiServer", ""), server.baseUrl().c_str());
    EXPECT_STREQ(setting->getString("LoginServer", ""), "127.0.0.1:2") << "the test's value wins";
    EXPECT_STREQ(setting->getString("KVSign", ""), "kv-1");
    vqJson* speech = settings->getObject("speech", false);
    ASSERT_NE(speech, nullptr);
    EXPECT_STREQ(speech->getString("k", ""), "v");
    EXPECT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
}

TEST_F(SignedInScreen, AWidgetIsFoundByItsNameOrItsBaseNameBelowTheRoot) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, SessionUser::pupil(2001)));
    auto* panel = cocos2d::ui::Layout::create();
    panel->setName("Panel_1");
    auto* button = cocos2d::ui::Button::create();
    // The base name is the part before the &, so this button answers to both Button_ok and
    // Button_ok&2.
    button->setName("Button_ok&2");
    panel->addChild(button);
    // This layout is a sibling of the panel and has no children, so a search that starts here must
    // not reach the button.
    auto* beside = cocos2d::ui::Layout::create();
    harness.director().getRunningScene()->addChild(beside);
    harness.director().getRunningScene()->addChild(panel);

    EXPECT_EQ(named("Button_ok"), button);
    EXPECT_EQ(named("Button_ok&2", panel), button);
    EXPECT_EQ(named("Panel_1"), panel);
    EXPECT_EQ(named("Button_ok", beside), nullptr) << "only below the root";
    EXPECT_EQ(named("Button"), nullptr) << "a name is not a prefix";
}

}  // namespace
