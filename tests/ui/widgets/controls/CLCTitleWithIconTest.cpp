/*
 * Builds headings made of a title between two ornaments, with an optional trailing icon, and texts
 * with an icon column, then measures how their parts lie. Pictures of chosen sizes are saved first
 * and the controls are configured before Build, since the expected scales follow from those sizes.
 * The checks compare edges, gaps and scales with each other or with the control's own fields, so
 * they do not depend on the exact width of the text.
 */
#include "ui/widgets/controls/CLCTitleWithIcon.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

using cocos2d::CCNode;

namespace {

// Holds for nodes anchored at their centre, as the anchor point is not read. A node 40 wide at x
// 100 with scale 0.5 has its left edge at 90 and its right edge at 110.
float LeftEdge(CCNode* node) {
    return node->getPosition().x - node->getContentSize().width * node->getScaleX() / 2;
}
float RightEdge(CCNode* node) {
    return node->getPosition().x + node->getContentSize().width * node->getScaleX() / 2;
}

class IconTitleTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // Supplies the text behind the key "@heading", which the first test expects to see as
        // "Class news" in the title label.
        UseTextTables(R"({"RscStrings":{"heading":"Class news"}})");
    }
    CLCTitleWithIcon* Heading(const char* ornament, int ornamentHeight, bool trailing) {
        SavePicture(ornament, 40, ornamentHeight);
        // The icon picture is saved even when no icon is wanted; only trailingIconPath decides
        // whether the heading uses it.
        SavePicture("images/icon.png", 30, 30);
        CLCTitleWithIcon* heading = CLCTitleWithIcon::create();
        heading->Init("@heading", ornament, 1000);
        if (trailing)
            heading->trailingIconPath = "images/icon.png";
        scene->addChild(heading);
        EXPECT_TRUE(heading->Build());
        return heading;
    }
    // The heading's nodes in the order they were added: left ornament, title, right ornament, icons.
    static CCNode* Part(CLCTitleWithIcon* heading, unsigned index) {
        // The index follows the order of adding, not the order on screen: a trailing icon is
        // number 3 although it stands between the title and the right ornament, number 2.
        return static_cast<CCNode*>(heading->contentNode->getChildren()->objectAtIndex(index));
    }

    vqtest::FakeScreenApp app;
};

TEST_F(IconTitleTest, AHeadingWithoutIconsIsCentredBetweenItsOrnamentAndTheMirrorImage) {
    CLCTitleWithIcon* heading = Heading("images/orn.png", 4, false);
    ASSERT_NE(heading->contentNode, nullptr);
    CCNode* left = Part(heading, 0);
    CCNode* title = Part(heading, 1);
    CCNode* right = Part(heading, 2);
    EXPECT_EQ(static_cast<cocos2d::CCLabelTTF*>(title)->getString(), std::string("Class news"));
    EXPECT_TRUE(static_cast<cocos2d::CCSprite*>(right)->isFlipX());
    EXPECT_FALSE(static_cast<cocos2d::CCSprite*>(left)->isFlipX());
    const float width = heading->contentWidth;
    // Equal margins: in a content width of 1000, a left ornament starting at 300 needs a right one
    // ending at 700.
    EXPECT_FLOAT_EQ(LeftEdge(left), width - RightEdge(right)) << "as much room on either side";
    EXPECT_FLOAT_EQ(title->getPosition().x, width / 2);
    EXPECT_FLOAT_EQ(LeftEdge(title) - RightEdge(left), heading->gap);
    EXPECT_EQ(heading->getOpacity(), 0);
}

TEST_F(IconTitleTest, ATrailingIconKeepsTheRightOrnamentAGapAway) {
    CLCTitleWithIcon* heading = Heading("images/orn.png", 4, true);
    CCNode* title = Part(heading, 1);
    CCNode* right = Part(heading, 2);
    CCNode* icon = Part(heading, 3);
    const float g = heading->gap;
    // The saved icon is 30 high, so beside a title 24 high it would be scaled by 0.8.
    EXPECT_FLOAT_EQ(icon->getContentSize().height * icon->getScaleY(), title->getContentSize().height)
        << "icons take the heading's height";
    // The icon sits closer to the title than to the ornament: a gap of 20 gives 10 before the icon
    // and 20 after it.
    EXPECT_FLOAT_EQ(LeftEdge(icon) - RightEdge(title), g / 2);
    EXPECT_FLOAT_EQ(LeftEdge(right) - RightEdge(icon), g);
    // The row as a whole stays centred, with the icon counted as part of it.
    EXPECT_FLOAT_EQ(LeftEdge(Part(heading, 0)), heading->contentWidth - RightEdge(right));
}

TEST_F(IconTitleTest, ATallOrnamentShrinksToTheHeadingAndASmallOneKeepsItsSize) {
    CLCTitleWithIcon* tall = Heading("images/tall.png", 400, false);
    const float textHeight = Part(tall, 1)->getContentSize().height;
    // An ornament may take at most 0.9 of the title's height. With a title 40 high the limit is
    // 36, so the picture of 400 is scaled by 0.09.
    EXPECT_FLOAT_EQ(Part(tall, 0)->getScaleY(), textHeight * 0.9f / 400);
    EXPECT_FLOAT_EQ(Part(tall, 2)->getScaleY(), Part(tall, 0)->getScaleY());
    CLCTitleWithIcon* small = Heading("images/small.png", 4, false);
    // A picture 4 high is below that limit and is not enlarged to reach it.
    EXPECT_FLOAT_EQ(Part(small, 0)->getScaleY(), 1);
}

TEST_F(IconTitleTest, WithoutItsOrnamentPictureTheHeadingBuildsNothing) {
    CLCTitleWithIcon* heading = CLCTitleWithIcon::create();
    // No picture is saved under this name, so Build has to report failure by returning false.
    heading->Init("Lost", "images/none.png", 1000);
    scene->addChild(heading);
    EXPECT_FALSE(heading->Build());
    CLCTitleWithIcon* unnamed = CLCTitleWithIcon::create();
    // Null arguments must be accepted by Init, leaving an empty title and a Build that fails.
    unnamed->Init(nullptr, nullptr, 1000);
    scene->addChild(unnamed);
    EXPECT_FALSE(unnamed->Build());
    EXPECT_EQ(unnamed->title, "");
}

TEST_F(IconTitleTest, AnIconTextWrapsBesideItsIconColumn) {
    SavePicture("images/dot.png", 10, 20);
    CLCIconText* hint = CLCIconText::create();
    // Without side borders the text column starts exactly at textIndent, and the whole 400 is
    // shared by icon and text.
    hint->lrBorderGap = 0;
    hint->gap = 20;
    hint->Init("Bring your homework book and a pencil to every lesson, and hand in the sheet on Friday.",
               "images/dot.png", 400);
    scene->addChild(hint);
    ASSERT_TRUE(hint->Build());
    CCNode* icon = static_cast<CCNode*>(hint->contentNode->getChildren()->objectAtIndex(0));
    auto* label = static_cast<cocos2d::CCLabelTTF*>(hint->contentNode->getChildren()->objectAtIndex(1));
    // The icon is scaled to a width tied to the font, not to its picture: at font size 20 it is 28
    // wide and the text starts at 38.
    const float iconWidth = 1.4f * hint->fontSize;
    EXPECT_FLOAT_EQ(icon->getContentSize().width * icon->getScaleX(), iconWidth);
    EXPECT_FLOAT_EQ(hint->textIndent, iconWidth + 10);
    EXPECT_FLOAT_EQ(LeftEdge(label), hint->textIndent);
    EXPECT_LE(label->getContentSize().width, 400 - hint->textIndent);
    EXPECT_GT(label->getContentSize().height, 2 * hint->fontSize) << "the long text wraps";

    CLCIconText* plain = CLCIconText::create();
    plain->lrBorderGap = 0;
    // With no icon to compute an indent from, the preset value must survive Build. The label is
    // then the first child, at index 0.
    plain->textIndent = 33;
    plain->Init("No icon", nullptr, 400);
    scene->addChild(plain);
    ASSERT_TRUE(plain->Build());
    EXPECT_FLOAT_EQ(LeftEdge(static_cast<CCNode*>(plain->contentNode->getChildren()->objectAtIndex(0))), 33);
}

}  // namespace
