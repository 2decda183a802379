#include "ui/widgets/vqWaterFlowView.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kColumn = 200;

// Cells of the given heights, counting how many were made; each made cell is tagged with its index.
class Cells : public vqWaterFlowViewDataSource {
public:
    unsigned int numberOfCells(vqWaterFlowView*) override {
        return static_cast<unsigned int>(heights.size());
    }
    CCWaterFlowViewCell* cellAtIndex(vqWaterFlowView* view, unsigned int index) override {
        ++made;
        asked.push_back(index);
        if (whileMaking)
            whileMaking(view);
        CCWaterFlowViewCell* cell = CCWaterFlowViewCell::create();
        cell->setContentSize(CCSize(kColumn, heights[index]));
        cell->setTag(static_cast<int>(index));
        return cell;
    }
    std::vector<float> heights;
    std::vector<unsigned int> asked;
    std::function<void(vqWaterFlowView*)> whileMaking;
    int made = 0;
};

// What the grid told about highlights, recycling and taps, in order ("highlight 1", "recycle 0", ...), and
// the indices of the cells tapped.
class Notices : public vqWaterFlowViewDelegate {
public:
    void cellHighlight(vqWaterFlowView*, CCWaterFlowViewCell* cell) override { add("highlight", cell); }
    void cellUnhighlight(vqWaterFlowView*, CCWaterFlowViewCell* cell) override { add("unhighlight", cell); }
    void cellWillRecycle(vqWaterFlowView*, CCWaterFlowViewCell* cell) override {
        add("recycle", cell);
        EXPECT_EQ(nullptr, cell->getParent()) << "a recycled cell has left the grid";
    }
    void cellTouched(vqWaterFlowView*, CCWaterFlowViewCell* cell) override {
        add("tap", cell);
        touched.push_back(cell->getIndex());
    }
    std::vector<std::string> heard;
    std::vector<int> touched;

private:
    void add(const char* what, CCWaterFlowViewCell* cell) {
        EXPECT_EQ(cell->getTag(), cell->getIndex());
        heard.push_back(std::string(what) + " " + std::to_string(cell->getIndex()));
    }
};

class WaterFlow : public ::testing::Test {
protected:
    vqWaterFlowView* make(CCSize size = CCSize(2 * kColumn, 500)) {
        vqWaterFlowView* view = vqWaterFlowView::create(&cells, size, kColumn);
        EXPECT_NE(nullptr, view);
        if (!view)
            return nullptr;
        view->setFlowDelegate(&notices);
        view->reloadData();
        return view;
    }
    // A cell's top as distance from the content's top, and its column's left edge.
    static CCPoint placeOf(vqWaterFlowView* view, unsigned int index) {
        CCNode* node = view->cellAtIndex(index);
        EXPECT_NE(nullptr, node) << index;
        if (!node)
            return CCPoint(-1, -1);
        const float height = view->getContainer()->getContentSize().height;
        return CCPoint(node->getPositionX(), height - node->getPositionY() - node->getContentSize().height);
    }

    vqtest::EngineHarness harness;
    Cells cells;
    Notices notices;
};

TEST_F(WaterFlow, ColumnsFitEdgeToEdgeAndAtMostEight) {
    const struct {
        float viewWidth, columnWidth;
        unsigned int columns;
        std::vector<float> xs;
    } cases[] = {
        {700, 200, 3, {0, 250, 500}},     {450, 200, 2, {0, 250}}, {200, 200, 1, {0}}, {150, 200, 0, {}},
        {2000, 100, 8, {0, 271.428558f}},
    };
    for (const auto& c : cases) {
        cells.heights.assign(c.columns ? c.columns : 3, 100);
        vqWaterFlowView* view = vqWaterFlowView::create(&cells, CCSize(c.viewWidth, 500), c.columnWidth);
        ASSERT_NE(nullptr, view);
        view->reloadData();
        EXPECT_EQ(c.columns, view->getColumnCount()) << c.viewWidth;
        for (unsigned int i = 0; i < c.xs.size(); ++i)
            EXPECT_NEAR(c.xs[i], view->cellAtIndex(i)->getPositionX(), 0.01f) << c.viewWidth << " " << i;
        if (c.columns == 0) {
            EXPECT_EQ(0u, view->placedCellCount()) << "a view narrower than a column places nothing";
            EXPECT_FLOAT_EQ(500, view->getContainer()->getContentSize().height);
        }
    }
}

TEST_F(WaterFlow, EqualBottomsPutTheNextCellInTheLowerColumn) {
    cells.heights = {100, 50, 80, 30, 40};
    vqWaterFlowView* view = make();
    const float columnOf[] = {0, 1, 1, 0, 0};
    for (unsigned int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(columnOf[i] * kColumn, placeOf(view, i).x) << i;
}

TEST_F(WaterFlow, EachCellGoesUnderTheShortestColumn) {
    cells.heights = {100, 300, 120, 50, 60};
    vqWaterFlowView* view = make();
    ASSERT_EQ(2u, view->getColumnCount());
    const CCPoint expected[] = {{0, 0}, {kColumn, 0}, {0, 100}, {0, 220}, {0, 270}};
    for (unsigned int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(expected[i].x, placeOf(view, i).x) << i;
        EXPECT_FLOAT_EQ(expected[i].y, placeOf(view, i).y) << i;
    }
    // The footer goes under the tallest column.
    CCNode* footer = CCNode::create();
    footer->setContentSize(CCSize(2 * kColumn, 40));
    view->setFooterNode(footer);
    const float height = view->getContainer()->getContentSize().height;
    EXPECT_FLOAT_EQ(330, height - footer->getPositionY() - 40);
    // A cell that grows pushes the footer down, also while the content is shorter than the view: the
    // later cells go under the shortest columns again, the tallest now ends at 380.
    view->growCellAtIndex(0, 100);
    EXPECT_FLOAT_EQ(height, view->getContainer()->getContentSize().height);
    EXPECT_FLOAT_EQ(380, height - footer->getPositionY() - 40);
}

// Only the cells that meet the view exist, and together they cover it in every column; cells are placed
// only as far as the view has come, let go of as they leave and asked for again when they come back.
TEST_F(WaterFlow, ExactlyTheCellsInTheViewExist) {
    for (unsigned int i = 0; i < 2000; ++i)
        cells.heights.push_back(60.0f + static_cast<float>((i * 37) % 90));
    vqWaterFlowView* view = make();
    EXPECT_EQ(view->liveCellCount(), view->placedCellCount()) << "nothing is placed beyond the view";
    auto checkView = [&](int step) {
        const float viewTop =
            view->getContainer()->getContentSize().height - 500 + view->getContentOffset().y;
        std::vector<std::vector<std::pair<float, float>>> spans(2);
        for (unsigned int i = 0; i < view->placedCellCount(); ++i) {
            CCWaterFlowViewCell* cell = view->cellAtIndex(i);
            if (!cell)
                continue;
            const CCPoint place = placeOf(view, i);
            const float bottom = place.y + cell->getContentSize().height;
            EXPECT_TRUE(place.y <= viewTop + 500 && bottom >= viewTop) << "step " << step << " cell " << i;
            EXPECT_LE(bottom, view->getContainer()->getContentSize().height + 0.01f)
                << "step " << step << ": cell " << i << " lies beyond the content";
            EXPECT_EQ(static_cast<int>(i), cell->getIndex());
            ASSERT_LT(cell->getColumn(), 2);
            spans[cell->getColumn()].push_back({place.y, bottom});
        }
        for (auto& column : spans) {
            std::sort(column.begin(), column.end());
            float covered = viewTop;
            for (const auto& span : column) {
                EXPECT_LE(span.first, covered + 0.01f) << "a gap in the view at step " << step;
                covered = std::max(covered, span.second);
            }
            EXPECT_GE(covered, viewTop + 500) << "the view's bottom is not covered at step " << step;
        }
    };
    checkView(0);
    // Scrolled down 50,000 points a view at a time, as a user would.
    for (int step = 1; step <= 125; ++step) {
        view->setContentOffset(CCPoint(0, view->getContentOffset().y + 400));
        checkView(step);
    }
    EXPECT_EQ(nullptr, view->cellAtIndex(0));
    EXPECT_NE(notices.heard.end(), std::find(notices.heard.begin(), notices.heard.end(), "recycle 0"));
    // Back up a little at a time: the cells that leave at the bottom go too.
    for (int step = 126; step < 136; ++step) {
        view->setContentOffset(CCPoint(0, view->getContentOffset().y - 70));
        checkView(step);
    }
    cells.asked.clear();
    view->setContentOffset(CCPoint(0, view->topOffsetY()));
    checkView(136);
    EXPECT_NE(nullptr, view->cellAtIndex(0));
    EXPECT_NE(cells.asked.end(), std::find(cells.asked.begin(), cells.asked.end(), 0u))
        << "a cell back in view is asked for again";
}

// Each cell knows its index, its column and its place among the column's cells, also after a change.
TEST_F(WaterFlow, CellsKnowTheirIndexColumnAndRow) {
    cells.heights = {100, 50, 80, 30, 40};
    vqWaterFlowView* view = make();
    const int placeOfCell[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 2}};
    for (unsigned int i = 0; i < 5; ++i) {
        CCWaterFlowViewCell* cell = view->cellAtIndex(i);
        ASSERT_NE(nullptr, cell) << i;
        EXPECT_EQ(static_cast<int>(i), cell->getIndex());
        EXPECT_EQ(placeOfCell[i][0], cell->getColumn()) << i;
        EXPECT_EQ(placeOfCell[i][1], cell->getRow()) << i;
    }
    // Item 1 leaves: 50 and 80 become items 1 and 2, with 30 and 40 after them.
    cells.heights.erase(cells.heights.begin() + 1);
    view->deleteIndex(1);
    const int afterDelete[][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (unsigned int i = 0; i < 4; ++i) {
        CCWaterFlowViewCell* cell = view->cellAtIndex(i);
        ASSERT_NE(nullptr, cell) << i;
        EXPECT_EQ(static_cast<int>(i), cell->getIndex());
        EXPECT_EQ(afterDelete[i][0], cell->getColumn()) << i;
        EXPECT_EQ(afterDelete[i][1], cell->getRow()) << i;
    }
}

// A data source that scrolls the grid while it makes a cell is refused (with a line in the log) instead of
// laying the grid out inside its own layout.
TEST_F(WaterFlow, ALayoutStartedWhileLayingOutIsRefused) {
    cells.heights.assign(40, 100);
    std::vector<std::string> log;
    engine::setLogSink([&log](const std::string& line) { log.push_back(line); });
    int scrolls = 0;
    size_t askedInside = 0;
    cells.whileMaking = [&](vqWaterFlowView* view) {
        if (scrolls++ > 0)
            return;
        const size_t before = cells.asked.size();
        view->setContentOffset(CCPoint(0, view->getContentOffset().y + 300));
        askedInside = cells.asked.size() - before;
    };
    vqWaterFlowView* view = make();
    engine::setLogSink({});
    ASSERT_NE(nullptr, view);
    EXPECT_NE(log.end(), std::find_if(log.begin(), log.end(), [](const std::string& line) {
                  return line.find("_updateViewCells is runing") != std::string::npos;
              }));
    EXPECT_EQ(0u, askedInside) << "no second layout ran inside the first";
}

TEST_F(WaterFlow, DeletingAndChangingCellsMovesTheLaterOnes) {
    cells.heights = {100, 100, 100, 100};
    vqWaterFlowView* view = make();
    cells.heights.erase(cells.heights.begin());
    view->deleteIndex(0);
    ASSERT_EQ(3u, view->placedCellCount());
    EXPECT_FLOAT_EQ(0, placeOf(view, 1).y);
    EXPECT_FLOAT_EQ(kColumn, placeOf(view, 1).x);

    // A cell that grew pushes the one under it down.
    view->cellAtIndex(0)->setContentSize(CCSize(kColumn, 250));
    view->updateCellHeight(0);
    EXPECT_FLOAT_EQ(100, placeOf(view, 2).y);
    EXPECT_FLOAT_EQ(kColumn, placeOf(view, 2).x);

    // A trailing cell that stood for more is dropped and what came instead is placed.
    cells.heights = {250, 100, 100, 80, 90};
    view->dropTrailingCell(2);
    ASSERT_EQ(5u, view->placedCellCount());
    EXPECT_FLOAT_EQ(100, placeOf(view, 2).y);
    view->dropTrailingCell(1);
    EXPECT_EQ(5u, view->placedCellCount());
}

TEST_F(WaterFlow, HeightsSetOrGrownMoveTheLaterCellsAndNeverTurnNegative) {
    cells.heights = {100, 50, 80, 30, 40};
    vqWaterFlowView* view = make();
    // Column 0 holds 0, 3 and 4 (tops 0, 100, 130); column 1 holds 1 and 2 (bottom 130). A change places
    // the later cells again under the shortest column.
    ASSERT_FLOAT_EQ(130, placeOf(view, 4).y);
    view->setCellHeight(0, 150);
    EXPECT_FLOAT_EQ(130, placeOf(view, 3).y);
    EXPECT_FLOAT_EQ(150, placeOf(view, 4).y);
    view->growCellAtIndex(0, 20);
    EXPECT_FLOAT_EQ(130, placeOf(view, 3).y);
    EXPECT_FLOAT_EQ(160, placeOf(view, 4).y);
    // A shrink larger than the cell (a comment layer that reports too much) leaves it at 0: the tops keep
    // growing with the index, which the search for the cells in view relies on.
    const struct {
        const char* change;
        std::function<void()> apply;
    } shrinks[] = {
        {"shrunk by more than it is high",
         [&] {
             view->cellAtIndex(0)->setContentSize(CCSize(kColumn, 0));
             view->growCellAtIndex(0, -1000);
         }},
        {"set below 0",
         [&] {
             view->cellAtIndex(3)->setContentSize(CCSize(kColumn, 0));
             view->setCellHeight(3, -5);
         }},
        {"an index beyond the placed ones", [&] { view->setCellHeight(99, -10); }},
    };
    for (const auto& c : shrinks) {
        c.apply();
        float previous = 0;
        for (unsigned int i = 0; i < 5; ++i) {
            const float top = placeOf(view, i).y;
            EXPECT_GE(top, previous) << c.change << " " << i;
            previous = top;
        }
    }
}

TEST_F(WaterFlow, AnUpdatedCellIsMadeAgainWithItsNewHeight) {
    cells.heights.assign(40, 100);
    vqWaterFlowView* view = make(CCSize(kColumn, 500));
    ASSERT_EQ(1u, view->getColumnCount());
    CCNode* before = view->cellAtIndex(0);
    ASSERT_NE(nullptr, before);
    before->retain();
    const int made = cells.made;
    cells.heights[0] = 160;
    view->updateCellAtIndex(0);
    EXPECT_EQ(made + 1, cells.made) << "the data source made the cell again";
    EXPECT_FLOAT_EQ(160, view->cellAtIndex(0)->getContentSize().height);
    EXPECT_FLOAT_EQ(160, placeOf(view, 1).y) << "the later cells moved";
    before->release();
    // A placed cell out of sight takes its new height too; it is made when it comes into view.
    view->setContentOffset(CCPoint(0, view->getContentOffset().y + 700));
    ASSERT_EQ(nullptr, view->cellAtIndex(1));
    cells.heights[1] = 10;
    view->updateCellAtIndex(1);
    EXPECT_EQ(nullptr, view->cellAtIndex(1)) << "nothing is kept out of sight";
    view->setContentOffset(CCPoint(0, view->topOffsetY()));
    EXPECT_FLOAT_EQ(placeOf(view, 1).y + 10, placeOf(view, 2).y);
}

TEST_F(WaterFlow, ChangesOfAnIndexBeyondThePlacedCellsChangeNothing) {
    cells.heights = {100, 50, 80};
    vqWaterFlowView* view = make();
    const unsigned int placed = view->placedCellCount();
    ASSERT_EQ(3u, placed);
    const float height = view->getContainer()->getContentSize().height;
    view->deleteIndex(placed);
    view->setCellHeight(placed, 500);
    view->growCellAtIndex(placed, 500);
    view->updateCellHeight(placed);
    view->updateCellAtIndex(placed);
    view->removeLastIndex(placed);
    EXPECT_EQ(placed, view->placedCellCount());
    EXPECT_FLOAT_EQ(height, view->getContainer()->getContentSize().height);
    EXPECT_FLOAT_EQ(50, placeOf(view, 2).y);
}

TEST_F(WaterFlow, AChangeOfTheGridEndsATouchWithoutATap) {
    cells.heights = {100, 300, 100, 100};
    vqWaterFlowView* view = make();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(view);
    harness.director().runWithScene(scene);
    view->setPosition(CCPoint(0, 0));
    harness.step();
    const struct {
        const char* change;
        std::function<void()> apply;
    } cases[] = {
        {"an earlier cell deleted",
         [&] {
             cells.heights.erase(cells.heights.begin());
             view->deleteIndex(0);
         }},
        {"a cell grown", [&] { view->growCellAtIndex(0, 10); }},
        {"the list reloaded", [&] { view->reloadData(); }},
    };
    for (const auto& c : cases) {
        // A finger on the second column's card, 50 below the view's top edge at 500.
        harness.touchBegin(CCPoint(kColumn + 50, 450));
        harness.step();
        c.apply();
        harness.touchEnd(CCPoint(kColumn + 50, 450));
        harness.step();
        EXPECT_TRUE(notices.touched.empty()) << c.change;
    }
    harness.tap(CCPoint(kColumn + 50, 450));
    EXPECT_EQ(1u, notices.touched.size()) << "an undisturbed touch still taps";
}

TEST_F(WaterFlow, TheDelegateHearsHighlightsTapsAndRecycling) {
    cells.heights = {100, 300};
    vqWaterFlowView* view = make();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(view);
    harness.director().runWithScene(scene);
    harness.step();
    const CCPoint onSecond(kColumn + 50, 450);
    const struct {
        const char* gesture;
        std::function<void()> perform;
        std::vector<std::string> heard;
    } cases[] = {
        {"a tap", [&] { harness.tap(onSecond); }, {"highlight 1", "unhighlight 1", "tap 1"}},
        {"a touch that scrolls",
         [&] {
             harness.touchBegin(onSecond);
             harness.touchMove(CCPoint(kColumn + 50, 300));
             harness.touchEnd(CCPoint(kColumn + 50, 300));
         },
         {"highlight 1", "unhighlight 1"}},
        {"a release outside the grid",
         [&] {
             harness.touchBegin(onSecond);
             harness.touchEnd(CCPoint(kColumn + 50, 900));
         },
         {"highlight 1", "unhighlight 1"}},
        {"a second finger",
         [&] {
             harness.touchBegin(onSecond, 0);
             harness.touchBegin(CCPoint(50, 450), 1);
             harness.touchEnd(CCPoint(50, 450), 1);
             harness.touchEnd(onSecond, 0);
         },
         {"highlight 1", "unhighlight 1"}},
        {"a reload", [&] { view->reloadData(); }, {"recycle 0", "recycle 1"}},
    };
    for (const auto& c : cases) {
        notices.heard.clear();
        c.perform();
        harness.step();
        EXPECT_EQ(notices.heard, c.heard) << c.gesture;
    }
    view->removeAllCells();
    EXPECT_EQ(0u, view->placedCellCount());
    EXPECT_EQ(nullptr, view->cellAtIndex(0));
}

TEST_F(WaterFlow, ATapReachesTheCellUnderIt) {
    cells.heights = {100, 300};
    vqWaterFlowView* view = make();
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    scene->addChild(view);
    harness.director().runWithScene(scene);
    view->setPosition(CCPoint(0, 0));
    harness.step();
    // The view's top edge is at 500; the second column's cell reaches down to 200.
    harness.tap(CCPoint(kColumn + 50, 250));
    harness.tap(CCPoint(50, 250));
    EXPECT_EQ(std::vector<int>{1}, notices.touched);
}

}  // namespace
