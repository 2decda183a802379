/*
 * Checks how a smaller copy of a picture is chosen for a display box, and where the download task
 * then gets it: from a reduced file on disk, by shrinking a full-size file on disk, or from the
 * server. The fixture joins a fake HTTP server, an app with its own folders, the background thread
 * and one task that reports to an event recorder. Its tests put files or replies in place, call
 * InitImage and then Start, and compare the events, the task's URL, the disk and the server's
 * request log.
 */
#include "runtime/CDownloadImageTask.h"

#include "engine/core/CCImage.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqReducedSize.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/runtime/DownloadFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// Halving goes on while both sides stay at nine tenths of the box or more. For 2048x2048 in
// 300x300 the limit is 270: 1024 and 512 pass, 256 does not, so the copy is 512x512 after two
// halvings.
TEST(ReducedSize, HalvesWhileTheCopyStillFillsNineTenthsOfTheBox) {
    struct Case {
        int width, height, maxWidth, maxHeight;
        bool reduced;
        // The level counts down as the copy shrinks: one halving gives 3, two give 2, three give
        // 1. It becomes the suffix of the file name, before the extension if there is one.
        int outWidth, outHeight, level;
        const char* name;
        const char* outName;
    } cases[] = {
        {1000, 800, 200, 200, false, 0, 0, 0, "a.jpg", ""},  // no side reaches 1024
        {2048, 2048, 300, 300, true, 512, 512, 2, "a.jpg", "a_2.jpg"},
        {4000, 3000, 1000, 1000, true, 2000, 1500, 3, "photo.jpg", "photo_3.jpg"},
        {1200, 800, 1000, 600, false, 0, 0, 0, "a.jpg", ""},  // half the width is below nine tenths
        {8192, 8192, 100, 100, true, 1024, 1024, 1, "noext", "noext_1"},  // three halvings at most
        {4096, 4096, 2048, 100, false, 0, 0, 0, "a.jpg", ""},             // a box past 1024
        {4096, 4096, 0, 100, false, 0, 0, 0, "a.jpg", ""},
        {500, 4096, 600, 100, false, 0, 0, 0, "a.jpg", ""},  // not larger than the box both ways
        {-4096, -4096, 100, 100, false, 0, 0, 0, "a.jpg", ""},
        {4096, 4096, -100, 100, false, 0, 0, 0, "a.jpg", ""},
        {0x7fffffff, 0x7fffffff, 1000, 1000, true, 0x0fffffff, 0x0fffffff, 1, "a.jpg", "a_1.jpg"},
    };
    for (const Case& c : cases) {
        // The outputs start with values no case expects, so a refused size must still write zeros
        // and an empty name to pass.
        int width = -1, height = -1, level = -1;
        std::string name = "x";
        EXPECT_EQ(c.reduced, ComputeReducedSize(c.name, c.width, c.height, c.maxWidth, c.maxHeight, &width,
                                                &height, &name, &level))
            << c.width << "x" << c.height << " in " << c.maxWidth << "x" << c.maxHeight;
        EXPECT_EQ(c.outWidth, width);
        EXPECT_EQ(c.outHeight, height);
        EXPECT_EQ(c.level, level);
        EXPECT_EQ(c.outName, name);
    }
}

class DownloadImageTest : public ::testing::Test {
protected:
    DownloadImageTest() : registered(&app) {
        app.baseUrl = server.baseUrl();
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        app.downloadDir = (harness.home().root() / "download").string() + "/";
        fs::create_directories(app.downloadDir);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. The thread takes ownership of the cache.
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        // The fixture holds its own reference across frames; the destructor gives it back.
        task->retain();
        task->SetHandler(&events, event_selector(runtime_test::TaskEvents::OnTaskEvent), nullptr);
    }
    // The task is let go and a frame is run while the background thread still exists. The members,
    // among them the event recorder and the app, are destroyed only after this body.
    ~DownloadImageTest() override {
        task->release();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // A failed ASSERT here leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test too.
    void writePicture(const fs::path& path, int width, int height) {
        cocos2d::image::Pixels pixels;
        pixels.width = width;
        pixels.height = height;
        // Four bytes per pixel; the cast comes first so that the product is computed in size_t,
        // not int.
        pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
        cocos2d::CCImage picture;
        ASSERT_TRUE(picture.initWithPixels(pixels, false));
        ASSERT_TRUE(picture.saveToFile(path.c_str()));
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    // Declared before the registration, which takes its address, so it is built earlier and
    // destroyed later.
    runtime_test::DownloadApp app;
    vqtest::ScopedAppServices registered;
    CDownloadImageTask* task = CDownloadImageTask::create();
    runtime_test::TaskEvents events;
};

// False from Start is no failure here: the handler has already been told kDone, no job id was
// given out, and the URL now names the reduced copy. The file is found by its name alone, since
// its ten bytes are no picture.
TEST_F(DownloadImageTest, ReducedCopyOnDiskIsDoneWithoutAJob) {
    harness.home().writeFile("download/pic_2.png", "small copy");
    ASSERT_TRUE(task->InitImage("files/pic.png", 300, 300, 2048, 2048));
    EXPECT_FALSE(task->Start());
    EXPECT_EQ(CBackgroundTask::kDone, events.last());
    EXPECT_EQ(0, task->GetJobId());
    EXPECT_EQ("files/pic_2.png", task->GetUrl());
    EXPECT_EQ(10, task->GetTotalLength());
    EXPECT_TRUE(server.requests().empty());
}

// 1024 halves once to 512, and 256 would fall below 270, hence level 3 and the name big_3.png.
TEST_F(DownloadImageTest, FullSizePictureOnDiskIsReducedLocally) {
    ASSERT_NO_FATAL_FAILURE(writePicture(fs::path(app.downloadDir) / "big.png", 1024, 1024));
    ASSERT_TRUE(task->InitImage("files/big.png", 300, 300, 1024, 1024));
    EXPECT_FALSE(task->Start());
    EXPECT_EQ(CBackgroundTask::kDone, events.last());
    EXPECT_EQ("files/big_3.png", task->GetUrl());
    cocos2d::CCImage reduced;
    ASSERT_TRUE(reduced.initWithImageFile((app.downloadDir + "big_3.png").c_str()));
    EXPECT_EQ(512, reduced.getWidth());
    EXPECT_EQ(512, reduced.getHeight());
    EXPECT_TRUE(server.requests().empty());
}

// A reduced copy that cannot be written leaves the full-size picture to show; only one that cannot be read
// is fetched again.
TEST_F(DownloadImageTest, FullSizePictureIsKeptUnlessItCannotBeRead) {
    // The copy's name ("…_3.png") is one byte past what the file system takes.
    std::string name = std::string(251, 'p') + ".png";
    ASSERT_NO_FATAL_FAILURE(writePicture(fs::path(app.downloadDir) / "short.png", 1024, 1024));
    fs::rename(fs::path(app.downloadDir) / "short.png", fs::path(app.downloadDir) / name);
    ASSERT_TRUE(task->InitImage(("files/" + name).c_str(), 300, 300, 1024, 1024));
    EXPECT_FALSE(task->Start());
    EXPECT_EQ(CBackgroundTask::kDone, events.last());
    EXPECT_EQ("files/" + name, task->GetUrl());
    EXPECT_TRUE(fs::is_regular_file(fs::path(app.downloadDir) / name));
    EXPECT_TRUE(server.requests().empty());

    // Bytes that cannot be decoded make the local reduction fail. The file is then deleted and
    // Start returns true, as a download is now needed.
    harness.home().writeFile("download/bad.png", "not a picture");
    CDownloadImageTask* second = CDownloadImageTask::create();
    second->retain();
    ASSERT_TRUE(second->InitImage("files/bad.png", 300, 300, 1024, 1024));
    EXPECT_TRUE(second->Start());
    EXPECT_FALSE(fs::exists(fs::path(app.downloadDir) / "bad.png"));
    // The job is still under way, so it is cancelled before the last use of the task.
    second->Cancel();
    second->release();
}

// Only the full-size path has a reply. Its bytes are stored under the reduced name, where a later
// lookup for the same box would find them.
TEST_F(DownloadImageTest, MissingReducedCopyFetchesTheFullSizeOnce) {
    vqtest::CannedReply full;
    full.body = "full size bytes";
    server.on("GET", "/files/photo.png", full);
    ASSERT_TRUE(task->InitImage("files/photo.png", 300, 300, 2048, 2048));
    ASSERT_TRUE(task->Start());
    ASSERT_TRUE(harness.stepUntil([&] { return events.ended(); }));
    EXPECT_EQ(CBackgroundTask::kDone, events.last());
    EXPECT_EQ("full size bytes", harness.home().readFile("download/photo_2.png"));
    auto requests = server.requests();
    // The reduced name is asked for first, then the full size; the third request is the GET that
    // brings the body.
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("/files/photo_2.png", requests[0].path);
    EXPECT_EQ("/files/photo.png", requests[1].path);
    EXPECT_EQ("GET", requests[2].method);
}

}  // namespace
