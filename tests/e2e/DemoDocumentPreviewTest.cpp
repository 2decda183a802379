/*
 * Drives document previews end to end, from a signed-in pupil's request to what the pupil gets to
 * see. SetUp puts one base scene on the director, so a stack count above one means that a viewer
 * was pushed, while a recording desktop keeps the paths handed to it. One test follows a converted
 * document into the viewer and a lost one into a message box. The other places a cached copy first
 * and checks that the conversion is not asked for.
 */
#include "app/preview/CShowDocPreview.h"
#include "app/public/CResourceRef.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingPlatform.h"
#include "testing/ViewerScreens.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/scene/viewers/CImageViewScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Document preview through the real application object and its API client against the demo platform,
// which converts a seeded document after being asked; the picture nodes stand in for the transfer nodes.
class DemoDocumentPreview : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        vqtest::DemoPlatformSession::SetUp();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        owner = new cocos2d::CCObject();
    }
    void TearDown() override {
        owner->release();
        // popScene lowers the stack count at once, so the loop ends without steps in between and
        // leaves the base scene for the last step.
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.step();
    }
    // Returns without waiting. The caller follows it with Settled, unless the outcome is due
    // within the call itself, as with a cached file.
    void Preview(const char* path) {
        CDocInfo* document = CDocInfo::create();
        document->path = path;
        document->name = path;
        ShowDocumentPreview(owner, document);
    }
    // True says only that the preview ended, a viewer was pushed or a box was opened, so the
    // caller must still check which of them it was.
    bool Settled() {
        return harness.stepUntil([&] {
            return !CShowDocPreview::Get()->IsActive() || harness.director().getSceneStackCount() > 1 ||
                   !dialogs.boxes.empty();
        });
    }

    vqtest::RecordingPlatform desktop;
    vqtest::ScopedService<CPlatformInterface> desktopRegistered{desktop};
    vqtest::ViewerScreens viewerScreens;
    vqtest::FakeDownloadImageNodes& nodes = viewerScreens.nodes;
    cocos2d::CCObject* owner = nullptr;
};

TEST_F(DemoDocumentPreview, ADocumentIsConvertedOnRequestAndItsPagesOpenInTheViewer) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    Preview("lessonplan.pdf");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(harness.director().getSceneStackCount(), 2) << dialogs.boxTexts().size();
    // The cached test finds this same row at 4 when nothing was asked, so 200 shows that the
    // request reached the platform.
    EXPECT_EQ(dbValue("SELECT state FROM document_conversions WHERE res_id = ?", {std::string("lessonplan.pdf")}),
              "200");
    vqImageViewerTool* tool = CShowDocPreview::Get()->GetViewerTool();
    ASSERT_NE(tool, nullptr);
    std::vector<std::string> pages;
    for (CImageCellInfo* page : tool->GetImages())
        pages.push_back(page->path);
    EXPECT_EQ(pages, (std::vector<std::string>{"lessonplan-p1.png", "lessonplan-p2.png", "lessonplan-p3.png"}));
    ASSERT_FALSE(nodes.made.empty());
    EXPECT_EQ(nodes.made.front()->initPath, "lessonplan-p1.png");

    auto* viewer = static_cast<CImageViewScene*>(harness.director().getRunningScene()->getUserData());
    // Left open, the viewer would keep the stack at 2 and the next Settled would be true before
    // the second document was answered.
    viewer->Close();
    harness.step();
    EXPECT_FALSE(CShowDocPreview::Get()->IsActive());

    Preview("lost-worksheet.docx");  // the platform has lost its source
    ASSERT_TRUE(Settled());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, GetMsgString("@docpreview_nosrcfile", ""));
    EXPECT_EQ(dialogs.boxes.back().flags, kMsgBoxOk | kMsgBoxExclamationIcon);
}

TEST_F(DemoDocumentPreview, ACachedDocumentOpensWithTheDesktopsProgramWithoutAsking) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    const std::string cached = CResourceRef("lessonplan.pdf", CResourceRef::Origin::Outside).GetLocalPath();
    ASSERT_FALSE(cached.empty());
    std::filesystem::create_directories(std::filesystem::path(cached).parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // preview looks for it.
    std::ofstream(cached) << "%PDF-1.4";
    Preview("lessonplan.pdf");
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{cached}));
    EXPECT_FALSE(CShowDocPreview::Get()->IsActive());
    EXPECT_FALSE(dialogs.waitingShown);
    EXPECT_EQ(dbValue("SELECT state FROM document_conversions WHERE res_id = ?", {std::string("lessonplan.pdf")}),
              "4");
}

}  // namespace
