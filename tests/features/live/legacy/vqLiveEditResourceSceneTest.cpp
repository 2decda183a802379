/*
 * Opens the attachment editor on a lesson record and checks what reaches that record. A test
 * pushes the editor's scene, steps a frame, presses its controls and then compares the rows shown,
 * the editor's own file list and the record's attachments. The record belongs to the fixture and
 * outlives each scene opened on it, so edits abandoned by going back can be told from edits that
 * were completed. The last test reaches the editor from the lesson screen's courseware rows
 * instead.
 */
#include "features/live/legacy/vqLiveEditResourceScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/live/legacy/vqLegacyLiveScreens.h"
#include "features/live/legacy/vqLiveData.h"
#include "features/live/legacy/vqLiveItemInfo.h"
#include "features/live/legacy/vqLiveNewScene.h"
#include "tests/features/live/legacy/LegacyLiveFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class LegacyLiveEditResource : public live_test::LegacyLiveFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LegacyLiveFixture::SetUp());
        runScene();
        record = vqLiveItemInfo::create();
        // The fixture's own reference, given back in TearDown, keeps the record alive over the
        // frames stepped in between.
        record->retain();
        record->isDraft = true;
    }
    void TearDown() override {
        // Scenes go first, with two frames to wind down, because an editor still on the stack was
        // opened on this record.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
        record->release();
        LegacyLiveFixture::TearDown();
    }
    // A null scene is a non-fatal failure here, so callers assert on the result before using it.
    vqLiveEditResourceScene* open() {
        cocos2d::CCScene* scene = vqLiveEditResourceScene::scene(record);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene only queues the scene; the director makes it the running one on the next
        // frame.
        harness.step();
        return static_cast<vqLiveEditResourceScene*>(scene->getUserObject());
    }
    // Null means that the editor is not on top: the running scene may carry no user object or one
    // of another type, and dynamic_cast gives null for both.
    static vqLiveEditResourceScene* shownEditor() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        return running ? dynamic_cast<vqLiveEditResourceScene*>(running->getUserObject()) : nullptr;
    }
    static std::vector<std::string> names(vqLiveEditResourceScene* screen) {
        std::vector<std::string> shown;
        for (CLCBase* row : screen->fileRows())
            shown.push_back(static_cast<CLCText*>(row->FindByName("Label_65_0"))->text);
        return shown;
    }
    CLCListView* list(vqLiveEditResourceScene* screen) {
        return static_cast<CLCListView*>(named("ListView_53", screen));
    }

    vqLiveItemInfo* record = nullptr;
};

TEST_F(LegacyLiveEditResource, TheListEndsWithTheUploadRowAloneAndItsRowsLieWithoutAGap) {
    vqLiveEditResourceScene* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(1, list(screen)->GetCellCount()) << "no spacer after the add row";
    EXPECT_NE(nullptr, named("Button_40", screen));
    EXPECT_EQ(nullptr, named("Panel_content", screen));
    EXPECT_EQ(0, list(screen)->listView->spacing);
}

TEST_F(LegacyLiveEditResource, APickedFileIsWrittenBackOnCompletionOnly) {
    record->attach = {{"k1.pdf", "Plan.pdf"}, {"k2.doc", "Notes.doc"}};
    const std::filesystem::path picked = std::filesystem::temp_directory_path() / "vq_legacy_sheet.docx";
    std::ofstream(picked) << "sheet";
    // Going back comes first: it must leave the record as it was, so the second round starts from
    // the same two files and can then change it.
    for (const bool complete : {false, true}) {
        vqLiveEditResourceScene* screen = open();
        ASSERT_NE(nullptr, screen);
        // Takes Plan.pdf off, leaving Notes.doc as the one row before the new file is added behind
        // it.
        tap(screen->fileRows()[0]->FindByName("Button_24_0"));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->fileRows().size() == 1; }));
        ASSERT_TRUE(screen->SetReturnFileName(picked.c_str()));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->files().size() == 2; }));
        EXPECT_EQ((std::vector<std::string>{"Notes.doc", "vq_legacy_sheet.docx"}), names(screen));
        tap(complete ? "Button_complete" : "return");
        EXPECT_EQ(nullptr, shownEditor());
        if (!complete) {
            ASSERT_EQ(2u, record->attach.size()) << "back leaves the lesson alone";
            EXPECT_EQ("k1.pdf", record->attach[0].unique);
            continue;
        }
        ASSERT_EQ(2u, record->attach.size());
        EXPECT_EQ("k2.doc", record->attach[0].unique);
        EXPECT_EQ("vq_legacy_sheet.docx", record->attach[1].name);
        // The stored unique name is not predictable here, so just its kept extension is compared.
        EXPECT_EQ(".docx", std::filesystem::path(record->attach[1].unique).extension());
    }
    std::filesystem::remove(picked);
}

TEST_F(LegacyLiveEditResource, TheCoursewareRowsOfACourseAndAMeetingOpenIt) {
    vqLiveData* hub = new vqLiveData();
    vqLiveNewScene::Register();
    for (const int type : {vqLiveItemInfo::kCourse, vqLiveItemInfo::kMeeting}) {
        record->liveType = type;
        cocos2d::CCScene* scene = CreateLegacyLiveScreen(vqLegacyLiveScreen::NewLesson, hub, record, 0);
        ASSERT_NE(nullptr, scene);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* lesson = static_cast<vqLiveNewScene*>(scene->getUserObject());
        // The two kinds of lesson have courseware rows with different ids, and both must lead to
        // the same editor.
        lesson->onRowClicked(type == vqLiveItemInfo::kMeeting ? vqLiveNewScene::kMeetingCourseware
                                                              : vqLiveNewScene::kCourseware);
        harness.step();
        EXPECT_NE(nullptr, shownEditor()) << type;
        // Drops the editor and the lesson screen together, so the next kind starts from the root
        // scene.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.steps(2);
    }
    SetLegacyLiveScreenFactory(vqLegacyLiveScreen::NewLesson, nullptr);
    hub->release();
}

}  // namespace
