#include "features/login/wipe/vqDataWipe.h"

#include "engine/core/CCLayer.h"
#include "runtime/CBackgroundTask.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqJobCache.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// Stands for the login screen that asked for the wipe.
class WipeCaller : public cocos2d::CCLayer {
public:
    CREATE_FUNC(WipeCaller);
    void OnWiped(bool wiped) { answers.push_back(wiped); }
    std::vector<bool> answers;
};

class DataWipe : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch());
        std::string folder = app.GetRootDir();
        while (!folder.empty() && folder.back() == '/')
            folder.pop_back();
        root = folder;
        caller = WipeCaller::create();
        caller->retain();
    }
    ~DataWipe() override { CC_SAFE_RELEASE(caller); }

    bool wipe() {
        return vqDataWipe::Start(caller, datawiped_selector(WipeCaller::OnWiped));
    }

    fs::path root;
    WipeCaller* caller = nullptr;
};

TEST_F(DataWipe, EmptiesTheDataFolderAndTheSavedAccountsButNotWhatLinksPointTo) {
    harness.home().writeFile("outside/keep.txt", "keep");
    fs::create_directories(root / "share/user/1001/deep");
    std::FILE* file = std::fopen((root / "share/user/1001/deep/cache.json").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    fs::permissions(root / "share/user/1001/deep/cache.json", fs::perms::owner_read);
    fs::create_directory_symlink(harness.home().root() / "outside", root / "share/linked");
    ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("pupil01", "Pupil", "pupil123", "", 1001));

    ASSERT_TRUE(wipe());
    EXPECT_TRUE(dialogs.waitingShown);
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->answers.empty(); }));
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
    EXPECT_FALSE(dialogs.waitingShown);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_mysetup_clearalldata_finish");

    ASSERT_TRUE(fs::is_directory(fs::symlink_status(root)));
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_EQ(fs::status(root).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(harness.home().readFile("outside/keep.txt"), "keep");
    EXPECT_EQ(app.GetSavedAccounts()->GetSavedUserName(0), "");
}

TEST_F(DataWipe, RefusesFoldersThatAreNoDataRoot) {
    harness.home().writeFile("plain.txt", "x");
    fs::create_directories(harness.home().root() / "real");
    fs::create_directory_symlink(harness.home().root() / "real", harness.home().root() / "alias");
    struct Case {
        std::string folder;
        bool wipeable;
    };
    std::vector<Case> cases = {
        {"", false},
        {"/", false},
        {"//", false},
        {(harness.home().root() / "plain.txt").string(), false},
        {(harness.home().root() / "alias").string(), false},
        {(harness.home().root() / "alias/").string(), false},
        {(harness.home().root() / "missing").string(), false},
        {(harness.home().root() / "real/").string(), true},
    };
    if (const char* home = std::getenv("HOME"); home && fs::is_directory(home))
        cases.push_back({std::string(home) + "/", false});
    for (const Case& c : cases)
        EXPECT_EQ(vqClearAllDataThread::IsWipeableRoot(c.folder), c.wipeable) << c.folder;
}

TEST_F(DataWipe, ARootThatIsALinkStartsNothingAndLeavesNoWaitingBox) {
    const fs::path moved = harness.home().root() / "elsewhere";
    fs::rename(root, moved);
    fs::create_directory_symlink(moved, root);
    EXPECT_FALSE(wipe());
    EXPECT_FALSE(dialogs.waitingShown);
    harness.steps(3);
    EXPECT_TRUE(caller->answers.empty());
    EXPECT_TRUE(fs::exists(moved));
}

// Keeps every download it is given in transfer until the test ends it, as a cache's thread would.
class HeldTransfers : public vqJobCache {
public:
    void SetOwner(CBackgroundThread* owner) override { owner_ = owner; }
    bool Add(CBackgroundTask*, int jobId, void*) override {
        held = jobId;
        return true;
    }
    void finish() { owner_->RemoveRunningJob(held, true); }
    std::atomic<int> held{0};

private:
    CBackgroundThread* owner_ = nullptr;
};

class Transfer : public CBackgroundTask {
public:
    Transfer() { m_nKind = kDownload; }
    bool Prepare() override { return true; }
    void OnReport(int, void*) {}
};

// The application's transfers run on a background thread whose download cache the test holds.
class DataWipeBesideATransfer : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        auto cache = std::make_unique<HeldTransfers>();
        transfers = cache.get();
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::move(cache), nullptr));
        ASSERT_NO_FATAL_FAILURE(launch());
        root = app.GetRootDir();
        caller = WipeCaller::create();
        caller->retain();
        task = new Transfer();
        CBackgroundThread::GetInstance()->Submit(CBackgroundThread::kDownloadJob, task,
                                                 job_selector(Transfer::OnReport), nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return transfers->held.load() != 0; }));
        ASSERT_TRUE(app.GetSavedAccounts()->SaveAccount("pupil01", "Pupil", "pupil123", "", 1001));
        fs::create_directories(root / "share/downloads");
        std::FILE* file = std::fopen((root / "share/downloads/lesson.part").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    ~DataWipeBesideATransfer() override {
        CC_SAFE_RELEASE(caller);
        CC_SAFE_RELEASE(task);
        CBackgroundThread::DestroyBackgroundThread();
    }

    fs::path root;
    HeldTransfers* transfers = nullptr;
    WipeCaller* caller = nullptr;
    Transfer* task = nullptr;
};

TEST_F(DataWipeBesideATransfer, TheWipeWaitsForTheTransferAndTheTransfersGoOnAfterIt) {
    ASSERT_TRUE(vqDataWipe::Start(caller, datawiped_selector(WipeCaller::OnWiped)));
    harness.advance(2);
    EXPECT_TRUE(fs::exists(root / "share/downloads/lesson.part")) << "nothing goes while the transfer writes";
    EXPECT_TRUE(caller->answers.empty());
    EXPECT_TRUE(dialogs.waitingShown);

    transfers->finish();
    ASSERT_TRUE(harness.stepUntil([&] { return !caller->answers.empty(); }));
    EXPECT_EQ(caller->answers, std::vector<bool>{true});
    EXPECT_TRUE(fs::is_empty(root));
    EXPECT_FALSE(CBackgroundThread::GetInstance()->IsPauseRequested()) << "transfers are taken again";
}

TEST_F(DataWipeBesideATransfer, ATransferThatDoesNotEndKeepsTheDataAndTheFailureIsShown) {
    ASSERT_TRUE(vqDataWipe::Start(caller, datawiped_selector(WipeCaller::OnWiped)));
    ASSERT_TRUE(harness.stepUntil([&] {
        harness.advance(0.5f);
        return !caller->answers.empty();
    }));
    EXPECT_EQ(caller->answers, std::vector<bool>{false});
    EXPECT_TRUE(fs::exists(root / "share/downloads/lesson.part"));
    EXPECT_NE(app.GetSavedAccounts()->GetSavedUserName(0), "") << "the saved accounts stay too";
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_mysetup_clearalldata_failed");
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_FALSE(CBackgroundThread::GetInstance()->IsPauseRequested());
    transfers->finish();
}

}  // namespace
