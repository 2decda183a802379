/*
 * Checks three lottery helpers directly, with no screen or server: masking a login name, reading a
 * lottery id from link text, and turning draw-info JSON into a lottery and its prizes. Prizes()
 * builds the JSON for the last two tests, which parse it with vqJson and pass it to
 * ReadLotteryDrawInfo. That call also takes a random generator, seeded here with a fixed number so
 * that a failure can be repeated.
 */
#include "base/vqJson.h"
#include "features/mall/lottery/vqLotteryInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

TEST(LotteryRecords, LoginNamesLongerThanSevenCharactersAreMasked) {
    // The first three characters stay, the next four become xxxx and the rest follows:
    // "teacher.wang" loses "cher" and gives "teaxxxx.wang". The Chinese names show that characters
    // count, not bytes: seven of them stay whole although they take more than seven bytes.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"13800001234", "138xxxx1234"}, {"pupil07", "pupil07"}, {"teacher.wang", "teaxxxx.wang"},
        {"", ""},                       {"王小明同学你好", "王小明同学你好"}, {"王小明同学你好呀", "王小明xxxx呀"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shown, MaskLotteryLoginName(c.name)) << c.name;
    // The length 3 keeps the NUL inside the string; built from the plain literal it would end at
    // "ab" and the long tail would join straight on.
    EXPECT_EQ("ab", MaskLotteryLoginName(std::string("ab\0", 3) + std::string(1u << 20, 'x')))
        << "nothing after a NUL is kept";
    const std::string huge(1u << 20, '7');
    const std::string shown = MaskLotteryLoginName(huge);
    EXPECT_EQ("777xxxx", shown.substr(0, 7));
    EXPECT_LT(shown.size(), 64u) << "a very long name is cut";
}

TEST(LotteryRecords, ALinksLotteryIdIsAWholeNumberOrNothing) {
    // 0 means "no id", so the text "0" and unreadable text give the same answer. 99999999999 does
    // not fit a 32-bit int and must give 0, not a wrapped number.
    const struct {
        const char* text;
        int id;
    } cases[] = {{"5", 5}, {"", 0}, {"5x", 0}, {"-5", 0}, {"99999999999", 0}, {"0", 0}, {" 5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, LotteryIdOf(c.text)) << c.text;
    EXPECT_EQ(0, LotteryIdOf(nullptr));
}

// Without an element the prizes get the ids 1 to count. With one, that raw text stands in for each
// prize, so Prizes(3, "7") makes the list [7,7,7], numbers where objects belong.
std::string Prizes(int count, const char* element = nullptr) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + (element ? std::string(element) : R"({"prizeid":)" + std::to_string(i + 1) + "}");
    return R"({"lottery":{"name":"L","salecoins":100,"salenum":1,"starttime":10,"endtime":20},"prizes":[)" + list +
           "]}";
}

TEST(LotteryRecords, DrawInfoAWheelCannotShowIsUnreadable) {
    // 360 prizes is the last count accepted. A missing prize list is still readable, with no
    // prizes, while a list of non-objects refuses the whole reply.
    const struct {
        std::string data;
        bool readable;
        size_t prizes;
    } cases[] = {
        {Prizes(7), true, 7}, {Prizes(360), true, 360}, {Prizes(361), false, 0},
        {Prizes(3, "7"), false, 0}, {R"({"lottery":{"name":"L"}})", true, 0},
    };
    std::mt19937 random(1);
    for (const auto& c : cases) {
        vqJson data;
        ASSERT_TRUE(data.parse(c.data.c_str()));
        vqLotteryInfo lottery;
        std::vector<vqLotteryPrize> prizes;
        EXPECT_EQ(c.readable, ReadLotteryDrawInfo(data, 5, random, &lottery, &prizes)) << c.data.substr(0, 60);
        EXPECT_EQ(c.prizes, prizes.size());
        if (c.readable) {
            // The JSON holds no id, so the 5 can come only from the argument.
            EXPECT_EQ(5, lottery.id);
            EXPECT_EQ("L", lottery.name);
        }
    }
}

// Every prize stays, each once, in an order that differs from visit to visit.
TEST(LotteryRecords, PrizesComeInARandomOrder) {
    // One generator serves all 20 visits. Seeding it inside the loop would give the same order
    // each time.
    std::mt19937 random(7);
    std::set<std::vector<int>> orders;
    vqJson data;
    ASSERT_TRUE(data.parse(Prizes(7).c_str()));
    for (int visit = 0; visit < 20; ++visit) {
        vqLotteryInfo lottery;
        std::vector<vqLotteryPrize> prizes;
        ASSERT_TRUE(ReadLotteryDrawInfo(data, 1, random, &lottery, &prizes));
        std::vector<int> ids;
        for (const vqLotteryPrize& prize : prizes)
            ids.push_back(prize.prizeid);
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7}), sorted);
        orders.insert(ids);
    }
    // Seven prizes have 5040 orders, so 20 fair shuffles rarely repeat; more than 10 leaves wide
    // room.
    EXPECT_GT(orders.size(), 10u);
}

}  // namespace
