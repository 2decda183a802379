#include "app/server/CResourceRef.h"
#include "app/uploads/CUploadFiles.h"
#include "app/zones/vqSessionDataStores.h"
#include "engine/core/image/ImageCodec.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Records the batch's last event.
class BatchWatcher : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        last = id;
        return true;
    }
    int last = 0;
};

std::string jpegOf(int width, int height) {
    cocos2d::image::Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 0x60);
    std::vector<std::uint8_t> encoded;
    EXPECT_TRUE(cocos2d::image::encodeJpeg(pixels, 80, encoded));
    return std::string(encoded.begin(), encoded.end());
}

class DemoPlatformUploads : public vqtest::DemoPlatformSession {
protected:
    DemoPlatformUploads() {
        platform.db().run("UPDATE login_settings SET value = ? WHERE key = 'servers.oss.upload'",
                          {store.endpoint()});
    }
    // The bucket host names reach the loopback store, as DNS would reach the real one.
    void routeBucketsToTheStore() {
        std::string key;
        const std::string bucket = CResourceRef("image:x.jpg").GetStorageLocation(&key, 0);
        const std::string logoBucket = CResourceRef("userlogo:1").GetStorageLocation(&key, 0);
        auto cache = std::make_unique<vqUploadCache>();
        cache->SetTransport("", store.resolveList({bucket, logoBucket}));
        CBackgroundThread::DestroyBackgroundThread();
        ASSERT_TRUE(
            CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), std::move(cache)));
    }
    // What the application's tick does for uploads while a user is signed in.
    void tick() {
        if (stores.NeedsStorageCredentials())
            stores.FetchStorageCredentials();
        stores.SendQueuedUploadNotices();
    }

    vqtest::FakeObjectStore store{"demo-oss-id", "demo-oss-secret", "demo-oss-token"};
    vqSessionDataStores stores;
    vqtest::ScopedService<vqSessionDataServices> storesRegistered{stores};
};

// A pupil posts a picture: the batch writes its reduced copies, the keys come from the platform, the four
// objects go to the store and the platform hears of each.
TEST_F(DemoPlatformUploads, APupilsPictureBatchIsStoredAndAnnounced) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(routeBucketsToTheStore());
    const std::string picture = CResourceRef("image:lunch.jpg").GetCachePath(0);
    fs::create_directories(fs::path(picture).parent_path());
    std::ofstream(picture, std::ios::binary) << jpegOf(800, 600);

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

// A pupil changes their picture: it replaces the stored one and the platform hears who changed it.
TEST_F(DemoPlatformUploads, APupilChangesTheirPicture) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_NO_FATAL_FAILURE(routeBucketsToTheStore());
    const std::string picture = jpegOf(128, 128);
    const fs::path picked = harness.home().root() / "me.jpg";
    std::ofstream(picked, std::ios::binary) << picture;

    AvatarScreen screen;
    ASSERT_TRUE(app.UploadAvatar(2002, false, picked.string().c_str(), 128, 128, &screen,
                                 (SEL_vqCallBack)(&AvatarScreen::OnUploaded)));
    ASSERT_TRUE(harness.stepUntil([&] {
        tick();
        return !screen.results.empty();
    }));
    EXPECT_EQ(screen.results, std::vector<int>{0});
    std::string key;
    const std::string bucket = CResourceRef("userlogo:2002").GetStorageLocation(&key, 0);
    EXPECT_EQ(store.object(bucket, key), picture);
    EXPECT_TRUE(waitForDb("SELECT by_user_id || '/' || user_id || '/' || zone_id FROM logo_changes", {},
                          "2002/2002/0"));
    EXPECT_TRUE(
        waitForDb("SELECT COUNT(*) FROM client_actions WHERE user_id = 2002 AND action = 'avatar'", {}, "1"));
}

// A pupil watches part of a recorded lesson: the report reaches the platform under their own id.
TEST_F(DemoPlatformUploads, APupilsWatchedPartsReachThePlatform) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    ASSERT_TRUE(GetSessionDataServices().ReportWatchVideo("lesson-12.mp4", "1F", 95, true, 310, 0));
    EXPECT_TRUE(
        waitForDb("SELECT user_id || '/' || progress || '/' || view_increment || '/' || last_progress "
                  "FROM watch_progress WHERE video_id = 'lesson-12.mp4'",
                  {}, "2002/1F/95/310"));
}

}  // namespace
