/*
 * Builds the preview table of a score sheet inside its screen layout and checks rows, error marks,
 * column widths and scrolling. SetUp runs a scene, loads the layout and creates the table from two
 * of its panels. Table writes a sheet as JSON, vqScoreCheckResult reads it, and Build turns that
 * result into rows, replacing those of an earlier Build.
 */
#include "features/scores/upload/vqScorePreviewTable.h"

#include "engine/core/CCScene.h"
#include "engine/core/extensions/CCScrollView.h"
#include "features/scores/upload/vqScoreCheckResult.h"
#include "features/scores/vqTableText.h"
#include "testing/EngineHarness.h"
#include "testing/ScopedSourceResources.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqScrollStrips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::extension::CCScrollView;

namespace {

// Cells read c0, c1 and so on by column; a non-empty wide replaces the second cell of the first
// data row, which needs at least two rows and two columns.
std::string Table(int rows, int columns, const std::string& wide = "") {
    std::string text = R"({"err_type":1,"Rows":[)";
    for (int r = 0; r < rows; ++r) {
        text += r ? ",[" : "[";
        for (int c = 0; c < columns; ++c)
            text += std::string(c ? "," : "") + "\"" + (r == 1 && c == 1 && !wide.empty() ? wide : "c" + std::to_string(c)) + "\"";
        text += "]";
    }
    return text + "]}";
}

class ScorePreviewTable : public ::testing::Test {
protected:
    void SetUp() override {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        screen = CEasyScene::create();
        ASSERT_TRUE(screen && screen->LoadLayoutAsControls("ui/ScoreQuery/sccj03.json"));
        // create hands back an autoreleased object, so the fixture retains it to keep it through
        // the coming frames.
        screen->retain();
        table = vqScorePreviewTable::create(CLCBase::AsControl(screen->FindControl("Panel_166_0")),
                                            CLCBase::AsControl(screen->FindControl("Panel_74")), 1);
        ASSERT_NE(table, nullptr);
        table->retain();
    }
    // TearDown also runs when an assertion stopped SetUp halfway, hence the checks for null. The
    // table goes before the screen whose panels it was made from.
    void TearDown() override {
        if (table)
            table->release();
        if (screen)
            screen->release();
    }
    static CCScrollView* Strip(CLCBase* row) {
        return static_cast<CCScrollView*>(row->getChildByTag(vqScorePreviewTable::kStripTag));
    }

    // Declared before the harness, so the resources are set up first and torn down last.
    vqtest::ScopedSourceResources resources;
    vqtest::EngineHarness harness;
    CEasyScene* screen = nullptr;
    vqScorePreviewTable* table = nullptr;
};

// The rows of the sheet: numbered from 1 under the header, marked where the errors name a data row.
TEST_F(ScorePreviewTable, RowsAreNumberedAndMarkedWhereTheErrorsAre) {
    vqScoreCheckResult result;
    result.ReadItem(Table(4, 3).c_str());
    ASSERT_TRUE(table->Build(result));
    ASSERT_EQ(table->dataRows().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        auto* number = dynamic_cast<CLCText*>(table->dataRows()[i]->FindByName("Label_169_0_0_1"));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetDisplayText(), std::to_string(i + 1));
    }
    // Key 0 means the sheet, an empty text marks nothing, and -1 and 99 have no row, which leaves
    // the mark on the first data row alone.
    table->MarkRows({{0, "sheet"}, {1, "first"}, {3, ""}, {-1, "x"}, {99, "y"}});
    const bool marked[] = {true, false, false};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(table->dataRows()[i]->FindByName("Image_26")->isVisible(), marked[i]) << i;
    EXPECT_EQ(Strip(table->headerRow())->getContainer()->getChildrenCount(), 3u);

    vqScoreCheckResult headerOnly;
    headerOnly.ReadItem(Table(1, 3).c_str());
    ASSERT_TRUE(table->Build(headerOnly));
    EXPECT_TRUE(table->dataRows().empty());
    EXPECT_FALSE(table->Build(vqScoreCheckResult()));
}

// Each column is as wide as its widest text, at least the number label; a narrow table does not scroll, a
// wide one moves all its strips together and stops at its last column.
TEST_F(ScorePreviewTable, ColumnsFitTheirTextsAndWideTablesScroll) {
    const std::string wide(40, 'W');
    vqScoreCheckResult narrow;
    // Two sheet columns give three widths, with the sheet's own starting at index 1. The short c0
    // column falls back to the label's width, and the column with forty letters takes the width of
    // its text.
    narrow.ReadItem(Table(3, 2, wide).c_str());
    ASSERT_TRUE(table->Build(narrow));
    auto* style = dynamic_cast<CLCText*>(CLCBase::AsControl(screen->FindControl("Panel_74"))->FindByName("Label_169_0_0_1"));
    ASSERT_NE(style, nullptr);
    // This is a reference into the table, so it is read before the next Build.
    const std::vector<float>& widths = table->columnWidths();
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_FLOAT_EQ(widths[1], style->getContentSize().width);
    EXPECT_FLOAT_EQ(widths[2], vqTableText::Width(style, wide, true));
    EXPECT_GT(widths[2], widths[1]);
    EXPECT_FALSE(table->strips()->ScrollColumnsBy(-100)) ;
    EXPECT_FLOAT_EQ(Strip(table->headerRow())->getContentOffset().x, 0);

    vqScoreCheckResult many;
    many.ReadItem(Table(5, 30).c_str());
    ASSERT_TRUE(table->Build(many));
    CCScrollView* head = Strip(table->headerRow());
    table->strips()->ScrollColumnsBy(-150);
    EXPECT_FLOAT_EQ(head->getContentOffset().x, -150);
    // The distance is far beyond the table's width, so the offset has to stop at the smallest one
    // the strip allows.
    table->strips()->ScrollColumnsBy(-100000);
    EXPECT_FLOAT_EQ(head->getContentOffset().x, head->minContainerOffset().x);
    for (CLCBase* row : table->dataRows())
        EXPECT_FLOAT_EQ(Strip(row)->getContentOffset().x, head->getContentOffset().x);
}

}  // namespace
