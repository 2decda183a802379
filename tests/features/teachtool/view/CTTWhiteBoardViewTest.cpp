/*
 * Runs whole whiteboard views in a scene and checks how strokes, zoom, undo history and saved
 * records act together. Strokes enter through AdoptStroke, which also makes an undo step. A pinch
 * at first scales just the container; CommitZoom then bakes that scale into the panels and the
 * total zoom. WriteBoard and ReadBoard carry content between boards, also of different view sizes.
 * Drawing follows the frame, so tests step the harness before they look at a canvas or at a panel
 * put back after a zoom.
 */
#include "features/teachtool/board/view/CTTWhiteBoardView.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/teachtool/board/objects/CTTDrawObjectBase.h"
#include "features/teachtool/board/themes/CTTWhiteBoardTheme.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "tests/features/teachtool/view/StrokePanels.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using whiteboard_test::panelWithLines;

// An object at (600, 400) in the coordinates of a view 1000 wide; the record test appends it to a
// written board and expects it at half these values.
const char* const kCoordinateRecord =
    R"({"type":800,"pts":[0,0,400,0,400,300,0,300],"ax":200,"ay":150,"w":400,"h":300,"lc":5005,)"
    R"("UnitPos":1,"UnitValue":1,"ShowScale":1,"ox":200,"oy":150,"x":600,"y":400})";

class WhiteBoardView : public ::testing::Test {
protected:
    WhiteBoardView() {
        scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
        themes = CTTWhiteBoardTheme::CreateBuiltIn(1920);
        // The vector holds plain pointers to reference-counted themes, so the fixture keeps its
        // own reference to each across the frames the tests step through.
        for (CTTWhiteBoardTheme* theme : themes)
            theme->retain();
    }
    // This body runs before the members are destroyed, so the themes are released while the
    // harness still exists.
    ~WhiteBoardView() override {
        for (CTTWhiteBoardTheme* theme : themes)
            theme->release();
    }
    // Adds a new board to the running scene and steps one frame, so it is live when the caller
    // gets it. A negative theme passes no theme at all; any other value must be an index into the
    // built-in list. The result is null when InitBoard refuses, so callers assert on it before
    // use.
    CTTWhiteBoardView* board(cocos2d::CCSize view, int theme = 1, cocos2d::CCNode* fixed = nullptr) {
        CTTWhiteBoardView* made = CTTWhiteBoardView::create();
        if (!made->InitBoard(view, theme < 0 ? nullptr : themes[theme], fixed))
            return nullptr;
        scene->addChild(made);
        harness.step();
        return made;
    }
    // The content point at the centre of the view.
    static cocos2d::CCPoint viewCentre(CTTWhiteBoardView* view) {
        // The offset is the container's position, which goes negative as the view moves right or
        // up over the content. With an offset of (-400, -300) and a 400 x 300 view the centre is
        // (600, 450).
        return cocos2d::CCPoint(-view->getContentOffset().x + view->getViewSize().width / 2,
                                -view->getContentOffset().y + view->getViewSize().height / 2);
    }

    vqtest::EngineHarness harness{cocos2d::CCSize(1920, 1080)};
    vqtest::ScopedSourceResources resources;
    cocos2d::CCScene* scene = nullptr;
    std::vector<CTTWhiteBoardTheme*> themes;
};

// Strokes read from a record are drawn once they show: at once in view, later for one far outside it.
TEST_F(WhiteBoardView, ReadStrokesAreDrawnWhenTheyComeIntoView) {
    CTTWhiteBoardView* drawn = board(cocos2d::CCSize(1000, 800));
    ASSERT_NE(drawn, nullptr);
    const cocos2d::CCPoint centre = viewCentre(drawn);
    ASSERT_TRUE(drawn->AdoptStroke(panelWithLines(1), centre));
    // The view is 1000 wide, so this point lies 4500 beyond its right edge.
    const cocos2d::CCPoint far = centre + cocos2d::CCPoint(5000, 0);
    ASSERT_TRUE(drawn->AdoptStroke(panelWithLines(1), far));
    vqJson record;
    ASSERT_TRUE(drawn->WriteBoard(&record, nullptr));

    CTTWhiteBoardView* read = board(cocos2d::CCSize(1000, 800));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->ReadBoard(&record, true));
    harness.step();
    ASSERT_EQ(read->GetStrokePanels().size(), 2u);
    // The panels come back in the order they were adopted: the central one first, the far one
    // second.
    CDrawPanel* inView = read->GetStrokePanels()[0];
    CDrawPanel* outside = read->GetStrokePanels()[1];
    EXPECT_NE(inView->getParent(), nullptr);
    EXPECT_NE(inView->GetCanvas(), nullptr) << "drawn as it shows";
    EXPECT_EQ(outside->GetCanvas(), nullptr);
    // Lowering the offset by 5000 moves the content left, so the far panel now shows where the
    // first one did.
    read->setContentOffset(read->getContentOffset() - cocos2d::CCPoint(5000, 0), false);
    harness.step();
    EXPECT_NE(outside->GetCanvas(), nullptr);
}

// A new board spans 2000 views per axis and opens near its middle; a fixed background sets the content.
TEST_F(WhiteBoardView, ANewBoardIsLargeAndStartsNearItsMiddle) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    // 2000 x 400 and 2000 x 300.
    EXPECT_FLOAT_EQ(view->getContentSize().width, 800000);
    EXPECT_FLOAT_EQ(view->getContentSize().height, 600000);
    const cocos2d::CCPoint centre = viewCentre(view);
    EXPECT_NEAR(centre.x, 400000, 400);
    EXPECT_NEAR(centre.y, 300000, 300);

    cocos2d::CCNode* picture = cocos2d::CCNode::create();
    picture->setContentSize(cocos2d::CCSize(1000, 500));
    CTTWhiteBoardView* fixed = board(cocos2d::CCSize(400, 300), -1, picture);
    ASSERT_NE(fixed, nullptr);
    EXPECT_FLOAT_EQ(fixed->getContentSize().width, 1000);
    // Twice the view is 800 x 600. The picture's width of 1000 exceeds that and is kept; its
    // height of 500 does not and is raised, which leaves 100 free below the picture.
    EXPECT_FLOAT_EQ(fixed->getContentSize().height, 600) << "at least twice the view";
    EXPECT_FLOAT_EQ(picture->getPositionY() + 500, 600) << "the picture touches the top edge";
    EXPECT_FLOAT_EQ(fixed->getContentOffset().y, 300 - 600) << "a board without theme shows its top left";
}

// One pinch step scales by at most 3; the total zoom stays within 0.1 to 10; picture themes never zoom.
TEST_F(WhiteBoardView, PinchStepsAndTheirLimits) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    const cocos2d::CCPoint a0(100, 100);
    const cocos2d::CCPoint b0(200, 100);
    // Moves two fingers from 100 apart to the given distance, keeping their midpoint at x = 150.
    // Every call starts from the same two points, so the scale it returns depends on the distance
    // and does not build on the previous pinch.
    const auto pinch = [&](float distance) {
        view->ApplyPinch(a0, b0, cocos2d::CCPoint(150 - distance / 2, 100),
                         cocos2d::CCPoint(150 + distance / 2, 100), view->getContentOffset());
        return view->getContainer()->getScale();
    };
    struct Case {
        float distance;
        float scale;
    };
    // Going from 100 to 200 apart adds 0.1; at that rate 3100 would give 4, which is held at 3.
    // Closing in weighs more: 90 closer takes off 0.3, and fingers that meet take off a third, the
    // least scale one step can reach.
    const Case steps[] = {{200, 1.1f}, {3100, 3}, {100000, 3}, {10, 0.7f}, {0, 1 - 1.0f / 3}};
    for (const Case& c : steps) {
        SCOPED_TRACE(c.distance);
        EXPECT_NEAR(pinch(c.distance), c.scale, 1e-4);
    }
    // This replaces the uncommitted scale left by the loop. Each commit multiplies the total and
    // sets the container back to 1, so the total goes from 1 to 3 and then to 9.
    pinch(3100);
    view->CommitZoom();
    pinch(3100);
    view->CommitZoom();
    EXPECT_FLOAT_EQ(view->GetAccumulatedZoom(), 9);
    // 9 x 3 is 27, so the step is refused as a whole instead of being cut to the 1.11 that would
    // just reach 10.
    EXPECT_FLOAT_EQ(pinch(3100), 1) << "beyond a total of 10 nothing changes";
    // 9 x 1.1 is 9.9, still within the limit, so a refused step does not block a smaller one.
    EXPECT_NEAR(pinch(200), 1.1f, 1e-4);

    CTTWhiteBoardView* paper = board(cocos2d::CCSize(400, 300), 7);
    ASSERT_NE(paper, nullptr);
    const cocos2d::CCPoint before = paper->getContentOffset();
    // The fingers end 1100 apart, which would double a board with a colour theme, and both move up
    // by 40; here the second part alone takes effect.
    paper->ApplyPinch(a0, b0, a0 + cocos2d::CCPoint(-500, 40), b0 + cocos2d::CCPoint(500, 40), before);
    EXPECT_FLOAT_EQ(paper->getContainer()->getScale(), 1);
    EXPECT_FLOAT_EQ(paper->getContentOffset().y, before.y + 40) << "two fingers still pan";
}

// Two fingers on the board zoom it; the zoom is baked in once both are up.
TEST_F(WhiteBoardView, TwoFingersZoomTheBoard) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    CDrawPanel* panel = panelWithLines(1);
    // The panel is 100 x 100, so this puts its middle at the view's centre, (200, 150), which is
    // also the midpoint between the two fingers.
    ASSERT_TRUE(view->AdoptStroke(panel, viewCentre(view) - cocos2d::CCPoint(50, 50)));
    harness.step();
    harness.touchBegin(cocos2d::CCPoint(150, 150), 0);
    harness.touchBegin(cocos2d::CCPoint(250, 150), 1);
    harness.touchMove(cocos2d::CCPoint(-350, 150), 0);
    harness.touchMove(cocos2d::CCPoint(750, 150), 1);
    // The fingers went from 100 to 1100 apart; 1000 more adds 1 to the scale.
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 2);
    harness.touchEnd(cocos2d::CCPoint(750, 150), 1);
    EXPECT_FLOAT_EQ(view->GetAccumulatedZoom(), 1) << "one finger is still down";
    harness.touchEnd(cocos2d::CCPoint(-350, 150), 0);
    harness.step();
    EXPECT_FLOAT_EQ(view->GetAccumulatedZoom(), 2);
    EXPECT_FLOAT_EQ(view->getContainer()->getScale(), 1);
    EXPECT_FLOAT_EQ(panel->GetSize().width, 200);
    // The panel is now 200 x 200, so (100, 100) is its middle.
    const cocos2d::CCPoint centre = panel->convertToWorldSpace(cocos2d::CCPoint(100, 100));
    EXPECT_NEAR(centre.x, 200, 0.5) << "the point under the fingers stays under them";
    EXPECT_NEAR(centre.y, 150, 0.5);
}

// Undoing a stroke's only line takes its panel away and redo brings it back; a new stroke keeps the redo
// history.
TEST_F(WhiteBoardView, UndoAndRedoOfStrokes) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    CDrawPanel* panel = panelWithLines(1);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(view->AdoptStroke(panel, viewCentre(view)));
    EXPECT_EQ(view->GetUndoCount(), 1u);
    ASSERT_TRUE(view->Undo());
    EXPECT_TRUE(view->GetStrokePanels().empty());
    // The panel is off the board but must stay alive, since the redo history brings back this same
    // object.
    EXPECT_EQ(panel->getParent(), nullptr);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(view->GetStrokePanels(), std::vector<CDrawPanel*>{panel});
    EXPECT_EQ(panel->getParent(), view->getContainer());
    EXPECT_FALSE(view->Redo()) << "nothing left to redo";

    ASSERT_TRUE(view->Undo());
    // Adopted while one undone step is waiting; the redo below must then add the old panel beside
    // this new one, giving two.
    ASSERT_TRUE(view->AdoptStroke(panelWithLines(1), viewCentre(view)));
    EXPECT_EQ(view->GetRedoCount(), 1u);
    ASSERT_TRUE(view->Redo());
    EXPECT_EQ(view->GetStrokePanels().size(), 2u);
}

// A panel both on the board and in the redo history is zoomed once.
TEST_F(WhiteBoardView, CommittingAZoomScalesEachPanelOnce) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    // With two lines, one undo leaves the panel on the board with a line while the redo history
    // also refers to it. Scaling it once for each place would make it 400 wide instead of 200.
    CDrawPanel* panel = panelWithLines(2);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(view->AdoptStroke(panel, viewCentre(view)));
    ASSERT_TRUE(view->Undo());
    ASSERT_EQ(view->GetStrokePanels(), std::vector<CDrawPanel*>{panel}) << "one line is left";
    // Fingers spread around the view's centre to a factor of 2.
    view->ApplyPinch(cocos2d::CCPoint(150, 150), cocos2d::CCPoint(250, 150), cocos2d::CCPoint(-350, 150),
                     cocos2d::CCPoint(750, 150), view->getContentOffset());
    ASSERT_FLOAT_EQ(view->getContainer()->getScale(), 2);
    // Taken before the commit, while the container still carries the factor of 2, to compare with
    // the same spot afterwards.
    const cocos2d::CCPoint zoomed = panel->convertToWorldSpace(cocos2d::CCPoint(50, 50));
    view->CommitZoom();
    harness.step();
    EXPECT_FLOAT_EQ(panel->GetSize().width, 200);
    EXPECT_FLOAT_EQ(view->GetAccumulatedZoom(), 2);
    EXPECT_EQ(panel->getParent(), view->getContainer()) << "the next frame puts the visible panel back";
    // The point that showed at the panel's (50, 50) while pinching lies at (100, 100) of the scaled panel.
    const cocos2d::CCPoint after = panel->convertToWorldSpace(cocos2d::CCPoint(100, 100));
    EXPECT_NEAR(after.x, zoomed.x, 0.01) << "nothing moves on screen";
    EXPECT_NEAR(after.y, zoomed.y, 0.01);
}

// Clearing the visible part keeps what lies outside the view, on the board and in its record.
TEST_F(WhiteBoardView, ClearingTheViewKeepsWhatLiesOutside) {
    CTTWhiteBoardView* view = board(cocos2d::CCSize(400, 300));
    ASSERT_NE(view, nullptr);
    CDrawPanel* inside = panelWithLines(1);
    CDrawPanel* outside = panelWithLines(1);
    ASSERT_TRUE(view->AdoptStroke(inside, viewCentre(view)));
    // The view is 400 wide, so this panel lies well outside what the clear covers.
    ASSERT_TRUE(view->AdoptStroke(outside, viewCentre(view) + cocos2d::CCPoint(5000, 0)));
    harness.step();
    ASSERT_TRUE(view->ClearBoard(true));
    EXPECT_EQ(view->GetStrokePanels(), std::vector<CDrawPanel*>{outside});
    vqJson record;
    ASSERT_TRUE(view->WriteBoard(&record, nullptr));
    ASSERT_NE(record.getArray("draws"), nullptr);
    // Just the outside panel is written, so the cleared one does not return when the record is
    // read.
    EXPECT_EQ(record.getArray("draws")->size(), 1u);
    // Undo no longer reaches the cleared panel; the other stays undoable.
    EXPECT_TRUE(view->Undo());
    EXPECT_TRUE(view->GetStrokePanels().empty());
}

// A record written at view width 1000 and read at 500 places everything at half its coordinates.
TEST_F(WhiteBoardView, TheBoardRecordScalesWithTheViewSize) {
    CTTWhiteBoardView* wide = board(cocos2d::CCSize(1000, 800));
    ASSERT_NE(wide, nullptr);
    CDrawPanel* panel = panelWithLines(1);
    // The views are 1000 and 500 wide, a ratio of 0.5: (400, 200) becomes (200, 100), and the
    // panel's width of 100 becomes 50.
    ASSERT_TRUE(wide->AdoptStroke(panel, cocos2d::CCPoint(400, 200)));
    vqJson record;
    ASSERT_TRUE(wide->WriteBoard(&record, nullptr));
    for (const char* key : {"w", "h", "vw", "vh", "ox", "oy", "ms", "name", "draws"})
        EXPECT_NE(record.findNode(key, false), nullptr) << key;
    vqJson object;
    ASSERT_TRUE(object.parse(kCoordinateRecord));
    // The wide board has no objects of its own, so one is added to its record by hand, in the
    // coordinates of the 1000 wide view.
    record.appendObjectToArray("objects", object.clone(), true);

    CTTWhiteBoardView* narrow = board(cocos2d::CCSize(500, 400));
    ASSERT_NE(narrow, nullptr);
    ASSERT_TRUE(narrow->ReadBoard(&record, true));
    ASSERT_EQ(narrow->GetStrokePanels().size(), 1u);
    EXPECT_FLOAT_EQ(narrow->GetStrokePanels()[0]->getPositionX(), 200);
    EXPECT_FLOAT_EQ(narrow->GetStrokePanels()[0]->getPositionY(), 100);
    EXPECT_FLOAT_EQ(narrow->GetStrokePanels()[0]->GetSize().width, 50);
    ASSERT_EQ(narrow->GetObjects().size(), 1u);
    EXPECT_FLOAT_EQ(narrow->GetObjects()[0]->getPositionX(), 300);
    EXPECT_FLOAT_EQ(narrow->GetObjects()[0]->getPositionY(), 200);
    EXPECT_FLOAT_EQ(narrow->getContentSize().width, wide->getContentSize().width / 2);
    // Loading content does not count as an edit.
    EXPECT_FALSE(narrow->IsModified());

    struct Case {
        const char* name;
        const char* record;
        float zoom;
        size_t panels;
    };
    // All cases read into the same board, which still holds a panel from above, so a count of 0
    // also shows that reading replaces the old content. The fall from 2.5 back to 1 shows that a
    // record without "ms" resets the zoom. In the third case a stroke is present but is dropped
    // with the unusable view size; in the last, the malformed "draws" is passed over and the read
    // still succeeds.
    const Case cases[] = {
        {"no zoom", R"({"vw":500,"vh":400})", 1, 0},
        {"zoom", R"({"vw":500,"vh":400,"ms":2.5})", 2.5f, 0},
        {"view size too small",
         R"({"vw":0.01,"vh":400,"draws":[{"lines":[{"pts":"1,1,0,1"}],"x2":9,"y2":9}]})", 1, 0},
        {"draws not an array", R"({"vw":500,"vh":400,"draws":{"lines":3}})", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqJson json;
        ASSERT_TRUE(json.parse(c.record));
        ASSERT_TRUE(narrow->ReadBoard(&json, true));
        EXPECT_FLOAT_EQ(narrow->GetAccumulatedZoom(), c.zoom);
        EXPECT_EQ(narrow->GetStrokePanels().size(), c.panels);
    }
}

}  // namespace
