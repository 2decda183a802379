#include "app/AppDelegateBase.h"
#include "app/downloads/vqNativeDownloadFile.h"
#include "app/public/vqApiSvr.h"
#include "base/vqHttpResponse.h"
#include "base/vqJson.h"
#include "runtime/CDownloadTask.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "testing/AppTestFixture.h"
#include "testing/DemoPlatform.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vqtest::DemoPlatformSession;
using vqtest::LoginCaller;

TEST_F(DemoPlatformSession, PupilSignsInRefreshesStoresReportsAndLogsOut) {
    // Sign-in: the session cookie the platform set is the client's session value.
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserID, 2002);
    EXPECT_EQ(app.GetLoginUserInfo()->m_nUserRole, 1);
    const std::string token = dbValue("SELECT token FROM sessions WHERE user_id = ?", {int64_t{2002}});
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(app.GetSessionValue(), token);
    EXPECT_EQ(app.GetServerEntries().Get(vqServerEntries::kApiServer).port, std::stoi(platform.baseUrl().substr(17)));
    EXPECT_TRUE(dialogs.boxes.empty());

    // The follow-ups of the login: the server table and the user's client settings (sound off for pupil02).
    ASSERT_TRUE(harness.stepUntil([&] { return app.GetApiSvr()->GetVersion() == 1; }));
    ASSERT_TRUE(harness.stepUntil(
        [&] { return app.GetUserSettings() && app.GetUserSettings()->getInt("NewMsgVoice", -1) == 0; }));
    ASSERT_TRUE(app.SaveSoundSetting("1"));
    EXPECT_TRUE(waitForDb("SELECT value FROM user_settings WHERE user_id = ? AND name = 'sound'",
                          {int64_t{2002}}, "1"));

    // The key-value store keeps a value for the next read.
    ASSERT_TRUE(app.GetKeyValueStore().PutServerValue("demo.note", "hello", &caller,
                                   kvcallback_selector(LoginCaller::OnKeyValue), nullptr, false));
    ASSERT_TRUE(harness.stepUntil([&] { return caller.values.size() == 1; }));
    EXPECT_EQ(caller.values[0].first, 0);
    EXPECT_EQ(dbValue("SELECT value FROM kv WHERE app_id = 11 AND key = ?", {std::string("demo.note")}),
              "hello");
    ASSERT_TRUE(
        app.GetKeyValueStore().GetServerValue("demo.note", &caller, kvcallback_selector(LoginCaller::OnKeyValue), nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return caller.values.size() == 2; }));
    EXPECT_EQ(caller.values[1], std::make_pair(0, std::string("hello")));

    // A page visit is reported once due and filed under the signed-in pupil.
    app.GetClientReports().RecordPageStayTime(1005, 7, "Notices", 42);
    app.GetClientReports().UploadPageActivity();
    app.now += 11;
    app.GetClientReports().UploadPageActivity();
    EXPECT_TRUE(
        waitForDb("SELECT app_id || ':' || page_id || ':' || page_comment || ':' || duration "
                  "FROM page_activity WHERE user_id = ?",
                  {int64_t{2002}}, "1005:7:Notices:[42]"));

    // Logging out ends the client's session and forgets the token it kept.
    app.Logout(false, false, false);
    EXPECT_FALSE(app.IsLoggedIn());
    EXPECT_EQ(app.GetSessionValue(), "");
    EXPECT_STREQ(readSettings()->getChildString("LoginUserInfo", "logintoken", "none"), "");
}

// A refused login shows the platform's message in the client's box and stores nothing.
// A signed-in pupil's client fetches a school file from the file server through the background thread
// and its download cache, into the login's download folder.
TEST_F(DemoPlatformSession, SchoolFilesDownloadThroughTheBackgroundThread) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    CDownloadTask* task = CDownloadTask::create();
    task->retain();
    task->Init("file:welcome");
    task->Start();
    EXPECT_TRUE(harness.stepUntil([&] {
        return task->GetState() == CBackgroundTask::kDone || task->GetState() == CBackgroundTask::kFailed;
    }));
    EXPECT_EQ(CBackgroundTask::kDone, task->GetState());
    std::ifstream in(task->GetLocalPath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(dbValue("SELECT data FROM files WHERE id = ?", {std::string("welcome")}), text);
    EXPECT_EQ(0u, task->GetLocalPath().find(harness.home().dataRoot().string())) << task->GetLocalPath();
    task->release();
}

// What asked for a native download, and what it heard.
class DownloadReceiver : public vqNativeDownloadReceiver {
public:
    void OnNativeDownloadResult(int result, int) override { results.push_back(result); }
    std::vector<int> results;
};

// A download in the platform's own box: one box, its percent up to 100 and closed once the file is in;
// the box's cancel button stops a download; without a box nothing starts.
TEST_F(DemoPlatformSession, NativeDownloadShowsItsProgressInThePlatformBoxAndStopsOnCancel) {
    vqtest::RecordingPlatform boxes;
    vqtest::ScopedService<CPlatformInterface> boxesRegistered{boxes};
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    DownloadReceiver receiver;
    auto* download = new vqNativeDownloadFile();
    ASSERT_TRUE(download->Prepare("file:welcome", &receiver));
    ASSERT_TRUE(download->ShowAndStart(""));
    EXPECT_FALSE(download->ShowAndStart("again"));
    download->release();  // the open box keeps it
    ASSERT_TRUE(harness.stepUntil([&] { return !receiver.results.empty(); }));
    EXPECT_EQ(std::vector<int>{vqNativeDownloadReceiver::kDownloaded}, receiver.results);
    ASSERT_EQ(1u, boxes.boxes.size());
    vqJson box;
    ASSERT_TRUE(box.parse(boxes.boxes[0].c_str()));
    EXPECT_TRUE(box.getBool("bPercent", false));
    EXPECT_NE(std::string::npos, boxes.boxes[0].find(R"("btns":[{"id":101,)")) << boxes.boxes[0];
    EXPECT_EQ(std::string::npos, boxes.boxes[0].find("msg_downloadinglobby")) << "texts, not their keys";
    EXPECT_EQ(std::string::npos, boxes.boxes[0].find("btntxt_cancel")) << boxes.boxes[0];
    ASSERT_FALSE(boxes.percents.empty());
    EXPECT_EQ(100, boxes.percents.back());
    EXPECT_TRUE(boxes.openBoxes.empty());

    vqtest::FakeHttpServer slow;
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    held.body = "never sent";
    slow.on("GET", "/big.bin", held);
    receiver.results.clear();
    download = new vqNativeDownloadFile();
    ASSERT_TRUE(download->Prepare(slow.baseUrl() + "/big.bin", &receiver));
    ASSERT_TRUE(download->ShowAndStart("Fetching the big file"));
    int boxId = download->GetBoxId();
    download->release();
    ASSERT_TRUE(slow.waitForRequests(1));
    const std::string cancel = R"({"btnid":101})";
    app.GetReturnBufs().PostReturnBuf(vqNativeDownloadFile::kReturnBufType, boxId, 0, 0,
                                      static_cast<int>(cancel.size()), cancel.data());
    ASSERT_TRUE(harness.stepUntil([&] { return !receiver.results.empty(); }));
    EXPECT_EQ(std::vector<int>{vqNativeDownloadReceiver::kCancelled}, receiver.results);
    EXPECT_TRUE(boxes.openBoxes.empty());
    slow.release();

    boxes.nextBoxId = -1;
    receiver.results.clear();
    download = new vqNativeDownloadFile();
    ASSERT_TRUE(download->Prepare("file:welcome", &receiver));
    EXPECT_FALSE(download->ShowAndStart(""));
    harness.steps(5);
    EXPECT_TRUE(receiver.results.empty());
    download->release();
}

TEST_F(DemoPlatformSession, RefusedLoginShowsThePlatformsMessageAndStoresNothing) {
    platform.lockAccount("pupil03");
    struct Case {
        const char* loginName;
        const char* password;
        const char* message;
    } const cases[] = {
        {"pupil01", "not-the-password", "The password is wrong."},
        {"nobody", "pupil123", "The account does not exist."},
        {"pupil03", "pupil123", "This account is locked. Please ask the school administrator."},
    };
    for (const Case& c : cases) {
        dialogs.boxes.clear();
        EXPECT_FALSE(signIn(c.loginName, c.password)) << c.loginName;
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.loginName;
        EXPECT_EQ(dialogs.boxes[0].text, c.message);
        EXPECT_FALSE(app.IsLoggedIn());
        EXPECT_EQ(app.GetSessionValue(), "");
    }
    EXPECT_EQ(dbValue("SELECT count(*) FROM sessions", {}), "0");
    EXPECT_STREQ(readSettings()->getChildString("LoginUserInfo", "logintoken", ""), "");
}

// The silent relogin sends the kept token: accepted while the session lives, refused once it has ended.
TEST_F(DemoPlatformSession, SilentReloginHoldsUntilTheSessionEnds) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    const std::string token = app.GetSessionValue();
    ASSERT_TRUE(app.ReloginWithToken());
    ASSERT_TRUE(harness.stepUntil([&] { return !app.IsReloginPending(); }));
    EXPECT_TRUE(app.IsLoggedIn());
    EXPECT_EQ(app.GetSessionValue(), token);
    EXPECT_TRUE(dialogs.boxes.empty());

    platform.advanceClock(vqtest::DemoPlatform::kSessionSeconds + 1);
    ASSERT_TRUE(app.ReloginWithToken());
    ASSERT_TRUE(harness.stepUntil([&] { return !app.IsReloginPending(); }));
    EXPECT_TRUE(app.IsLoginFailed());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Your session has ended. Please sign in again.");
}

}  // namespace
