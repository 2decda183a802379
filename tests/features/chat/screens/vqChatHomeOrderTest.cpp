#include "features/chat/screens/vqChatHomeOrder.h"

#include "base/vqJson.h"
#include "features/chat/core/vqIMSessionItemInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Rows 0..n-1 whose sessions are newer the higher the row; every fiftieth row is on top since its number.
class ChatHomeOrderTest : public ::testing::Test {
protected:
    static constexpr int kRows = 300;

    ChatHomeOrderTest() {
        for (int i = 0; i < kRows; ++i) {
            vqJson json;
            json.setStdString("session_id", "3-" + std::to_string(100 + i));
            json.setInt64("last_ts", 1700000000000 + i);
            vqIMSessionItemInfo* session = vqIMSessionItemInfo::create(nullptr, &json);
            session->retain();
            sessions.push_back(session);
            rows.push_back(i);
        }
    }
    ~ChatHomeOrderTest() override {
        for (vqIMSessionItemInfo* session : sessions)
            session->release();
    }
    static int64_t stickOf(int row) { return row % 50 == 0 ? 1700000000 + row : 0; }
    void takeAll() {
        for (const int& row : rows)
            order.Take(&row, stickOf(row), sessions[static_cast<size_t>(row)]);
    }
    std::vector<int> sorted() {
        std::vector<const int*> shown;
        for (const int& row : rows)
            shown.push_back(&row);
        std::sort(shown.begin(), shown.end(),
                  [&](const int* a, const int* b) { return order.Compare(a, b).value_or(0) < 0; });
        std::vector<int> numbers;
        for (const int* row : shown)
            numbers.push_back(*row);
        return numbers;
    }

    std::vector<vqIMSessionItemInfo*> sessions;
    std::vector<int> rows;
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
    const int& older = rows[10];
    const int& newer = rows[20];
    EXPECT_GT(*order.Compare(&older, &newer), 0) << "the newer session first";
    order.Take(&older, 1800000000, sessions[10]);
    EXPECT_LT(*order.Compare(&older, &newer), 0) << "on top now";
    const int notTaken = 0;
    EXPECT_FALSE(order.Compare(&notTaken, &newer).has_value());
    EXPECT_FALSE(order.Compare(&newer, &notTaken).has_value());
    order.Clear();
    EXPECT_FALSE(order.Compare(&older, &newer).has_value());
}

}  // namespace
