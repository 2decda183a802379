/*
 * Checks how a read-only text view measures its lines, stays out of touch and wheel handling, and
 * takes its style from a layout label. The fixture puts a view of font size 20 on the scene, and
 * the height tests compare what the view reports with the runs it has laid out. A run's position
 * is its bottom edge in the container, whose y grows upwards, so a height counted from the top is
 * the content height less a y.
 */
#include "ui/widgets/CLCShowText.h"

#include "runtime/CPlatformInterface.h"
#include "testing/RecordingPlatform.h"
#include "testing/ScopedService.h"
#include "tests/ui/widgets/richtext/RichEditTestSupport.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ShowText : public RichEditTest {
protected:
    CLCShowText* make(float width, float height) {
        CLCShowText* text = CLCShowText::create();
        text->InitWithSize(cocos2d::CCSize(width, height));
        text->fontSize = 20;
        scene->addChild(text);
        return text;
    }
    // The first run of that visual line; null when the text has fewer lines.
    static const CRECIBase* FirstRunOf(CLCShowText* text, int visualLine) {
        // Visual lines are numbered from 0 through the whole text, not afresh in each logical
        // line, so every line is searched. An empty visual line holds no run and gives null too.
        for (int l = 0; l < text->GetLineCount(); ++l)
            for (int i = 0; i < text->GetLine(l)->Count(); ++i)
                if (text->GetLine(l)->Item(i)->visualLine == visualLine)
                    return text->GetLine(l)->Item(i);
        return nullptr;
    }
    static float ContentHeight(CLCShowText* text) { return text->getContainer()->getContentSize().height; }

    // Declared before the registration that takes its address: members are destroyed in reverse
    // order, so the platform outlives the registration.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{&platform};
};

TEST_F(ShowText, TheFirstLinesHeightEndsAtTheLastLineShown) {
    CLCShowText* text = make(200, 60);
    text->SetText("one two three four five six seven eight nine ten eleven twelve");
    ASSERT_NE(FirstRunOf(text, 3), nullptr) << "the text takes four lines or more";
    const float content = ContentHeight(text);
    EXPECT_FLOAT_EQ(text->GetLinesHeight(content, 100), content) << "more lines asked than there are";
    // Were the content 90 high and the second line's runs at y 42, two lines would take 48, down
    // to that line's bottom edge.
    EXPECT_FLOAT_EQ(text->GetLinesHeight(content, 2), content - FirstRunOf(text, 1)->position.y);
    EXPECT_FLOAT_EQ(text->GetLinesHeight(content, 1), content - FirstRunOf(text, 0)->position.y);
    EXPECT_LT(text->GetLinesHeight(content, 1), text->GetLinesHeight(content, 2));
    EXPECT_LT(text->GetLinesHeight(content, 3), content);
}

TEST_F(ShowText, AnEmptyLineAtTheCutTakesTheLaterLineOffAgain) {
    CLCShowText* gap = make(400, 60);
    gap->SetText("first\n\nthird");
    const float content = ContentHeight(gap);
    const CRECIBase* third = FirstRunOf(gap, 2);
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(FirstRunOf(gap, 1), nullptr) << "the second line is empty";
    const float two = gap->GetLinesHeight(content, 2);
    // The right side is the third line's top edge, measured from the top of the content; the
    // result has to end above it.
    EXPECT_LT(two, content - third->position.y - third->size.height) << "the third line is not shown";
    EXPECT_GT(two, gap->GetLinesHeight(content, 1));
}

TEST_F(ShowText, ItNeitherScrollsNorTakesTheWheel) {
    CLCShowText* text = make(200, 60);
    EXPECT_FALSE(text->isTouchEnabled());
    EXPECT_EQ(platform.wheelViews.count(text), 0u);
    EXPECT_FALSE(text->editable);
}

TEST_F(ShowText, TheStyleComesFromALayoutLabel) {
    CLCText* label = CLCText::create();
    label->InitText("x", 40, 0, cocos2d::ccColor3B{10, 20, 30}, 300);
    label->setContentSize(cocos2d::CCSize(300, 90));
    label->bold = true;
    label->fontName = "Sans";
    CLCShowText* text = CLCShowText::create();
    text->CopyStyleFromLabel(*label);
    EXPECT_EQ(text->fontSize, 40);
    EXPECT_EQ(text->textColor.g, 20);
    EXPECT_TRUE(text->bold);
    EXPECT_FALSE(text->italic);
    EXPECT_EQ(text->textFont, "Sans");
    EXPECT_EQ(text->getContentSize().width, 300);
    EXPECT_EQ(text->getContentSize().height, 90);
    CLCShowText* copy = CLCShowText::create();
    // Copying from another view has to hand on the size as well as the font, just as copying from
    // a label does.
    copy->CopyStyleFrom(*text);
    EXPECT_EQ(copy->fontSize, 40);
    EXPECT_EQ(copy->getContentSize().height, 90);
    text->SetText("");
    EXPECT_TRUE(text->IsEmpty());
}

}  // namespace
