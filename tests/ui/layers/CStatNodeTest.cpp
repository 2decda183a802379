/*
 * Tests the statistics chart, which turns named counts and a total into a pie or bars. A test adds
 * the items first and then calls ShowStat, which checks the values, works out angles or bar widths
 * and builds the children; the results are read back from the node. The fixture loads the two
 * texts the chart takes from the global tables and clears them afterwards.
 */
#include "ui/layers/CStatNode.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using cocos2d::CCSize;

namespace {

class StatChart : public ::testing::Test {
protected:
    StatChart() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"labeltxt_stat_nodata":"No data","labeltxt_stat_other":"Other"}})");
        vqSetTextTables(std::move(tables));
    }
    ~StatChart() override { vqSetTextTables(nullptr); }

    // Gives a node of fixed width with items named by their index, so that after sorting a test
    // can still tell which value an item came from.
    CStatNode* Chart(const std::vector<int>& values) {
        CStatNode* node = CStatNode::create();
        node->setContentSize(CCSize(600, 100));
        for (size_t i = 0; i < values.size(); ++i)
            node->AddItem(("option " + std::to_string(i)).c_str(), values[i]);
        return node;
    }

    vqtest::EngineHarness harness;
};

TEST_F(StatChart, APieAddsTheRestAsOtherAndSortsBySize) {
    CStatNode* chart = Chart({3, 2});
    ASSERT_TRUE(chart->ShowStat(10, CStatNode::kPie));
    const std::vector<CStatNode::Item>& items = chart->GetItems();
    ASSERT_EQ(items.size(), 3u);
    // The values add up to 5 of 10, so the missing 5 become "Other". Each slice starts where the
    // one before ends: 5 / 10 of 360 is 180, and 3 / 10 adds 108 to reach 288. The last slice ends
    // at 359, not 360.
    struct Expected {
        const char* name;
        int value, start, end;
    } expected[] = {{"Other", 5, 0, 180}, {"option 0", 3, 180, 288}, {"option 1", 2, 288, 359}};
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].name, expected[i].name);
        EXPECT_EQ(items[i].value, expected[i].value);
        EXPECT_EQ(items[i].startAngle, expected[i].start);
        EXPECT_EQ(items[i].endAngle, expected[i].end);
    }
    // The height of 100 set by the helper is replaced by what the chart needs, while the width is
    // kept.
    EXPECT_GT(chart->getContentSize().height, chart->GetChartSize());
    EXPECT_EQ(chart->getContentSize().width, 600);
}

TEST_F(StatChart, RefusesValuesAboveTheTotalByMode) {
    // Pie slices share the total, so their sum may not exceed it. Bars are measured one by one, so
    // 6 and 5 of 10 are fine but 11 is not. Negative values fail in both modes. An unknown mode
    // fails too, except with a total of 0, where the no-data text is shown whatever the mode.
    struct Case {
        std::vector<int> values;
        int total, mode;
        bool shown;
    } cases[] = {
        {{6, 5}, 10, CStatNode::kPie, false},
        {{6, 5}, 10, CStatNode::kBars, true},
        {{11}, 10, CStatNode::kBars, false},
        {{-1, 3}, 10, CStatNode::kBars, false},
        {{-1, 3}, 10, CStatNode::kPie, false},
        {{1}, 10, 2, false},
        {{1}, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.values.size() << " values, total " << c.total << " mode " << c.mode);
        EXPECT_EQ(Chart(c.values)->ShowStat(c.total, c.mode), c.shown);
    }
}

TEST_F(StatChart, ATotalOfZeroShowsOnlyTheNoDataText) {
    CStatNode* chart = Chart({3, 2});
    ASSERT_TRUE(chart->ShowStat(0, CStatNode::kPie));
    ASSERT_NE(chart->GetNoDataLabel(), nullptr);
    EXPECT_STREQ(chart->GetNoDataLabel()->getString(), "No data");
    EXPECT_EQ(chart->getChildrenCount(), 1u);
}

TEST_F(StatChart, BarsAreScaledByTheTotalAndColoursRepeatAfterTheTable) {
    // The values add up to more than the total, which bars allow. The 30 items must also reach
    // past index kColourCount + 2, so a longer colour table needs more items here.
    std::vector<int> values(30, 1);
    values[0] = 1000000;
    values[1] = 250000;
    CStatNode* chart = Chart(values);
    ASSERT_TRUE(chart->ShowStat(1000000, CStatNode::kBars));
    const float chartSize = chart->GetChartSize();
    EXPECT_FLOAT_EQ(chart->GetBoxWidths()[0], chartSize);
    // 250000 of 1000000 is a quarter of the full width.
    EXPECT_FLOAT_EQ(chart->GetBoxWidths()[1], chartSize / 4);
    const std::vector<CStatNode::Item>& items = chart->GetItems();
    // Compares the colours themselves, not the pointers to them.
    EXPECT_EQ(*items[CStatNode::kColourCount].colour, *items[0].colour);
    EXPECT_EQ(*items[CStatNode::kColourCount + 2].colour, *items[2].colour);
    EXPECT_NE(*items[1].colour, *items[0].colour);
}

TEST_F(StatChart, LargeCountsDoNotOverflowTheAngles) {
    // 360 * 2000000000 does not fit in 32 bits. The right angle is 360 * 20 / 21 = 342.86, cut to
    // 342. The values equal the total, so no "Other" is added.
    CStatNode* chart = Chart({2000000000, 100000000});
    ASSERT_TRUE(chart->ShowStat(2100000000, CStatNode::kPie));
    const std::vector<CStatNode::Item>& items = chart->GetItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].endAngle, 342);
    EXPECT_EQ(items[1].startAngle, 342);
}

TEST_F(StatChart, TenThousandItemsGiveASaneNode) {
    // Each item covers only 0.036 degrees, far less than the whole degrees in which angles are
    // kept, yet the last slice must still close the circle at 359.
    CStatNode* chart = Chart(std::vector<int>(10000, 1));
    ASSERT_TRUE(chart->ShowStat(10000, CStatNode::kPie));
    EXPECT_EQ(chart->GetItems().back().endAngle, 359);
    EXPECT_GT(chart->getContentSize().height, 0);
}

}  // namespace
