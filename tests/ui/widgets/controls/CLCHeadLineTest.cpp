/*
 * Checks the layout of a headline, a label above a bar in the same colour, and its creation from
 * JSON content. The layout test sets the margins to zero, calls InitHeadLine and then Build, and
 * reads the bar and the label from the content node. The JSON test goes through
 * CLCBase::CreateFromJson, which picks the class by the type number.
 */
#include "ui/widgets/controls/CLCHeadLine.h"

#include "base/vqJson.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayerColor.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class HeadLineTest : public UiSceneTest {
protected:
    vqtest::FakeScreenApp app;
};

TEST_F(HeadLineTest, UnderlinesItsTextWithABarOfItsColour) {
    struct Case {
        const char* text;
        CCSize label;
        // The bar reaches 20 past the label on both sides, 125 + 40 = 165. A long text therefore
        // wraps at 300 - 40 = 260, which makes the bar exactly as wide as the content.
        CCSize bar;
    } cases[] = {
        // Ten letters of 25-unit type: 125 wide, 30 high.
        {"AAAAAAAAAA", {125, 30}, {165, 4}},
        // Wider than the 300-unit content: wraps at 260.
        {"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", {260, 60}, {300, 4}},
    };
    for (const Case& c : cases) {
        CLCHeadLine* headline = CLCHeadLine::create();
        headline->lrBorderGap = headline->tbBorderGap = 0;
        ASSERT_TRUE(headline->InitHeadLine(c.text, 25, 0, {0, 128, 0}, 300));
        ASSERT_TRUE(headline->Build());
        cocos2d::CCNode* content = headline->contentNode;
        // The bar is the first child and the label the second; the casts give null if that order
        // changes.
        auto* bar = dynamic_cast<cocos2d::CCLayerColor*>(content->getChildren()->objectAtIndex(0));
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(content->getChildren()->objectAtIndex(1));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_NEAR(label->getContentSize().width, c.label.width, 0.01) << c.text;
        EXPECT_NEAR(label->getContentSize().height, c.label.height, 0.01) << c.text;
        // The label starts 20 in, and 8 up: 4 for the bar and 4 of space above it.
        EXPECT_EQ(label->getPosition(), CCPoint(20, 8)) << c.text;
        EXPECT_NEAR(bar->getContentSize().width, c.bar.width, 0.01) << c.text;
        EXPECT_NEAR(bar->getContentSize().height, c.bar.height, 0.01) << c.text;
        EXPECT_EQ(bar->getPosition(), CCPoint(0, 0));
        EXPECT_EQ(bar->getColor().g, 128);
        EXPECT_NEAR(content->getContentSize().height, c.label.height + 8, 0.01) << c.text;
    }
    EXPECT_FALSE(CLCHeadLine::create()->InitHeadLine(nullptr, 25, 0, {0, 0, 0}, 300));
}

TEST_F(HeadLineTest, ReadsItsTextSizeAndColourFromContent) {
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":6,"text":"Intro","fontsize":30,"align":1,"color":"1,2,3"})"));
    auto* headline = dynamic_cast<CLCHeadLine*>(CLCBase::CreateFromJson(&item, 600));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->text, "Intro");
    EXPECT_FLOAT_EQ(headline->fontSize, 30);
    EXPECT_EQ(headline->alignment, 1);
    EXPECT_EQ(headline->colour.b, 3);
    vqJson broken;
    // A colour that cannot be read does not make the creation fail.
    ASSERT_TRUE(broken.parse(R"({"type":6,"color":"not a colour"})"));
    auto* kept = dynamic_cast<CLCHeadLine*>(CLCBase::CreateFromJson(&broken, 600));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->colour.r, 255) << "the default stays";
}

}  // namespace
