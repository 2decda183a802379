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
    EXPECT_EQ(data->retainCount(), before);
    EXPECT_EQ(borrowed->homework, data);

    vqHWItem* holding = vqHWItem::createForObject(data);
    EXPECT_EQ(holding->kind, vqHWItem::kObjectRow);
    EXPECT_EQ(holding->object, data);
    EXPECT_EQ(data->retainCount(), before + 1);
    cocos2d::CCObject* other = new cocos2d::CCObject();
    holding->SetObject(other);
    EXPECT_EQ(data->retainCount(), before) << "the object replaced is let go";
    other->release();
    data->release();
}

TEST_F(HomeworkListRow, AddToListAppendsAndResetsSortKeys) {
    list->AppendCell(vqListViewCellNodeData::createWithId(1));
    vqHWItem* row = vqHWItem::create(4, nullptr);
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
    EXPECT_EQ(row->index, 12);
}

}  // namespace
