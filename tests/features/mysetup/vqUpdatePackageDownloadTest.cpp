/*
 * Drives the update package download against a local https server that holds its reply until it is
 * released, so a test can look at the state in the middle of a download. A tap or a Resume sets a
 * running mark in the app under kOwnAppId and sends the request; the outcome comes back through
 * the view and the dialog boxes while the harness steps. Download objects of one test share that
 * app and its mark, which is how two pages can meet on one download. The tests set
 * shell.installUrl before they start a download and wait for the mark to fall before they check
 * its result.
 */
#include "features/mysetup/system/vqUpdatePackageDownload.h"

#include "features/mysetup/home/vqMySetupHomeScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"

#include "app/public/vqShellApp.h"
#include "base/vqEdition.h"
#include "base/vqFileSystem.h"
#include "features/mysetup/system/vqPackageDownloadView.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The system page's label and progress panel.
class RecordingView : public vqPackageDownloadView {
public:
    // The label stays after HideDownloading, which only clears shown, so a test can still read the
    // last text.
    void ShowDownloading(const char* text) override {
        shown = true;
        label = text;
    }
    // Keeps each reported value, so the size of the list is the number of calls.
    void SetDownloadPercent(int percent) override { percents.push_back(percent); }
    void HideDownloading() override { shown = false; }

    bool shown = false;
    std::string label;
    std::vector<int> percents;
};

// A signed-in user whose platform serves the update package over https; the package answers once released.
class UpdatePackageDownload : public vqtest::ShellDispatchFixture {
protected:
    // The https server is a member and so already has its port when this body runs. Naming it as
    // ApiServer is what lets addresses under platformUrl() be accepted as the platform's.
    UpdatePackageDownload() {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + platformUrl() + R"("}})");
        vqtest::CannedReply package{200, "application/octet-stream", "package"};
        package.holdUntilReleased = true;
        // Only /setup.bin gets a reply; the tests use /missing.bin, which has none here, for a
        // download that fails.
        secure.on("GET", "/setup.bin", package);
    }
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        // The cache must know the fake server's CA file before it is moved into the thread; after
        // the move this pointer is empty.
        auto cache = std::make_unique<vqDownloadCache>();
        cache->SetCaFile(secure.caFile().string());
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::move(cache), nullptr));
        // A fatal failure inside a helper only leaves the helper, so the macro is needed to end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(logIn());
        // Texts named here appear as written, while the tests see a message without an entry as
        // "@" and its key, such as "@msg_update_downloading".
        installTextTables(R"({"RscStrings":{"mysetup_downloading":"Downloading"},)"
                          R"("MsgStrings":{"msg_download_saved":"saved as %s"}})");
        // The retain keeps the object alive across harness steps; TearDown gives it back.
        download = vqUpdatePackageDownload::create(&view);
        download->retain();
    }
    // The view is detached first, so that nothing reported during the cleanup reaches it. The
    // server then lets go of a reply that a test left held before the thread is destroyed, and the
    // mark is removed from the app.
    void TearDown() override {
        download->Detach();
        download->release();
        secure.release();
        app.RemoveAppDownload(vqUpdatePackageDownload::kOwnAppId);
        CBackgroundThread::DestroyBackgroundThread();
    }
    std::string platformUrl() const { return "https://localhost:" + std::to_string(secure.port()); }
    bool downloading() { return app.IsAppDownloading(vqUpdatePackageDownload::kOwnAppId); }
    // Counts GET requests alone, so another method used on the same path would not pass for a
    // second download.
    size_t fetches(const std::string& path) const {
        size_t n = 0;
        for (const vqtest::RecordedRequest& request : secure.requestsTo(path))
            n += request.method == "GET" ? 1 : 0;
        return n;
    }

    vqtest::FakeHttpServer secure{vqtest::FakeHttpServer::Scheme::Https};
    RecordingView view;
    vqUpdatePackageDownload* download = nullptr;
};

// A second tap while the package downloads starts nothing, on this page or another; the arrived package is
// offered and, when the user chooses to install, shown where it was saved rather than run.
TEST_F(UpdatePackageDownload, OnePackageDownloadsAtATimeAndIsKeptNotRun) {
    shell.installUrl = platformUrl() + "/setup.bin";
    download->DownloadUpdatePackage();
    EXPECT_TRUE(view.shown);
    EXPECT_EQ("Downloading", view.label);
    // No harness step has run since the tap, so the mark is set within DownloadUpdatePackage
    // itself.
    ASSERT_TRUE(downloading());
    // From here the request is at the server and its reply is held, which keeps the download
    // running for the taps below.
    ASSERT_TRUE(secure.waitForRequests(1));
    download->DownloadUpdatePackage();
    EXPECT_TRUE(dialogs.boxes.empty()) << "the page shows its own download's progress";
    RecordingView otherView;
    // A second page has its own object and view but meets the same mark, so it answers with a box
    // instead of progress. The object is not retained and is used only before the next harness
    // step.
    vqUpdatePackageDownload* other = vqUpdatePackageDownload::create(&otherView);
    other->DownloadUpdatePackage();
    EXPECT_EQ(std::vector<std::string>{"@msg_update_downloading"}, dialogs.boxTexts());
    EXPECT_FALSE(otherView.shown);
    other->Detach();
    // Emptied so that the check after the download sees the success box alone.
    dialogs.boxes.clear();
    secure.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    // Three taps on two objects led to one GET.
    EXPECT_EQ(1u, fetches("/setup.bin"));
    EXPECT_FALSE(view.shown);
    // Fatal on a mismatch, because the press below needs this box to be there.
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_download_package_success"}, dialogs.boxTexts());
    const std::string saved = vqApp::GetAppDownloadPath(shell.installUrl);
    EXPECT_TRUE(vq_file_exists(saved.c_str()));
    dialogs.press(vqUpdatePackageDownload::kInstallButton);
    EXPECT_EQ("saved as setup.bin", dialogs.boxes.back().text)
        << "the package's own name, not the cache file";
    // Choosing to install leaves the client running.
    EXPECT_EQ(0, app.quits);

    // The package is there now: the next tap offers it at once.
    dialogs.boxes.clear();
    download->DownloadUpdatePackage();
    EXPECT_EQ(std::vector<std::string>{"@msg_mysetup_download_package_success"}, dialogs.boxTexts());
    EXPECT_FALSE(downloading());
    EXPECT_EQ(1u, fetches("/setup.bin"));
}

// A system page opened again while the package downloads shows the download at once; once it ended a new
// page shows none.
TEST_F(UpdatePackageDownload, APageOpenedDuringTheDownloadShowsIt) {
    shell.installUrl = platformUrl() + "/setup.bin";
    download->DownloadUpdatePackage();
    ASSERT_TRUE(secure.waitForRequests(1));
    // The download goes on without a view; only the reporting stops.
    download->Detach();
    RecordingView reopened;
    download->Attach(&reopened);
    EXPECT_TRUE(reopened.shown);
    EXPECT_EQ("Downloading", reopened.label);
    // Attach reports one percent value at once, before any harness step could bring progress.
    EXPECT_EQ(1u, reopened.percents.size());
    secure.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    EXPECT_FALSE(reopened.shown);
    RecordingView later;
    download->Attach(&later);
    EXPECT_FALSE(later.shown) << "nothing runs";
}

// Whatever the program, a package comes only from the platform's https hosts.
TEST_F(UpdatePackageDownload, AnAddressThatIsNotThePlatformsHttpsIsNotDownloaded) {
    // The edition holds for one pass of the outer loop, so all four addresses are tried under both
    // programs.
    for (Edition edition : {Edition::Student, Edition::Parent}) {
        const vqEdition::ScopedForTest program(edition);
        // Besides the empty address and the store link, one address has the right host and port
        // but plain http, and one has https but a foreign host. Scheme and host must therefore
        // both fit.
        for (const std::string& address : {std::string(), std::string("ms-store:quillan"),
                                           "http://localhost:" + std::to_string(secure.port()) + "/setup.bin",
                                           std::string("https://elsewhere.test/setup.bin")}) {
            SCOPED_TRACE(address);
            shell.installUrl = address;
            dialogs.boxes.clear();
            download->DownloadUpdatePackage();
            EXPECT_EQ(std::vector<std::string>{"@msg_update_not_available"}, dialogs.boxTexts());
            EXPECT_FALSE(view.shown);
            EXPECT_FALSE(downloading());
        }
    }
    // Eight refused taps, two editions by four addresses, sent nothing to the server.
    EXPECT_TRUE(secure.requests().empty());
}

// A download that fails clears the mark: the user is told, and the next tap tries again.
TEST_F(UpdatePackageDownload, AFailedDownloadTellsTheUserAndMayBeTriedAgain) {
    shell.installUrl = platformUrl() + "/missing.bin";
    download->DownloadUpdatePackage();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(std::vector<std::string>{"@msg_mysetup_download_package_failed"}, dialogs.boxTexts());
    // The count is read rather than taken to be 1, so the test does not depend on how many
    // requests one failing attempt makes.
    const size_t asked = secure.requestsTo("/missing.bin").size();
    download->DownloadUpdatePackage();
    EXPECT_TRUE(view.shown);
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    EXPECT_GT(secure.requestsTo("/missing.bin").size(), asked);
}

// Back in the foreground, a download that still runs is left alone and one that failed starts again once.
TEST_F(UpdatePackageDownload, ResumingRestartsOnlyADownloadThatEndedUnfinished) {
    shell.installUrl = platformUrl() + "/setup.bin";
    download->Resume();
    EXPECT_FALSE(downloading()) << "nothing was started yet";
    download->DownloadUpdatePackage();
    ASSERT_TRUE(secure.waitForRequests(1));
    // Neither the object that runs the download nor another one that never started any may add a
    // second request; the count of 1 below covers both calls.
    download->Resume();
    RecordingView otherView;
    vqUpdatePackageDownload* other = vqUpdatePackageDownload::create(&otherView);
    other->Resume();
    other->Detach();
    secure.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    EXPECT_EQ(1u, fetches("/setup.bin")) << "one writer of the package";

    // The same object now turns to an address that fails, which leaves it with an unfinished
    // download to resume.
    shell.installUrl = platformUrl() + "/missing.bin";
    download->DownloadUpdatePackage();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    const size_t asked = secure.requestsTo("/missing.bin").size();
    download->Resume();
    EXPECT_TRUE(downloading()) << "the failed download starts again";
    // Waits for both, so the restart has ended and has also reached the server again.
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading() && secure.requestsTo("/missing.bin").size() > asked; }));
}

// The settings home restarts its unfinished download when the client is back in the foreground, and only
// then.
TEST_F(UpdatePackageDownload, TheSettingsHomeRestartsAnUnfinishedDownloadBackInTheForeground) {
    // The page is put in no scene; the event below reaches it all the same. The retain keeps it
    // alive over the harness steps.
    vqMySetupHomeScene* page = vqMySetupHomeScene::create();
    ASSERT_NE(page, nullptr);
    page->retain();
    shell.installUrl = platformUrl() + "/missing.bin";
    page->GetUpdateDownload()->DownloadUpdatePackage();
    ASSERT_TRUE(harness.stepUntil([&] { return !downloading(); }));
    const size_t asked = secure.requestsTo("/missing.bin").size();
    // These steps give an unwanted automatic retry the chance to show up in the count.
    harness.steps(3);
    EXPECT_EQ(secure.requestsTo("/missing.bin").size(), asked) << "nothing starts by itself";
    // The mark is checked right after Fire with no step between, so the restart happens inside the
    // call.
    CGlobalEvent::Fire(vqEvents::kBackOnForegroundScene, nullptr, nullptr);
    EXPECT_TRUE(downloading());
    ASSERT_TRUE(
        harness.stepUntil([&] { return !downloading() && secure.requestsTo("/missing.bin").size() > asked; }));
    page->release();
}

}  // namespace
