/*
 * Builds real CLCTable widgets in a test scene and checks the rows, page bar, column widths and
 * cell contents they show and the events they send. Make prepares a two-column table and connects
 * it to the fixture's recorder; a test then fills cells, calls Build and looks at the list's
 * nodes. Taps are handed straight to the table's handlers, without a touch passing through the
 * scene. List entry 0 is a spacer and entry 1 the header, so row r of a page stands at entry r +
 * 2.
 */
#include "ui/widgets/content/CLCTable.h"

#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "testing/FakeScreenApp.h"
#include "testing/RecordingNames.h"
#include "tests/ui/UiTestScene.h"
#include "ui/layers/CNickNameLabel.h"
#include "ui/layers/CPageListLayer.h"
#include "ui/layers/CProgressNode.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CTableCellInfo.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;

namespace {

constexpr cocos2d::ccColor3B kInk = {33, 33, 33};

// Keeps row and page events and lets other ids pass unrecorded, so a test can compare the whole
// list at once. The two pointers carry plain integers and are cast back, never dereferenced.
class TableEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void* p2, void*) {
        if (id == CLCTable::kEventRowTapped || id == CLCTable::kEventPageChosen)
            events.push_back({id, static_cast<int>(reinterpret_cast<intptr_t>(p1)),
                              static_cast<int>(reinterpret_cast<intptr_t>(p2))});
        return true;
    }
    struct Event {
        int id, p1, p2;
        bool operator==(const Event& other) const { return id == other.id && p1 == other.p1 && p2 == other.p2; }
    };
    std::vector<Event> events;
};

class TableTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        UseTextTables(R"({"RscStrings":{"col_name":"Name","labeltxt_common_prevpage":"<",)"
                      R"("labeltxt_common_nextpage":">"}})");
    }
    // Columns "@col_name" and "Score" in a 1000-wide layout without margins.
    CLCTable* Make(int rows, int page, int rowsPerPage = 10) {
        CLCTable* table = CLCTable::create();
        scene->addChild(table);
        table->lrBorderGap = table->tbBorderGap = 0;
        table->AddColumn("@col_name", 1, kInk);
        table->AddColumn("Score", 1, kInk);
        table->rowCount = rows;
        table->InitTable(rowsPerPage, 20, 1000);
        table->currentPage = page;
        table->event.SetHandler(&events, event_selector(TableEvents::OnEvent), nullptr);
        return table;
    }
    // Twelve list entries mean ten rows, since the spacer and the header are counted too. An empty
    // table has no list at all, hence the null test.
    static int ShownRows(CLCTable* table) { return table->listView ? table->listView->GetCellCount() - 2 : 0; }
    static CCNode* ListRow(CLCTable* table, int index) { return table->listView->GetNodeAt(index); }
    // A point 1 unit inside the child, in world space.
    static CCPoint Inside(CCNode* child) { return child->convertToWorldSpace(CCPoint(1, 1)); }

    vqtest::FakeScreenApp app;
    vqtest::RecordingNames names;
    TableEvents events;
};

TEST_F(TableTest, ShowsOnePageOfRowsAndABarOnlyWhenThereAreMorePages) {
    struct Case {
        int rows, page;
        int shown;
        bool bar;
    } cases[] = {
        {25, 0, 10, true}, {25, 1, 10, true}, {25, 2, 5, true}, {10, 0, 10, false}, {3, 0, 3, false},
        // Past the last page: no rows and no bar.
        {25, 3, 0, false}, {25, -1, 0, false},
        // Counted in 64 bits: the last of 214748365 pages holds 7 rows.
        {INT_MAX, 214748364, 7, true},
    };
    // 25 rows at 10 a page fill pages 0 and 1 and leave 5 for page 2. With INT_MAX rows the last
    // page starts at row 2147483640; start plus 10 is 2147483650, which no longer fits an int.
    for (const Case& c : cases) {
        CLCTable* table = Make(c.rows, c.page);
        ASSERT_TRUE(table->Build());
        EXPECT_EQ(ShownRows(table), c.shown) << c.rows << "@" << c.page;
        EXPECT_EQ(table->pageBar != nullptr, c.bar) << c.rows << "@" << c.page;
    }
    // The count needs no Build. It is 214748364.7 rounded up; adding 9 before an int division
    // would already overflow.
    EXPECT_EQ(Make(INT_MAX, 0)->GetPageCount(), 214748365);
}

TEST_F(TableTest, AnEmptyTableShowsNothing) {
    CLCTable* noRows = Make(0, 0);
    ASSERT_TRUE(noRows->Build());
    EXPECT_EQ(noRows->contentNode->getContentSize().height, 0);
    EXPECT_EQ(noRows->listView, nullptr);

    // This table has rows but no columns and is never added to the scene, so Build also has to
    // succeed without a parent.
    CLCTable* noColumns = CLCTable::create();
    noColumns->rowCount = 5;
    noColumns->InitTable(10, 20, 500);
    ASSERT_TRUE(noColumns->Build());
    EXPECT_EQ(noColumns->contentNode->getContentSize().height, 0);
    EXPECT_EQ(noColumns->GetCell(0, 0), nullptr);
}

TEST_F(TableTest, ColumnsShareTheFreeWidthByWeightAndFollowAWidthChange) {
    CLCTable* table = CLCTable::create();
    scene->addChild(table);
    table->lrBorderGap = 0;
    for (int weight : {100, 80, 60, 220})
        table->AddColumn("c", weight, kInk);
    table->rowCount = 1;
    table->InitTable(10, 20, 1000);
    ASSERT_TRUE(table->Build());
    // Four columns have five gaps: one before the first, three between and one after the last.
    // With a gap of 10, for example, 950 units would be shared and weight 220 of 460 would get
    // 454.35.
    const float free = 1000 - 5 * table->columnGap;
    const std::vector<float> expected = {free * 100 / 460, free * 80 / 460, free * 60 / 460, free * 220 / 460};
    ASSERT_EQ(table->GetColumnWidths().size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(table->GetColumnWidths()[i], expected[i], 0.01) << i;

    table->SetLayoutWidth(500);
    ASSERT_TRUE(table->Build());
    EXPECT_NEAR(table->GetColumnWidths()[3], (500 - 5 * table->columnGap) * 220 / 460, 0.01);

    // Make has already added two columns of weight 1, so "a" and "b" are columns 2 and 3, and
    // InitTable runs again after they are added. The check asks only that two columns of weight 0
    // come out equally wide.
    CLCTable* unweighted = Make(1, 0);
    for (const char* title : {"a", "b"})
        unweighted->AddColumn(title, 0, kInk);
    unweighted->InitTable(10, 20, 1000);
    ASSERT_TRUE(unweighted->Build());
    EXPECT_NEAR(unweighted->GetColumnWidths()[2], unweighted->GetColumnWidths()[3], 0.01);
}

TEST_F(TableTest, RowTapsReportTheRowOverAllPagesAndTheColumn) {
    CLCTable* table = Make(25, 1);
    for (int r = 0; r < 10; ++r) {
        table->SetCellText(r, 0, "x", kInk);
        table->SetCellText(r, 1, "y", kInk);
    }
    ASSERT_TRUE(table->Build());
    CCNode* spacer = ListRow(table, 0);
    CCNode* header = ListRow(table, 1);
    // Entry 4 is row 2 of the page. On page 1 with 10 rows a page it must be reported as 1 * 10 +
    // 2 = 12.
    CCNode* thirdRow = ListRow(table, 4);
    CCPoint point = Inside(header);
    table->OnRowTapped(CListView::kRowTapped, header, &point, nullptr);
    point = Inside(spacer);
    table->OnRowTapped(CListView::kRowTapped, spacer, &point, nullptr);
    EXPECT_TRUE(events.events.empty());

    CCNode* scoreLabel = static_cast<CCNode*>(thirdRow->getChildren()->objectAtIndex(1));
    point = Inside(scoreLabel);
    table->OnRowTapped(CListView::kRowTapped, thirdRow, &point, nullptr);
    // The first column starts after a full gap, so a quarter of it lies left of every column. The
    // row is still reported, with column -1.
    point = thirdRow->convertToWorldSpace(CCPoint(table->columnGap / 4, 5));  // before the first column
    table->OnRowTapped(CListView::kRowTapped, thirdRow, &point, nullptr);
    EXPECT_FALSE(table->OnRowTapped(CListView::kEmptyTapped, thirdRow, &point, nullptr));
    EXPECT_EQ(events.events,
              (std::vector<TableEvents::Event>{{CLCTable::kEventRowTapped, 12, 1}, {CLCTable::kEventRowTapped, 12, -1}}));
}

TEST_F(TableTest, OnlyAnotherPageOfTheTableIsReported) {
    CLCTable* table = Make(25, 1);
    ASSERT_TRUE(table->Build());
    ASSERT_NE(table->pageBar, nullptr);
    CCNode* label = CCNode::create();
    // Pages run from 0 to 2 and page 1 is current: 1 is ignored, 3 and -1 are out of range, and 2
    // and 0 are reported in that order. The page number travels in the label's user data.
    for (int page : {1, 2, 0, 3, -1}) {
        label->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(page)));
        table->OnPageSelected(label, kTouchNodeTapped);
    }
    label->setUserData(reinterpret_cast<void*>(2));
    table->OnPageSelected(label, kTouchNodeBegan);
    EXPECT_EQ(events.events, (std::vector<TableEvents::Event>{{CLCTable::kEventPageChosen, 2, 0},
                                                              {CLCTable::kEventPageChosen, 0, 0}}));
}

TEST_F(TableTest, CellsShowTheirKinds) {
    names.names[names.Key(12, false)] = "Ann";
    CLCTable* table = Make(5, 0);
    table->GetCell(0, 0)->SetInteger(42, kInk);
    table->GetCell(0, 1)->SetNumber(3.14159f, kInk);
    table->SetCellText(1, 0, "%s%n literally", {255, 0, 0});
    EXPECT_TRUE(table->SetCellUserId(1, 1, 12, false, kInk));
    table->SetCellUserId(2, 0, 99, true, kInk);
    cocos2d::CCLayer* picture = cocos2d::CCLayer::create();
    picture->setContentSize(cocos2d::CCSize(50, 100));
    table->GetCell(2, 1)->SetNode(picture);
    table->GetCell(3, 0)->SetProgress(50);

    EXPECT_EQ(table->GetCell(0, 0)->GetText(), "42");
    EXPECT_EQ(table->GetCell(0, 1)->GetText(), "3.14");
    EXPECT_EQ(table->GetCell(1, 1)->GetText(), "Ann");
    // Ids 12 and 99 are both set by now, yet nothing was fetched: the request goes out when the
    // text of an uncached name is read. This check must therefore stand before the next GetText.
    EXPECT_TRUE(names.fetches.empty());
    EXPECT_EQ(table->GetCell(2, 0)->GetText(), "");  // not cached: asked for
    ASSERT_EQ(names.fetches.size(), 1u);
    EXPECT_EQ(names.fetches[0].id, 99);
    EXPECT_TRUE(names.fetches[0].isGroup);

    ASSERT_TRUE(table->Build());
    auto childOf = [&](int row, int index) {
        return static_cast<CCNode*>(ListRow(table, row + 2)->getChildren()->objectAtIndex(index));
    };
    EXPECT_STREQ(static_cast<CCLabelTTF*>(childOf(0, 0))->getString(), "42");
    auto* literal = static_cast<CCLabelTTF*>(childOf(1, 0));
    EXPECT_STREQ(literal->getString(), "%s%n literally");
    EXPECT_TRUE(literal->getColor() == cocos2d::ccColor3B({255, 0, 0}));
    auto* name = dynamic_cast<CNickNameLabel*>(childOf(1, 1));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetId(), 12);
    EXPECT_EQ(childOf(2, 1), picture);
    // The longer side decides the scale: the picture, 100 units high, becomes as high as the
    // column is wide, and its 50 units of width fill half of the column.
    EXPECT_FLOAT_EQ(picture->getScale(), table->GetColumnWidths()[1] / 100);
    EXPECT_NE(dynamic_cast<CProgressBar*>(childOf(3, 0)), nullptr);

    EXPECT_EQ(table->GetCell(10, 0), nullptr);
    EXPECT_EQ(table->GetCell(0, 2), nullptr);
    EXPECT_FALSE(table->SetCellText(-1, 0, "x", kInk));
    EXPECT_FALSE(table->SetCellUserId(0, 5, 1, false, kInk));
}

// A cell text as long as a platform may send builds its row and leaves the other cells as they are.
TEST_F(TableTest, AMegabyteCellTextStillBuildsItsRow) {
    std::string text;
    // Each piece takes 10 bytes in UTF-8, so the loop ends at 1048580 bytes with no character
    // split. The percent sign and the multi-byte characters would reveal formatting or cutting on
    // the way to the label.
    while (text.size() < 1024 * 1024)
        text += "成绩 %d ";
    CLCTable* table = Make(2, 0);
    table->SetCellText(0, 0, text.c_str(), kInk);
    table->SetCellText(0, 1, "after", kInk);
    table->SetCellText(1, 0, "next row", kInk);
    ASSERT_TRUE(table->Build());
    ASSERT_EQ(ShownRows(table), 2);
    auto textOf = [&](int row, int index) {
        return std::string(static_cast<CCLabelTTF*>(ListRow(table, row + 2)->getChildren()->objectAtIndex(index))
                               ->getString());
    };
    EXPECT_EQ(textOf(0, 0), text);
    EXPECT_EQ(textOf(0, 1), "after");
    EXPECT_EQ(textOf(1, 0), "next row");
}

TEST_F(TableTest, ACellKeepsItsNodeAliveUntilItHoldsAnotherValue) {
    CLCTable* table = Make(1, 0);
    // Plain new leaves one reference that the test owns and gives back with release() at the end;
    // create() would hand it to the autorelease pool.
    auto* node = new CCNode();  // held by the test alone
    node->init();
    table->GetCell(0, 0)->SetNode(node);
    ASSERT_TRUE(table->Build());
    table->Clear();
    // A frame passes before the count is read, so that references waiting in the autorelease pool
    // are given up first.
    harness.step();
    EXPECT_EQ(node->retainCount(), 2u);  // the test and the cell
    table->GetCell(0, 0)->SetInteger(1, kInk);
    EXPECT_EQ(node->retainCount(), 1u);
    node->release();
}

}  // namespace
