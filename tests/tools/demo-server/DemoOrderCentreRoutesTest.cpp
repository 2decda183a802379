#include "tests/tools/demo-server/DemoHttpFixture.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

constexpr const char* kPath = "/ordercenter/orderclient.ashx";

// The order centre of the demo platform as Ben (pupil02, user 2002) pays his seeded book order.
class DemoOrderCentre : public vqtest::DemoHttpFixture {
protected:
    void SetUp() override {
        DemoHttpFixture::SetUp();
        ben = signIn("pupil02", "pupil123");
    }
    std::string call(const std::string& method, const std::string& values, vqJson* reply,
                     const httplib::Headers* session = nullptr) {
        return remoteCall(kPath, R"({"m":")" + method + R"(","rid":1,"v":)" + values + "}", session ? *session : ben,
                          reply);
    }
    std::string trade(int bits) {
        vqJson reply;
        EXPECT_EQ("200", call("getpay", R"({"v1":"DEMO-ORDER-1001","v2":)" + std::to_string(bits) + "}", &reply));
        return reply.getChildString("v", "v1", "");
    }
    int checkPassword(const std::string& password) {
        vqJson reply;
        return postForm("/rest/pay/readpaycode.ashx", {{"app_id", "1165"}, {"pwd", password}}, ben, &reply);
    }
    // "Pay_Vex2" of coins and cards, signed with the deployment's salt unless another is given.
    std::string payVex(const std::string& tradeNo, int coins, const std::string& cards, std::string salt = "") {
        if (salt.empty())
            salt = platform.db().selectOne("SELECT value FROM meta WHERE key = 'pay_vex_salt'", {});
        const std::string signing =
            "2002_" + tradeNo + "_1165_" + tradeNo + "_1_" + std::to_string(coins) + "_" + cards + "_" + salt;
        char sign[33];
        vq_md5_hex(signing.data(), static_cast<int>(signing.size()), sign);
        for (char& c : sign)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        vqJson values;
        values.setInt("v1", 2002);
        values.setStdString("v2", tradeNo);
        values.setInt("v3", coins);
        values.setInt("v4", 1165);
        values.setInt("v5", 1);
        values.setString("v6", sign);
        values.setStdString("v7", cards);
        std::string text;
        values.toString(&text);
        vqJson reply;
        return call("Pay_Vex2", text, &reply);
    }
    std::string due() {
        return platform.db().selectOne("SELECT current_summary FROM pay_orders WHERE master_no = 'DEMO-ORDER-1001'",
                                       {});
    }
    httplib::Headers ben;
};

TEST_F(DemoOrderCentre, OrdersAreTheirOwnersOnly) {
    vqJson reply;
    EXPECT_EQ("200", call("GetOrder", R"({"v1":"DEMO-ORDER-1001"})", &reply));
    EXPECT_STREQ("DEMO-ORDER-1001", reply.getObjectPath("v", "v1", false)->getString("master_no", ""));
    EXPECT_EQ("600", call("GetOrder", R"({"v1":"DEMO-ORDER-1003"})", &reply)) << "another pupil's order";
    EXPECT_EQ("600", call("getpay", R"({"v1":"DEMO-ORDER-1003","v2":12})", &reply));
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    const std::string bens = trade(1);
    vqJson refused;
    EXPECT_EQ("600", call("Pay_Vex2", R"({"v1":2001,"v2":")" + bens + R"(","v3":1,"v7":"[]"})", &refused, &ada))
        << "a trade of another user";
}

TEST_F(DemoOrderCentre, CoinsAndCardsAreTakenOnceAfterARightPayPasswordOnly) {
    const std::string cards = R"([{"cardid":"CARD-2002-A","cardvalue":2000}])";
    EXPECT_EQ("600", payVex(trade(33), 500, cards)) << "no pay password was checked";
    EXPECT_NE(0, checkPassword("000000"));
    EXPECT_EQ("600", payVex(trade(33), 500, cards)) << "a wrong one proves nothing";
    EXPECT_EQ(0, checkPassword("135790"));
    EXPECT_EQ("600", payVex(trade(33), 500, cards, "wrongsl")) << "the signature needs the deployment's salt";
    EXPECT_EQ(0, checkPassword("135790"));
    EXPECT_EQ("600", payVex(trade(33), 500, R"([{"cardid":"CARD-2002-B","cardvalue":900}])"))
        << "a blocked card";
    EXPECT_EQ(0, checkPassword("135790"));
    EXPECT_EQ("600", payVex(trade(33), 501, cards)) << "more coins than Ben has";
    EXPECT_EQ(0, checkPassword("135790"));
    EXPECT_EQ("600", payVex(trade(1), 500, cards)) << "cards on a trade of coins only";
    EXPECT_EQ("3000", due());
    EXPECT_EQ(0, checkPassword("135790"));
    const std::string paid = trade(33);
    EXPECT_EQ("200", payVex(paid, 500, cards));
    EXPECT_EQ("500", due());
    EXPECT_EQ("600", payVex(paid, 0, "[]")) << "a trade is paid once";
}

TEST_F(DemoOrderCentre, FiveWrongPayPasswordsRefuseTheRightOneForAWhile) {
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(0, checkPassword("24680" + std::to_string(i)));
    EXPECT_NE(0, checkPassword("135790"));
    platform.db().run("UPDATE pay_password_checks SET locked_until = 0 WHERE user_id = 2002");
    EXPECT_EQ(0, checkPassword("135790")) << "after the quarter of an hour";
}

TEST_F(DemoOrderCentre, TheGatewayAnswersASignedRequestWithACodeOfThePhonesPayment) {
    vqJson info;
    ASSERT_EQ("200", call("getappinfo", R"({"v1":1165})", &info));
    EXPECT_EQ(8u, std::string(info.getChildString("v", "v3", "")).size());
    const std::string tradeNo = trade(12);
    const std::string key = platform.db().selectOne("SELECT gateway_key FROM pay_app_keys WHERE app_id = 1165", {});
    for (const bool rightKey : {false, true}) {
        const std::string signing = (rightKey ? key : "guess") + "_0_1165_1_2_" + tradeNo + "_1767225600";
        char sign[41];
        vq_sha1_hex(signing.data(), static_cast<int>(signing.size()), sign);
        for (char& c : sign)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        vqJson reply;
        postJson("/PayGateWay/OrderPay/pay",
                 R"({"ClientType":0,"AppId":1165,"PayType":1,"PayMode":2,"PayNo":")" + tradeNo +
                     R"(","TimeStamp":1767225600,"Sign":")" + sign + "\"}",
                 ben, &reply);
        const std::string link = reply.getChildString("data", "qrc", "");
        EXPECT_EQ(rightKey, !link.empty()) << rightKey;
        if (!rightKey)
            continue;
        auto picture = client().Get(link.substr(platform.baseUrl().size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(0u, picture->body.find("\x89PNG"));
        EXPECT_EQ(200, client().Get("/PayGateWay/OrderPay/scan?trade=" + tradeNo)->status);
        EXPECT_EQ("0", due());
    }
}

// A priced lesson bought from its detail is an order of the order centre until it is paid; paying it signs
// the buyer up, and buying it again first continues the same order.
TEST_F(DemoOrderCentre, APricedLessonIsBoughtThroughAnOrderThatSignsTheBuyerUpOncePaid) {
    const auto buy = [&](vqJson* reply) {
        return remoteCall("/live2/newlive/newlive.ashx", R"({"m":"to_buy","rid":1,"v":{"v1":"L106"}})", ben, reply);
    };
    const auto member = [&] {
        return platform.db().selectOne("SELECT COUNT(*) FROM live_members WHERE live_id = 'L106' AND user_id = 2002",
                                       {});
    };
    vqJson bought;
    ASSERT_EQ("200", buy(&bought));
    EXPECT_EQ(1, bought.getObject("v", false)->getInt("v2", 0)) << "to be paid";
    const std::string orderNo = bought.getChildString("v", "v1", "");
    vqJson order;
    ASSERT_EQ("200", call("GetOrder", R"({"v1":")" + orderNo + R"("})", &order));
    vqJson* record = order.getObjectPath("v", "v1", false);
    EXPECT_EQ(500, record->getInt("current_summary", 0));
    EXPECT_EQ(1068, record->getInt("app_id", 0));
    EXPECT_STREQ("Exam practice", record->getString("describle", ""));
    EXPECT_STREQ("Wang Fang", record->getString("payee", ""));
    EXPECT_EQ("0", member());
    vqJson again;
    ASSERT_EQ("200", buy(&again));
    EXPECT_EQ(orderNo, again.getChildString("v", "v1", ""));
    const httplib::Headers ada = signIn("pupil01", "pupil123");
    vqJson adas;
    ASSERT_EQ("200", remoteCall("/live2/newlive/newlive.ashx", R"({"m":"to_buy","rid":1,"v":{"v1":"L106"}})", ada,
                                &adas));
    EXPECT_NE(orderNo, adas.getChildString("v", "v1", "")) << "each buyer has an order of her own";

    vqJson trade;
    ASSERT_EQ("200", call("getpay", R"({"v1":")" + orderNo + R"(","v2":2})", &trade));
    const std::string tradeNo = trade.getChildString("v", "v1", "");
    platform.db().run("UPDATE pay_trades SET money = 500 WHERE trade_no = ?", {tradeNo});
    ASSERT_EQ(200, client().Get("/PayGateWay/OrderPay/scan?trade=" + tradeNo)->status);
    EXPECT_EQ("1", member());
    vqJson afterwards;
    ASSERT_EQ("200", buy(&afterwards));
    EXPECT_EQ(2, afterwards.getObject("v", false)->getInt("v2", 0)) << "paid already";
}

}  // namespace
