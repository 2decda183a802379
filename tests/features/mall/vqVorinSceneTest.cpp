/*
 * Drives the payment scene through whole payments against fake servers, dialogs and a signed-in
 * session. A typical test opens the scene, sets the coin and card switches, pays, and compares
 * calls() with the exact sequence of requests: order and key first, then the trade, coins and
 * cards, and the gateway. It then closes the last box and checks how the result left the scene,
 * through slot and web.waitResults. Canned replies belong to the fake order centre, and tests hold
 * centre.lock() where they replace them around a running server. Requests run in the background,
 * so settle() has to come before a look at their outcome.
 */
#include "tests/features/mall/PaymentFixture.h"

#include "app/public/vqVorinDingdanInfo.h"
#include "features/mall/payment/vqVorinJiaoyiInfo.h"
#include "runtime/vqReturnRecord.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/popups/vqMySetupServices.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCEGLView.h"
#include "runtime/vqScreenStateServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using vqtest::DialogAnswer;
using vqtest::kPassword;

// Gives these tests their own suite name while the fixture itself stays free for the variants
// further down.
class PaymentScene : public vqtest::PaymentFixture {};

// The start of a PNG whose header states 30,000 x 30,000 pixels.
std::string HugePngHeader() {
    std::string png = vqtest::QrPng("x");
    // In a PNG, width and height are big-endian 32-bit numbers at bytes 16 and 20, so 30000
    // (0x7530) is written as 0, 0, 0x75, 0x30. At four bytes a pixel such a picture would take 3.6
    // GB, which is why the stated size matters before decoding.
    for (size_t at : {16u, 20u}) {
        png[at] = 0;
        png[at + 1] = 0;
        png[at + 2] = static_cast<char>(30000 >> 8);
        png[at + 3] = static_cast<char>(30000 & 0xff);
    }
    return png;
}

TEST_F(PaymentScene, CoinsAndCardsPayTheWholeOrderBehindThePayPassword) {
    // Of 2400, cards take 2000 and coins 400, which leaves nothing for money. The way bits are
    // therefore 32 + 1 = 33, and the last request is the order check instead of a gateway call.
    order().due = 2400;
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    EXPECT_FALSE(scene->GetPayButton()->IsSelected()) << "something is due";
    EXPECT_EQ(nullptr, named("Panel_vexbi")) << "the rows' holder would cover the list's foot";
    scene->ToggleCoins();
    settle();
    scene->ToggleCards();
    settle();
    ASSERT_TRUE(scene->GetCoinSwitch()->checked && scene->GetCardSwitch()->checked);
    pay(scene);
    const std::vector<std::string> sent = calls();
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo", "getpay 33",
                                        R"(Pay_Vex2 [{"cardid":"CARD-A","cardvalue":2000}])", "GetOrder"}),
              sent)
        << "cards first, coins for the rest, no gateway for nothing left";
    // The password check is not part of calls(), so it is looked up among the recorded requests of
    // its own path.
    const auto check = api.requestsTo("/rest/pay/readpaycode.ashx");
    ASSERT_EQ(1u, check.size());
    EXPECT_EQ("POST", check[0].method);
    EXPECT_EQ(kPassword, check[0].formValue("pwd"));
    EXPECT_EQ(std::string::npos, check[0].query.find(kPassword)) << "the password never travels in the address";
    EXPECT_EQ("", std::string(scene->GetPasswordEdit()->GetText())) << "the edit is emptied after the attempt";
    EXPECT_EQ("@vorin_successed", lastBox());
    EXPECT_TRUE(centre.refusedSigns.empty());
    closeBox();
    // The slot receives the order's state, here 7, while the page waiting for the result gets the
    // outcome code 0 in JSON.
    EXPECT_EQ(7, slot);
    ASSERT_FALSE(web.waitResults.empty());
    // A find result of 0 means the text begins with this; the message after it is left open.
    EXPECT_EQ(0u, web.waitResults.back().find(R"(0 {"result":0,"msg":")"));
    EXPECT_TRUE(closed());
}

TEST_F(PaymentScene, CoinsPlusQrShowTheGatewaysCodeAndThePaidButtonChecksTheOrder) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    settle();
    pay(scene);
    // The default order has 3000 due. 500 coins leave 2500 for WeChat by QR code, so the bits are
    // 12 + 1 = 13, and Pay_Vex2 carries an empty card list because only coins are spent. The coins
    // are taken before the gateway is asked; its entry shows pay type, pay mode and trade number.
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo", "getpay 13", "Pay_Vex2 []", "gateway 1/2 T1"}),
              calls());
    EXPECT_TRUE(centre.refusedSigns.empty()) << "the gateway took the signature made with the key it sent";
    EXPECT_EQ("", scene->GetTrade()->TradeNo) << "the trade number is spent on the gateway request";
    EXPECT_EQ(kPhoneLink, vqtest::DecodeQr(shownPicture())) << "the shown picture is the gateway's code";
    EXPECT_EQ(2500, scene->GetTrade()->m_nMoneyToPay);
    // The order turns paid on the fake server alone. The scene learns of it only through the check
    // that the button starts.
    centre.payByPhone("ORD-1");
    tap("Button_58_0");
    harness.steps(2);
    settle();
    EXPECT_EQ("@vorin_successed", lastBox());
    closeBox();
    EXPECT_EQ(7, slot);
    EXPECT_TRUE(closed());
}

TEST_F(PaymentScene, AWrongPasswordKeepsTheSceneThenQrOnlyLeftWithBackIsCancelled) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    settle();
    // A refused password stops the payment before getpay, so no trade exists yet and the next
    // attempt is the first to receive T1.
    pay(scene, "111111");
    EXPECT_EQ("The pay password is wrong.", lastBox());
    EXPECT_FALSE(closed());
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo"}), calls()) << "nothing is paid";
    scene->ToggleCoins();
    scene->ChooseWay(vqVorinScene::kAlipayQr);
    // With the coins switched off again no password is needed, so an empty one passes. 10 is
    // Alipay by QR code, sent to the gateway as pay type 2 in mode 2.
    pay(scene, "");
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo", "getpay 10", "gateway 2/2 T1"}), calls());
    tap("Button_32");
    harness.steps(2);
    settle();
    EXPECT_EQ("@vorin_failed_cancel", lastBox()) << "unpaid after the order check";
    // A cancelled order carries the success icon although nothing was paid, as the rule for final
    // states has it.
    EXPECT_TRUE(dialogs.boxes.back().flags & kMsgBoxSuccessIcon);
    closeBox();
    // The slot stays at 0 while the waiting page still gets a full result with code 2.
    EXPECT_EQ(0, slot);
    EXPECT_EQ(R"(0 {"result":2,"msg":"@vorin_failed_cancel"})", web.waitResults.back());
}

TEST_F(PaymentScene, PaidOnThePhoneThenBackEndsAsPaid) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    pay(scene);
    // A readable code has to be on screen first; otherwise the back button would be the payment
    // list's and not the QR scene's.
    ASSERT_NE("(unreadable)", vqtest::DecodeQr(shownPicture()));
    centre.payByPhone("ORD-1");
    tap("Button_32");
    harness.steps(2);
    settle();
    // Leaving by the back button also checks the order, so a payment made a moment before on the
    // phone is not reported as cancelled.
    EXPECT_EQ("@vorin_successed", lastBox());
    closeBox();
    EXPECT_EQ(7, slot);
}

TEST_F(PaymentScene, TheQrSceneOfAlipayNamesAlipay) {
    // Real texts are installed here because the tests otherwise see the keys themselves, as in
    // "@vorin_successed", and could not tell Alipay's wording from WeChat's.
    installTextTables(R"({"RscStrings":{"vorin_yuan_symbol":"Y%.2f","vorin_zhifubao_paybtn":"Paid with Alipay",)"
                      R"("vorin_zhifubao_queryscantips":"Scan with Alipay","vorin_zhifubao_queryscantitle":"Alipay"}})");
    order().description = "Reading Club, Term 1";
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    // The way is chosen before paying, since the QR scene takes its texts and icon from it.
    scene->ChooseWay(vqVorinScene::kAlipayQr);
    pay(scene);
    ASSERT_NE("(unreadable)", vqtest::DecodeQr(shownPicture()));
    // A missing node or one of another class reads as "(none)", so the comparison fails with a
    // message instead of following a null pointer.
    const auto text = [this](const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name));
        return label ? label->text : std::string("(none)");
    };
    EXPECT_EQ("Y30.00", text("Label_dingdanjiner"));
    EXPECT_EQ("Reading Club, Term 1", text("Label_dingdanmingcheng"));
    EXPECT_EQ("Book Mall", text("Label_shoukuanfang"));
    EXPECT_EQ("Scan with Alipay", text("Label_31_0"));
    EXPECT_EQ("Alipay", text("Label_weixin"));
    auto* paid = dynamic_cast<CLCButton*>(named("Button_58_0"));
    ASSERT_NE(nullptr, paid);
    EXPECT_EQ("Paid with Alipay", paid->title);
    auto* icon = dynamic_cast<CLCImage*>(named("Image_weixin_icon"));
    ASSERT_NE(nullptr, icon);
    EXPECT_NE(std::string::npos, icon->GetTypeText().find("zhifubao2.png")) << icon->GetTypeText();
}

TEST_F(PaymentScene, TheBackKeyDuringLoadingReportsCodeOneAndLeavesTheSlot) {
    api.on("POST", "/ordercenter/orderclient.ashx", [](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply = vqtest::jsonReply(R"({"c":200})");
        // The reply is held back so that the scene is still loading when the back key arrives.
        reply.holdUntilReleased = true;
        return reply;
    });
    vqVorinScene* scene = open("ORD-1", 0, Loading::Leave);
    ASSERT_NE(nullptr, scene);
    EXPECT_TRUE(dialogs.waitingShown);
    scene->keyBackClicked();
    harness.steps(2);
    // The code 1 stands alone, with no JSON after it: nothing was paid or checked, so there is no
    // outcome to report.
    EXPECT_EQ(std::vector<std::string>{"1 "}, web.waitResults);
    EXPECT_EQ(0, slot);
    EXPECT_TRUE(closed());
    // Lets the held request finish before the fixture is taken down.
    api.release();
}

TEST_F(PaymentScene, LoadingFailuresEndTheScene) {
    struct Case {
        const char* name;
        std::string getOrder;
        std::string appInfo;
        bool assetsFail;
        bool assetsQueued;
        const char* expected;
        int code;
    };
    // An empty reply text means the normal reply is used, so each row breaks one thing. The seed
    // v3 must be exactly 8 bytes: 7 and 9 fail, and so do 8 wide characters, which take 16 bytes
    // in UTF-8. Unusable order or key data ends with code 1, and assets that failed or were never
    // asked for end with code 2.
    const Case cases[] = {
        {"another order", R"({"c":200,"v":{"v1":{"master_no":"ORD-2"}}})", "", false, true, "@vorin_getorderinfo_fail", 1},
        {"not JSON", "<html>", "", false, true, "@vorin_getorderinfo_fail", 1},
        {"c as text", R"({"c":"200","v":{"v1":{"master_no":"ORD-1"}}})", "", false, true, "@vorin_getorderinfo_fail", 1},
        {"v missing", R"({"c":200})", "", false, true, "@vorin_getorderinfo_fail", 1},
        {"v3 of 7", "", R"({"c":200,"v":{"v2":"AAAAAAAAAAA=","v3":"ABCDEFG"}})", false, true, "@vorin_getorderinfo_fail", 1},
        {"v3 of 9", "", R"({"c":200,"v":{"v2":"AAAAAAAAAAA=","v3":"ABCDEFGHI"}})", false, true, "@vorin_getorderinfo_fail", 1},
        {"v3 of 8 wide characters", "", R"({"c":200,"v":{"v2":"AAAAAAAAAAA=","v3":"ÄÄÄÄÄÄÄÄ"}})", false, true,
         "@vorin_getorderinfo_fail", 1},
        {"v2 of a megabyte", "", R"({"c":200,"v":{"v2":")" + std::string(1 << 20, 'A') + R"(","v3":"ABCDEFGH"}})",
         false, true, "@vorin_getorderinfo_fail", 1},
        {"v2 empty", "", R"({"c":200,"v":{"v2":"","v3":"ABCDEFGH"}})", false, true, "@vorin_getorderinfo_fail", 1},
        {"order of another type", R"({"c":200,"v":{"v1":"ORD-1"}})", "", false, true, "@vorin_getorderinfo_fail", 1},
        {"assets failed", "", "", true, true, "@vorin_updatecurrency_fail", 2},
        {"assets never asked", "", "", false, false, "@vorin_updatecurrency_fail", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> hold(centre.lock());
            // Cleared for each case, as a canned reply left by the row before would decide this
            // one too.
            centre.cannedCalls.clear();
            if (!c.getOrder.empty())
                centre.cannedCalls["GetOrder"] = c.getOrder;
            if (!c.appInfo.empty())
                centre.cannedCalls["getappinfo"] = c.appInfo;
        }
        assetsFail = c.assetsFail;
        session.assetsQueued = c.assetsQueued;
        slot = 0;
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.expected, lastBox());
        // Read before the box is closed, because closing it ends the scene.
        EXPECT_EQ(c.code, scene->GetResultCode());
        closeBox();
        EXPECT_TRUE(closed());
        EXPECT_EQ(0, slot);
    }
}

TEST_F(PaymentScene, OddButReadableOrdersAndCardListsStillLoad) {
    std::string products;
    for (int i = 0; i < 10000; ++i)
        products += std::string(i ? "," : "") + R"({"name":"Book )" + std::to_string(i) + R"(","num":1})";
    std::string cards;
    // By i % 3 the amounts are -5, a number too large for an int, and 1. The first two kinds count
    // as nothing, so of 10,000 cards the 3,333 with i % 3 == 2 remain.
    for (int i = 0; i < 10000; ++i)
        cards += std::string(i ? "," : "") + R"({"c_id":"C)" + std::to_string(i) + R"(","app_id":1165,"amount":)" +
                 (i % 3 == 0 ? "-5" : i % 3 == 1 ? "9999999999999" : "1") + R"(,"end_time":4102444800})";
    {
        std::lock_guard<std::mutex> hold(centre.lock());
        centre.cannedCalls["GetOrder"] =
            R"({"c":200,"v":{"v1":{"master_no":"ORD-1","allow_vex_coin":1,"allow_StoredvalueCard":1,"app_id":1165,)"
            R"("trade_summary":5000,"current_summary":5000,"create_time":"not a date","deal_time":"9999-99-99",)"
            R"("simple_product":[)" + products + "]}}}";
        centre.cardsReply = R"({"result":0,"data":[)" + cards + "]}";
    }
    // Takes the coin entry away altogether, unlike a balance of 0; the scene must treat both as
    // having no coins.
    session.balances.erase(2);
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    EXPECT_TRUE(dialogs.boxes.empty()) << lastBox();
    EXPECT_EQ("Book 0...", scene->GetOrder()->m_strProductSummary);
    scene->ToggleCoins();
    EXPECT_EQ("@vorin_vexcoinpay_nocoin", lastBox()) << "an asset list without coins";
    scene->ToggleCards();
    settle();
    ASSERT_TRUE(scene->GetCardSwitch()->checked);
    pay(scene);
    const std::vector<std::string> sent = calls();
    // The third request is read next, and a shorter list would be read past its end.
    ASSERT_GE(sent.size(), 3u);
    // 3,333 of the 5000 due come from cards, so money remains and the bits are 32 + 12 = 44. Had
    // the oversized amounts counted, the cards would cover it all and the value would be 32.
    EXPECT_EQ("getpay 44", sent[2]) << "only the 3,333 cards of 1 cent count: the rest goes by QR";
}

// The values shared with the order centre, each missing or malformed in turn.
class SharedValues : public vqtest::PaymentFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The pay server's address stays valid here, so a failure to load comes from the salt or the
    // mask named by the parameter.
    std::string settings() override {
        return std::string(R"({"setting":{"PayServer":")") + gateway.baseUrl() + "\"," + GetParam() + "}}";
    }
};

TEST_P(SharedValues, EndLoadingBeforeAnyRequest) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    EXPECT_EQ("@vorin_getorderinfo_fail", lastBox());
    closeBox();
    // The values are checked before anything is sent, so a badly set up client leaves no trace at
    // the order centre.
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(closed());
}

INSTANTIATE_TEST_SUITE_P(
    PaymentScene, SharedValues,
    ::testing::Values(R"("PayKeyMask":"5a3c7e19a2b4c6d8")", R"("PayVexSalt":"short","PayKeyMask":"5a3c7e19a2b4c6d8")",
                      R"("PayVexSalt":"s4Lt-7c\u0001","PayKeyMask":"5a3c7e19a2b4c6d8")",
                      R"("PayVexSalt":"s4Lt-7c","PayKeyMask":"5a3c7e19")",
                      R"("PayVexSalt":"s4Lt-7c","PayKeyMask":"zz3c7e19a2b4c6d8")"));

TEST_F(PaymentScene, FinalStatesReachTheSlotAsTheyAre) {
    struct Case {
        int state;
        const char* expected;
        int code;
    };
    // The slot gets the state number and not the result code: state 12, which has no rule of its
    // own, ends with code 4 and still arrives as 12.
    const Case cases[] = {{2, "@vorin_successed", 0},     {6, "@vorin_successed", 0},
                          {7, "@vorin_successed", 0},     {3, "@vorin_payorder_fail", 3},
                          {4, "@vorin_failed_cancel", 2}, {5, "@vorin_order_nocomplete", 4},
                          {1, "@vorin_order_nocomplete", 4}, {12, "@vorin_order_nocomplete", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // With nothing due the pay button is ready from the start, and paying leads to the order's
        // state without choosing coins, cards or a money way.
        order().due = 0;
        order().state = c.state;
        // Reset so that a value from the row before cannot pass for this one's.
        slot = 0;
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        EXPECT_TRUE(scene->GetPayButton()->IsSelected()) << "nothing is due";
        pay(scene);
        EXPECT_EQ(c.expected, lastBox());
        EXPECT_EQ(c.code, scene->GetResultCode());
        closeBox();
        EXPECT_EQ(c.state, slot);
    }
}

TEST_F(PaymentScene, SwitchesWithNothingToTakeOrWithoutAPayPassword) {
    session.balances[2] = 0;
    // The reply lists a card but its result is 3, so the list must be ignored; reading the data
    // alone would offer 50.
    centre.cardsReply = R"({"result":3,"data":[{"c_id":"X","amount":50,"end_time":4102444800}]})";
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    EXPECT_EQ("@vorin_vexcoinpay_nocoin", lastBox());
    scene->ToggleCards();
    EXPECT_EQ("@vorin_couponpay_nocoupon", lastBox()) << "a refused card reply leaves no cards";
    // The scene stays open while the balance changes. The switch now gets past the coin check and
    // stops at the missing pay password, which leaves it off.
    session.balances[2] = 300;
    centre.hasPassword = false;
    scene->ToggleCoins();
    settle();
    EXPECT_EQ("@vorin_getpaypassword_noset", lastBox());
    EXPECT_FALSE(scene->GetCoinSwitch()->checked);
    // Counted before the press, since an older box would still be found by lastBox().
    const size_t boxes = dialogs.boxes.size();
    dialogs.press(1000);
    harness.step();
    EXPECT_GT(dialogs.boxes.size(), boxes) << "the user is told the pay-password screen is not in this version";
}

TEST_F(PaymentScene, TheListOffersWhatTheOrderAllowsAndTheChosenWay) {
    struct Case {
        bool coins;
        bool cards;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.coins) + "/" + std::to_string(c.cards));
        order().coins = c.coins;
        order().cards = c.cards;
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        EXPECT_EQ(c.coins, scene->GetCoinSwitch() != nullptr);
        EXPECT_EQ(c.cards, scene->GetCardSwitch() != nullptr);
        // The password edit belongs to coins and cards, so it exists when either is offered and is
        // missing when the order allows neither.
        EXPECT_EQ(c.coins || c.cards, scene->GetPasswordEdit() != nullptr);
        EXPECT_EQ(c.coins || c.cards, named("Panel_fenge_1") != nullptr);
        // Each way's row has a check box of the same name, so the search starts at the row's
        // panel.
        auto* wechat = dynamic_cast<CLCCheckButton*>(named("CheckBox_xuanze", named("Panel_weixin_2")));
        auto* alipay = dynamic_cast<CLCCheckButton*>(named("CheckBox_xuanze", named("Panel_zhiofubao_2")));
        ASSERT_TRUE(wechat && alipay);
        EXPECT_TRUE(wechat->checked) << "WeChat by QR code is the default way";
        EXPECT_FALSE(alipay->checked);
        scene->ChooseWay(vqVorinScene::kAlipayQr);
        EXPECT_FALSE(wechat->checked);
        EXPECT_TRUE(alipay->checked);
        EXPECT_EQ(nullptr, named("Panel_weixin")) << "the app ways are not offered";
        // Leaves the scene so that the next case opens on the same stack as the first.
        scene->keyBackClicked();
        harness.steps(2);
    }
    // The order still has the switches of the last case, neither coins nor cards. The four scenes
    // opened in this test account for the four pairs of loading requests in the list.
    pay(open());
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo", "GetOrder", "getappinfo", "GetOrder", "getappinfo",
                                        "GetOrder", "getappinfo", "getpay 12", "gateway 1/2 T1"}),
              calls())
        << "without coins and cards paying goes straight to the money way";
}

TEST_F(PaymentScene, TheTotalsShowWhatTheSwitchesTake) {
    // The raw strings need the delimiter j because the text (Y%.2f)" holds a bracket followed by a
    // quote, which would end a plain raw string.
    installTextTables(R"j({"RscStrings":{"vorin_yuan_symbol":"Y%.2f","vorin_vexcoin_count":"%d coins",)j"
                      R"j("vorin_vexcoin_XChangeRmb":"-%d (Y%.2f)","vorin_coupon_count":"cards Y%.2f",)j"
                      R"j("vorin_coupon_XChangeRmb":"-Y%.2f","vorin_success_finish":"due Y%.2f"}})j");
    order().due = 2600;
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    // Collects the labels inside the pay panel, then adds the due amount from its own label as the
    // last entry. A missing label becomes "(none)" and keeps its place, so the other entries still
    // line up.
    const auto texts = [this](std::initializer_list<const char*> names) {
        std::vector<std::string> shown;
        for (const char* name : names) {
            auto* label = dynamic_cast<CLCText*>(named(name, named("Panel_zhifu")));
            shown.push_back(label ? label->text : "(none)");
        }
        auto* due = dynamic_cast<CLCText*>(named("Label_59_2_0_1_2"));
        shown.push_back(due ? due->text : "(none)");
        return shown;
    };
    // The order here is the order of the expected lists: full price, amount due, taken by coins,
    // taken by cards, and what is left.
    const auto totals = {"Label_dingdan_shuer", "Label_zhifu_dikou", "Label_vexbi_dikou", "Label_kaquan_dikou",
                         "Label_zongji_qian"};
    // The price is 3000 and 2600 of it is due. Coins alone take 500 and leave 2100; with the cards
    // on as well, these take 2000 first, coins take 500 of the remaining 600, and 100 is left.
    EXPECT_EQ((std::vector<std::string>{"Y30.00", "Y26.00", "Y0.00", "Y0.00", "Y26.00", "due Y26.00"}), texts(totals));
    scene->ToggleCoins();
    settle();
    EXPECT_EQ((std::vector<std::string>{"Y30.00", "Y26.00", "Y5.00", "Y0.00", "Y21.00", "due Y21.00"}), texts(totals));
    auto* coins = dynamic_cast<CLCText*>(named("Label_59_2", named("Panel_xianyouvexbi")));
    auto* taken = dynamic_cast<CLCText*>(named("Label_59_2_3", named("Panel_xianyouvexbi")));
    ASSERT_TRUE(coins && taken);
    EXPECT_EQ("500 coins", coins->text);
    EXPECT_EQ("-500 (Y5.00)", taken->text);
    scene->ToggleCards();
    EXPECT_EQ((std::vector<std::string>{"Y30.00", "Y26.00", "Y5.00", "Y20.00", "Y1.00", "due Y1.00"}), texts(totals))
        << "cards first, coins for what they leave";
    auto* cards = dynamic_cast<CLCText*>(named("Label_59_2", named("Panel_chuzhika")));
    ASSERT_TRUE(cards);
    EXPECT_EQ("cards Y20.00", cards->text);
}

TEST_F(PaymentScene, EndingPopsThePaymentWithWhatLiesOnItAndPopDepthScenesBelow) {
    // Gives the stack scenes to lose, so that a depth of 1 can be seen to close exactly one of
    // them.
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    const int below = harness.director().getSceneStackCount();
    // With N scenes below, the payment makes N + 1 and the scene pushed on top N + 2. Ending at N
    // - 1 means three were closed: the top one, the payment and one beneath it.
    vqVorinScene* scene = open("ORD-1", 1);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    scene->keyBackClicked();
    harness.steps(2);
    EXPECT_EQ(below - 1, harness.director().getSceneStackCount())
        << "the screen above, the payment and one scene below it close";
}

// A launch mode that forbids paying.
class ForbiddenPayment : public vqtest::PaymentFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the flag is already there for everything it
        // starts.
        app.forbidsPayment = true;
        PaymentFixture::SetUp();
    }
};

TEST_F(ForbiddenPayment, TheSceneSaysSoAndOkLeavesAsBack) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    ASSERT_FALSE(dialogs.boxes.empty());
    // The first box is examined, as this message has to come before any other.
    EXPECT_EQ("@vorin_nopay_on_other_platform", dialogs.boxes.front().text);
    dialogs.boxes.front().press(static_cast<int>(DialogAnswer::Ok));
    harness.steps(2);
    // Pressing OK reports the same bare code 1 as the back key during loading, without a JSON
    // outcome.
    EXPECT_EQ(std::vector<std::string>{"1 "}, web.waitResults);
    EXPECT_EQ(0, slot);
    EXPECT_TRUE(closed());
}

TEST_F(PaymentScene, AnEmptyOrderNumberLoadsNothingAndOnlyBackLeaves) {
    vqVorinScene* scene = open("");
    ASSERT_NE(nullptr, scene);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(closed());
    // Paying without a loaded order must do nothing, neither a request nor an end of the scene.
    scene->Pay();
    EXPECT_TRUE(calls().empty());
    scene->keyBackClicked();
    harness.steps(2);
    EXPECT_TRUE(closed());
}

// A client turned to landscape (angle 90): the window is 1920 x 1080.
// The pieces of the QR scene that a user reads or taps and that lie over another one, as "a/b".
std::vector<std::string> OverlapsOnTheQrScene(const std::function<cocos2d::CCNode*(const char*)>& find) {
    // Background panels are left out on purpose of the comparison's meaning: pieces lie over those
    // by design, so only what is read or tapped is listed.
    const char* const names[] = {"Image_weixin_icon",  "Label_weixin",          "Image_2weima",
                                 "Label_31_0",         "Label_dingdanjiner",    "Label_dingdanmingcheng",
                                 "Label_shoukuanfang", "Button_58_0"};
    std::vector<std::pair<std::string, cocos2d::CCRect>> boxes;
    std::vector<std::string> found;
    for (const char* name : names) {
        cocos2d::CCNode* node = find(name);
        if (!node) {
            // A missing piece is reported as a finding of its own; skipping it silently would let
            // a scene without a code pass as free of overlaps.
            found.push_back(std::string("no ") + name);
            continue;
        }
        const cocos2d::CCSize size = node->getContentSize();
        // Both corners go through the world conversion, so the scale of the node and its parents
        // is part of the measured box, which the content size alone would miss.
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCPoint high = node->convertToWorldSpace(cocos2d::CCPoint(size.width, size.height));
        boxes.push_back({name, cocos2d::CCRect(low.x, low.y, high.x - low.x, high.y - low.y)});
    }
    // Starting j after i compares each pair once and never a box with itself.
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].second.intersectsRect(boxes[j].second))
                found.push_back(boxes[i].first + "/" + boxes[j].first);
    return found;
}

TEST_F(PaymentScene, TheQrScenesPiecesLieApart) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    pay(scene);
    // Comparing with an empty list rather than checking for emptiness makes a failure print the
    // names that overlap.
    EXPECT_EQ(std::vector<std::string>{}, OverlapsOnTheQrScene([this](const char* name) { return named(name); }));
}

class LandscapePayment : public vqtest::PaymentFixture {
protected:
    std::string settings() override {
        std::string text = PaymentFixture::settings();
        // Removes the closing brace of the normal settings so that the landscape member can be
        // added inside the same object; this needs the base text to end in that brace.
        text.pop_back();
        return text + R"(,"landscape":{"rotateangle":90}})";
    }
    bool inWindow(const char* name) {
        cocos2d::CCNode* node = named(name);
        // A missing node counts as outside the window, so a wrong name fails too.
        if (!node)
            return false;
        const cocos2d::CCPoint low = node->convertToWorldSpace(cocos2d::CCPointZero);
        const cocos2d::CCPoint high = node->convertToWorldSpace(
            cocos2d::CCPoint(node->getContentSize().width, node->getContentSize().height));
        // Half a pixel is allowed on every side for rounding in the conversions.
        return low.x >= -0.5f && low.y >= -0.5f && high.x <= 1920.5f && high.y <= 1080.5f;
    }
};

TEST_F(LandscapePayment, BothScreensAreMadeFromTheirLandscapeDesigns) {
    // Checked first, because the window limits used below mean nothing in a frame of another
    // width.
    ASSERT_EQ(1920, harness.view().getFrameSize().width);
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    for (const char* name : {"Image_29", "Button_32", "Panel_ok", "Button_ok", "Label_59_2_0_1_2"})
        EXPECT_TRUE(inWindow(name)) << name;
    EXPECT_FLOAT_EQ(1920, named("ListView_all")->getContentSize().width) << "the landscape design";
    // A portrait design fitted into this window would need other scales; 1 on both axes shows that
    // the sizes come from a design made for it.
    EXPECT_FLOAT_EQ(1, GetScreenStateServices().GetLayoutScales().x) << "not stretched";
    EXPECT_FLOAT_EQ(1, GetScreenStateServices().GetLayoutScales().y) << "not squeezed";
    pay(scene);
    for (const char* name : {"Button_32", "Button_58_0", "Image_2weima", "Label_dingdanjiner"})
        EXPECT_TRUE(inWindow(name)) << name;
}

// The landscape list is longer than the space above the pay panel: a tap on "Pay" lands where a way row lies
// hidden under the panel, and pays by the chosen way instead of choosing that row.
TEST_F(LandscapePayment, TheQrScenesPiecesLieApart) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    pay(scene);
    EXPECT_EQ(std::vector<std::string>{}, OverlapsOnTheQrScene([this](const char* name) { return named(name); }));
}

TEST_F(LandscapePayment, APayTapOverAWayRowHiddenUnderThePanelPaysByTheChosenWay) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    cocos2d::CCNode* button = named("Button_ok");
    // Near the button's top edge, where the row's lower part lies under it.
    const cocos2d::CCPoint point = button->convertToWorldSpace(
        cocos2d::CCPoint(button->getContentSize().width / 2, button->getContentSize().height * 0.85f));
    cocos2d::CCNode* alipay = named("Panel_zhiofubao_2", named("ListView_all"));
    ASSERT_NE(nullptr, alipay);
    // Confirms that the point really lies within the Alipay row. Should the layout change so that
    // they no longer overlap, the test stops here instead of passing without having tried
    // anything.
    const cocos2d::CCPoint local = alipay->convertToNodeSpace(point);
    ASSERT_TRUE(local.x >= 0 && local.y >= 0 && local.x <= alipay->getContentSize().width &&
                local.y <= alipay->getContentSize().height)
        << "the Alipay row lies under the button";
    // A real touch at that point is used instead of pay(), because the question is which of the
    // two nodes receives it.
    harness.tap(point);
    harness.steps(2);
    settle();
    // Had the row taken the touch, the type would now be Alipay's 10 and no getpay 12 would have
    // been sent.
    EXPECT_EQ(vqVorinScene::kWeChatQr, scene->GetTrade()->m_nTradeType) << "the chosen way stays";
    const std::vector<std::string> sent = calls();
    EXPECT_NE(sent.end(), std::find(sent.begin(), sent.end(), "getpay 12")) << ::testing::PrintToString(sent);
}

TEST_F(PaymentScene, PasswordsOfTheWrongLengthAreRefusedWithoutARequest) {
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    settle();
    // An empty password and one of five digits get different messages. The pair's type is spelled
    // out once because the list's type is deduced from it.
    for (const auto& [typed, expected] : {std::pair<const char*, const char*>{"", "@vorin_payvexcoin_needpassword"},
                                         {"12345", "@vorin_payvexcoin_passwordneedsixnumber"}}) {
        pay(scene, typed);
        EXPECT_EQ(expected, lastBox()) << typed;
    }
    scene->GetPasswordEdit()->SetText("1234567");
    EXPECT_STREQ("123456", scene->GetPasswordEdit()->GetText()) << "the edit takes no more than 6";
    // Both refusals happen in the client, so the password path saw no request at all.
    EXPECT_TRUE(api.requestsTo("/rest/pay/readpaycode.ashx").empty());
}

TEST_F(PaymentScene, CoinsAndCardsAreNeverTakenTwiceWhenTheGatewayGivesNoCode) {
    // The gateway answers without a link, at a point where the coins have already been taken by
    // Pay_Vex2.
    centre.qrcLink = "";
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    settle();
    pay(scene);
    EXPECT_EQ("@vorin_payorder_fail", lastBox());
    EXPECT_EQ(1, scene->GetResultCode());
    closeBox();
    EXPECT_TRUE(closed()) << "the scene ends instead of offering the same coins again";
    const std::vector<std::string> sent = calls();
    // One spending request in the whole run; keeping the scene open would have let a second press
    // send another for the same order.
    EXPECT_EQ(1, std::count(sent.begin(), sent.end(), "Pay_Vex2 []"));
}

TEST_F(PaymentScene, AnEmptyCodeWithoutCoinsKeepsTheSceneAndTheNextAttemptAsksForANewTrade) {
    centre.qrcLink = "";
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    pay(scene);
    // No coins were spent this time, so the scene may stay open for another attempt.
    EXPECT_EQ("@vorin_payorder_fail", lastBox());
    EXPECT_FALSE(closed());
    {
        std::lock_guard<std::mutex> hold(centre.lock());
        centre.qrcLink = gateway.baseUrl() + "/qr/pay.png";
    }
    pay(scene);
    // The second attempt asks for a new trade and sends T2, since T1 was used up by the first
    // gateway request even though it brought no code.
    EXPECT_EQ((std::vector<std::string>{"GetOrder", "getappinfo", "getpay 12", "gateway 1/2 T1", "getpay 12",
                                        "gateway 1/2 T2"}),
              calls());
    EXPECT_EQ(kPhoneLink, vqtest::DecodeQr(shownPicture()));
}

TEST_F(PaymentScene, GatewayRepliesAndPictures) {
    struct Case {
        const char* name;
        std::string reply;
        std::string picture;
        int pictureStatus;
        const char* expected;
        int code;
        bool box;
    };
    const std::string picture = gateway.baseUrl() + "/qr/pay.png";
    const std::string upper = gateway.baseUrl() + "/qr/pay.PNG";
    // Paths differ by case, so the upper-case name needs its own handler; it serves the same
    // picture as the normal one.
    gateway.on("GET", "/qr/pay.PNG", [this](const vqtest::RecordedRequest&) {
        vqtest::CannedReply reply;
        reply.body = centre.picture;
        return reply;
    });
    // A reply without data ends with code 1. A link that can be neither shown nor opened ends as
    // cancelled, code 2, without a box. A picture that is missing, no PNG, cut short, too large in
    // bytes or too large in pixels ends with code 3.
    const Case cases[] = {
        {"no data", R"({"code":1})", vqtest::QrPng("x"), 200, "@vorin_payorder_fail", 1, true},
        {"short link", R"({"data":{"qrc":"abc"}})", "", 200, "@vorin_failed_cancel", 2, false},
        {"other scheme", R"({"data":{"qrc":"ftp://pay.example.org/qr.png"}})", "", 200, "@vorin_failed_cancel", 2,
         false},
        {"missing picture", R"({"data":{"qrc":")" + picture + "\"}}", "", 404, "@vorin_downloadqrc_fail", 3, true},
        {"no PNG", R"({"data":{"qrc":")" + picture + "\"}}", "GIF89a not a png", 200, "@vorin_downloadqrc_fail", 3,
         true},
        {"truncated PNG", R"({"data":{"qrc":")" + picture + "\"}}", vqtest::QrPng("x").substr(0, 60), 200,
         "@vorin_downloadqrc_fail", 3, true},
        {"over a megabyte", R"({"data":{"qrc":")" + picture + "\"}}", std::string(2 << 20, 'x'), 200,
         "@vorin_downloadqrc_fail", 3, true},
        {"30,000 pixels wide", R"({"data":{"qrc":")" + picture + "\"}}", HugePngHeader(), 200,
         "@vorin_downloadqrc_fail", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard<std::mutex> hold(centre.lock());
            centre.gatewayReply = c.reply;
            centre.picture = c.picture;
            centre.pictureStatus = c.pictureStatus;
        }
        // The list of boxes grows from case to case, so only the difference tells whether this
        // case showed one.
        const size_t boxes = dialogs.boxes.size();
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        pay(scene);
        EXPECT_EQ(c.box, dialogs.boxes.size() > boxes);
        if (c.box)
            closeBox();
        harness.steps(2);
        EXPECT_TRUE(closed());
        ASSERT_FALSE(web.waitResults.empty());
        // The leading 0 marks a payment that ran to an outcome; the outcome's own code stands
        // inside the JSON.
        EXPECT_EQ("0 {\"result\":" + std::to_string(c.code) + ",\"msg\":\"" + c.expected + "\"}",
                  web.waitResults.back());
    }
    {
        std::lock_guard<std::mutex> hold(centre.lock());
        centre.gatewayReply = R"({"data":{"qrc":")" + upper + "\"}}";
        centre.picture = vqtest::QrPng(kPhoneLink);
    }
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    pay(scene);
    EXPECT_EQ(kPhoneLink, vqtest::DecodeQr(shownPicture())) << "a link ending in .PNG is a picture";
}

TEST_F(PaymentScene, APaymentPageOpensInTheBrowserAndLaterChecksTheOrderOnce) {
    for (bool paidOnPhone : {false, true}) {
        SCOPED_TRACE(paidOnPhone);
        {
            std::lock_guard<std::mutex> hold(centre.lock());
            // The link does not end in .png, so it is taken for a page to open instead of a
            // picture to download.
            centre.gatewayReply = R"({"data":{"qrc":"https://pay.example.org/page?trade=1"}})";
        }
        // The state of the pass before is wiped by a new order, which then needs its number again
        // to be found.
        order() = vqtest::FakeOrder{};
        order().orderNo = "ORD-1";
        slot = 0;
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        pay(scene);
        EXPECT_EQ("@vorin_payweb", lastBox());
        EXPECT_EQ("https://pay.example.org/page?trade=1", platform.shellOpened.back());
        if (paidOnPhone)
            centre.payByPhone("ORD-1");
        // The browser gives no result back to the client, so pressing this button makes the scene
        // ask the order centre whether the order was paid.
        dialogs.press(1006);
        settle();
        EXPECT_EQ(paidOnPhone ? "@vorin_successed" : "@vorin_failed_cancel", lastBox());
        closeBox();
        EXPECT_EQ(paidOnPhone ? 7 : 0, slot);
    }
}

TEST_F(PaymentScene, AppPaymentResults) {
    struct Case {
        const char* text;
        bool hasText;
        const char* expected;
    };
    // 6001 is a cancelled payment; 4000, 6002 and a text without a status are failures. Success is
    // not believed on the app's word: 9000, like a result without text, only starts the order
    // check, which finds this order unpaid.
    const Case cases[] = {{"resultStatus={9000}", true, "@vorin_order_nocomplete"},
                          {"resultStatus={6001}", true, "@vorin_failed_cancel"},
                          {"resultStatus={4000}", true, "@vorin_failed"},
                          {"resultStatus={6002}", true, "@vorin_failed"},
                          {"memo={}", true, "@vorin_failed"},
                          {"", false, "@vorin_order_nocomplete"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        vqVorinScene* scene = open();
        ASSERT_NE(nullptr, scene);
        vqReturnRecord result;
        result.type = 30;
        // Tells a result without text apart from one whose text is empty.
        result.hasData = c.hasText;
        result.data = c.text;
        scene->OnReturnBuf(result);
        settle();
        EXPECT_EQ(c.expected, lastBox()) << "9000 and a code of 0 lead to the order check, still unpaid here";
        closeBox();
    }
}

}  // namespace

namespace {

// Every file below the folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code failed;
    // The overloads with an error code are used throughout, so a missing folder or an entry that
    // cannot be read ends the walk quietly instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, failed);
         !failed && it != std::filesystem::recursive_directory_iterator(); it.increment(failed)) {
        if (!it->is_regular_file())
            continue;
        // Binary mode keeps the bytes as they are on disk, so the searches for secrets and for the
        // PNG signature see no converted line ends.
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST_F(PaymentScene, NoSecretReachesALogOrAFileAndNoPictureIsLeftOnDisk) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](const std::string& line) { lines.push_back(line); });
    const std::filesystem::path root = harness.home().root();
    // Taken before the scene opens, to tell files written by the payment from those that were
    // already there.
    const std::map<std::string, std::string> before = FilesBelow(root);
    vqVorinScene* scene = open();
    ASSERT_NE(nullptr, scene);
    scene->ToggleCoins();
    settle();
    // Cards are switched on and off again so that loading them is covered too, while the payment
    // itself uses coins and a QR code.
    scene->ToggleCards();
    scene->ToggleCards();
    scene->ChooseWay(vqVorinScene::kWeChatQr);
    pay(scene);
    ASSERT_EQ(kPhoneLink, vqtest::DecodeQr(shownPicture()));
    centre.payByPhone("ORD-1");
    tap("Button_58_0");
    harness.steps(2);
    settle();
    closeBox();
    // The sink holds a reference to lines, so it is removed before the lines are examined and go
    // out of scope.
    engine::setLogSink({});
    EXPECT_EQ(7, slot);
    const std::vector<std::string> secrets = {kPassword, vqtest::kSalt, vqtest::kMaskHex, vqtest::kGatewayKey};
    const std::map<std::string, std::string> after = FilesBelow(root);
    for (const auto& [path, bytes] : after) {
        SCOPED_TRACE(path);
        // The settings document is where the deployment keeps the salt and the mask.
        const bool settings = path.find("ShareSettings.json") != std::string::npos;
        for (const std::string& secret : secrets)
            if (!settings || secret == kPassword || secret == vqtest::kGatewayKey) {
                EXPECT_EQ(std::string::npos, bytes.find(secret)) << secret;
            }
        // Only new files are checked for a PNG start, since pictures that were there before are
        // none of the payment's doing.
        if (!before.count(path)) {
            EXPECT_NE(0u, bytes.find("\x89PNG")) << "no payment picture is written";
        }
    }
    for (const std::string& line : lines)
        for (const std::string& secret : secrets)
            EXPECT_EQ(std::string::npos, line.find(secret)) << line;
    for (const vqtest::RecordedRequest& request : api.requestsTo("/rest/pay/readpaycode.ashx"))
        EXPECT_EQ(std::string::npos, request.query.find(kPassword));
}

}  // namespace

namespace {

// The personal settings' side of the payment app's other entries.
class RecordingPaymentEntries : public vqMySetupServices {
public:
    // Notes each request as the entry name followed by its numbers, such as "name 500", and
    // returns null when answer is false to play settings that do not serve the entry.
    cocos2d::CCScene* CreatePaymentEntryScene(const std::string& entry, const std::vector<int>& numbers) override {
        asked.push_back(entry);
        for (int number : numbers)
            asked.back() += " " + std::to_string(number);
        return answer ? cocos2d::CCScene::create() : nullptr;
    }
    std::vector<std::string> asked;
    bool answer = true;
};

TEST_F(PaymentScene, ThePaymentAppsOtherEntriesGoToThePersonalSettings) {
    RecordingPaymentEntries entries;
    // Declared after entries, so the registration ends before the object it refers to is
    // destroyed.
    vqtest::ScopedService<vqMySetupServices> entriesRegistered{entries};
    vqAppEntry entry;
    // The entry carries the payment app's id but names a scene of the personal settings, so the
    // factory has to look at the entry and not at the id alone.
    entry.appId = vqMallRegistration::kPaymentAppId;
    entry.entry = "vqMySetupVqCoinScene::RechargeVqCoinScene::scene";
    entry.numbers = {500};
    EXPECT_NE(nullptr, vqAppEntryFactories::Create(entry));
    entries.answer = false;
    EXPECT_NE(nullptr, vqAppEntryFactories::Create(entry)) << "the placeholder until the settings serve it";
    // Two equal lines show that the settings were asked both times, the second time too, before
    // the placeholder was used.
    EXPECT_EQ((std::vector<std::string>{"vqMySetupVqCoinScene::RechargeVqCoinScene::scene 500",
                                        "vqMySetupVqCoinScene::RechargeVqCoinScene::scene 500"}),
              entries.asked);
    EXPECT_TRUE(calls().empty()) << "no payment was loaded";
}

}  // namespace
