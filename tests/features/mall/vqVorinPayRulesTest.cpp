/*
 * Fixes the payment rules as plain calculations, without a scene or a server. The cases follow an
 * order's payment: cards are sorted, the due amount is split between cards, coins and money, and
 * the split is turned into way bits and a card list. Further cases cover the gateway's address,
 * its signed body and the reading of payment results. Most tests are tables of inputs and expected
 * values, so a changed rule shows up as a changed row.
 */
#include "features/mall/payment/vqVorinPayRules.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vqVorinPay;

// end is 64 bits wide because the cases use times beyond the 32-bit range; outAmount stays 0
// unless a case wants a card that has been used before.
vqVorinCardInfo card(const char* id, int appId, int amount, int64_t end, int outAmount = 0) {
    vqVorinCardInfo made;
    made.cardId = id;
    made.appId = appId;
    made.amount = amount;
    made.end = end;
    made.outAmount = outAmount;
    return made;
}

std::vector<std::string> idsOf(const std::vector<vqVorinCardInfo>& cards) {
    std::vector<std::string> ids;
    for (const vqVorinCardInfo& made : cards)
        ids.push_back(made.cardId);
    return ids;
}

TEST(VorinPayRules, CardsOfTheOrdersAppComeFirstThenSoonerEndSmallerAmountAndUsedCards) {
    // other-app ends soonest, at 100, and still comes last because its app differs from 1165. The
    // end 5,000,000,000 cut to 32 bits would be 705,032,704 and would wrongly sort ahead of
    // 2,000,000,000.
    std::vector<vqVorinCardInfo> cards = {
        card("other-app", 1154, 10, 100),   card("late", 1165, 10, 300),        card("big", 1165, 900, 200),
        card("small", 1165, 100, 200),      card("small-used", 1165, 100, 200, 5),
        card("after-2038", 1165, 10, 5000000000LL), card("before-2038", 1165, 10, 2000000000LL)};
    SortCards(&cards, 1165);
    EXPECT_EQ((std::vector<std::string>{"small-used", "small", "big", "late", "before-2038", "after-2038",
                                        "other-app"}),
              idsOf(cards));
}

TEST(VorinPayRules, CardsOfOneEndAreOrderedByAmountWhicheverComesFirst) {
    // Both starting orders are tried, since a comparison that ignored the amount could still pass
    // when the input happens to be sorted already.
    for (bool smallFirst : {true, false}) {
        std::vector<vqVorinCardInfo> cards = {card("small", 1165, 100, 200), card("big", 1165, 900, 200)};
        if (!smallFirst)
            std::swap(cards[0], cards[1]);
        SortCards(&cards, 1165);
        EXPECT_EQ((std::vector<std::string>{"small", "big"}), idsOf(cards)) << smallFirst;
    }
}

TEST(VorinPayRules, CardsEqualInEveryKeyKeepTheirOrder) {
    // first and second agree in every sort key, so their order must survive the sort. The card
    // with an outAmount of 3 moves ahead of both although it was added last.
    std::vector<vqVorinCardInfo> cards = {card("first", 1165, 100, 200), card("second", 1165, 100, 200),
                                          card("used", 1165, 100, 200, 3)};
    SortCards(&cards, 1165);
    EXPECT_EQ((std::vector<std::string>{"used", "first", "second"}), idsOf(cards));
}

TEST(VorinPayRules, TenThousandCardsOfExtremeValuesSortWithoutReadingPastTheList) {
    // The fixed seed makes a failure repeatable. Amounts reach down to INT_MIN, where comparing by
    // subtraction would overflow; an inconsistent comparison may lead std::sort outside its range.
    std::mt19937 random(7);
    std::vector<vqVorinCardInfo> cards;
    for (int i = 0; i < 10000; ++i)
        cards.push_back(card("c", i % 3 ? 1165 : 7, static_cast<int>(random()) | (i % 2 ? INT_MIN : 0),
                             static_cast<int64_t>(random()) << (i % 33), static_cast<int>(random())));
    SortCards(&cards, 1165);
    for (size_t i = 1; i < cards.size(); ++i) {
        const bool ownBefore = cards[i - 1].appId == 1165;
        const bool own = cards[i].appId == 1165;
        // An own card behind a card of another app fails here, so the cards of app 1165 must form
        // one block at the front. End times are compared only inside a block.
        ASSERT_TRUE(ownBefore || !own) << i;
        if (ownBefore == own) {
            ASSERT_LE(cards[i - 1].end, cards[i].end) << i;
        }
    }
}

TEST(VorinPayRules, ServerValuesOutsideTheIntRangeCountAsNothing) {
    // The -5 adds nothing to the total, and the two INT_MAX amounts need a 64-bit sum. For a
    // single amount, INT_MAX is the largest value kept; one more, 1LL << 31, already counts as 0.
    const std::vector<vqVorinCardInfo> cards = {card("a", 1, INT_MAX, 0), card("b", 1, INT_MAX, 0),
                                                  card("c", 1, -5, 0)};
    EXPECT_EQ(2LL * INT_MAX, CardTotal(cards)) << "sums do not overflow";
    EXPECT_EQ(0, ServerAmount(-1));
    EXPECT_EQ(0, ServerAmount(1LL << 31));
    EXPECT_EQ(INT_MAX, ServerAmount(INT_MAX));
}

TEST(VorinPayRules, SwitchesTakeCardsFirstThenCoinsOfWhatIsDue) {
    struct Case {
        int due;
        bool cardsOn;
        int64_t cardTotal;
        bool coinsOn;
        int coins;
        vqAmounts expected;
    };
    // With 3000 due, cards worth 2000 leave 1000, 500 coins take 500 of that, and 500 remain for
    // the money way. With 1500 due the cards cover everything and no coin is spent. A due amount
    // of zero or less takes nothing, and the last row needs a 64-bit card total that is capped at
    // what is due.
    const Case cases[] = {
        {3000, false, 2000, false, 500, {0, 0, 0, 3000}},
        {3000, true, 2000, false, 500, {2000, 0, 0, 1000}},
        {3000, false, 2000, true, 500, {0, 500, 500, 2500}},
        {3000, true, 2000, true, 500, {2000, 500, 500, 500}},
        {1500, true, 2000, true, 500, {1500, 0, 0, 0}},
        {800, true, 300, true, 5000, {300, 500, 500, 0}},
        {0, true, 2000, true, 500, {0, 0, 0, 0}},
        {-40, true, 2000, true, 500, {0, 0, 0, 0}},
        {INT_MAX, true, 4LL * INT_MAX, true, INT_MAX, {INT_MAX, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const vqAmounts got = ComputeAmounts(c.due, c.cardsOn, c.cardTotal, c.coinsOn, c.coins);
        EXPECT_EQ(c.expected.cardAmount, got.cardAmount) << c.due;
        EXPECT_EQ(c.expected.coinsToSpend, got.coinsToSpend) << c.due;
        EXPECT_EQ(c.expected.coinMoney, got.coinMoney) << c.due;
        EXPECT_EQ(c.expected.remainder, got.remainder) << c.due;
    }
}

TEST(VorinPayRules, WayBitsDropTheMoneyWayWhenNothingIsLeftForIt) {
    struct Case {
        int tradeType;
        int remainder;
        bool coins;
        bool cards;
        int expected;
    };
    // Coins add 1 and cards add 32 to the trade type, which itself counts only while money
    // remains: 10 with both gives 10 + 1 + 32 = 43, but 12 with both and no remainder gives 33.
    const Case cases[] = {{12, 0, true, false, 1},  {12, 0, true, true, 33},  {10, 0, false, true, 32},
                          {12, 500, true, false, 13}, {10, 500, true, true, 43}, {12, 500, false, false, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, WayBits(c.tradeType, c.remainder, c.coins, c.cards)) << c.tradeType << "/" << c.remainder;
}

TEST(VorinPayRules, CardsAreTakenInOrderUntilTheCardAmountIsCovered) {
    // For 700, card A gives its whole 300, B gives the missing 400 of its 500, and C is not
    // listed. The three hold 1700 together, so 1701 is refused.
    const std::vector<vqVorinCardInfo> cards = {card("A", 1, 300, 0), card("B", 1, 500, 0), card("C", 1, 900, 0)};
    std::string json;
    ASSERT_TRUE(AllocateCards(cards, 700, &json));
    EXPECT_EQ(R"([{"cardid":"A","cardvalue":300},{"cardid":"B","cardvalue":400}])", json);
    ASSERT_TRUE(AllocateCards(cards, 0, &json));
    EXPECT_EQ("[]", json);
    EXPECT_FALSE(AllocateCards(cards, 1701, &json)) << "the cards cannot cover it";
}

TEST(VorinPayRules, MoneyWaysOfTheWayBits) {
    struct Case {
        int tradeType;
        int type;
        bool qr;
        bool web;
    };
    // The value is read bit by bit: 2 or 4 is the type, 8 means a QR code and 16 a web page. So 43
    // = 32 + 8 + 2 + 1 is type 2 by QR code, with the coin and card bits ignored, and 33 has no
    // money way at all.
    const Case cases[] = {{2, 2, false, false},   {4, 4, false, false},  {10, 2, true, false}, {12, 4, true, false},
                          {18, 2, false, true},   {13, 4, true, false},  {43, 2, true, false}, {33, 0, false, false}};
    for (const Case& c : cases) {
        const vqMoneyWay way = MoneyWayOf(c.tradeType);
        EXPECT_EQ(c.type, way.type) << c.tradeType;
        EXPECT_EQ(c.qr, way.qr) << c.tradeType;
        EXPECT_EQ(c.web, way.web) << c.tradeType;
    }
}

TEST(VorinPayRules, GatewayAddressOfThePayServerEntry) {
    struct Case {
        const char* host;
        int port;
        const char* expected;
    };
    // An entry without a scheme gets https. Port 80 is left out even for https, 443 is left out
    // for https but kept for http, and other ports are written as given.
    const Case cases[] = {
        {"https://pay.example.org", 80, "https://pay.example.org/PayGateWay/OrderPay/pay"},
        {"https://pay.example.org", 8443, "https://pay.example.org:8443/PayGateWay/OrderPay/pay"},
        {"pay.example.org", 80, "https://pay.example.org/PayGateWay/OrderPay/pay"},
        {"pay.example.org", 443, "https://pay.example.org/PayGateWay/OrderPay/pay"},
        {"http://127.0.0.1", 8080, "http://127.0.0.1:8080/PayGateWay/OrderPay/pay"},
        {"http://pay.example.org", 80, "http://pay.example.org/PayGateWay/OrderPay/pay"},
        {"HTTP://pay.example.org", 443, "http://pay.example.org:443/PayGateWay/OrderPay/pay"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GatewayUrl({c.host, c.port})) << c.host << ":" << c.port;
}

TEST(VorinPayRules, GatewayBodyListsItsMembersInOrderAndSignsThem) {
    struct Case {
        int tradeType;
        int payType;
        int payMode;
    };
    // Type 4 is sent as PayType 1 and type 2 as PayType 2; the mode is 2 for a QR code, 4 for the
    // web and 1 for neither.
    const Case cases[] = {{12, 1, 2}, {10, 2, 2}, {18, 2, 4}, {4, 1, 1}};
    for (const Case& c : cases) {
        const std::string body = GatewayBody("k3y", 0, 1165, MoneyWayOf(c.tradeType), "T42", 1767225600);
        const std::string signing = "k3y_0_1165_" + std::to_string(c.payType) + "_" + std::to_string(c.payMode) +
                                    "_T42_1767225600";
        // Room for the 40 hex digits of a SHA-1 and the closing zero.
        char sign[41];
        vq_sha1_hex(signing.data(), static_cast<int>(signing.size()), sign);
        std::string lower(sign);
        for (char& ch : lower)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Comparing the whole text fixes the order of the members as well as their values.
        EXPECT_EQ(R"({"ClientType":0,"AppId":1165,"PayType":)" + std::to_string(c.payType) + R"(,"PayMode":)" +
                      std::to_string(c.payMode) + R"(,"PayNo":"T42","TimeStamp":1767225600,"Sign":")" + lower + "\"}",
                  body);
    }
}

TEST(VorinPayRules, PayVexSignatureCoversTheCardTextAndSalt) {
    // The trade number T9 stands in the signed text twice, before and after the app id. The second
    // check changes nothing but the card list, so it fails if the list is left out of the
    // signature.
    const std::string signing = "2002_T9_1165_T9_1_500_[]_salt7ch";
    char expected[33];
    vq_md5_hex(signing.data(), static_cast<int>(signing.size()), expected);
    std::string lower(expected);
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower, PayVexSign(2002, "T9", 1165, 1, 500, "[]", "salt7ch"));
    EXPECT_NE(lower, PayVexSign(2002, "T9", 1165, 1, 500, R"([{"cardid":"A","cardvalue":1}])", "salt7ch"));
}

TEST(VorinPayRules, FinalOrderStates) {
    struct Case {
        int state;
        const char* key;
        int code;
        bool success;
    };
    // State 4 shows the success icon although its code is 2, so the icon must not be taken for a
    // paid order. Unknown states such as 99 are treated like an unfinished order, not like a
    // failure.
    const Case cases[] = {{2, "@vorin_successed", 0, true},        {6, "@vorin_successed", 0, true},
                          {7, "@vorin_successed", 0, true},        {3, "@vorin_payorder_fail", 3, false},
                          {4, "@vorin_failed_cancel", 2, true},    {5, "@vorin_order_nocomplete", 4, false},
                          {1, "@vorin_order_nocomplete", 4, false}, {0, "@vorin_order_nocomplete", 4, false},
                          {99, "@vorin_order_nocomplete", 4, false}};
    for (const Case& c : cases) {
        const vqOutcome outcome = OutcomeOfState(c.state);
        EXPECT_STREQ(c.key, outcome.key) << c.state;
        EXPECT_EQ(c.code, outcome.resultCode) << c.state;
        EXPECT_EQ(c.success, outcome.successIcon) << c.state;
    }
}

TEST(VorinPayRules, AppPaymentResultTexts) {
    struct Case {
        const char* text;
        int expected;
    };
    // A megabyte of digits with no closing brace: the parser has to cope with a number far too
    // long for an int, and the table expects 0 for it.
    const std::string huge = "resultStatus={" + std::string(1 << 20, '9');
    // 9000 and 8000 give 0, 6001 gives -2, and everything else readable or not gives -1, null
    // included. The key matches in any case, but a 9000 under memo does not count.
    const Case cases[] = {{"resultStatus={9000};memo={}", 0},
                          {"ResultStatus={6001}", -2},
                          {"resultstatus={4000}", -1},
                          {"resultStatus={6002}", -1},
                          {"resultStatus={8000}", 0},
                          {"memo={done}", -1},
                          {"memo={9000};other={1} and some longer text", -1},
                          {"resultStatus=9000", -1},
                          {"resultStatus={}", -1},
                          {"resultStatus={abc}", -1},
                          {"", -1},
                          {nullptr, -1},
                          {huge.c_str(), 0}};
    // Null is replaced before a std::string is built from it, and the cut to 40 characters keeps
    // the megabyte text out of a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParseResultStatus(c.text)) << (c.text ? std::string(c.text).substr(0, 40) : "null");
}

TEST(VorinPayRules, PictureLinksEndInPngOfAnyCase) {
    EXPECT_TRUE(IsPictureLink("https://pay.example.org/qr/1.png"));
    EXPECT_TRUE(IsPictureLink("https://pay.example.org/qr/1.PNG"));
    // The ending decides, so .png in the middle of a link is no picture, and the bare word png
    // lacks the dot.
    EXPECT_FALSE(IsPictureLink("https://pay.example.org/page?x=1.png.html"));
    EXPECT_FALSE(IsPictureLink("png"));
}

}  // namespace
