#include "base/vqJson.h"
#include "features/mall/goods/vqMallPriceTexts.h"
#include "features/mall/goods/vqMallProductInfo.h"
#include "runtime/vqTextTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MallGoodsTexts : public ::testing::Test {
protected:
    MallGoodsTexts() {
        auto tables = std::make_unique<rapidjson::Document>();
        tables->Parse(R"({"RscStrings":{"common_yuan":" yuan","currency_vexcoin_name":" coins",
                           "currency_goldcoin_name":" gold"}})");
        vqSetTextTables(std::move(tables));
    }
    ~MallGoodsTexts() override { vqSetTextTables(nullptr); }
};

std::unique_ptr<vqJson> Parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

vqMallSkuPayCurrency Price(int type, int amount, int state = 1) {
    vqMallSkuPayCurrency price;
    price.CurrencyType = type;
    price.PayMoney = amount;
    price.State = state;
    return price;
}

TEST(MallGoodsRecords, FlagsAreTrueOnlyForOneAndAProductWithoutSkusIsSoldOut) {
    auto json = Parsed(R"({"Id":7,"ProductName":"Pen","IsShow":2,"IsRefund":1,"IsLogistics":0,
                           "properties":[{"PropertyName":"Colour","PropertyValue":"Red"},3,"x"]})");
    vqMallProductInfo product;
    ASSERT_TRUE(ParseMallProductInfo(json.get(), &product));
    EXPECT_EQ(product.Id, 7);
    EXPECT_EQ(product.ProductName, "Pen");
    EXPECT_FALSE(product.IsShow);
    EXPECT_TRUE(product.IsRefund);
    EXPECT_FALSE(product.IsLogistics);
    EXPECT_EQ(product.SupplierId, -1);
    // Elements that are not objects are skipped.
    ASSERT_EQ(product.Properties.size(), 1u);
    EXPECT_EQ(product.Properties[0].PropertyValue, "Red");
    EXPECT_TRUE(product.Skus.empty());
    EXPECT_LT(SumMallSkuStock(product.Skus), 1);
}

TEST(MallGoodsRecords, ANullObjectIsRefusedAndAnEmptyArrayGivesAnEmptyList) {
    vqMallProductInfo product;
    EXPECT_FALSE(ParseMallProductInfo(nullptr, &product));
    vqMallRechargeProductInfo recharge;
    EXPECT_FALSE(ParseMallRechargeProductInfo(nullptr, &recharge));
    auto json = Parsed(R"({"Id":3,"ProductSkus":[],"ProductPics":[]})");
    ASSERT_TRUE(ParseMallProductInfo(json.get(), &product));
    EXPECT_TRUE(product.Skus.empty());
    EXPECT_TRUE(product.Pics.empty());
}

TEST(MallGoodsRecords, SkusPricesAndStocksAreReadAndBadAmountsHeldAtZero) {
    auto json = Parsed(R"({"Id":1,"ProductSkus":[
        {"Id":11,"SkuName":"Red","Stock":4,"Sales":2,"MarketPrice":1500,
         "PayCurrencys":[{"CurrencyType":1,"PayMoney":1250,"State":1},{"CurrencyType":2,"PayMoney":-30,"State":1}]},
        {"Id":12,"SkuName":"Blue","Stock":-9,"Sales":2147483647}]})");
    vqMallProductInfo product;
    ASSERT_TRUE(ParseMallProductInfo(json.get(), &product));
    ASSERT_EQ(product.Skus.size(), 2u);
    EXPECT_EQ(product.Skus[0].SkuName, "Red");
    EXPECT_EQ(product.Skus[0].State, 1);
    ASSERT_EQ(product.Skus[0].PayCurrencys.size(), 2u);
    EXPECT_EQ(product.Skus[0].PayCurrencys[0].PayMoney, 1250);
    EXPECT_EQ(product.Skus[0].PayCurrencys[1].PayMoney, 0);
    EXPECT_EQ(product.Skus[1].Stock, 0);
    EXPECT_EQ(SumMallSkuStock(product.Skus), 4);
    EXPECT_EQ(SumMallSkuSales(product), 2147483647);
}

TEST(MallGoodsRecords, HugeListsAndTextsAreBounded) {
    std::string skus;
    for (int i = 0; i < 10000; ++i)
        skus += (i ? "," : "") + std::string(R"({"Id":)") + std::to_string(i) + R"(,"Stock":1})";
    auto json = Parsed(R"({"ProductName":")" + std::string(1 << 20, 'n') + R"(","ProductSkus":[)" + skus + "]}");
    vqMallProductInfo product;
    ASSERT_TRUE(ParseMallProductInfo(json.get(), &product));
    EXPECT_EQ(product.Skus.size(), vqMallProductInfo::kMaxListed);
    EXPECT_EQ(product.ProductName.size(), vqMallProductInfo::kMaxText);
}

TEST_F(MallGoodsTexts, SkuPriceTexts) {
    struct Case {
        const char* what;
        std::vector<vqMallSkuPayCurrency> prices;
        int quantity;
        const char* expected;
    };
    const Case cases[] = {
        {"only an old entry", {Price(1, 500, 0)}, 1, ""},
        {"no entry", {}, 1, ""},
        {"three at 0.99", {Price(1, 99)}, 3, "2.97 yuan"},
        {"coins multiplied exactly", {Price(2, 7)}, 3, "21 coins"},
        {"parts in currency order", {Price(4, 5), Price(2, 30), Price(1, 1250)}, 2, "25.00 yuan+60 coins+10 gold"},
        {"entries of a currency add up", {Price(1, 1000), Price(1, 50)}, 1, "10.50 yuan"},
        {"unknown currencies ignored", {Price(3, 900), Price(2, 4)}, 1, "4 coins"},
        {"large amounts stay exact", {Price(1, 123456789)}, 1, "1234567.89 yuan"},
        {"large quantities stay exact", {Price(1, 1999)}, 99999, "1998980.01 yuan"},
        {"gold alone", {Price(4, 3)}, 1, "3 gold"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_STREQ(FormatMallSkuPrice(&text, c.prices, c.quantity), c.expected) << c.what;
    }
}

vqMallSkuInfo Sku(std::vector<vqMallSkuPayCurrency> prices) {
    vqMallSkuInfo sku;
    sku.PayCurrencys = std::move(prices);
    return sku;
}

TEST_F(MallGoodsTexts, PriceRangesOfSkusNotChosen) {
    struct Case {
        const char* what;
        std::vector<vqMallSkuInfo> skus;
        const char* expected;
    };
    const Case cases[] = {
        {"one SKU", {Sku({Price(1, 1000)})}, ""},
        {"first lowest to highest", {Sku({Price(1, 1000)}), Sku({Price(1, 1000), Price(2, 5)}), Sku({Price(1, 1200)})},
         "10.00 yuan-12.00 yuan"},
        {"highest first", {Sku({Price(1, 1500)}), Sku({Price(1, 900)})}, "9.00 yuan-15.00 yuan"},
        {"equal money, coin range", {Sku({Price(1, 500), Price(2, 30)}), Sku({Price(1, 500), Price(2, 10)})},
         "5.00 yuan+10 coins-5.00 yuan+30 coins"},
        {"equal money and coins, gold range", {Sku({Price(4, 2)}), Sku({Price(4, 7)})}, "2 gold-7 gold"},
        {"all equal", {Sku({Price(1, 800)}), Sku({Price(1, 800)})}, "8.00 yuan"},
        {"an old entry takes no part", {Sku({Price(1, 100, 0), Price(1, 1000)}), Sku({Price(1, 1200)})},
         "10.00 yuan-12.00 yuan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMallSkuPriceRange(c.skus), c.expected) << c.what;
}

vqMallCartItem Line(int quantity, std::vector<vqMallSkuPayCurrency> prices, bool selected = true) {
    vqMallCartItem line;
    line.Quantity = quantity;
    line.PayCurrency = std::move(prices);
    line.selected = selected;
    return line;
}

TEST_F(MallGoodsTexts, CartTotalsOfTheSelectedLines) {
    struct Case {
        const char* what;
        std::vector<vqMallCartItem> lines;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing selected", {Line(2, {Price(1, 1000)}, false)}, "0.00 yuan"},
        {"no lines", {}, "0.00 yuan"},
        {"money and coins", {Line(2, {Price(1, 1000)}), Line(3, {Price(1, 500), Price(2, 20)})}, "35.00 yuan+60 coins"},
        {"old entries and unselected lines left out",
         {Line(1, {Price(1, 900, 0), Price(4, 5)}), Line(9, {Price(1, 100)}, false)}, "5 gold"},
        {"huge amounts stay exact", {Line(1000, {Price(1, 2000000000)})}, "20000000000.00 yuan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMallCartTotal(c.lines), c.expected) << c.what;
}

TEST(MallGoodsRecords, CartLinesAreReadWithTheirPrices) {
    auto json = Parsed(R"({"ProductName":"Pen","ProductId":3,"SkuId":31,"Quantity":-2,"MarketPrice":500,
                           "PayCurrency":[{"CurrencyType":1,"PayMoney":450,"State":1},"x"]})");
    vqMallCartItem line;
    ASSERT_TRUE(ParseMallCartItem(json.get(), &line));
    EXPECT_TRUE(line.Is(3, 31));
    EXPECT_EQ(line.Quantity, 0);
    ASSERT_EQ(line.PayCurrency.size(), 1u);
    EXPECT_EQ(line.PayCurrency[0].PayMoney, 450);
    EXPECT_FALSE(line.selected);
    EXPECT_FALSE(ParseMallCartItem(nullptr, &line));
}

TEST_F(MallGoodsTexts, RechargePricesSumEveryEntryWithoutAState) {
    auto json = Parsed(R"({"Id":5,"Stock":3,"MarketPrice":5000,"PayCurrencys":[
        {"CurrencyType":2,"PayMoney":10},{"CurrencyType":1,"PayMoney":4800},{"CurrencyType":1,"PayMoney":99}]})");
    vqMallRechargeProductInfo product;
    ASSERT_TRUE(ParseMallRechargeProductInfo(json.get(), &product));
    std::string text;
    EXPECT_STREQ(FormatMallRechargePrice(&text, product.PayCurrencys), "48.99 yuan+10 coins");
    EXPECT_EQ(FormatMallMoney(product.MarketPrice), "50.00 yuan");
}

}  // namespace
