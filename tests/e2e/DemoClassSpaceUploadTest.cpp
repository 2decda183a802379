/*
 * Carries picked files from the user's disk through the upload screen into the object store and
 * the platform's skydrive_files table. pick() writes a file and hands its path to the screen,
 * StartUploads() turns the picks into records of the transfer manager, and uploadsSettled() steps
 * until those records come to rest. Only then are the stored bytes and the table rows read. The
 * test loses one picked copy on the way and later uploads that file into the root folder.
 */
#include "app/public/CResourceRef.h"
#include "engine/core/CCDirector.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/CClassSpaceTransferScene.h"
#include "features/classspace/CClassSpaceUpload.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoClassSpaceShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "testing/SignedInScreenFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Uploads into class 601's space on the demo platform: the upload screen's picks, the transfer manager,
// the real upload cache into the demo's object store and the file service's registration.
class DemoClassSpaceUpload : public vqtest::DemoClassSpaceShell {
protected:
    void SetUp() override {
        DemoClassSpaceShell::SetUp();
        ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    }
    // gtest runs TearDown() before the fixture is destroyed, so the background thread is ended
    // while the object store and the platform still exist.
    void TearDown() override { CBackgroundThread::DestroyBackgroundThread(); }

    // A file of the user's computer, picked in the upload screen's file picker.
    void pick(CClassSpaceUpload* upload, const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = harness.home().root() / "Documents" / name;
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the screen gets the path.
        std::ofstream(path, std::ios::binary) << bytes;
        // Taken before the path is handed over: the second pick starts from 1 and waits for 2.
        const size_t before = upload->GetPicked().size();
        ASSERT_TRUE(upload->SetReturnFileName(path.c_str())) << name;
        ASSERT_TRUE(harness.stepUntil([&] { return upload->GetPicked().size() == before + 1; })) << name;
    }
    // The upload screen opened from the class space's upload button, on its kind "txt" (any file).
    CClassSpaceUpload* openUpload(CClassSpaceScene* screen) {
        screen->OnUploadClicked();
        harness.step();
        auto* kind = dynamic_cast<CLCBase*>(named("txt"));
        // ASSERT macros need a function that returns void, so this one uses EXPECT and returns
        // null, which the caller asserts on.
        EXPECT_NE(nullptr, kind);
        if (!kind)
            return nullptr;
        kind->event.Fire(CLCButton::kEventClicked, kind, nullptr);
        harness.step();
        auto* upload = dynamic_cast<CClassSpaceUpload*>(CEasyScene::GetCurrentScene());
        EXPECT_NE(nullptr, upload);
        return upload;
    }
    cocos2d::CCNode* named(const char* name) {
        return vqtest::FindNamed(harness.director().getRunningScene(), name);
    }
    // Every upload finished or stopped, the storage credentials fetched as the application's tick does.
    bool uploadsSettled(CClassSpaceManagement* manager, size_t count) {
        // The store is ticked inside the wait, since uploads need its credentials to go on. The
        // count comes first: with 2 expected, an empty list would otherwise pass the loop at once.
        // A record with a task number, or one in kTransferTransferred, is still under way. A
        // stopped one counts as settled, so callers check for kTransferFinished themselves.
        return harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            if (manager->Uploads().size() != count)
                return false;
            for (const auto& record : manager->Uploads()) {
                if (record->taskNo != 0 || record->state == kTransferTransferred)
                    return false;
            }
            return true;
        });
    }
    // Gives the resource id, which is also part of the object's key in the store; the tests read
    // an empty result as not registered. Folder 0 is the root of the space.
    std::string registeredIn(int folderId, const std::string& name) {
        return platform.db().selectOne(
            "SELECT res_id FROM skydrive_files WHERE zone_id = 601 AND folder_id = ? AND name = ?",
            {static_cast<int64_t>(folderId), name});
    }

    // The platform belongs to the base fixture, so it is built before the store that refers to it
    // and destroyed after it.
    vqtest::DemoObjectStore store{platform};
};

TEST_F(DemoClassSpaceUpload, ThreeFilesPickedOneVanishesTheOthersUploadAndPickedAgainItUploadsToo) {
    installTextTables(R"({"MsgStrings":{"msg_classspace_readfile_erro":"Not uploaded: %s"}})");
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    CClassSpaceScene* screen = openSpace(601);
    ASSERT_NE(nullptr, screen);
    screen->OnRowTapped(indexOf(screen, "Maths"));
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetCurrentFolder().folder_id == 9101 && listed(screen); }));

    CClassSpaceUpload* upload = openUpload(screen);
    ASSERT_NE(nullptr, upload);
    pick(upload, "Homework plan.txt", "Read pages 4 to 9.\n");
    pick(upload, "Spelling list.txt", "apple\nbanana\ncherry\n");
    pick(upload, "Quiz.txt", "1. What is 2+2?\n");
    // A fatal assertion inside pick() ends only that call, so the count is asserted here before
    // the third pick is read by index.
    ASSERT_EQ(3u, upload->GetPicked().size());
    // The quiz's copy is gone before the upload starts.
    const std::string quiz = upload->GetPicked()[2].reference;
    // Only the picked copy is removed; the file under Documents stays.
    std::filesystem::remove(CResourceRef("imfile", quiz.c_str()).GetLocalPath());

    upload->StartUploads();
    // No step lies between the start and this check: the box must be up when StartUploads()
    // returns.
    ASSERT_FALSE(dialogs.boxTexts().empty());
    EXPECT_EQ("Not uploaded: Quiz.txt", dialogs.boxTexts().back());
    dialogs.press(vqAnswers::kOk);
    // The screen closed on the transfer list's upload tab.
    ASSERT_TRUE(harness.stepUntil([&] {
        auto* list = dynamic_cast<CClassSpaceTransferScene*>(CEasyScene::GetCurrentScene());
        return list && list->GetTab() == vqClassSpaceTransferRows::kUploadTab;
    }));
    CClassSpaceManagement* manager = CClassSpaceManagement::Current();
    ASSERT_NE(nullptr, manager);
    // Two, not three: the file that could not be read gets no upload record.
    ASSERT_TRUE(uploadsSettled(manager, 2));
    for (const auto& record : manager->Uploads())
        EXPECT_EQ(kTransferFinished, record->state) << record->fileName;
    const std::string plan = registeredIn(9101, "Homework plan.txt");
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ("Read pages 4 to 9.\n", store.object("imfile:" + plan + ".txt").value_or("<missing>"));
    EXPECT_FALSE(registeredIn(9101, "Spelling list.txt").empty());
    EXPECT_TRUE(registeredIn(9101, "Quiz.txt").empty());

    // Back in the file view the class's root is listed afresh; picked again there, the quiz uploads too.
    manager->ShowScene(CClassSpaceManagement::kFileView);
    ASSERT_TRUE(
        harness.stepUntil([&] { return screen->GetCurrentFolder().folder_id == 0 && listed(screen); }));
    upload = openUpload(screen);
    ASSERT_NE(nullptr, upload);
    pick(upload, "Quiz.txt", "1. What is 2+2?\n");
    upload->StartUploads();
    // The two earlier records stay in the list, so the new upload makes three.
    ASSERT_TRUE(uploadsSettled(manager, 3));
    for (const auto& record : manager->Uploads())
        EXPECT_EQ(kTransferFinished, record->state) << record->fileName << " " << record->failure;
    EXPECT_FALSE(registeredIn(0, "Quiz.txt").empty());
    manager->ShowScene(CClassSpaceManagement::kFileView);
    harness.step();
    closeSpace(screen);
}

}  // namespace
