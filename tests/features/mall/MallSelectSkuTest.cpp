/*
 * Opens the SKU panel over a product's detail scene, fed by a canned reply, and checks its button
 * rows, the choice, the quantity and the confirmation. A test builds the reply with Named and
 * hands it to open, which waits for the product to load before it brings up the panel in the
 * wanted mode. The tests then click the panel's buttons and compare its state with the detail's,
 * because each scene answers for its own choice and quantity.
 */
#include "GoodsMallFixture.h"

#include "features/mall/goods/vqMallCommodityDetailScene.h"
#include "features/mall/goods/vqMallSelectSkuScene.h"
#include "ui/widgets/controls/CLCCheckButton.h"

namespace goods_test {
namespace {

// A product whose SKUs carry the given names, all in stock.
std::string Named(const std::vector<std::string>& names) {
    // Names go into the JSON unescaped: a double quote in one would break the reply, while
    // "Red\\t" reaches the parser as a JSON tab escape.
    std::string skus;
    for (size_t i = 0; i < names.size(); ++i)
        skus += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(90 + i) + R"(,"SkuName":")" + names[i] +
                R"(","Stock":5,"PayCurrencys":[{"CurrencyType":1,"PayMoney":100,"State":1}]})";
    return R"({"result":0,"data":{"Id":9,"ProductName":"Cards","ProductSkus":[)" + skus + "]}}";
}

class MallSkuPanel : public GoodsMallFixture {
protected:
    // The detail of the product, and the panel it opens in that mode.
    vqMallSelectSkuScene* open(const std::string& reply, int mode) {
        // Registered before the scene exists, so its product request finds this reply.
        mall.on("POST", "/mall/Product/GetProductInfo", vqtest::jsonReply(reply));
        cocos2d::CCScene* scene = vqMallCommodityDetailScene::scene(vqMallCommodityDetailScene::kGoodsMode, 9);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        detail = static_cast<vqMallCommodityDetailScene*>(scene->getUserData());
        // The product arrives over HTTP some frames later, and the panel needs its SKUs. EXPECT is
        // used because ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(harness.stepUntil([&] { return !detail->GetProduct().Skus.empty(); }));
        if (mode == vqMallSelectSkuScene::kBuy)
            detail->buyNow();
        else if (mode == vqMallSelectSkuScene::kAddToCart)
            detail->addToCart();
        else
            tap("Panel_66_0");
        harness.steps(2);
        // Null when the panel did not become the current scene, so callers assert the result
        // before using it.
        return dynamic_cast<vqMallSelectSkuScene*>(CEasyScene::GetCurrentScene());
    }
    // The SKU buttons of each row, by the rows' order.
    static std::vector<size_t> buttonsPerRow(vqMallSelectSkuScene* panel) {
        std::vector<size_t> rows;
        // Ends at the first index without a node; list entries that are not SKU rows are skipped,
        // not counted as zero.
        for (int i = 0; panel->GetList()->GetNodeAt(i); ++i) {
            auto* row = dynamic_cast<CLCBase*>(panel->GetList()->GetNodeAt(i));
            if (!row || row->name != "Panel_95_0_0")
                continue;
            size_t count = 0;
            // Adds 1 for each button whose direct parent is this row.
            for (CLCCheckButton* button : panel->GetSkuButtons())
                count += button->getParent() == row;
            rows.push_back(count);
        }
        return rows;
    }
    // Set anew by each open; a plain pointer that does not keep the scene alive.
    vqMallCommodityDetailScene* detail = nullptr;
};

TEST_F(MallSkuPanel, ButtonsFillRowsAndALongNameGetsARowOfItsOwn) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        std::vector<size_t> rows;
        std::string firstName;
    };
    // In the wide case "Blue" does not go back up to join "Red", although both are short: the
    // order of the SKUs is kept, giving {1, 1, 1}.
    const Case cases[] = {
        {"one SKU: only the quantity", {"Only"}, {}, "Only"},
        {"short names share a row", {"Red", "Blue", "Green"}, {3}, "Red"},
        {"a name wider than a row alone", {"Red", std::string(80, 'W'), "Blue"}, {1, 1, 1}, "Red"},
        {"names are trimmed", {"  Red\\t", "Blue"}, {2}, "Red"},
    };
    for (const Case& c : cases) {
        vqMallSelectSkuScene* panel = open(Named(c.names), vqMallSelectSkuScene::kChoose);
        ASSERT_TRUE(panel) << c.what;
        EXPECT_EQ(buttonsPerRow(panel), c.rows) << c.what;
        // A single SKU gets no button at all, so the expected count is 0 and not 1.
        EXPECT_EQ(panel->GetSkuButtons().size(), c.names.size() > 1 ? c.names.size() : 0u) << c.what;
        EXPECT_TRUE(named("Label_65")) << c.what;
        // Read from the detail, which shows that the trimming is already done in the product and
        // not just on the button.
        EXPECT_EQ(detail->GetProduct().Skus[0].SkuName, c.firstName) << c.what;
        // One pop for the panel and one for the detail, so the next case starts from the same
        // stack.
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// Tapping the chosen SKU again leaves none chosen here and in the detail; the confirmation then asks for one.
TEST_F(MallSkuPanel, TheChosenSkuTappedAgainLeavesNoneChosen) {
    vqMallSelectSkuScene* panel = open(Named({"Red", "Blue"}), vqMallSelectSkuScene::kAddToCart);
    ASSERT_TRUE(panel);
    click(panel->GetSkuButtons()[0]);
    // Compares addresses: the detail's choice points into its own product's list, it is not a
    // copy.
    EXPECT_EQ(detail->GetSelectedSku(), &detail->GetProduct().Skus[0]);
    EXPECT_TRUE(panel->GetSkuButtons()[0]->checked);
    click(panel->GetSkuButtons()[0]);
    EXPECT_EQ(panel->GetSelectedSku(), nullptr);
    EXPECT_EQ(detail->GetSelectedSku(), nullptr);
    EXPECT_FALSE(panel->GetSkuButtons()[0]->checked);
    panel->onConfirm();
    harness.steps(3);
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ(dialogs.boxes.back().text, "Choose a kind");
    EXPECT_TRUE(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").empty());
}

// The quantity never goes below 1, and a change without a chosen SKU is not told to the detail.
TEST_F(MallSkuPanel, TheQuantityStaysAtLeastOneAndIsToldOnlyWithASku) {
    vqMallSelectSkuScene* panel = open(Named({"Red", "Blue"}), vqMallSelectSkuScene::kChoose);
    ASSERT_TRUE(panel);
    auto* minus = dynamic_cast<CLCCheckButton*>(named("CheckBox_53"));
    auto* plus = dynamic_cast<CLCCheckButton*>(named("CheckBox_54"));
    ASSERT_TRUE(minus && plus);
    // The minus button is checked only while there is something to take off: unchecked at 1,
    // checked at 2.
    EXPECT_FALSE(minus->checked);
    click(minus);
    EXPECT_EQ(panel->GetQuantity(), 1);
    click(plus);
    EXPECT_EQ(panel->GetQuantity(), 2);
    EXPECT_TRUE(minus->checked);
    EXPECT_EQ(detail->GetQuantity(), 1) << "no SKU chosen: the detail is not told";
    // With a SKU chosen the changes reach the detail: minus takes the panel from 2 to 1, then plus
    // brings both to 2.
    click(panel->GetSkuButtons()[1]);
    click(minus);
    EXPECT_EQ(panel->GetQuantity(), 1);
    EXPECT_FALSE(minus->checked);
    EXPECT_EQ(detail->GetQuantity(), 1);
    click(plus);
    EXPECT_EQ(detail->GetQuantity(), 2);
}

// Buying sends nothing and leaves the panel open, with or without a choice.
TEST_F(MallSkuPanel, TheBuyConfirmationSendsNothing) {
    vqMallSelectSkuScene* panel = open(Named({"Red", "Blue"}), vqMallSelectSkuScene::kBuy);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(named("Panel_98"));
    click(panel->GetSkuButtons()[0]);
    panel->onConfirm();
    tap("Panel_126_0");
    harness.steps(3);
    // The same pointer, so the panel was neither closed nor replaced by a new one.
    EXPECT_EQ(CEasyScene::GetCurrentScene(), panel);
    EXPECT_EQ(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").size(), 0u);
    EXPECT_TRUE(dialogs.boxes.empty());
}

}  // namespace
}  // namespace goods_test
