/*
 * Checks how a homework list row holds its data and how it joins a list view. Rows made by create
 * with kHomeworkRow only point at their data, while rows made for an object retain it, which the
 * tests read from the retain count. Appending wraps the row in an object cell at the end of the
 * list and resets the row's sort keys.
 */
#include "features/homework/common/vqHWItem.h"

#include "base/vqJson.h"
#include "testing/EngineHarness.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

namespace {

class HomeworkListRow : public ::testing::Test {
protected:
    HomeworkListRow() {
        // By cocos2d convention create leaves the new object to the autorelease pool, so the
        // fixture retains the list for the whole test and gives it back in the destructor.
        list = CLCListView::create();
        list->retain();
        list->InitList(1, 1, "rows", {0, 0}, {400, 800});
    }
    ~HomeworkListRow() override { list->release(); }

    vqtest::EngineHarness harness;
    CLCListView* list = nullptr;
};

TEST_F(HomeworkListRow, HomeworkRowBorrowsItsDataAndObjectRowHoldsIt) {
    cocos2d::CCObject* data = new cocos2d::CCObject();
    const unsigned before = data->retainCount();
    vqHWItem* borrowed = vqHWItem::create(vqHWItem::kHomeworkRow, data);
    // An unchanged count means the caller must keep the data alive for as long as a homework row
    // points at it.
    EXPECT_EQ(data->retainCount(), before);
    EXPECT_EQ(borrowed->homework, data);

    vqHWItem* holding = vqHWItem::createForObject(data);
    EXPECT_EQ(holding->kind, vqHWItem::kObjectRow);
    EXPECT_EQ(holding->object, data);
    EXPECT_EQ(data->retainCount(), before + 1);
    cocos2d::CCObject* other = new cocos2d::CCObject();
    // Replacing the object has to drop the row's reference to the old one: the count goes from
    // before + 1 back to before, leaving the test's own reference.
    holding->SetObject(other);
    EXPECT_EQ(data->retainCount(), before) << "the object replaced is let go";
    other->release();
    data->release();
}

TEST_F(HomeworkListRow, AddToListAppendsAndResetsSortKeys) {
    list->AppendCell(vqListViewCellNodeData::createWithId(1));
    vqHWItem* row = vqHWItem::create(4, nullptr);
    // A value other than 0 is set first, so the 0 checked after AddToList proves a reset and not
    // an untouched default.
    row->subIndex = 8;
    ASSERT_TRUE(row->AddToList(list, 12, 0, false));
    ASSERT_EQ(list->GetCellCount(), 2);
    vqListViewCellNodeData* cell = list->GetCellAt(1);
    EXPECT_EQ(cell->GetKind(), vqListViewCellNodeData::kObject);
    EXPECT_EQ(cell->GetObject(), row);
    EXPECT_FALSE(cell->IsVisible());
    EXPECT_EQ(row->index, 12);
    EXPECT_EQ(row->subIndex, 0);

    EXPECT_FALSE(row->AddToList(nullptr, 3, 0, true));
    // The refused call passed 3, yet index is still 12, so the null list is caught before the row
    // changes.
    EXPECT_EQ(row->index, 12);
}

// The list helpers' names make and append the same rows: a held object of kind 5, a cell marked by the
// flag, the group as sort key.
TEST_F(HomeworkListRow, ListHelperNamesMakeAndAppendTheSameRows) {
    struct Case {
        const char* name;
        // Function and member pointers let one loop body run both pairs of names, so they cannot
        // drift apart unnoticed.
        vqHWItem* (*make)(cocos2d::CCObject*);
        bool (vqHWItem::*append)(CLCListView*, int, int, bool);
        bool flag;
    };
    const Case cases[] = {
        {"record names, hidden", &vqHWItem::createForObject, &vqHWItem::AddToList, false},
        {"list helper names, shown", &vqHWItem::createWithObject, &vqHWItem::AddToListView, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cocos2d::CCObject* student = new cocos2d::CCObject();
        vqHWItem* row = c.make(student);
        EXPECT_EQ(row->kind, vqHWItem::kObjectRow);
        EXPECT_EQ(row->object, student);
        // One reference belongs to the test from new and one to the row.
        EXPECT_EQ(student->retainCount(), 2u);
        row->subIndex = 4;
        const int before = list->GetCellCount();
        // The third argument, 99, must not end up in subIndex: it was 4 before the call and is
        // expected to be 0 after it.
        ASSERT_TRUE((row->*c.append)(list, 6, 99, c.flag));
        ASSERT_EQ(list->GetCellCount(), before + 1);
        vqListViewCellNodeData* cell = list->GetCellAt(before);
        EXPECT_EQ(cell->GetKind(), vqListViewCellNodeData::kObject);
        EXPECT_EQ(cell->GetObject(), row);
        EXPECT_EQ(cell->IsVisible(), c.flag);
        EXPECT_EQ(row->index, 6);
        EXPECT_EQ(row->subIndex, 0);
        EXPECT_FALSE((row->*c.append)(nullptr, 1, 0, c.flag));
        student->release();
    }
}

}  // namespace
