/*
 * Tests the shopping cart screen with scripted replies for loading, changing and removing lines.
 * Line() and Lines() build the reply JSON, open() serves it and pushes the screen, and loaded()
 * waits until the running request is done. Clicks go to the real boxes in the cells, found by
 * product and SKU, and the results are read from the cart's lines, its shown texts and the
 * recorded requests. Most checks guard one rule: the cart changes after the server agrees, and a
 * cell acts on its own line even when lines are added or removed.
 */
#include "GoodsMallFixture.h"

#include "features/mall/goods/vqMallShoppingTrolleyScene.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

namespace goods_test {
namespace {

// A cart line of product p and SKU p*10 with the quantity and price parts (type, amount).
std::string Line(int p, int quantity, const std::vector<std::pair<int, int>>& prices = {{1, 1000}}) {
    // Amounts of currency type 1 are in cents and shown as yuan, so the default 1000 reads "10.00
    // yuan". Type 2 is shown as coins without division.
    std::string parts;
    for (size_t i = 0; i < prices.size(); ++i)
        parts += (i ? "," : "") + std::string(R"({"CurrencyType":)") + std::to_string(prices[i].first) +
                 R"(,"PayMoney":)" + std::to_string(prices[i].second) + R"(,"State":1})";
    return R"({"ProductName":"Product )" + std::to_string(p) + R"(","ProductId":)" + std::to_string(p) +
           R"(,"SkuId":)" + std::to_string(p * 10) + R"(,"Quantity":)" + std::to_string(quantity) +
           R"(,"MarketPrice":1500,"PayCurrency":[)" + parts + "]}";
}

// A whole successful reply with the products first to first + count - 1, one of each: Lines(7, 2)
// holds products 7 and 8.
std::string Lines(int first, int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + Line(first + i, 1);
    return R"({"result":0,"data":[)" + list + "]}";
}

class MallCart : public GoodsMallFixture {
protected:
    void SetUp() override {
        GoodsMallFixture::SetUp();
        // Updates and removals succeed unless a test sets another reply for the same path, which
        // then takes the place of this one.
        mall.on("POST", "/mall/ShoppingCart/UpdateShoppingCart", vqtest::jsonReply(R"({"result":0})"));
        mall.on("POST", "/mall/ShoppingCart/RemoveShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    }
    vqMallShoppingTrolleyScene* open(const std::string& firstPage) {
        // firstPage is captured by value because the handler runs on later frames, when the
        // caller's temporary string is gone. Any page other than 1 brings products 7 and 8, which
        // follow a first page of Lines(1, 6) without a gap.
        mall.on("POST", "/mall/ShoppingCart/GetUserShoppingCart", [firstPage](const vqtest::RecordedRequest& request) {
            return vqtest::jsonReply(request.queryValue("pageIndex") == "1" ? firstPage : Lines(7, 2));
        });
        cart = push(vqMallShoppingTrolleyScene::create());
        EXPECT_TRUE(loaded());
        return cart;
    }
    // Call it once a request has begun; with none running the condition already holds and the wait
    // ends at once. The two extra frames let the list settle before cells are read.
    bool loaded() {
        const bool done = harness.stepUntil([&] { return !cart->IsLoading(); });
        harness.steps(2);
        return done;
    }
    // Finds a control in the cell of a product, whose SKU is always ten times its id here.
    // CheckBox_55 selects the line, CheckBox_53 is the minus and CheckBox_54 the plus. The result
    // is null when the line has no cell, as after a removal.
    CLCCheckButton* box(int product, const char* name = "CheckBox_55") {
        CLCBase* cell = cart->CellOf({product, product * 10});
        return cell ? FindChildAs<CLCCheckButton>(cell, name) : nullptr;
    }
    // Reads the product ids from the list nodes themselves, not from the cart's lines, so a cell
    // left behind or missing shows up. Nodes whose keepTopDistance is -1 are passed over.
    std::vector<int> shownProducts() {
        std::vector<int> ids;
        for (int i = 0; cart->GetList()->GetNodeAt(i); ++i)
            if (auto* cell = dynamic_cast<CLCBase*>(cart->GetList()->GetNodeAt(i)); cell && cell->keepTopDistance != -1)
                ids.push_back(cell->layoutSubOrder);
        return ids;
    }
    // A control that does not exist counts as not visible too.
    bool visible(const char* name) { return named(name) && named(name)->isVisible(); }
    vqMallShoppingTrolleyScene* cart = nullptr;
};

// A full page keeps paging on; the next page follows the first without repeats; a reply without lines shows
// the empty cart and ends paging.
TEST_F(MallCart, LinesComePageByPageAndNoDataShowsTheEmptyCart) {
    // Six lines fill a page, as the pageSize of 6 below shows. The second page brings two, so it
    // is short and paging ends after it.
    open(Lines(1, 6));
    EXPECT_TRUE(cart->IsPaging());
    cart->onListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/GetUserShoppingCart").size(), 2u);
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/GetUserShoppingCart").back().queryValue("pageIndex"), "2");
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/GetUserShoppingCart").back().queryValue("pageSize"), "6");
    EXPECT_EQ(shownProducts(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(cart->IsPaging());
    EXPECT_EQ(cart->GetTotalText(), "0.00 yuan");
    // The first cart leaves the stack before the second opens, so lookups by name find the
    // controls of the new one.
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.steps(2);
    open(R"({"result":0})");
    EXPECT_TRUE(visible("kong"));
    EXPECT_FALSE(visible("man"));
    EXPECT_FALSE(visible("Button_52"));
    EXPECT_FALSE(cart->IsPaging());
}

TEST_F(MallCart, TheTotalCountsTheSelectedLinesPerCurrency) {
    // Two of product 1 make 20.00 yuan; three of product 2 make 15.00 yuan and 60 coins, together
    // "35.00 yuan+60 coins". Product 3 is never selected and adds nothing. A currency whose sum is
    // gone drops out of the text.
    open(R"({"result":0,"data":[)" + Line(1, 2) + "," + Line(2, 3, {{1, 500}, {2, 20}}) + "," + Line(3, 1) + "]}");
    click(box(1));
    click(box(2));
    EXPECT_EQ(cart->GetTotalText(), "35.00 yuan+60 coins");
    click(box(2));
    EXPECT_EQ(cart->GetTotalText(), "20.00 yuan");
}

// A step is shown after its reply; the minus box is off at 1 and on from 2.
TEST_F(MallCart, PlusThenMinusReturnsToOneWithTheMinusOff) {
    open(R"({"result":0,"data":[)" + Line(1, 1) + "]}");
    EXPECT_FALSE(box(1, "CheckBox_53")->checked);
    // At quantity 1 the minus must not even ask the server; the frames after the click give a
    // wrong request time to be recorded.
    click(box(1, "CheckBox_53"));
    harness.steps(3);
    EXPECT_TRUE(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").empty());
    click(box(1, "CheckBox_54"));
    EXPECT_EQ(cart->GetLines()[0].Quantity, 1) << "nothing changes before the reply";
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").size(), 1u);
    // The request carries the step, not the new quantity.
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").back().queryValue("increment"), "1");
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").back().queryValue("skuId"), "10");
    EXPECT_EQ(cart->GetLines()[0].Quantity, 2);
    EXPECT_TRUE(box(1, "CheckBox_53")->checked);
    EXPECT_EQ(shown(cart->CellOf({1, 10}), "Label_66_0"), "20.00 yuan");
    click(box(1, "CheckBox_53"));
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").size(), 2u);
    EXPECT_EQ(cart->GetLines()[0].Quantity, 1);
    EXPECT_FALSE(box(1, "CheckBox_53")->checked);
}

TEST_F(MallCart, SelectAllStaysCheckedUntilEveryLineIsUnchecked) {
    open(R"({"result":0,"data":[)" + Line(1, 1) + "," + Line(2, 1) + "]}");
    auto* all = dynamic_cast<CLCCheckButton*>(named("CheckBox_533"));
    ASSERT_TRUE(all);
    click(all);
    EXPECT_TRUE(box(1)->checked && box(2)->checked);
    EXPECT_EQ(shown(dynamic_cast<CLCBase*>(named("Panel_400")), "Label_27"), "Settle(2)");
    // One of two lines is still selected, so the select-all box stays checked; it clears with the
    // last one.
    click(box(1));
    EXPECT_TRUE(all->checked);
    click(box(2));
    EXPECT_FALSE(all->checked);
    cart->onSettleTapped();
    harness.steps(2);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Select something");
}

// A refused removal removes nothing; the next removes only its own lines; the last line gone leaves the
// empty cart without edit buttons.
TEST_F(MallCart, RemovalsTakeOnlyTheLinesOfTheRequestThatSucceeded) {
    open(R"({"result":0,"data":[)" + Line(1, 1) + "," + Line(2, 1) + "," + Line(3, 1) + "]}");
    click(dynamic_cast<CLCBase*>(named("Button_52")));
    ASSERT_TRUE(cart->IsEditing());
    // Nothing is selected yet, so the delete ends in a dialog. That is also why the refused
    // request further down is counted as the first.
    cart->onDeleteTapped();
    harness.steps(2);
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Select to delete");
    mall.on("POST", "/mall/ShoppingCart/RemoveShoppingCart", vqtest::jsonReply(R"({"result":3,"msg":"busy"})"));
    click(box(1));
    cart->onDeleteTapped();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/RemoveShoppingCart").size(), 1u);
    EXPECT_EQ(shownProducts(), (std::vector<int>{1, 2, 3}));
    mall.on("POST", "/mall/ShoppingCart/RemoveShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    click(box(1));
    click(box(2));
    cart->onDeleteTapped();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/RemoveShoppingCart").size(), 2u);
    vqJson body;
    ASSERT_TRUE(body.parse(mall.requestsTo("/mall/ShoppingCart/RemoveShoppingCart").back().body.c_str()));
    // The empty name reads the root: the body is a bare JSON array of the lines to remove.
    ASSERT_TRUE(body.getArray(""));
    EXPECT_EQ(body.getArray("")->size(), 1u);
    EXPECT_EQ(shownProducts(), (std::vector<int>{1, 3}));
    ASSERT_EQ(cart->GetLines().size(), 2u);
    // The lines moved up: each box still acts on its own line.
    click(dynamic_cast<CLCBase*>(named("Button_52_0")));
    // Product 3 was the third line and is now at index 1. A cell that kept its old index would
    // select the wrong line or none.
    click(box(3));
    EXPECT_TRUE(cart->GetLines()[1].selected);
    EXPECT_FALSE(cart->GetLines()[0].selected);
    click(dynamic_cast<CLCBase*>(named("Button_52")));
    click(box(1));
    click(box(3));
    cart->onDeleteTapped();
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/RemoveShoppingCart").size(), 3u);
    EXPECT_TRUE(cart->GetLines().empty());
    EXPECT_TRUE(visible("kong"));
    EXPECT_FALSE(visible("Button_52"));
    EXPECT_FALSE(visible("Button_52_0"));
    EXPECT_TRUE(visible("Panel_40"));
}

// A second page makes the lines grow: the first page's boxes and steppers still act on their own lines.
TEST_F(MallCart, AnAppendedPageLeavesEveryCellOnItsOwnLine) {
    open(Lines(1, 6));
    cart->onListEvent(CListView::kShowNext, nullptr, nullptr, nullptr);
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/GetUserShoppingCart").size(), 2u);
    ASSERT_EQ(cart->GetLines().size(), 8u);
    // Product 2 came with the first page and stays at index 1 among the eight lines. Its box and
    // its plus are both tried, since each has to find the line again after the lines have grown.
    click(box(2));
    EXPECT_TRUE(cart->GetLines()[1].selected);
    click(box(2, "CheckBox_54"));
    ASSERT_TRUE(loaded());
    ASSERT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").size(), 1u);
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/UpdateShoppingCart").back().queryValue("productId"), "2");
    EXPECT_EQ(cart->GetLines()[1].Quantity, 2);
}

}  // namespace
}  // namespace goods_test
