/*
 * Checks how ad data from outside becomes a view item. A service reply fills an item from its
 * first ad, a description is read straight into an item, and the item itself decides whether its
 * landing address may be opened. The items are reference counted, so each test releases the ones
 * it makes.
 */
#include "base/vqJson.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADVqzoProvider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AdOwnServiceReply, TakesTheFirstAdOnlyFromANonEmptyArrayOfObjects) {
    for (const char* noAd :
         {R"({"data":[]})", R"({"data":{"ID":"a"}})", R"({"data":["a"]})", R"({"result":0})"}) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(noAd));
        AD::vqADViewItemInfo* item = new AD::vqADViewItemInfo(1, 1, 1);
        EXPECT_FALSE(AD::vqADVqzoProvider::parseResponse(&reply, item)) << noAd;
        item->release();
    }
    // A null reply is refused before the item is touched, so a null item does no harm here.
    EXPECT_FALSE(AD::vqADVqzoProvider::parseResponse(nullptr, nullptr));
}

TEST(AdOwnServiceReply, ReadsTheAdWithItsLandingPageAndOpensInsideWithoutAnUrlType) {
    vqJson reply;
    ASSERT_TRUE(reply.parse(R"({"data":[{"ID":"ad-7","MainImage":"http://127.0.0.1/a.png","Title":"Week",
                                         "URL":"http://127.0.0.1/page","LandingUrl":"ignored"},{"ID":"ad-8"}]})"));
    AD::vqADViewItemInfo* item = new AD::vqADViewItemInfo(1, 1, 1);
    // A value other than 0 is set first, so the 0 below shows that the reply's reading wrote it.
    item->urlType = 5;
    ASSERT_TRUE(AD::vqADVqzoProvider::parseResponse(&reply, item));
    EXPECT_EQ(item->adId, "ad-7");
    EXPECT_EQ(item->mainImage, "http://127.0.0.1/a.png");
    EXPECT_EQ(item->title, "Week");
    // URL wins over LandingUrl when a reply carries both.
    EXPECT_EQ(item->landingUrl, "http://127.0.0.1/page");
    EXPECT_EQ(item->urlType, 0);
    item->release();
}

TEST(AdItemDescription, LeavesOutTextsOfOutsideDataThatAreTooLong) {
    const std::string huge(1 << 20, 'x');
    vqJson description;
    description.setStdString("Title", huge);
    description.setString("MainImage", "http://127.0.0.1/a.png");
    AD::vqADViewItemInfo* item = new AD::vqADViewItemInfo(1, 1, 1);
    ASSERT_TRUE(item->parse(&description));
    // The text of 1048576 characters is dropped whole while the picture is kept and the parse
    // still succeeds.
    EXPECT_EQ(item->title, "");
    EXPECT_EQ(item->mainImage, "http://127.0.0.1/a.png");
    // Read from a description, an absent type stays -1; the service reply turns it into 0.
    EXPECT_EQ(item->urlType, -1);
    item->release();
}

// Landing pages come from ad data: only web pages are handed to the app dispatch.
TEST(AdItemLanding, OpensOnlyWebPages) {
    // An accepted address comes back unchanged and a refused one as an empty text. The scheme must
    // start at the first character, so a leading space is enough to refuse a web address.
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1/page", true},
        {"https://127.0.0.1/page?a=1", true},
        {"file:///etc/passwd", false},
        {"open://calc", false},
        {"vqstudent://vqapp?appid=1", false},
        {"javascript:alert(1)", false},
        {"", false},
        {" http://127.0.0.1/", false},
    };
    AD::vqADViewItemInfo* item = new AD::vqADViewItemInfo(1, 1, 1);
    for (const Case& c : cases) {
        item->landingUrl = c.url;
        EXPECT_EQ(item->landingTarget(), c.opens ? c.url : "") << c.url;
    }
    item->release();
}

}  // namespace
