/*
 * Checks the native ad node that a view puts up for an item: its arrangement, pictures, logo and
 * network mark, and its click and video reports. The fixture's show() takes a zone text and a
 * function that fills the item, and returns the node, or null when the zone's show type or the
 * item's pictures allow none. Two tests in between read the host's style JSON without any node.
 * Unless a test says otherwise, the geometry is that of a 600 x 400 view.
 */
#include "engine/core/CCSprite.h"
#include "features/ads/vqADNodeStyle.h"
#include "features/ads/vqadContentLayout.h"
#include "tests/features/ads/AdNodeFixture.h"
#include "ui/layers/vqTouchState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ads_test::AdNodeFixture;

// Without a usable provider the slot would give no view, so every zone built by Zone() carries
// this one.
const char* kProvider = R"("providers":[{"ProviderType":0,"ProviderID":4,"ApiQueryUrl":"/ad/q"}])";

// The comma is added only before given members, since a trailing one would not be valid JSON.
std::string Zone(const std::string& members) {
    return std::string(R"({"ZoneID":12,)") + kProvider + (members.empty() ? "" : "," + members) + "}";
}

// Fills all three pictures and the text, so a test can take away the one it is about.
void Picture(AD::vqADViewItemInfo& item) {
    item.mainImage = "images/add.png";
    item.middleImage = "images/addimage.png";
    item.lastImage = "images/addshare.png";
    item.content = "A new reading club";
}

class AdNode : public AdNodeFixture {};

// Show type 0 gives layout code -1, and types 2 to 9 give their own number. The table's -2 is just
// a marker for no node: an unknown type such as 12 draws nothing, yet the view still counts the
// item as shown.
TEST_F(AdNode, TheZonesShowTypeChoosesTheArrangement) {
    struct Case {
        int showType;
        int layoutCode;  // -2: no node
    } cases[] = {{0, -1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {12, -2}, {-1, -2}};
    for (const Case& c : cases) {
        AD::vqadNodeImp* node = show(Zone("\"ShowType\":" + std::to_string(c.showType)), Picture);
        if (c.layoutCode == -2) {
            EXPECT_EQ(node, nullptr) << c.showType;
            EXPECT_EQ(view->shownItem()->adId, "ad-1") << "the view still took the item";
            continue;
        }
        ASSERT_NE(node, nullptr) << c.showType;
        EXPECT_EQ(node->layoutCode(), c.layoutCode);
        EXPECT_EQ(node->getParent(), view);
        EXPECT_EQ(node->getContentSize().width, 600);
        EXPECT_EQ(node->getContentSize().height, 400);
        EXPECT_EQ(node->getPosition().x, 300);
        EXPECT_EQ(node->getPosition().y, 200);
        EXPECT_EQ(node->getTouchPriority(), view->getTouchPriority());
        EXPECT_EQ(node->contentLayout()->getParent(), node);
        // The comparison also passes for an arrangement without main media; what it rules out is a
        // picture hung directly under the node.
        EXPECT_EQ(node->mainMedia() ? node->mainMedia()->getParent() == node : false, false)
            << "the pictures go into the content layout";
    }
}

TEST_F(AdNode, StartsUnseenAndShowsWhenItsViewRaisesTheOpacity) {
    // Reset first, so the view examined below is the one that show() sets.
    view = nullptr;
    AD::vqadNodeImp* node = show(Zone(R"("ShowType":8,"Transparent":true)"), Picture);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->contentLayout()->transparent);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(node->getOpacity(), 255) << "the view raises it as it shows the node";
    // The node itself is at 255 while its content stays at 0, so the two opacities must not be
    // tied together for a transparent zone.
    EXPECT_EQ(node->contentLayout()->getOpacity(), 0) << "a transparent content is never faded in or out";
}

// Show type 0 consists of the main picture alone, so without it there is nothing to show. Show
// type 8 goes on without its thumbnail and keeps the gap.
TEST_F(AdNode, AnEmptyMainPictureLeavesTheSinglePictureOutButOnlyGapsElsewhere) {
    auto noMain = [](AD::vqADViewItemInfo& item) {
        Picture(item);
        item.mainImage.clear();
    };
    EXPECT_EQ(show(Zone(R"("ShowType":0)"), noMain), nullptr);
    auto noThumbnail = [](AD::vqADViewItemInfo& item) {
        Picture(item);
        item.middleImage.clear();
    };
    AD::vqadNodeImp* node = show(Zone(R"("ShowType":8,"Stretch":true)"), noThumbnail);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(picture(node, "images/add.png"), nullptr);
    EXPECT_EQ(picture(node, "images/addimage.png"), nullptr);
    cocos2d::CCNode* text = textBlock(node);
    ASSERT_NE(text, nullptr);
    // The text is 450 wide although the node has 600; the other 150 are still held for the
    // thumbnail.
    EXPECT_NEAR(rectIn(node, text).size.width, 450, 0.1) << "the thumbnail's room stays";
}

TEST(AdNodeStyle, ReadsOnlyWhatTheHostGives) {
    // A value of -1 counts as not given, and so does one of the wrong type, such as the text 28 or
    // an array. A given value makes the style count even when it equals the default, like the
    // margin of 15. A font size of 0 is taken as given, but givenFontSize() still returns null,
    // which means the standard font.
    struct Case {
        const char* json;
        bool styled;
        float fontSize, marginLeft, gap;
        bool standardFont;
    } cases[] = {
        {R"({"content1":{"w":300,"h":200}})", false, -1, 15, 10, true},
        {R"({"content":{"fontsize":-1}})", false, -1, 15, 10, true},
        {R"({"content":{"fontsize":28}})", true, 28, 15, 10, false},
        {R"({"content":{"fontsize":0}})", true, 0, 15, 10, true},
        {R"({"image_text":{"image_margin_left":15,"image_text_gap":-1}})", true, -1, 15, 10, true},
        {R"({"image_text":{"image_text_gap":4}})", true, -1, 15, 4, true},
        {R"({"content":{"fontsize":"28"},"image_text":[1]})", false, -1, 15, 10, true},
    };
    for (const Case& c : cases) {
        vqJson json;
        ASSERT_TRUE(json.parse(c.json));
        AD::vqADNodeStyle style;
        EXPECT_EQ(style.parse(&json), c.styled) << c.json;
        EXPECT_EQ(style.fontSize, c.fontSize) << c.json;
        EXPECT_EQ(style.imageMarginLeft, c.marginLeft) << c.json;
        EXPECT_EQ(style.imageTextGap, c.gap) << c.json;
        EXPECT_EQ(style.givenFontSize() == nullptr, c.standardFont) << c.json;
    }
}

TEST(AdNodeStyle, CellMembersThatAreMissingReadMinusOne) {
    vqJson json;
    ASSERT_TRUE(json.parse(R"({"content3":{"w":600,"image1":{"x":20,"w":200},"image2":{"x":230}},"content1":{}})"));
    AD::vqADNodeStyle style;
    // Cell descriptions are read, yet they do not count as a style, so the result is false
    // although both cells are filled.
    EXPECT_FALSE(style.parse(&json));
    // An empty object is enough to mark the cell as given; its members then read -1.
    EXPECT_TRUE(style.hasContent1);
    EXPECT_TRUE(style.hasContent3);
    EXPECT_EQ(style.content3.w, 600);
    EXPECT_EQ(style.content3.h, -1);
    EXPECT_EQ(style.content3.image[0].x, 20);
    EXPECT_EQ(style.content3.image[0].h, -1);
    EXPECT_EQ(style.content3.image[1].x, 230);
    EXPECT_EQ(style.content3.image[2].w, -1);
    EXPECT_EQ(style.content1.text.fontSize, -1);
    EXPECT_EQ(style.content1.image[0].x, -1);
}

// The aspect ratio shows as the shape of a fitted picture in a 600 x 400 box.
TEST_F(AdNode, FittedPicturesTakeTheZonesProportion) {
    // The first width above 0 is used, in the order image, small image, video: 160 x 90 becomes
    // 600 x 337.5. In the third row ImageWidth 200 goes with SmallImageHeight 100, so the picture
    // is 600 x 300. A tall 300 x 600 is limited by the height of 400 and gets 200 wide. Without a
    // usable pair the ratio is 6.40065, about 93.7 high.
    struct Case {
        const char* sizes;
        float width, height;
    } cases[] = {
        {R"("ImageWidth":0,"SmallImageWidth":0,"VideoWidth":160,"ImageHeight":90)", 600, 600 * 90 / 160.0f},
        {R"("ImageWidth":300,"ImageHeight":600)", 200, 400},
        {R"("SmallImageWidth":100,"SmallImageHeight":100,"ImageWidth":200)", 600, 300},
        {"", 600, 600 / 6.40065f},
        {R"("ImageWidth":300,"ImageHeight":0,"SmallImageHeight":0)", 600, 600 / 6.40065f},
        {R"("ImageWidth":-300,"ImageHeight":100)", 600, 600 / 6.40065f},
    };
    for (const Case& c : cases) {
        AD::vqadNodeImp* node = show(Zone(std::string(R"("ShowType":0)") + (*c.sizes ? "," : "") + c.sizes), Picture);
        ASSERT_NE(node, nullptr) << c.sizes;
        const cocos2d::CCSize size = node->mainMedia()->getContentSize();
        EXPECT_NEAR(size.width, c.width, 0.01) << c.sizes;
        EXPECT_NEAR(size.height, c.height, 0.01) << c.sizes;
    }
}

TEST_F(AdNode, TheLogoShowsOnlyWhenTheZoneAsksAndTheMarkNamesTheNetwork) {
    auto withLogo = [](AD::vqADViewItemInfo& item) {
        Picture(item);
        item.logo = "images/button1.png";
    };
    // The logo needs both the zone's flag and a picture in the item; these two lines take away one
    // at a time.
    EXPECT_EQ(show(Zone(R"("ShowType":4,"ShowadFlag":0)"), withLogo)->logo(), nullptr);
    EXPECT_EQ(show(Zone(R"("ShowType":4,"ShowadFlag":1)"), Picture)->logo(), nullptr);

    // 0.105 x 400 = 42 is above 30: the logo is 30 high, the mark 40.
    AD::vqadNodeImp* node = show(Zone(R"("ShowType":4,"ShowadFlag":1)"), withLogo);
    ASSERT_NE(node->logo(), nullptr);
    EXPECT_FLOAT_EQ(node->logo()->getContentSize().height, 30);
    // The width follows from the height: 1.82 x 30 = 54.6.
    EXPECT_FLOAT_EQ(node->logo()->getContentSize().width, 1.82f * 30);
    EXPECT_EQ(node->logo()->getPosition().x, 10) << "at the left margin";

    // Types 12, 13 and 14 have a mark, 0 and 15 do not. Show type 2 puts it at the left edge; the
    // others put it at 600 - 130 - 10 = 460, which keeps a margin of 10 on the right.
    struct Case {
        int showType, providerType;
        bool marked, left;
    } cases[] = {
        {4, 14, true, false}, {2, 13, true, true}, {9, 12, true, false}, {4, 0, false, false}, {4, 15, false, false},
    };
    for (const Case& c : cases) {
        // Written out here because Zone() has a fixed provider list. The type under test sits on
        // the second provider, id 4, so the mark cannot simply be taken from the first one.
        const std::string zone = R"({"ZoneID":12,"ShowType":)" + std::to_string(c.showType) +
                                 R"(,"providers":[{"ProviderType":0,"ProviderID":3,"ApiQueryUrl":"/ad/q"},)"
                                 R"({"ProviderType":)" + std::to_string(c.providerType) + R"(,"ProviderID":4}]})";
        node = show(zone, Picture);
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->networkMark() != nullptr, c.marked) << c.providerType;
        if (!c.marked)
            continue;
        const cocos2d::CCRect mark = rectIn(node, node->networkMark());
        EXPECT_NEAR(mark.size.height, 40, 0.01);
        EXPECT_NEAR(mark.size.width, 130, 0.01);
        EXPECT_EQ(mark.origin.y, 0);
        EXPECT_NEAR(mark.origin.x, c.left ? 0 : 600 - 130 - 10, 0.01) << c.showType;
    }
}

TEST_F(AdNode, ATapReportsOneClickWithBothPointsInNodeCoordinates) {
    std::vector<int> events;
    AD::vqadNodeImp* node = show(Zone(R"("ShowType":8)"), Picture);
    ASSERT_NE(node, nullptr);
    // Set after the node is up, so the list holds what the tap causes and not the events of
    // showing the ad.
    node->item()->setEventHandler([&](AD::vqADViewItemInfo*, int type) { events.push_back(type); });
    // Moving the parent makes screen and node coordinates differ: the tap at 400, 300 must be
    // stored as 300, 250.
    parent->setPosition(cocos2d::CCPoint(100, 50));
    harness.touchBegin(cocos2d::CCPoint(400, 300));
    harness.touchEnd(cocos2d::CCPoint(400, 300));
    harness.steps(2);
    EXPECT_EQ(events, std::vector<int>{AD::vqADViewItemInfo::kViewClick});
    EXPECT_EQ(node->item()->clickDownX, 300);
    EXPECT_EQ(node->item()->clickDownY, 250);
    EXPECT_EQ(node->item()->clickUpX, 300);
    EXPECT_EQ(node->item()->clickUpY, 250);
}

TEST_F(AdNode, VideoEventsBecomeTraceStepsAndEachQuartileIsReportedOnce) {
    // Events 1 to 4 give the traces 30 to 33, and event 5 carries progress in percent, with 34, 35
    // and 36 for the quarters. A jump from 20 to 80 reports 36 alone and leaves the skipped
    // quarters out. A new begin lets the quarters be reported again. The three out-of-range values
    // together leave a single 36.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> events;  // event, value
        std::vector<int> traces;
    } cases[] = {
        {"begin, end, pause, resume", {{1, 0}, {2, 0}, {3, 0}, {4, 0}}, {30, 31, 32, 33}},
        {"progress", {{5, 10}, {5, 30}, {5, 55}, {5, 60}, {5, 90}}, {34, 35, 36}},
        {"a jump", {{5, 20}, {5, 80}, {5, 95}}, {36}},
        {"a new run counts again", {{5, 80}, {1, 0}, {5, 30}}, {36, 30, 34}},
        {"out of range", {{5, -5}, {5, 1000}, {5, 1001}}, {36}},
    };
    for (const Case& c : cases) {
        AD::vqadNodeImp* node = show(Zone(R"("ShowType":8)"), Picture);
        ASSERT_NE(node, nullptr);
        // The handler returns true for a known event even when it adds no trace, such as progress
        // of 10.
        for (auto [event, value] : c.events)
            EXPECT_TRUE(node->onMediaEvent(event, value, nullptr)) << c.name;
        EXPECT_EQ(node->item()->videoTraces(), c.traces) << c.name;
        // Event 6 is not one the node knows, and it says so by returning false.
        EXPECT_FALSE(node->onMediaEvent(6, 0, nullptr));
    }
}

}  // namespace
