/*
 * Builds the three kinds of button face made of a picture and a text, and checks their
 * measurements from the nodes themselves. The children are found by tag, 1 for the picture and 2
 * for the label. Label sizes depend on the font, so they are read from the label, while the
 * picture is a generated one of 40 by 20.
 */
#include "ui/widgets/controls/vqItemFaces.h"

#include "engine/core/CCImage.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCLayer.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

class ItemFacesTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        // A text that starts with @ is looked up here, so "@find" shows "Find"; a text without it
        // is shown as given.
        UseTextTables(R"({"RscStrings":{"find":"Find"}})");
        // Four bytes for each pixel, all 255: an opaque white picture of 40 by 20.
        std::vector<unsigned char> rgba(40 * 20 * 4, 255);
        cocos2d::CCImage image;
        ASSERT_TRUE(image.initWithImageData(rgba.data(), static_cast<int>(rgba.size()),
                                            cocos2d::CCImage::kFmtRawData, 40, 20, 8));
        const auto folder = harness.home().root() / "res";
        ASSERT_TRUE(image.saveToFile((folder / "images/btn/search.png").c_str(), false));
        ASSERT_TRUE(image.saveToFile((folder / "images/icon.png").c_str(), false));
    }
    // The content size leaves out the node's own scale, so the size in the parent is worked out
    // here.
    static CCSize Scaled(CCNode* node) {
        return CCSize(node->getContentSize().width * node->getScaleX(),
                      node->getContentSize().height * node->getScaleY());
    }

    vqtest::FakeScreenApp app;
};

TEST_F(ItemFacesTest, AnIconTextFaceHasTheIconLeftAndTheLabelAtTheRightEdge) {
    cocos2d::CCLayerColor* face = MakeIconTextNode({1, 2, 3}, "images/icon.png", "@find", 30);
    ASSERT_NE(face, nullptr);
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(face->getChildByTag(2));
    CCNode* icon = face->getChildByTag(1);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(label->getString(), "Find");
    EXPECT_EQ(label->getColor(), (cocos2d::ccColor3B{1, 2, 3}));
    const CCSize labelSize = label->getContentSize();
    // The icon is scaled to the label, not the label to the icon. For a label 30 high the icon is
    // 36 high, the face is 36 high too, and the label sits (36 - 30) / 2 = 3 above the bottom.
    EXPECT_FLOAT_EQ(Scaled(icon).height, 1.2f * labelSize.height);
    EXPECT_FLOAT_EQ(face->getContentSize().width, Scaled(icon).width + labelSize.width + 20);
    EXPECT_FLOAT_EQ(face->getContentSize().height, Scaled(icon).height);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 0);
    EXPECT_FLOAT_EQ(label->getPositionX() + labelSize.width, face->getContentSize().width);
    EXPECT_FLOAT_EQ(label->getPositionY(), (face->getContentSize().height - labelSize.height) / 2);

    // Without its picture the face keeps the label and the gap.
    cocos2d::CCLayerColor* bare = MakeIconTextNode({1, 2, 3}, "images/none.png", "@find", 30);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getChildByTag(1), nullptr);
    EXPECT_FLOAT_EQ(bare->getContentSize().width, labelSize.width + 20);
}

TEST_F(ItemFacesTest, ASearchFacePutsTheTintedPictureBeforeTheText) {
    cocos2d::CCLayerColor* face = MakeSearchTextNode({9, 8, 7}, {1, 1, 1}, "Find", 10);
    auto* icon = dynamic_cast<cocos2d::CCSprite*>(face->getChildByTag(1));
    auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(face->getChildByTag(2));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(icon->getColor(), (cocos2d::ccColor3B{9, 8, 7}));
    EXPECT_EQ(icon->getPosition(), CCPoint(0, 0));
    // The text starts at 60, which is the picture's width of 40 and a gap of 20. The picture is
    // not scaled here, so the face is as high as the picture.
    EXPECT_EQ(label->getPosition(), CCPoint(60, (20 - label->getContentSize().height) / 2));
    EXPECT_EQ(face->getContentSize(), CCSize(60 + label->getContentSize().width, 20));
}

TEST_F(ItemFacesTest, AnImageTextFaceCentresAHalfHeightLabelOnThePicture) {
    // A scale of 2 makes the 40 by 20 picture 80 by 40, with a font size of 20. Zero and negative
    // scales count as 1.
    struct Case {
        float scale;
        CCSize size;
    } cases[] = {{2, CCSize(80, 40)}, {0, CCSize(40, 20)}, {-1, CCSize(40, 20)}};
    for (const Case& c : cases) {
        cocos2d::CCLayer* face = MakeImageTextNode({5, 5, 5}, "images/icon.png", "Go", c.scale);
        ASSERT_NE(face, nullptr) << c.scale;
        EXPECT_EQ(face->getContentSize(), c.size) << c.scale;
        // A cocos2d layer ignores its anchor point by default; this face must be placed by its
        // anchor like other nodes.
        EXPECT_FALSE(face->isIgnoreAnchorPointForPosition());
        auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(face->getChildByTag(2));
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.size.height / 2) << c.scale;
        EXPECT_EQ(label->getPosition(), CCPoint(c.size.width / 2, c.size.height / 2));
    }
    // Without its picture this face is not made at all, unlike the icon and text face, so callers
    // have to expect null.
    EXPECT_EQ(MakeImageTextNode({5, 5, 5}, "images/none.png", "Go", 1), nullptr);
}

}  // namespace
