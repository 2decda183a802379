#include "features/ebook/picker/vqTabRows.h"

#include <gtest/gtest.h>

#include <vector>

TEST(TabRows, TabsTakeMoreRowsBeforeTheyShrinkAndNoMoreRowsThanTheyNeed) {
    const struct {
        std::vector<float> widths;
        float gap, barWidth, barHeight;
        float scale;
        std::vector<size_t> rowStarts;
    } cases[] = {
        {{50, 50}, 10, 200, 80, 1, {0}},
        // 320 wide in one row; two rows fit whole, the first row the fuller.
        {{100, 100, 100}, 10, 220, 80, 1, {0, 2}},
        // Two, three or four rows all give half size: two it is.
        {{100, 100, 100, 100}, 0, 100, 60, 0.5f, {0, 2}},
        // Too low for a second row at full size: one row, shrunk to the width.
        {{100, 100}, 0, 100, 20, 0.5f, {0}},
        {{}, 10, 100, 40, 1, {0}},
    };
    for (const auto& c : cases) {
        const vqTabRows rows = vqTabRows::Fit(c.widths, c.gap, c.barWidth, c.barHeight, 30);
        EXPECT_FLOAT_EQ(c.scale, rows.scale) << c.widths.size() << " tabs in " << c.barWidth;
        EXPECT_EQ(c.rowStarts, rows.rowStarts) << c.widths.size() << " tabs in " << c.barWidth;
    }
}
