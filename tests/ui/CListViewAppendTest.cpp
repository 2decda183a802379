/*
 * Appends ready nodes to a CListView, drops rows from its start, and compares the result with a
 * second list built from the surviving rows alone. A row's length follows from its number, so both
 * lists get identical rows for the same numbers. The number also goes into the node's tag, which
 * matches rows across lists whose indexes differ. Both lists sit at the same origin in one scene,
 * so their screen edges can be compared directly.
 */
#include "tests/ui/CListViewTestSupport.h"

#include <string>
#include <vector>

using namespace cocos2d;

namespace {

// Lengths run from 40 to 129: row 3 gives 40 + 111 % 90 = 61. As 37 and 90 share no factor, ninety
// rows in succession all differ, so a position worked out from the wrong neighbour shows as a
// mismatch.
float RowHeight(int row) {
    return 40 + static_cast<float>((row * 37) % 90);
}

}  // namespace

// Lists of ready nodes fed at their end, checked against a list given the same rows and laid out whole.
class ListViewAppend : public UiSceneTest {
protected:
    static constexpr float kViewHeight = 1000;
    static constexpr float kViewWidth = 1000;

    // Rows keep their absolute numbers: a list made with firstRow 3 has tag 3 at index 0. All
    // nodes are added before the one Reload that lays them out, with a spacing of 2.
    CListView* MakeList(int direction, int firstRow, int rows) {
        CListView* made = CListView::create();
        made->InitWithViewSize(CCSize(kViewWidth, kViewHeight), direction, 2);
        made->setPosition(kOrigin);
        for (int row = firstRow; row < firstRow + rows; ++row)
            made->AddNode(MakeRow(row, direction));
        scene->addChild(made);
        made->Reload();
        return made;
    }

    static CCNode* MakeRow(int row, int direction) {
        CCNode* node = CCNode::create();
        node->setTag(row);
        const float length = RowHeight(row);
        node->setContentSize(direction == CListView::kDirectionVertical ? CCSize(300, length)
                                                                        : CCSize(length, 300));
        return node;
    }

    // The node's own origin is its lower left corner, so this is the bottom edge in a vertical
    // list and the left edge in a horizontal one.
    static float ScreenEdge(CCNode* node, bool vertical) {
        const CCPoint world = node->convertToWorldSpace(CCPointZero);
        return vertical ? world.y : world.x;
    }

    // The row's node on screen, by its tag.
    static CCNode* ShownRow(CListView* list, int tag) {
        // The visible range excludes its last index. A row that is laid out but out of view is
        // therefore not found, and neither is a node without a parent.
        for (int i = list->GetFirstVisible(); i < list->GetLastVisible(); ++i) {
            CCNode* node = list->GetLayoutCell(i)->GetNode();
            if (node && node->getTag() == tag && node->getParent())
                return node;
        }
        return nullptr;
    }

    static inline const CCPoint kOrigin{40, 300};
};

TEST_F(ListViewAppend, RowsAddedAtTheEndAndDroppedAtTheStartLieWhereAWholeLayoutPutsThem) {
    struct Case {
        const char* name;
        int direction;
        int rows;
        int added;
        int dropped;
        bool atEnd;
        bool together;  // the rows dropped with the last one added
    };
    // The four-row list covers 40 + 77 + 114 + 61 = 292 points plus spacing, well under the view's
    // 1000, so it shows its end from the start.
    const Case cases[] = {
        {"vertical at the end", CListView::kDirectionVertical, 30, 1, 1, true, false},
        {"vertical at the end, three dropped", CListView::kDirectionVertical, 30, 2, 3, true, false},
        {"vertical at the end, dropped together", CListView::kDirectionVertical, 30, 2, 3, true, true},
        {"vertical reading older rows", CListView::kDirectionVertical, 30, 1, 1, false, false},
        {"vertical reading older rows, together", CListView::kDirectionVertical, 30, 1, 2, false, true},
        {"vertical, shorter than the view", CListView::kDirectionVertical, 4, 1, 1, true, true},
        {"horizontal at the end", CListView::kDirectionHorizontal, 30, 1, 1, true, false},
        {"horizontal reading older rows", CListView::kDirectionHorizontal, 30, 1, 2, false, false},
        {"horizontal reading older rows, together", CListView::kDirectionHorizontal, 30, 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.direction == CListView::kDirectionVertical;
        CListView* list = MakeList(c.direction, 0, c.rows);
        list->ScrollToEnd(false);
        if (!c.atEnd) {
            const CCPoint end = list->getContentOffset();
            // Moving back towards older rows lowers the offset in a vertical list and raises it in
            // a horizontal one, hence the opposite signs.
            list->setContentOffset(vertical ? CCPoint(0, end.y - 700) : CCPoint(end.x + 700, 0));
        }
        ASSERT_EQ(c.atEnd, list->IsShowingEnd());
        // A row in the middle of the view, which the reader follows.
        CListViewCellInfo* middle =
            list->GetLayoutCell((list->GetFirstVisible() + list->GetLastVisible()) / 2);
        CCNode* followed = middle->GetNode();
        const float followedAt = ScreenEdge(followed, vertical);

        for (int i = 0; i < c.added; ++i) {
            const bool last = i == c.added - 1;
            // A drop count goes with the last append alone; the earlier ones pass 0 and drop
            // nothing.
            ASSERT_TRUE(
                list->AppendNodeAtEnd(MakeRow(c.rows + i, c.direction), last && c.together ? c.dropped : 0));
        }
        if (!c.together)
            list->RemoveFirstRows(c.dropped);

        // Tags start at the number of dropped rows. With 30 rows, 2 added and 3 dropped, tags 3 to
        // 31 remain, which is 29 rows.
        const int first = c.dropped;
        const int count = c.rows + c.added - c.dropped;
        CListView* whole = MakeList(c.direction, first, count);
        // Rows beyond the first view need final positions too, since the loop below compares them.
        whole->MeasureAllFrom(0);
        ASSERT_EQ(count, list->GetLayoutCount());
        EXPECT_EQ(whole->getContentSize(), list->getContentSize());
        // Rows the list has not measured yet have no position to compare, and the bound by count
        // keeps the index inside the reference list.
        for (int i = 0; i < std::min(list->GetMeasuredCount(), count); ++i) {
            EXPECT_EQ(first + i, list->GetLayoutCell(i)->GetNode()->getTag());
            EXPECT_EQ(whole->GetLayoutCell(i)->position, list->GetLayoutCell(i)->position) << "row " << i;
        }
        EXPECT_EQ(c.atEnd, list->IsShowingEnd());
        if (c.atEnd) {
            // The newest row shows at the far edge of the view, as after scrolling there.
            whole->ScrollToEnd(false);
            CCNode* newest = ShownRow(list, first + count - 1);
            ASSERT_NE(nullptr, newest);
            EXPECT_FLOAT_EQ(ScreenEdge(ShownRow(whole, first + count - 1), vertical),
                            ScreenEdge(newest, vertical));
        } else {
            ASSERT_EQ(followed, ShownRow(list, followed->getTag()));
            EXPECT_FLOAT_EQ(followedAt, ScreenEdge(followed, vertical));
        }
        // Every row in the view has its node on screen.
        for (int i = list->GetFirstVisible(); i < list->GetLastVisible(); ++i)
            EXPECT_NE(nullptr, ShownRow(list, list->GetLayoutCell(i)->GetNode()->getTag())) << "row " << i;
        list->removeFromParent();
        whole->removeFromParent();
    }
}

// Asking for 8 of 5 rows empties the list instead of failing, and the list must still accept a row
// afterwards.
TEST_F(ListViewAppend, DroppingEveryRowOrMoreLeavesAnEmptyListTheSizeOfItsView) {
    CListView* list = MakeList(CListView::kDirectionVertical, 0, 5);
    list->RemoveFirstRows(8);
    EXPECT_EQ(0, list->GetCellCount());
    EXPECT_EQ(CCSize(kViewWidth, kViewHeight), list->getContentSize());
    // Row 9 is 40 + 333 % 90 = 103 points long, so its lower edge is expected at 300 + 1000 - 103
    // = 1197.
    ASSERT_TRUE(list->AppendNodeAtEnd(MakeRow(9, CListView::kDirectionVertical)));
    ASSERT_NE(nullptr, ShownRow(list, 9));
    // The only row starts at the top of the view.
    EXPECT_FLOAT_EQ(kOrigin.y + kViewHeight - RowHeight(9), ScreenEdge(ShownRow(list, 9), true));
}
