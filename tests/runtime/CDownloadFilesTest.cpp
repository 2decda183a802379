#include "runtime/CDownloadFiles.h"

#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/runtime/DownloadFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the batch's events with their first parameter as a number, and may handle failures.
class BatchEvents : public cocos2d::CCObject {
public:
    bool OnBatchEvent(int id, void* p1, void*, void*) {
        events.emplace_back(
            id, id == CDownloadFiles::kProgress ? static_cast<int>(reinterpret_cast<intptr_t>(p1)) : 0);
        return id != CDownloadFiles::kTaskFailed || handleFailures;
    }
    bool has(int id) const {
        for (const auto& event : events)
            if (event.first == id)
                return true;
        return false;
    }
    std::vector<std::pair<int, int>> events;
    bool handleFailures = false;
};

class DownloadFilesTest : public ::testing::Test {
protected:
    DownloadFilesTest() : registeredApp(&app), registeredPlatform(&platform) {
        app.baseUrl = server.baseUrl();
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        folder = (harness.home().root() / "out").string() + "/";
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        batch->retain();
        batch->SetHandler(&events, event_selector(BatchEvents::OnBatchEvent), nullptr);
    }
    ~DownloadFilesTest() override {
        batch->release();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    std::string serveFile(int number) {
        std::string path = "/files/f" + std::to_string(number) + ".bin";
        vqtest::CannedReply reply;
        reply.body = "file number " + std::to_string(number);
        server.on("GET", path, reply);
        return server.baseUrl() + path;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    runtime_test::DownloadApp app;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedAppServices registeredApp;
    vqtest::ScopedService<CPlatformInterface> registeredPlatform;
    CDownloadFiles* batch = CDownloadFiles::create();
    BatchEvents events;
    std::string folder;
};

TEST_F(DownloadFilesTest, ThirtyFilesRunTenAtATimeAndReportFinishedFiles) {
    batch->SetFolder(folder.c_str());
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(batch->AddFile(serveFile(i).c_str(), nullptr));
    // The same URL again, in other letters, is kept once.
    std::string again = server.baseUrl() + "/FILES/F0.BIN";
    ASSERT_TRUE(batch->AddFile(again.c_str(), nullptr));
    ASSERT_EQ(30, batch->GetPendingCount());

    ASSERT_TRUE(batch->Start());
    EXPECT_EQ(10, batch->GetRunningCount());
    EXPECT_EQ(20, batch->GetPendingCount());
    EXPECT_TRUE(platform.busy);
    ASSERT_TRUE(harness.stepUntil([&] { return events.has(CDownloadFiles::kAllDone); }));

    ASSERT_EQ(31u, events.events.size());
    EXPECT_EQ(CDownloadFiles::kStarted, events.events.front().first);
    for (int n = 1; n < 30; ++n)
        EXPECT_EQ(std::make_pair(int(CDownloadFiles::kProgress), n * 100 / 30), events.events[n]);
    EXPECT_EQ(CDownloadFiles::kAllDone, events.events.back().first);
    EXPECT_EQ(30, batch->GetFinished());
    EXPECT_FALSE(platform.busy);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ("file number " + std::to_string(i),
                  harness.home().readFile("out/f" + std::to_string(i) + ".bin"));
}

TEST_F(DownloadFilesTest, AHandledFailureEndsTheBatch) {
    batch->SetFolder(folder.c_str());
    ASSERT_TRUE(batch->AddFile((server.baseUrl() + "/files/missing.bin").c_str(), nullptr));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(batch->AddFile(serveFile(i).c_str(), nullptr));
    events.handleFailures = true;
    ASSERT_TRUE(batch->Start());
    ASSERT_TRUE(harness.stepUntil([&] { return events.has(CDownloadFiles::kTaskFailed); }));
    EXPECT_FALSE(events.has(CDownloadFiles::kAllDone));
    EXPECT_EQ(0, batch->GetRunningCount());
    EXPECT_EQ(0, batch->GetPendingCount());
    EXPECT_FALSE(platform.busy);
}

}  // namespace
