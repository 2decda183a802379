/*
 * Checks the tool choices behind the bar without any buttons or scene: ids go in through
 * OnToolButton, and the selection and drawing info come out. The second test passes stored JSON
 * through Load and Save to show which values are replaced.
 */
#include "base/vqJson.h"
#include "features/ebook/tools/vqClassBookToolState.h"

#include <gtest/gtest.h>

namespace {

bool Same(cocos2d::ccColor3B a, cocos2d::ccColor3B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(ClassBookToolState, ButtonsSelectTheirToolWithTheCurrentChoices) {
    // One state runs through all the steps below, so their order matters: each block builds on the
    // choices left by the one before.
    vqClassBookToolState state;
    // With nothing stored, the state starts on the mouse with the default choices.
    state.Load(nullptr);
    vqClassBookDrawInfo info;
    ASSERT_TRUE(state.GetDrawInfo(&info));
    EXPECT_EQ(vqClassBookDrawInfo::kMouse, info.tool);

    state.OnToolButton(30);
    EXPECT_TRUE(state.IsSelected(2));
    EXPECT_TRUE(state.IsSelected(30));
    EXPECT_FALSE(state.IsSelected(10)) << "a highlighter selects the pen with only that highlighter";
    ASSERT_TRUE(state.GetDrawInfo(&info));
    // The same value as 1 | 2 | 4, checked for the plain line further down; here the highlighter
    // differs in its width and opacity.
    EXPECT_EQ(7, info.flags);
    EXPECT_EQ(16, info.width);
    EXPECT_EQ(200, info.opacity);

    state.OnToolButton(25);
    EXPECT_FALSE(state.useHighlighter) << "a line width turns the highlighter off";
    EXPECT_TRUE(state.IsSelected(2));
    EXPECT_TRUE(state.IsSelected(10)) << "with the current colour";
    EXPECT_FALSE(state.IsSelected(30));
    ASSERT_TRUE(state.GetDrawInfo(&info));
    EXPECT_EQ(7, info.width) << "line value 6 draws 7 wide";
    EXPECT_EQ(1 | 2 | 4, info.flags);

    state.OnToolButton(72);
    EXPECT_TRUE(state.IsSelected(25)) << "a board colour changes no drawing choice";
    EXPECT_TRUE(Same(cocos2d::ccColor3B{100, 100, 100}, state.GetBoardColor()));

    state.OnToolButton(63);
    EXPECT_TRUE(state.IsSelected(63));
    for (int id : {1, 2, 3, 10, 25, 30, 41})
        EXPECT_FALSE(state.IsSelected(id)) << "add page clears " << id;
    EXPECT_FALSE(state.GetDrawInfo(&info));

    // A rubber size brings a drawing tool back after add page had left none.
    state.OnToolButton(42);
    ASSERT_TRUE(state.GetDrawInfo(&info));
    EXPECT_EQ(vqClassBookDrawInfo::kRubber, info.tool);
    EXPECT_EQ(18, info.rubberSize);
    EXPECT_EQ(9, info.flags);

    state.useHighlighter = true;
    // Set directly because 5 is not among the highlighter ids, which start at 30. The flags drop
    // from 7 to 1 and the colour is black.
    state.highlighterId = 5;
    state.OnToolButton(2);
    ASSERT_TRUE(state.GetDrawInfo(&info));
    EXPECT_EQ(1, info.flags) << "a highlighter that is none draws as the plain pen";
    EXPECT_TRUE(Same(cocos2d::ccColor3B{0, 0, 0}, info.colour));
}

TEST(ClassBookToolState, StoredChoicesOutOfRangeReadAsTheirDefaults) {
    vqJson classtool;
    // The values 9, 33 and 75 are out of range and become 10, 30 and 70, while 25 and 40 are kept.
    ASSERT_TRUE(classtool.parse(R"({"usepen":1,"cr":9,"line":25,"pen":33,"rubber":40,"boardcr":75})"));
    vqClassBookToolState state;
    state.Load(&classtool);
    EXPECT_TRUE(state.useHighlighter);
    EXPECT_EQ(10, state.colourId);
    EXPECT_EQ(25, state.lineId);
    EXPECT_EQ(30, state.highlighterId);
    EXPECT_EQ(40, state.rubberId);
    EXPECT_EQ(70, state.boardId) << "75 reads as 70";
    vqJson saved;
    state.Save(&saved);
    std::string text;
    saved.toString(&text);
    // Compares the exact text, so key order counts: boardcr is written before rubber, unlike in
    // the input. Corrected values are saved, not the ones read.
    EXPECT_EQ(R"({"usepen":1,"cr":10,"line":25,"pen":30,"boardcr":70,"rubber":40})", text);
}

}  // namespace
