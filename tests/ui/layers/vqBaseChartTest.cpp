/*
 * Checks how a chart turns counts and a total into sorted parts, angles, colours, labels and its
 * own size. The tests add parts, call layout() with the total and then read the results, so
 * layout() has to come first; its return value says whether the counts were accepted. The fixture
 * supplies a running engine and the two texts that the chart looks up by key.
 */
#include "ui/layers/vqBaseChart.h"

#include "engine/core/CCLabelTTF.h"
#include "runtime/vqTextTables.h"
#include "testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

using cocos2d::CCSize;

namespace {

class PieChart : public ::testing::Test {
protected:
    PieChart() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"labeltxt_stat_nodata":"Nothing yet","labeltxt_stat_other":"Other"}})");
        vqSetTextTables(std::move(tables));
    }
    // Runs before harness is destroyed, so the tables go while the engine is still up and do not
    // reach the next test.
    ~PieChart() override { vqSetTextTables(nullptr); }

    vqBaseChart* Chart(const std::vector<int>& counts, float height = 300) {
        vqBaseChart* chart = vqBaseChart::create();
        chart->setContentSize(CCSize(500, height));
        // The names keep the order of adding, which is how a test sees that layout() has sorted
        // the parts.
        for (size_t i = 0; i < counts.size(); ++i)
            chart->addItem(("part " + std::to_string(i)).c_str(), counts[i], 0, nullptr);
        return chart;
    }

    vqtest::EngineHarness harness;
};

// Of a total of 10, the 5 takes 5 / 10 * 360 = 180 degrees and the 3 takes 108, up to 288. The
// missing 2 become a part of their own, which ends at 359 instead of 360.
TEST_F(PieChart, AShortfallBecomesARemainderAndTheLargestPartComesFirst) {
    vqBaseChart* chart = Chart({3, 5});
    ASSERT_TRUE(chart->layout(10));
    struct Expected {
        const char* text;
        int count;
        float start, end;
        cocos2d::ccColor3B colour;
    } const expected[] = {{"part 1", 5, 0, 180, {128, 183, 224}},
                          {"part 0", 3, 180, 288, {43, 122, 161}},
                          {"@labeltxt_stat_other", 2, 288, 359, {248, 221, 114}}};
    const auto& items = chart->GetItems();
    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].count, expected[i].count);
        EXPECT_FLOAT_EQ(items[i].startAngle, expected[i].start);
        EXPECT_FLOAT_EQ(items[i].endAngle, expected[i].end);
        EXPECT_EQ(items[i].color.b, expected[i].colour.b);
        ASSERT_NE(items[i].label, nullptr);
        EXPECT_FALSE(items[i].label->isVisible()) << "labels show only with leader lines";
    }
    EXPECT_EQ(std::string(items[2].label->getString()), "Other");
    EXPECT_FLOAT_EQ(chart->pieDiameter, 500 - 2 * chart->margin);
    EXPECT_FLOAT_EQ(chart->centre.x, 250);
    EXPECT_FLOAT_EQ(chart->centre.y, 150) << "a chart of a set height keeps it";
}

TEST_F(PieChart, EqualCountsKeepTheirOrderAndAGivenColourStays) {
    vqBaseChart* chart = vqBaseChart::create();
    chart->setContentSize(CCSize(400, 300));
    const cocos2d::ccColor3B own{1, 2, 3};
    chart->addItem("a", 4, 0, nullptr);
    // The third argument, 1 here and 0 for the others, is what pulls a part out of the pie.
    chart->addItem("b", 4, 1, &own);
    chart->addItem("c", 2, 0, nullptr);
    ASSERT_TRUE(chart->layout(10));
    const auto& items = chart->GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "a");
    EXPECT_EQ(items[1].text, "b");
    EXPECT_EQ(items[1].color.b, 3);
    EXPECT_FLOAT_EQ(items[2].endAngle, 359) << "the last part closes the circle";
    const auto plain = chart->SectorOf(items[0]);
    const auto exploded = chart->SectorOf(items[1]);
    ASSERT_GT(plain.size(), 2u);
    EXPECT_FLOAT_EQ(plain[0].x, chart->centre.x);
    // The first point of a sector is its tip: on the centre for a plain part, kExplodeDistance
    // away from it for a pulled-out one.
    const float dx = exploded[0].x - chart->centre.x, dy = exploded[0].y - chart->centre.y;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), vqBaseChart::kExplodeDistance, 0.01f) << "moved outwards";
}

TEST_F(PieChart, LayoutRefusesTooManyPartsOrCountsAboveTheTotal) {
    EXPECT_FALSE(Chart(std::vector<int>(21, 1))->layout(100));
    // 20 parts pass although 80 of the 100 are left over, so the remainder does not count towards
    // the limit.
    EXPECT_TRUE(Chart(std::vector<int>(20, 1))->layout(100));
    EXPECT_FALSE(Chart({6, 5})->layout(10));
    // The sum still fits a 32-bit int, but 360 times a count would not.
    EXPECT_TRUE(Chart({2000000000, 100000000})->layout(2100000000)) << "large counts do not overflow";
}

TEST_F(PieChart, ATotalOfZeroShowsOnlyTheNoDataTextAndAChartOfHeightTenGrows) {
    vqBaseChart* chart = Chart({3}, 10);
    // A total of 0 is accepted even though the count of 3 lies above it.
    ASSERT_TRUE(chart->layout(0));
    ASSERT_NE(chart->GetNoDataLabel(), nullptr);
    EXPECT_EQ(std::string(chart->GetNoDataLabel()->getString()), "Nothing yet");
    EXPECT_EQ(chart->GetItems().size(), 1u) << "no remainder without a total";
    EXPECT_GT(chart->getContentSize().height, chart->GetNoDataLabel()->getContentSize().height);
    EXPECT_GT(chart->GetNoDataLabel()->getPosition().y, 0) << "moved up into the grown chart";

    vqBaseChart* pie = Chart({1, 1}, 10);
    ASSERT_TRUE(pie->layout(2));
    EXPECT_FLOAT_EQ(pie->getContentSize().height,
                    pie->margin + pie->margin + pie->pieDiameter + 2 * pie->labelFontSize);
}

}  // namespace
