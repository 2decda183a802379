#include "app/public/vqVorinDingdanInfo.h"

#include "base/vqDateTime.h"
#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<vqJson> parsed(const std::string& text) {
    auto json = std::make_unique<vqJson>();
    EXPECT_TRUE(json->parse(text.c_str())) << text;
    return json;
}

std::string order(const std::string& number, const std::string& members) {
    return "{\"v\":{\"v1\":{\"master_no\":\"" + number + "\"" + members + "}}}";
}

class OrderTest : public ::testing::Test {
protected:
    OrderTest() { info = new vqVorinDingdanInfo([] { return int64_t{1000000}; }); }
    ~OrderTest() override { info->release(); }
    vqVorinDingdanInfo* info;
};

TEST_F(OrderTest, AnOrderReadsItsLinesStagesAndTimes) {
    ASSERT_TRUE(info->ParseJson(parsed(order("M1", ",\"describle\":\"\",\"trade_summary\":12.9,\"paid_RMB\":3,"
                                                   "\"allow_vex_coin\":0,\"create_time\":\"2024-05-06 07:08:09\","
                                                   "\"simple_product\":[{\"name\":\"A\",\"num\":2},{\"name\":\"B\"},"
                                                   "{\"name\":\"C\"}],\"orderstage\":[{\"stage\":1,\"rmb\":5}]"))
                                    .get()));
    EXPECT_EQ(info->m_strProductSummary, "A...");
    EXPECT_EQ(info->m_strDescription, "A...");
    EXPECT_EQ(info->m_nTradeTotal, 12);
    EXPECT_EQ(info->m_nPaidMoney, 3);
    EXPECT_FALSE(info->m_bCoinsAllowed);
    EXPECT_EQ(info->m_nCreated, vq_parse_date_time("2024-05-06 07:08:09"));
    EXPECT_EQ(info->m_nDealt, 0);
    ASSERT_EQ(info->m_products.size(), 3u);
    EXPECT_EQ(info->m_products[0].count, 2);
    ASSERT_EQ(info->m_stages.size(), 1u);
    EXPECT_EQ(info->m_stages[0].money, 5);
}

TEST_F(OrderTest, ARecordKeepsItsOrderAndRefusesRepliesWithoutOne) {
    EXPECT_FALSE(info->ParseJson(parsed("{\"v\":{}}").get()));
    EXPECT_FALSE(info->ParseJson(parsed("{}").get()));
    EXPECT_TRUE(info->m_bCoinsAllowed) << "nothing read";
    ASSERT_TRUE(info->ParseJson(parsed(order("M1", ",\"payee\":\"shop\"")).get()));
    EXPECT_FALSE(info->ParseJson(parsed(order("M2", ",\"payee\":\"other\"")).get()));
    EXPECT_EQ(info->m_strOrderNo, "M1");
    EXPECT_EQ(info->m_strPayee, "shop");
}

TEST_F(OrderTest, OnlyCardsThatCanStillPayAreKept) {
    ASSERT_TRUE(info->ParseJson(parsed(order("M1", ",\"app_id\":77")).get()));
    EXPECT_TRUE(info->ParseCards(nullptr));
    ASSERT_TRUE(info->ParseCards(parsed("{\"data\":[{\"c_id\":\"ended\",\"amount\":5,\"end_time\":999999},"
                                        "{\"c_id\":\"empty\",\"amount\":0,\"end_time\":2000000},"
                                        "{\"c_id\":\"blocked\",\"amount\":5,\"status\":1,\"end_time\":2000000},"
                                        "{\"c_id\":\"good\",\"amount\":5,\"end_time\":1000000}]}")
                                     .get()));
    ASSERT_EQ(info->m_cards.size(), 1u);
    EXPECT_EQ(info->m_cards[0].cardId, "good");
    EXPECT_EQ(info->m_cards[0].orderAppId, 77);
}

}  // namespace
