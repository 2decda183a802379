#include "app/public/CReturnBuf.h"
#include "base/vqJson.h"
#include "features/mall/partner/vq3tpAuthorizeScene.h"
#include "features/mall/vqMallRegistration.h"
#include "tests/e2e/DemoNoticesShell.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The partner sign-in of the student client against the demo's open platform.
class DemoPartnerSignIn : public vqtest::DemoNoticesShell {
protected:
    vqMallRegistration mall;
};

// A partner app asks the client to sign Ben in and waits: he allows it, and the waiter gets the one-time
// code the open platform made for that app and Ben.
TEST_F(DemoPartnerSignIn, ThePupilAllowsAPartnerAppAndItsWaiterGetsTheCode) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int wait = app->GetStartUris().RunURIAndWait("vqshell://vqauth?action=login&appid=1093");
    ASSERT_GT(wait, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vq3tpAuthorizeScene>() != nullptr; }));
    vq3tpAuthorizeScene* screen = running<vq3tpAuthorizeScene>();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPartnerAppName() == "Blogs"; }));
    EXPECT_EQ(screen->GetAccountUserId(), 2002);
    ASSERT_TRUE(screen->Authorize());
    CReturnBuf* result = nullptr;
    ASSERT_TRUE(
        harness.stepUntil([&] { return (result = app->GetReturnBufs().TakeReturnBuf(wait)) != nullptr; }));
    EXPECT_EQ(result->m_nCode, 0);
    vqJson answer;
    ASSERT_TRUE(answer.parse(result->m_pData));
    EXPECT_EQ(answer.getInt("result", -1), 0);
    const std::string code = answer.getString("authcode", "");
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(
        platform.db().selectOne("SELECT user_id FROM authorizations WHERE code = ? AND app_id = 1093", {code}),
        "2002");
}

}  // namespace

namespace {

// A link in a message opens another authorisation while a page waits for the first: the code made there
// goes to nobody, and the waiter hears only its own screen's outcome.
TEST_F(DemoPartnerSignIn, AnAuthorisationOfAnotherRoadHandsItsCodeToNoWaiter) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    const int wait = app->GetStartUris().RunURIAndWait("vqshell://vqauth?action=login&appid=1122");
    ASSERT_GT(wait, 0);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vq3tpAuthorizeScene>() != nullptr; }));
    vq3tpAuthorizeScene* waited = running<vq3tpAuthorizeScene>();
    cocos2d::CCScene* other = vq3tpAuthorizeScene::scene(1093);
    ASSERT_NE(other, nullptr);
    harness.director().pushScene(other);
    harness.steps(2);
    vq3tpAuthorizeScene* screen = running<vq3tpAuthorizeScene>();
    ASSERT_NE(screen, waited);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPartnerAppName() == "Blogs"; }));
    ASSERT_TRUE(screen->Authorize());
    ASSERT_TRUE(harness.stepUntil([&] { return running<vq3tpAuthorizeScene>() == waited; }));
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) FROM authorizations WHERE app_id = 1093", {}), "1");
    harness.director().popScene();  // the waited screen goes without an outcome of its own
    CReturnBuf* result = nullptr;
    ASSERT_TRUE(
        harness.stepUntil([&] { return (result = app->GetReturnBufs().TakeReturnBuf(wait)) != nullptr; }));
    EXPECT_STREQ(result->m_pData ? result->m_pData : "", "") << "no code of the other app";
}

}  // namespace
