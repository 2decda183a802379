/*
 * Exercises the screen that edits a lesson's attached files. The screen works on its own list,
 * shown as one row per file, and the record's list changes on completion but not on "return".
 * Adding and deleting reach the list or the rows some steps after the action, so tests wait with
 * stepUntil before reading them. Rows are found by position, which has to follow the list after a
 * deletion.
 */
#include "features/live/vqLiveEditResourceScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/vqLiveItemInfo.h"
#include "tests/features/live/LiveFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vqLiveVideoV2::LiveAttachment;
using vqLiveVideoV2::vqLiveEditResourceScene;
using vqLiveVideoV2::vqLiveItemInfo;

namespace {

class LiveEditResource : public live_test::LiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LiveFixture::SetUp());
        runScene();
        record.liveType = 1;
        record.isDraft = true;
    }
    vqLiveEditResourceScene* open() {
        cocos2d::CCScene* scene = vqLiveEditResourceScene::scene(&record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return static_cast<vqLiveEditResourceScene*>(scene->getUserObject());
    }
    // Reads the labels the rows display instead of the screen's file list, so a row left with an
    // old name is caught. The casts are unchecked and rely on the row's label being a CLCText.
    static std::vector<std::string> names(vqLiveEditResourceScene* screen) {
        std::vector<std::string> shown;
        for (CLCBase* row : screen->fileRows())
            shown.push_back(static_cast<CLCText*>(row->FindByName("Label_65_0"))->text);
        return shown;
    }
    // Counts list cells, not files: the add row and the spacer are included, so an empty list
    // gives 2.
    int cells() { return static_cast<CLCListView*>(named("ListView_53"))->GetCellCount(); }
    bool editorShown() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running && dynamic_cast<vqLiveEditResourceScene*>(running->getUserObject()) != nullptr;
    }

    vqLiveItemInfo record;
};

TEST_F(LiveEditResource, AnEmptyListShowsOnlyTheAddRowAndTheSpacer) {
    vqLiveEditResourceScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_TRUE(screen->fileRows().empty());
    EXPECT_EQ(2, cells());
    EXPECT_NE(nullptr, named("Button_216"));
    EXPECT_EQ(nullptr, named("Panel_upload"));
}

TEST_F(LiveEditResource, APickedFileJoinsTheListButBackLeavesTheRecordAlone) {
    // The values are unique, name and fromDraft, in that order. A stored file has false here,
    // while the one picked below arrives with true.
    record.attach = {{"k1.pdf", "Plan.pdf", false}};
    vqLiveEditResourceScene* screen = open();
    ASSERT_NE(nullptr, screen);
    const std::filesystem::path picked = std::filesystem::temp_directory_path() / "vq_live_worksheet.docx";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the screen is told of the file.
    std::ofstream(picked) << "worksheet";
    ASSERT_TRUE(screen->SetReturnFileName(picked.c_str()));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->files().size() == 2; }));
    // Refers into the screen's own list, so it is taken after the wait and would not survive a
    // change to that list.
    const LiveAttachment& added = screen->files()[1];
    EXPECT_EQ("vq_live_worksheet.docx", added.name);
    EXPECT_TRUE(added.fromDraft);
    // The copy in the client's store of uploads, named by its content.
    EXPECT_EQ(".docx", std::filesystem::path(added.unique).extension()) << added.unique;
    // The file is kept under another path than the one picked, with its extension preserved.
    EXPECT_NE(picked.string(), added.unique);
    EXPECT_EQ((std::vector<std::string>{"Plan.pdf", "vq_live_worksheet.docx"}), names(screen));
    tap("return");
    EXPECT_FALSE(editorShown());
    ASSERT_EQ(1u, record.attach.size());
    EXPECT_EQ("k1.pdf", record.attach[0].unique);
    std::filesystem::remove(picked);
}

TEST_F(LiveEditResource, DeletingTheFirstOfThreeRenumbersTheRestAndCompletionWritesThem) {
    record.attach = {
        {"k1.pdf", "One.pdf", false}, {"k2.doc", "Two.doc", false}, {"/tmp/three.ppt", "Three.ppt", true}};
    vqLiveEditResourceScene* screen = open();
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(3u, screen->fileRows().size());
    // Removes k1, so k2 moves from place 1 to 0 and three.ppt from 2 to 1.
    tap(screen->fileRows()[0]->FindByName("Button_24_0"));
    ASSERT_TRUE(harness.stepUntil([&] { return screen->fileRows().size() == 2; }));
    EXPECT_EQ((std::vector<std::string>{"Two.doc", "Three.ppt"}), names(screen));
    EXPECT_EQ(0, screen->fileRows()[0]->layoutOrder);
    EXPECT_EQ(1, screen->fileRows()[1]->layoutOrder);
    // The renumbered row removes what it now shows.
    tap(screen->fileRows()[1]->FindByName("Button_24_0"));
    // Had the row kept its old place 2, it would point past a list of two; with place 1 it removes
    // Three.ppt and Two.doc stays.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->fileRows().size() == 1; }));
    EXPECT_EQ(std::vector<std::string>{"Two.doc"}, names(screen));
    // Both deletions have touched the screen's list alone; the record still has its three files
    // until completion.
    EXPECT_EQ(3u, record.attach.size());
    tap("Button_complete");
    EXPECT_FALSE(editorShown());
    ASSERT_EQ(1u, record.attach.size());
    EXPECT_EQ("k2.doc", record.attach[0].unique);
}

// Each file row shows the icon of its file's kind, as the class space's lists do.
TEST_F(LiveEditResource, EachRowShowsTheIconOfItsFilesKind) {
    // Four extensions cover a document, a sound, a picture and one without an icon of its own,
    // which falls back to other.png.
    record.attach = {{"k1.pdf", "Plan.pdf", false},
                     {"k2.mp3", "Song.mp3", false},
                     {"k3.jpg", "Board.jpg", false},
                     {"k4.bin", "Data.bin", false}};
    vqLiveEditResourceScene* screen = open();
    ASSERT_NE(nullptr, screen);
    const std::vector<std::string> expected = {"images/doc/pdf.png", "images/mp3.png", "images/Image.png",
                                               "images/doc/other.png"};
    // Fatal on purpose, as the loop indexes the rows by the expected list.
    ASSERT_EQ(expected.size(), screen->fileRows().size());
    for (size_t i = 0; i < expected.size(); ++i) {
        auto* icon = dynamic_cast<CLCImage*>(screen->fileRows()[i]->FindByName("Image_57_0"));
        ASSERT_NE(nullptr, icon);
        const std::string& shown = icon->GetTypeText();
        // Compares endings, so a folder in front of the icon's path does not matter. The size test
        // must come first: with a shorter text the unsigned subtraction would wrap, and compare
        // throws for a start past the end. For "images/mp3.png", 14 characters, a shown text of 16
        // is compared from 2 on.
        EXPECT_TRUE(shown.size() >= expected[i].size() &&
                    shown.compare(shown.size() - expected[i].size(), std::string::npos, expected[i]) == 0)
            << record.attach[i].unique << " shows " << shown;
    }
}

}  // namespace
