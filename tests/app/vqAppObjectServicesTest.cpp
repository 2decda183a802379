#include "app/services/vqAppObjectServices.h"

#include "app/public/CResourceRef.h"
#include "app/public/CAppInfo.h"
#include "app/start/CDirMng.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqValueFormats.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingSessionUser.h"
#include "testing/RecordingShell.h"
#include "testing/RecordingVideoJobs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A worker of a client that did not stop in time may still ask after the application object has gone.
TEST(AppObjectServices, AnswersDefaultsInsteadOfCallingAGoneApplication) {
    vqtest::EngineHarness harness;
    vqAppObjectServices services;
    auto app = std::make_unique<vqtest::TestAppBase>();
    app->AttachServices(services);
    app.reset();

    services.AppendNetLog("late line", 9);
    std::string host = "unchanged";
    int port = 0;
    std::string hostHeader;
    EXPECT_FALSE(services.GetExternalLoginServer(&host, &port, &hostHeader));
    EXPECT_EQ(host, "unchanged");
    EXPECT_EQ(services.GetDeviceName(), "");
    EXPECT_EQ(services.GetDeviceKind(), 0);
    EXPECT_GT(services.GetDpi(), 0.0f);
    EXPECT_FALSE(services.BuildClientInfo().empty());
}

// A page learns of an app how it runs: opened by the client itself, as a web address, as an outside target,
// or as a program whose installed version the platform knows.
TEST(AppObjectServices, AppStatusFollowsHowTheAppRuns) {
    vqtest::EngineHarness harness;
    vqAppObjectServices services;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingPlatform platform;
    platform.installedVersions = {{"vqscript://tool", 7}};
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
    const struct {
        int id;
        const char* uri;
        bool inShell;
        int reactWeb;
        bool installed;
        int localVersion;
        int webKind;
    } cases[] = {
        {1, "vqshell://notice", true, 1, true, 30, 2},
        {2, "vqshell://moments", true, 0, true, 30, 0},
        {3, "https://school.example.com/app/", false, 0, false, 0, 1},
        {4, "open://calculator", false, 0, false, 0, 0},
        {5, "vqscript://tool", false, 0, true, 7, 0},
        {6, "vqscript://missing", false, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        CAppInfo* record = CAppInfo::create();
        record->retain();
        record->m_nAppId = c.id;
        record->m_strName = "app";
        record->m_nAppType = 4;
        record->m_nVersion = 30;
        record->SetURIs(c.uri, "");
        record->m_nReactWeb = c.reactWeb;
        record->m_bInShell = c.inShell;
        shell.apps[c.id] = record;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        vqPageAppStatus status;
        ASSERT_TRUE(services.GetPageAppStatus(c.id, &status));
        EXPECT_EQ(status.name, "app");
        EXPECT_EQ(status.type, 4);
        EXPECT_EQ(status.installed, c.installed);
        EXPECT_EQ(status.localVersion, c.localVersion);
        EXPECT_EQ(status.webKind, c.webKind);
    }
    vqPageAppStatus none;
    EXPECT_FALSE(services.GetPageAppStatus(99, &none));
    for (auto& [id, record] : shell.apps)
        record->release();
}

// A page's voice track is muxed by the video jobs' mix (audio first), and only its end is passed on.
TEST(AppObjectServices, CombiningAVoiceTrackWithAVideoPassesOnOnlyItsEnd) {
    vqAppObjectServices services;
    vqtest::RecordingVideoJobs jobs;
    vqtest::ScopedService<vqVideoJobServices> registered{jobs};
    struct Case {
        std::vector<int> answers;
        std::vector<int> heard;
    };
    const Case cases[] = {{{1, 1, 0}, {0}}, {{1, 2}, {2}}};
    for (const Case& c : cases) {
        jobs.mixAnswers = c.answers;
        std::vector<int> heard;
        services.CombineAudioVideo("v.mp4", "a.wav", "bg.mp3", "out.mp4", [&](int status) { heard.push_back(status); });
        EXPECT_EQ(heard, c.heard);
    }
    EXPECT_EQ(jobs.mixes.back(), "a.wav v.mp4 [bg.mp3] out.mp4");
}

// What a page opens or switches to runs with the rules for pages, never as the client's own request.
TEST(AppObjectServices, RunsWhatAPageAsksForAsAWebPage) {
    vqtest::EngineHarness harness;
    vqtest::RecordingShell shell;
    vqtest::ScopedService<vqShellServices> shellRegistration(&shell);
    vqAppObjectServices services;
    auto app = std::make_unique<vqtest::TestAppBase>();
    app->AttachServices(services);

    services.RunPageUri("https://x.test/page");
    EXPECT_EQ(shell.uris, std::vector<std::string>{"https://x.test/page"});
    EXPECT_EQ(shell.uriOrigins, std::vector<vqUriOrigin>{vqUriOrigin::WebPage});
    services.SetPendingRunUri("vqstudent://calc", 7, true);
    EXPECT_EQ(app->GetStartUris().GetPendingURI(), "vqstudent://calc");
    EXPECT_EQ(app->GetStartUris().GetStartUriState().source, vqUriSource::WebPage);
    EXPECT_EQ(app->GetStartUris().GetStartUriState().waitingPageId, 7);
}

// An application with its folders made, and a picture the user picked outside them.
class AppObjectServicesFiles : public ::testing::Test {
protected:
    AppObjectServicesFiles() {
        dirs.Init();
        app->AttachServices(services);
    }
    std::filesystem::path Picked(const char* fileName) {
        const auto picked = harness.home().root() / fileName;
        std::ofstream(picked, std::ios::binary) << "picture bytes";
        return picked;
    }

    vqtest::EngineHarness harness;
    CDirMng dirs{harness.home().root().string(), "vqstudent"};
    vqAppObjectServices services;
    std::unique_ptr<vqtest::TestAppBase> app = std::make_unique<vqtest::TestAppBase>();
};

// Pictures made ready for upload reach the download folder and follow the application's size limit.
TEST_F(AppObjectServicesFiles, CopiesPicturesIntoTheDownloadFolderUnderTheGivenName) {
    const auto picked = Picked("picked.jpg");
    std::string name = "0123abcd";
    int size = 0;
    ASSERT_TRUE(services.DupFileToDownloadDir(picked.string(), &name, &size, "imfile", true));
    EXPECT_EQ(name, "0123abcd.jpg");
    EXPECT_EQ(std::filesystem::file_size(CResourceRef("imfile", name.c_str()).GetLocalPath()), 13u);
    EXPECT_EQ(services.GetImageLimit(), 1920);
    app->SetImageLimit(800, 0);
    EXPECT_EQ(services.GetImageLimit(), 800);
}

// A picked picture is copied among the files but known by its bare name, which reads as a picture: it is
// uploaded (and shown) from that copy until a copy stands where the name leads.
TEST_F(AppObjectServicesFiles, APickedPictureIsUploadedFromItsCopyAmongTheFiles) {
    const auto picked = Picked("photo.JPG");
    std::string name;
    int size = 0;
    ASSERT_TRUE(services.DupFileToDownloadDir(picked.string(), &name, &size, "imfile", false));
    const std::string copy = CResourceRef("imfile", name.c_str()).GetLocalPath();

    vqUploadPlace place;
    ASSERT_TRUE(services.LocateUpload(name, "", 0, &place));
    EXPECT_EQ(place.type, "image");
    EXPECT_EQ(place.localPath, copy);
    EXPECT_EQ(place.cachePath, copy);
    ASSERT_TRUE(services.LocateUpload(name, "", 2, &place));
    EXPECT_EQ(place.cachePath, CResourceRef(name.c_str()).GetCachePath(2)) << "reduced copies stay where the name leads";

    // A reference that names its type, and a copy where the name leads, are taken as they are.
    const std::string named = CResourceRef(name.c_str()).GetLocalPath();
    ASSERT_TRUE(services.LocateUpload("image:" + name, "", 0, &place));
    EXPECT_EQ(place.localPath, named);
    std::filesystem::create_directories(std::filesystem::path(named).parent_path());
    std::ofstream(named, std::ios::binary) << "downloaded";
    ASSERT_TRUE(services.LocateUpload(name, "", 0, &place));
    EXPECT_EQ(place.localPath, named);
}

// A tile that waits for a picture the platform delivers later hears the delivery's code once.
TEST(AppObjectServices, HandsAWaitedReturnBufferToItsWaiter) {
    vqtest::EngineHarness harness;
    vqAppObjectServices services;
    auto app = std::make_unique<vqtest::TestAppBase>();
    app->AttachServices(services);
    std::vector<int> codes;
    ASSERT_TRUE(services.WaitForReturn(21, 77, [&](int code) { codes.push_back(code); }));
    app->GetReturnBufs().PostReturnBuf(21, 76, 1, 0, 0, nullptr);
    app->GetReturnBufs().PostReturnBuf(21, 77, 1, 0, 0, nullptr);
    harness.step();
    EXPECT_EQ(codes, std::vector<int>{1});
}

// Subject names come from the session's course catalogue, so a course shows its own name, not "other".
TEST(AppObjectServices, SubjectNamesAreTheCatalogueCourses) {
    vqAppObjectServices services;
    vqtest::ScopedService<vqSchoolTableServices> tableRegistered{services};
    vqtest::RecordingSessionUser user;
    user.coursesByStage[0] = {{10002, "Mathematics"}, {20001, "Chinese"}};
    vqtest::ScopedService<vqSessionUserServices> userRegistered{user};
    std::string name;
    EXPECT_TRUE(services.FindSubjectName(20001, &name));
    EXPECT_EQ(name, "Chinese");
    EXPECT_FALSE(services.FindSubjectName(30001, &name));
    EXPECT_EQ(GetSubjectName(10002), "Mathematics");
}

}  // namespace

// A scanned text runs under the scanner's rules; a web address opens in an in-app web view.
TEST(AppObjectServices, OpensAScannedTextAsTheScannersLink) {
    struct RunRecordingApp : vqtest::TestAppBase {
        bool RunURIFrom(const char* uri, vqUriOrigin origin) override {
            runs.emplace_back(uri, origin);
            return true;
        }
        std::vector<std::pair<std::string, vqUriOrigin>> runs;
    };
    vqtest::EngineHarness harness;
    vqAppObjectServices services;
    auto app = std::make_unique<RunRecordingApp>();
    app->AttachServices(services);
    EXPECT_TRUE(services.OpenScannedText("https://x.test/a?b=1"));
    ASSERT_EQ(app->runs.size(), 1u);
    EXPECT_EQ(app->runs[0].first, "https://x.test/a?b=1&%WebInView%");
    EXPECT_EQ(app->runs[0].second, vqUriOrigin::Scanner);
    EXPECT_FALSE(services.OpenScannedText(nullptr));
    EXPECT_EQ(app->runs.size(), 1u);
}
