#include "app/shell/AppDelegate.h"
#include "app/public/CAppInfo.h"
#include "app/shell/vqAppDownloads.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// An outside program of the app list whose installer the user downloads from its tile.
class AppDownloads : public vqtest::ShellDispatchFixture {
protected:
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        ASSERT_NO_FATAL_FAILURE(logIn());
        giveRecord(2101, 5, "Reading pen");
        CAppInfo* record = shell.apps[2101];
        record->m_bAvailable = true;
        record->SetURIs("vqapp2101://open?class=pen", (server.baseUrl() + "/setup.bin").c_str());
        record->m_bInShell = false;
    }
    void TearDown() override {
        app.RemoveAppDownload(2101);
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    bool downloaded() const {
        return !platform.busy && !dialogs.boxes.empty() && dialogs.boxes.back().text != "@msg_downloadingnotmalapp";
    }

    vqtest::FakeHttpServer server;
};

TEST_F(AppDownloads, TheTilesAutoDownloadMarkerLeavesTheQuery) {
    const struct {
        const char* query;
        const char* left;
    } cases[] = {{"_autodownload_=1&a=2", "a=2"}, {"_autodownload_=1", ""}, {"a=1&_autodownload_=1", "a=1&"},
                 {"a=1&_autodownload_=1&b=2", "a=1&b=2"}, {"?_autodownload_=1", ""}, {"a=1", "a=1"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppDelegate::StripAutoDownload(c.query), c.left) << c.query;
}

// The user is told of a kept download by the name its address gives, never by the cache file it lands in.
TEST_F(AppDownloads, AKeptDownloadIsNamedByItsAddress) {
    installTextTables(R"({"MsgStrings":{"msg_download_saved":"saved as %s","msg_download_kept":"saved"}})");
    const struct {
        const char* target;
        const char* text;
    } cases[] = {{"http://127.0.0.1:8080/rest/dl/reader-setup", "saved as reader-setup"},
                 {"https://host/a/pen setup.exe?x=1&y=/2", "saved as pen setup.exe"},
                 {"https://host/setup.msi#part", "saved as setup.msi"},
                 {"https://host", "saved"},
                 {"https://host/", "saved"},
                 {"", "saved"}};
    for (const auto& c : cases)
        EXPECT_EQ(vqApp::DownloadSavedText(c.target), c.text) << c.target;
}

// A program below the record's version is offered for download; once there it is kept, never run, and the
// user is told so by the file's own name, not the cache file's. The client shows busy while it downloads.
TEST_F(AppDownloads, AnOldProgramIsDownloadedOnceTheUserAgrees) {
    installTextTables(R"({"MsgStrings":{"msg_download_saved":"saved as %s","msg_startapp_needdownload":"%s?"}})");
    server.on("GET", "/setup.bin", vqtest::CannedReply{200, "application/octet-stream", "installer bytes"});
    ASSERT_TRUE(app.OnGridViewEvent(2101, "a=1"));
    ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{"Reading pen?"});
    EXPECT_TRUE(server.requests().empty());
    dialogs.press(vqAnswers::kOk);
    EXPECT_TRUE(platform.busy);
    ASSERT_TRUE(harness.stepUntil([&] { return downloaded(); }));
    const std::string saved = vqAppDownloads::LocalPathOf(server.baseUrl() + "/setup.bin");
    EXPECT_EQ(dialogs.boxes.back().text, "saved as setup.bin");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_TRUE(platform.launchedApps.empty());
    EXPECT_TRUE(platform.shellOpened.empty());
}

// "_autodownload_=1" downloads without asking; cancelling the progress box ends the download.
TEST_F(AppDownloads, TheTileMayDownloadAtOnceAndTheUserMayCancel) {
    vqtest::CannedReply held{200, "application/octet-stream", "installer bytes"};
    held.holdUntilReleased = true;
    server.on("GET", "/setup.bin", held);
    ASSERT_TRUE(app.OnGridViewEvent(2101, "_autodownload_=1"));
    EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_downloadingnotmalapp"});
    EXPECT_TRUE(platform.busy);
    ASSERT_TRUE(server.waitForRequests(1));
    dialogs.press(vqAnswers::kCancel);
    EXPECT_FALSE(platform.busy);
    EXPECT_EQ(app.RemoveAppDownload(2101), 0);
    server.release();
    harness.steps(5);
    EXPECT_EQ(dialogs.boxes.size(), 1u) << "nothing reports after the cancel";
}

// Up to date, the program starts through its URI.
TEST_F(AppDownloads, AnUpToDateProgramStarts) {
    platform.installedVersions["vqapp2101://open?class=pen"] = 5;
    platform.launchesApps = true;
    ASSERT_TRUE(app.OnGridViewEvent(2101, "a=1"));
    EXPECT_EQ(platform.launchedApps, std::vector<std::string>{"vqapp2101://open?class=pen&a=1"});
    EXPECT_TRUE(dialogs.boxes.empty());
}

// Stands for a live-lesson screen that asks whether the broadcaster may be used.
class LiveScreen : public cocos2d::CCObject {
public:
    void OnChecked(int result, int) { answers.push_back(result); }
    std::vector<int> answers;
};

// The broadcaster must be installed and new enough; an old one is offered for download, and declining an
// optional update still lets the lesson stream. A missing one is made for no system of this kind: the box
// says so and offers nothing to download.
TEST_F(AppDownloads, TheBroadcasterIsCheckedBeforeALessonStreams) {
    installTextTables(R"({"MsgStrings":{"msg_appnotinstalled":"missing %s","msg_appversiontoolower":"old %s",)"
                      R"("msg_apphasnewversion":"newer %s","msg_livevideo_openstream":"streaming",)"
                      R"("msg_livevideo_nostreamer":"no broadcaster here"}})");
    server.on("GET", "/vqlive.bin", vqtest::CannedReply{200, "application/octet-stream", "installer"});
    LiveScreen* screen = new LiveScreen();
    const auto check = [&] { app.CheckLiveStreamer(screen, static_cast<SEL_vqCallBack>(&LiveScreen::OnChecked)); };
    check();
    EXPECT_EQ(screen->answers, std::vector<int>{-1}) << "without the live-lesson app";

    giveRecord(1068, 1, "Live lessons");
    CAppInfo* live = shell.apps[1068];
    live->m_nPluginMinVer = 3;
    live->m_nPluginCurVer = 5;
    live->m_strPluginUrl = server.baseUrl() + "/vqlive.bin";
    const struct {
        int installed;
        const char* box;
        int button;  // 0: the box asks nothing
        int answer;
    } cases[] = {{5, nullptr, 0, 0},          {7, nullptr, 0, 0},         {-1, "no broadcaster here", 0, -1},
                 {2, "old streaming", 1001, -1}, {4, "newer streaming", 1001, 0}, {4, "newer streaming", 1000, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        platform.installedVersions["vqlive://?class=/bin/vqlive"] = c.installed;
        screen->answers.clear();
        dialogs.boxes.clear();
        check();
        if (c.box) {
            ASSERT_EQ(dialogs.boxTexts(), std::vector<std::string>{c.box});
        }
        if (c.button != 0) {
            EXPECT_TRUE(screen->answers.empty());
            dialogs.press(c.button);
        }
        EXPECT_EQ(screen->answers, std::vector<int>{c.answer});
    }
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_downloadingnotmalapp") << "the installer downloads";
    app.RemoveAppDownload(1068);
    screen->release();
}

}  // namespace
