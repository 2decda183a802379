#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "tests/features/teachtool/view/StrokePanels.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawPanel.h"
#include "ui/drawing/board/CDrawView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using cocos2d::CCPoint;
using whiteboard_test::panelWithLines;

int64_t g_now = 1000000;
int64_t ManualNow() {
    return g_now;
}

// A board of 400 x 300 at the scene's origin, drawn on through its overlay by injected touches.
class BoardTools : public ::testing::Test {
protected:
    BoardTools() {
        SetUiNowMsSource(&ManualNow);
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        view = CTTWhiteBoardView::create();
        if (view->InitBoard(cocos2d::CCSize(400, 300), nullptr, nullptr))
            scene->addChild(view);
        harness.step();
    }
    ~BoardTools() override { SetUiNowMsSource(nullptr); }

    void drag(const std::vector<CCPoint>& path, int id = 0) {
        harness.touchBegin(path.front(), id);
        for (size_t i = 1; i < path.size(); ++i) {
            g_now += 16;
            harness.touchMove(path[i], id);
        }
        harness.touchEnd(path.back(), id);
    }
    // A one-line panel of the test records covering (150, 100) to (250, 200) on screen.
    CDrawPanel* strokeOnScreen() {
        CDrawPanel* panel = panelWithLines(1);
        const CCPoint origin = view->getContainer()->convertToNodeSpace(CCPoint(150, 100));
        if (!panel || !view->AdoptStroke(panel, origin))
            return nullptr;
        harness.step();
        return panel;
    }
    size_t overlayLines() {
        CDrawBoard* page = view->GetOverlay() ? view->GetOverlay()->GetCurrentBoard() : nullptr;
        return page ? page->GetDrawPanel()->Strokes()->count() : 0;
    }

    vqtest::EngineHarness harness{cocos2d::CCSize(1280, 800)};
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = nullptr;
    CTTWhiteBoardView* view = nullptr;
};

// The pen's lines become the board's stroke panels where they were drawn, one undo step each; the mouse
// tool gives the touches back to the board.
TEST_F(BoardTools, PenStrokesBecomeStrokePanelsWhereTheyWereDrawn) {
    ASSERT_TRUE(view->UsePenTool());
    ASSERT_NE(view->GetOverlay(), nullptr);
    EXPECT_EQ(view->GetOverlay()->getParent(), view);
    EXPECT_FALSE(view->isTouchEnabled()) << "the overlay takes the touches";

    drag({CCPoint(100, 100), CCPoint(150, 120), CCPoint(200, 150)});
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetStrokePanels().size() == 1; }));
    CDrawPanel* panel = view->GetStrokePanels()[0];
    EXPECT_EQ(panel->getParent(), view->getContainer());
    EXPECT_EQ(view->GetUndoCount(), 1u);
    EXPECT_TRUE(view->IsModified());
    auto* line = static_cast<CDrawLine*>(panel->Strokes()->objectAtIndex(0));
    const CDrawPoint* first = line->PointAt(0);
    const CCPoint shown = panel->convertToWorldSpace(CCPoint(first->x, first->y) - panel->MinCorner());
    EXPECT_NEAR(shown.x, 100, 0.5) << "the line stays where the pen touched";
    EXPECT_NEAR(shown.y, 100, 0.5);
    ASSERT_TRUE(harness.stepUntil([&] { return overlayLines() == 0; })) << "the overlay starts empty again";

    drag({CCPoint(300, 50), CCPoint(320, 80), CCPoint(340, 120)});
    ASSERT_TRUE(harness.stepUntil([&] { return view->GetStrokePanels().size() == 2; }));
    EXPECT_EQ(view->GetUndoCount(), 2u);
    ASSERT_TRUE(view->Undo());
    EXPECT_EQ(view->GetStrokePanels(), std::vector<CDrawPanel*>{panel});

    ASSERT_TRUE(view->UseMouseTool());
    EXPECT_EQ(view->GetOverlay()->getParent(), nullptr);
    EXPECT_TRUE(view->isTouchEnabled());
}

// An eraser gesture that reaches no stroke adds no history; one across a stroke is one undo step, with
// the area eraser and with the stroke eraser alike, and its cursor goes when the gesture ends.
TEST_F(BoardTools, EraserGesturesMakeOneUndoStepWhenTheyErase) {
    struct Case {
        const char* name;
        float size;
        size_t cursors;
    };
    const Case cases[] = {{"area eraser", 20, 1}, {"stroke eraser", CDrawLine::kStrokeEraserWidth, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->ClearBoard(false);
        CDrawPanel* panel = strokeOnScreen();
        ASSERT_NE(panel, nullptr);
        CDrawLine* original = static_cast<CDrawLine*>(panel->Strokes()->lastObject());
        ASSERT_TRUE(view->UseEraserTool());
        view->GetOverlay()->WriteSize(c.size);
        view->GetOverlay()->Replay();
        const unsigned children = scene->getChildrenCount();

        drag({CCPoint(20, 20), CCPoint(40, 30), CCPoint(60, 40)});
        harness.step();
        EXPECT_EQ(view->GetUndoCount(), 1u) << "touching nothing adds nothing";

        harness.touchBegin(CCPoint(160, 160));
        EXPECT_EQ(scene->getChildrenCount(), children + c.cursors);
        g_now += 16;
        harness.touchMove(CCPoint(185, 135));
        harness.touchEnd(CCPoint(210, 110));
        harness.step();
        EXPECT_EQ(scene->getChildrenCount(), children) << "the cursor goes with the gesture";
        EXPECT_EQ(view->GetUndoCount(), 2u);
        EXPECT_NE(panel->Strokes()->lastObject(), original) << "the panel holds the erase";
        EXPECT_EQ(overlayLines(), 0u) << "the eraser draws nothing on the overlay";

        ASSERT_TRUE(view->Undo());
        EXPECT_EQ(panel->Strokes()->lastObject(), original);
        ASSERT_TRUE(view->Redo());
        EXPECT_NE(panel->Strokes()->lastObject(), original);
        view->UseMouseTool();
    }
}

// A rectangle rubbed out of the board leaves, in each stroke it reaches, an area eraser of its size (in the
// board's units, whatever the zoom) at its centre, as one undo step; over nothing it adds no history.
TEST_F(BoardTools, ARubbedOutRectangleIsOneAreaEraserAndOneUndoStep) {
    for (float zoom : {1.0f, 2.0f}) {
        SCOPED_TRACE(zoom);
        view->ClearBoard(false);
        view->getContainer()->setScale(1);
        CDrawPanel* panel = strokeOnScreen();
        ASSERT_NE(panel, nullptr);
        // Zoomed about the stroke, which stays where it was on screen.
        const CCPoint offset = view->getContentOffset();
        view->getContainer()->setScale(zoom);
        view->setContentOffset(offset * zoom + CCPoint(150, 100) * (1 - zoom), false);
        harness.step();
        CDrawLine* original = static_cast<CDrawLine*>(panel->Strokes()->lastObject());
        const size_t steps = view->GetUndoCount();

        EXPECT_FALSE(view->RubOutRect(CCPoint(1000, 1000), CCPoint(1040, 1040)));
        EXPECT_EQ(view->GetUndoCount(), steps);

        const CCPoint a = panel->convertToWorldSpace(CCPoint(20, 30));
        const CCPoint b = panel->convertToWorldSpace(CCPoint(60, 50));
        ASSERT_TRUE(view->RubOutRect(b, a));
        EXPECT_EQ(view->GetUndoCount(), steps + 1);
        auto* rub = static_cast<CDrawLine*>(panel->Strokes()->lastObject());
        ASSERT_NE(rub, original);
        EXPECT_TRUE(rub->IsAreaEraser());
        EXPECT_NEAR(rub->m_eraserSize.width, 40, 0.01f);
        EXPECT_NEAR(rub->m_eraserSize.height, 20, 0.01f);
        const CCPoint centre = *rub->PointAt(0) - panel->MinCorner();
        EXPECT_NEAR(centre.x, 40, 0.01f);
        EXPECT_NEAR(centre.y, 40, 0.01f);

        ASSERT_TRUE(view->Undo());
        EXPECT_EQ(panel->Strokes()->lastObject(), original);
    }
}

// A second finger on the overlay drops the line the first one began and zooms the board, baked in once
// both fingers are up.
TEST_F(BoardTools, TwoFingersOnTheOverlayZoomInsteadOfDrawing) {
    ASSERT_TRUE(view->UsePenTool());
    harness.touchBegin(CCPoint(150, 150), 0);
    g_now += 16;
    harness.touchMove(CCPoint(160, 150), 0);
    g_now += 16;
    harness.touchBegin(CCPoint(260, 150), 1);
    EXPECT_TRUE(view->GetStrokePanels().empty()) << "the line of the first finger is dropped";
    EXPECT_EQ(view->GetUndoCount(), 0u);
    harness.touchMove(CCPoint(-400, 150), 0);
    harness.touchMove(CCPoint(800, 150), 1);
    EXPECT_GT(view->getContainer()->getScale(), 1.5f);
    harness.touchEnd(CCPoint(800, 150), 1);
    harness.touchEnd(CCPoint(-400, 150), 0);
    harness.step();
    EXPECT_GT(view->GetAccumulatedZoom(), 1.5f);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1);
    EXPECT_TRUE(view->GetStrokePanels().empty());
}

// The menu's tool commands switch tools; a full clear leaves the pen current.
TEST_F(BoardTools, ToolCommandsAndTheClearThatPicksThePen) {
    const auto command = [&](int id) {
        return view->OnCommand(2000, reinterpret_cast<void*>(static_cast<intptr_t>(id)), nullptr, nullptr);
    };
    struct Case {
        int command;
        CTTWhiteBoardView::Tool tool;
    };
    const Case cases[] = {{2001, CTTWhiteBoardView::kPenTool},
                          {2002, CTTWhiteBoardView::kEraserTool},
                          {2000, CTTWhiteBoardView::kMouseTool},
                          {7007, CTTWhiteBoardView::kPenTool}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_TRUE(command(c.command));
        EXPECT_EQ(view->GetTool(), c.tool);
    }
    EXPECT_FALSE(command(6100)) << "the pen settings are for other listeners too";
}

}  // namespace
