/*
 * Opens the picture viewer through its tool, as a control would, and checks what the bars, arrows
 * and buttons do as pictures are paged, saved, deleted, selected and closed. Pictures are put into
 * the tool first, then Open sets the mode, shows the viewer and returns the running screen. Input
 * is mostly taps at fixed screen points, so the expected positions depend on the layout loaded
 * from the resource folder. Results are read from the screen's controls, the director's scene
 * stack and the recording fakes for dialogs, platform and downloads.
 */
#include "ui/scene/viewers/CImageViewScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCFileUtils.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/ViewerScreens.h"
#include "tests/ui/UiTestScene.h"
#include "ui/common/CImageCellInfo.h"
#include "ui/common/vqImageViewerTool.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/views/CImageListView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using cocos2d::CCPoint;

namespace {

// Records the event ids in order of arrival. It reports an event as handled only when takeSave is
// set and the event is a save; for other events it answers false.
class Listener : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return takeSave && id == CImageViewScene::kEventSave;
    }
    std::vector<int> ids;
    bool takeSave = false;
};

class ImageViewSceneTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // The answer the fake platform gives to a save; the save test expects it back as the text
        // of the toast.
        platform.saveImageMessage = "Saved in Pictures";
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // The layouts are read from the source tree. Without VQ_SOURCE_DIR the current directory
        // is taken as its root.
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        tool = vqImageViewerTool::create();
        // create() follows the cocos2d convention of returning an autoreleased object, so without
        // this retain the tool could be gone after the first step. TearDown gives it back.
        tool->retain();
    }
    void TearDown() override {
        tool->release();
        // A test may end with its viewer still open. The viewers are popped down to the bottom
        // scene and one step lets the director finish, while the fakes held by the fixture still
        // exist.
        while (harness.director().getSceneStackCount() > 1)
            harness.director().popScene();
        harness.step();
        UiSceneTest::TearDown();
    }
    void AddLocal(const std::string& path) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = path;
        tool->AddImage(cell);
    }
    void AddRemote(const char* name) {
        CImageCellInfo* cell = CImageCellInfo::create();
        cell->path = name;
        cell->remote = true;
        // A remote picture has no local file to measure, so the cell is given its size here.
        cell->width = 400;
        cell->height = 300;
        tool->AddImage(cell);
    }
    // Opens the viewer through the tool, as a control does.
    CImageViewScene* Open(const std::string& start, int mode = 0) {
        tool->SetViewMode(mode);
        if (!tool->Show(start))
            return nullptr;
        harness.step();
        return dynamic_cast<CImageViewScene*>(
            static_cast<cocos2d::CCNode*>(harness.director().getRunningScene()->getUserData()));
    }
    static std::string Text(CImageViewScene* screen, const char* name) {
        auto* label = dynamic_cast<CLCText*>(screen->FindViewerControl(name));
        // A missing label gives "?", so a comparison fails with a readable value instead of a
        // crash.
        return label ? label->text : "?";
    }
    // Looks at the control's own flag. A control that cannot be found counts as not visible.
    static bool Visible(CImageViewScene* screen, const char* name) {
        cocos2d::CCNode* node = screen->FindViewerControl(name);
        return node && node->isVisible();
    }
    void Tap(CCPoint point) {
        // Moves the clock on so that a tap is not paired with the previous one as a double tap.
        // Two taps 100 ms apart do close the viewer, as the last test shows.
        clock.advance(400);
        harness.tap(point);
        harness.step();
    }

    vqtest::FakeScreenApp app;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::ViewerScreens viewerScreens;
    // A reference into viewerScreens, so it has to be declared after it.
    vqtest::FakeDownloadImageNodes& nodes = viewerScreens.nodes;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    vqImageViewerTool* tool = nullptr;
};

TEST_F(ImageViewSceneTest, TheBarsShowThePageTheCountTheSizeAndOnlyTheArrowsThatLeadSomewhere) {
    AddLocal(WritePicture("a.png", 64, 48));
    AddLocal(WritePicture("b.png", 30, 20));
    AddLocal(WritePicture("c.png", 10, 10));
    // The start path selects the page: b.png is the second of three cells, hence "2 / 3" and its
    // own size on the bar.
    CImageViewScene* screen = Open(WritePicture("b.png", 30, 20));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen, "Label_102"), "2 / 3");
    EXPECT_EQ(Text(screen, "Label_number2"), "30 X 20");
    EXPECT_TRUE(Visible(screen, "Button_left"));
    EXPECT_TRUE(Visible(screen, "Button_right"));
    EXPECT_TRUE(Visible(screen, "Button_download"));
    EXPECT_FALSE(Visible(screen, "Button_delete"));
    EXPECT_FALSE(Visible(screen, "Button_add"));

    Tap(CCPoint(1000, 960));  // the next arrow, above the pager
    EXPECT_EQ(Text(screen, "Label_102"), "3 / 3");
    EXPECT_TRUE(Visible(screen, "Button_left"));
    EXPECT_FALSE(Visible(screen, "Button_right"));

    Tap(CCPoint(540, 700));  // a tap on the picture hides the bars
    EXPECT_FALSE(Visible(screen, "top_menu"));
    EXPECT_FALSE(Visible(screen, "Panel_sz"));
    EXPECT_FALSE(Visible(screen, "Button_left"));
    // The second tap restores the bars, and the left arrow with them, since page 3 still has a
    // page before it.
    Tap(CCPoint(540, 700));
    EXPECT_TRUE(Visible(screen, "top_menu"));
    EXPECT_TRUE(Visible(screen, "Button_left"));
}

TEST_F(ImageViewSceneTest, WithASinglePictureBothArrowsStayHidden) {
    AddLocal(WritePicture("only.png", 20, 20));
    // An empty start path opens the viewer on the first picture.
    CImageViewScene* screen = Open("");
    ASSERT_NE(screen, nullptr);
    // Showing the bars must not bring the arrows back by itself; whether a neighbour exists
    // decides that.
    screen->ShowBars(true);
    EXPECT_TRUE(Visible(screen, "top_menu"));
    EXPECT_FALSE(Visible(screen, "Button_left"));
    EXPECT_FALSE(Visible(screen, "Button_right"));
    EXPECT_EQ(Text(screen, "Label_102"), "1 / 1");
}

TEST_F(ImageViewSceneTest, SavingWaitsForThePictureThenAsksThePlatformAndShowsItsAnswerForSixSeconds) {
    AddRemote("imfile:abc");
    CImageViewScene* screen = Open("imfile:abc");
    ASSERT_NE(screen, nullptr);
    auto* save = dynamic_cast<CLCButton*>(screen->FindViewerControl("Button_download"));
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->IsDisabled());
    // Called directly, past the disabled button: the save itself must also refuse while the
    // picture has not arrived.
    screen->Save();
    EXPECT_TRUE(platform.savedImages.empty());

    ASSERT_FALSE(nodes.made.empty());
    // The path is set before the arrival is announced, because this is the file that the save
    // hands to the platform.
    nodes.made.back()->localPath = "/cache/abc.jpg";
    nodes.made.back()->Arrive();
    harness.step();
    EXPECT_FALSE(save->IsDisabled());
    Tap(CCPoint(1000, 72));
    EXPECT_EQ(platform.savedImages, (std::vector<std::string>{"/cache/abc.jpg"}));
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "Saved in Pictures");
    EXPECT_FLOAT_EQ(dialogs.toasts[0].seconds, 6);

    // A listener that takes the save over leaves the platform alone.
    Listener listener;
    listener.takeSave = true;
    // The screen offers the save to its listener first. As this one answers true, the count of
    // saved images stays at one.
    screen->event.SetHandler(&listener, event_selector(Listener::OnEvent), nullptr);
    screen->Save();
    EXPECT_EQ(listener.ids, (std::vector<int>{CImageViewScene::kEventSave}));
    EXPECT_EQ(platform.savedImages.size(), 1u);
    // The listener lives on this test's stack while the viewer stays open until TearDown, so the
    // handler must be cleared before the listener goes.
    screen->event.ClearHandler();
}

TEST_F(ImageViewSceneTest, DeletingTheOnlyPictureClosesTheViewerAndTheToolDropsIt) {
    Listener listener;
    tool->SetHandler(&listener, event_selector(Listener::OnEvent), nullptr);
    AddLocal(WritePicture("a.png", 20, 20));
    AddLocal(WritePicture("b.png", 20, 20));
    CImageViewScene* screen = Open("", CImageViewScene::kModeDelete);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Visible(screen, "Button_delete"));
    EXPECT_FALSE(Visible(screen, "Button_download"));
    // The first delete leaves one picture, so the viewer stays open and renumbers to "1 / 1". The
    // second empties it, which closes the viewer and sends the single closed event.
    Tap(CCPoint(1000, 72));
    EXPECT_EQ(harness.director().getSceneStackCount(), 2);
    EXPECT_EQ(Text(screen, "Label_102"), "1 / 1");
    Tap(CCPoint(1000, 72));
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    EXPECT_EQ(listener.ids, (std::vector<int>{CImageViewScene::kEventClosed}));
    // The first sync carries the deletions over to the tool's own list and reports a change. The
    // second finds nothing left to carry over and answers false.
    EXPECT_TRUE(tool->SyncAfterView());
    EXPECT_TRUE(tool->GetImages().empty());
    EXPECT_FALSE(tool->SyncAfterView());
}

TEST_F(ImageViewSceneTest, SelectingPastTheMaximumShowsTheToastAndUnselectingThenWorks) {
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        AddLocal(WritePicture(name, 20, 20));
    int maximum = 3;
    // The limit is passed as a pointer to a local variable, which must therefore live until the
    // viewer has opened. Opening consumes the parameter, so it does not carry over to a later
    // viewer.
    SetGlobalParam("maxselect", &maximum);
    CImageViewScene* screen = Open("", CImageViewScene::kModeSelect);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetGlobalParam("maxselect"), nullptr);
    auto* select = dynamic_cast<CLCCheckButton*>(screen->FindViewerControl("Button_add"));
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->isVisible());
    CImageListView* list = screen->GetListView();
    for (int page = 0; page < 3; ++page) {
        list->ScrollToPage(page, false);
        Tap(CCPoint(1000, 72));
        EXPECT_TRUE(select->checked) << page;
    }
    // Pages count from 0, so this is the fourth picture, met with three already selected. The tap
    // must leave both the button and the record unselected, not just show the toast.
    list->ScrollToPage(3, false);
    EXPECT_FALSE(select->checked);
    Tap(CCPoint(1000, 72));
    EXPECT_FALSE(select->checked);
    EXPECT_EQ(list->GetRecord(3)->selected, 0);
    ASSERT_EQ(dialogs.toasts.size(), 1u);
    EXPECT_EQ(dialogs.toasts[0].text, "@imagelistscene_toomanyselect");
    EXPECT_FLOAT_EQ(dialogs.toasts[0].seconds, 4);

    list->ScrollToPage(0, false);
    Tap(CCPoint(1000, 72));  // unselects the first
    // Two are selected now, so the fourth picture fits within the limit of three and no second
    // toast appears.
    EXPECT_EQ(list->GetRecord(0)->selected, 0);
    list->ScrollToPage(3, false);
    Tap(CCPoint(1000, 72));
    EXPECT_EQ(list->GetRecord(3)->selected, 1);
    EXPECT_EQ(dialogs.toasts.size(), 1u);
}

TEST_F(ImageViewSceneTest, ADoubleTapOrTheCloseButtonClosesTheViewer) {
    AddLocal(WritePicture("a.png", 20, 20));
    ASSERT_NE(Open(""), nullptr);
    Tap(CCPoint(80, 1848));
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
    // The tool keeps its pictures after a close, so the viewer opens again without adding them
    // anew.
    ASSERT_NE(Open(""), nullptr);
    clock.advance(400);
    // These taps bypass the Tap helper, whose 400 ms pause would keep them from counting as a
    // double tap.
    harness.tap(CCPoint(540, 900));
    clock.advance(100);
    harness.tap(CCPoint(540, 900));
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

}  // namespace
