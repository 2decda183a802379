/*
 * Checks the layout, colours and tap reports of a button made of cells with separators between
 * them. The helper Button puts one in the scene without building it, so a test can still set
 * direction, topSeparator or transparent before Build. The tests then compare cells and separators
 * with worked positions, or touch a cell and read its index from CellLog.
 */
#include "ui/widgets/controls/CLCFlatButton.h"

#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <vector>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

// Records the cell indexes a flat button reports.
class CellLog : public cocos2d::CCObject {
public:
    // The cell index comes packed in the second pointer, where a click list puts its row index in
    // the first.
    bool OnEvent(int id, void*, void* index, void*) {
        if (id == CLCFlatButton::kEventCellTapped)
            cells.push_back(static_cast<int>(reinterpret_cast<intptr_t>(index)));
        return true;
    }
    std::vector<int> cells;
};

class FlatButtonTest : public UiSceneTest {
protected:
    // Takes the width before the font size, while InitFlatButton wants them the other way round;
    // both are floats, so a mix-up would still compile.
    CLCFlatButton* Button(std::vector<std::string> titles, float width, float fontSize) {
        CLCFlatButton* button = CLCFlatButton::create();
        button->separatorWidth = 1;
        button->titles = std::move(titles);
        button->InitFlatButton(fontSize, width);
        scene->addChild(button);
        return button;
    }

    vqtest::FakeScreenApp app;
};

TEST_F(FlatButtonTest, LaysCellsAndSeparatorsOutInARowOrAColumn) {
    struct Case {
        const char* what;
        // 1 lays the cells in a row, 2 in a column from the top down. In a row of 302, two
        // separators of 1 leave 300, so three cells are 100 wide and start at 0, 101 and 202. In a
        // column the upper of two cells starts at 100 + 1 = 101.
        int direction;
        bool topSeparator;
        std::vector<CCPoint> cells;
        CCSize cellSize;
        // The separators between cells come first and the top one last. The top one adds its unit
        // to the height: 100 becomes 101, and 201 becomes 202.
        std::vector<CCPoint> separators;
        float height;
    } cases[] = {
        {"row", 1, false, {{0, 0}, {101, 0}, {202, 0}}, {100, 100}, {{100, 0}, {201, 0}}, 100},
        {"row with top",
         1,
         true,
         {{0, 0}, {101, 0}, {202, 0}},
         {100, 100},
         {{100, 0}, {201, 0}, {0, 100}},
         101},
        {"column", 2, false, {{0, 101}, {0, 0}}, {302, 100}, {{0, 100}}, 201},
        {"column with top", 2, true, {{0, 101}, {0, 0}}, {302, 100}, {{0, 100}, {0, 201}}, 202},
    };
    for (const Case& c : cases) {
        std::vector<std::string> titles = {"A", "B", "C"};
        // Cuts the titles down to the number of cells expected, two for the columns.
        titles.resize(c.cells.size());
        CLCFlatButton* button = Button(titles, 302, 40);
        button->direction = c.direction;
        button->topSeparator = c.topSeparator;
        ASSERT_TRUE(button->Build()) << c.what;
        ASSERT_EQ(button->GetCells().size(), c.cells.size()) << c.what;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(button->GetCells()[i]->getPosition(), c.cells[i]) << c.what << " cell " << i;
            EXPECT_EQ(button->GetCells()[i]->getContentSize(), c.cellSize) << c.what << " cell " << i;
        }
        ASSERT_EQ(button->GetSeparators().size(), c.separators.size()) << c.what;
        for (size_t i = 0; i < c.separators.size(); ++i)
            EXPECT_EQ(button->GetSeparators()[i]->getPosition(), c.separators[i])
                << c.what << " separator " << i;
        EXPECT_FLOAT_EQ(button->getContentSize().height, c.height) << c.what;
    }
}

TEST_F(FlatButtonTest, TransparentLeavesOnlyRowCellsUnfilled) {
    for (int direction : {1, 2}) {
        CLCFlatButton* button = Button({"A", "B"}, 200, 40);
        button->transparent = true;
        button->direction = direction;
        ASSERT_TRUE(button->Build());
        EXPECT_EQ(button->GetCells()[0]->getOpacity(), direction == 1 ? 0 : 255) << direction;
        EXPECT_EQ(button->getOpacity(), 0);
    }
}

TEST_F(FlatButtonTest, APressedCellDarkensAndATapReportsItsIndex) {
    CLCFlatButton* button = Button({"A", "B", "C"}, 302, 40);
    // A press scales the colour by 0.92, so 200, 100 and 250 become 184, 92 and 230.
    button->layerColor = {200, 100, 250};
    ASSERT_TRUE(button->Build());
    CellLog log;
    button->event.SetHandler(&log, event_selector(CellLog::OnEvent), nullptr);
    cocos2d::CCLayerColor* second = button->GetCells()[1];
    CCPoint centre = second->convertToWorldSpace(CCPoint(50, 50));
    harness.touchBegin(centre);
    harness.step();
    EXPECT_EQ(second->getColor().r, 184);
    EXPECT_EQ(second->getColor().g, 92);
    EXPECT_EQ(second->getColor().b, 230);
    harness.touchEnd(centre);
    harness.step();
    harness.step();
    EXPECT_EQ(second->getColor().r, 200);
    EXPECT_EQ(log.cells, std::vector<int>{1});
    EXPECT_EQ(button->lastTapped, 1);
}

TEST_F(FlatButtonTest, NoTitlesBuildAnEmptyContainerAndFail) {
    CLCFlatButton* button = Button({}, 300, 40);
    // A failed Build still leaves a content node, so callers have to go by the result or IsBuilt
    // and not by whether contentNode is set.
    EXPECT_FALSE(button->Build());
    ASSERT_NE(button->contentNode, nullptr);
    EXPECT_EQ(button->contentNode->getContentSize(), CCSize(0, 0));
    EXPECT_FALSE(button->IsBuilt());
}

}  // namespace
