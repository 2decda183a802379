/*
 * Checks the book detail scene: sale state and countdown, class discount, cart limit, coupons,
 * description, favourite, failed loads and buying. A test builds a product reply, opens the scene
 * for book 501 and waits until the product has arrived. It then taps controls by name and compares
 * the rows, dialogs and recorded requests with what it expects. Requests and dialogs pile up
 * within a test, so loops over several cases compare counts with those taken before the case.
 */
#include "tests/features/bookmall/BookMallFixture.h"

#include "engine/core/CCScene.h"
#include "features/bookmall/detail/vqBookMallDetailScene2.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>


#include <string>
#include <vector>

namespace {

using bookmall_test::BookMallFixture;

// A product reply: the book's members and the reply's other members, as JSON texts.
std::string ProductReply(const std::string& book, const std::string& detail = "{}", const std::string& data = "") {
    // The book's members follow Id and ProductName inside ProductBaseInfo, after a fixed comma, so
    // they must not be empty. The detail is a whole JSON object, and further members land beside
    // it, with a comma added when there are some.
    return R"({"result":0,"data":{"ProductBaseInfo":{"Id":501,"ProductName":"The small fox",)" + book +
           R"(},"DetailInfo":)" + detail + (data.empty() ? "" : "," + data) + "}}";
}

// Opens book 501 with a given reply and finds the rows made from a given template.
class BookDetail : public BookMallFixture {
protected:
    vqBookMallDetailScene2* open(const std::string& reply) {
        // The reply is set before the scene is made and replaces the one of an earlier call, so a
        // test can open several books in turn.
        api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(reply));
        cocos2d::CCScene* scene = vqBookMallDetailScene2::scene(501);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        // The scene carries its screen as user data, which later also tells whether the book is
        // still the running scene.
        auto* screen = static_cast<vqBookMallDetailScene2*>(scene->getUserData());
        // Checked in the frame the product arrives, before a countdown has ticked.
        return harness.stepUntil([&] { return screen->product().Id == 501; }) ? screen : nullptr;
    }
    // The rows of the list by the name of the template they were made of.
    std::vector<CLCBase*> cells(vqBookMallDetailScene2* screen, const char* name) {
        std::vector<CLCBase*> found;
        for (int i = 0; i < screen->list()->GetCellCount(); ++i)
            if (auto* row = CLCBase::AsControl(screen->list()->GetNodeAt(i)); row && row->name == name)
                found.push_back(row);
        return found;
    }
};

TEST_F(BookDetail, SaleStateCountdownAndClassDiscount) {
    // One reply and what the screen must make of it. The discount joins the texts of two labels
    // with a bar; an empty one means that no discount row may be there.
    struct Case {
        const char* book;
        const char* detail;
        const char* data;
        bool onSale;
        size_t countdowns;
        const char* days;
        const char* seconds;
        const char* discount;
    };
    // The time left is EndDate less CreateDate, both from the reply, so the clock of the machine
    // plays no part. A ClassDiscount of 85 on a price of 2000 shows as 8.5 and saves 2000 * 15 /
    // 100 = 300, shown as 3.00; 80 saves 400. The values 0 and 100 here go with no discount row.
    const Case cases[] = {
        // A limited-time offer that ended before the reply was made.
        {R"("Type":0,"RealPrice":2000)", R"({"CreateDate":"2024-05-02 10:00:00","EndDate":"2024-05-01 10:00:00"})",
         R"("ClassDiscount":100)", false, 0, "", "", ""},
        // 90061 seconds left: a day, an hour, a minute and a second.
        {R"("Type":0,"RealPrice":2000)", R"({"CreateDate":"2024-05-01 10:00:00","EndDate":"2024-05-02 11:01:01"})",
         R"("ClassDiscount":0)", true, 1, "01", "01", ""},
        // An offer that ends past the 32-bit seconds of 2038.
        {R"("Type":0,"RealPrice":2000)", R"({"CreateDate":"2037-12-31 00:00:00","EndDate":"2038-02-01 01:01:01"})",
         R"("ClassDiscount":0)", true, 1, "32", "01", ""},
        {R"("Type":1,"RealPrice":2000)", "{}", R"("ClassDiscount":85)", true, 0, "", "", "8.5|save 3.00"},
        {R"("Type":1,"RealPrice":2000)", "{}", R"("ClassDiscount":80)", true, 0, "", "", "8|save 4.00"},
    };
    for (const Case& c : cases) {
        vqBookMallDetailScene2* screen = open(ProductReply(c.book, c.detail, c.data));
        ASSERT_NE(screen, nullptr) << c.detail;
        EXPECT_EQ(screen->isOnSale(), c.onSale) << c.detail;
        const std::vector<CLCBase*> countdowns = cells(screen, "Panel_56_0");
        ASSERT_EQ(countdowns.size(), c.countdowns) << c.detail;
        if (!countdowns.empty()) {
            // Both running offers have one hour and one minute left beyond their days, so these
            // two labels are fixed and the table holds just days and seconds.
            EXPECT_EQ(Text(countdowns[0], "Label_149"), c.days);
            EXPECT_EQ(Text(countdowns[0], "Label_150"), "01");
            EXPECT_EQ(Text(countdowns[0], "Label_151"), "01");
            EXPECT_EQ(Text(countdowns[0], "Label_152"), c.seconds);
            // One second takes the seconds from 01 to 00 without touching the minute.
            harness.advance(1.0f);
            EXPECT_EQ(Text(countdowns[0], "Label_152"), "00") << "a second later";
        }
        ASSERT_TRUE(settle());
        // Several rows share the title template, so one of them reading "Ended" is enough.
        bool ended = false;
        for (CLCBase* title : cells(screen, "Panel_66"))
            ended = ended || Text(title, "Label_69_0") == "Ended";
        EXPECT_EQ(ended, !c.onSale) << c.detail;
        const std::vector<CLCBase*> discounts = cells(screen, "Panel_56");
        EXPECT_EQ(discounts.empty(), std::string(c.discount).empty()) << c.data;
        if (!discounts.empty()) {
            EXPECT_EQ(Text(discounts[0], "Label_57_1") + "|" + Text(discounts[0], "Label_57"), c.discount);
        }
        if (!c.onSale) {
            // The page's own reads may still come in: the add and the count screen are what must not.
            const size_t sent = api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size();
            cocos2d::CCScene* running = harness.director().getRunningScene();
            // Add to cart first, then buy now: for an ended offer neither may send an add, change
            // the running scene or open a box.
            tap("Image_201_0");
            tap("Image_201");
            harness.steps(3);
            EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size(), sent)
                << "an ended offer is not added";
            EXPECT_EQ(harness.director().getRunningScene(), running) << "nor bought";
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        // The book is closed so that the next case opens on the same stack.
        harness.director().popScene();
        harness.step();
    }
}

// With a limit of 2, two copies in the cart refuse all three taps and an empty cart takes two and
// refuses one. A limit of 0 means no limit: all three taps add, even with a stock of 0.
TEST_F(BookDetail, TheCartTakesNoCopyBeyondTheLimit) {
    api.on("POST", "/bookmall/ShoppingCart/AddToShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    struct Case {
        const char* book;
        int inCart;
        size_t added;
    };
    // Taps on add to cart three times.
    const Case cases[] = {
        {R"("Type":1,"Stock":9,"LimitBuyNumber":2)", 2, 0},
        {R"("Type":1,"Stock":9,"LimitBuyNumber":2)", 0, 2},
        {R"("Type":1,"Stock":0,"LimitBuyNumber":0)", 0, 3},
    };
    for (const Case& c : cases) {
        const size_t before = api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size();
        const size_t boxes = dialogs.boxes.size();
        vqBookMallDetailScene2* screen =
            open(ProductReply(c.book, "{}", R"("CountInCart":)" + std::to_string(c.inCart)));
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(settle());
        cocos2d::CCNode* cart = named("CheckBox_92");
        // Taken before the first tap. A pulse changes the size of the box, so the centre is what
        // gets compared, within half a unit.
        const cocos2d::CCRect where = cart->boundingBox();
        for (int i = 0; i < 3; ++i) {
            tap("Image_201_0");
            // Settling after each tap lets the answer come in before the next one; quick taps have
            // a test of their own below.
            ASSERT_TRUE(settle());
        }
        // Each add reaches the server on its own time: wait for the ones expected before counting.
        const auto added = [&] { return api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size() - before; };
        EXPECT_TRUE(harness.stepUntil([&] { return added() >= c.added; })) << c.book;
        // The wait above ends as soon as enough adds were sent, so this extra half second gives
        // one too many the time to show up.
        harness.advance(0.5f);
        EXPECT_NEAR(cart->boundingBox().getMidX(), where.getMidX(), 0.5f) << "the cart button pulses where it stands";
        EXPECT_NEAR(cart->boundingBox().getMidY(), where.getMidY(), 0.5f);
        EXPECT_EQ(added(), c.added) << c.book;
        EXPECT_EQ(dialogs.boxes.size() - boxes, 3 - c.added) << "every refused tap says why: " << c.book;
        if (dialogs.boxes.size() > boxes) {
            EXPECT_EQ(dialogs.boxes.back().text, "limit");
        }
        // The product's own count must follow the adds as well: 0 in the cart and two adds make 2.
        EXPECT_TRUE(harness.stepUntil(
            [&] { return screen->product().CountInCart == c.inCart + static_cast<int>(c.added); }))
            << c.book;
        harness.director().popScene();
        harness.step();
    }
    EXPECT_EQ(vqBookMallDetailScene2::scene(0), nullptr) << "no book";
}

// Taps quicker than the server answers: adds still on their way count toward the limit.
TEST_F(BookDetail, QuickTapsNeverAddBeyondTheLimit) {
    // With the answers held back, the three taps are made before the server has confirmed a single
    // add.
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    api.on("POST", "/bookmall/ShoppingCart/AddToShoppingCart", held);
    vqBookMallDetailScene2* screen = open(ProductReply(R"("Type":1,"Stock":9,"LimitBuyNumber":2)", "{}",
                                                       R"("CountInCart":0)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    const size_t boxes = dialogs.boxes.size();
    for (int i = 0; i < 3; ++i) {
        tap("Image_201_0");
        harness.step();
    }
    // Other requests of the page may come in between: wait for the two adds themselves.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size() >= 2; }));
    // The wait ends at two or more, so the exact count is checked apart to catch a third add.
    EXPECT_EQ(api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").size(), 2u);
    ASSERT_EQ(dialogs.boxes.size() - boxes, 1u) << "the third tap says why";
    EXPECT_EQ(dialogs.boxes.back().text, "limit");
    // Once the answers are let through, the two adds must bring the product's count to 2.
    api.release();
    ASSERT_TRUE(harness.stepUntil([&] { return screen->product().CountInCart == 2; }));
}

TEST_F(BookDetail, CouponsAndDescription) {
    // The answer depends on the price in the request: the book at 2000 gets two coupons, and the
    // later one at 1000 gets one. A single handler thus serves both books of this test.
    api.on("POST", "/coupon/coupon/appproductallcoupon", [](const vqtest::RecordedRequest& request) {
        return vqtest::jsonReply(request.body.find("\"productPrice\":2000") != std::string::npos
                                     ? R"({"data":[{"id":1,"couponType":2,"couponValue":500,"conditionValue":1000,)"
                                       R"("totalNumber":5,"totalReceiveNumber":1,"ralculationValue":2500},)"
                                       R"({"id":2,"couponType":2,"couponValue":1050,"conditionValue":5000}]})"
                                     : R"({"data":[{"id":3,"couponType":2,"couponValue":300,"conditionValue":0}]})");
    });
    // The content is a string that itself holds JSON, hence the escaped quotes. It has a bare
    // number, a picture without a size, a picture of 200 by 100 and a text.
    const std::string content =
        R"("[7,{\"PicType\":1,\"width\":0,\"height\":0,\"PicUrl\":\"x.png\"},)"
        R"({\"PicType\":1,\"width\":200,\"height\":100,\"PicUrl\":\"y.png\"},{\"PicType\":2,\"content\":\"Told well\"}]")";
    vqBookMallDetailScene2* screen =
        open(ProductReply(R"("Type":1,"RealPrice":2000,"OriginalPrice":3000)", R"({"Content":)" + content + "}"));
    ASSERT_NE(screen, nullptr);
    // The coupons come from a request of their own after the product, and the price row is drawn
    // again once they are in, so it is looked up after this wait.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->coupons().size() == 2; }));
    ASSERT_TRUE(settle());
    const std::vector<CLCBase*> prices = cells(screen, "Panel_57_0");
    ASSERT_EQ(prices.size(), 1u) << "the price cell is drawn again, not twice";
    // The first coupon carries a ralculationValue of 2500 against a price of 2000; the difference
    // would be negative and is shown as 0. The label after it shows the plain price, 2000
    // hundredths as 20.
    EXPECT_EQ(Text(prices[0], "Label_58_0"), "P0") << "a coupon above the price leaves 0";
    EXPECT_EQ(Text(prices[0], "Label_58_1"), "P20");
    const std::vector<CLCBase*> coupons = cells(screen, "Panel_31");
    ASSERT_EQ(coupons.size(), 1u);
    // Condition first, then value, both in hundredths: 1000 and 500 read "10 5", and 5000 and 1050
    // read "50 10.50". The cents are kept here, unlike on the cards of the coupon choice.
    EXPECT_EQ(Text(coupons[0]->FindByName("Image_34"), "Label_35"), "C 10 5");
    EXPECT_EQ(Text(coupons[0]->FindByName("Image_34_0"), "Label_35"), "C 50 10.50");
    EXPECT_TRUE(coupons[0]->FindByName("Image_34_0")->isVisible());
    std::vector<cocos2d::CCSize> pictures;
    std::string told;
    // Description rows are told by layoutOrder 8. Panel_53 among them is the text, and the others
    // count as pictures in the order they are listed.
    for (int i = 0; i < screen->list()->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(screen->list()->GetNodeAt(i));
        if (row && row->layoutOrder == 8 && row->name == "Panel_53")
            told = Text(row, "Label_54");
        else if (row && row->layoutOrder == 8)
            pictures.push_back(row->getContentSize());
    }
    ASSERT_EQ(pictures.size(), 2u) << "the element that is no object is skipped";
    EXPECT_EQ(pictures[0].width, 0) << "a picture without a size keeps its own";
    // A picture with a size is stretched to the width of the list and keeps its proportions: 200
    // by 100 makes the height half the width.
    EXPECT_EQ(pictures[1].width, screen->list()->getViewSize().width);
    EXPECT_EQ(pictures[1].height, screen->list()->getViewSize().width / 2);
    EXPECT_EQ(told, "Told well");
    harness.director().popScene();
    harness.step();

    screen = open(ProductReply(R"("Type":1,"RealPrice":1000)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->coupons().size() == 1; }));
    ASSERT_TRUE(settle());
    const std::vector<CLCBase*> one = cells(screen, "Panel_31");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(one[0]->FindByName("Image_34_0")->isVisible()) << "one coupon hides the second slot";
    // Button_3 goes back, after which the running scene no longer carries this screen.
    tap("Button_3");
    harness.steps(2);
    EXPECT_NE(harness.director().getRunningScene()->getUserData(), screen) << "back closes the book";
}

TEST_F(BookDetail, TheFavouriteChangesOnlyWhenTheServerAgrees) {
    // The handler refers to this variable, so setting it to 0 later turns the refusal into consent
    // without registering a new reply.
    int answer = 1;
    api.on("GET", "/bookmall/AddCollection", [&](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(R"({"result":)" + std::to_string(answer) + R"(,"msg":"not now"})");
    });
    vqBookMallDetailScene2* screen = open(ProductReply(R"("Type":1)", "{}", R"("IsCollection":0)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    auto* favourite = dynamic_cast<CLCCheckButton*>(named("CheckBox_130_0"));
    ASSERT_NE(favourite, nullptr);
    // The box may not stay checked on the tap alone. Result 1 brings up a dialog and leaves it
    // off, and the second tap, answered with 0, turns it on.
    tap(favourite);
    ASSERT_TRUE(api.waitForRequests(4));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_FALSE(favourite->checked) << "a refused favourite stays off";
    EXPECT_EQ(api.requestsTo("/bookmall/AddCollection").back().queryValue("productId"), "501");
    answer = 0;
    tap(favourite);
    ASSERT_TRUE(harness.stepUntil([&] { return favourite->checked; }));
}

TEST_F(BookDetail, AFailedProductClosesTheScreenOnOk) {
    // Two ways to fail: a refusal with its own message, and an accepted reply without data, for
    // which the screen supplies the text "no book".
    const char* replies[] = {R"({"result":3,"msg":"gone"})", R"({"result":0})"};
    const char* messages[] = {"gone", "no book"};
    for (size_t i = 0; i < 2; ++i) {
        // Kept to check that Ok leads back to the scene that was running before the book was
        // opened.
        cocos2d::CCScene* below = harness.director().getRunningScene();
        api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(replies[i]));
        cocos2d::CCScene* scene = vqBookMallDetailScene2::scene(501);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        // The box of the first round is still recorded in the second, so the wait is for one more
        // than before.
        const size_t before = dialogs.boxes.size();
        ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > before; })) << replies[i];
        // A refused reply's message is the title of its box.
        EXPECT_EQ(dialogs.boxes.back().title + dialogs.boxes.back().text, messages[i]);
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.steps(2);
        EXPECT_EQ(harness.director().getRunningScene(), below) << replies[i];
    }
}

}  // namespace

namespace {

TEST_F(BookDetail, BuyNowAsksTheQuantityAndThenForAnAddress) {
    // An accepted reply without data stands for a user who has no default address.
    api.on("GET", "/bookmall/GetDefaultUserAddress", vqtest::jsonReply(R"({"result":0})"));
    vqBookMallDetailScene2* screen = open(ProductReply(R"("Type":1,"Stock":9,"LimitBuyNumber":3)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    tap("Image_201");
    ASSERT_NE(named("Panel_156"), nullptr) << "the quantity input shows over the book";
    click(CLCBase::AsControl(named("CheckBox_54")));
    // This tap confirms the quantity, and it is after this that the missing address is reported.
    tap("Panel_156");
    ASSERT_TRUE(api.waitForRequests(4));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "no address");
    // The quantity input is gone and the book is the running scene again, so the purchase went no
    // further.
    EXPECT_EQ(harness.director().getRunningScene()->getUserData(), screen);
}

}  // namespace
