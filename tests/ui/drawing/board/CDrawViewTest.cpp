/*
 * Drives a drawing view with simulated fingers and hand-built records, under a clock the tests
 * move themselves. Touches and the Write calls only append records to the view's stream; stepping
 * the engine replays that stream into painters, pages and strokes. The tests therefore look at the
 * stream before a step and at the boards after it. A read position that stays put over several
 * steps means the view is holding at a record, while one that moves on without any effect means
 * the record was passed over. EnableDrawing has to come before touches or Write calls, since it
 * defines the painter they are recorded for.
 */
#include "ui/drawing/board/CDrawView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/CNetStream.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/common/vqUiClock.h"
#include "ui/drawing/board/CDrawBoard.h"
#include "ui/drawing/board/CDrawLine.h"
#include "ui/drawing/board/CDrawObjectImage.h"
#include "ui/drawing/board/CDrawObjectPanel.h"
#include "ui/drawing/board/CDrawPainter.h"
#include "ui/drawing/board/CDrawPanel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Milliseconds. These are globals because the clock source is a plain function that can carry no
// state, so SetUp has to reset them for each test.
int64_t g_now = 0;
int64_t g_tick = 0;  // added at every reading, so a replay can run out of its budget
int64_t TestNow() {
    g_now += g_tick;
    return g_now;
}

// The view's events as its owner sees them; ids in consume are reported handled.
class EventLog : public cocos2d::CCObject {
public:
    // Every event is logged, handled or not. The return value is how a test plays an owner that
    // takes an event over: put the id in consume first.
    bool OnEvent(int id, void* p1, void*, void*) {
        ids.push_back(id);
        // Keeps the stream length as it was during the event, so a test can tell what had been
        // written before the owner heard of the second finger.
        if (id == CDrawView::kSecondFinger)
            streamAtSecondFinger = view->GetStream()->GetLength();
        // Only events in this id range are taken to carry a touch record in p1. The range test
        // relies on the order of the enum values, so a new event placed between them would be cast
        // as well.
        if (id >= CDrawView::kBeforeTouchBegan && id <= CDrawView::kBeforeTouchEnded)
            touches.push_back(*static_cast<CDrawTouchRecord*>(p1));
        return consume.count(id) > 0;
    }
    std::vector<int> ids;
    std::vector<CDrawTouchRecord> touches;
    std::set<int> consume;
    CDrawView* view = nullptr;
    // Stays -1 if the event never came, which no stream length can equal.
    int streamAtSecondFinger = -1;
};

// Parses from the first byte through a stream of its own, so the view's read position does not
// move and records already replayed are listed too. It stops at the first record that is not
// Complete, so an unknown kind would cut the list short.
std::vector<CDrawRecord> Records(CNetStream& stream) {
    CNetStream copy(stream.GetData(), stream.GetLength());
    std::vector<CDrawRecord> records;
    CDrawRecord record;
    while (CDrawRecord::Read(copy, &record) == CDrawRecord::Status::Complete)
        records.push_back(record);
    return records;
}

class DrawView : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000000;
        g_tick = 0;
        SetUiNowMsSource(&TestNow);
        engine.director().runWithScene(cocos2d::CCScene::create());
        // Made adds the view to the running scene, and in cocos2d a scene given to runWithScene
        // becomes the running one only with the next frame.
        engine.step();
        view = Made(CCSize(600, 450), CCSize(600, 450));
        log.view = view;
        view->SetHandler(&log, event_selector(EventLog::OnEvent), nullptr);
    }
    void TearDown() override {
        // The view holds a pointer to log, and log is destroyed before engine, so the handler has
        // to go while both still exist.
        view->ClearHandler();
        SetUiNowMsSource(nullptr);
    }
    // The recorded size is the coordinate space of the stream, the shown size that of the screen.
    // Tests that give two different sizes exercise the scaling between them.
    CDrawView* Made(const CCSize& recorded, const CCSize& shown) {
        CDrawView* made = CDrawView::create();
        made->setContentSize(shown);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // Without a stream passed in, the view still offers one through GetStream.
        EXPECT_TRUE(made->InitWithStream(nullptr, recorded));
        made->SetViewSize(shown);
        engine.director().getRunningScene()->addChild(made);
        return made;
    }
    CNetStream& Stream() { return *view->GetStream(); }
    CDrawPanel* Strokes() { return view->GetCurrentBoard()->GetDrawPanel(); }
    // For records the writers cannot produce, such as unknown kinds and wrong lengths.
    void Bytes(const std::vector<unsigned char>& bytes) {
        ASSERT_TRUE(Stream().Append(bytes.data(), static_cast<unsigned>(bytes.size())));
    }
    // Puts a touch straight into the stream, in recorded coordinates and at time 0, without going
    // through the view's touch handling or its events.
    void Touch(int kind, float x, float y, int painter = 1) {
        CDrawRecord::AppendPoint(Stream(), painter, kind, 0, x, y);
    }

    // Declared first so that it is built before the members below and destroyed after them. The
    // window is larger than the 600 x 450 view, which leaves room for touches outside it.
    vqtest::EngineHarness engine{CCSize(800, 600)};
    vqtest::ScopedSourceResources resources;
    EventLog log;
    CDrawView* view = nullptr;
};

}  // namespace

TEST_F(DrawView, DefinesItsOwnPainterOnceAndDrawsOnlyWhatItReadsBack) {
    view->EnableDrawing();
    // The second call must not define the painter again: the stream keeps a single 22-byte
    // definition.
    view->EnableDrawing();
    std::vector<CDrawRecord> records = Records(Stream());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, CDrawRecord::kDefinePainter);
    EXPECT_EQ(Stream().GetLength(), 22);
    // The own painter is there before any frame has been stepped, unlike strokes, which wait for
    // the replay.
    ASSERT_NE(view->GetOwnPainter(), nullptr);
    EXPECT_EQ(view->GetOwnPainter()->m_eraserSize, CCSize(8, 8));

    engine.touchBegin(CCPoint(100, 100));
    g_now += 40;
    engine.touchMove(CCPoint(150, 100));
    g_now += 40;
    engine.touchEnd(CCPoint(200, 100));
    records = Records(Stream());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1].kind, CDrawRecord::kTouchBegan);
    // Times in the stream are offsets, not clock readings: two waits of 40 ms give 80, although
    // the clock stands at 1000080.
    EXPECT_EQ(records[3].time, 80);
    EXPECT_EQ(Strokes()->Strokes()->count(), 0u);  // nothing drawn before the replay
    engine.step();
    EXPECT_EQ(Strokes()->Strokes()->count(), 1u);
    EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), CDrawView::kTouchEndedApplied), log.ids.end());
}

TEST_F(DrawView, ScalesTouchesIntoTheRecordedSpaceAndBack) {
    view->removeFromParent();
    // The replacement gets no handler, so log receives nothing in this test. The recorded space is
    // twice the shown one on both axes.
    view = Made(CCSize(1200, 900), CCSize(600, 450));
    view->EnableDrawing();
    engine.touchBegin(CCPoint(300, 225));
    engine.touchEnd(CCPoint(300, 225));
    std::vector<CDrawRecord> records = Records(Stream());
    ASSERT_EQ(records.size(), 3u);
    // 300 x 1200 / 600 = 600 and 225 x 900 / 450 = 450. The replay divides by the same factor, so
    // the stroke's point is back at (300, 225).
    EXPECT_FLOAT_EQ(records[1].coords[0], 600);
    EXPECT_FLOAT_EQ(records[1].coords[1], 450);
    engine.step();
    ASSERT_EQ(Strokes()->Strokes()->count(), 1u);
    const CDrawLine* stroke = static_cast<CDrawLine*>(Strokes()->Strokes()->objectAtIndex(0));
    EXPECT_EQ(CCPoint(*stroke->PointAt(0)), CCPoint(300, 225));
    // A point the recorder had at its very edge comes back inside the view, so the stream goes on.
    view->GetOwnPainter()->m_nMode = CDrawPainter::kRectangle;
    CDrawRecord::AppendByte(Stream(), 1, CDrawRecord::kSetMode, 0, CDrawPainter::kRectangle);
    Touch(CDrawRecord::kTouchBegan, 1200, 900);
    // This lift lies beyond the recorded space on both axes, and it too must not hold the stream.
    Touch(CDrawRecord::kTouchEnded, 1300, -50);
    engine.step();
    EXPECT_EQ(Stream().GetReadPos(), Stream().GetLength());
}

TEST_F(DrawView, RefusesTouchesRightAfterAGesture) {
    view->EnableDrawing();
    // Consuming kGestureBegins turns the touch into a gesture, which lasts until the finger lifts.
    log.consume = {CDrawView::kGestureBegins};
    engine.touchBegin(CCPoint(100, 100));
    EXPECT_TRUE(view->IsGestureActive());
    engine.touchMove(CCPoint(120, 100));
    engine.touchEnd(CCPoint(140, 100));
    EXPECT_FALSE(view->IsGestureActive());
    // Cleared so that the refusal below can only come from the time since the gesture.
    log.consume.clear();
    const int length = Stream().GetLength();
    g_now += 200;
    engine.touchBegin(CCPoint(100, 100));
    engine.touchEnd(CCPoint(100, 100));
    EXPECT_EQ(Stream().GetLength(), length);  // refused: neither the touch nor its lift is recorded
    // Now 300 ms after the gesture's end. The touch at 200 ms was refused and this one is
    // recorded, so the pause ends somewhere in between.
    g_now += 100;
    engine.touchBegin(CCPoint(100, 100));
    EXPECT_EQ(Records(Stream()).back().kind, CDrawRecord::kTouchBegan);
    for (int id : {CDrawView::kGestureMoves, CDrawView::kGestureEnds})
        EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), id), log.ids.end()) << id;
}

TEST_F(DrawView, SecondFingerEndsTheFirstStrokeWhereItCameDown) {
    view->EnableDrawing();
    log.consume = {CDrawView::kSecondFinger};
    engine.touchBegin(CCPoint(100, 100), 1);
    engine.touchMove(CCPoint(110, 100), 1);
    g_now += 50;
    engine.touchBegin(CCPoint(300, 200), 2);
    std::vector<CDrawRecord> records = Records(Stream());
    // The definition, the touch, its move, and a lift the view wrote itself while the first finger
    // was still down.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].kind, CDrawRecord::kTouchEnded);
    // The lift has the second finger's x of 300, not the first finger's last 110.
    EXPECT_FLOAT_EQ(records[3].coords[0], 300);
    // Equal lengths show that the lift was in the stream before the event went out and that
    // nothing was added after it.
    EXPECT_EQ(log.streamAtSecondFinger, Stream().GetLength());
    EXPECT_EQ(Strokes()->Strokes()->count(), 1u);  // applied before the event
    engine.touchMove(CCPoint(310, 200), 2);
    EXPECT_NE(std::find(log.ids.begin(), log.ids.end(), CDrawView::kFingerMoves), log.ids.end());
    engine.touchEnd(CCPoint(110, 100), 1);
    engine.touchEnd(CCPoint(310, 200), 2);
    EXPECT_EQ(log.ids.back(), CDrawView::kAllFingersUp);
    // The stroke was closed when the second finger came down, so the real lifts of both fingers
    // must not write another end.
    EXPECT_EQ(Records(Stream()).size(), 4u);

    // Without a handler the second finger is refused; at 100 ms it is refused anyway.
    log.consume.clear();
    // The clock has not moved since both fingers lifted, so recording this touch also shows that a
    // two-finger move brings no pause like the one after a gesture.
    engine.touchBegin(CCPoint(100, 100), 3);
    g_now += 100;
    engine.touchBegin(CCPoint(300, 200), 4);
    // The last record is still the third finger's touch: a refused second finger must not end the
    // stroke under way.
    EXPECT_EQ(Records(Stream()).back().kind, CDrawRecord::kTouchBegan);
}

TEST_F(DrawView, WritesTheLiftEvenOutsideAndLetsHandlersVetoRecords) {
    view->EnableDrawing();
    engine.touchBegin(CCPoint(100, 100));
    engine.touchEnd(CCPoint(700, 500));  // beyond the view's 600 x 450
    std::vector<CDrawRecord> records = Records(Stream());
    // The lift is written even out here, with its true position, because without it the stroke
    // would stay open in the stream.
    ASSERT_EQ(records.back().kind, CDrawRecord::kTouchEnded);
    EXPECT_FLOAT_EQ(records.back().coords[0], 700);
    ASSERT_GE(log.touches.size(), 2u);
    EXPECT_EQ(log.touches.back().painterId, 1);

    const int length = Stream().GetLength();
    // One event for each stage of a touch. Consuming it keeps that stage's record out of the
    // stream, so the whole stroke leaves the length unchanged.
    log.consume = {CDrawView::kBeforeTouchBegan, CDrawView::kSingleTouchMoves, CDrawView::kBeforeTouchEnded};
    engine.touchBegin(CCPoint(100, 100));
    engine.touchMove(CCPoint(120, 100));
    engine.touchEnd(CCPoint(120, 100));
    EXPECT_EQ(Stream().GetLength(), length);
    // Consuming this event alone is also enough to keep the touch out.
    log.consume = {CDrawView::kTouchBegins};
    engine.touchBegin(CCPoint(100, 100));
    EXPECT_EQ(Stream().GetLength(), length);
}

TEST_F(DrawView, AppliesTheReaderRulesToTheStream) {
    view->EnableDrawing();
    CDrawPainter* own = view->GetOwnPainter();
    // Unknown records are skipped whole and what follows applies in the same frame.
    Bytes({9, 0, 7, 0, 0, 0, 0, 1, 2, 3});
    Bytes({6, 0, 200, 0, 0, 0, 0});
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetSize, 0, 12);
    engine.step();
    EXPECT_EQ(own->m_eraserSize, CCSize(12, 12));
    // A hold with flag 0 passes; with flag 1 it holds every later record.
    CDrawRecord::AppendByte(Stream(), 1, CDrawRecord::kHold, 0, 0);
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.3f);
    // The offset of the holding record itself. The view must stay in front of it and not behind
    // it, so that each later frame meets the hold again.
    const int held = Stream().GetLength();
    CDrawRecord::AppendByte(Stream(), 1, CDrawRecord::kHold, 0, 1);
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.9f);
    engine.steps(3);
    // The width written before the hold has been applied, and the 0.9 after it has not, even after
    // three frames.
    EXPECT_FLOAT_EQ(own->m_fWidth, 0.3f);
    EXPECT_EQ(Stream().GetReadPos(), held);
}

TEST_F(DrawView, HoldsAtMisfitRecordsAndWaitsForSplitOnes) {
    view->EnableDrawing();
    CDrawPainter* own = view->GetOwnPainter();
    // A set-width record whose length says 12: refused, and the stream stays there.
    const int at = Stream().GetLength();
    Bytes({12, 1, 21, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0});
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.9f);
    // More than one step, to show that later frames do not get past the record either.
    engine.steps(2);
    EXPECT_EQ(Stream().GetReadPos(), at);
    // Still the width from the definition. The well-formed record behind the bad one must not be
    // applied, since the reader never gets beyond the misfit.
    EXPECT_FLOAT_EQ(own->m_fWidth, 0.6f);

    CDrawView* fresh = Made(CCSize(600, 450), CCSize(600, 450));
    fresh->EnableDrawing();
    CNetStream whole;
    CDrawRecord::AppendPoint(whole, 1, CDrawRecord::kTouchBegan, 0, 50, 50);
    // Nine of the touch's 15 bytes: the seven-byte header and two bytes of x. The remaining six
    // arrive after a frame has already met the half record.
    fresh->GetStream()->Append(whole.GetData(), 9);
    engine.step();
    EXPECT_EQ(fresh->GetCurrentBoard()->GetDrawPanel()->CurrentStroke(), nullptr);
    fresh->GetStream()->Append(whole.GetData() + 9, 6);
    engine.step();
    EXPECT_NE(fresh->GetCurrentBoard()->GetDrawPanel()->CurrentStroke(), nullptr);
}

TEST_F(DrawView, StopsForGoodAtTheEndOfTheStream) {
    view->EnableDrawing();
    CDrawRecord::AppendPlain(Stream(), 1, CDrawRecord::kEnd, 0);
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.2f);
    engine.steps(2);
    EXPECT_TRUE(view->IsStopped());
    // Appended after the view has stopped, so both records that were waiting and records that come
    // later are ignored. The width stays at the 0.6 of the definition.
    CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.4f);
    engine.steps(2);
    EXPECT_FLOAT_EQ(view->GetOwnPainter()->m_fWidth, 0.6f);
}

TEST_F(DrawView, AddsAndSelectsPagesAndKeepsAPainterOnItsBoard) {
    view->EnableDrawing();
    Touch(CDrawRecord::kTouchBegan, 10, 10);
    Touch(CDrawRecord::kTouchEnded, 10, 10);
    // Page 1 does not exist yet. Selecting the index just past the last page creates it and makes
    // it current.
    CDrawRecord::AppendByte(Stream(), 0, CDrawRecord::kSelectPage, 0, 1);
    Touch(CDrawRecord::kTouchBegan, 20, 20);  // the same painter: still bound to page 0
    Touch(CDrawRecord::kTouchEnded, 20, 20);
    engine.step();
    ASSERT_EQ(view->GetPageCount(), 2);
    EXPECT_EQ(view->GetPageIndex(), 1);
    // Both strokes are on page 0: the painter keeps the board it first drew on, whatever page is
    // shown.
    EXPECT_EQ(view->GetPage(0)->GetDrawPanel()->Strokes()->count(), 2u);
    EXPECT_EQ(view->GetPage(1)->GetDrawPanel()->Strokes()->count(), 0u);
    EXPECT_EQ(view->GetCurrentBoard()->getParent(), view);
    // Only the current board hangs in the view. The others leave the scene but stay reachable
    // through GetPage.
    EXPECT_EQ(view->GetPage(0)->getParent(), nullptr);
    // A page beyond the next new one holds the stream.
    const int at = Stream().GetLength();
    // With two pages the next new one would be index 2, so 255 is out of reach.
    CDrawRecord::AppendByte(Stream(), 0, CDrawRecord::kSelectPage, 0, 255);
    engine.steps(2);
    EXPECT_EQ(Stream().GetReadPos(), at);
    EXPECT_EQ(view->GetPageCount(), 2);
}

TEST_F(DrawView, PassesOverRecordsBeforeAnyPainterAndClampsSettings) {
    // A clear and a touch with no painter yet can never apply: they are passed over.
    CDrawRecord::AppendPlain(Stream(), 0, CDrawRecord::kClearBoth, 0);
    Touch(CDrawRecord::kTouchBegan, 10, 10, 0);
    // EnableDrawing is not called here, so this is the first painter the view knows. Neither the
    // NaN here nor the infinity below reaches it: the width reads 0.6 after both.
    CDrawRecord::AppendDefinePainter(Stream(), 2, NAN, -5, {1, 2, 3}, 2, true);
    CDrawRecord::AppendFloat(Stream(), 2, CDrawRecord::kSetWidth, 0, INFINITY);
    // A finite but huge size is applied, cut down to 10000.
    CDrawRecord::AppendFloat(Stream(), 2, CDrawRecord::kSetSize, 0, 1e30f);
    engine.step();
    CDrawPainter* painter = view->GetPainter(2);
    ASSERT_NE(painter, nullptr);
    EXPECT_FLOAT_EQ(painter->m_fWidth, 0.6f);
    EXPECT_EQ(painter->m_eraserSize, CCSize(10000, 10000));
    EXPECT_EQ(Stream().GetReadPos(), Stream().GetLength());
    // A painter id nobody defined holds the stream.
    Touch(CDrawRecord::kTouchBegan, 10, 10, 255);
    const int at = Stream().GetReadPos();
    engine.steps(2);
    EXPECT_EQ(Stream().GetReadPos(), at);
}

TEST_F(DrawView, SpreadsALongStreamOverFramesWithinItsBudget) {
    view->EnableDrawing();
    for (int i = 0; i < 300; ++i)
        CDrawRecord::AppendFloat(Stream(), 1, CDrawRecord::kSetWidth, 0, 0.001f * i);
    // With the clock standing still the replay would never use up its time. Now each look at the
    // clock brings the end of the frame's budget nearer.
    g_tick = 1;  // every reading of the clock costs a millisecond
    engine.step();
    const std::vector<CDrawRecord> all = Records(Stream());
    int read = Stream().GetReadPos();
    // The stream holds a 22-byte definition and 300 records of 11 bytes. One frame has to get past
    // the definition but not reach the end, and may apply at most 60 of the width records.
    EXPECT_GT(read, 22);
    EXPECT_LT(read, Stream().GetLength());
    EXPECT_LE((read - 22) / 11, 60);
    EXPECT_TRUE(engine.stepUntil([&] { return Stream().GetReadPos() == Stream().GetLength(); }));
    g_tick = 0;
    // The last record has i = 299, so 0.299 shows that the records were applied through to the end
    // and in order.
    EXPECT_FLOAT_EQ(view->GetOwnPainter()->m_fWidth, 0.299f);
}

TEST_F(DrawView, OpensPicturesOnlyFromTheClientsOwnFolders) {
    view->EnableDrawing();
    const std::string folder = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath();
    // Opening an ofstream does not create folders, so without this the picture below could not be
    // written.
    std::filesystem::create_directories(folder);
    const std::string inside = folder + "picture.png";
    // The next four can never be shown: an absolute path elsewhere, a zero width, an excessive
    // width, and a path that climbs out of the resources. They are passed over, so the good
    // picture behind them still appears in the same frame.
    CDrawRecord::AppendImage(Stream(), 1, 0, 32, 32, "/etc/passwd");
    CDrawRecord::AppendImage(Stream(), 1, 0, 0, 32, "ui/teachtool/new/pen/pen.png");
    CDrawRecord::AppendImage(Stream(), 1, 0, 100000, 32, "ui/teachtool/new/pen/pen.png");
    CDrawRecord::AppendImage(Stream(), 1, 0, 32, 32, "../../etc/hosts");
    CDrawRecord::AppendImage(Stream(), 1, 0, 32, 32, "ui/teachtool/new/pen/pen.png");
    const int waiting = Stream().GetLength();
    CDrawRecord::AppendImage(Stream(), 1, 0, 1000, 500, inside);
    engine.step();
    CDrawObjectPanel* objects = view->GetCurrentBoard()->GetObjectPanel();
    ASSERT_EQ(objects->getChildren()->count(), 1u);
    auto* first = dynamic_cast<CDrawObjectImage*>(objects->getChildren()->objectAtIndex(0));
    ASSERT_NE(first, nullptr);
    // Pictures are placed at the centre of the 600 x 450 view.
    EXPECT_EQ(first->getPosition(), CCPoint(300, 225));
    EXPECT_EQ(first->getContentSize(), CCSize(32, 32));
    EXPECT_EQ(Stream().GetReadPos(), waiting);  // the allowed file that is not there yet holds

    std::ifstream pen(std::string(std::getenv("VQ_SOURCE_DIR") ? std::getenv("VQ_SOURCE_DIR") : ".") +
                          "/res/ui/teachtool/new/pen/pen.png",
                      std::ios::binary);
    // The temporary stream is destroyed at the end of this statement, so the file is complete on
    // disk before the next frame tries it again.
    std::ofstream(inside, std::ios::binary) << pen.rdbuf();
    engine.step();
    ASSERT_EQ(objects->getChildren()->count(), 2u);
    auto* second = dynamic_cast<CDrawObjectImage*>(objects->getChildren()->objectAtIndex(1));
    // Fitted within 70 % of the recorded size.
    EXPECT_NEAR(second->getContentSize().width, 420, 0.01f);
    EXPECT_NEAR(second->getContentSize().height, 210, 0.01f);
}

TEST_F(DrawView, ResetStartsAnEmptyPageWithNoPainters) {
    view->EnableDrawing();
    CDrawRecord::AppendByte(Stream(), 0, CDrawRecord::kSelectPage, 0, 1);
    engine.step();
    // Reset also empties the stream, so the old definition is gone and the own painter has to be
    // defined anew by EnableDrawing.
    view->Reset();
    EXPECT_EQ(Stream().GetLength(), 0);
    EXPECT_EQ(view->GetPageCount(), 1);
    EXPECT_EQ(view->GetOwnPainter(), nullptr);
    EXPECT_EQ(view->GetPainter(1), nullptr);
    view->EnableDrawing();
    EXPECT_NE(view->GetOwnPainter(), nullptr);
}

TEST_F(DrawView, WritersAppendOwnPainterRecordsInTheRecordedSpace) {
    view->removeFromParent();
    view = Made(CCSize(1200, 900), CCSize(600, 450));
    // A record has to name its painter, so before EnableDrawing the writers add nothing at all.
    view->WriteClearRect(CCPoint(10, 10), CCPoint(20, 20));
    EXPECT_EQ(Stream().GetLength(), 0);  // no own painter yet
    view->EnableDrawing();
    const int start = Stream().GetLength();
    view->WriteWidth(0.25f);
    view->WriteColour({1, 2, 3});
    view->WriteMode(CDrawPainter::kEraser);
    view->WriteSize(30);
    view->WriteOpacity(200);
    g_now += 500;
    view->WriteClearRect(CCPoint(100, 50), CCPoint(10, 20));
    // The record lengths in the order of the calls: width, colour, mode, size, opacity and
    // rectangle.
    EXPECT_EQ(Stream().GetLength() - start, 11 + 10 + 8 + 11 + 8 + 23);
    std::vector<CDrawRecord> records = Records(Stream());
    ASSERT_EQ(records.size(), 7u);
    // Record 0 is the painter's definition. The five settings were written before the clock moved,
    // hence time 0.
    for (size_t i = 1; i < 6; ++i) {
        EXPECT_EQ(records[i].painterId, 1);
        EXPECT_EQ(records[i].time, 0);
    }
    const CDrawRecord& clear = records[6];
    EXPECT_EQ(clear.kind, CDrawRecord::kClearRect);
    EXPECT_EQ(clear.time, 500);
    // Points are doubled into the recorded space: 100 becomes 200, 50 becomes 100 and 10 becomes
    // 20. The corners keep the order they were passed in, although the second is the lower one.
    EXPECT_FLOAT_EQ(clear.coords[0], 200);
    EXPECT_FLOAT_EQ(clear.coords[1], 100);
    EXPECT_FLOAT_EQ(clear.coords[2], 20);
    engine.step();
    CDrawPainter* own = view->GetOwnPainter();
    EXPECT_FLOAT_EQ(own->m_fWidth, 0.25f);
    EXPECT_EQ(own->m_colour, cocos2d::ccc3(1, 2, 3));
    EXPECT_EQ(own->m_nMode, CDrawPainter::kEraser);
    // The size comes back as the 30 it was given, although the two spaces differ by a factor of 2.
    EXPECT_EQ(own->m_eraserSize, CCSize(30, 30));
    EXPECT_EQ(own->m_opacity, 200);
}
