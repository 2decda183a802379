/*
 * Checks how a list measures, places, releases and finds its rows. Most tests fill it with data
 * cells whose nodes a counting delegate makes on demand; others add ready nodes, some of which
 * learn their height only when built. In a vertical list the offset at the top is view height
 * minus content height and grows as the view moves down, so tests scroll down by adding to it.
 * Rows leaving a vertical view wait in a queue until a pass in a visited frame releases them, so
 * tests run frames before they count live nodes.
 */
#include "tests/ui/CListViewTestSupport.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCTextureCache.h"
#include "engine/core/actions/CCActionInterval.h"
#include "ui/widgets/vqListCellControl.h"

#include <cmath>
#include <vector>

using namespace cocos2d;

using ListViewMeasure = ListViewSceneTest;

TEST_F(ListViewMeasure, ScrollingToTheEndOfRowsOfUnknownSizeKeepsOnlyTheVisibleNodes) {
    // Rows that declare no size are made to be measured; those that do not show are released again.
    MakeList(std::vector<float>(2000, 50), false);
    list->ScrollToEnd(false);
    // Time for the release passes to run, since nodes made just for measuring are still waiting in
    // the queue. The count of 2000 made then also shows that no row was made twice.
    advanceMs(2000);
    const int visible = list->GetLastVisible() - list->GetFirstVisible();
    EXPECT_EQ(2000, delegate->created);
    EXPECT_EQ(visible, delegate->Live());
    EXPECT_EQ(2000, list->GetLastVisible());
}

TEST_F(ListViewMeasure, ReleasePassRunsOnlyWhileTheListIsVisited) {
    MakeList(std::vector<float>(200, 100));
    // Twenty rows of 100 points further down, the ten rows first shown are all out of view and
    // queued, not yet released.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    ASSERT_GT(list->GetUnloadQueueLength(), 0);

    // A screen below the top one, or a hidden parent: the list is not visited and keeps its nodes.
    list->getParent()->setVisible(false);
    advanceMs(3000);
    EXPECT_GT(list->GetUnloadQueueLength(), 0);

    // The list itself hidden under a drawn parent is still visited and releases.
    list->getParent()->setVisible(true);
    list->setVisible(false);
    // One frame is enough: no pass has run yet, so the first visited frame runs one without
    // waiting for the interval.
    harness.step();
    EXPECT_EQ(0, list->GetUnloadQueueLength());
    EXPECT_EQ(list->GetLastVisible() - list->GetFirstVisible(), delegate->Live());
}

TEST_F(ListViewMeasure, ReleaseHandlerMayRemoveOrShowRowsStillWaitingForRelease) {
    struct Meddling : RowDelegate {
        using RowDelegate::RowDelegate;
        // Changes the list from inside its own release pass: it removes a row that is queued as
        // well and brings the others back into view. The id check limits this to the release of
        // the first row.
        void OnReleaseCell(vqListViewCellNodeData* data, CCNode* node) override {
            RowDelegate::OnReleaseCell(data, node);
            if (data->GetId() != 0)
                return;
            list->RemoveCell(list->GetCellAt(1)->GetData());
            list->ScrollToBeginning(false);
        }
        CListView* list = nullptr;
    };
    auto meddling = std::make_unique<Meddling>(std::vector<float>(200, 100));
    meddling->list = MakeList(std::vector<float>(200, 100));
    // The list was built with the fixture's delegate. Switching before the scroll makes the
    // releases arrive at the meddling one.
    list->SetDelegate(meddling.get());
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    harness.step();

    EXPECT_EQ(199, list->GetCellCount());
    ASSERT_EQ(0, list->GetFirstVisible());
    // Every row back in view keeps its node, but the one whose release the handler was hearing of.
    for (int i = 1; i < list->GetLastVisible(); ++i)
        EXPECT_NE(nullptr, list->GetLayoutCell(i)->GetNode()) << "row " << i << " is back in view";
    // The delegate dies with this test, before the fixture's list does, so the list must not keep
    // the pointer.
    list->SetDelegate(nullptr);
}

TEST_F(ListViewMeasure, RowsAddedOrRemovedBeforeTheNextReloadKeepTheRangeOnTheSameRows) {
    MakeList(std::vector<float>(40, 100));
    list->ScrollToEnd(false);
    ASSERT_EQ(40, list->GetMeasuredCount());
    const int first = list->GetFirstVisible();
    // The cell is remembered by pointer because its index changes: the insertion at 0 moves each
    // row one place up, and the visible range has to move with it.
    CListViewCellInfo* firstRow = list->GetLayoutCell(first);

    ASSERT_TRUE(list->InsertCell(0, vqListViewCellNodeData::createWithId(1), -1));
    EXPECT_EQ(firstRow, list->GetLayoutCell(list->GetFirstVisible()));
    // With 41 rows the last indexes are 39 and 40. Removing 39 moves the last row down to 39, so
    // the same call again removes that one and leaves 39 rows.
    ASSERT_TRUE(list->RemoveCell(list->GetCellAt(39)->GetData()));
    ASSERT_TRUE(list->RemoveCell(list->GetCellAt(39)->GetData()));
    EXPECT_EQ(firstRow, list->GetLayoutCell(list->GetFirstVisible()));
    EXPECT_LE(list->GetMeasuredCount(), list->GetLayoutCount());

    // Moving to a row before the reload works on the rows as they are now.
    list->EnsureIndexVisible(0);
    list->Reload();
    EXPECT_EQ(39, list->GetLayoutCount());
}

TEST_F(ListViewMeasure, RowsWaitingForReleaseWakeAnIdleRunLoopWhenThePassIsDue) {
    MakeList(std::vector<float>(200, 100));
    CCDirector* director = CCDirector::sharedDirector();
    EXPECT_TRUE(std::isinf(director->getIdleSeconds())) << "nothing waits: nothing to wake for";
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    EXPECT_EQ(0, director->getIdleSeconds()) << "no pass ran before: the next frame runs one";
    // This frame runs the first pass. From here on the next one has to wait for the interval,
    // which is what the second half measures.
    harness.step();
    ASSERT_EQ(0, list->GetUnloadQueueLength());

    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    ASSERT_GT(list->GetUnloadQueueLength(), 0);
    const double wait = director->getIdleSeconds();
    ASSERT_GT(wait, 0);
    ASSERT_LE(wait, CListView::kUnloadIntervalSeconds);
    // Rounded up to whole milliseconds, as rounding down could stop just short of the moment the
    // pass is due.
    advanceMs(static_cast<int>(std::ceil(wait * 1000)));
    EXPECT_EQ(0, list->GetUnloadQueueLength());
    EXPECT_TRUE(std::isinf(director->getIdleSeconds()));
}

TEST_F(ListViewMeasure, ReadyNodesKeepTheirActionsWhileTheirRowsAreOutOfView) {
    list = CListView::create();
    list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), CListView::kDirectionVertical, 0);
    std::vector<CCNode*> nodes;
    for (int i = 0; i < 100; ++i) {
        CCNode* node = CCNode::create();
        node->setContentSize(CCSize(RowDelegate::kRowWidth, 100));
        nodes.push_back(node);
        list->AddNode(node);
    }
    // A move of 100 seconds is sure to be still running after the two seconds or so that this test
    // takes.
    nodes[0]->runAction(CCMoveBy::create(100, CCPoint(1, 0)));
    scene->addChild(list);
    list->Reload();
    // Row 0 ends up fifty rows above the view's top. Once the queue is empty its node has been
    // taken out of view, yet its action must still be registered.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 5000));
    advanceMs(2100);
    ASSERT_EQ(0, list->GetUnloadQueueLength());
    EXPECT_EQ(1u, nodes[0]->numberOfRunningActions());

    list->ScrollToBeginning(false);
    harness.step();
    EXPECT_TRUE(nodes[0]->isRunning());
    EXPECT_EQ(1u, nodes[0]->numberOfRunningActions());
    // Three steps up: the layer of the row, the container, the list.
    EXPECT_EQ(list, nodes[0]->getParent()->getParent()->getParent()) << "back in its row in the list";
}

TEST_F(ListViewMeasure, UnusedTexturesAreDroppedOnceMoreThanThirtyRowsWereHidden) {
    MakeList(std::vector<float>(200, 100));
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // Nothing else uses this texture, so it goes as soon as the cache drops unused ones.
    ASSERT_NE(nullptr, cache->addImage("images/waiting.png"));

    // Ten rows leave the view and are released at once: twenty counted.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    harness.step();
    EXPECT_NE(nullptr, cache->textureForKey("images/waiting.png"));

    // Ten more rows leave, which by the same counting makes forty and passes the limit of thirty.
    // The longer wait is needed because a pass has just run.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 2000));
    advanceMs(2000);
    EXPECT_EQ(nullptr, cache->textureForKey("images/waiting.png"));
}

TEST_F(ListViewMeasure, ArrowKeyOverRowsNotYetMeasuredMovesByATenthOfTheView) {
    // The rows coming into view are measured during the animated move and the content grows under it;
    // the move still ends a tenth of the view further down.
    MakeList(std::vector<float>(100, 100));
    // The top offset depends on the content height, which changes while rows are measured. That is
    // why the check after the move works it out again and does not reuse this value.
    const float top = kViewHeight - list->getContentSize().height;
    ASSERT_FLOAT_EQ(top, list->getContentOffset().y);
    // A tenth of the 1000-point view is 100 points, exactly one row, so row 1 becomes the first
    // visible.
    ScrollViewForward(list, 0.1f);
    harness.steps(30);
    EXPECT_NEAR(100, list->getContentOffset().y - (kViewHeight - list->getContentSize().height), 0.01);
    EXPECT_EQ(1, list->GetFirstVisible());
}

TEST_F(ListViewMeasure, DeclaredSizesStandInUntilTheNodeIsMade) {
    struct Sized : vqListViewCellNodeData {
        Sized(float w, float h) : width(w), height(h) {}
        float GetWidth() override { return width; }
        float GetHeight() override { return height; }
        float width, height;
    };
    struct Case {
        float width, height;
        bool known;
        CCSize size;
    };
    // A size is unknown only when both sides are negative. One declared side is enough, and a side
    // that is zero or negative then counts as 10: -1 by 40 becomes 10 by 40, and 0 by 0 becomes 10
    // by 10.
    const Case cases[] = {
        {-1, -1, false, CCSizeZero},
        {-1, 40, true, CCSize(10, 40)},
        {0, 0, true, CCSize(10, 10)},
        {120, 30, true, CCSize(120, 30)},
    };
    // Never put on the scene, reloaded or given a delegate, so the sizes can come from the data
    // alone and no node is made.
    list = CListView::create();
    list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), CListView::kDirectionVertical, 0);
    for (const Case& c : cases) {
        auto* data = new Sized(c.width, c.height);
        data->autorelease();
        ASSERT_TRUE(list->AddCell(data));
        CListViewCellInfo* cell = list->GetCellAt(list->GetCellCount() - 1);
        EXPECT_EQ(c.known, cell->IsSizeKnown());
        EXPECT_EQ(c.size, cell->GetSize());
        EXPECT_FALSE(cell->IsLoaded());
    }
}

TEST_F(ListViewMeasure, RowWithoutANodeTakesOnlyItsSpacing) {
    struct NoNodes : RowDelegate {
        using RowDelegate::RowDelegate;
        CCNode* CreateCellNode(vqListViewCellNodeData*) override { return nullptr; }
    };
    // Neither a declared size nor a node is available here, so the length of both rows stays zero.
    delegate = std::make_unique<NoNodes>(std::vector<float>{0, 0}, false);
    list = CListView::create();
    list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), CListView::kDirectionVertical, 5);
    list->SetDelegate(delegate.get());
    list->margin = 2;
    for (int i = 0; i < 2; ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(i));
    scene->addChild(list);
    list->Reload();
    // The first row's top edge is at the top; each row takes the spacing and its two margins.
    for (int i = 0; i < 2; ++i) {
        // Having no node still counts as loaded. With spacing 5 and margin 2 each row takes 9
        // points, which puts the two positions at 5 - 9 = -4 and 5 - 18 = -13.
        CListViewCellInfo* cell = list->GetLayoutCell(i);
        EXPECT_TRUE(cell->IsLoaded());
        EXPECT_EQ(nullptr, cell->GetNode());
        EXPECT_EQ(CCSizeZero, cell->GetSize());
        EXPECT_FLOAT_EQ(5 - (i + 1) * (5 + 2 * 2), cell->position.y);
    }
}

TEST_F(ListViewMeasure, OperationsOnRowsNotInTheListChangeNothing) {
    MakeList(std::vector<float>(30, 100));
    const CCPoint offset = list->getContentOffset();
    list->EnsureIndexVisible(-1);
    // The last valid index is 29, so 30 is the first one past the end.
    list->EnsureIndexVisible(30);
    list->EnsureCellVisible(vqListViewCellNodeData::createWithId(3));
    list->LoadCellAt(99);
    EXPECT_EQ(offset, list->getContentOffset());
    EXPECT_FALSE(list->RemoveNode(CCNode::create()));
    EXPECT_EQ(-1, list->GetNodeIndex(nullptr));
    EXPECT_EQ(-1, list->GetCellDataIndex(nullptr));

    // A measured length of 0 or less keeps the row as it was.
    CListViewCellInfo* cell = list->GetLayoutCell(1);
    list->UpdateCellSize(cell->GetData());
    EXPECT_EQ(CCSize(RowDelegate::kRowWidth, 100), cell->GetSize());
}

TEST_F(ListViewMeasure, BringingARowIntoViewKeepsItATenthInsideOrCentresOrTopsIt) {
    struct Case {
        const char* how;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*move)(CListView*, vqListViewCellNodeData*);
        float bottomFromViewBottom;  // of row 40 after the move
    };
    // Row 40 starts below the view. Ensuring it is visible stops with its bottom a tenth of the
    // view up, at 100; centring gives (1000 - 100) / 2 = 450; topping gives 1000 - 100 = 900.
    const Case cases[] = {
        {"ensure visible from above",
         [](CListView* l, vqListViewCellNodeData* d) { l->EnsureCellVisible(d); }, 100},
        {"centre", [](CListView* l, vqListViewCellNodeData* d) { l->CenterCell(d); }, 450},
        {"to the top", [](CListView* l, vqListViewCellNodeData* d) { l->ScrollCellToTop(d); }, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MakeList(std::vector<float>(100, 100));
        vqListViewCellNodeData* row = list->GetCellAt(40)->GetData();
        c.move(list, row);
        CCNode* node = list->GetNodeAt(40);
        ASSERT_NE(nullptr, node);
        EXPECT_NEAR(c.bottomFromViewBottom, node->convertToWorldSpace(CCPointZero).y - kListOrigin.y, 0.01);
        // Each case needs a fresh list, because the expected place after ensuring visibility
        // depends on the side the view comes from.
        DropList();
    }
}

TEST_F(ListViewMeasure, HorizontalListReleasesRowsLeavingTheViewAtOnce) {
    struct Wide : RowDelegate {
        using RowDelegate::RowDelegate;
        float GetCellWidth(vqListViewCellNodeData*) override { return 300; }
        float GetCellHeight(vqListViewCellNodeData*) override { return 100; }
    };
    delegate = std::make_unique<Wide>(std::vector<float>(50, 100));
    list = CListView::create();
    // Rows 300 wide in a view of 1000: the fourth covers 900 to 1200 and shows in part, so the
    // range is 0 to 4 with the end excluded. An offset of -3000 hides ten rows and gives 10 to 14.
    list->InitWithViewSize(CCSize(1000, 100), CListView::kDirectionHorizontal, 0);
    list->SetDelegate(delegate.get());
    for (int i = 0; i < 50; ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(i));
    scene->addChild(list);
    list->Reload();
    EXPECT_EQ(0, list->GetFirstVisible());
    EXPECT_EQ(4, list->GetLastVisible());
    list->setContentOffset(CCPoint(-3000, 0));
    EXPECT_EQ(10, list->GetFirstVisible());
    EXPECT_EQ(14, list->GetLastVisible());
    // No frame has run since the scroll, so the nodes were released during the offset change
    // itself and not by a later pass.
    EXPECT_EQ(4, delegate->Live());
    EXPECT_EQ(0, list->GetUnloadQueueLength());
}

TEST_F(ListViewMeasure, KeepsSceneNodesOnlyForTheRowsOnScreenWhateverTheLength) {
    // Each row on screen has a layer holding its node; the other rows have neither.
    auto nodesBelow = [](CCNode* node) {
        int count = 0;
        // Counts two levels, the children of the container and their children. A row on screen
        // adds its layer and its node, hence twice the number of visible rows.
        for (unsigned int i = 0; i < node->getChildrenCount(); ++i)
            count += 1 + static_cast<CCNode*>(node->getChildren()->objectAtIndex(i))->getChildrenCount();
        return count;
    };
    MakeList(std::vector<float>(20000, 100));
    const int onScreen = list->GetLastVisible() - list->GetFirstVisible();
    advanceMs(2100);
    EXPECT_EQ(2 * onScreen, nodesBelow(list->getContainer()));

    // A million points is 10,000 rows, so none of the rows first shown is still in view.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 1'000'000));
    advanceMs(2100);
    EXPECT_EQ(2 * (list->GetLastVisible() - list->GetFirstVisible()), nodesBelow(list->getContainer()));
}

TEST_F(ListViewMeasure, FindsRowsByIndexDataAndNodeAfterManyRemovals) {
    MakeList(std::vector<float>(3000, 100));
    // Puts row 1500 at the top, so the removals hit rows before, inside and after the view.
    list->setContentOffset(CCPoint(0, list->getContentOffset().y + 150'000));
    // Every third row goes, some in view: indexes skip the gaps the removals leave.
    std::vector<int> kept;
    for (int id = 0; id < 3000; ++id) {
        // The rows kept so far fill the indexes below kept.size(), so the row with this id is
        // found right at that index. For id 3 the rows 1 and 2 are kept, and it sits at index 2.
        if (id % 3 == 0)
            ASSERT_TRUE(list->RemoveCell(list->GetCellAt(static_cast<int>(kept.size()))->GetData()));
        else
            kept.push_back(id);
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        vqListViewCellNodeData* data = list->GetCellAt(static_cast<int>(i))->GetData();
        ASSERT_EQ(kept[i], data->GetId()) << "row " << i;
        ASSERT_EQ(static_cast<int>(i), list->GetCellDataIndex(data)) << "row " << i;
    }
    // Checked before the reload, while the visible range still rests on the rows as the removals
    // left them.
    for (int i = list->GetFirstVisible(); i < list->GetLastVisible(); ++i)
        EXPECT_EQ(i, list->GetNodeIndex(list->GetNodeAt(i)));
    list->Reload();
    const int first = list->GetFirstVisible();
    ASSERT_NE(nullptr, list->GetNodeAt(first));
    EXPECT_EQ(kept[first], list->GetNodeAt(first)->getTag());
}

namespace {

// A row control that learns its height only when it builds, as the content controls do.
class BuiltOnDemand : public CCNode, public vqListCellControl {
public:
    static BuiltOnDemand* create(float height, int* builds) {
        auto* node = new BuiltOnDemand(height, builds);
        node->autorelease();
        node->setContentSize(CCSize(RowDelegate::kRowWidth, 10));
        return node;
    }
    bool NeedsBuildForSize() override { return !m_built; }
    // Calling it again changes nothing and is not counted, so the counter gives the number of
    // controls built, not the number of calls.
    bool BuildForSize() override {
        if (!m_built) {
            m_built = true;
            ++*m_builds;
            setContentSize(CCSize(RowDelegate::kRowWidth, m_height));
        }
        return true;
    }
    // Releasing and restoring do nothing, so a control once built stays built and keeps its real
    // height after it leaves the view.
    bool ReleaseContent(bool) override { return true; }
    bool RestoreContent(bool) override { return true; }
    bool IsContentReleased() const override { return false; }
    bool IsBuilt() const { return m_built; }

private:
    BuiltOnDemand(float height, int* builds) : m_height(height), m_builds(builds) {}
    float m_height;
    int* m_builds;
    bool m_built = false;
};

// Fills a list with controls of uneven height, where a row that was never built has a height the
// list can only guess. As 37 and 161 share no factor, 161 rows in succession take each height from
// 40 to 200 once, 120 on average. Row 400 is 40 + 14800 % 161 = 189 points high.
class ListViewOfControls : public ListViewSceneTest {
protected:
    // Rows of 40 to 200 points, in a list of 1,000 on the scene.
    static float HeightOf(int row) { return 40 + static_cast<float>((row * 37) % 161); }

    void MakeControls(int rows) {
        list = CListView::create();
        list->InitWithViewSize(CCSize(kViewWidth, kViewHeight), CListView::kDirectionVertical, 0);
        list->setPosition(kListOrigin);
        for (int i = 0; i < rows; ++i) {
            // Controls are stored in the order they are added, so controls[i] is row i as long as
            // no test inserts or removes rows.
            controls.push_back(BuiltOnDemand::create(HeightOf(i), &builds));
            list->AddNode(controls.back());
        }
        scene->addChild(list);
        list->Reload();
    }

    // The row's top edge in world space, measured from the bottom of the view.
    float TopInView(int row) const {
        // A row that starts at the top edge of the view gives 1000, and one that ends at the
        // bottom edge gives its own height.
        CCNode* node = controls[static_cast<size_t>(row)];
        return node->convertToWorldSpace(CCPoint(0, node->getContentSize().height)).y - kListOrigin.y;
    }

    // Every row in view is built and sits right below the one before it.
    void ExpectRowsInViewBuiltAndTouching() {
        for (int i = list->GetFirstVisible(); i < list->GetLastVisible(); ++i) {
            EXPECT_TRUE(controls[static_cast<size_t>(i)]->IsBuilt()) << "row " << i;
            if (i > list->GetFirstVisible()) {
                EXPECT_NEAR(TopInView(i - 1) - HeightOf(i - 1), TopInView(i), 0.01) << "row " << i;
            }
        }
    }

    // Plain pointers to nodes that the list keeps alive; they must be cleared together with the
    // list.
    std::vector<BuiltOnDemand*> controls;
    int builds = 0;
};

}  // namespace

TEST_F(ListViewOfControls, ScrollingToTheEndBuildsTheRowsThatShowThereAndNotThoseAbove) {
    MakeControls(1000);
    // Taken before the scroll, so that the limit below allows for the rows Reload has already
    // built.
    const int builtAtTheTop = builds;
    list->ScrollToEnd(false);
    harness.step();

    EXPECT_EQ(1000, list->GetLastVisible());
    EXPECT_NEAR(HeightOf(999), TopInView(999), 0.01) << "the last row ends at the bottom of the view";
    ExpectRowsInViewBuiltAndTouching();
    // A screenful at the top and one at the end: about ten rows of 120 points on average each.
    EXPECT_LT(builds, builtAtTheTop + 30);
}

TEST_F(ListViewOfControls, RowsBuiltAsTheViewMovesUpKeepTheRowsAlreadyInViewInPlace) {
    MakeControls(1000);
    list->ScrollToEnd(false);
    harness.step();
    for (int step = 0; step < 20; ++step) {
        SCOPED_TRACE(step);
        // The row to follow is picked before the move. Rows built above it turn out taller or
        // shorter than guessed, and the list has to absorb that difference without shifting this
        // row.
        const int kept = list->GetFirstVisible();
        const float top = TopInView(kept);
        list->setContentOffset(CCPoint(0, list->getContentOffset().y - 300));
        harness.step();
        // Moving the view up by 300 lowers a row on screen by exactly 300, whatever heights the
        // new rows turn out to have.
        EXPECT_NEAR(top - 300, TopInView(kept), 0.01);
        ExpectRowsInViewBuiltAndTouching();
    }
}

TEST_F(ListViewOfControls, MeasuringEveryRowBuildsTheGuessedOnesAndGivesTheFullHeight) {
    MakeControls(1000);
    // Jumping to the end first leaves the rows in between with guessed heights, so measuring from
    // 0 has to go back and build them. Exactly 1000 builds means each control was built once.
    list->ScrollToEnd(false);
    list->MeasureAllFrom(0);
    EXPECT_EQ(1000, builds);
    float height = 0;
    for (int i = 0; i < 1000; ++i)
        height += HeightOf(i);
    EXPECT_NEAR(height, list->getContentSize().height, 0.5);
    // Going back to the top shows that the positions were corrected too, and not just the total
    // height.
    list->ScrollToBeginning(false);
    harness.step();
    EXPECT_NEAR(kViewHeight, TopInView(0), 0.01);
    ExpectRowsInViewBuiltAndTouching();
}

TEST_F(ListViewOfControls, MovingTheViewToAGuessedRowPutsItWhereAsked) {
    struct Case {
        const char* how;
        void (*move)(CListView*, vqListViewCellNodeData*);
        float bottomFromViewBottom;  // of row 400 after the move
    };
    // The view now comes from the end, so row 400 lies above it and ensuring visibility stops with
    // the row's bottom at 900, a tenth below the top edge. With a height of 189, centring gives
    // (1000 - 189) / 2 = 405.5 and topping gives 811.
    const Case cases[] = {
        {"ensure visible from below",
         [](CListView* l, vqListViewCellNodeData* d) { l->EnsureCellVisible(d); }, kViewHeight * 9 / 10},
        {"centre", [](CListView* l, vqListViewCellNodeData* d) { l->CenterCell(d); },
         (kViewHeight - HeightOf(400)) / 2},
        {"to the top", [](CListView* l, vqListViewCellNodeData* d) { l->ScrollCellToTop(d); },
         kViewHeight - HeightOf(400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MakeControls(1000);
        // Row 400 belongs neither to the screenful at the top nor to the one at the end, so its
        // place is still a guess when the move starts.
        list->ScrollToEnd(false);
        harness.step();
        c.move(list, list->GetCellAt(400)->GetData());
        harness.step();
        EXPECT_NEAR(c.bottomFromViewBottom, TopInView(400) - HeightOf(400), 0.01);
        ExpectRowsInViewBuiltAndTouching();
        DropList();
        // MakeControls appends, so without this controls[400] would still point to a row of the
        // list just dropped.
        controls.clear();
    }
}
