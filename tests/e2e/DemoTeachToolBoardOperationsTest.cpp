#include "features/teachtool/board/files/CSelectWBFile.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "features/teachtool/netdisk/CNDFileInfo.h"
#include "features/teachtool/netdisk/CNDTaskNameID.h"
#include "features/teachtool/netdisk/CVQNetDisk.h"
#include "features/teachtool/settings/CTTDrawInfo.h"

#include "app/public/CResourceRef.h"
#include "engine/core/CCTextureCache.h"
#include "engine/gl/GlRenderer.h"
#include "features/teachtool/board/objects/CTTDrawObjectSprite.h"
#include "ui/drawing/board/CDrawView.h"
#include "runtime/vqTextTables.h"
#include "testing/OffscreenGl.h"
#include "tests/e2e/DemoNoticesShell.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/features/teachtool/view/StrokePanels.h"
#include "ui/widgets/popups/CMsgBox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A teacher's whiteboard leaves the board for the own network disk and for the class on the demo platform,
// with the boards, thumbnails and pictures rendered offscreen.
class DemoTeachToolBoardOperations : private vqtest::OffscreenGl, public vqtest::DemoNoticesShell {
protected:
    void SetUp() override {
        DemoNoticesShell::SetUp();
        ASSERT_TRUE(context) << error;
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
    }
    void TearDown() override {
        harness.step();
        if (menu) {
            menu->Close();
            menu->release();
        }
        harness.director().setRenderer(nullptr);
    }
    void draw() {
        CTTWhiteBoardView* board = scene->GetCurrentBoard();
        const cocos2d::CCPoint o = board->getContentOffset();
        board->AdoptStroke(whiteboard_test::panelWithLines(2), cocos2d::CCPoint(-o.x + 80, -o.y + 80));
    }
    // Until the disk has nothing left to do and the waiting box has gone, as the program's frames would.
    bool diskIdle() {
        CVQNetDisk* disk = menu->GetDrawInfo().GetNetDisk();
        return harness.stepUntil([&] {
            vqtest::DemoObjectStore::tick(*stores);
            return disk && disk->GetPendingCount() == 0 && disk->GetRunningCount() == 0 &&
                   !dialogs.IsWaitingBoxShown();
        });
    }
    bool pickerOpen() {
        return scene->OnBoardCommand(9022, nullptr, nullptr, nullptr) &&
               harness.stepUntil([&] { return scene->GetFilePicker() != nullptr; });
    }
    std::vector<CNDFileInfo*> pickerFiles() {
        std::vector<CNDFileInfo*> files;
        for (const auto& month : scene->GetFilePicker()->GetGroups())
            files.insert(files.end(), month.begin(), month.end());
        return files;
    }
    std::string lastMessage() {
        const auto boxes = CMsgBox::GetOpenBoxes();
        return boxes.empty() ? std::string() : boxes.back()->message;
    }
    int64_t count(const char* sql) { return demo::DemoDatabase::toInt(platform.db().selectOne(sql, {}, "0")); }

    // Folder ids of an earlier test name folders of another platform.
    CNDTaskNameID::ScopedRun freshRun;
    vqtest::DemoObjectStore objects{platform};
    CTeachToolMenu* menu = nullptr;
    CTTWhiteBoardScene* scene = nullptr;
};

TEST_F(DemoTeachToolBoardOperations, ATeacherSavesOpensAndPublishesBoards) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    menu = new CTeachToolMenu();
    // The class the teacher picks on the menu's class bar.
    menu->SetClass(601);
    harness.director().runWithScene(cocos2d::CCScene::create());
    scene = CTTWhiteBoardScene::create();
    ASSERT_NE(scene, nullptr);
    cocos2d::CCScene* holder = cocos2d::CCScene::create();
    holder->addChild(scene);
    harness.director().pushScene(holder);
    harness.step();

    // Saved twice: the second save replaces the first on the disk.
    draw();
    ASSERT_TRUE(scene->OnBoardCommand(9012, nullptr, nullptr, nullptr));
    ASSERT_TRUE(diskIdle());
    EXPECT_EQ(lastMessage(), GetMsgString("@nd_addfile_ok", ""));
    const std::string first = scene->GetNetFileRef();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(objects.object(first).has_value());
    draw();
    ASSERT_TRUE(scene->OnBoardCommand(9012, nullptr, nullptr, nullptr));
    ASSERT_TRUE(diskIdle());
    const std::string second = scene->GetNetFileRef();
    EXPECT_NE(second, first);

    ASSERT_TRUE(pickerOpen());
    std::vector<CNDFileInfo*> files = pickerFiles();
    ASSERT_EQ(files.size(), 1u) << "the older version is gone";
    EXPECT_EQ(files[0]->resId, second);

    // Appended: the set grows, and the next save would still replace the file the set came from.
    EXPECT_TRUE(scene->OnFilePickerEvent(CSelectWBFile::kEventAppend, files[0], nullptr, nullptr));
    EXPECT_EQ(scene->GetFilePicker(), nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return scene->GetBoards().size() == 2; }));
    EXPECT_EQ(scene->GetNetFileRef(), second);

    // Shown in the file manager: the downloaded file itself.
    ASSERT_TRUE(pickerOpen());
    files = pickerFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(scene->OnFilePickerEvent(CSelectWBFile::kEventDownload, files[0], nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] { return !platformServices.shownInFileManager.empty(); }));
    EXPECT_NE(scene->GetFilePicker(), nullptr) << "the picker stays";

    // Removed from the disk, and from the picker.
    EXPECT_TRUE(scene->OnFilePickerEvent(CSelectWBFile::kEventDelete, files[0], nullptr, nullptr));
    ASSERT_TRUE(diskIdle());
    ASSERT_NE(scene->GetFilePicker(), nullptr);
    EXPECT_TRUE(pickerFiles().empty());

    // Published to the class as a notice.
    const int64_t notices = count("SELECT COUNT(*) FROM homework WHERE owner_id = 1001 AND hw_type = 1");
    ASSERT_TRUE(menu->GetDrawInfo().PublishPicture(scene->GetCurrentBoard()->RenderViewToSprite()));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return lastMessage() == "文件已下发至学习/通知" || lastMessage() == "下发失败";
    }));
    EXPECT_EQ(lastMessage(), "文件已下发至学习/通知");
    EXPECT_EQ(count("SELECT COUNT(*) FROM homework WHERE owner_id = 1001 AND hw_type = 1"), notices + 1);
    EXPECT_EQ(platform.db().selectOne("SELECT c.class_id FROM homework h JOIN homework_classes c ON "
                                      "c.homework_id = h.id WHERE h.name LIKE '课堂板书 %' ORDER BY h.id DESC",
                                      {}, ""),
              "601");
}

// The teacher writes with the pen, puts a picture on the board and saves the set to the disk; opened again
// on a computer without the picture, the set fetches it first and the picture is on the board again.
TEST_F(DemoTeachToolBoardOperations, AnOpenedSetFetchesItsPicturesFirst) {
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    menu = new CTeachToolMenu();
    harness.director().runWithScene(cocos2d::CCScene::create());
    scene = CTTWhiteBoardScene::create();
    ASSERT_NE(scene, nullptr);
    cocos2d::CCScene* holder = cocos2d::CCScene::create();
    holder->addChild(scene);
    harness.director().pushScene(holder);
    harness.step();

    CTTWhiteBoardView* board = scene->GetCurrentBoard();
    ASSERT_TRUE(board->OnCommand(2000, reinterpret_cast<void*>(intptr_t{2001}), nullptr, nullptr));
    const cocos2d::CCPoint corner = board->convertToWorldSpace(cocos2d::CCPoint(0, 0));
    harness.touchBegin(corner + cocos2d::CCPoint(100, 100));
    harness.touchMove(corner + cocos2d::CCPoint(160, 140));
    harness.touchEnd(corner + cocos2d::CCPoint(220, 180));
    ASSERT_TRUE(harness.stepUntil([&] { return board->GetStrokePanels().size() == 1; }));
    ASSERT_TRUE(board->InsertPictureNode(cocos2d::CCSprite::create("ui/teachtool/new/erase/brush.png")));

    ASSERT_TRUE(scene->OnBoardCommand(9012, nullptr, nullptr, nullptr));
    ASSERT_TRUE(diskIdle());
    EXPECT_EQ(lastMessage(), GetMsgString("@nd_addfile_ok", ""));
    auto* picture = dynamic_cast<CTTDrawObjectSprite*>(board->GetObjects().at(0));
    ASSERT_NE(picture, nullptr);
    ASSERT_FALSE(picture->resource.empty());

    // The picture's local copy is gone, as on another computer.
    const std::string local = CResourceRef(picture->resource.c_str()).GetLocalPath();
    cocos2d::CCTextureCache::sharedTextureCache()->removeTextureForKey(local.c_str());
    std::filesystem::remove(local);
    ASSERT_TRUE(pickerOpen());
    std::vector<CNDFileInfo*> files = pickerFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string saved = files[0]->resId;
    EXPECT_TRUE(scene->OnFilePickerEvent(CSelectWBFile::kEventOpen, files[0], nullptr, nullptr));
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return scene->GetCurrentBoard() != board && !dialogs.IsWaitingBoxShown();
    }));
    CTTWhiteBoardView* opened = scene->GetCurrentBoard();
    ASSERT_EQ(opened->GetObjects().size(), 1u) << "the picture was fetched before the board was read";
    EXPECT_TRUE(std::filesystem::exists(local));
    ASSERT_EQ(opened->GetStrokePanels().size(), 1u);
    harness.step();
    EXPECT_NE(opened->GetStrokePanels()[0]->GetCanvas(), nullptr) << "the pen's stroke is drawn again";
    EXPECT_EQ(scene->GetNetFileRef(), saved);
}

}  // namespace
