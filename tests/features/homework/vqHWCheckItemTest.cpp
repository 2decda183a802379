/*
 * Feeds the same flags to a check row and a question row and compares the students each one keeps,
 * then puts both rows into a real list view. The expected entries of the two rows part ways for
 * uids of zero and below, which the question row takes and the check row drops. The list tests
 * share a fixture that owns the list, and check cell order, visibility, the sort keys left on the
 * row, and the refusal of a null list.
 */
#include "features/homework/check/vqHWCheckItem.h"
#include "features/homework/check/vqHWTopicItem.h"

#include "testing/EngineHarness.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Flag {
    int uid;
    int bits;
};
struct FlagCase {
    const char* name;
    std::vector<Flag> added;
    // (uid, flags) of the entries left, in order, for the check row and for the question row.
    std::vector<std::pair<int, int>> checkRow;
    std::vector<std::pair<int, int>> topicRow;
};

// Reads a row back through GetUserCount and GetUserAt, so a single comparison covers the number of
// students, their order and their bits. It is a template because it needs no more than these two
// methods from either row type.
template <typename Row>
std::vector<std::pair<int, int>> Entries(const Row* row) {
    std::vector<std::pair<int, int>> entries;
    for (int i = 0; i < row->GetUserCount(); ++i)
        entries.emplace_back(row->GetUserAt(i)->uid, row->GetUserAt(i)->flags);
    return entries;
}

TEST(HomeworkCheckRows, FlagEachStudentOnce) {
    // With 7 flagged 4, then 5 flagged 1, then 7 flagged 1, uid 7 keeps its first place and ends
    // at 5, so a repeated uid must neither add an entry nor move one.
    const FlagCase cases[] = {
        {"bits of one uid gather", {{5, 1}, {5, 2}}, {{5, 3}}, {{5, 3}}},
        {"first flagged first", {{7, 4}, {5, 1}, {7, 1}}, {{7, 5}, {5, 1}}, {{7, 5}, {5, 1}}},
        {"no student 0 on a check row", {{0, 1}, {-3, 2}}, {}, {{0, 1}, {-3, 2}}},
        {"no bits still lists the student", {{9, 0}}, {{9, 0}}, {{9, 0}}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        vqHWCheckItem* check = vqHWCheckItem::create(2);
        vqHWTopicItem* topic = vqHWTopicItem::create(2);
        for (const Flag& flag : c.added) {
            check->AddUserFlag(flag.uid, flag.bits);
            topic->AddUserFlag(flag.uid, flag.bits);
        }
        EXPECT_EQ(Entries(check), c.checkRow);
        EXPECT_EQ(Entries(topic), c.topicRow);
    }
}

TEST(HomeworkCheckRows, UserIndexOutsideTheRowGivesNothing) {
    vqHWTopicItem* topic = vqHWTopicItem::create(1);
    vqHWCheckItem* check = vqHWCheckItem::create(1);
    for (int uid : {5, 6}) {
        topic->AddUserFlag(uid, 1);
        check->AddUserFlag(uid, 1);
    }
    // Each row holds two students at indices 0 and 1, so -1 and 2 are the nearest indices outside
    // on either side.
    for (int index : {-1, 2}) {
        EXPECT_EQ(topic->GetUserAt(index), nullptr) << index;
        EXPECT_EQ(check->GetUserAt(index), nullptr) << index;
    }
    EXPECT_EQ(topic->GetUserAt(1)->uid, 6);
    EXPECT_EQ(check->GetUserAt(1)->uid, 6);
}

// The harness is a member, so it is up before the constructor body creates the list and still up
// when the destructor body releases it.
class HomeworkRowCells : public ::testing::Test {
protected:
    HomeworkRowCells() {
        list = CLCListView::create();
        list->retain();
        list->InitList(1, 1, "rows", {0, 0}, {400, 800});
    }
    ~HomeworkRowCells() override { list->release(); }

    vqtest::EngineHarness harness;
    CLCListView* list = nullptr;
};

TEST_F(HomeworkRowCells, RowsGoAtTheEndWithTheirSortKeysAndMark) {
    // A cell that is already there tells appending from inserting: the rows must land at 1 and 2,
    // behind it.
    list->AppendCell(vqListViewCellNodeData::createWithId(1));
    vqHWCheckItem* check = vqHWCheckItem::create(3);
    vqHWTopicItem* topic = vqHWTopicItem::create(4);

    vqListViewCellNodeData* hidden = check->AddToList(list, 7, 2, false);
    vqListViewCellNodeData* shown = topic->AddToList(list, 5, 9);

    ASSERT_EQ(list->GetCellCount(), 3);
    EXPECT_EQ(list->GetCellAt(1), hidden);
    EXPECT_EQ(list->GetCellAt(2), shown);
    EXPECT_EQ(hidden->GetObject(), check);
    EXPECT_EQ(shown->GetObject(), topic);
    EXPECT_FALSE(hidden->IsVisible());
    EXPECT_TRUE(shown->IsVisible());
    // The two AddToList methods take their keys in opposite order: (7, 2) is order 7, group 2 on
    // the check row, while (5, 9) is group 5, order 9 on the question row. Both are ints, so a
    // swap would compile.
    EXPECT_EQ(std::make_pair(check->order, check->group), std::make_pair(7, 2));
    EXPECT_EQ(std::make_pair(topic->group, topic->order), std::make_pair(5, 9));
}

TEST_F(HomeworkRowCells, NoListNoCell) {
    vqHWCheckItem* check = vqHWCheckItem::create(3);
    vqHWTopicItem* topic = vqHWTopicItem::create(4);
    EXPECT_EQ(check->AddToList(nullptr, 7, 2, true), nullptr);
    EXPECT_EQ(topic->AddToList(nullptr, 5, 9), nullptr);
    // Both orders still being 0 shows that a refused call leaves this sort key alone.
    EXPECT_EQ(std::make_pair(check->order, topic->order), std::make_pair(0, 0));
}

}  // namespace
