/*
 * Exercises the drawing tool bar without a window: images, buttons, a label and a text list go
 * onto a bar, and mouse calls with plain coordinates then drive it. Placing an item needs an image
 * first, since its size comes from that image's cell. A press marks the button under the cursor,
 * and the following release sends its id through onCommand unless the bar was dragged in between.
 * The tests watch that path through item states, rectangles and the ids collected in a vector.
 */
#include "features/media/tools/vqToolBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The main bar of the screen copy's drawing tools: 9 x 3 cells of 28 x 26, then a separator.
std::unique_ptr<vqToolBar> MainBar(std::vector<int>* commands) {
    auto bar = std::make_unique<vqToolBar>();
    // The cell size is derived from the sheet: 252 / 9 = 28 wide and 78 / 3 = 26 high.
    bar->AddImage({"screen/main.png", 9, 3, 252, 78});
    bar->AddImage({"screen/split.png", 1, 1, 5, 26});
    for (int id = 100; id <= 102; ++id)
        bar->AddButton(id, id - 100, 0);
    // The label takes the image added last, the 5 wide one, so it covers x 84 to 89 after three
    // buttons of 28, and button 105 starts at 89.
    bar->AddLabel();
    bar->AddButton(105, 5, 0);
    bar->onCommand = [commands](int id) { commands->push_back(id); };
    return bar;
}

TEST(ToolBar, CellsFollowStateAndRows) {
    // A sheet with fewer rows than states falls back: with one row everything uses row 0, with two
    // rows only hover has its own, and with three rows pressed and checked share row 2.
    struct Case {
        int state, rows, row;
    } cases[] = {
        {vqToolBar::kHover, 1, 0},  {vqToolBar::kPressed, 1, 0}, {vqToolBar::kChecked, 1, 0},
        {vqToolBar::kHover, 2, 1},  {vqToolBar::kPressed, 2, 0}, {vqToolBar::kChecked, 2, 0},
        {vqToolBar::kHover, 3, 1},  {vqToolBar::kPressed, 3, 2}, {vqToolBar::kChecked, 3, 2},
        {vqToolBar::kNormal, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vqToolBar::CellRow(c.state, c.rows), c.row) << c.state << " " << c.rows;
    }
}

TEST(ToolBar, ItemsGoAtTheExtentAndMinusOneTakesTheLastImage) {
    std::vector<int> commands;
    auto bar = MainBar(&commands);
    EXPECT_EQ(bar->FindItem(101)->rect, (os::ScreenRect{28, 0, 56, 26}));
    EXPECT_EQ(bar->Items()[3].kind, vqToolBar::kLabel);
    EXPECT_EQ(bar->Items()[3].rect, (os::ScreenRect{84, 0, 89, 26}));
    EXPECT_EQ(bar->FindItem(105)->rect, (os::ScreenRect{89, 0, 117, 26}));
    EXPECT_EQ(bar->Extent().right, 117);
    ASSERT_TRUE(bar->AddButton(106, 0));
    EXPECT_EQ(bar->FindItem(106)->image, 1) << "-1 is the image added last";
    vqToolBar empty;
    EXPECT_FALSE(empty.AddButton(1, 0)) << "no image, no button";
    // Image column 1 gives x 28 to 56, and pressed picks row 2 of three, so y runs from 52 to 78.
    bar->FindItem(101)->state = vqToolBar::kPressed;
    EXPECT_EQ(bar->Cell(*bar->FindItem(101)), (os::ScreenRect{28, 52, 56, 78}));
}

TEST(ToolBar, ACheckedButtonKeepsItsPictureThroughHoverPressAndLeave) {
    std::vector<int> commands;
    auto bar = MainBar(&commands);
    bar->SetChecked(100, true);
    bar->MouseMove(5, 5);
    EXPECT_EQ(bar->FindItem(100)->state, vqToolBar::kChecked);
    bar->MouseDown(5, 5);
    EXPECT_EQ(bar->FindItem(100)->state, vqToolBar::kChecked);
    bar->MouseUp(5, 5);
    bar->MouseLeave();
    EXPECT_EQ(bar->FindItem(100)->state, vqToolBar::kChecked);
    EXPECT_EQ(commands, std::vector<int>{100});
    // Passing true clears the checked state too, which hover, press and leave left alone.
    bar->ResetStates(true);
    EXPECT_EQ(bar->FindItem(100)->state, vqToolBar::kNormal);
}

TEST(ToolBar, APressReleasedOutsideStillCommandsUnlessTheBarWasDragged) {
    std::vector<int> commands;
    auto bar = MainBar(&commands);
    bar->MouseMove(30, 5);
    EXPECT_EQ(bar->FindItem(101)->state, vqToolBar::kHover);
    bar->MouseDown(30, 5);
    EXPECT_EQ(bar->FindItem(101)->state, vqToolBar::kPressed);
    bar->MouseMove(500, 5);
    EXPECT_EQ(bar->FindItem(101)->state, vqToolBar::kNormal) << "shown normal while the cursor is away";
    bar->MouseUp(500, 5);
    EXPECT_EQ(commands, std::vector<int>{101});
    bar->MouseDown(30, 5);
    // The drag mark has to come between press and release to hold the command back.
    bar->SetDragged();
    bar->MouseUp(30, 5);
    EXPECT_EQ(commands, std::vector<int>{101}) << "a dragged bar sends no command";
    bar->MouseUp(30, 5);
    EXPECT_EQ(commands, std::vector<int>{101}) << "a release without a press sends nothing";
}

TEST(ToolBar, AHandlerMayDestroyTheBar) {
    std::vector<int> commands;
    auto bar = MainBar(&commands);
    // The handler frees the bar while MouseUp is still on the stack, so MouseUp must not touch the
    // bar once onCommand has returned. The id is stored before the reset because the closure
    // belongs to the bar.
    bar->onCommand = [&bar, &commands](int id) {
        commands.push_back(id);
        bar.reset();
    };
    bar->MouseDown(60, 5);
    bar->MouseUp(60, 5);
    EXPECT_EQ(bar, nullptr);
    EXPECT_EQ(commands, std::vector<int>{102});
}

TEST(ToolBar, TheHoveredButtonsTipShowsAndGoesOnLeave) {
    std::vector<int> commands;
    auto bar = MainBar(&commands);
    bar->FindItem(100)->tip = "Rectangle";
    std::vector<std::string> tips;
    // A null pointer means that no tip is to be shown, and is recorded as "-".
    bar->onTip = [&tips](const std::string* tip) { tips.push_back(tip ? *tip : "-"); };
    bar->MouseMove(5, 5);
    bar->MouseMove(30, 5);
    bar->MouseLeave();
    // Button 101 has no tip, so moving onto it already hides the first one, and leaving the bar
    // reports null again.
    EXPECT_EQ(tips, (std::vector<std::string>{"Rectangle", "-", "-"}));
}

TEST(ToolBar, TheFontSizeListHoldsTenTextsAndReportsCommand400) {
    std::vector<int> commands;
    vqToolBar bar;
    bar.onCommand = [&commands](int id) { commands.push_back(id); };
    // Eleven texts go in and the last one, "99", is dropped, which makes 9 the highest index.
    bar.AddComboBox({"8", "9", "10", "11", "12", "14", "16", "18", "20", "40", "99"}, 50, 22);
    EXPECT_FALSE(bar.SelectComboText("99")) << "only ten texts are kept";
    EXPECT_EQ(bar.ComboText(), nullptr);
    EXPECT_TRUE(bar.SelectComboText("14"));
    EXPECT_EQ(*bar.ComboText(), "14");
    bar.SelectComboIndex(9);
    EXPECT_EQ(*bar.ComboText(), "40");
    // Two selections succeeded but a single 400 is expected, so one of the two ways of selecting
    // stays silent.
    EXPECT_EQ(commands, std::vector<int>{400});
    EXPECT_EQ(bar.FindItem(400)->rect.width(), 50);
}

TEST(ToolBar, AClickOnTheFontSizeListStepsToTheNextTextAndWrapsAround) {
    vqToolBar bar;
    bar.StepCombo();
    EXPECT_EQ(bar.ComboText(), nullptr) << "a bar without the list has nothing to step";
    bar.AddComboBox({"8", "9", "10", "11", "12", "14", "16", "18", "20", "40"}, 50, 22);
    bar.StepCombo();
    EXPECT_EQ(*bar.ComboText(), "8") << "with nothing selected the first text comes";
    bar.SelectComboText("40");
    bar.StepCombo();
    EXPECT_EQ(*bar.ComboText(), "8");
    bar.SetComboItems({"a", "b"});
    EXPECT_EQ(bar.ComboText(), nullptr) << "new entries start unselected";
    // From the unselected state the first step gives "a" and the second "b".
    bar.StepCombo();
    bar.StepCombo();
    EXPECT_EQ(*bar.ComboText(), "b");
}

}  // namespace
