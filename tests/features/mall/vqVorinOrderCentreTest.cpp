/*
 * Checks how replies of the order centre are read: the gateway key, which arrives enciphered, and
 * the trade of a getpay call. Replies are built as JSON text, parsed by vqJson and handed to the
 * readers, so both the accepted types and the fallback values are fixed here.
 */
#include "features/mall/payment/vqVorinOrderCentre.h"

#include "base/vqJson.h"
#include "tools/demo-server/DemoDes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vqVorinOrderCentre;

const std::string kMask("\x5a\x3c\x7e\x19\xa2\xb4\xc6\xd8", 8);

// A "getappinfo" reply enciphering the key under the seed XOR the mask; the seed as JSON text too.
std::string AppInfo(const std::string& seed, const std::string& seedText, const std::string& key) {
    std::string desKey(8, '\0');
    // For the seed byte Q (0x51) and the mask byte 0x5a the key byte is 0x0b; equal bytes give 0.
    for (size_t i = 0; i < 8 && i < seed.size(); ++i)
        desKey[i] = static_cast<char>(seed[i] ^ kMask[i]);
    return R"({"c":200,"v":{"v2":")" + demo::DemoDes::EncryptBase64(desKey, key) + R"(","v3":")" + seedText + "\"}}";
}

TEST(VorinOrderCentre, TheGatewayKeyIsDecipheredUnderAllEightKeyBytes) {
    // Seeds whose bytes equal the mask's at some places make key bytes of zero there.
    const std::pair<std::string, std::string> seeds[] = {{"QRSTUVWX", "QRSTUVWX"},
                                                         {"ZBCDEFGH", "ZBCDEFGH"},
                                                         {std::string("Z<~\x19" "EFGH", 8), "Z<~\\u0019EFGH"}};
    for (const auto& [seed, text] : seeds) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(AppInfo(seed, text, "gateway-key-of-1165").c_str())) << text;
        std::string key;
        EXPECT_TRUE(ReadGatewayKey(&reply, kMask, &key));
        EXPECT_EQ("gateway-key-of-1165", key);
    }
}

TEST(VorinOrderCentre, TradesOfGetpay) {
    struct Case {
        const char* reply;
        bool read;
        const char* tradeNo;
        int coins;
        int money;
    };
    // Only a missing or non-text v1 refuses the trade. Amounts are cut to whole numbers, 2500.7 to
    // 2500, while missing, negative, too large or textual ones become 0.
    const Case cases[] = {
        {R"({"c":200,"v":{"v1":"T1","v2":300,"v3":2500.7}})", true, "T1", 300, 2500},
        {R"({"c":200,"v":{"v1":"T2"}})", true, "T2", 0, 0},
        {R"({"c":200,"v":{"v1":"T3","v2":-4,"v3":1e12}})", true, "T3", 0, 0},
        {R"({"c":200,"v":{"v1":"T4","v2":"300","v3":"2500"}})", true, "T4", 0, 0},
        {R"({"c":200,"v":{"v2":300}})", false, "", 0, 0},
        {R"({"c":200,"v":{"v1":7}})", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        vqJson reply;
        ASSERT_TRUE(reply.parse(c.reply));
        std::string tradeNo;
        // Starting at -1 shows that an expected 0 was really written by ReadTrade.
        int coins = -1;
        int money = -1;
        EXPECT_EQ(c.read, ReadTrade(&reply, &tradeNo, &coins, &money)) << c.reply;
        if (!c.read)
            continue;
        EXPECT_EQ(c.tradeNo, tradeNo) << c.reply;
        EXPECT_EQ(c.coins, coins) << c.reply;
        EXPECT_EQ(c.money, money) << c.reply;
    }
}

}  // namespace
