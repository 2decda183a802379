#include "ui/widgets/CListViewRowOrder.h"

#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Random appends, inserts and removals, checked after each step against a plain vector: the gaps that
// removals leave and their closing must never show in an index.
TEST(ListViewRowOrder, AnswersLikeAVectorThroughRemovalsInsertsAndCompaction) {
    std::vector<CListViewCellInfo*> pool;
    for (int i = 0; i < 600; ++i)
        pool.push_back(new CListViewCellInfo());
    CListViewRowOrder order(&CListViewCellInfo::layoutSlot);
    std::vector<CListViewCellInfo*> model;
    std::vector<CListViewCellInfo*> outside = pool;
    std::mt19937 random(99);
    for (int step = 0; step < 3000; ++step) {
        const int action = static_cast<int>(random() % 10);
        if (action < 4 && !outside.empty()) {
            CListViewCellInfo* row = outside.back();
            outside.pop_back();
            if (action == 0 && !model.empty()) {
                const int at = static_cast<int>(random() % model.size());
                order.Insert(at, row);
                model.insert(model.begin() + at, row);
            } else {
                order.Append(row);
                model.push_back(row);
            }
        } else if (!model.empty()) {
            const size_t at = random() % model.size();
            order.Remove(model[at]);
            outside.push_back(model[at]);
            model.erase(model.begin() + static_cast<long>(at));
        }
        ASSERT_EQ(static_cast<int>(model.size()), order.Size()) << "step " << step;
        for (int probe = 0; probe < 5 && !model.empty(); ++probe) {
            const int at = static_cast<int>(random() % model.size());
            ASSERT_EQ(model[at], order.At(at)) << "step " << step;
            ASSERT_EQ(at, order.IndexOf(model[at])) << "step " << step;
        }
        if (!outside.empty()) {
            ASSERT_FALSE(order.Contains(outside.front()));
            ASSERT_EQ(-1, order.IndexOf(outside.front()));
        }
    }
    EXPECT_EQ(model, order.Rows());
    EXPECT_EQ(nullptr, order.At(-1));
    EXPECT_EQ(nullptr, order.At(order.Size()));
    order.Clear();
    for (CListViewCellInfo* row : pool) {
        EXPECT_EQ(-1, row->layoutSlot);
        row->release();
    }
}

}  // namespace
