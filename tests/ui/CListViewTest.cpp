/*
 * Drives a CListView in a test scene through reloads, scrolling, edits and touches, and checks
 * which rows hold nodes, where they stand and which events come out. The fixture supplies a view
 * 1000 high, a delegate that looks heights up by row id, and a log of event ids. Rows are added
 * first and laid out by a reload. Nodes that scroll out of view wait in a queue for a timed
 * release pass, so tests step the harness or advance its clock before they count releases.
 */
#include "ui/widgets/CListView.h"

#include "tests/ui/UiTestScene.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/vqListViewCellDelegate.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Rows of declared heights (by id); counts the nodes it makes and the ones the list drops.
class FakeRows : public vqListViewCellDelegate {
public:
    // The id is the index into heights, and at() throws for an id that has none.
    float GetCellHeight(vqListViewCellNodeData* data) override { return heights.at(data->GetId()); }
    CCNode* CreateCellNode(vqListViewCellNodeData* data) override {
        ++created;
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(1080, heights.at(data->GetId())));
        return node;
    }
    // Descending ids, so that a sort turns the rows round.
    int CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) override {
        // A positive result puts b first: for ids 0 and 2 it is 2, so row 2 comes before row 0.
        return static_cast<int>(b->GetId() - a->GetId());
    }
    void OnReleaseCell(vqListViewCellNodeData*, CCNode*) override { ++released; }

    std::vector<float> heights;
    int created = 0;
    int released = 0;
};

class EventLog : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return false;
    }
    // Counts over the whole life of the log; nothing resets it between reloads, so tests expect
    // running totals.
    int Count(int id) const { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int> ids;
};

class ListViewTest : public UiSceneTest {
protected:
    static constexpr float kViewHeight = 1000;

    void SetUp() override {
        // The base class goes first, since the scene that takes the list at the end has to exist
        // by then.
        UiSceneTest::SetUp();
        list = CListView::create();
        ASSERT_TRUE(list->InitWithViewSize(CCSize(1080, kViewHeight), 1, 0));
        list->SetDelegate(&rows);
        list->SetHandler(&events, event_selector(EventLog::OnEvent), nullptr);
        scene->addChild(list);
    }

    void AddRows(const std::vector<float>& heights) {
        for (float height : heights) {
            // The height goes in before the cell, so the delegate can answer for the new id at any
            // time. Ids run on over several calls: after 30 rows, the next call starts at id 30.
            rows.heights.push_back(height);
            ASSERT_TRUE(list->AddCell(
                vqListViewCellNodeData::createWithId(static_cast<int64_t>(rows.heights.size() - 1))));
        }
    }

    // Rows holding a live node.
    std::set<int> LoadedRows() {
        std::set<int> loaded;
        // Walks layout rows up to the cell count, which suits lists without hidden rows, where
        // both indices run alike.
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (list->GetLayoutCell(i)->GetNode())
                loaded.insert(i);
        }
        return loaded;
    }

    // Where a row's node sits on screen.
    float RowScreenY(int row) {
        // The row must hold a node, so callers pick one that is in view.
        CCNode* node = list->GetLayoutCell(row)->GetNode();
        return node->convertToWorldSpace(CCPoint(0, 0)).y;
    }

    FakeRows rows;
    EventLog events;
    CListView* list = nullptr;
};

TEST_F(ListViewTest, LoadsExactlyTheRowsInViewPlusThoseWaitingForRelease) {
    std::mt19937 random(12345);
    // Whole heights keep the float sums below exact: 10000 rows of at most 300 reach 3 million,
    // well under the 2^24 up to which a float holds every integer.
    std::uniform_int_distribution<int> height(20, 300);
    std::vector<float> heights(10000);
    for (float& h : heights)
        h = static_cast<float>(height(random));
    AddRows(heights);
    list->Reload();

    // Row tops and bottoms in top-relative terms, spacing 0: row i spans [-sum(0..i), -sum(0..i-1)].
    std::vector<float> bottoms(heights.size());
    // The running sum goes down from the top of the list: heights 100 and 50 give bottoms -100 and
    // -150.
    float y = 0;
    for (size_t i = 0; i < heights.size(); ++i)
        bottoms[i] = y -= heights[i];

    std::uniform_real_distribution<float> share(0, 1);
    for (int round = 0; round < 40; ++round) {
        // The lowest offset shows the top of the list and 0 shows its end, so a random share of it
        // lands anywhere between.
        const float low = list->minContainerOffset().y;
        list->setContentOffset(CCPoint(0, low * share(random)), false);
        // Turns the offset into the same top-relative terms as the rows. With content 5000 high,
        // offset -4000 gives a top of 0, and offset 0 gives a top of -4000 and a bottom of -5000.
        const float top = kViewHeight - list->getContentOffset().y - list->getContentSize().height;
        const float bottom = top - kViewHeight;
        const int first = list->GetFirstVisible();
        const int last = list->GetLastVisible();
        // Rows are at least 20 high, so a view of 1000 meets about 51 at most; 60 leaves some room
        // and still rules out a range that grows with the list.
        ASSERT_LE(last - first, 60) << "round " << round;

        for (size_t i = 0; i < heights.size(); ++i) {
            const float rowTop = bottoms[i] + heights[i];
            // The tolerance narrows the view here and widens it in the check below, so a row that
            // only touches an edge may be in the range or out of it.
            const bool overlaps = rowTop > bottom + 0.01f && bottoms[i] < top - 0.01f;
            const bool inRange = static_cast<int>(i) >= first && static_cast<int>(i) < last;
            if (overlaps) {
                EXPECT_TRUE(inRange) << "row " << i << " is on screen, round " << round;
            }
            if (inRange) {
                EXPECT_TRUE(rowTop >= bottom - 0.01f && bottoms[i] <= top + 0.01f)
                    << "row " << i << " is far off";
            }
        }
        std::set<int> expected;
        for (int i = first; i < last; ++i)
            expected.insert(i);
        // Rows that left the view keep their nodes until the release pass, so they count as loaded
        // too. The comparison is for equality, so both a missing node and a stray one fail.
        for (int i = 0; i < list->GetCellCount(); ++i) {
            if (list->IsWaitingForRelease(list->GetLayoutCell(i)))
                expected.insert(i);
        }
        EXPECT_EQ(LoadedRows(), expected) << "round " << round;
    }

    // The release pass drops everything queued once two seconds have gone by.
    advanceMs(2100);
    EXPECT_EQ(list->GetUnloadQueueLength(), 0);
    EXPECT_EQ(static_cast<int>(LoadedRows().size()), list->GetLastVisible() - list->GetFirstVisible());
    // Nodes made minus nodes dropped are the nodes still alive, so this also catches a row whose
    // node was made twice and dropped once.
    EXPECT_EQ(rows.created - rows.released, list->GetLastVisible() - list->GetFirstVisible());
}

TEST_F(ListViewTest, ReleasesNodesInBatchesAtMostEveryTwoSeconds) {
    AddRows(std::vector<float>(100, 100));
    list->Reload();
    harness.step();  // the first pass sets the clock of the batches
    // Three view heights down from the top, so none of the rows shown so far stays in view and
    // their nodes are queued.
    list->setContentOffset(CCPoint(0, list->minContainerOffset().y + 3000), false);
    const int firstBatch = list->GetUnloadQueueLength();
    ASSERT_GT(firstBatch, 0);
    harness.step();
    EXPECT_EQ(rows.released, firstBatch);  // no earlier pass: this one runs at once

    list->setContentOffset(CCPoint(0, list->minContainerOffset().y + 6000), false);
    const int secondBatch = list->GetUnloadQueueLength();
    ASSERT_GT(secondBatch, 0);
    // 1900 ms is still inside the two seconds since the last batch, so nothing may go; the next
    // 200 ms pass the limit and the whole second batch goes.
    advanceMs(1900);
    EXPECT_EQ(rows.released, firstBatch);
    advanceMs(200);
    EXPECT_EQ(rows.released, firstBatch + secondBatch);
}

TEST_F(ListViewTest, EmptyListTakesTheViewSizeAndTheFirstReloadShowsTheTop) {
    list->Reload();
    // With no rows the content is as high as the view. The 50 rows added next make it 5000 high,
    // so the top then lies at offset 1000 - 5000 = -4000.
    EXPECT_EQ(list->getContentSize(), CCSize(1080, kViewHeight));
    AddRows(std::vector<float>(50, 100));
    list->Reload();
    EXPECT_EQ(list->GetFirstVisible(), 0);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, kViewHeight - list->getContentSize().height);
}

TEST_F(ListViewTest, RemovingRowsShiftsTheVisibleRange) {
    AddRows(std::vector<float>(100, 100));
    list->Reload();
    // 2050 puts the top edge midway through row 20, away from a row boundary where rounding could
    // move the range by one.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2050), false);
    const int first = list->GetFirstVisible();
    const int last = list->GetLastVisible();
    ASSERT_GT(first, 2);

    // There is no reload after the removals, so RemoveCell itself must correct the range: a row
    // inside it shortens the end by one, and a row before it moves both ends.
    ASSERT_TRUE(list->RemoveCell(list->GetLayoutCell(first + 2)->GetData()));  // inside
    EXPECT_EQ(list->GetFirstVisible(), first);
    EXPECT_EQ(list->GetLastVisible(), last - 1);

    ASSERT_TRUE(list->RemoveCell(list->GetLayoutCell(0)->GetData()));  // before
    EXPECT_EQ(list->GetFirstVisible(), first - 1);
    EXPECT_EQ(list->GetLastVisible(), last - 2);
    EXPECT_EQ(list->GetCellCount(), 98);
    EXPECT_FALSE(list->RemoveCell(nullptr));
}

// Rows hidden and shown again keep their cells and the nodes they still hold; sorting and removals keep each
// row's state with the row.
TEST_F(ListViewTest, HiddenRowsLeaveTheLayoutAndComeBackWithTheirNodes) {
    AddRows(std::vector<float>(6, 100));
    list->Reload();
    // The data pointer follows the row through the removal and the sort below, which change its
    // index.
    vqListViewCellNodeData* second = list->GetCellAt(1)->GetData();
    CCNode* secondNode = list->GetCellAt(1)->GetNode();
    ASSERT_NE(secondNode, nullptr);
    auto layoutIds = [&] {
        std::vector<int64_t> ids;
        for (int i = 0; i < list->GetLayoutCount(); ++i)
            ids.push_back(list->GetLayoutCell(i)->GetData()->GetId());
        return ids;
    };

    EXPECT_TRUE(list->SetCellHidden(second, true));
    EXPECT_FALSE(list->SetCellHidden(second, true)) << "no change";
    EXPECT_TRUE(list->SetCellHidden(list->GetCellAt(4)->GetData(), true));
    list->Reload();
    // Ids 1 and 4 are hidden, so the other four close up.
    EXPECT_EQ(layoutIds(), (std::vector<int64_t>{0, 2, 3, 5}));
    EXPECT_EQ(list->GetCellCount(), 6);
    // Layout row 1 is id 2, whose bottom lies at -200; it would be at -300 if the hidden id 1
    // still took its 100.
    EXPECT_FLOAT_EQ(list->GetLayoutCell(1)->position.y, -200) << "a hidden row takes no place";

    ASSERT_TRUE(list->RemoveCell(list->GetCellAt(0)->GetData()));
    // The cells now run 5, 4, 3, 2, 1. With 4 and 1 still hidden, the layout is 5, 3, 2, even
    // before a reload.
    list->SortCells(nullptr);
    EXPECT_TRUE(list->IsCellHidden(second)) << "the state stays with the row";
    EXPECT_EQ(layoutIds(), (std::vector<int64_t>{5, 3, 2}));

    list->SetCellHidden(second, false);
    list->Reload();
    EXPECT_EQ(layoutIds(), (std::vector<int64_t>{5, 3, 2, 1}));
    EXPECT_EQ(list->GetCellAt(4)->GetNode(), secondNode) << "a row shown again before the release pass keeps its node";

    // By index, with the gap a removed row leaves.
    const uint64_t changes = list->GetRowOrderChanges();
    // Takes out id 5, so index 0 is now the hidden id 4. The index counts hidden cells too, which
    // is why SetCellHiddenAt(0) below brings back 4.
    ASSERT_TRUE(list->RemoveCell(list->GetCellAt(0)->GetData()));
    EXPECT_NE(list->GetRowOrderChanges(), changes);
    list->SetCellHiddenAt(0, false);
    list->Reload();
    EXPECT_EQ(layoutIds(), (std::vector<int64_t>{4, 3, 2, 1}));

    list->HideAllCells();
    list->Reload();
    EXPECT_EQ(list->GetLayoutCount(), 0);
    EXPECT_FALSE(list->SetCellHidden(nullptr, false));
}

// A screen that rebuilds its rows removes nodes it may already have taken out, in the frame it added them.
TEST_F(ListViewTest, ANodeRemovedTwiceLeavesOnlyItsOwnRow) {
    cocos2d::CCNode* kept = cocos2d::CCNode::create();
    cocos2d::CCNode* dropped = cocos2d::CCNode::create();
    for (cocos2d::CCNode* node : {kept, dropped}) {
        node->setContentSize(CCSize(1080, 100));
        ASSERT_TRUE(list->AddNode(node));
    }
    EXPECT_TRUE(list->RemoveNode(dropped));
    // The second removal must fail without touching another row, and the node must be free to be
    // added again.
    EXPECT_FALSE(list->RemoveNode(dropped));
    EXPECT_EQ(list->GetNodeIndex(dropped), -1);
    ASSERT_TRUE(list->AddNode(dropped));
    EXPECT_TRUE(list->RemoveNode(dropped));
    EXPECT_EQ(list->GetCellCount(), 1);
    EXPECT_EQ(list->GetNodeIndex(kept), 0);
    // The dropped node is not used from here on: its row is gone and the test holds no reference
    // to it.
    harness.step();
    list->Reload();
    EXPECT_EQ(list->GetCellCount(), 1);

    // After the whole list was emptied a node its owner kept (a trailer row) is no row of it any more.
    kept->retain();
    // The reference taken just above keeps the pointer valid once the list has let go of its own,
    // so the node can be looked up and added again.
    ASSERT_TRUE(list->RemoveAllCells());
    EXPECT_FALSE(list->RemoveNode(kept));
    ASSERT_TRUE(list->AddNode(kept));
    EXPECT_EQ(list->GetNodeIndex(kept), 0);
    kept->release();
}

TEST_F(ListViewTest, ReloadKeepPositionKeepsTheRowsInViewThenMovesOnATwentieth) {
    AddRows(std::vector<float>(30, 100));
    list->Reload();
    list->ScrollToEnd(false);
    // A row inside the view holds a node both before and after the reload, which RowScreenY needs.
    const int row = list->GetFirstVisible() + 2;
    const float before = RowScreenY(row);
    AddRows(std::vector<float>(30, 100));
    list->ReloadKeepPosition();
    // Screen y grows upwards, so the old rows move up by 1000 / 20 = 50 and a strip of the new
    // rows shows below them.
    EXPECT_FLOAT_EQ(RowScreenY(row), before + kViewHeight / 20);
}

// Tap and Drag use the point, WaitMs uses only the time.
struct TapStep {
    enum Kind { Tap, Drag, WaitMs } kind;
    CCPoint at{};
    int ms = 0;
};

struct TapCase {
    const char* name;
    int rows;
    bool showNext;
    std::vector<TapStep> steps;
    std::vector<int> events;  // touch and paging events, in order
};

// The rows start at the top of the view, so y 950 lies in the first row, which covers 900 to 1000.
// Three rows reach down to 700, so y 100 is on a row only in the longer lists.
const CCPoint kOnRow(540, 950);
const CCPoint kBelowRows(540, 100);

// A double tap reports 46 in place of the second 41. It needs less than 300 ms between the taps,
// so 299 counts and 300 does not, and the taps must be close: 200 units apart is too far even
// after 100 ms. A list of three rows does not fill the view, so each touch end asks for more with
// 45 before it reports the tap.
const TapCase kTapCases[] = {
    {"TapOnARow", 30, false, {{TapStep::Tap, kOnRow}}, {41}},
    {"TapBelowTheRows", 3, false, {{TapStep::Tap, kBelowRows}}, {42}},
    {"ScrolledTouchIsNoTap", 30, false, {{TapStep::Drag, kOnRow}}, {}},
    {"DoubleTapAt299Ms",
     30,
     false,
     {{TapStep::Tap, kOnRow}, {TapStep::WaitMs, {}, 299}, {TapStep::Tap, kOnRow}},
     {41, 46}},
    {"TwoTapsAt300Ms",
     30,
     false,
     {{TapStep::Tap, kOnRow}, {TapStep::WaitMs, {}, 300}, {TapStep::Tap, kOnRow}},
     {41, 41}},
    {"FarApartIsNoDoubleTap",
     30,
     false,
     {{TapStep::Tap, kOnRow}, {TapStep::WaitMs, {}, 100}, {TapStep::Tap, CCPoint(540, 750)}},
     {41, 41}},
    {"ShortListAsksForMoreOnEveryTouchEnd",
     3,
     true,
     {{TapStep::Tap, kBelowRows}, {TapStep::WaitMs, {}, 500}, {TapStep::Tap, kOnRow}},
     {45, 42, 45, 41}},
};

class ListViewTaps : public ListViewTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ListViewTaps, ReportTapsDoubleTapsAndRequestsForMoreRows) {
    const TapCase& c = GetParam();
    AddRows(std::vector<float>(c.rows, 100));
    if (c.showNext)
        list->EnableShowNext(true);
    list->Reload();
    harness.step();
    for (const TapStep& step : c.steps) {
        switch (step.kind) {
            case TapStep::Tap:
                harness.tap(step.at);
                break;
            case TapStep::Drag:
                harness.touchBegin(step.at);
                harness.touchMove(step.at + CCPoint(0, 60));
                harness.touchMove(step.at + CCPoint(0, 120));
                harness.touchEnd(step.at + CCPoint(0, 120));
                break;
            case TapStep::WaitMs:
                advanceMs(step.ms);
                break;
        }
    }
    // The log also holds other events, such as those around a reload, which would upset the
    // comparison.
    std::vector<int> seen;
    for (int id : events.ids) {
        if (id >= 41 && id <= 46)
            seen.push_back(id);
    }
    EXPECT_EQ(seen, c.events);
}

// The names become part of the test names, where googletest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ListViewTaps, ::testing::ValuesIn(kTapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListViewTest, ShowNextLatchesUntilTheVisibleRangeIsUpdated) {
    AddRows(std::vector<float>(30, 100));
    list->EnableShowNext(true);
    list->Reload();
    list->ScrollToEnd(false);
    EXPECT_EQ(events.Count(CListView::kShowNext), 1);
    advanceMs(1000);  // ten periodic checks
    // The view still stands at the end of the list, so each check would ask again if the first
    // request did not hold the others back. The reload below lifts that hold.
    EXPECT_EQ(events.Count(CListView::kShowNext), 1);

    AddRows(std::vector<float>(1, 100));  // the owner appends a page and reloads
    list->Reload();
    list->ScrollToEnd(false);
    advanceMs(200);
    EXPECT_EQ(events.Count(CListView::kShowNext), 2);
}

TEST_F(ListViewTest, APagingSpinnerTurnsOnlyWhileItsPageLoads) {
    AddRows(std::vector<float>(30, 100));
    list->EnableShowNext(true);
    list->EnableShowPrev(true);
    list->Reload();
    cocos2d::CCSprite* bottom = list->GetBottomSpinner();
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(list->GetTopSpinner(), nullptr);
    // A running action stands for a turning spinner; enabling paging and reloading must not start
    // one.
    EXPECT_EQ(bottom->numberOfRunningActions(), 0u) << "no page asked for";
    EXPECT_EQ(list->GetTopSpinner()->numberOfRunningActions(), 0u);
    list->ScrollToEnd(false);
    ASSERT_EQ(events.Count(CListView::kShowNext), 1);
    EXPECT_EQ(bottom->numberOfRunningActions(), 1u) << "its page loads";
    EXPECT_EQ(list->GetTopSpinner()->numberOfRunningActions(), 0u);

    AddRows(std::vector<float>(1, 100));  // the page came
    list->Reload();
    EXPECT_EQ(bottom->numberOfRunningActions(), 0u);
    list->ScrollToEnd(false);
    advanceMs(200);
    ASSERT_EQ(events.Count(CListView::kShowNext), 2);
    list->EnableShowNext(true);  // or the owner only says more may come
    EXPECT_EQ(bottom->numberOfRunningActions(), 0u);
}

TEST_F(ListViewTest, ReloadReportsBeforeAndAfterAndIgnoresReentry) {
    AddRows(std::vector<float>(5, 100));
    class Reentrant : public EventLog {
    public:
        // OnEvent is not virtual, so this one hides the base version and runs only because
        // SetHandler below is given this class's own selector.
        bool OnEvent(int id, void* p1, void* p2, void* user) {
            if (id == CListView::kBeforeReload)
                static_cast<CListView*>(p1)->Reload();
            return EventLog::OnEvent(id, p1, p2, user);
        }
    } reentrant;
    list->SetHandler(&reentrant, event_selector(Reentrant::OnEvent), nullptr);
    list->Reload();
    // A nested Reload that was not ignored would report kBeforeReload again and recurse without
    // end.
    EXPECT_EQ(reentrant.Count(CListView::kBeforeReload), 1);
    EXPECT_EQ(reentrant.Count(CListView::kAfterReload), 1);
}

struct KeyScrollCase {
    const char* name;
    bool forward;
    float fraction;
    float startFromTop;  // how far the view has moved from the top
    float expectedFromTop;
};

// A fraction of 0.9 moves the view by 900, so 2000 back becomes 1100 and 500 back stops at 0. The
// content is 10000 high, which leaves 9000 to scroll: 8600 + 900 = 9500 is cut to 9000.
const KeyScrollCase kKeyScrollCases[] = {
    {"PageDown", true, 0.9f, 0, 900},
    {"ArrowDown", true, 0.1f, 0, 100},
    {"PageUp", false, 0.9f, 2000, 1100},
    {"PageUpStopsAtTheTop", false, 0.9f, 500, 0},
    {"PageDownStopsAtTheEnd", true, 0.9f, 8600, 9000},
};

class ListViewKeys : public ListViewTest, public ::testing::WithParamInterface<KeyScrollCase> {};

TEST_P(ListViewKeys, ScrollByAFractionOfTheView) {
    const KeyScrollCase& c = GetParam();
    AddRows(std::vector<float>(100, 100));
    list->measureAll = true;
    list->Reload();
    // The offset at the top is 1000 - 10000 = -9000 and rises as the view moves down, so the
    // distance from the top is the offset minus this value.
    const float top = list->getContentOffset().y;
    list->setContentOffset(CCPoint(0, top + c.startFromTop), false);
    if (c.forward)
        ScrollViewForward(list, c.fraction);
    else
        ScrollViewBack(list, c.fraction);
    // Gives the scroll a second to finish before the offset is read.
    advanceMs(1000);
    EXPECT_NEAR(list->getContentOffset().y - top, c.expectedFromTop, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListViewKeys, ::testing::ValuesIn(kKeyScrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
