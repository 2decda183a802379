/*
 * Tests the detail screen of one product and the panel in which a SKU and a quantity are chosen.
 * Detail() builds the server reply from pairs of stock and price, open() serves it and returns the
 * loaded screen, and the tests look up the screen's rows by panel name. The chosen SKU and the
 * quantity belong to the detail screen: the panel changes them there, the price and choice rows
 * show them, and the add-to-cart request sends them. Phone recharge uses the same screen with
 * another service and without a cart.
 */
#include "GoodsMallFixture.h"

#include "features/mall/goods/vqMallCommodityDetailScene.h"
#include "features/mall/goods/vqMallSelectSkuScene.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"

namespace goods_test {
namespace {

// A product with the SKUs (stock, money in cents), three pictures, a description and two properties.
std::string Detail(const std::vector<std::pair<int, int>>& skus) {
    // Product() gives a closed JSON object. Its last brace is taken off so that pictures,
    // description and properties can be added, and the final "}}" closes the product and the
    // reply. The description is JSON inside a string, hence the escaped quotes.
    std::string product = Product(8, skus);
    product.pop_back();
    return R"({"result":0,"data":)" + product +
           R"(,"ProductPics":[{"PicUrl":"http://127.0.0.1:1/a.png"},{"PicUrl":"http://127.0.0.1:1/b.png"},)"
           R"({"PicUrl":"http://127.0.0.1:1/c.png"}],"ProductDes":"{\"list\":[{\"type\":1,\"text\":\"Good pens\"}]}",)"
           R"("properties":[{"PropertyName":"Nib","PropertyValue":"Steel"},{"PropertyName":"Ink","PropertyValue":"Blue"}]}})";
}

class MallDetail : public GoodsMallFixture {
protected:
    void SetUp() override {
        GoodsMallFixture::SetUp();
        mall.on("POST", "/mall/ShoppingCart/AddToShoppingCart", vqtest::jsonReply(R"({"result":0})"));
    }
    // Opens product 8 and returns null when no scene is made. The mode picks the service whose
    // reply is set, and this comes before the scene exists because the screen loads by itself. The
    // first list row shows that the reply was handled; the wait's result is not checked, so a
    // reply that never arrives shows up in the later expectations.
    vqMallCommodityDetailScene* open(const std::string& reply, int mode = vqMallCommodityDetailScene::kGoodsMode) {
        mall.on("POST", mode == 0 ? "/mall/Product/GetProductInfo" : "/phrecharge/Product/GetProduct",
                vqtest::jsonReply(reply));
        cocos2d::CCScene* scene = vqMallCommodityDetailScene::scene(mode, 8);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.steps(2);
        auto* detail = static_cast<vqMallCommodityDetailScene*>(scene->getUserData());
        harness.stepUntil([&] { return detail->GetList()->GetNodeAt(0) != nullptr; });
        harness.steps(2);
        return detail;
    }
    // The first row with that panel name, or null. The tests use null as an answer of its own: a
    // product without stock has no choice row.
    CLCBase* block(vqMallCommodityDetailScene* detail, const char* name) {
        for (int i = 0; detail->GetList()->GetNodeAt(i); ++i)
            if (auto* row = dynamic_cast<CLCBase*>(detail->GetList()->GetNodeAt(i)); row && row->name == name)
                return row;
        return nullptr;
    }
    // The orders of the rows that are shown.
    static std::vector<int> shownOrders(CListView* list) {
        // Both tab contents stay in the list and one is hidden, so finding a row is not enough and
        // the cell has to be asked. Orders below 10 belong to the rows above the tabs; 10 is the
        // description and 11 the properties.
        std::vector<int> orders;
        for (int i = 0; i < list->GetCellCount(); ++i)
            if (!list->IsCellHidden(list->GetCellAt(i)->GetData()))
                if (auto* row = dynamic_cast<CLCBase*>(list->GetNodeAt(i)); row && row->layoutOrder >= 10)
                    orders.push_back(row->layoutOrder);
        return orders;
    }
    // Null unless the SKU panel is the current scene, so it also tells whether the panel is open.
    vqMallSelectSkuScene* panel() { return dynamic_cast<vqMallSelectSkuScene*>(CEasyScene::GetCurrentScene()); }
    // A missing bar reads as "hidden" as well.
    std::string bar(const char* name) {
        return named(name) && named(name)->isVisible() ? "shown" : "hidden";
    }
};

TEST_F(MallDetail, SkuRulesOfTheOpenedProduct) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> skus;
        bool chosen;
        const char* price;
        const char* choice;
        const char* buyBar;
    };
    // A single SKU is chosen at once and its row shows just the quantity. The prices 1000, 1000
    // and 1200 show as a range from lowest to highest, "10.00 yuan-12.00 yuan". Without stock the
    // range stays, but the choice row is gone and the other bar replaces the buy bar.
    const Case cases[] = {
        {"one SKU", {{5, 1000}}, true, "10.00 yuan", "Chosen: 1", "shown"},
        {"several SKUs", {{5, 1000}, {5, 1000}, {5, 1200}}, false, "10.00 yuan-12.00 yuan", "Pick one", "shown"},
        {"nothing in stock", {{0, 1000}, {0, 1200}}, false, "10.00 yuan-12.00 yuan", "(no row)", "hidden"},
    };
    for (const Case& c : cases) {
        vqMallCommodityDetailScene* detail = open(Detail(c.skus));
        ASSERT_TRUE(detail) << c.what;
        EXPECT_EQ(detail->GetSelectedSku() != nullptr, c.chosen) << c.what;
        EXPECT_EQ(detail->GetQuantity(), 1) << c.what;
        EXPECT_EQ(shown(block(detail, "Panel_57"), "Label_58"), c.price) << c.what;
        CLCBase* choice = block(detail, "Panel_66_0");
        EXPECT_EQ(choice ? shown(choice, "Label_69_0") : "(no row)", c.choice) << c.what;
        EXPECT_EQ(bar("Panel_400"), c.buyBar) << c.what;
        // The two bars exclude each other: just one of them may be shown.
        EXPECT_EQ(bar("Panel_400_0"), std::string(c.buyBar) == "shown" ? "hidden" : "shown") << c.what;
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.steps(2);
    }
}

// One SKU: add to cart sends at once with the signed-in user, the product, the SKU and quantity 1.
TEST_F(MallDetail, ASingleSkuIsAddedToTheCartAtOnce) {
    vqMallCommodityDetailScene* detail = open(Detail({{5, 1000}}));
    tap("Panel_18_0");
    ASSERT_TRUE(asked("/mall/ShoppingCart/AddToShoppingCart", 1));
    vqJson body;
    ASSERT_TRUE(body.parse(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").front().body.c_str()));
    EXPECT_EQ(body.getInt("UserId", 0), 2002);
    EXPECT_EQ(body.getInt("ProductId", 0), 8);
    // The SKU ids start at ten times the product id, so product 8 has 80 first; the panel test
    // below gets 81 for the second.
    EXPECT_EQ(body.getInt("SkuId", 0), 80);
    EXPECT_EQ(body.getInt("Quantity", 0), 1);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "Added");
    // With one SKU there is nothing to choose, so no panel may open on the way.
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(detail->GetSelectedSku());
}

// Several SKUs: the first add opens the panel; the SKU and the quantity chosen there go with the request,
// and a refused add keeps the choice.
TEST_F(MallDetail, SeveralSkusAreChosenInThePanelBeforeTheyAreAdded) {
    vqMallCommodityDetailScene* detail = open(Detail({{5, 1000}, {5, 1100}, {5, 1200}}));
    // With several SKUs and none chosen, this call opens the panel and sends nothing; the request
    // waits for onConfirm.
    detail->addToCart();
    harness.steps(2);
    vqMallSelectSkuScene* choice = panel();
    ASSERT_TRUE(choice);
    EXPECT_TRUE(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").empty());
    ASSERT_EQ(choice->GetSkuButtons().size(), 3u);
    click(choice->GetSkuButtons()[1]);
    // The addresses are compared, so the choice has to point into the product's own SKU list and
    // not at a copy.
    EXPECT_EQ(detail->GetSelectedSku(), &detail->GetProduct().Skus[1]);
    EXPECT_EQ(shown(block(detail, "Panel_57"), "Label_58"), "11.00 yuan");
    // The plus of the panel. The quantity is read from the detail screen, which shows that the
    // panel writes it there.
    click(dynamic_cast<CLCBase*>(named("CheckBox_54")));
    EXPECT_EQ(detail->GetQuantity(), 2);
    // Replaces the success set in SetUp, and has to come before the confirm that sends the
    // request.
    mall.on("POST", "/mall/ShoppingCart/AddToShoppingCart", vqtest::jsonReply(R"({"result":5,"msg":"No stock"})"));
    choice->onConfirm();
    ASSERT_TRUE(asked("/mall/ShoppingCart/AddToShoppingCart", 1));
    vqJson body;
    ASSERT_TRUE(body.parse(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").front().body.c_str()));
    EXPECT_EQ(body.getInt("SkuId", 0), 81);
    EXPECT_EQ(body.getInt("Quantity", 0), 2);
    EXPECT_EQ(panel(), choice) << "the add-to-cart panel stays";
    EXPECT_EQ(detail->GetSelectedSku(), &detail->GetProduct().Skus[1]) << "a refused add keeps the choice";
    // With several SKUs the row names the chosen one before the quantity: S1 is the second SKU, 2
    // the quantity.
    EXPECT_EQ(shown(block(detail, "Panel_66_0"), "Label_69_0"), "Chosen: S1, 2");
}

// The properties tab shows the table and hides the description; the checked tab again changes nothing.
TEST_F(MallDetail, TheTabsShowTheDescriptionOrTheProperties) {
    vqMallCommodityDetailScene* detail = open(Detail({{5, 1000}}));
    EXPECT_EQ(shownOrders(detail->GetList()), (std::vector<int>{10}));
    CLCBase* tabs = block(detail, "Panel_655");
    ASSERT_TRUE(tabs);
    // The description tab is already checked on opening. A plain toggle would uncheck it and could
    // leave neither content shown.
    click(FindChildAs<CLCBase>(tabs, "CheckBox_88"));
    EXPECT_EQ(shownOrders(detail->GetList()), (std::vector<int>{10}));
    click(FindChildAs<CLCBase>(tabs, "CheckBox_88_0"));
    EXPECT_EQ(shownOrders(detail->GetList()), (std::vector<int>{11}));
    CLCBase* table = block(detail, "Panel_51");
    ASSERT_TRUE(table);
    EXPECT_EQ(shown(table, "Label_67"), "Ink:") << "the last property at the bottom";
    click(FindChildAs<CLCBase>(tabs, "CheckBox_88"));
    EXPECT_EQ(shownOrders(detail->GetList()), (std::vector<int>{10}));
}

TEST_F(MallDetail, TheCarouselArrowsStopAtTheFirstAndLastPicture) {
    vqMallCommodityDetailScene* detail = open(Detail({{5, 1000}}));
    CLCBase* carousel = block(detail, "Panel_6555");
    ASSERT_TRUE(carousel);
    // Three pictures have the pages 0 to 2. Back at page 0 stays there, two steps forward reach 2,
    // a third stays at 2, and one back gives 1; the pages do not wrap around.
    const std::pair<const char*, int> taps[] = {
        {"Button_56_0", 0}, {"Button_56", 1}, {"Button_56", 2}, {"Button_56", 2}, {"Button_56_0", 1}};
    for (const auto& [arrow, page] : taps) {
        click(FindChildAs<CLCBase>(carousel, arrow));
        EXPECT_EQ(detail->GetCarouselPage(), page) << arrow;
    }
}

// Phone recharge has no add to cart; its buy asks for the settlement and an empty one is told.
TEST_F(MallDetail, APhoneRechargeIsNeverAddedToTheCart) {
    mall.on("POST", "/phrecharge/Settlement/GetSettlement", vqtest::jsonReply(R"({"result":0,"data":""})"));
    vqMallCommodityDetailScene* detail =
        open(R"({"result":0,"data":)" + Recharge(8) + "}", vqMallCommodityDetailScene::kRechargeMode);
    ASSERT_TRUE(detail);
    EXPECT_EQ(bar("Panel_18_0"), "hidden");
    // Called directly because its button is hidden; in recharge mode the call itself has to do
    // nothing.
    detail->addToCart();
    tap("Panel_18");
    ASSERT_TRUE(asked("/phrecharge/Settlement/GetSettlement", 1));
    EXPECT_EQ(mall.requestsTo("/phrecharge/Settlement/GetSettlement").front().queryValue("productId"), "8");
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().text, "No settlement");
    // Checked last, after the settlement request has made its whole round, so a cart request from
    // the earlier call would have been recorded by now.
    EXPECT_TRUE(mall.requestsTo("/mall/ShoppingCart/AddToShoppingCart").empty());
}

}  // namespace
}  // namespace goods_test
