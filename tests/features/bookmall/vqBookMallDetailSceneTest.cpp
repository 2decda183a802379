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
    return R"({"result":0,"data":{"ProductBaseInfo":{"Id":501,"ProductName":"The small fox",)" + book +
           R"(},"DetailInfo":)" + detail + (data.empty() ? "" : "," + data) + "}}";
}

class BookDetail : public BookMallFixture {
protected:
    vqBookMallDetailScene2* open(const std::string& reply) {
        api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(reply));
        cocos2d::CCScene* scene = vqBookMallDetailScene2::scene(501);
        if (scene == nullptr)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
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
    const Case cases[] = {
        // A limited-time offer that ended before the reply was made.
        {R"("Type":0,"RealPrice":2000)", R"({"CreateDate":"2024-05-02 10:00:00","EndDate":"2024-05-01 10:00:00"})",
         R"("ClassDiscount":100)", false, 0, "", "", ""},
        // 90061 seconds left: a day, an hour, a minute and a second.
        {R"("Type":0,"RealPrice":2000)", R"({"CreateDate":"2024-05-01 10:00:00","EndDate":"2024-05-02 11:01:01"})",
         R"("ClassDiscount":0)", true, 1, "01", "01", ""},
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
            EXPECT_EQ(Text(countdowns[0], "Label_149"), c.days);
            EXPECT_EQ(Text(countdowns[0], "Label_150"), "01");
            EXPECT_EQ(Text(countdowns[0], "Label_151"), "01");
            EXPECT_EQ(Text(countdowns[0], "Label_152"), c.seconds);
            harness.advance(1.0f);
            EXPECT_EQ(Text(countdowns[0], "Label_152"), "00") << "a second later";
        }
        ASSERT_TRUE(settle());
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
            const size_t sent = api.requests().size();
            tap("Image_201_0");
            tap("Image_201");
            harness.steps(3);
            EXPECT_EQ(api.requests().size(), sent) << "an ended offer is neither added nor bought";
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        harness.director().popScene();
        harness.step();
    }
}

TEST_F(BookDetail, TheCartTakesNoCopyBeyondTheLimit) {
    api.on("POST", "/bookmall/ShoppingCart/AddToShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    vqBookMallDetailScene2* screen = open(ProductReply(R"("Type":1,"Stock":9,"LimitBuyNumber":2)", "{}",
                                                       R"("CountInCart":2)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    tap("Image_201_0");
    harness.steps(3);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes.back().text, "limit");
    EXPECT_TRUE(api.requestsTo("/bookmall/ShoppingCart/AddToShoppingCart").empty());
}

TEST_F(BookDetail, TheFavouriteChangesOnlyWhenTheServerAgrees) {
    int answer = 1;
    api.on("GET", "/bookmall/AddCollection", [&](const vqtest::RecordedRequest&) {
        return vqtest::jsonReply(R"({"result":)" + std::to_string(answer) + R"(,"msg":"not now"})");
    });
    vqBookMallDetailScene2* screen = open(ProductReply(R"("Type":1)", "{}", R"("IsCollection":0)"));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(settle());
    auto* favourite = dynamic_cast<CLCCheckButton*>(named("CheckBox_130_0"));
    ASSERT_NE(favourite, nullptr);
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
    const char* replies[] = {R"({"result":3,"msg":"gone"})", R"({"result":0})"};
    const char* messages[] = {"gone", "no book"};
    for (size_t i = 0; i < 2; ++i) {
        cocos2d::CCScene* below = harness.director().getRunningScene();
        api.on("GET", "/bookmall/GetProductInfo", vqtest::jsonReply(replies[i]));
        cocos2d::CCScene* scene = vqBookMallDetailScene2::scene(501);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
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
