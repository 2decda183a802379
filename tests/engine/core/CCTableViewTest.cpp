/*
 * Drives a table view inside a running scene and checks which rows get cells, where they lie and
 * how cells are reused. Rows acts as data source and delegate at once and logs what the table asks
 * and reports, and the tests compare these logs with the cells found in the container. The content
 * hangs on an offset: filled top down, a table 300 high with 100000 points of rows shows its first
 * rows at 300 - 100000 = -99700 and its last at 0. Tests that look at the requested rows clear
 * that log themselves after loading.
 */
#include "engine/core/CCScene.h"
#include "engine/core/actions/CCActionInterval.h"
#include "engine/core/extensions/CCTableView.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Rows 100 high (or as given), counting the cells it makes and what the table asks.
class Rows : public CCTableViewDataSource, public CCTableViewDelegate {
public:
    CCSize tableCellSizeForIndex(CCTableView*, unsigned int idx) override {
        // Rows past the end of heights are 100 high, so a test lists just the first few; {100,
        // 200} changes row 1 alone.
        return CCSize(200, idx < heights.size() ? heights[idx] : 100);
    }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) override {
        asked.push_back(idx);
        // A freed cell is taken first and a new one is made when there is none, so created tells
        // how many cells scrolling really needs. No index is set here; the table does that.
        CCTableViewCell* cell = table->dequeueCell();
        if (cell) {
            // The object ID names the cell itself, whereas its index changes with each row it
            // stands for. That lets a reuse be matched with its earlier recycle event.
            events.push_back("reuse " + std::to_string(cell->getObjectID()));
        } else {
            cell = CCTableViewCell::create();
            ++created;
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(CCTableView*) override { return count; }
    void tableCellRefresh(CCTableView*, CCTableViewCell* cell) override {
        refreshed.push_back(cell->getIdx());
    }
    void tableCellTouched(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void tableCellWillRecycle(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("recycle " + std::to_string(cell->getObjectID()));
    }

    unsigned int count = 1000;
    std::vector<float> heights;
    std::vector<unsigned int> asked;
    std::vector<unsigned int> refreshed;
    std::vector<std::string> events;
    int created = 0;
};

// Casts each child without a check, so the container may hold nothing but cells. It does not look
// at visibility: with freed cells kept in the tree, hidden ones would be listed too.
std::set<unsigned int> shownIndices(CCTableView* table) {
    std::set<unsigned int> shown;
    for (CCObject* object : *table->getContainer()->getChildren()) {
        shown.insert(static_cast<CCTableViewCell*>(object)->getIdx());
    }
    return shown;
}

// A 200x300 vertical table at (100, 100); 1000 rows of 100 fill 100000 points.
class TableViewTest : public ::testing::Test {
protected:
    TableViewTest() {
        scene = CCScene::create();
        harness.director().runWithScene(scene);
        harness.step();
    }
    // Direction, fill order and delegate are set before reloadData, so the first layout already
    // uses them. Events from loading are dropped, but asked and refreshed keep their entries.
    CCTableView* makeTable(CCTableViewVerticalFillOrder order = kCCTableViewFillTopDown,
                           CCScrollViewDirection direction = kCCScrollViewDirectionVertical) {
        CCTableView* table = CCTableView::create(&rows, CCSize(200, 300));
        table->setDirection(direction);
        table->setVerticalFillOrder(order);
        table->setDelegate(&rows);
        table->setPosition(100, 100);
        scene->addChild(table);
        table->reloadData();
        rows.events.clear();
        return table;
    }

    vqtest::EngineHarness harness{CCSize(800, 600), 96};
    CCScene* scene = nullptr;
    Rows rows;
};

TEST_F(TableViewTest, OnlyTheRowsInViewBecomeCells) {
    CCTableView* table = makeTable();
    // At -99650 the view covers 99650 to 99950 in the container, which cuts through row 0 (99900
    // to 100000) and row 3 (99600 to 99700). At -50000 it covers 50000 to 50300, exactly rows 499
    // up to 497; rows that merely touch the edge do not count as shown.
    struct Case {
        float offsetY;
        std::set<unsigned int> shown;
    } cases[] = {
        {-99700, {0, 1, 2}},     // the top of the content
        {-99650, {0, 1, 2, 3}},  // half a row down: four rows show in part
        {-50000, {497, 498, 499}},
        {0, {997, 998, 999}},  // the bottom
    };
    for (const Case& c : cases) {
        rows.asked.clear();
        table->setContentOffset(CCPoint(0, c.offsetY));
        EXPECT_EQ(shownIndices(table), c.shown) << c.offsetY;
        for (unsigned int idx : rows.asked)
            EXPECT_TRUE(c.shown.count(idx)) << "asked for hidden row " << idx;
    }
}

TEST_F(TableViewTest, FillOrderDecidesWhereTheFirstRowIs) {
    struct Case {
        const char* name;
        CCTableViewVerticalFillOrder order;
        CCScrollViewDirection direction;
        // Ten rows make 1000 points. Top down, row 0 starts at 900 and the offset is -700, so it
        // stands 200 above the table's corner at 100, at 300 in the world.
        CCPoint firstRowWorld;  // lower-left corner of row 0 right after loading
    } cases[] = {
        {"top down", kCCTableViewFillTopDown, kCCScrollViewDirectionVertical, {100, 300}},
        {"bottom up", kCCTableViewFillBottomUp, kCCScrollViewDirectionVertical, {100, 100}},
        {"horizontal", kCCTableViewFillTopDown, kCCScrollViewDirectionHorizontal, {100, 100}},
    };
    for (const Case& c : cases) {
        rows.count = 10;
        CCTableView* table = makeTable(c.order, c.direction);
        CCTableViewCell* first = table->cellAtIndex(0);
        ASSERT_NE(first, nullptr) << c.name;
        EXPECT_EQ(first->convertToWorldSpace(CCPointZero), c.firstRowWorld) << c.name;
        for (unsigned int i : {0u, 3u, 9u}) {
            const CCPoint corner = table->_offsetFromIndex(i);
            // One point inwards from the corner lies clearly inside the cell; the corner itself is
            // on the border with a neighbour.
            EXPECT_EQ(table->_indexFromOffset(corner + CCPoint(1, 1)), i) << c.name;
        }
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ScrollingEndToEndRecyclesAFewCells) {
    CCTableView* table = makeTable();
    // Steps of 37 are shorter than a row, so no row is jumped over. The last one ends at -22,
    // hence the separate move to 0 afterwards.
    for (float y = -99700; y <= 0; y += 37)
        table->setContentOffset(CCPoint(0, y));
    table->setContentOffset(CCPointZero);
    EXPECT_EQ(shownIndices(table), (std::set<unsigned int>{997, 998, 999}));
    // A view of 300 cuts at most four rows of 100, which leaves room for one spare cell.
    EXPECT_LE(rows.created, 5);
    // Every reused cell was announced as recycled before it came back.
    std::set<std::string> recycled;
    for (const std::string& event : rows.events) {
        if (event.rfind("recycle ", 0) == 0)
            recycled.insert(event.substr(8));
        if (event.rfind("reuse ", 0) == 0) {
            // Erasing uses up the recycle event, so a cell that comes back twice must have been
            // announced twice.
            EXPECT_TRUE(recycled.erase(event.substr(6))) << event;
        }
    }
}

TEST_F(TableViewTest, ReloadDataReadsTheRowsAgain) {
    CCTableView* table = makeTable();
    rows.count = 2;
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), CCSize(200, 200));
    // The content is now lower than the view, and 300 - 200 = 100 lifts it to the top edge.
    table->setContentOffset(CCPoint(0, 100));
    EXPECT_EQ(shownIndices(table), (std::set<unsigned int>{0, 1}));

    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(shownIndices(table).empty());
    EXPECT_EQ(table->_indexFromOffset(CCPointZero), CC_INVALID_INDEX);
}

TEST_F(TableViewTest, ATapTouchesTheCellAndADragDoesNot) {
    makeTable();
    // Row 1 spans world y 200..300.
    harness.tap(CCPoint(150, 250));
    // The order counts: the highlight is gone before the touch is reported.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));

    rows.events.clear();
    harness.touchBegin(CCPoint(150, 250));
    harness.touchMove(CCPoint(150, 270));
    harness.touchMove(CCPoint(150, 290));
    harness.touchEnd(CCPoint(150, 290));
    // The finger ends 40 points above its start, so the highlight is taken back and no touch
    // follows. The list does not tell whether that happened during the move or at the end.
    EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
}

TEST_F(TableViewTest, TheTableKeepsWhereTheLastTouchBegan) {
    CCTableView* table = makeTable();
    harness.tap(CCPoint(130, 380));
    // In the container: row 0 spans y 99900 to 100000.
    EXPECT_EQ(table->getTouchPoint(), CCPoint(30, 99980));
}

TEST_F(TableViewTest, ForceUpdateCellInfoRefreshesOneRowAndMovesTheOthers) {
    CCTableView* table = makeTable();
    const CCPoint row2Before = table->cellAtIndex(2)->getPosition();
    const CCPoint offset = table->getContentOffset();
    rows.heights = {100, 200};
    rows.asked.clear();
    table->forceUpdateCellInfo(1);
    EXPECT_EQ(rows.asked, (std::vector<unsigned int>{1}));
    EXPECT_EQ(table->getContentSize().height, 100100);
    EXPECT_EQ(table->getContentOffset(), offset);
    // Filling top down, the rows after the grown one keep their place in the container.
    EXPECT_EQ(table->_offsetFromIndex(2).y, row2Before.y);
    EXPECT_EQ(table->cellAtIndex(1)->getPosition().y, row2Before.y + 100);
}

TEST_F(TableViewTest, RefreshDataVisitsTheShownCells) {
    CCTableView* table = makeTable();
    rows.asked.clear();
    table->refreshData();
    // Sorted because the order of the visits does not matter here. The log was not cleared after
    // loading, so the exact match also shows that loading itself refreshes no cell.
    std::sort(rows.refreshed.begin(), rows.refreshed.end());
    EXPECT_EQ(rows.refreshed, (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_TRUE(rows.asked.empty());
}

// A table that keeps its freed cells in the container: a cell scrolled out shows nothing and its running
// actions stop, as if it had been taken out; scrolled back it shows again with none of them.
TEST_F(TableViewTest, ACellSetAsideStaysHiddenAndStillUntilItIsShownAgain) {
    rows.count = 4;
    // The rows add up to 600, so the offset is -300 with the three short rows in view and 0 with
    // the tall one filling it.
    rows.heights = {100, 100, 100, 300};
    CCTableView* table = makeTable();
    table->setKeepsFreedCellsInTree(true);
    CCTableViewCell* aside = table->cellAtIndex(1);
    ASSERT_NE(aside, nullptr);
    CCNode* mover = CCNode::create();
    aside->addChild(mover);
    // At ten seconds the action cannot have run out when the count is checked right after the
    // scroll, so a count of 0 means it was stopped.
    mover->runAction(CCMoveBy::create(10, CCPoint(100, 0)));

    table->setContentOffset(CCPointZero);  // only the tall last row shows
    // The tall row needs a cell while others are being freed. Were it given this one, the checks
    // below would look at a shown cell.
    ASSERT_NE(table->cellAtIndex(3), aside) << "the marked cell was reused at once";
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(aside->getParent(), table->getContainer());
    EXPECT_FALSE(aside->isVisible());
    EXPECT_EQ(mover->numberOfRunningActions(), 0u);
    harness.steps(30);
    EXPECT_EQ(mover->getPosition(), CCPointZero);

    table->setContentOffset(CCPoint(0, -300));  // the three short rows again
    // Which row gets the cell back is left open, so it is looked for among all three.
    bool back = false;
    for (unsigned int i = 0; i < 3; ++i) {
        CCTableViewCell* cell = table->cellAtIndex(i);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_TRUE(cell->isVisible()) << i;
        back = back || cell == aside;
    }
    EXPECT_TRUE(back);
    EXPECT_EQ(mover->numberOfRunningActions(), 0u);
}

}  // namespace
