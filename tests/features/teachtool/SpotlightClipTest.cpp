/*
 * Tests the spotlight from its geometry up to the finished screen. The first tests call the grab
 * and drag functions and the clip node directly, with numbers that can be checked by hand. The
 * later ones open the spotlight through the teaching menu over an even grey desktop, run tools by
 * their id and look at the overlay, the tool bar, the rendered cut-out and the scene stack. They
 * need a GL context, because cutting out a piece renders it and reads the pixels back.
 */
#include "features/teachtool/focus/CRectClip.h"
#include "features/teachtool/focus/vqClipRectGrab.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/gl/GlRenderer.h"
#include "features/teachtool/board/menu/CMenuBarCC.h"
#include "features/teachtool/board/menu/CMenuItemCC.h"
#include "features/teachtool/focus/CFocusScene.h"
#include "features/teachtool/focus/CRectClipEdit.h"
#include "features/teachtool/board/scene/CTTWhiteBoardScene.h"
#include "features/teachtool/board/view/CTTWhiteBoardView.h"
#include "features/teachtool/menu/CTeachToolMenu.h"
#include "runtime/CPlatformInterface.h"
#include "testing/EngineHarness.h"
#include "testing/OffscreenGl.h"
#include "testing/RecordingClassroomTools.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/common/vqNodeRendering.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

// Presses grab the rectangle's corners, edges and middle within the margin around it, and nothing further.
TEST(SpotlightClip, PressesGrabTheZoneTheyLandIn) {
    const CCRect rect(200, 100, 400, 300);  // right 600, top 400
    for (float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        // The margin grows with the scale, and so do the offsets below: 15 is inside the margin of
        // 20 and 25 is outside it at either scale.
        const float m = 20 * scale;
        const struct {
            CCPoint at;
            int zone;
        } cases[] = {
            {CCPoint(200 - 15 * scale, 250), 6},
            {CCPoint(200 - 25 * scale, 250), 10},
            {CCPoint(205, 395), 1},
            {CCPoint(595, 395), 2},
            {CCPoint(205, 105), 3},
            {CCPoint(595, 105), 4},
            {CCPoint(400, 395), 5},
            {CCPoint(595, 250), 7},
            {CCPoint(400, 105), 8},
            {CCPoint(400, 250), 9},
            {CCPoint(400, 400 + 25 * scale), 10},
        };
        for (const auto& c : cases)
            EXPECT_EQ(vqClipRectGrab::ZoneAt(rect, c.at, m), c.zone) << c.at.x << "," << c.at.y;
    }
}

// Edges follow the drag down to the smallest size and never leave the layer; a move keeps the size.
TEST(SpotlightClip, DragsStopAtTheSmallestSizeAndTheEdges) {
    const CCRect start(200, 100, 400, 300);
    const CCSize bounds(1000, 800);
    const CCSize least(100, 70);
    const struct {
        const char* name;
        int zone;
        float dx, dy;
        CCRect result;
    } cases[] = {
        {"right edge shrinks to the least width", 7, -390, 0, CCRect(200, 100, 100, 300)},
        {"right edge stops at the layer", 7, 900, 0, CCRect(200, 100, 800, 300)},
        {"left edge stops at zero", 6, -500, 0, CCRect(0, 100, 600, 300)},
        {"left edge keeps the least width", 6, 390, 0, CCRect(500, 100, 100, 300)},
        {"top left corner", 1, -50, 60, CCRect(150, 100, 450, 360)},
        {"bottom edge keeps the least height", 8, 0, 290, CCRect(200, 330, 400, 70)},
        {"top edge stops at the layer", 5, 0, 900, CCRect(200, 100, 400, 700)},
        {"move stops at the far edges", 9, 900, 900, CCRect(600, 500, 400, 300)},
        {"move stops at zero", 9, -900, -900, CCRect(0, 0, 400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CCRect r = vqClipRectGrab::Drag(c.zone, start, c.dx, c.dy, bounds, least);
        EXPECT_FLOAT_EQ(r.origin.x, c.result.origin.x);
        EXPECT_FLOAT_EQ(r.origin.y, c.result.origin.y);
        EXPECT_FLOAT_EQ(r.size.width, c.result.size.width);
        EXPECT_FLOAT_EQ(r.size.height, c.result.size.height);
    }
}

// Zooming the picture keeps the rectangle's centre on the same point of it; the cut-out is the part of the
// unscaled picture under the rectangle.
TEST(SpotlightClip, ZoomKeepsTheCentreOfTheRectangle) {
    vqtest::EngineHarness engine;
    CRectClip* clip = CRectClip::create();
    cocos2d::CCSprite* picture = cocos2d::CCSprite::create();
    picture->setContentSize(CCSize(1000, 800));
    clip->SetPicture(picture);
    clip->SetRect(CCRect(200, 100, 400, 300));
    CCRect cut = clip->GetPictureRect();
    EXPECT_FLOAT_EQ(cut.origin.x, 200);
    EXPECT_FLOAT_EQ(cut.origin.y, 100);
    EXPECT_FLOAT_EQ(cut.size.width, 400);

    // At zoom 2 the same rectangle covers half as much of the picture each way, 200 by 150 instead
    // of 400 by 300. Its centre stays at (400, 250), so the origin has to move to (300, 175).
    clip->SetZoom(2);
    cut = clip->GetPictureRect();
    EXPECT_FLOAT_EQ(cut.origin.x + cut.size.width / 2, 400) << "the centre stays";
    EXPECT_FLOAT_EQ(cut.origin.y + cut.size.height / 2, 250);
    EXPECT_FLOAT_EQ(cut.size.width, 200);
    EXPECT_FLOAT_EQ(cut.size.height, 150);

    // Swapping the picture happens when it is enhanced or restored, and must neither reset the
    // zoom nor leave the old sprite attached.
    cocos2d::CCSprite* enhanced = cocos2d::CCSprite::create();
    enhanced->setContentSize(CCSize(1000, 800));
    clip->SetPicture(enhanced);
    EXPECT_FLOAT_EQ(enhanced->getScaleX(), 2) << "a new picture keeps the zoom";
    EXPECT_EQ(picture->getParent(), nullptr);

    // A picture stretched to fill the node: the rectangle shows the part under it at that stretch.
    clip->SetZoom(1);
    // The stretch divides each axis on its own: x 200 / 2 = 100 and width 400 / 2 = 200, y 100 / 4
    // = 25 and height 300 / 4 = 75.
    clip->SetFitScale(2, 4);
    cut = clip->GetPictureRect();
    EXPECT_FLOAT_EQ(cut.origin.x, 100);
    EXPECT_FLOAT_EQ(cut.origin.y, 25);
    EXPECT_FLOAT_EQ(cut.size.width, 200);
    EXPECT_FLOAT_EQ(cut.size.height, 75);
    clip->SetZoom(2);
    cut = clip->GetPictureRect();
    // The centre comes from the unzoomed part: 100 + 200 / 2 = 200 and 25 + 75 / 2 = 62.5.
    EXPECT_FLOAT_EQ(cut.origin.x + cut.size.width / 2, 200) << "zoomed around the same point";
    EXPECT_FLOAT_EQ(cut.origin.y + cut.size.height / 2, 62.5f);
}

// The spotlight opened from the menu over a frozen desktop, with its pictures rendered offscreen.
class Spotlight : private vqtest::OffscreenGl, public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(context) << error;
        harness.director().setRenderer(std::make_unique<engine::gl::GlRenderer>(context->framebuffer()));
        launch(app, "{}");
        signIn(app, vqtest::SessionUser::teacher(1001).inClass(500));
        runScene();
        menu = new CTeachToolMenu();
        // One value fills the whole desktop, so a pixel read from any cut-out shows the tone
        // without depending on where the rectangle lies.
        std::vector<unsigned char> rgba(320 * 200 * 4, 180);
        desktop = CreateSpriteWithRGBA(rgba.data(), 320, 200);
        desktop->retain();
    }
    void TearDown() override {
        // A step first lets work that is still pending finish while the menu and the desktop
        // exist.
        harness.step();
        desktop->release();
        menu->Close();
        menu->release();
        // The renderer draws through the GL context, so it is dropped here while the context in
        // the base class is still alive.
        harness.director().setRenderer(nullptr);
    }
    CFocusScene* open() {
        const int before = harness.director().getSceneStackCount();
        // A true result is not enough, because the command also reports success when there is no
        // desktop to show. The grown scene stack is what proves that the spotlight opened.
        if (!menu->DoCommand(1006) || harness.director().getSceneStackCount() != before + 1)
            return nullptr;
        harness.step();
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        // The spotlight is expected as the first child of the new scene; the cast yields null when
        // something else is there.
        return children && children->count()
                   ? dynamic_cast<CFocusScene*>(static_cast<cocos2d::CCObject*>(children->objectAtIndex(0)))
                   : nullptr;
    }

    vqtest::TestAppBase app;
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformSlot{platform};
    vqtest::RecordingClassroomTools tools;
    vqtest::ScopedService<vqClassroomToolServices> toolsSlot{tools};
    CTeachToolMenu* menu = nullptr;
    cocos2d::CCSprite* desktop = nullptr;
};

// Without a desktop picture the spotlight shows nothing, and the command still counts as done.
TEST_F(Spotlight, NothingOpensWithoutADesktopPicture) {
    const int before = harness.director().getSceneStackCount();
    EXPECT_TRUE(menu->DoCommand(1006));
    EXPECT_EQ(harness.director().getSceneStackCount(), before);
}

// The lamp, the zoom, the copy and close tools of the spotlight, each changing what the teacher sees.
TEST_F(Spotlight, ToolsDimZoomCopyAndClose) {
    tools.desktop = desktop;
    const int before = harness.director().getSceneStackCount();
    EXPECT_FALSE(menu->OnDrawWindowEvent(1006, nullptr, nullptr, nullptr))
        << "a drawing window event opens nothing";
    EXPECT_EQ(harness.director().getSceneStackCount(), before);
    CFocusScene* spotlight = open();
    ASSERT_NE(spotlight, nullptr);
    CRectClipEdit* editor = spotlight->GetEditor();
    ASSERT_NE(editor, nullptr);
    const cocos2d::CCSize size = harness.director().getWinSize();
    EXPECT_FLOAT_EQ(editor->GetClip()->GetRect().origin.x, size.width / 6);
    EXPECT_FLOAT_EQ(editor->GetClip()->GetRect().size.height, size.height / 4);
    EXPECT_EQ(editor->GetOverlay()->getOpacity(), 180);
    EXPECT_EQ(editor->GetSaveMenu()->FindItem(2002) != nullptr, true);

    // The steps build on each other, so their order matters: the lamp goes to full black and back,
    // then the zoom goes on and off. The bar hides the lamp item just used and offers its
    // opposite, while zooming leaves the lamp alone.
    const struct {
        int tool;
        int opacity;
        bool zoomed;
        int shownLamp;  // the lamp item the bar shows next
    } steps[] = {{1002, 255, false, 1001},
                 {1001, 180, false, 1002},
                 {1003, 180, true, 1002},
                 {1004, 180, false, 1002}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tool);
        EXPECT_TRUE(editor->OnTool(step.tool));
        EXPECT_EQ(editor->GetOverlay()->getOpacity(), step.opacity);
        EXPECT_EQ(editor->IsZoomed(), step.zoomed);
        EXPECT_NE(editor->GetToolBar()->FindItem(step.shownLamp)->state, CMenuItemCC::kHidden);
    }
    // An unknown id is reported as not handled.
    EXPECT_FALSE(editor->OnTool(4242));

    // The last step switched the zoom off again; at a higher zoom the cut-out would cover less
    // than this quarter, 80 of 320 pixels.
    cocos2d::CCSprite* cut = editor->CutOut();
    ASSERT_NE(cut, nullptr);
    EXPECT_NEAR(cut->getContentSize().width, 320.0 / 4, 1) << "a quarter of the desktop's width";

    const int stack = harness.director().getSceneStackCount();
    EXPECT_TRUE(editor->OnTool(1011));
    harness.step();
    ASSERT_EQ(platform.copiedFiles.size(), 1u);
    // The platform receives an absolute path to a file, not pixels.
    EXPECT_EQ(platform.copiedFiles[0].front(), '/') << platform.copiedFiles[0];
    EXPECT_EQ(harness.director().getSceneStackCount(), stack - 1) << "copied: the spotlight closes";
}

// The middle pixel's red of a picture rendered at its own size.
int MiddleRed(cocos2d::CCSprite* picture) {
    int length = 0, width = 0, height = 0;
    unsigned char* pixels = RenderNodeToPixels(picture, &length, false, 0, 0, &width, &height);
    if (!pixels)
        return -1;
    // Four bytes per pixel, with red first. For a picture of 80 by 50 this is row 25, column 40:
    // (25 x 80 + 40) x 4 = 8160.
    const int red = pixels[(static_cast<size_t>(height / 2) * width + width / 2) * 4];
    // The pixel buffer belongs to the caller and is released with free, not delete.
    std::free(pixels);
    return red;
}

// Enhancing lifts the desktop's mid-tones through the tone curve in what the rectangle shows and cuts out;
// restoring shows the desktop as it was. The bar offers the other of the two.
TEST_F(Spotlight, EnhanceAndRestoreChangeWhatTheRectangleShows) {
    tools.desktop = desktop;
    CFocusScene* spotlight = open();
    ASSERT_NE(spotlight, nullptr);
    CRectClipEdit* editor = spotlight->GetEditor();
    EXPECT_EQ(MiddleRed(editor->CutOut()), 180);
    // Tool ids are the editor's own set: 1006 enhances here, while the menu command 1006 in open()
    // opens the spotlight.
    EXPECT_TRUE(editor->OnTool(1006));
    EXPECT_TRUE(editor->IsEnhanced());
    EXPECT_EQ(editor->GetToolBar()->FindItem(1006)->state, CMenuItemCC::kHidden);
    EXPECT_NE(editor->GetToolBar()->FindItem(1007)->state, CMenuItemCC::kHidden);
    // 180 / 128 is 1.40625, raised to 1.2 about 1.505, and times 128 about 192.7, which rounds to
    // 193.
    EXPECT_EQ(MiddleRed(editor->CutOut()), 193) << "pow(180 / 128, 1.2) x 128 on an even picture";
    EXPECT_TRUE(editor->OnTool(1007));
    EXPECT_FALSE(editor->IsEnhanced());
    // Restoring has to bring back the exact value, which applying an inverse curve to rounded
    // pixels could not promise.
    EXPECT_EQ(MiddleRed(editor->CutOut()), 180);
}

// Ten pieces can be collected, the eleventh not; explaining puts every collected piece on a board of the
// whiteboard, which the menu opens in place of the spotlight.
TEST_F(Spotlight, CollectedPiecesGoOntoTheWhiteboard) {
    tools.desktop = desktop;
    CFocusScene* spotlight = open();
    ASSERT_NE(spotlight, nullptr);
    CRectClipEdit* editor = spotlight->GetEditor();
    for (size_t i = 1; i <= 11; ++i) {
        EXPECT_TRUE(editor->OnTool(1009));
        // The eleventh call is still handled and returns true, but the count stays at 10.
        EXPECT_EQ(editor->GetCollectedCount(), std::min<size_t>(i, 10));
    }
    EXPECT_EQ(editor->GetToolBar()->FindItem(1009)->state, CMenuItemCC::kDisabled);
    // The whiteboard takes the spotlight's place, which drops the scene's hold on the editor. This
    // extra reference keeps it valid for the count read at the end.
    editor->retain();
    EXPECT_TRUE(editor->OnTool(1010));
    harness.step();
    CTTWhiteBoardScene* board = CTTWhiteBoardScene::GetNormalScene();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetBoards().size(), 10u);
    for (CTTWhiteBoardView* view : board->GetBoards())
        EXPECT_EQ(view->GetObjects().size(), 1u);
    EXPECT_EQ(editor->GetCollectedCount(), 10u) << "the collection stays";
    editor->release();
}

// Explaining with nothing collected takes the rectangle's piece; onto the whiteboard takes it alone.
TEST_F(Spotlight, OneCutOutGoesOntoTheWhiteboard) {
    tools.desktop = desktop;
    // Tool 1010 runs with an empty collection here, since each round opens a new spotlight, and
    // falls back to the piece under the rectangle.
    for (int tool : {1010, 1008}) {
        SCOPED_TRACE(tool);
        CFocusScene* spotlight = open();
        ASSERT_NE(spotlight, nullptr);
        EXPECT_TRUE(spotlight->GetEditor()->OnTool(tool));
        harness.step();
        CTTWhiteBoardScene* board = CTTWhiteBoardScene::GetNormalScene();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->GetBoards().empty());
        EXPECT_EQ(board->GetBoards().back()->GetObjects().size(), 1u);
        // Returning to the root scene lets the next round open the spotlight afresh. The
        // whiteboard keeps its boards meanwhile, so the second piece is looked for on the last
        // board and the total comes to two.
        harness.director().popToRootScene();
        harness.step();
    }
    EXPECT_EQ(CTTWhiteBoardScene::GetNormalScene()->GetBoards().size(), 2u) << "one piece per board";
}

}  // namespace
