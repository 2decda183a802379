/*
 * Runs the picture picker through its global parameters: a byte-packed picture list and a maximum
 * go in, and the picked paths come back in a third. Both inputs have to be set before create(),
 * which yields null when the list is empty or the maximum is absent. A created picker is pushed
 * inside a scene, and the tests then open a folder, set check boxes, raise the grid's event by
 * hand and finish.
 */
#include "ui/scene/viewers/CSelectMultiImage.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/CheckBox.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ViewerScreens.h"
#include "tests/ui/ProgramScreenTest.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/drawing/views/CImageInfoForPickPicture.h"
#include "ui/scene/viewers/CImageViewScene.h"
#include "ui/widgets/views/CGridView.h"
#include "ui/widgets/views/CImageListView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picked {
    int time;
    std::string path;
    std::string folder;
};

// The platform's picture list: a 4-byte value, then per picture a non-zero byte and {id, time (big
// endian), path, name, folder (zero-terminated)}.
std::vector<unsigned char>* PictureList(const std::vector<Picked>& pictures) {
    auto* buffer = new std::vector<unsigned char>{0, 0, 0, 0};
    int id = 1;
    for (const Picked& picture : pictures) {
        buffer->push_back(1);
        // The id counts up from 1 in list order and is written before the time, high byte first: a
        // time of 300 becomes 0, 0, 1, 44.
        for (int value : {id++, picture.time})
            for (int shift = 24; shift >= 0; shift -= 8)
                buffer->push_back(static_cast<unsigned char>(value >> shift));
        for (const std::string& text : {picture.path, std::string("name"), picture.folder}) {
            buffer->insert(buffer->end(), text.begin(), text.end());
            buffer->push_back(0);
        }
    }
    // A zero where the next picture's non-zero byte would stand ends the list; with no pictures
    // the buffer is five zero bytes.
    buffer->push_back(0);
    return buffer;
}

class SelectMultiImageTest : public ProgramScreenTest {
protected:
    void TearDown() override {
        ProgramScreenTest::TearDown();
        // The result string stays in its parameter after Finish(), so it is freed here and the
        // entry removed. Deleting null does nothing, which covers tests without a result.
        delete static_cast<std::string*>(GetGlobalParam(CSelectMultiImage::kResultParam));
        RemoveGlobalParam(CSelectMultiImage::kResultParam);
    }
    CSelectMultiImage* Open(const std::vector<Picked>& pictures, int maximum) {
        this->maximum = maximum;
        SetGlobalParam(CSelectMultiImage::kListParam, PictureList(pictures));
        // The parameter holds an address, so the number lives in the fixture; the function's own
        // argument would be gone once Open returns.
        SetGlobalParam(CSelectMultiImage::kMaxParam, &this->maximum);
        CSelectMultiImage* picker = CSelectMultiImage::create();
        if (!picker)
            return nullptr;
        cocos2d::CCScene* holder = cocos2d::CCScene::create();
        holder->addChild(picker);
        harness.director().pushScene(holder);
        harness.step();
        return picker;
    }
    std::vector<std::string> FolderNames(CSelectMultiImage* picker) {
        std::vector<std::string> names;
        for (unsigned i = 0; i < picker->GetFolders()->count(); ++i)
            names.push_back(static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(i))->m_strName);
        return names;
    }
    // Ticks a box as a tap does, and tells the picker.
    void Tick(CSelectMultiImage* picker, int index, bool on = true) {
        // The state has to be set before the event, whose three arguments are null and so do not
        // say which cell changed.
        picker->GetGrid()->CellAt(index)->m_pCheckBox->setSelectedState(on);
        picker->OnGridEvent(CGridView::kEventCheckChanged, nullptr, nullptr, nullptr);
    }
    std::vector<std::string> Result() {
        auto* result = static_cast<std::string*>(GetGlobalParam(CSelectMultiImage::kResultParam));
        std::vector<std::string> paths;
        // Paths lie one after another, each closed by a zero byte, and an empty path or the end of
        // the string stops the loop. For "ab", zero, "c", zero the starts are 0 and 3, and 5 is
        // the end.
        for (size_t at = 0; result && at < result->size() && (*result)[at] != '\0'; at = result->find('\0', at) + 1)
            paths.push_back(result->substr(at, result->find('\0', at) - at));
        return paths;
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ViewerScreens viewerScreens;
    int maximum = 0;
};

// Folder order follows the newest picture inside: Screenshots has time 30, the merged folder 20.
// The merged folder keeps the spelling met first in the list, Camera, although its newer picture
// says camera.
TEST_F(SelectMultiImageTest, AllPicturesComeFirstAndFoldersDifferingInCaseAreOne) {
    CSelectMultiImage* picker = Open({{10, "/p/a.jpg", "Camera"}, {30, "/p/b.jpg", "Screenshots"},
                                      {20, "/p/c.jpg", "camera"}},
                                     9);
    ASSERT_NE(picker, nullptr);
    const std::vector<std::string> names = FolderNames(picker);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[1], "Screenshots");  // its picture is the newest
    EXPECT_EQ(names[2], "Camera");
    auto* all = static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(0));
    ASSERT_EQ(all->GetPictures()->count(), 3u);
    EXPECT_EQ(static_cast<CImageInfoForPickPicture*>(all->GetPictures()->objectAtIndex(0))->m_strPath, "/p/b.jpg");
    EXPECT_EQ(static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(2))->GetPictures()->count(), 2u);
}

TEST_F(SelectMultiImageTest, AnEmptyListOrAMissingMaximumMakesNoPicker) {
    EXPECT_EQ(Open({}, 9), nullptr);
    RemoveGlobalParam(CSelectMultiImage::kMaxParam);
    SetGlobalParam(CSelectMultiImage::kListParam, PictureList({{1, "/p/a.jpg", "x"}}));
    EXPECT_EQ(CSelectMultiImage::create(), nullptr);
    // No picker was made from this list, so the test frees it and drops the entry, leaving no
    // stale pointer behind.
    delete static_cast<std::vector<unsigned char>*>(GetGlobalParam(CSelectMultiImage::kListParam));
    RemoveGlobalParam(CSelectMultiImage::kListParam);
}

TEST_F(SelectMultiImageTest, ATickPastTheMaximumIsTakenBackWithTheToastAndOkHandsBackThePaths) {
    std::vector<Picked> pictures;
    // Falling times from 100 to 91 keep the newest-first order equal to the loop order, so cell i
    // shows picture i.
    for (int i = 0; i < 10; ++i)
        pictures.push_back({100 - i, "/p/" + std::to_string(i) + ".jpg", "Camera"});
    CSelectMultiImage* picker = Open(pictures, 9);
    ASSERT_NE(picker, nullptr);
    picker->OpenFolder(static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(1)));
    ASSERT_NE(picker->GetGrid(), nullptr);
    // Ten ticks against a maximum of 9: the first nine stay, and the tenth, cell 9, is set back
    // and gives the single toast.
    for (int i = 0; i < 10; ++i)
        Tick(picker, i);
    EXPECT_EQ(picker->GetSelection()->count(), 9u);
    EXPECT_FALSE(picker->GetGrid()->CellAt(9)->m_pCheckBox->getSelectedState());
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, GetMsgString("@selectmultiimage_toomanyimage", ""));

    Tick(picker, 0, false);
    EXPECT_EQ(picker->GetSelection()->count(), 8u);
    picker->Finish();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    const std::vector<std::string> paths = Result();
    ASSERT_EQ(paths.size(), 8u);
    // Unticking cell 0 leaves pictures 1 to 8. Cell 9 stays out although a place became free,
    // since its tick was undone and not put on hold.
    EXPECT_EQ(paths.front(), "/p/1.jpg");
    EXPECT_EQ(paths.back(), "/p/8.jpg");
}

TEST_F(SelectMultiImageTest, APictureUnmarkedInThePreviewLeavesTheResult) {
    CSelectMultiImage* picker = Open({{3, "/p/a.jpg", "Camera"}, {2, "/p/b.jpg", "Camera"}, {1, "/p/c.jpg", "Camera"}}, 9);
    ASSERT_NE(picker, nullptr);
    picker->OpenFolder(static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(1)));
    Tick(picker, 0);
    Tick(picker, 1);
    picker->Preview(picker->GetGrid()->CellAt(1)->m_pNode);
    harness.step();
    ASSERT_EQ(harness.director().getSceneStackCount(), 3);
    auto* viewer = static_cast<CImageViewScene*>(harness.director().getRunningScene()->getUserData());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetMode(), CImageViewScene::kModeSelect);
    CImageListView* list = viewer->GetListView();
    EXPECT_EQ(list->GetCurrentPage(), 1);
    // The preview has records for unticked pictures too, so its flags can add to the selection as
    // well as take away.
    list->GetRecord(0)->selected = 0;  // unmarked in the preview
    list->GetRecord(2)->selected = 1;  // marked there
    viewer->Close();
    harness.step();
    EXPECT_FALSE(picker->GetGrid()->CellAt(0)->m_pCheckBox->getSelectedState());
    EXPECT_TRUE(picker->GetGrid()->CellAt(2)->m_pCheckBox->getSelectedState());
    picker->Finish();
    EXPECT_EQ(Result(), (std::vector<std::string>{"/p/b.jpg", "/p/c.jpg"}));
}

TEST_F(SelectMultiImageTest, NamesThatAreNotUtf8StillMakeFoldersAndTiles) {
    // Times 1 and 2 put the second picture's folder at entry 1, so entry 2 is the one whose name
    // and picture path are both ill-formed. Entry 0 again holds all pictures.
    CSelectMultiImage* picker = Open({{1, "/p/\xff\xfe.jpg", "\xc3\x28\xa0"}, {2, "/p/b.jpg", "\xe2\x82"}}, 9);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetFolders()->count(), 3u);
    picker->OpenFolder(static_cast<CImageFolderInfo*>(picker->GetFolders()->objectAtIndex(2)));
    harness.step();
    EXPECT_EQ(picker->GetGrid()->GetCells()->count(), 1u);
}

TEST_F(SelectMultiImageTest, OkWithoutAPictureSaysSoAndStays) {
    CSelectMultiImage* picker = Open({{1, "/p/a.jpg", "x"}}, 9);
    ASSERT_NE(picker, nullptr);
    picker->Finish();
    EXPECT_EQ(harness.director().getSceneStackCount(), 2);
    EXPECT_TRUE(Result().empty());
}

}  // namespace
