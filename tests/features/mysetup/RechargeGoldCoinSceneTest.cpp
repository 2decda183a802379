// The exchange of coins for gold coins against the test's API server: the rule, the chosen amount, the
// checks before an exchange, the exchange and its answers.
#include "features/mysetup/assets/RechargeGoldCoinScene.h"
#include "features/mysetup/assets/RechargeVqCoinScene.h"
#include "features/mysetup/vqMySetupScreens.h"

#include "engine/core/CCDirector.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "tests/features/mysetup/MySetupPageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Exchange = vqMySetupGoldCoinScene::RechargeGoldCoinScene;

constexpr const char* kRule = "/rest/asset/exchangerule.ashx";
constexpr const char* kExchange = "/rest/asset/exchange.ashx";
// The position in this list is the box number used throughout the tests, by PreselectedBox and as
// the index into Exchange::kAmounts. The names do not sort in that order, so the order here must
// be kept.
constexpr const char* kBoxes[] = {"CheckBox_13_1",   "CheckBox_13_1_0",   "CheckBox_13_1_1",
                                  "CheckBox_13_1_2", "CheckBox_13_1_0_1", "CheckBox_13_1_1_2",
                                  "CheckBox_13_1_3", "CheckBox_13_1_0_2", "CheckBox_13_1_1_3"};

// The short texts show which numbers the page filled in, and in what order. The keys for the rule
// error and the lost answer are not among them; the tests expect those as the key behind an @.
constexpr const char* kExchangeTexts =
    R"({"RscStrings":{"exchangegold_number":"%d gold","exchangegold_price":"%d for %d, you have %d",)"
    R"("exchangegold_promptstr":"Give %d for %d?","exchangegold_successstring":"Got %d",)"
    R"("exchangegold_errorstring":"Failed: %s","exchangegold_remark":"Exchanged","mysetup_vexcoin_topup":"Buy coins"},)"
    R"("MsgStrings":{"msg_mysetup_not_enough":"Have %d, need %d","msg_feature_not_in_version":"%s: not here"}})";

// One rule as the server sends it: source coins buy target gold coins. By default currency 2 is
// paid and 3 received, the ids that session.balances and the exchange form use too. rule(1, 10)
// gives ten gold coins for one coin.
std::string rule(int source, int target, int from = 2, int to = 3) {
    return R"({"result":0,"data":[{"currecy_id_src":)" + std::to_string(from) + R"(,"currecy_id_dst":)" +
           std::to_string(to) + R"(,"src_amount":)" + std::to_string(source) + R"(,"dst_amount":)" +
           std::to_string(target) + "}]}";
}

// The count is in gold coins, the boxes are in coins. 95 at a rate of 10 needs 9.5 coins, so the
// box of 10, number 2, is the first that covers it; 101 goes past its 100 and takes box 3. A count
// beyond the largest box still gives box 8, and a count of zero or less gives -1. The pairs 5000
// and 5001, 30 and 31 sit on either side of a box's limit.
TEST(GoldCoinExchangeChoice, TheFirstBoxThatCoversTheCountElseTheLast) {
    struct Case {
        int64_t count;
        int64_t rate;
        int box;
    } cases[] = {{0, 10, -1},    {-3, 10, -1},   {1, 10, 0},    {95, 10, 2},    {100, 10, 2},
                 {101, 10, 3},   {30, 3, 2},     {31, 3, 3},    {30000, 10, 8}, {20000, 10, 8},
                 {20001, 10, 8}, {19999, 10, 8}, {5001, 10, 7}, {5000, 10, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(c.box, Exchange::PreselectedBox(c.count, c.rate)) << c.count << " at " << c.rate;
}

class GoldCoinExchange : public vqtest::MySetupPageFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            startSignedIn(app, api, vqtest::SessionUser::pupil(7, "Ada"), kExchangeTexts));
        session.balances = {{2, 8}, {3, 120}};
    }
    // The page for count gold coins once the rule has answered.
    Exchange* open(int count, const std::string& ruleBody, int status = 200) {
        api.on("POST", kRule, vqtest::jsonReply(ruleBody, status));
        cocos2d::CCScene* scene = Exchange::scene(count);
        auto* page = scene ? static_cast<Exchange*>(scene->getUserObject()) : nullptr;
        // Counted just before the push, so the requests of pages opened earlier in the same test
        // do not end the wait.
        const size_t asked = api.requestsTo(kRule).size();
        push(scene);
        // Both conditions are needed: the waiting box is also away before the request starts, and
        // the request is counted before its answer has been handled.
        EXPECT_TRUE(page && harness.stepUntil([&] {
            return api.requestsTo(kRule).size() > asked && !dialogs.waitingShown;
        }));
        return page;
    }
    // The chosen box, -1 for none, -2 for more than one.
    int checkedBox() {
        // A second checked box turns the number into -2, and there it stays: with boxes 1 and 4
        // checked, found goes from -1 to 1 to -2.
        int found = -1;
        for (int i = 0; i < Exchange::kBoxCount; ++i)
            if (checked(kBoxes[i]))
                found = found == -1 ? i : -2;
        return found;
    }
    // Label_11 is looked up inside the box, because the name repeats from box to box.
    std::string boxLabel(int box) { return textOf("Label_11", named(kBoxes[box])); }
    std::string lastBox() { return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text; }
    // The exchange answered with body, once it has.
    void exchangeAnswered(Exchange* page, const std::string& body, int status = 200) {
        // Needs a page at rate 10 with the box of 5 chosen and at least 5 coins. Otherwise the
        // question below differs and the function stops there, which callers catch with
        // ASSERT_NO_FATAL_FAILURE.
        api.on("POST", kExchange, vqtest::jsonReply(body, status));
        const size_t sent = api.requestsTo(kExchange).size();
        tapLater("Button_39_0");
        ASSERT_EQ("Give 5 for 50?", lastBox());
        dialogs.press(vqtest::DialogAnswer::Ok);
        // IsExchanging would also be false if no exchange had started, so a new request is
        // required as well.
        ASSERT_TRUE(harness.stepUntil(
            [&] { return api.requestsTo(kExchange).size() > sent && !page->IsExchanging(); }));
    }
};

// The rule names the rate and the labels' unit; the wanted count chooses the box; without a usable rule the
// page says so and OK closes it.
TEST_F(GoldCoinExchange, TheRuleSetsTheRateAndTheChosenBox) {
    // Rate 0 marks the rules the page must refuse. Among them, 2000000000 still fits a signed
    // 32-bit number, and ten coins for one gold coin would give a whole-number rate of 0. The rule
    // 3 for 10 gives rate 3, the fraction dropped, so 30 gold coins need ten coins and box 2,
    // while that box's label shows 10 times the target amount of 10.
    struct Case {
        const char* why;
        int count;
        std::string body;
        int status;
        int64_t rate;  // 0: the rule error
        int box;
        const char* thirdLabel;
    } cases[] = {
        {"no count keeps the first box", 0, rule(1, 10), 200, 10, 0, "100 gold"},
        {"95 gold coins take ten coins", 95, rule(1, 10), 200, 10, 2, "100 gold"},
        {"30000 are more than any box", 30000, rule(1, 10), 200, 10, 8, "100 gold"},
        {"a rate of three labels by ten", 30, rule(3, 10), 200, 3, 2, "100 gold"},
        {"the rule of other currencies", 0, rule(1, 10, 3, 2), 200, 0, 0, "100 gold"},
        {"a zero source", 0, rule(0, 10), 200, 0, 0, "100 gold"},
        {"a negative target", 0, rule(1, -10), 200, 0, 0, "100 gold"},
        {"a target of two thousand million", 0, rule(1, 2000000000), 200, 0, 0, "100 gold"},
        {"a source above the target", 0, rule(10, 1), 200, 0, 0, "100 gold"},
        {"no rules", 0, R"({"result":0,"data":[7,null,"x"]})", 200, 0, 0, "100 gold"},
        {"a refusal", 0, R"({"result":5,"msg":"No"})", 200, 0, 0, "100 gold"},
        {"a failed transfer", 0, "oops", 500, 0, 0, "100 gold"},
    };
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.boxes.clear();
        Exchange* page = open(c.count, c.body, c.status);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(c.rate, page->Rate());
        EXPECT_EQ(c.box, checkedBox());
        EXPECT_EQ(c.thirdLabel, boxLabel(2));
        if (c.rate == 0) {
            ASSERT_EQ("@msg_mysetup_get_convert_erro", lastBox());
            cocos2d::CCScene* shown = director->getRunningScene();
            dialogs.press(vqtest::DialogAnswer::Ok);
            harness.step();
            EXPECT_NE(shown, director->getRunningScene()) << "OK closes the page";
            // OK has already taken the page off, so the pop at the end of the loop must be
            // skipped.
            continue;
        }
        EXPECT_EQ(c.count < 1 ? 1 : Exchange::kAmounts[c.box], page->SelectedAmount());
        EXPECT_TRUE(dialogs.boxes.empty());
        // The line quotes the rule's own two amounts and not the rounded rate: 3 for 10, not 1 for
        // 3.
        EXPECT_EQ(c.rate == 3 ? "3 for 10, you have 8" : "1 for 10, you have 8", textOf("zzz"));
        pop();
    }
}

// Before the rule the labels count ten to the coin and the exchange button does nothing.
TEST_F(GoldCoinExchange, NothingIsExchangedBeforeTheRule) {
    vqtest::CannedReply held = vqtest::jsonReply(rule(1, 20));
    held.holdUntilReleased = true;
    api.on("POST", kRule, held);
    cocos2d::CCScene* scene = Exchange::scene(0);
    ASSERT_NE(scene, nullptr);
    push(scene);
    ASSERT_TRUE(api.waitForRequests(1));
    // Box 1 offers 5 coins: 5 times the preset 10 is 50, and 5 times the rule's 20 makes the 100
    // expected at the end.
    EXPECT_EQ("50 gold", boxLabel(1));
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    EXPECT_TRUE(dialogs.boxes.empty());
    api.release();
    auto* page = static_cast<Exchange*>(scene->getUserObject());
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rate() == 20; }));
    EXPECT_EQ("100 gold", boxLabel(1));
}

// Too few coins: the message names both, and OK leads to buying coins; nothing is sent.
TEST_F(GoldCoinExchange, TooFewCoinsAskToBuyCoins) {
    session.balances[2] = 4;
    ASSERT_NE(open(0, rule(1, 10)), nullptr);
    tapLater("CheckBox_13_1_0");
    EXPECT_EQ(1, checkedBox());
    tapLater("Button_39_0");
    ASSERT_EQ("Have 4, need 5", lastBox());
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.step();
    auto* topUp = dynamic_cast<vqMySetupVqCoinScene::RechargeVqCoinScene*>(
        cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserObject());
    ASSERT_NE(topUp, nullptr);
    EXPECT_EQ(0, topUp->count);
    EXPECT_TRUE(api.requestsTo(kExchange).empty());
}

// The exchange sends its four fields after the confirmation; the answer decides what the page says.
TEST_F(GoldCoinExchange, TheExchangeAndItsAnswers) {
    // result is looked at before code: a result of 0 succeeds even beside a code of 9, and code
    // decides when result is absent. With neither, the exchange counts as failed and msg is the
    // reason.
    struct Case {
        const char* why;
        std::string body;
        int status;
        const char* shown;
        bool refreshes;
    } cases[] = {
        {"only a code of 0", R"({"code":0})", 200, "Got 50", true},
        {"a result of 0 before a code", R"({"result":0,"code":9})", 200, "Got 50", true},
        {"a refusal with its reason", R"({"result":10301,"msg":"Not enough"})", 200, "Failed: Not enough",
         false},
        {"neither result nor code", R"({"msg":"?"})", 200, "Failed: ?", false},
    };
    Exchange* page = open(0, rule(1, 10));
    ASSERT_NE(page, nullptr);
    tapLater("CheckBox_13_1_0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        session.calls.clear();
        ASSERT_NO_FATAL_FAILURE(exchangeAnswered(page, c.body, c.status));
        // amount is in coins, 5, not the 50 gold coins they buy; remark comes from the text
        // exchangegold_remark.
        EXPECT_EQ(api.requestsTo(kExchange).back().form,
                  (vqtest::NameValues{
                      {"currecy_src", "2"}, {"currecy_dst", "3"}, {"amount", "5"}, {"remark", "Exchanged"}}));
        EXPECT_EQ(c.shown, lastBox());
        EXPECT_EQ(c.refreshes, !session.calls.empty());
        if (c.refreshes) {
            // 8 coins less the 5 given. The test leaves session.balances at 8, so the page has to
            // take them off itself.
            EXPECT_EQ("1 for 10, you have 3", textOf("zzz"));
        }
        // Tells the page that the balances have arrived. session.balances still holds 8, so the
        // next case can give 5 coins again.
        CGlobalEvent::Fire(vqEvents::kAssetsLoaded, nullptr, nullptr);
    }
}

// A lost answer may hide a made exchange: the page says so, asks for the balances, and takes no exchange
// until they have answered. A second OK of the same confirmation sends nothing more.
TEST_F(GoldCoinExchange, ALostAnswerWaitsForTheBalances) {
    Exchange* page = open(0, rule(1, 10));
    ASSERT_NE(page, nullptr);
    tapLater("CheckBox_13_1_0");
    session.calls.clear();
    ASSERT_NO_FATAL_FAILURE(exchangeAnswered(page, "lost", 502));
    EXPECT_EQ("@msg_mysetup_exchange_unknown", lastBox());
    EXPECT_EQ(session.calls, std::vector<std::string>{"refresh assets"});
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    EXPECT_TRUE(dialogs.boxes.empty()) << "no exchange before the balances";
    // A failed load ends the wait too; otherwise a lost answer followed by a failed refresh would
    // leave the button dead.
    CGlobalEvent::Fire(vqEvents::kAssetsFailed, nullptr, nullptr);
    tapLater("Button_39_0");
    ASSERT_EQ("Give 5 for 50?", lastBox());
    api.on("POST", kExchange, vqtest::jsonReply(R"({"code":0})"));
    // Calls the exchange directly, twice in a row, in place of two OKs to one question. The first
    // call starts the exchange and the second has to send nothing.
    page->doExchange(0, 1000, nullptr, nullptr);
    page->doExchange(0, 1000, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !page->IsExchanging(); }));
    // One more frame lets a stray second request show up. The expected 2 are the lost exchange and
    // this one.
    harness.step();
    EXPECT_EQ(2u, api.requestsTo(kExchange).size());
}

// A link of the payment app opens the exchange only for a small wanted count; its "autobuy" asks anyway.
TEST_F(GoldCoinExchange, ALinkOpensTheExchangeForABoundedCount) {
    api.on("POST", kRule, vqtest::jsonReply(rule(1, 10)));
    vqMySetupScreens screens;
    // numbers holds the count and then the autobuy flag, and an empty list opens the page with
    // count 0. 999 is accepted, while 30000 and -5 are refused and the entry vqVorinScene::create
    // opens nothing.
    struct Case {
        const char* entry;
        std::vector<int> numbers;
        int count;  // -1: nothing opens
    } cases[] = {
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {95, 1}, 95},
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {0, 0}, 0},
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {}, 0},
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {999, 0}, 999},
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {30000, 1}, -1},
        {"vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {-5, 0}, -1},
        {"vqVorinScene::create", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " " + std::to_string(c.numbers.empty() ? 0 : c.numbers[0]));
        cocos2d::CCScene* scene = screens.CreatePaymentEntryScene(c.entry, c.numbers);
        EXPECT_EQ(c.count >= 0, scene != nullptr);
        if (scene) {
            EXPECT_EQ(c.count, static_cast<Exchange*>(scene->getUserObject())->count);
        }
    }
    cocos2d::CCScene* scene = screens.CreateGoldCoinRechargeScene(95, true);
    ASSERT_NE(scene, nullptr);
    auto* page = static_cast<Exchange*>(scene->getUserObject());
    push(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return page->Rate() == 10; }));
    EXPECT_EQ(10, page->SelectedAmount());
    // Raised above the 10 coins that 95 gold coins need; with the 8 from SetUp the tap would lead
    // to buying coins instead of the question.
    session.balances[2] = 20;
    dialogs.boxes.clear();
    tapLater("Button_39_0");
    EXPECT_EQ("Give 10 for 100?", lastBox()) << "a tap asks with autoBuy too";
    EXPECT_TRUE(api.requestsTo(kExchange).empty());
}

// Coming back from buying coins, the client's own autoBuy exchanges at once when the coins cover the amount;
// a link's "autobuy" never does.
TEST_F(GoldCoinExchange, AutoBuyExchangesOnReturnWithCoinsEnough) {
    api.on("POST", kRule, vqtest::jsonReply(rule(1, 10)));
    api.on("POST", kExchange, vqtest::jsonReply(R"({"code":0})"));
    vqMySetupScreens screens;
    // 95 gold coins need 10 coins, so 20 on return are enough and 9 are one short.
    struct Case {
        const char* why;
        bool fromLink;
        int coinsOnReturn;
        bool exchanges;
    } cases[] = {
        {"the client's own caller with coins enough", false, 20, true},
        {"the client's own caller still short", false, 9, false},
        {"a link asking for autobuy", true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        session.balances[2] = 2;
        cocos2d::CCScene* scene =
            c.fromLink ? screens.CreatePaymentEntryScene("vqMySetupGoldCoinScene::RechargeGoldCoinScene::scene", {95, 1})
                       : screens.CreateGoldCoinRechargeScene(95, true);
        ASSERT_NE(scene, nullptr);
        auto* page = static_cast<Exchange*>(scene->getUserObject());
        push(scene);
        ASSERT_TRUE(harness.stepUntil([&] { return page->Rate() == 10; }));
        const size_t sent = api.requestsTo(kExchange).size();
        // An empty scene laid over the page and popped again plays the trip to the buying page;
        // the balance changes while the page is covered.
        push(cocos2d::CCScene::create());
        session.balances[2] = c.coinsOnReturn;
        dialogs.boxes.clear();
        pop();
        if (c.exchanges) {
            ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(kExchange).size() > sent && !page->IsExchanging(); }));
            EXPECT_EQ("10", api.requestsTo(kExchange).back().formValue("amount"));
            EXPECT_EQ("Got 100", lastBox()) << "no question first";
        } else {
            // When nothing should happen there is no event to wait for, so a few frames give an
            // unwanted exchange the time to start.
            harness.steps(3);
            EXPECT_EQ(sent, api.requestsTo(kExchange).size());
            EXPECT_TRUE(dialogs.boxes.empty());
        }
        pop();
    }
}

}  // namespace
