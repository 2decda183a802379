/*
 * Sends touches to a drawing panel built on RecordingCanvas and checks what it stamps, erases,
 * records, undoes, saves and loads, by reading recorded calls instead of pixels. The fixture holds
 * one panel and its painter: a test sets colour, width, mode and eraser size on the painter, sends
 * touches, then reads the recorded stamps and rectangles or the stroke lists. Time is the
 * painter's m_nTime, which the tests advance by hand. A stroke is CurrentStroke() while its touch
 * is open and joins Strokes() when the touch ends.
 */
#include "ui/drawing/board/CDrawPanelBase.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "tests/ui/drawing/board/RecordingCanvas.h"
#include "ui/drawing/board/CDrawLine.h"

#include <gtest/gtest.h>

#include <vector>

using board_test::RecordingCanvas;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class DrawPanel : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { CC_SAFE_RELEASE(panel); }
    // A new panel with a new painter, for each case of a table.
    void Fresh() {
        // The first call comes from SetUp with panel still null, which the macro skips. Later
        // calls drop the panel of the case before.
        CC_SAFE_RELEASE(panel);
        panel = RecordingCanvas::create();
        // create() returns an autoreleased object, so this reference keeps the panel through the
        // test; TearDown gives it back.
        panel->retain();
        painter = CDrawPainter::create();
        panel->SetPainter(painter);
        panel->SetSize(CCSize(800, 600));
    }

    // Sends the points as one touch: the first begins it, the last ends it and those between are
    // moves. Two points make a begin and an end without a move. A single point only begins, so the
    // touch stays open; an empty list sends nothing.
    void Draw(const std::vector<CCPoint>& points) {
        for (size_t i = 0; i < points.size(); ++i) {
            // The clock moves before each touch call, so no two points of a stroke share a time.
            painter->m_nTime += 40;
            if (i == 0)
                panel->TouchBegan(points[i].x, points[i].y);
            else if (i + 1 < points.size())
                panel->TouchMoved(points[i].x, points[i].y);
            else
                panel->TouchEnded(points[i].x, points[i].y);
        }
    }
    // A short horizontal pen stroke at height y.
    void PenStroke(float x, float y) { Draw({{x, y}, {x + 10, y}, {x + 20, y}, {x + 30, y}}); }
    // The pointer is borrowed from the list, and the index must be below its count. The cast is
    // unchecked and relies on the list holding CDrawLine objects.
    CDrawLine* StrokeAt(unsigned i) { return static_cast<CDrawLine*>(panel->Strokes()->objectAtIndex(i)); }

    vqtest::EngineHarness engine;
    vqtest::ScopedSourceResources resources;
    RecordingCanvas* panel = nullptr;
    CDrawPainter* painter = nullptr;
};

}  // namespace

TEST_F(DrawPanel, StampsAPenStrokeAndCommitsItWhenTheTouchEnds) {
    PenStroke(100, 100);
    ASSERT_EQ(panel->Strokes()->count(), 1u);
    EXPECT_EQ(panel->CurrentStroke(), nullptr);
    ASSERT_GE(panel->stamps.size(), 4u);
    EXPECT_EQ(panel->stamps.front().point, CCPoint(100, 100));
    EXPECT_NEAR(panel->stamps.back().point.x, 130, 5);  // within one stamp step of the end
    // The limit is 1.3 times the pen width of 0.6, so 0.78 of the 32 wide pen image, plus a little
    // for float rounding.
    for (const RecordingCanvas::Stamp& stamp : panel->stamps)
        EXPECT_LE(stamp.scale, 1.3f * 32 * 0.6f / 32 + 1e-5f);
    // The points span x 100 to 130, but the bounds must reach beyond both because the ink is wider
    // than the points.
    EXPECT_LT(panel->MinCorner().x, 100);
    EXPECT_GT(panel->MaxCorner().x, 130);
}

TEST_F(DrawPanel, StampsATapOnceAtThreeQuartersOfThePenSize) {
    painter->m_colour = cocos2d::ccc3(200, 10, 10);
    panel->TouchBegan(50, 60);
    panel->TouchEnded(50, 60);
    // The touch ends where it began and at the same time, so the end must not add a second stamp.
    // The expected width is 0.75 x 19.2 = 14.4.
    ASSERT_EQ(panel->stamps.size(), 1u);
    EXPECT_EQ(panel->stamps[0].point, CCPoint(50, 60));
    // The pen image is 32 wide: d = 32 x 0.6 and the stamp is 0.75 d across.
    EXPECT_NEAR(panel->stamps[0].scale * 32, 0.75f * 32 * 0.6f, 1e-4f);
    EXPECT_EQ(panel->stamps[0].colour, cocos2d::ccc3(200, 10, 10));
    EXPECT_EQ(panel->Strokes()->count(), 1u);
}

TEST_F(DrawPanel, RecordsPointsButDrawsNothingWithoutACanvas) {
    // With no canvas the touch runs its usual course, but the panel must stay clean and commit no
    // stroke.
    panel->canvasAvailable = false;
    PenStroke(100, 100);
    EXPECT_TRUE(panel->stamps.empty());
    EXPECT_FALSE(panel->IsDirty());
    // Nothing was drawn, so nothing is committed; the points were still taken while drawing.
    EXPECT_EQ(panel->Strokes()->count(), 0u);
}

TEST_F(DrawPanel, ClearsAreaEraserRectanglesEveryHalfUnit) {
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(8, 6);
    panel->TouchBegan(0, 0);
    panel->TouchMoved(10.5f, 0);
    // Centres run 0, 0.5, 1 and so on to 10, which makes 21; the end at 10.5 gets no rectangle in
    // this move. Each rectangle is centred on its point, so the first starts at x 0 - 8/2 = -4 and
    // y 0 - 6/2 = -3.
    ASSERT_EQ(panel->erased.size(), 21u);
    EXPECT_FLOAT_EQ(panel->erased.front().x, -4);
    EXPECT_FLOAT_EQ(panel->erased.front().y, -3);
    EXPECT_FLOAT_EQ(panel->erased.front().width, 8);
    EXPECT_NEAR(panel->erased.back().x + 4, 10, 1e-4f);
    panel->TouchMoved(10.5f, 0);  // no movement: the rectangle at the point only
    EXPECT_EQ(panel->erased.size(), 22u);
    panel->TouchEnded(10.5f, 0);
    // An area eraser's path is committed as a stroke of its own, so that undo and redraw can treat
    // it like one.
    ASSERT_EQ(panel->Strokes()->count(), 1u);
    EXPECT_TRUE(StrokeAt(0)->IsAreaEraser());
}

TEST_F(DrawPanel, StrokeEraserRemovesTouchedPenStrokesAndUndoPutsThemBack) {
    struct Case {
        const char* what;
        bool oneMovePerStroke;
    };
    for (const Case c : {Case{"in one move", false}, Case{"over two moves", true}}) {
        Fresh();
        // Strokes 2 and 5 lie at x 500 to 530, the others at x 100 to 130. Heights are 50, 110,
        // 170 and so on to 410, so a sweep at x 515 can meet just those two.
        for (int i = 0; i < 7; ++i)
            PenStroke(i == 2 || i == 5 ? 500.0f : 100.0f, 50.0f + 60 * i);
        ASSERT_EQ(panel->Strokes()->count(), 7u);
        // The pointers are kept in list order, because undo must bring back the same objects in
        // the same places, not copies at the end.
        std::vector<CDrawLine*> before;
        for (unsigned i = 0; i < 7; ++i)
            before.push_back(StrokeAt(i));
        painter->m_nMode = CDrawPainter::kEraser;
        // This size makes the eraser take whole strokes, where sizes such as 8 x 6 or 20 x 20
        // clear an area.
        painter->m_eraserSize = CCSize(10000, 10000);
        // A vertical sweep at x = 515 crosses strokes 2 (y 170) and 5 (y 350) only. The touch's last point
        // erases nothing, so each sweep ends where it last moved.
        if (c.oneMovePerStroke)
            Draw({{515, 160}, {515, 180}, {515, 340}, {515, 360}, {515, 360}});
        else
            Draw({{515, 100}, {515, 400}, {515, 400}});
        // Seven strokes less two erased plus one record make 6, with the record last at index 5.
        // In the second case the moves from 160 to 180 and from 340 to 360 each hit one stroke,
        // yet both go into a single record.
        ASSERT_EQ(panel->Strokes()->count(), 6u) << c.what;
        CDrawLine* record = StrokeAt(5);
        ASSERT_TRUE(record->IsStrokeEraser()) << c.what;
        EXPECT_EQ(record->ErasedStrokes()->count(), 2u) << c.what;

        ASSERT_TRUE(panel->Undo());
        ASSERT_EQ(panel->Strokes()->count(), 7u) << c.what;
        for (unsigned i = 0; i < 7; ++i)
            EXPECT_EQ(StrokeAt(i), before[i]) << c.what << " stroke " << i;
        ASSERT_TRUE(panel->Redo());
        EXPECT_EQ(panel->Strokes()->count(), 6u) << c.what;
        // Redo must take out the same two strokes again, not merely reach the right count.
        EXPECT_FALSE(panel->Strokes()->containsObject(before[2])) << c.what;
        EXPECT_FALSE(panel->Strokes()->containsObject(before[5])) << c.what;
    }
}

TEST_F(DrawPanel, StrokeEraserLeavesEraserPathsAndKeepsNoEmptyRecord) {
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(20, 20);
    Draw({{100, 100}, {200, 100}, {300, 100}});
    ASSERT_EQ(panel->Strokes()->count(), 1u);
    painter->m_eraserSize = CCSize(10000, 10000);
    // The sweep crosses the area eraser's path at (150, 100) but must leave it. Having removed
    // nothing it adds no record either, so the count stays 1.
    Draw({{150, 50}, {150, 150}, {150, 150}});
    EXPECT_EQ(panel->Strokes()->count(), 1u);
    EXPECT_TRUE(StrokeAt(0)->IsAreaEraser());
}

TEST_F(DrawPanel, UndoAndRedoWalkTheLists) {
    // With nothing to walk the two differ: Undo reports false, while Redo reports true and changes
    // nothing.
    EXPECT_FALSE(panel->Undo());
    EXPECT_TRUE(panel->Redo());
    EXPECT_EQ(panel->Strokes()->count(), 0u);
    PenStroke(10, 10);
    PenStroke(10, 100);
    ASSERT_TRUE(panel->Undo());
    EXPECT_EQ(panel->Strokes()->count(), 1u);
    EXPECT_EQ(panel->RedoList()->count(), 1u);
    PenStroke(10, 200);  // a new stroke leaves the redo list as it is
    EXPECT_EQ(panel->RedoList()->count(), 1u);
    // The undone stroke returns even though another was drawn since: two strokes plus the redone
    // one make 3.
    ASSERT_TRUE(panel->Redo());
    EXPECT_EQ(panel->Strokes()->count(), 3u);
    EXPECT_EQ(panel->RedoList()->count(), 0u);
}

TEST_F(DrawPanel, RedrawStampsEveryStrokeAgainWithItsOwnPen) {
    painter->m_colour = cocos2d::ccc3(255, 0, 0);
    PenStroke(10, 10);
    painter->m_colour = cocos2d::ccc3(0, 0, 255);
    painter->m_fWidth = 0.3f;
    PenStroke(10, 100);
    const std::vector<RecordingCanvas::Stamp> drawn = panel->stamps;
    panel->stamps.clear();
    // The painter gets a colour and width that neither stroke used, so stamps in green would show
    // that Redraw took the painter's pen instead of the stroke's.
    painter->m_colour = cocos2d::ccc3(0, 255, 0);
    painter->m_fWidth = 1;
    // The count is taken first because drawing has already added releases; Redraw must add exactly
    // one.
    const int releases = panel->releases;
    panel->Redraw();
    EXPECT_EQ(panel->releases, releases + 1);
    ASSERT_EQ(panel->stamps.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(panel->stamps[i].point, drawn[i].point) << i;
        EXPECT_EQ(panel->stamps[i].colour, drawn[i].colour) << i;
    }
    // The painter is left with the last stroke's pen; callers restore their own.
    EXPECT_EQ(painter->m_colour, cocos2d::ccc3(0, 0, 255));
    EXPECT_FLOAT_EQ(painter->m_fWidth, 0.3f);
}

TEST_F(DrawPanel, SavesNothingBeforeItDrewAndKeepsTheBoundsAcrossClear) {
    vqJson nothing;
    EXPECT_FALSE(panel->SaveJson(&nothing));
    PenStroke(400, 400);
    panel->Clear();
    EXPECT_FALSE(panel->IsDirty());
    EXPECT_EQ(panel->Strokes()->count(), 0u);
    PenStroke(10, 10);
    vqJson saved;
    ASSERT_TRUE(panel->SaveJson(&saved));
    EXPECT_LT(saved.getFloat("x1", 0), 10);
    // The new stroke ends at x 40, so a right edge past 430 can come only from the cleared stroke
    // at 400 to 430. The lines themselves hold just the new stroke.
    EXPECT_GT(saved.getFloat("x2", 0), 430);
    ASSERT_NE(saved.getArray("lines"), nullptr);
    EXPECT_EQ(saved.getArray("lines")->size(), 1u);
}

TEST_F(DrawPanel, LoadsSavedLinesRelativeToTheirBounds) {
    PenStroke(100, 200);
    PenStroke(300, 250);
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(10000, 10000);
    Draw({{100, 150}, {200, 150}, {200, 150}});  // touches nothing: no record is kept
    vqJson saved;
    ASSERT_TRUE(panel->SaveJson(&saved));
    std::string text;
    // The JSON goes through text and back, so the test covers what survives being written out, not
    // just the values in memory.
    saved.toString(&text);

    vqJson reread;
    ASSERT_TRUE(reread.parse(text.c_str()));
    RecordingCanvas* loaded = RecordingCanvas::create();
    ASSERT_TRUE(loaded->LoadJson(&reread, 1, 1));
    // No painter was set on the loaded panel, so LoadJson must have supplied one.
    ASSERT_NE(loaded->GetPainter(), nullptr);
    ASSERT_EQ(loaded->Strokes()->count(), 2u);
    EXPECT_NEAR(loaded->GetSize().width, panel->MaxCorner().x - panel->MinCorner().x, 0.01f);
    loaded->Redraw();
    ASSERT_FALSE(loaded->stamps.empty());
    // Drawn relative to the minimum corner.
    EXPECT_NEAR(loaded->stamps.front().point.x, 100 - panel->MinCorner().x, 0.05f);

    CDrawPanelBase* copy = panel->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Strokes()->count(), 2u);

    struct Bad {
        const char* json;
    };
    // No lines at all, an empty list, and a list whose entries are all unusable: loading must fail
    // in each case, yet still leave the panel with a painter.
    for (const Bad& bad : {Bad{"{}"}, Bad{R"({"lines":[]})"}, Bad{R"({"lines":[{"pts":"x"}, 3]})"}}) {
        vqJson json;
        ASSERT_TRUE(json.parse(bad.json));
        RecordingCanvas* empty = RecordingCanvas::create();
        EXPECT_FALSE(empty->LoadJson(&json, 1, 1)) << bad.json;
        EXPECT_NE(empty->GetPainter(), nullptr) << bad.json;
    }
}

TEST_F(DrawPanel, ContinuesAStubOfATouchThatNeverEnded) {
    panel->TouchBegan(10, 10);
    painter->m_nTime += 40;
    panel->TouchBegan(20, 20);  // the first touch never ended: its single point is continued
    EXPECT_EQ(panel->Strokes()->count(), 0u);
    ASSERT_NE(panel->CurrentStroke(), nullptr);
    // The second begin adds its point to the open stroke, giving (10, 10) and (20, 20), instead of
    // committing a stroke of one point.
    EXPECT_EQ(panel->CurrentStroke()->PointCount(), 2u);
    for (int i = 0; i < 3; ++i) {
        painter->m_nTime += 40;
        panel->TouchMoved(30.0f + 10 * i, 20);
    }
    panel->TouchBegan(100, 100);  // now it has shape and is kept
    EXPECT_EQ(panel->Strokes()->count(), 1u);
    EXPECT_EQ(panel->CurrentStroke()->PointCount(), 1u);
}

// An area eraser taller than it is wide, read back beside the stroke it reaches from above, still clears
// its rectangle over the stroke.
TEST_F(DrawPanel, AReadTallAreaEraserReachingTheStrokesFromOutsideTheirBoundsStillClears) {
    PenStroke(100, 200);
    // Taken before the eraser is used, so it is the upper edge of the pen stroke alone.
    const float top = panel->MaxCorner().y;
    painter->m_nMode = CDrawPainter::kEraser;
    painter->m_eraserSize = CCSize(10, 100);
    // The touch stays in one place, 30 above the stroke's upper edge. The eraser reaches 50 down
    // from there, so it overlaps the stroke's bounds by 20 although its centre lies outside them.
    Draw({{115, top + 30}, {115, top + 30}, {115, top + 30}});
    vqJson saved;
    ASSERT_TRUE(panel->SaveJson(&saved));

    RecordingCanvas* loaded = RecordingCanvas::create();
    ASSERT_TRUE(loaded->LoadJson(&saved, 1, 1));
    ASSERT_EQ(loaded->Strokes()->count(), 2u);
    loaded->Redraw();
    ASSERT_FALSE(loaded->erased.empty());
    EXPECT_FLOAT_EQ(loaded->erased.front().height, 100);
}
