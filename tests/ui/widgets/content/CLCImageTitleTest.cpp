/*
 * Checks a card made of a picture, a title and an optional summary: which input it accepts and
 * where it puts the parts. Card() makes one in the scene and keeps the result of its set-up in ok;
 * Build() then creates the child nodes whose sizes and positions the tests compare. The download
 * nodes are fakes that record what they were given, so no picture is fetched.
 */
#include "ui/widgets/content/CLCImageTitle.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCLabelTTF.h"
#include "engine/core/CCSprite.h"
#include "testing/FakeDownloadImageNodes.h"
#include "testing/FakeScreenApp.h"
#include "tests/ui/UiTestScene.h"

#include <gtest/gtest.h>

using cocos2d::CCNode;

namespace {

class ImageTitleTest : public UiSceneTest {
protected:
    void SetUp() override {
        UiSceneTest::SetUp();
        SavePicture("images/defaultpic.jpg", 64, 48);
    }
    // The positions expected in the tests rest on these values: no side border, a gap of 20 and a
    // width of 800.
    CLCImageTitle* Card(int style, const char* title, const char* image, int w, int h, const char* summary) {
        CLCImageTitle* card = CLCImageTitle::create();
        card->lrBorderGap = 0;
        card->gap = 20;
        scene->addChild(card);
        ok = card->InitImageTitle(style, title, image, w, h, summary, 800);
        return card;
    }
    // Multiplies by the scale because a node's content size does not include it.
    static float Height(CCNode* node) { return node->getContentSize().height * node->getScaleY(); }
    static float Width(CCNode* node) { return node->getContentSize().width * node->getScaleX(); }
    // Needs a built card. The title comes first, then the summary if there is one, and the picture
    // last, so the picture's index depends on the summary.
    static CCNode* Child(CLCImageTitle* card, unsigned index) {
        return static_cast<CCNode*>(card->contentNode->getChildren()->objectAtIndex(index));
    }

    vqtest::FakeScreenApp app;
    vqtest::FakeDownloadImageNodes pictures;
    // Declared after pictures, so the registration ends before the object it refers to is
    // destroyed.
    vqtest::ScopedService<vqDownloadImageNodeServices> picturesRegistered{pictures};
    bool ok = false;
};

// A null title is turned down just like an empty one.
TEST_F(ImageTitleTest, OnlyStylesZeroAndOneWithATitleAreTaken) {
    struct Case {
        int style;
        const char* title;
        bool taken;
    } const cases[] = {{0, "Trip", true}, {1, "Trip", true}, {2, "Trip", false}, {-1, "Trip", false},
                       {0, "", false},    {1, nullptr, false}};
    for (const Case& c : cases) {
        Card(c.style, c.title, "res://pic", 400, 300, nullptr);
        EXPECT_EQ(ok, c.taken) << c.style << " " << (c.title ? c.title : "(null)");
    }
}

TEST_F(ImageTitleTest, WithoutAPictureTheDefaultPictureStandsAtAnEighthOfTheWidth) {
    CLCImageTitle* card = Card(0, "Sports day", nullptr, 400, 300, "All pupils meet at nine.");
    ASSERT_TRUE(ok);
    // Style 0 was asked for, but without a picture the card falls back to style 1 and drops the
    // given width of 400. The thumbnail is 800 / 8 = 100 wide, so the texts start at 100 + 20 =
    // 120.
    EXPECT_EQ(card->style, 1);
    EXPECT_EQ(card->pictureWidth, 0);
    EXPECT_EQ(card->thumbnailSize, 100);
    ASSERT_TRUE(card->Build());
    CCNode* picture = Child(card, 2);
    EXPECT_NE(dynamic_cast<cocos2d::CCSprite*>(picture), nullptr);
    EXPECT_FLOAT_EQ(Width(picture), 100);
    CCNode* title = Child(card, 0);
    CCNode* summary = Child(card, 1);
    EXPECT_FLOAT_EQ(title->getPosition().x, 120) << "the texts start a gap after the picture";
    EXPECT_FLOAT_EQ(title->getPosition().y, summary->getPosition().y + Height(summary) + 20);
    EXPECT_LE(Width(title), 800 - 120);
    EXPECT_TRUE(pictures.made.empty());
}

TEST_F(ImageTitleTest, AFullWidthPictureKeepsItsProportionsAboveTheTitle) {
    CLCImageTitle* card = Card(0, "Class trip", "res://trip", 400, 300, nullptr);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(card->Build());
    ASSERT_EQ(pictures.made.size(), 1u);
    vqtest::FakeDownloadImageNode* picture = pictures.made[0];
    EXPECT_FLOAT_EQ(picture->getContentSize().width, 800);
    // 800 * 300 / 400 = 600.
    EXPECT_FLOAT_EQ(picture->getContentSize().height, 600);
    EXPECT_EQ(picture->initPath, "res://trip");
    EXPECT_FALSE(picture->cropToFill);
    CCNode* title = Child(card, 0);
    EXPECT_EQ(card->contentNode->getChildrenCount(), 2u) << "no summary: the title alone under the picture";
    // Positions count from the bottom: the title stands at 0, the picture a gap above it, and the
    // height is the sum of both and the gap.
    EXPECT_FLOAT_EQ(title->getPosition().y, 0);
    EXPECT_FLOAT_EQ(picture->getPosition().y, Height(title) + 20);
    EXPECT_FLOAT_EQ(card->contentNode->getContentSize().height, 20 + 600 + Height(title));
}

TEST_F(ImageTitleTest, ASmallPictureIsASquareCropBesideTheTexts) {
    // The height of 0 does no harm in this style, since the crop is a 100 x 100 square whatever
    // the picture's proportions are.
    CLCImageTitle* card = Card(1, "News", "res://news", 400, 0, nullptr);
    ASSERT_TRUE(card->Build());
    ASSERT_EQ(pictures.made.size(), 1u);
    EXPECT_TRUE(pictures.made[0]->cropToFill);
    EXPECT_FLOAT_EQ(pictures.made[0]->getContentSize().height, 100);
    EXPECT_FLOAT_EQ(card->contentNode->getContentSize().height, std::max(100.0f, Height(Child(card, 0))));
}

TEST_F(ImageTitleTest, AContentItemOfItsTypeBecomesAnImageTitle) {
    vqJson item;
    ASSERT_TRUE(item.parse(R"({"type":130,"style":0,"text":"Library","img":"res://lib","w":0,"h":0,)"
                           R"("summary":"Open until five"})"));
    // Created without Card(), so the border and gap are the class's own and no exact positions are
    // checked.
    auto* card = dynamic_cast<CLCImageTitle*>(CLCBase::CreateFromJson(&item, 800));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title, "Library");
    EXPECT_EQ(card->summary, "Open until five");
    scene->addChild(card);
    ASSERT_TRUE(card->Build());
    ASSERT_EQ(pictures.made.size(), 1u);
    EXPECT_GT(pictures.made[0]->getContentSize().height, 0) << "a picture of unknown size shows as a square";
}

}  // namespace
