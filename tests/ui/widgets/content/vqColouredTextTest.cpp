/*
 * Checks how coloured runs in a string become separate labels, first in a standalone text node and
 * then through the editor that shows one. Both tests flatten the node's children into records of
 * text, colour and position, so one comparison can cover splitting, wrapping and placement. The
 * editor test goes on to type and delete, following the runs as the text changes under them.
 */
#include "ui/widgets/content/vqColouredText.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "tests/ui/UiTestScene.h"
#include "ui/widgets/content/vqTextEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr cocos2d::ccColor3B kBase{33, 33, 33};
constexpr cocos2d::ccColor3B kRed{255, 0, 0};

struct Shown {
    std::string text;
    bool red;
    float x, y;
    bool operator==(const Shown& other) const {
        return std::tie(text, red, x, y) == std::tie(other.text, other.red, other.x, other.y);
    }
};

// Children are cast to CCLabelTTF unchecked, so the node must hold nothing else. A null node gives
// an empty list. The red channel alone decides the colour, which is enough here because the base
// has 33 there.
std::vector<Shown> Labels(cocos2d::CCNode* node) {
    std::vector<Shown> shown;
    for (unsigned i = 0; node && i < node->getChildrenCount(); ++i) {
        auto* label = static_cast<cocos2d::CCLabelTTF*>(node->getChildren()->objectAtIndex(i));
        shown.push_back({label->getString(), label->getColor().r == 255, label->getPositionX(), label->getPositionY()});
    }
    return shown;
}

class ColouredTextTest : public UiSceneTest {};

// Fixed-metrics glyphs: a Latin character is half the font size wide.
TEST_F(ColouredTextTest, ARunKeepsItsColourAcrossTheLineBreakAndTheRestKeepsTheBase) {
    // At size 20 a letter is 10 wide. The run of 9 from index 5 covers "bbbb cccc"; "aaaa " and
    // "bbbb" take 90 of the 95 units, so the next space falls at the break and ends up in no
    // label.
    cocos2d::CCNode* text =
        vqColouredText::Create("aaaa bbbb cccc", {{5, 9, kRed}}, {"宋体", 20, 95, kBase});
    const float height = text->getContentSize().height;
    const float line = height / 2;
    EXPECT_EQ(Labels(text), (std::vector<Shown>{{"aaaa ", false, 0, height},
                                                 {"bbbb", true, 50, height},
                                                 {"cccc", true, 0, height - line}}));

    // The newline takes an index of its own, which makes d character 4. Width 0 sets no limit, so
    // the text breaks at its newline alone.
    cocos2d::CCNode* cut = vqColouredText::Create("ab\ncd", {{4, 40, kRed}}, {"宋体", 20, 0, kBase});
    EXPECT_EQ(Labels(cut), (std::vector<Shown>{{"ab", false, 0, cut->getContentSize().height},
                                                {"c", false, 0, cut->getContentSize().height / 2},
                                                {"d", true, 10, cut->getContentSize().height / 2}}))
        << "a run past the end is cut there";
}

TEST_F(ColouredTextTest, TheEditorDrawsItsRunsUntilItsTextIsReplaced) {
    vqTextEditor* editor = vqTextEditor::create();
    editor->InitWithStyle(cocos2d::CCSize(600, 100), vqTextEditor::kStyleMultiLine);
    scene->addChild(editor);
    editor->SetText("Dear Ann");
    EXPECT_EQ(editor->GetColouredText(), nullptr);
    editor->SetColouredRuns({{5, 3, kRed}});
    ASSERT_NE(editor->GetColouredText(), nullptr);
    EXPECT_FALSE(editor->GetLabel()->isVisible());
    editor->TypeText(" hi");
    std::vector<Shown> shown = Labels(editor->GetColouredText());
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].text, "Ann");
    EXPECT_TRUE(shown[1].red);
    EXPECT_EQ(shown[2].text, " hi") << "typed words after a run are in the base colour";
    // Four deletions take i, h, the space and one n, leaving "Dear An" and a run of 2 instead of
    // 3.
    editor->DeleteBackward();
    editor->DeleteBackward();
    editor->DeleteBackward();
    editor->DeleteBackward();
    shown = Labels(editor->GetColouredText());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "An") << "deleting into a run shortens it";

    editor->SetText("Other words");
    EXPECT_EQ(editor->GetColouredText(), nullptr);
    EXPECT_TRUE(editor->GetLabel()->isVisible());
}

}  // namespace
