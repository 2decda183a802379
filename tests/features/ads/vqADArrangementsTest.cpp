/*
 * Checks where each ad arrangement puts its pictures, text and logo. A zone's JSON picks the
 * arrangement by ShowType, the fixture turns one filled item into a layout node, and the tests
 * find the pictures by address and the text by its block, then compare their rectangles in node
 * coordinates with worked-out numbers. Styles from a host page reach the node either through the
 * slot or directly through createNode(). The origin is the lower left corner, so a larger y means
 * higher up.
 */
#include "features/ads/vqadContentLayout.h"
#include "tests/features/ads/AdNodeFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads_test::AdNodeFixture;

// The pictures are told apart by their addresses.
constexpr const char* kMain = "images/add.png";
constexpr const char* kMiddle = "images/addimage.png";
constexpr const char* kLast = "images/addshare.png";

// Sets all three pictures whatever the arrangement uses, so a test can also prove that an
// arrangement leaves one out.
void Fill(AD::vqADViewItemInfo& item) {
    item.mainImage = kMain;
    item.middleImage = kMiddle;
    item.lastImage = kLast;
    item.content = "A new reading club";
}

// The extra text is spliced in right after the ShowType number, so it must begin with its own
// comma, as in ,"ShowadFlag":1.
std::string Zone(int showType, const std::string& extra = "") {
    return R"({"ZoneID":12,"Stretch":true,"ShowType":)" + std::to_string(showType) + extra +
           R"(,"providers":[{"ProviderType":0,"ProviderID":4,"ApiQueryUrl":"/ad/q"}]})";
}

struct Rect {
    float x, y, w, h;  // lower left and size in the node; w or h below 0: not checked
};

class AdArrangement : public AdNodeFixture {
protected:
    // A failed ASSERT leaves only this helper, so the calling test goes on to its next rectangle.
    // The 0.05 allows for float rounding in the coordinate conversions.
    void expectRect(AD::vqadNodeImp* node, cocos2d::CCNode* child, const Rect& want, const std::string& what) {
        ASSERT_NE(child, nullptr) << what;
        const cocos2d::CCRect got = rectIn(node, child);
        EXPECT_NEAR(got.origin.x, want.x, 0.05) << what;
        EXPECT_NEAR(got.origin.y, want.y, 0.05) << what;
        if (want.w >= 0) {
            EXPECT_NEAR(got.size.width, want.w, 0.05) << what;
        }
        if (want.h >= 0) {
            EXPECT_NEAR(got.size.height, want.h, 0.05) << what;
        }
    }
};

// Pictures and text blocks of each arrangement in a 600 x 400 node of a stretching zone (pictures keep
// the box they were asked for), margins L = R = 10, T = B = 5 unless the arrangement sets its own.
TEST_F(AdArrangement, PlacesPicturesAndTextsAsFractionsOfTheNode) {
    // About 112.5, which leaves (170 - s) / 2, about 28.75, above and below the thumbnail in its
    // band.
    const float s = 0.66176f * 170;  // the square thumbnail of a band 0.425 of the height
    struct Case {
        int showType;
        // A text width of -2 means that no text block may exist. For type 2 the numbers add up as
        // 38.5 + 222.6 + 38.5 = 299.6 for the text's left edge, and 600 - 299.6 - 10 = 290.4 for
        // its width. In types 8 and 9 the thumbnail has s / 6 free on both sides, so it takes 4 *
        // s / 3, about 150, of the width.
        Rect main, middle, text;  // w < 0 in middle: no such picture
    } cases[] = {
        {0, {0, 0, 600, 400}, {0, 0, -1, -1}, {0, 0, -2, 0}},
        // L 38.5, the text right of the picture after the 38.5 gap.
        {2, {38.5f, 52.6f, 222.6f, 294.8f}, {0, 0, -1, -1}, {299.6f, 20, 290.4f, 360}},
        // L 30 and a 15 gap: A = 515, the picture asked 0.371 A wide at the right.
        {3, {60 + 323.935f, 52.6f, 191.065f, 294.8f}, {0, 0, -1, -1}, {30, 30, 323.935f, 340}},
        {4, {0, 0, 600, 300}, {0, 0, -1, -1}, {10, 300, 580, 100}},
        {5, {0, 95, 600, 305}, {0, 0, -1, -1}, {10, 0, 580, 95}},
        {8, {0, 170, 600, 230}, {450.0011f + s / 6, (170 - s) / 2, s, s}, {0, (170 - s) / 2 + s - s, 450.0011f, s}},
        {9, {0, 0, 600, 230}, {s / 6, 230 + (170 - s) / 2, s, s}, {4 * s / 3, 230 + (170 - s) / 2, 600 - 4 * s / 3 - 80, s}},
    };
    for (const Case& c : cases) {
        const std::string name = "ShowType " + std::to_string(c.showType);
        AD::vqadNodeImp* node = show(Zone(c.showType), Fill);
        ASSERT_NE(node, nullptr) << name;
        expectRect(node, picture(node, kMain), c.main, name + " main picture");
        if (c.middle.w >= 0) {
            expectRect(node, picture(node, kMiddle), c.middle, name + " thumbnail");
        } else {
            EXPECT_EQ(picture(node, kMiddle), nullptr) << name;
        }
        if (c.text.w == -2) {
            EXPECT_EQ(textBlock(node), nullptr) << name;
        } else {
            expectRect(node, textBlock(node), c.text, name + " text");
        }
    }
}

TEST_F(AdArrangement, AHostsMarginMovesThePictureButNotTheTextWidth) {
    vqJson style;
    ASSERT_TRUE(style.parse(R"({"image_text":{"image_margin_left":15}})"));
    slot = nullptr;
    AD::vqadNodeImp* plain = show(Zone(2), Fill);
    ASSERT_NE(plain, nullptr);
    // Copied as a value, because the next show() removes the plain node from the parent.
    const cocos2d::CCRect plainText = rectIn(plain, textBlock(plain));
    // The zone keeps the style a host page hands in for its feed ads.
    AD::vqadNodeImp* node = show(Zone(2), Fill, &style);
    ASSERT_NE(node, nullptr);
    // This local hides the fixture's method of the same name even within its own initialiser,
    // hence the qualified call.
    const cocos2d::CCRect picture = rectIn(node, AdNodeFixture::picture(node, kMain));
    // The centre is 15 + 111.3 = 126.3: the style's left margin has taken the place of the usual
    // 38.5.
    EXPECT_NEAR(picture.origin.x + picture.size.width / 2, 15 + 222.6f / 2, 0.05);
    const cocos2d::CCRect text = rectIn(node, textBlock(node));
    EXPECT_NEAR(text.size.width, plainText.size.width, 0.05);
    // The text starts at 247.6 instead of 299.6 but keeps its width of 290.4, so it moves left
    // without growing into the room gained.
    EXPECT_NEAR(text.origin.x, 222.6f + 15 + 10, 0.05) << "after the style's own gap";
}

// Three small pictures in a row: columns of (W - (L + R + 2 gaps)) / 3, or the host's cell boxes.
TEST_F(AdArrangement, SmallPicturesStandInColumns) {
    // Standard: (600 - (10 + 10 + 2 * 5)) / 3 = 190, so the first centre is 10 + 95 = 105. With
    // the host's cells the second and third pictures take the first one's width of 200, and the
    // gap 230 - 220 = 10 is repeated, putting the third at 440 with centre 540. A second cell at
    // 100 would overlap the first, which ends at 220, so it moves to 225.
    struct Case {
        const char* name;
        const char* style;
        float centres[3];
        float width;
    } cases[] = {
        {"standard", nullptr, {105, 300, 495}, 190},
        {"the host's cells", R"({"content":{"fontsize":20},"content3":{"image1":{"x":20,"w":200,"h":100},"image2":{"x":230}}})",
         {120, 330, 540}, 200},
        {"cells that overlap keep a gap of 5",
         R"({"content":{"fontsize":20},"content3":{"image1":{"x":20,"w":200,"h":100},"image2":{"x":100}}})",
         {120, 325, 530}, 200},
    };
    for (const Case& c : cases) {
        // Called only to set up view and its shown item; the node under test is made below, with
        // the style passed straight to createNode().
        show(Zone(6), Fill);
        vqJson style;
        if (c.style) {
            ASSERT_TRUE(style.parse(c.style));
        }
        AD::vqadNodeImp* node = AD::vqadNodeImp::createNode(view->shownItem(), view, c.style ? &style : nullptr);
        ASSERT_NE(node, nullptr) << c.name;
        const char* urls[] = {kMain, kMiddle, kLast};
        for (int i = 0; i < 3; ++i) {
            const cocos2d::CCRect rect = rectIn(node, picture(node, urls[i]));
            EXPECT_NEAR(rect.origin.x + rect.size.width / 2, c.centres[i], 0.05) << c.name << " " << i;
            EXPECT_NEAR(rect.size.width, c.width, 0.05) << c.name << " " << i;
        }
        cocos2d::CCNode* text = textBlock(node);
        ASSERT_NE(text, nullptr);
        const cocos2d::CCRect first = rectIn(node, picture(node, kMain));
        // The text's lower edge may touch the picture's top but not go below it; 0.05 is added for
        // rounding.
        EXPECT_GE(rectIn(node, text).origin.y + 0.05f, first.origin.y + first.size.height) << "text above";
    }
}

TEST_F(AdArrangement, TheTextBelowSmallPicturesKeepsClearOfTheLogo) {
    auto withLogo = [](AD::vqADViewItemInfo& item) {
        Fill(item);
        item.logo = "images/button1.png";
    };
    // Both zones carry the same flag, so the logo on the item is the only difference between the
    // two nodes.
    AD::vqadNodeImp* plain = show(Zone(7, R"(,"ShowadFlag":1)"), Fill);
    ASSERT_NE(plain, nullptr);
    EXPECT_NEAR(rectIn(plain, textBlock(plain)).origin.y, 5, 0.05) << "on the bottom margin";
    AD::vqadNodeImp* node = show(Zone(7, R"(,"ShowadFlag":1)"), withLogo);
    ASSERT_NE(node, nullptr);
    // Without a logo in the node, the raised text below would have no cause.
    ASSERT_NE(node->logo(), nullptr);
    EXPECT_NEAR(rectIn(node, textBlock(node)).origin.y, 30, 0.05) << "raised to the logo's top";
    const cocos2d::CCRect first = rectIn(node, picture(node, kMain));
    // Now that the text starts at 30, the pictures must begin no lower than 30 plus the text's
    // height.
    EXPECT_GE(first.origin.y + 0.05f, 30 + rectIn(node, textBlock(node)).size.height) << "pictures above the text";
}

// Outside sizes must not make negative boxes or divide by zero.
TEST_F(AdArrangement, SmallOrZeroNodesLeaveOutWhatHasNoRoom) {
    for (float side : {0.0f, 1.0f, 30.0f}) {
        // Must come before show(), which builds the view from the parent. At side 1, margins of 10
        // left and right would give a width of 1 - 20 = -19, and side 0 would make any division by
        // the node's size fail.
        parent->setContentSize(cocos2d::CCSize(side, side));
        for (int showType : {2, 3, 4, 5, 6, 7, 8, 9}) {
            AD::vqadNodeImp* node = show(Zone(showType, R"(,"ShowadFlag":1)"), [](AD::vqADViewItemInfo& item) {
                Fill(item);
                item.logo = "images/button1.png";
                // 8192 characters without a space cannot fit or wrap at a word, which strains the
                // text layout most where there is least room.
                item.content = std::string(8192, 'x');
            });
            ASSERT_NE(node, nullptr) << showType << " at " << side;
            // The block may be missing when there is no room for it; if it exists, its size must
            // not be negative.
            if (cocos2d::CCNode* text = textBlock(node)) {
                EXPECT_GE(text->getContentSize().width, 0) << showType << " at " << side;
                EXPECT_GE(text->getContentSize().height, 0) << showType << " at " << side;
            }
        }
    }
}

}  // namespace
