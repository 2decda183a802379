#include "app/public/vqAppClients.h"
#include "app/public/vqAppDispatch.h"
#include "app/public/vqAppFolders.h"
#include "app/public/vqAppReports.h"
#include "app/public/vqAppReturnBufs.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqAppSpeech.h"
#include "app/public/vqLoginRoad.h"
#include "base/vqJson.h"
#include "testing/AppTestFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

// Features call the face without asking first whether the application object exists: without one every
// question has the answer of the features' former null checks and every order is dropped.
TEST(AppFace, AnswersTheDefaultsWithoutTheApplication) {
    ASSERT_EQ(GetAppDelegateBase(), nullptr);
    EXPECT_EQ(vqApp::GetLoginUserInfo(), nullptr);
    EXPECT_FALSE(vqApp::IsLoggedIn());
    EXPECT_STREQ(vqApp::GetLoginName(), "");
    EXPECT_EQ(vqApp::GetSessionCounter(), 0);
    EXPECT_EQ(vqApp::GetApiSvr(), nullptr);
    EXPECT_EQ(vqApp::GetServer(0, false), nullptr);
    EXPECT_TRUE(vqApp::GetApiServerEntry().host.empty());
    EXPECT_EQ(vqApp::CreateHttpClient(vqHostPort{"http://127.0.0.1", 1}, 1), nullptr);
    EXPECT_EQ(vqApp::CreateLoginHttpClient(), nullptr);
    EXPECT_EQ(vqApp::GetShareSettings(), nullptr);
    EXPECT_FALSE(vqApp::SaveShareSettings());
    EXPECT_EQ(vqApp::GetUserSettings(), nullptr);
    EXPECT_EQ(vqApp::GetAppId(), 0);
    EXPECT_FALSE(vqApp::IsPayEnabled());
    EXPECT_EQ(vqApp::GetSpeechProvider(7), 7);
    EXPECT_EQ(vqApp::GetShareDir(), "");
    EXPECT_EQ(vqApp::MakeTempFileName(".jpg"), "");
    EXPECT_FALSE(vqApp::ShowMainScene());
    EXPECT_EQ(vqApp::GetAppLogoResource(0), "");
    EXPECT_EQ(vqApp::RequestCameraPermission(), 0);
    EXPECT_FALSE(vqApp::ReportClientAction("share", nullptr));
    EXPECT_EQ(vqApp::GetSpeechVoice(), nullptr);
    EXPECT_FALSE(vqApp::OnLoginReply(200, nullptr, false, "a", ""));
    EXPECT_EQ(vqApp::FindSavedSlot("a"), -1);
    // Nothing says the storage is read-only, and nothing writes in the background.
    EXPECT_TRUE(vqApp::CheckStorageWritable());
    EXPECT_TRUE(vqApp::AreBackgroundWritersIdle());
    vqApp::CancelRequestsOf(nullptr);
    vqApp::QuitApp();
    vqApp::SetPasswordText("secret");
    EXPECT_EQ(vqApp::GetPasswordText(), "");
}

class AppFaceWithApp : public vqtest::AppTestFixture {};

// What a feature hands the face reaches the running application object, and what it asks comes from it.
TEST_F(AppFaceWithApp, ReachesTheRunningApplication) {
    vqtest::TestAppBase app;
    vqApp::SetPasswordText("secret");
    EXPECT_EQ(app.GetPasswordText(), "secret");
    vqApp::SetChatOff(true);
    EXPECT_TRUE(app.IsChatOff());
    EXPECT_EQ(vqApp::GetAppId(), 201);
    EXPECT_EQ(vqApp::GetApiSvr(), app.GetApiSvr());
    EXPECT_EQ(vqApp::GetRootDir(), app.GetRootDir());
}
