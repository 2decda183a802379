#include "app/downloads/CDownloadVideo.h"
#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "app/public/CUploadFiles.h"
#include "app/video/CUploadLog.h"
#include "app/video/vqVideoJobs.h"
#include "runtime/CDownloadFiles.h"
#include "base/vqJson.h"
#include "features/media/vqMediaTools.h"
#include "runtime/vqMediaProbe.h"
#include "testing/FfmpegProgram.h"
#include "testing/LoginSessionStores.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A screen waiting for an avatar upload.
class AvatarScreen : public cocos2d::CCObject {
public:
    void OnUploaded(int result, int) { results.push_back(result); }
    std::vector<int> results;
};

// Records the last event of a batch or a video download, with its first parameter as a number.
class BatchWatcher : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* first, void*, void*) {
        last = id;
        lastValue = static_cast<int>(reinterpret_cast<intptr_t>(first));
        return true;
    }
    int last = 0;
    int lastValue = 0;
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DemoPlatformUploads : public vqtest::DemoPlatformSession {
protected:
    void startTransfers() { ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers()); }
    void tick() { vqtest::DemoObjectStore::tick(*stores); }

    vqtest::DemoObjectStore objects{platform};
    vqtest::DemoObjectStore& store = objects;
    vqtest::LoginSessionStores stores;
    // Whose video transfer compresses a video before its upload and whose transcoder runs the other video
    // jobs, as in the program; it outlives them.
    vqMediaTools media;
    vqtest::ScopedService<vqMediaToolsServices> mediaRegistered{media};
    // The video jobs, as the program registers them.
    vqVideoJobs videoJobs{[] { return CDirMng::Get() ? CDirMng::Get()->GetDownload() : std::string(); }};
    vqtest::ScopedService<vqVideoJobServices> videoJobsRegistered{videoJobs};
};

// A pupil posts a picture: the batch writes its reduced copies, the keys come from the platform, the four
// objects go to the store and the platform hears of each.
TEST_F(DemoPlatformUploads, APupilsPictureBatchIsStoredAndAnnounced) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(startTransfers());
    const std::string picture = CResourceRef("image:lunch.jpg").GetCachePath(0);
    fs::create_directories(fs::path(picture).parent_path());
    std::ofstream(picture, std::ios::binary) << vqtest::DemoJpeg(800, 600);

    auto* batch = new CUploadFiles();
    BatchWatcher watcher;
    batch->SetHandler(&watcher, event_selector(BatchWatcher::OnEvent), nullptr);
    ASSERT_EQ(batch->AddFile("image:lunch.jpg", 11, 0, false, 800, 600, 0, 0, 0), CUploadFiles::kAdded);
    ASSERT_EQ(batch->StartAll(), 1);
    ASSERT_TRUE(harness.stepUntil([&] {
        tick();
        return watcher.last == CUploadFiles::kFinished || watcher.last == CUploadFiles::kFailed;
    }));
    EXPECT_EQ(watcher.last, CUploadFiles::kFinished);
    batch->release();

    std::string key;
    const std::string bucket = CResourceRef("image:lunch.jpg").GetStorageLocation(&key, 0);
    EXPECT_TRUE(store.object(bucket, key).has_value());
    for (int level = 1; level <= 3; ++level) {
        CResourceRef("image:lunch.jpg").GetStorageLocation(&key, level);
        EXPECT_TRUE(store.object(bucket, key).has_value()) << key;
    }
    EXPECT_TRUE(harness.stepUntil([&] {
        tick();
        return dbValue("SELECT COUNT(*) FROM uploaded_objects WHERE user_id = 2002", {}) == "4";
    })) << dbValue("SELECT COUNT(*) FROM uploaded_objects", {});
    // Notices may reach the platform in more than one request, in any order.
    CResourceRef("image:lunch.jpg").GetStorageLocation(&key, 0);
    EXPECT_EQ(dbValue("SELECT COUNT(*) FROM uploaded_objects WHERE bucket || '/' || object_key = ?",
                      {bucket + "/" + key}),
              "1");
}

// A pupil changes their picture: it replaces the stored one, the platform hears who changed it, and the
// picture comes down again from where the client downloads pictures.
TEST_F(DemoPlatformUploads, APupilChangesTheirPicture) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(startTransfers());
    const std::string picture = vqtest::DemoJpeg(128, 128);
    const fs::path picked = harness.home().root() / "me.jpg";
    std::ofstream(picked, std::ios::binary) << picture;

    AvatarScreen screen;
    ASSERT_TRUE(app.GetLogoNotices().UploadAvatar(2002, false, picked.string().c_str(), 128, 128, &screen,
                                                  (SEL_vqCallBack)(&AvatarScreen::OnUploaded)));
    ASSERT_TRUE(harness.stepUntil([&] {
        tick();
        return !screen.results.empty();
    }));
    EXPECT_EQ(screen.results, std::vector<int>{0});
    std::string key;
    const std::string bucket = CResourceRef("userlogo:2002").GetStorageLocation(&key, 0);
    EXPECT_TRUE(store.object(bucket, key) == picture);
    EXPECT_TRUE(waitForDb("SELECT by_user_id || '/' || user_id || '/' || zone_id FROM logo_changes", {},
                          "2002/2002/0"));

    const fs::path folder = harness.home().root() / "again";
    CDownloadFiles* download = CDownloadFiles::create();
    download->retain();
    BatchWatcher watcher;
    download->SetHandler(&watcher, event_selector(BatchWatcher::OnEvent), nullptr);
    ASSERT_TRUE(download->SetFolder(folder.string().c_str()));
    ASSERT_TRUE(download->AddFile(CResourceRef("userlogo:2002").GetRemoteUrl().c_str(), "me.jpg"));
    ASSERT_TRUE(download->Start());
    ASSERT_TRUE(harness.stepUntil([&] {
        return watcher.last == CDownloadFiles::kAllDone || watcher.last == CDownloadFiles::kTaskFailed;
    }));
    EXPECT_EQ(watcher.last, CDownloadFiles::kAllDone);
    download->release();
    EXPECT_TRUE(fileBytes((folder / "me.jpg").string()) == picture);
    EXPECT_TRUE(
        waitForDb("SELECT COUNT(*) FROM client_actions WHERE user_id = 2002 AND action = 'avatar'", {}, "1"));
}

// A pupil watches part of a recorded lesson and attends a live one: both reports reach the platform under
// their own id.
TEST_F(DemoPlatformUploads, APupilsWatchedPartsAndLessonTimeReachThePlatform) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(GetSessionDataServices().ReportWatchVideo("lesson-12.mp4", "1F", 95, true, 310, 0));
    EXPECT_TRUE(
        waitForDb("SELECT user_id || '/' || progress || '/' || view_increment || '/' || last_progress "
                  "FROM watch_progress WHERE video_id = 'lesson-12.mp4'",
                  {}, "2002/1F/95/310"));
    vqJson live;
    live.setInt("UserID", 2002);
    live.setString("VideoID", "live-7");
    live.setInt("ViewIncrement", 600);
    live.setInt("ViewType", 1);
    ASSERT_TRUE(GetSessionDataServices().QueueUploadLog(CUploadLogBase::kWatchLive, &live, true));
    EXPECT_TRUE(waitForDb(
        "SELECT user_id || '/' || seconds || '/' || flag FROM live_views WHERE live_id = 'live-7'", {},
        "2002/600/1"));
}

// A pupil posts a video with a vote: the video is compressed by the video job, stored, registered with the
// platform, and the vote is published.
TEST_F(DemoPlatformUploads, APupilsVideoIsCompressedStoredAndRegisteredAndTheVoteIsPublished) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(startTransfers());
    const std::string clip = CResourceRef("video:trip.mp4").GetCachePath(0);
    fs::create_directories(fs::path(clip).parent_path());
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=1:size=640x360:rate=10", "-c:v",
                                   "libx264", "-pix_fmt", "yuv420p", clip}));

    auto* batch = new CUploadFiles();
    BatchWatcher watcher;
    batch->SetHandler(&watcher, event_selector(BatchWatcher::OnEvent), nullptr);
    ASSERT_EQ(batch->AddFile("video:trip.mp4", 11, 5, true, 640, 360, 640, 360, 1.0f), CUploadFiles::kAdded);
    CUploadFiles::Vote vote;
    vote.appId = 11;
    vote.actionId = 3;
    vote.title = "Next trip";
    vote.options = {"zoo", "museum"};
    batch->AddVote(vote);
    ASSERT_EQ(batch->StartAll(), 1);
    ASSERT_TRUE(harness.stepUntil([&] {
        tick();
        return watcher.last == CUploadFiles::kFinished || watcher.last == CUploadFiles::kFailed;
    }));
    EXPECT_EQ(watcher.last, CUploadFiles::kFinished);
    ASSERT_EQ(batch->PostedVotes().size(), 1u);
    const std::string voteId = batch->PostedVotes()[0].voteId;
    batch->release();

    std::string key;
    const std::string bucket = CResourceRef("video:trip.mp4").GetStorageLocation(&key, 0);
    auto stored = store.object(bucket, key);
    ASSERT_TRUE(stored.has_value());
    // What went up is the job's compressed copy, not the picked file.
    EXPECT_NE(*stored, fileBytes(clip));
    EXPECT_EQ(dbValue("SELECT user_id || '/' || width || '/' || height || '/' || compressed FROM videos "
                      "WHERE video_id = 'trip.mp4'",
                      {}),
              "2002/640/360/1");
    EXPECT_EQ(dbValue("SELECT user_id || '/' || title FROM votes WHERE id = ?", {voteId}), "2002/Next trip");
}

// A pupil saves a recorded lesson: the platform names its HLS playlist, the segments after the start
// position come down and are merged into one MP4, and the platform hears how far the download came. A video
// whose stream is not ready is told as such.
TEST_F(DemoPlatformUploads, APupilSavesARecordedLessonAsOneMp4) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    const fs::path folder = harness.home().root() / "saved";
    fs::create_directories(folder);
    BatchWatcher watcher;
    auto ended = [&] {
        return watcher.last == CDownloadVideo::kComplete || watcher.last == CDownloadVideo::kFailed ||
               watcher.last >= CDownloadVideo::kUserCancelled;
    };

    CDownloadVideo* notReady = CDownloadVideo::create();
    notReady->retain();
    notReady->SetHandler(&watcher, event_selector(BatchWatcher::OnEvent), nullptr);
    notReady->Start(folder.string().c_str(), "lesson-coding-2.flv", "", 0, false);
    ASSERT_TRUE(harness.stepUntil(ended));
    EXPECT_EQ(watcher.last, CDownloadVideo::kNoStream);
    EXPECT_EQ(watcher.lastValue, 2);
    notReady->release();

    watcher.last = 0;
    CDownloadVideo* download = CDownloadVideo::create();
    download->retain();
    download->SetHandler(&watcher, event_selector(BatchWatcher::OnEvent), nullptr);
    download->Start(folder.string().c_str(), "lesson-hls-1.flv", "", 4.5f, false);
    ASSERT_TRUE(harness.stepUntil(ended));
    EXPECT_EQ(watcher.last, CDownloadVideo::kComplete);
    EXPECT_EQ(download->GetSegments().size(), 2u);
    vqMediaFacts facts;
    ASSERT_TRUE(vqProbeMedia((folder / "lesson-hls-1.mp4").string(), &facts));
    EXPECT_GT(facts.durationSeconds, 3.0);
    EXPECT_LT(facts.durationSeconds, 3.8);
    download->release();
    EXPECT_TRUE(
        waitForDb("SELECT user_id || '/' || progress || '/' || start_pos FROM video_downloads "
                  "WHERE video_id = 'lesson-hls-1.flv'",
                  {}, "2002/100/4"));
}

}  // namespace
