#include "features/chat/screens/vqChatHomeOrder.h"

#include "base/vqJson.h"
#include "features/chat/core/vqIMSessionItemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Rows 0..n-1 whose sessions are newer the higher the row; every fiftieth row is on top since its number.
// The rows sit at scattered addresses of a larger block, as rows made one by one do, so that their places in
// the table collide.
class ChatHomeOrderTest : public ::testing::Test {
protected:
    static constexpr int kRows = 500;

    ChatHomeOrderTest() : pool(1 << 16) {
        std::vector<size_t> places(pool.size());
        std::iota(places.begin(), places.end(), 0);
        std::shuffle(places.begin(), places.end(), std::mt19937(7));
        for (int i = 0; i < kRows; ++i) {
            vqJson json;
            json.setStdString("session_id", "3-" + std::to_string(100 + i));
            json.setInt64("last_ts", 1700000000000 + i);
            vqIMSessionItemInfo* session = vqIMSessionItemInfo::create(nullptr, &json);
            session->retain();
            sessions.push_back(session);
            pool[places[static_cast<size_t>(i)]] = i;
            rows.push_back(&pool[places[static_cast<size_t>(i)]]);
        }
    }
    ~ChatHomeOrderTest() override {
        for (vqIMSessionItemInfo* session : sessions)
            session->release();
    }
    static int64_t stickOf(int row) { return row % 50 == 0 ? 1700000000 + row : 0; }
    void takeAll() {
        for (const int* row : rows)
            order.Take(row, stickOf(*row), sessions[static_cast<size_t>(*row)]);
    }
    std::vector<int> sorted() {
        std::vector<const int*> shown(rows.begin(), rows.end());
        std::sort(shown.begin(), shown.end(),
                  [&](const int* a, const int* b) { return order.Compare(a, b).value_or(0) < 0; });
        std::vector<int> numbers;
        for (const int* row : shown)
            numbers.push_back(*row);
        return numbers;
    }

    std::vector<vqIMSessionItemInfo*> sessions;
    std::vector<int> pool;
    std::vector<const int*> rows;
    vqChatHomeOrder order;
};

// Many more rows than reserved: every one is found, and they sort on top first (the later on top first),
// then the newer sessions first.
TEST_F(ChatHomeOrderTest, RowsPastTheReservedSizeSortOnTopFirstThenNewestFirst) {
    order.Reserve(4);
    takeAll();
    std::vector<int> expected;
    for (int i = kRows - 1; i >= 0; --i) {
        if (stickOf(i) != 0)
            expected.push_back(i);
    }
    for (int i = kRows - 1; i >= 0; --i) {
        if (stickOf(i) == 0)
            expected.push_back(i);
    }
    EXPECT_EQ(sorted(), expected);
}

// A row taken again answers with its new key at once, even right after a comparison of it; a row not
// taken, or taken before a clear, gives no answer.
TEST_F(ChatHomeOrderTest, ARowTakenAgainComparesByItsNewKeyAndAClearedRowByNone) {
    takeAll();
    const int* older = rows[11];
    const int* newer = rows[21];
    EXPECT_GT(*order.Compare(older, newer), 0) << "the newer session first";
    order.Take(older, 1800000000, sessions[11]);
    EXPECT_LT(*order.Compare(older, newer), 0) << "on top now";
    const int notTaken = 0;
    EXPECT_FALSE(order.Compare(&notTaken, newer).has_value());
    EXPECT_FALSE(order.Compare(newer, &notTaken).has_value());
    order.Clear();
    EXPECT_FALSE(order.Compare(older, newer).has_value());
}

}  // namespace
