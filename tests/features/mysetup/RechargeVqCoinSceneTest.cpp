// Buying coins against the test's shop: the products placed, the price line, the shop's product check on
// every entry, the order and its hand-over to the payment.
#include "features/mysetup/assets/RechargeVqCoinScene.h"
#include "features/mysetup/vqMySetupScreens.h"

#include "base/vqJson.h"
#include "base/vqUrl.h"
#include "engine/core/CCDirector.h"
#include "testing/RecordingAppEntries.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using TopUp = vqMySetupVqCoinScene::RechargeVqCoinScene;

// A box's position here is the place the tests speak of: place 0 is the first product, and
// checkedBox() returns an index into this array. The names do not sort into that order, so keep
// the sequence. There are nine boxes, though a list of eight products is expected to fill only
// six.
constexpr const char* kBoxes[] = {"CheckBox_13_1",   "CheckBox_13_1_0",   "CheckBox_13_1_1",
                                  "CheckBox_13_1_2", "CheckBox_13_1_0_1", "CheckBox_13_1_1_2",
                                  "CheckBox_13_1_3", "CheckBox_13_1_0_2", "CheckBox_13_1_1_3"};

// Texts the tests compare word for word. A message key left out of this table is expected on the
// page as "@" followed by the key, so adding such a key here changes what those tests see.
constexpr const char* kTopUpTexts =
    R"({"RscStrings":{"charge_price_ex":"%s for %.2f","charge_price_discount_ex":"%s for %.2f, now %.2f",)"
    R"("mysetup_vexcoin_topup":"Buy coins","charge_buy_now":"Buy now"},)"
    R"("MsgStrings":{"msg_feature_not_in_version":"%s: not here"}})";

// The smallest detail that keeps the page open: a disvalue of 1 needs no sell_price beside the
// sale_price.
constexpr const char* kAvailable = R"({"c":200,"v":{"disvalue":1,"sale_price":[{"price_type":1,"money":100}]}})";

// Price counts hundredths and Discount is the percentage still to pay, so 1000 at 80 reads 10.00,
// now 8.00. The name goes into the JSON unescaped and must hold no quotes or backslashes.
std::string product(int id, const std::string& name, int price, int discount = 100) {
    return R"({"Id":)" + std::to_string(id) + R"(,"Name":")" + name + R"(","Price":)" + std::to_string(price) +
           R"(,"Discount":)" + std::to_string(discount) + "}";
}

// Place i gets id 100 + i, 10 * (i + 1) coins and a price of 1000 * (i + 1). Place 2, for example,
// is id 102, "30 coins" for 30.00.
std::string products(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + product(100 + i, std::to_string(10 * (i + 1)) + " coins", 1000 * (i + 1));
    return R"({"c":200,"v":[)" + list + "]}";
}

// One remote call the shop took.
struct ShopCall {
    std::string method;
    std::string params;
};

// Plays the shop for the page: the handler from SetUp() records each call in calls and answers it
// from replies, and the helpers wait on and read that record. Calls pile up for the whole test, so
// tests compare against a count taken beforehand.
class CoinTopUp : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, api, vqtest::SessionUser::pupil(7, "Ada"), kTopUpTexts));
        app.GetAppSwitches().paymentsEnabled = true;
        replies["CoinProductList"] = products(3);
        replies["GetProductDetail"] = kAvailable;
        // The reply is looked up when a call arrives, so a test may change an entry of replies
        // after SetUp() and the next call gets the new one.
        api.on("POST", TopUp::kShopPath, [this](const vqtest::RecordedRequest& request) {
            vqJson envelope;
            // The args field carries URL-encoded JSON in which m is the method and v its
            // parameters. A call without a v object is recorded with empty params.
            envelope.parse(vq_url_decode(request.formValue("args")).c_str());
            ShopCall call{envelope.getString("m", ""), ""};
            if (vqJson* params = envelope.getObject("v", false))
                params->toString(&call.params);
            std::lock_guard<std::mutex> hold(lock);
            calls.push_back(call);
            auto reply = replies.find(call.method);
            // A method with no prepared reply still gets an answer, with code 600 instead of 200,
            // so the page is not left waiting for it.
            return vqtest::jsonReply(reply == replies.end() ? R"({"c":600})" : reply->second);
        });
    }
    // The page for count once the shop has answered both calls of the first entry.
    TopUp* open(int count) {
        cocos2d::CCScene* scene = TopUp::scene(count);
        auto* page = scene ? static_cast<TopUp*>(scene->getUserObject()) : nullptr;
        // Taken before the page is entered, so calls of earlier entries cannot satisfy the wait.
        // With two calls on record, the wait below ends only at four.
        const size_t asked = callCount();
        push(scene);
        EXPECT_TRUE(page && settled(page, asked + 2));
        return page;
    }
    // The shop has taken count calls and the page has their answers.
    bool settled(TopUp* page, size_t count) {
        // Both conditions are needed: the handler counts a call before its answer has travelled
        // back, so the count alone could be reached while the page still shows old data. The page
        // must not be null.
        return harness.stepUntil([&] { return callCount() >= count && !page->IsAsking(); });
    }
    size_t callCount() {
        std::lock_guard<std::mutex> hold(lock);
        return calls.size();
    }
    // Returns a copy, so the caller can index the names without holding the lock.
    std::vector<std::string> methods() {
        std::lock_guard<std::mutex> hold(lock);
        std::vector<std::string> names;
        for (const ShopCall& call : calls)
            names.push_back(call.method);
        return names;
    }
    ShopCall lastCall() {
        std::lock_guard<std::mutex> hold(lock);
        return calls.empty() ? ShopCall{} : calls.back();
    }
    // The shown boxes' labels in place order.
    std::vector<std::string> shownProducts() {
        // Label_11 is looked up inside its own box, because the boxes share that label name.
        std::vector<std::string> labels;
        for (const char* box : kBoxes)
            if (named(box)->isVisible())
                labels.push_back(textOf("Label_11", named(box)));
        return labels;
    }
    // Gives the place of the checked box, -1 for none and -2 for two or more. Once it is -2 it
    // stays so, since only -1 is replaced by a place. Comparing with a place therefore also proves
    // that no other box is checked.
    int checkedBox() {
        int found = -1;
        for (int i = 0; i < 9; ++i)
            if (checked(kBoxes[i]))
                found = found == -1 ? i : -2;
        return found;
    }
    // The parameters of the first call of the method (the two calls of an entry arrive in either order).
    std::string paramsOf(const std::string& method) {
        std::lock_guard<std::mutex> hold(lock);
        for (const ShopCall& call : calls)
            if (call.method == method)
                return call.params;
        // Tells a method that was never called from one called without parameters, which gives an
        // empty string.
        return "<none>";
    }
    std::string lastBox() { return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text; }

    // Guards calls, which the shop's handler appends to while the test body reads it. The helpers
    // take it themselves and it is not recursive, so never call one while holding it.
    std::mutex lock;
    std::map<std::string, std::string> replies;
    std::vector<ShopCall> calls;
};

TEST_F(CoinTopUp, ThePriceLineShowsThePriceAndWhatADiscountLeaves) {
    // A discount of 100 means the full price and uses the shorter line. Half of 199 is 99.5
    // hundredths, and the line must say 0.99, not 1.00.
    struct Case {
        TopUp::Product product;
        const char* line;
    } cases[] = {
        {{1, 600, 100}, "Ten for 6.00"},
        {{1, 1000, 80}, "Ten for 10.00, now 8.00"},
        {{1, 199, 50}, "Ten for 1.99, now 0.99"},
        // Single precision prints 1234567.88.
        {{1, 123456789, 100}, "Ten for 1234567.89"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, TopUp::PriceLine("Ten", c.product)) << c.product.price << " at " << c.product.discount;
}

// The first six products fill the boxes in order; count chooses one and its price line.
TEST_F(CoinTopUp, TheProductsFillTheBoxesAndCountChoosesOne) {
    struct Case {
        const char* why;
        std::string list;
        int count;
        std::vector<std::string> shown;
        int checked;
        const char* line;
    } cases[] = {
        {"eight products show six", products(8), 0,
         {"10 coins", "20 coins", "30 coins", "40 coins", "50 coins", "60 coins"}, 0, "10 coins for 10.00"},
        {"count 2 takes the third", products(3), 2, {"10 coins", "20 coins", "30 coins"}, 2, "30 coins for 30.00"},
        {"a count beyond them takes none", products(3), 3, {"10 coins", "20 coins", "30 coins"}, -1, ""},
        {"a discount", R"({"c":200,"v":[)" + product(5, "Big", 1000, 80) + "]}", 0, {"Big"}, 0,
         "Big for 10.00, now 8.00"},
        {"entries that are no products are skipped", R"({"c":200,"v":[7,null,)" + product(5, "Only", 600) + "]}", 0,
         {"Only"}, 0, "Only for 6.00"},
        {"a refused list places none", R"({"c":500,"msg":"Shop closed"})", 0, {}, -1, ""},
    };
    // All cases run in one fixture, so each sets its list before open(), because the page asks for
    // it on entry, and pops its page at the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        replies["CoinProductList"] = c.list;
        dialogs.boxes.clear();
        ASSERT_NE(open(c.count), nullptr);
        EXPECT_EQ(c.shown, shownProducts());
        EXPECT_EQ(c.checked, checkedBox());
        EXPECT_EQ(c.line, textOf("zzz"));
        EXPECT_EQ("Buy coins", textOf("Top_z"));
        pop();
    }
    // paramsOf() finds the first matching call, so these two lines check the first case's entry.
    // The comparison is exact text, including the order of the keys.
    EXPECT_EQ(paramsOf("CoinProductList"), "{\"v1\":1}");
    EXPECT_EQ(paramsOf("GetProductDetail"), R"({"product_id":62,"show_field":0})");
}

// A tap chooses that product alone and shows its line.
TEST_F(CoinTopUp, ATapChoosesThatProduct) {
    ASSERT_NE(open(0), nullptr);
    tapLater("CheckBox_13_1_1");
    EXPECT_EQ(2, checkedBox());
    EXPECT_EQ("30 coins for 30.00", textOf("zzz"));
    // With three products this box, at place 3, is hidden, so the earlier choice must survive the
    // tap.
    tapLater("CheckBox_13_1_2");
    EXPECT_EQ(2, checkedBox()) << "a hidden box has no product";
}

// The shop's coin product is checked on every entry; without it the page says so and closes.
TEST_F(CoinTopUp, WithoutTheShopsCoinProductThePageCloses) {
    // The cases pin down the rule: a sale price is always needed, and a disvalue of 0.8 needs a
    // sell price as well, while 0 and 1 do without one.
    struct Case {
        const char* why;
        const char* detail;
        bool available;
    } cases[] = {
        {"a sale price", kAvailable, true},
        {"a discount without sell price", R"({"c":200,"v":{"disvalue":0,"sale_price":[{"money":1}]}})", true},
        {"a discount with a sell price",
         R"({"c":200,"v":{"disvalue":0.8,"sale_price":[{"money":1}],"sell_price":[{"money":1}]}})", true},
        {"a real discount needs a sell price", R"({"c":200,"v":{"disvalue":0.8,"sale_price":[{"money":1}]}})",
         false},
        {"no sale price", R"({"c":200,"v":{"disvalue":1,"sale_price":[]}})", false},
        {"no detail", R"({"c":200})", false},
        {"a refusal", R"({"c":500,"msg":"No"})", false},
    };
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        replies["GetProductDetail"] = c.detail;
        dialogs.boxes.clear();
        // Remembered before the page opens, to show later that closing leads back to exactly this
        // scene.
        cocos2d::CCScene* below = director->getRunningScene();
        ASSERT_NE(open(0), nullptr);
        // An available product leaves the page open, so the test pops it. In the other cases
        // pressing Ok closes the page, and a pop here would remove the scene below.
        if (c.available) {
            EXPECT_TRUE(dialogs.boxes.empty());
            pop();
            continue;
        }
        ASSERT_EQ("@mysetup_cant_vqcoin_recharge", lastBox());
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.step();
        EXPECT_EQ(below, director->getRunningScene());
    }
}

// Buying orders the chosen product once and hands the order to the payment with a slot it may write; on
// return the shop's product is checked again.
TEST_F(CoinTopUp, BuyingOrdersTheChosenProductAndOpensThePayment) {
    vqtest::RecordingAppEntries payment({1048});
    replies["VexCoinSubmitOrder"] = R"({"c":200,"v":"PAY-77"})";
    TopUp* page = open(1);
    ASSERT_NE(page, nullptr);
    // Serves as a count and as an index: the next call recorded, the order, lands at
    // calls[before].
    const size_t before = callCount();
    tapLater("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return payment.calls.size() == 1; }));
    EXPECT_EQ("VexCoinSubmitOrder", methods()[before]);
    // Count 1 chose the second product, hence id 101. The lambda keeps the lock just for this
    // read.
    EXPECT_EQ(R"({"ProductId":101,"ProductNumber":1})", [&] {
        std::lock_guard<std::mutex> hold(lock);
        return calls[before].params;
    }());
    const vqAppEntry& entry = payment.calls[0].entry;
    EXPECT_EQ("vqVorinScene::create", entry.entry);
    EXPECT_EQ("PAY-77", entry.text);
    EXPECT_EQ(std::vector<int>{1}, entry.numbers);
    // An ASSERT, since the test writes through this pointer next.
    ASSERT_EQ(&page->paymentStatus, entry.statusSlot);
    EXPECT_EQ(1, page->paymentStatus);
    *entry.statusSlot = 7;
    // Coming back asks for the product detail, so one more call is awaited, not the two of a first
    // entry.
    const size_t paid = callCount();
    pop();
    ASSERT_TRUE(settled(page, paid + 1));
    EXPECT_EQ("GetProductDetail", lastCall().method);
}

// Nothing goes out without a chosen product; an empty order, a refusal or paying switched off opens nothing.
TEST_F(CoinTopUp, WhatDoesNotReachThePayment) {
    vqtest::RecordingAppEntries payment({1048});
    // status is what paymentStatus must hold afterwards. It stays 0 while no usable order came
    // back, but is 1 with paying switched off, because there the order itself succeeded and just
    // the hand-over is refused.
    struct Case {
        const char* why;
        int count;
        const char* order;
        bool payments;
        const char* told;
        int status;
    } cases[] = {
        {"no product chosen", 5, nullptr, true, "@msg_mysetup_please_chose_vqcoin_type", 0},
        {"an empty order", 0, R"({"c":200,"v":""})", true, "", 0},
        {"a refused order", 0, R"({"c":500,"msg":"Sold out"})", true, "Sold out", 0},
        {"paying switched off", 0, R"({"c":200,"v":"PAY-1"})", false, "@vorin_nopay_on_other_platform", 1},
    };
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        app.GetAppSwitches().paymentsEnabled = c.payments;
        // Without a chosen product no order goes out, so that case needs no reply.
        if (c.order)
            replies["VexCoinSubmitOrder"] = c.order;
        TopUp* page = open(c.count);
        ASSERT_NE(page, nullptr);
        // Cleared after the entry, so that any box found below comes from the tap.
        dialogs.boxes.clear();
        const size_t before = callCount();
        tapLater("Button_39_0");
        if (c.order)
            ASSERT_TRUE(settled(page, before + 1));
        else
            EXPECT_EQ(before, callCount());
        harness.step();
        // A refusal names the server's message as the failure box's title.
        const std::string told = dialogs.boxes.empty() ? "" : dialogs.boxes.back().text + dialogs.boxes.back().title;
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        EXPECT_TRUE(payment.calls.empty());
        EXPECT_EQ(page, director->getRunningScene()->getUserObject());
        EXPECT_EQ(c.status, page->paymentStatus);
        pop();
    }
}

// App 1048's "payvexcoin" opens the top-up on the link's product place; a count out of range opens nothing.
TEST_F(CoinTopUp, TheLinkOpensTheTopUpOnItsProduct) {
    vqMySetupScreens screens;
    // The last argument holds the link's numbers, and the first is the product's place counted
    // from 0. A place of -1 must give no scene at all, while 1 must arrive in the page's count.
    EXPECT_EQ(nullptr, screens.CreatePaymentEntryScene("vqMySetupVqCoinScene::RechargeVqCoinScene::scene", {-1}));
    cocos2d::CCScene* scene =
        screens.CreatePaymentEntryScene("vqMySetupVqCoinScene::RechargeVqCoinScene::scene", {1});
    ASSERT_NE(scene, nullptr);
    auto* page = dynamic_cast<TopUp*>(scene->getUserObject());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(1, page->count);
}

}  // namespace
