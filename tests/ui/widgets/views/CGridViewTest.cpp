#include "ui/widgets/views/CGridView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/ui/CheckBox.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/views/CDynaGridCell.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the grid's events; consumes the long press when told to.
class GridEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void*, void*, void*) {
        ids.push_back(id);
        return id != CGridView::kEventLongPress || consumeLongPress;
    }
    std::vector<int> ids;
    bool consumeLongPress = false;
};

CGridView* MakeGrid(CCSize view, int cells, int direction = CGridView::kDirectionVertical) {
    CGridView* grid = CGridView::create();
    grid->Init(view, direction, CCSize(40, 40), 10, 10);
    for (int i = 0; i < cells; ++i)
        grid->AddCell(CCNode::create(), 0);
    for (int i = 0; i < cells; ++i)
        grid->CellAt(i)->m_pNode->setContentSize(CCSize(40, 40));
    return grid;
}

TEST(GridLayout, PlacesCellsInColumnsAndCentresOnlyWhenTheMarginReachesTheGap) {
    vqtest::EngineHarness harness;
    const struct {
        const char* name;
        CCSize view;
        int cells;
        bool centre;
        float contentHeight;
        CCPoint first, last;
    } cases[] = {
        // One column even when narrower than a cell; a centred margin below the gap keeps the gap.
        {"narrow", CCSize(45, 100), 3, true, 160, CCPoint(10, 110), CCPoint(10, 10)},
        // Four columns, three rows: a block 190 wide centred in 230.
        {"eleven cells", CCSize(230, 100), 11, true, 160, CCPoint(20, 110), CCPoint(120, 10)},
        {"eleven cells, not centred", CCSize(230, 100), 11, false, 160, CCPoint(10, 110), CCPoint(110, 10)},
        // A block lower than the view is centred vertically too.
        {"two cells in a tall view", CCSize(230, 200), 2, true, 200, CCPoint(20, 80), CCPoint(70, 80)},
    };
    for (const auto& c : cases) {
        CGridView* grid = MakeGrid(c.view, c.cells);
        grid->SetCentreContent(c.centre);
        grid->Layout();
        EXPECT_FLOAT_EQ(grid->getContentSize().height, c.contentHeight) << c.name;
        EXPECT_EQ(grid->CellAt(0)->m_pNode->getPosition(), c.first) << c.name;
        EXPECT_EQ(grid->CellAt(c.cells - 1)->m_pNode->getPosition(), c.last) << c.name;
    }
}

TEST(GridLayout, KeepsTheTopInViewAsTheContentGrowsAndShrinks) {
    vqtest::EngineHarness harness;
    CGridView* grid = MakeGrid(CCSize(230, 100), 11);
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->getContentOffset().y, -60);
    for (int i = 0; i < 4; ++i)
        grid->AddCell(CCNode::create(), 0);
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 210);
    EXPECT_FLOAT_EQ(grid->getContentOffset().y, -110);
    while (grid->GetCells()->count() > 1)
        grid->RemoveCell(grid->CellAt(1)->m_pNode);
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->getContentSize().height, 100);
    EXPECT_FLOAT_EQ(grid->getContentOffset().y, 0);
}

TEST(GridLayout, AHorizontalGridFillsColumnsFromTheTop) {
    vqtest::EngineHarness harness;
    CGridView* grid = MakeGrid(CCSize(100, 100), 5, CGridView::kDirectionHorizontal);
    grid->Layout();
    EXPECT_FLOAT_EQ(grid->getContentSize().width, 160);
    EXPECT_EQ(grid->CellAt(1)->m_pNode->getPosition(), CCPoint(10, 0));
    EXPECT_EQ(grid->CellAt(2)->m_pNode->getPosition(), CCPoint(60, 50));
}

TEST(GridLayout, AJustifiedGridSpreadsItsColumnsOverTheWidth) {
    vqtest::EngineHarness harness;
    const struct {
        float width;
        float secondX;
        float secondY;
    } cases[] = {{230, 10 + 40 + 50.0f / 3, 60}, {60, 10, 160}};
    for (const auto& c : cases) {
        CGridView* grid = MakeGrid(CCSize(c.width, 100), 5);
        grid->SetMargins(10, 10);
        grid->LayoutJustified();
        EXPECT_FLOAT_EQ(grid->CellAt(1)->m_pNode->getPositionX(), c.secondX) << c.width;
        EXPECT_FLOAT_EQ(grid->CellAt(1)->m_pNode->getPositionY(), c.secondY) << c.width;
    }
}

// A 230 x 400 grid at (0, 0) of 11 cells, their events recorded.
class GridTouchTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        grid = MakeGrid(CCSize(230, 400), 11);
        grid->SetHandler(&events, event_selector(GridEvents::OnEvent), nullptr);
        grid->Layout();
        scene->addChild(grid);
        harness.step();
    }
    // The middle of cell i on the screen.
    CCPoint CellPoint(int i) {
        return grid->CellAt(i)->m_pNode->getPosition() + grid->getContentOffset() + CCPoint(20, 20);
    }

    GridEvents events;
    CGridView* grid = nullptr;
};

TEST_F(GridTouchTest, TapsHoldsAndTouchesBesideTheCells) {
    harness.tap(CellPoint(2));
    harness.tap(CCPoint(225, 395));
    harness.tap(CCPoint(600, 600));
    EXPECT_EQ(events.ids, (std::vector<int>{51, 52, 53}));

    const struct {
        bool consume;
        std::vector<int> ids;
    } holds[] = {{true, {58}}, {false, {58, 51}}};
    for (const auto& c : holds) {
        events.ids.clear();
        events.consumeLongPress = c.consume;
        harness.touchBegin(CellPoint(3));
        advanceMs(600);
        advanceMs(100);
        harness.touchEnd(CellPoint(3));
        EXPECT_EQ(events.ids, c.ids) << c.consume;
    }
}

TEST_F(GridTouchTest, RadioChoiceIsExclusiveAndFollowsRemovedCells) {
    grid->SetRadioMode(true);
    grid->ShowCheckBoxes(true);
    harness.tap(CellPoint(4));
    advanceMs(1000);
    harness.tap(CellPoint(6));
    EXPECT_FALSE(grid->IsChecked(4));
    EXPECT_TRUE(grid->IsChecked(6));
    EXPECT_EQ(grid->GetSelectedIndex(), 6);
    EXPECT_EQ(events.ids, (std::vector<int>{57, 57}));
    // The shown box is as large as its picture.
    EXPECT_NE(grid->CellAt(6)->m_pCheckBox->getParent(), nullptr);
    EXPECT_EQ(grid->CellAt(6)->m_pCheckBox->getContentSize(), CCSize(kSpinnerSize, kSpinnerSize));

    grid->RemoveCell(grid->CellAt(0)->m_pNode);
    EXPECT_EQ(grid->GetSelectedIndex(), 5);
    EXPECT_TRUE(grid->IsChecked(5));
    grid->RemoveCell(grid->CellAt(5)->m_pNode);
    EXPECT_EQ(grid->GetSelectedIndex(), -1);
    EXPECT_FALSE(grid->SelectOnly(40));
}

TEST_F(GridTouchTest, AHeaderTicksItsWholeGroup) {
    CGridView* grouped = MakeGrid(CCSize(230, 400), 0);
    for (int group = 0; group < 2; ++group) {
        CCNode* header = CCNode::create();
        header->setContentSize(CCSize(200, 30));
        grouped->AddGroupHeader(header);
        for (int i = 0; i < 3; ++i) {
            CCNode* cell = CCNode::create();
            cell->setContentSize(CCSize(40, 40));
            grouped->AddCell(cell, group);
        }
    }
    grouped->SetHeaderTapMargin(-1);
    grouped->ShowGroupHeaders(true);
    grouped->ShowCheckBoxes(true);
    grouped->Layout();
    grouped->setPosition(CCPoint(300, 0));
    scene->addChild(grouped);
    harness.step();
    CCNode* second = static_cast<CGridViewCellInfo*>(grouped->GetHeaders()->objectAtIndex(1))->m_pNode;
    harness.tap(second->convertToWorldSpace(CCPoint(100, 15)));
    const std::vector<bool> expected = {false, false, false, true, true, true};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(grouped->IsChecked(i), expected[i]) << i;
}

TEST(GridTouch, AMoveOfASixteenthInchIsNoTapNoTickAndNoHold) {
    const struct {
        float dpi;
        float move;
        std::vector<int> ids;
    } cases[] = {
        {160, 12, {}},
        {160, 8, {58, 51}},
        // Below 100 DPI the slop is half an inch.
        {96, 8, {58, 51}},
    };
    for (const auto& c : cases) {
        UiTestClock clock;
        vqtest::EngineHarness harness(CCSize(1080, 1920), c.dpi);
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        harness.director().runWithScene(scene);
        CGridView* grid = MakeGrid(CCSize(230, 400), 11);
        GridEvents events;
        grid->SetHandler(&events, event_selector(GridEvents::OnEvent), nullptr);
        grid->Layout();
        scene->addChild(grid);
        harness.step();
        const CCPoint at = grid->CellAt(0)->m_pNode->getPosition() + grid->getContentOffset() + CCPoint(20, 20);
        harness.touchBegin(at);
        harness.touchMove(at + CCPoint(c.move, 0));
        clock.advance(700);
        harness.step();
        harness.touchEnd(at + CCPoint(c.move, 0));
        EXPECT_EQ(events.ids, c.ids) << c.dpi << " " << c.move;
        grid->SetHandler(nullptr, nullptr, nullptr);
    }
}

// Counts what the cell makes and lets go.
class CountingCell : public CDynaGridCell {
public:
    CREATE_FUNC(CountingCell);
    bool CreateContent() override {
        ++created;
        addChild(CCNode::create());
        return true;
    }
    int created = 0;
};

// Counts its visits while shown.
class VisitCounter : public CCNode {
public:
    CREATE_FUNC(VisitCounter);
    void visit() override {
        if (isVisible())
            ++visits;
        CCNode::visit();
    }
    int visits = 0;
};

// 1,000 cells of 40 in one column (view 45 x 100, gaps 10) in a running scene: cell k spans
// 49960 - 50 k .. + 40 of the content, the window the 100 points from its start.
class GridCullingTest : public ::testing::Test {
protected:
    GridCullingTest() {
        harness.director().runWithScene(scene);
        grid->Init(CCSize(45, 100), CGridView::kDirectionVertical, CCSize(40, 40), 10, 10);
        for (int i = 0; i < 1000; ++i) {
            cells.push_back(VisitCounter::create());
            cells.back()->setContentSize(CCSize(40, 40));
            grid->AddCell(cells.back(), 0);
        }
        grid->Layout();
        scene->addChild(grid);
    }
    std::vector<int> VisitedFrom(float start) {
        for (VisitCounter* cell : cells)
            cell->visits = 0;
        grid->setContentOffset(CCPoint(0, -start));
        harness.step();
        std::vector<int> visited;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]->visits > 0)
                visited.push_back(static_cast<int>(i));
        }
        return visited;
    }

    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    CGridView* grid = CGridView::create();
    std::vector<VisitCounter*> cells;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int i = first; i <= last; ++i)
        range.push_back(i);
    return range;
}

TEST_F(GridCullingTest, AFrameVisitsTheCellsWithinAViewAndThoseItJustLeftOnceMore) {
    const struct {
        float start;
        int first, last;
    } steps[] = {
        {49910, 0, 3},       // the top, as laid out
        {25000, 0, 502},     // a jump: the cells left at the top get one more visit where they now lie
        {25000, 496, 502},   // then only those within a view of the window
        {24950, 496, 503},   // a step down takes in the next cell
        {25100, 494, 503},
        {25100, 494, 500},
        {0, 494, 999},
        {0, 996, 999},
        {49910, 0, 999},
        {49910, 0, 3},
    };
    for (const auto& s : steps)
        EXPECT_EQ(VisitedFrom(s.start), Range(s.first, s.last)) << s.start;
    EXPECT_FALSE(cells[500]->isVisible());
}

TEST_F(GridCullingTest, LeavesAnOwnersHiddenCellHiddenAndGivesBackTheCellsItLetsGo) {
    VisitedFrom(49910);
    cells[1]->setVisible(false);
    VisitedFrom(25000);
    VisitedFrom(25000);
    VisitedFrom(49910);
    EXPECT_EQ(VisitedFrom(49910), (std::vector<int>{0, 2, 3}));
    EXPECT_FALSE(cells[1]->isVisible());

    // A cell the grid hid is visible again once it leaves the grid or is shown alone.
    VisitCounter* removed = cells[600];
    removed->retain();
    ASSERT_FALSE(removed->isVisible());
    grid->RemoveCell(removed);
    cells.erase(cells.begin() + 600);
    EXPECT_TRUE(removed->isVisible());
    removed->release();
    ASSERT_FALSE(cells[699]->isVisible());
    grid->ShowCell(699, false);
    grid->ShowCell(699, true);
    EXPECT_TRUE(cells[699]->isVisible());

    // Grouped, the cells interleave along the axis: all are shown again.
    ASSERT_FALSE(cells[800]->isVisible());
    grid->SetGrouped(true);
    VisitedFrom(49910);
    EXPECT_TRUE(cells[800]->isVisible());
    EXPECT_FALSE(cells[1]->isVisible());
}

TEST(DynaGridCell, MadeNearTheWindowAndLetGoOnlyFarAway) {
    vqtest::EngineHarness harness;
    cocos2d::CCScene* scene = cocos2d::CCScene::create();
    harness.director().runWithScene(scene);
    auto* view = vqScrollView::create();
    view->setViewSize(CCSize(100, 100));
    view->setContentSize(CCSize(100, 2000));
    view->setDirection(cocos2d::extension::kCCScrollViewDirectionVertical);
    scene->addChild(view);
    CountingCell* near = CountingCell::create();
    near->SetScrollView(view, 40);
    near->setPosition(CCPoint(0, 1810));
    view->addChild(near);
    CountingCell* far = CountingCell::create();
    far->SetScrollView(view, 40);
    far->setPosition(CCPoint(0, 100));
    view->addChild(far);
    const struct {
        float start;
        bool nearHasContent;
    } steps[] = {{1900, true}, {1520, true}, {1500, false}, {1700, true}};
    for (const auto& s : steps) {
        view->setContentOffset(CCPoint(0, -s.start));
        harness.step();
        EXPECT_EQ(near->HasContent(), s.nearHasContent) << s.start;
        EXPECT_FALSE(far->HasContent()) << s.start;
    }
    EXPECT_EQ(near->created, 2);
}

}  // namespace
