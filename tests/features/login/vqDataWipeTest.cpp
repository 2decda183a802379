#include "features/login/vqDataWipe.h"

#include "engine/core/CCLayer.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    ASSERT_TRUE(app.SaveAccount("pupil01", "Pupil", "pupil123", "", 1001));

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
    EXPECT_EQ(app.GetSavedUserName(0), "");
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

}  // namespace
