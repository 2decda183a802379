/*
 * Runs batches of downloads against a fake HTTP server and checks their events, their counts and
 * where the files land. Files are added with an optional name, Start sends off up to ten at once,
 * and the harness steps bring the events that the tests wait for. The handler's answer to a failed
 * task matters, since accepting the failure ends the whole batch. The last test starts a single
 * task without a batch, to check that the task refuses a bad name by itself.
 */
#include "runtime/CDownloadFiles.h"

#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadTask.h"
#include "runtime/vqDownloadCache.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/runtime/DownloadFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the batch's events with their first parameter as a number, and may handle failures.
class BatchEvents : public cocos2d::CCObject {
public:
    // The first parameter is read as a number for progress events only; the others are stored with
    // 0.
    bool OnBatchEvent(int id, void* p1, void*, void*) {
        events.emplace_back(
            id, id == CDownloadFiles::kProgress ? static_cast<int>(reinterpret_cast<intptr_t>(p1)) : 0);
        // Answers true to everything but a failed task, where the test chooses through
        // handleFailures.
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
        // Ends in a slash because the tests append file names to it directly.
        folder = (harness.home().root() / "out").string() + "/";
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        // create gives no lasting reference, so the batch is retained here to survive the harness
        // steps, and released in the destructor.
        batch->retain();
        batch->SetHandler(&events, event_selector(BatchEvents::OnBatchEvent), nullptr);
    }
    ~DownloadFilesTest() override {
        batch->release();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // Each number has its own path and body, so a file saved under the wrong name shows up in its
    // contents.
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
    // A repeated address still returns true but isn't queued, so the count below is 30 and not 31.
    ASSERT_TRUE(batch->AddFile(again.c_str(), nullptr));
    ASSERT_EQ(30, batch->GetPendingCount());

    ASSERT_TRUE(batch->Start());
    // No step has run since Start, so no file can have finished: ten run and twenty wait.
    EXPECT_EQ(10, batch->GetRunningCount());
    EXPECT_EQ(20, batch->GetPendingCount());
    EXPECT_TRUE(platform.busy);
    ASSERT_TRUE(harness.stepUntil([&] { return events.has(CDownloadFiles::kAllDone); }));

    // One start, 29 progress events and one end make 31.
    ASSERT_EQ(31u, events.events.size());
    EXPECT_EQ(CDownloadFiles::kStarted, events.events.front().first);
    // Index 0 holds the start event, so event n belongs to the nth finished file. The division
    // drops the fraction: 1 gives 3 and 29 gives 96. The thirtieth file brings the end event
    // instead of a progress of 100.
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
    // The server has no reply for this file. Added first of 13, it is among the ten that start at
    // once, so others are running and waiting when it fails.
    ASSERT_TRUE(batch->AddFile((server.baseUrl() + "/files/missing.bin").c_str(), nullptr));
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(batch->AddFile(serveFile(i).c_str(), nullptr));
    events.handleFailures = true;
    ASSERT_TRUE(batch->Start());
    ASSERT_TRUE(harness.stepUntil([&] { return events.has(CDownloadFiles::kTaskFailed); }));
    EXPECT_FALSE(events.has(CDownloadFiles::kAllDone));
    // Accepting the failure drops the running files as well as the waiting ones.
    EXPECT_EQ(0, batch->GetRunningCount());
    EXPECT_EQ(0, batch->GetPendingCount());
    EXPECT_FALSE(platform.busy);
}

// Whatever folders, drive or climbing a name brings, the file lands under its base name in the batch's
// folder, never at the URL's cache path.
TEST_F(DownloadFilesTest, ANameFromOutsideLandsUnderItsBaseNameInTheFolder) {
    const std::string absolute = (harness.home().root() / "elsewhere" / "a.txt").string();
    const char* const names[] = {"../a.txt", "..\\a.txt", absolute.c_str(), "sub/../../a.txt", "C:\\x\\a.txt",
                                 "C:a.txt"};
    batch->SetFolder(folder.c_str());
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A leftover end event would make the wait below return at once.
        events.events.clear();
        // Removed so that the file read below must come from this round.
        std::filesystem::remove(folder + "a.txt");
        // The address is the same in each round; it is accepted again because the previous batch
        // has ended.
        ASSERT_TRUE(batch->AddFile(serveFile(1).c_str(), name));
        ASSERT_TRUE(batch->Start());
        ASSERT_TRUE(harness.stepUntil([&] { return events.has(CDownloadFiles::kAllDone); }));
        EXPECT_FALSE(events.has(CDownloadFiles::kTaskFailed));
        EXPECT_EQ("file number 1", harness.home().readFile("out/a.txt"));
        // f1.bin is the name from the address, which must not be used when a name was given.
        EXPECT_FALSE(std::filesystem::exists(folder + "f1.bin"));
        EXPECT_FALSE(std::filesystem::exists(absolute));
        // This is where ../a.txt would land if it were simply appended to the folder.
        EXPECT_FALSE(std::filesystem::exists(harness.home().root() / "a.txt"));
    }
}

TEST_F(DownloadFilesTest, ANameWithNothingLeftIsRefused) {
    batch->SetFolder(folder.c_str());
    // Each of these is empty or just a parent step once folders and drive are cut off. AddFile
    // then refuses the file instead of falling back to the name in the address.
    for (const char* name : {"..", "sub/", "C:", "..\\"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(batch->AddFile(serveFile(1).c_str(), name));
    }
    EXPECT_EQ(0, batch->GetPendingCount());
}

// A task whose name its folder refuses fails instead of saving the file somewhere else and calling it done.
TEST_F(DownloadFilesTest, ATaskWhoseNameIsRefusedFails) {
    runtime_test::TaskEvents states;
    auto* task = CDownloadTask::create();
    task->Init(serveFile(1).c_str());
    task->SetFolder(folder);
    // Given straight to the task, so AddFile has no chance to cut it down to a.txt first.
    task->SetResourceText("../a.txt");
    task->SetHandler(&states, event_selector(runtime_test::TaskEvents::OnTaskEvent), nullptr);
    EXPECT_FALSE(task->Start());
    EXPECT_EQ(CBackgroundTask::kFailed, states.last());
    harness.step();
    // Neither the name from the address nor the climbing one may appear on disk.
    EXPECT_FALSE(std::filesystem::exists(folder + "f1.bin"));
    EXPECT_FALSE(std::filesystem::exists(harness.home().root() / "a.txt"));
}

}  // namespace
