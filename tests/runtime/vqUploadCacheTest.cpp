#include "runtime/vqUploadCache.h"

#include "runtime/CBackgroundThread.h"
#include "runtime/CUploadTask.h"
#include "runtime/vqAppFolderServices.h"
#include "runtime/vqResourcePlaceServices.h"
#include "runtime/vqVideoToolServices.h"
#include "testing/ScopedAppServices.h"
#include "tests/runtime/DownloadFixture.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/FakeObjectStore.h"
#include "testing/FfmpegProgram.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runtime_test::TaskEvents;

constexpr const char* kKeyId = "test-key-id";
constexpr const char* kSecret = "test-key-secret";
constexpr const char* kToken = "test-security-token";

std::string bytesOf(size_t size, int seed = 0) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 4099 + static_cast<size_t>(seed)) & 0xff);
    return bytes;
}

// The application as the upload cache asks it: references "type:id" kept under one folder, each type in
// its own bucket, reduced copies named "<id>_<level>"; a local path is a plain file.
class UploadApp : public vqtest::FakeApp, public vqResourcePlaceServices, public vqAppFolderServices, public vqVideoToolServices {
public:
    bool LocateUpload(const std::string& reference, const std::string& typeOverride, int level,
                      vqUploadPlace* place) override {
        size_t colon = reference.find(':');
        std::string id = colon == std::string::npos ? fs::path(reference).filename().string()
                                                    : reference.substr(colon + 1);
        place->type = colon == std::string::npos ? "imfile" : reference.substr(0, colon);
        place->localPath = colon == std::string::npos ? reference : folder + id;
        if (!typeOverride.empty())
            place->type = typeOverride;
        place->bucket = place->type == "image" ? "photos" : place->type == "video" ? "videos" : "files";
        place->key = id == "nokey" ? "" : level > 0 ? id + "_" + std::to_string(level) : id;
        place->cachePath = colon == std::string::npos ? reference : folder + (level > 0 ? place->key : id);
        return true;
    }
    bool HasValidSts() override { return ++stsAsked > invalidAsks.load(); }
    bool CopyStorageKeys(vqStorageKeys* out) override {
        *out = keys;
        return true;
    }
    void QueueUploadNotify(const std::string& bucket, const std::string& key) override {
        std::lock_guard<std::mutex> lock(uploadMutex);
        notices.push_back(bucket + "/" + key);
    }
    std::string GetUserTmpDir() override { return tmpDir; }
    int GetVideoTranscodeRate() override { return transcodeRate; }
    bool TranscodeVideo(const std::string& source, const std::string& target, int width, int height,
                        std::function<void(int, int)> events) override {
        {
            std::lock_guard<std::mutex> lock(uploadMutex);
            transcodes.push_back({source, width, height});
        }
        std::ofstream(target, std::ios::binary) << compressedBytes;
        events(1, 50);
        events(0, 0);
        return true;
    }
    std::vector<std::string> noticesSent() {
        std::lock_guard<std::mutex> lock(uploadMutex);
        return notices;
    }
    struct Transcode {
        std::string source;
        int width, height;
    };

    std::string folder, tmpDir, compressedBytes;
    vqStorageKeys keys;
    std::atomic<int> invalidAsks{0};
    std::atomic<int> transcodeRate{4};
    std::vector<Transcode> transcodes;

private:
    std::mutex uploadMutex;
    std::vector<std::string> notices;
};

class UploadCacheTest : public ::testing::Test {
protected:
    UploadCacheTest() : store(kKeyId, kSecret, kToken), registered(&app) {
        app.folder = (harness.home().root() / "files").string() + "/";
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        fs::create_directories(app.folder);
        app.keys = vqStorageKeys{store.endpoint(), kKeyId, kSecret, kToken};
        startCache(std::chrono::seconds(5));
    }
    // A new cache in the background thread, whose entries wait at most credentialWait for credentials.
    void startCache(std::chrono::milliseconds credentialWait) {
        CBackgroundThread::DestroyBackgroundThread();
        auto cache = std::make_unique<vqUploadCache>();
        cache->SetTransport("", store.resolveList({"photos", "videos", "files"}));
        cache->SetCredentialWait(credentialWait, std::chrono::milliseconds(1));
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(nullptr, std::move(cache)));
    }
    ~UploadCacheTest() override {
        CBackgroundThread::DestroyBackgroundThread();
        for (auto& [task, events] : tasks) {
            task->release();
            events->release();
        }
    }
    std::string file(const std::string& name, const std::string& bytes) {
        std::ofstream(app.folder + name, std::ios::binary) << bytes;
        return app.folder + name;
    }
    // A task made ready for the reference; Start sends it.
    std::pair<CUploadTask*, TaskEvents*> task(const std::string& reference,
                                              int type = CUploadTask::kPlainFile, int width = 0,
                                              int height = 0) {
        auto* made = new CUploadTask();
        auto* events = new TaskEvents();
        EXPECT_TRUE(made->Init(reference.c_str(), 1, 0, "", 0, width, height)) << reference;
        made->uploadType = type;
        made->SetHandler(events, event_selector(TaskEvents::OnTaskEvent), made);
        tasks.emplace_back(made, events);
        return {made, events};
    }
    bool finish(TaskEvents* events) {
        return harness.stepUntil([&] { return events->ended(); });
    }

    vqtest::EngineHarness harness;
    vqtest::FakeObjectStore store;
    UploadApp app;
    vqtest::ScopedAppServices registered;
    std::vector<std::pair<CUploadTask*, TaskEvents*>> tasks;
};

TEST_F(UploadCacheTest, StoresEachContentOnceUnderEveryKeyAndSkipsWhatTheStoreHas) {
    const std::string bytes = bytesOf(1000);
    file("a.doc", bytes);
    file("b.doc", bytes);
    store.storeObject("files", "kept.doc", "already there");
    file("kept.doc", "local copy");
    auto first = task("doc:a.doc");
    auto twin = task("doc:a.doc");
    auto other = task("doc:b.doc");
    auto kept = task("doc:kept.doc");
    // Held at the credentials until the last task is handed over (the jobs go in order), so the twin joins
    // the first rather than coming after it: a later upload of the same content is one more skip and notice.
    app.invalidAsks = std::numeric_limits<int>::max();
    for (auto* started : {first.first, twin.first, other.first, kept.first})
        started->Start();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return CBackgroundThread::GetInstance()->IsJobRunning(kept.first->GetJobId()); }));
    app.invalidAsks = 0;
    for (auto* events : {first.second, twin.second, other.second, kept.second}) {
        ASSERT_TRUE(finish(events));
        EXPECT_EQ(events->last(), CBackgroundTask::kDone);
    }
    EXPECT_EQ(store.object("files", "a.doc"), bytes);
    EXPECT_EQ(store.object("files", "b.doc"), bytes);
    EXPECT_EQ(store.object("files", "kept.doc"), "already there");
    EXPECT_EQ(store.counts().puts, 2);
    EXPECT_EQ(kept.first->GetProgress(), 100);
    auto notices = app.noticesSent();
    std::sort(notices.begin(), notices.end());
    EXPECT_EQ(notices, (std::vector<std::string>{"files/a.doc", "files/b.doc", "files/kept.doc"}));
}

TEST_F(UploadCacheTest, APictureGoesWithItsReducedCopiesUnderTheKeyAndLevel) {
    file("pic.jpg", bytesOf(3000));
    file("pic.jpg_1", bytesOf(700, 1));
    file("pic.jpg_3", bytesOf(90, 3));
    auto picture = task("image:pic.jpg", CUploadTask::kPicture);
    picture.first->Start();
    ASSERT_TRUE(finish(picture.second));
    EXPECT_EQ(picture.second->last(), CBackgroundTask::kDone);
    EXPECT_EQ(store.object("photos", "pic.jpg"), bytesOf(3000));
    EXPECT_EQ(store.object("photos", "pic.jpg_1"), bytesOf(700, 1));
    EXPECT_FALSE(store.object("photos", "pic.jpg_2").has_value());
    EXPECT_EQ(store.object("photos", "pic.jpg_3"), bytesOf(90, 3));
}

TEST_F(UploadCacheTest, AFailedPartFailsTheTryAndTheRetryResumesFromTheCheckpoint) {
    const std::string bytes = bytesOf(5 * 409600 + 123);
    file("big.bin", bytes);
    store.failPartOnce(3);
    auto big = task("doc:big.bin");
    big.first->Start();
    ASSERT_TRUE(finish(big.second));
    EXPECT_EQ(big.second->last(), CBackgroundTask::kDone);
    EXPECT_EQ(store.object("files", "big.bin"), bytes);
    auto counts = store.counts();
    // One multipart upload, resumed: every part is stored once.
    EXPECT_EQ(counts.initiates, 1);
    EXPECT_EQ(counts.lists, 1);
    EXPECT_EQ(counts.completes, 1);
    EXPECT_EQ(counts.parts, 6);
    for (size_t size : counts.partSizes)
        EXPECT_TRUE(size == 409600 || size == 123) << size;
}

TEST_F(UploadCacheTest, UploadsWaitForCredentialsAndAnObjectWithoutAKeyFails) {
    app.invalidAsks = 3;
    file("late.doc", "late bytes");
    file("nokey", "bytes");
    auto late = task("doc:late.doc");
    late.first->Start();
    ASSERT_TRUE(finish(late.second));
    EXPECT_EQ(late.second->last(), CBackgroundTask::kDone);
    EXPECT_GT(app.stsAsked.load(), 3);

    auto keyless = task("doc:nokey");
    keyless.first->Start();
    ASSERT_TRUE(finish(keyless.second));
    EXPECT_EQ(keyless.second->last(), CBackgroundTask::kFailed);
    int length = 0;
    const char* log = keyless.first->GetData(&length);
    ASSERT_NE(log, nullptr);
    EXPECT_NE(std::string(log, length).find("upload error [0]no object key"), std::string::npos);
}

TEST_F(UploadCacheTest, AnEntryWhoseCredentialsNeverComeFailsAfterItsWait) {
    startCache(std::chrono::milliseconds(20));
    app.invalidAsks = std::numeric_limits<int>::max();
    file("stuck.doc", "stuck bytes");
    auto stuck = task("doc:stuck.doc");
    stuck.first->Start();
    ASSERT_TRUE(finish(stuck.second));
    EXPECT_EQ(stuck.second->last(), CBackgroundTask::kFailed);
    int length = 0;
    const char* log = stuck.first->GetData(&length);
    ASSERT_NE(log, nullptr);
    EXPECT_NE(std::string(log, length).find("no storage credentials"), std::string::npos);
    EXPECT_EQ(store.counts().puts, 0);
}

TEST_F(UploadCacheTest, AVideoIsCompressedToSevenHundredTwentyOnceAndTheCopyServesTheRetry) {
    file("clip.mp4", bytesOf(4000));
    app.compressedBytes = bytesOf(409600 + 5000, 9);
    store.failPartOnce(2);
    auto clip = task("video:clip.mp4", CUploadTask::kVideo, 1920, 1080);
    clip.first->Start();
    ASSERT_TRUE(finish(clip.second));
    EXPECT_EQ(clip.second->last(), CBackgroundTask::kDone);
    ASSERT_EQ(app.transcodes.size(), 1u);
    EXPECT_EQ(app.transcodes[0].width, 720);
    EXPECT_EQ(app.transcodes[0].height, 404);
    EXPECT_EQ(store.object("videos", "clip.mp4"), app.compressedBytes);
    EXPECT_TRUE(clip.first->IsCompressed());
    EXPECT_EQ(clip.first->GetCompressedWidth(), 720);
    EXPECT_EQ(clip.first->GetCompressedHeight(), 404);
    EXPECT_EQ(clip.first->GetCompressedSize(), static_cast<int64_t>(app.compressedBytes.size()));
    EXPECT_EQ(clip.first->GetPriority(), CUploadTask::kCompressedPriority);
    // Stored: the compressed copy is no longer kept.
    EXPECT_TRUE(fs::is_empty(app.tmpDir + "cachefile"));
}

TEST_F(UploadCacheTest, AVideoOfUnknownSizeIsMeasuredBeforeItIsCompressed) {
    ASSERT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=1:size=1920x1080:rate=5", "-c:v",
                                   "mpeg4", app.folder + "wide.mp4"}));
    file("noise.mp4", bytesOf(3000));
    app.compressedBytes = bytesOf(2000, 5);
    auto wide = task("video:wide.mp4", CUploadTask::kVideo);
    auto noise = task("video:noise.mp4", CUploadTask::kVideo);
    wide.first->Start();
    ASSERT_TRUE(finish(wide.second));
    noise.first->Start();
    ASSERT_TRUE(finish(noise.second));
    EXPECT_EQ(wide.second->last(), CBackgroundTask::kDone);
    ASSERT_EQ(app.transcodes.size(), 1u);
    EXPECT_EQ(app.transcodes[0].width, 720);
    EXPECT_EQ(app.transcodes[0].height, 404);
    EXPECT_EQ(store.object("videos", "wide.mp4"), app.compressedBytes);
    // Not readable as media and no size given: sent as it is.
    EXPECT_EQ(noise.second->last(), CBackgroundTask::kDone);
    EXPECT_EQ(store.object("videos", "noise.mp4"), bytesOf(3000));
}

TEST_F(UploadCacheTest, AVideoGoesUpAsItIsWhileTheSessionTurnsCompressionOff) {
    app.transcodeRate = 0;
    file("plain.mp4", bytesOf(4000));
    auto clip = task("video:plain.mp4", CUploadTask::kVideo, 1920, 1080);
    clip.first->Start();
    ASSERT_TRUE(finish(clip.second));
    EXPECT_EQ(clip.second->last(), CBackgroundTask::kDone);
    EXPECT_TRUE(app.transcodes.empty());
    EXPECT_FALSE(clip.first->IsCompressed());
    EXPECT_EQ(store.object("videos", "plain.mp4"), bytesOf(4000));
}

}  // namespace
