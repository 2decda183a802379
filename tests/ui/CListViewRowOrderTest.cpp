/*
 * Runs long random sequences of edits on a CListViewRowOrder and makes the same edits on a plain
 * std::vector, which serves as the truth to compare with. Rows travel between the order and a list
 * of rows outside it, so a removed row can come back later. The first test looks at positions
 * alone, the second adds a flag per row, whole assignments and the change count. Both hold every
 * cell in a pool, clear the order at the end and only then release the cells.
 */
#include "ui/widgets/CListViewRowOrder.h"

#include "ui/widgets/CListViewCellInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// Random appends, inserts and removals, checked after each step against a plain vector: the gaps that
// removals leave and their closing must never show in an index.
TEST(ListViewRowOrder, AnswersLikeAVectorThroughRemovalsInsertsAndCompaction) {
    std::vector<CListViewCellInfo*> pool;
    for (int i = 0; i < 600; ++i)
        pool.push_back(new CListViewCellInfo());
    // The member pointer names the field in which a row carries its slot for this order. Another
    // order can use another field, as the flag test does with cellSlot.
    CListViewRowOrder order(&CListViewCellInfo::layoutSlot);
    std::vector<CListViewCellInfo*> model;
    std::vector<CListViewCellInfo*> outside = pool;
    // The fixed seed makes each run take the same steps, so the step number in a failure message
    // can be reached again.
    std::mt19937 random(99);
    for (int step = 0; step < 3000; ++step) {
        const int action = static_cast<int>(random() % 10);
        // Draws 0 to 3 add a row and 4 to 9 remove one, so the order often runs empty and fills
        // again. An add with no row outside falls through to the removal, and a removal from an
        // empty order does nothing.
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
            // The row must be copied out before the erase; afterwards model[at] is the next row or
            // past the end.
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
    // Every cell must read -1 here, whether Clear took it out or an earlier removal did.
    for (CListViewCellInfo* row : pool) {
        EXPECT_EQ(-1, row->layoutSlot);
        row->release();
    }
}

// The same kind of random steps on an order with flags: each row's flag stays with it through inserts,
// removals, compaction and assignments, in the dense run beside the rows too, set by the row or by its index;
// no row moves to another index without the change count moving on.
TEST(ListViewRowOrder, FlagsStayWithTheirRows) {
    std::vector<CListViewCellInfo*> pool;
    for (int i = 0; i < 300; ++i)
        pool.push_back(new CListViewCellInfo());
    CListViewRowOrder order(&CListViewCellInfo::cellSlot, true);
    std::vector<std::pair<CListViewCellInfo*, bool>> model;
    std::vector<CListViewCellInfo*> outside = pool;
    std::mt19937 random(7);
    for (int step = 0; step < 3000; ++step) {
        // Draws 0 to 3 add, 4 to 6 flip a flag, 7 reverses, 8 sets all flags on every 50th step,
        // and the rest remove. An add with no row outside becomes a flip.
        const int action = static_cast<int>(random() % 12);
        const uint64_t changes = order.Changes();
        std::vector<CListViewCellInfo*> before;
        for (const auto& entry : model)
            before.push_back(entry.first);
        if (action < 4 && !outside.empty()) {
            CListViewCellInfo* row = outside.back();
            outside.pop_back();
            const int at = model.empty() ? 0 : static_cast<int>(random() % model.size());
            // Index -1 appends, matching model.end() below. A row enters with its flag off, even
            // if it was on when the row last left.
            order.Insert(action == 0 ? at : -1, row);
            model.insert(action == 0 ? model.begin() + at : model.end(), {row, false});
        } else if (action < 7 && !model.empty()) {
            const size_t at = random() % model.size();
            model[at].second = !model[at].second;
            // By the row or, as owners that keep indices do, by its index.
            if (action == 6)
                order.SetFlagAt(static_cast<int>(at), model[at].second);
            else
                order.SetFlag(model[at].first, model[at].second);
        } else if (action == 7) {
            // Reversed, as a sort would leave them.
            std::reverse(model.begin(), model.end());
            std::vector<CListViewCellInfo*> rows;
            std::vector<uint8_t> flags;
            for (const auto& [row, flag] : model) {
                rows.push_back(row);
                flags.push_back(flag ? 1 : 0);
            }
            order.Assign(rows, flags);
        } else if (action == 8 && step % 50 == 0) {
            // Kept rare because it wipes out the mix of flags: 60 of the 3000 steps qualify and
            // one draw in twelve picks it, so about five times a run.
            order.SetAllFlags(true);
            for (auto& entry : model)
                entry.second = true;
        } else if (!model.empty()) {
            const size_t at = random() % model.size();
            order.Remove(model[at].first);
            outside.push_back(model[at].first);
            model.erase(model.begin() + static_cast<long>(at));
        }
        // The check runs one way: an unchanged count proves that no row moved, while a changed
        // count may come without a move, as when a single row is reversed.
        if (order.Changes() == changes) {
            ASSERT_EQ(model.size(), before.size()) << "step " << step << ": rows came or went unnoticed";
            for (size_t i = 0; i < before.size(); ++i)
                ASSERT_EQ(model[i].first, before[i]) << "step " << step << ": a row moved unnoticed";
        }
        for (int probe = 0; probe < 5 && !model.empty(); ++probe) {
            const size_t at = random() % model.size();
            ASSERT_EQ(order.Flag(model[at].first), model[at].second) << "step " << step;
        }
        if (!outside.empty()) {
            ASSERT_FALSE(order.Flag(outside.front())) << "a row outside has no flag";
        }
    }
    std::vector<CListViewCellInfo*> rows;
    std::vector<uint8_t> flags;
    for (const auto& [row, flag] : model) {
        rows.push_back(row);
        flags.push_back(flag ? 1 : 0);
    }
    EXPECT_EQ(order.Rows(), rows);
    EXPECT_EQ(order.Flags(), flags);
    order.Clear();
    for (CListViewCellInfo* row : pool)
        row->release();
}

}  // namespace
