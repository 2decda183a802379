/*
 * Pays orders through the client's own screens against the demo platform, and checks both what the
 * screens show and what the database holds. The QR picture is decoded from the texture's pixels,
 * its link is handed to the platform's router in place of a phone, and only then is the payment
 * screen's button tapped to finish. Each test starts signed in as pupil02 with an empty scene
 * running, over which it pushes the screen it needs. Order amounts are in hundredths, so 4500 is
 * 45.00.
 */
#include "app/public/vqAppEntry.h"
#include "app/public/vqVorinDingdanInfo.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "features/live/vqLiveDetailScene.h"
#include "features/live/vqLiveHomeScene.h"
#include "features/live/vqLiveRegistration.h"
#include "features/mall/payment/vqVorinScene.h"
#include "features/mall/payment/vqVorinWeChatQRScene.h"
#include "features/mall/vqMallRegistration.h"
#include "features/mysetup/assets/RechargeVqCoinScene.h"
#include "features/mysetup/assets/vqMySetupVqCoinScene.h"
#include "testing/LoginSessionStores.h"
#include "testing/RecordingWebPageApp.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The text of the QR code the scene's picture node shows.
std::string ShownCode(cocos2d::CCNode* holder) {
    // A missing holder or picture gives "(none)" and a failed decoding "(unreadable)", so a failed
    // check on the link prints which of the two happened.
    auto* sprite = holder ? dynamic_cast<cocos2d::CCSprite*>(holder->getChildByTag(vqVorinWeChatQRScene::kPictureTag))
                          : nullptr;
    if (!sprite)
        return "(none)";
    const cocos2d::image::Pixels& pixels = sprite->getTexture()->pixels();
    std::vector<unsigned char> grey(static_cast<size_t>(pixels.width) * pixels.height);
    // Each pixel takes four bytes, and the green one serves as its brightness: pixel 2 is read
    // from byte 2 * 4 + 1 = 9. The result has one byte per pixel with no padding between rows, as
    // the image view below expects.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = pixels.rgba[i * 4 + 1];
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result =
        ZXing::ReadBarcode({grey.data(), pixels.width, pixels.height, ZXing::ImageFormat::Lum}, hints);
    // The raw bytes are taken rather than the decoder's text, so no character set conversion can
    // change the link.
    const ZXing::ByteArray& bytes = result.bytes();
    return result.isValid() ? std::string(bytes.begin(), bytes.end()) : "(unreadable)";
}

// Ben, a pupil, pays the demo's book order with his coins, his stored-value card and a QR code for the rest.
class DemoPayment : public vqtest::DemoPlatformSession {
protected:
    void SetUp() override {
        DemoPlatformSession::SetUp();
        ASSERT_TRUE(signIn("pupil02", "pupil123"));
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Waits until the waiting box is gone, then runs two more frames for what follows the answer.
    // If no box is shown yet the wait ends at once, so a request must have had the chance to show
    // it before this is called.
    void settle() {
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
    }
    // A placeholder can bind a value but not a column name, so the name is pasted into the
    // statement: pass only fixed names. Values come back as text, hence comparisons such as
    // "3000".
    std::string orderValue(const char* column) {
        return platform.db().selectOne(
            (std::string("SELECT ") + column + " FROM pay_orders WHERE master_no = 'DEMO-ORDER-1001'").c_str(), {});
    }

    // The payment scene the running engine scene holds, once it shows.
    vqVorinScene* runningPayment() {
        // User data is an untyped pointer, so it is read as a CCObject first and the dynamic cast
        // then decides whether it is a payment. Scenes without user data give null.
        cocos2d::CCScene* top = harness.director().getRunningScene();
        return top ? dynamic_cast<vqVorinScene*>(static_cast<cocos2d::CCObject*>(top->getUserData())) : nullptr;
    }
    std::string text(const char* name) {
        auto* label = dynamic_cast<CLCText*>(named(name));
        return label ? label->text : std::string("(none)");
    }
    // The phone's payment app reports the code the picture shows as paid.
    void payOnThePhone(const std::string& link) {
        demo::DemoRequest phone;
        phone.method = "GET";
        phone.path = "/PayGateWay/OrderPay/scan";
        // The trade number is everything after the six characters of "trade=", so it must be the
        // last parameter. Callers check the start of the link first, because a link without that
        // parameter would give a meaningless tail.
        phone.query = {{"trade", link.substr(link.find("trade=") + 6)}};
        // The router is called directly, so the platform has handled the scan when this returns.
        EXPECT_EQ(200, platform.router().handle(phone).status);
    }

    // The whole order is paid by the QR code the payment shows, and the payment's success box is closed.
    void payAllByQrCode() {
        // Neither coins nor cards are switched on before this tap, so the code is for the full
        // amount.
        tap("Button_ok");
        settle();
        const std::string link = ShownCode(named("Image_2weima"));
        ASSERT_EQ(0u, link.find(platform.baseUrl() + "/PayGateWay/OrderPay/scan?trade=")) << link;
        payOnThePhone(link);
        tap("Button_58_0");
        // These frames let the tap take effect first; otherwise settle could find no waiting box
        // and return too early.
        harness.steps(2);
        settle();
        ASSERT_FALSE(dialogs.boxes.empty());
        EXPECT_EQ("@vorin_successed", dialogs.boxes.back().text);
        dialogs.press(vqtest::DialogAnswer::Ok);
        harness.steps(2);
    }

    // The login's real stores, so that the balances come from the platform.
    vqtest::LoginSessionStores stores;
    vqMallRegistration mall;
    vqLiveRegistration live;
    vqtest::RecordingWebPageApp web;
    // Declared after web, so it is destroyed before the object it was given.
    vqtest::ScopedService<vqWebPageAppServices> webRegistered{web};
    // Receives the payment's outcome through the pointer passed to vqCreatePaymentScene. As a
    // member it outlives the test body.
    int slot = 0;
};

TEST_F(DemoPayment, CoinsACardAndAQrCodePayABookOrder) {
    cocos2d::CCScene* scene = vqCreatePaymentScene("DEMO-ORDER-1001", &slot, 0, false);
    ASSERT_NE(nullptr, scene) << "the demo's launch mode lets the user pay";
    auto* payment = dynamic_cast<vqVorinScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    ASSERT_NE(nullptr, payment);
    // The depth before the push is compared at the end, to show that the payment took its own
    // scene off the stack.
    const int under = harness.director().getSceneStackCount();
    harness.director().pushScene(scene);
    harness.step();
    settle();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    payment->ToggleCoins();
    settle();
    payment->ToggleCards();
    settle();
    ASSERT_TRUE(payment->GetCoinSwitch()->checked);
    ASSERT_TRUE(payment->GetCardSwitch()->checked);

    // A wrong password must leave the order whole: the sum due is still 3000 although coins and
    // card are both switched on.
    payment->GetPasswordEdit()->SetText("135791");
    payment->Pay();
    settle();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("The pay password is wrong.", dialogs.boxes.back().text);
    EXPECT_EQ("3000", orderValue("current_summary")) << "nothing was taken";

    payment->GetPasswordEdit()->SetText("135790");
    payment->Pay();
    settle();
    // 3000 less 500 coins and 2000 from the card leaves 500, the part the QR code is for. The coin
    // balance, currency 2, drops to 0.
    EXPECT_EQ("500", orderValue("current_summary")) << "500 coins and the card's 2000 were taken";
    EXPECT_EQ("0", platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2002 AND currency_id = 2", {}));
    const std::string link = ShownCode(named("Image_2weima"));
    ASSERT_EQ(0u, link.find(platform.baseUrl() + "/PayGateWay/OrderPay/scan?trade=")) << link;

    payOnThePhone(link);

    tap("Button_58_0");
    harness.steps(2);
    settle();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@vorin_successed", dialogs.boxes.back().text);
    dialogs.press(vqtest::DialogAnswer::Ok);
    harness.steps(2);
    // The caller's slot and the order's row must agree on the paid state, 7.
    EXPECT_EQ(7, slot);
    EXPECT_EQ(under, harness.director().getSceneStackCount());
    EXPECT_EQ("7", orderValue("order_state"));
}

TEST_F(DemoPayment, AnotherPupilsOrderIsNotFound) {
    // Creating the scene succeeds even for an order the pupil may not see; the refusal comes only
    // with the platform's answer, as a box.
    cocos2d::CCScene* scene = vqCreatePaymentScene("DEMO-ORDER-1003", &slot, 0, false);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    harness.step();
    settle();
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@vorin_getorderinfo_fail", dialogs.boxes.back().text);
}

// Ben buys the priced lesson "Exam practice" from its detail: buying opens the payment of the lesson's order,
// he pays it all by a QR code, and the detail he comes back to shows the lesson bought.
TEST_F(DemoPayment, APricedLessonIsBoughtFromItsDetailByAQrCode) {
    cocos2d::CCScene* lesson = vqLiveVideoV2::CreateLiveScene("L106", 0);
    ASSERT_NE(nullptr, lesson);
    harness.director().pushScene(lesson);
    auto* detail = static_cast<vqLiveVideoV2::vqLiveDetailScene*>(lesson->getUserObject());
    ASSERT_TRUE(harness.stepUntil([&] { return detail->mainList()->isVisible(); }));
    // Both nodes are looked up once and checked again after the payment, so the detail has to
    // switch their visibility in place rather than build new buttons.
    cocos2d::CCNode* buy = named("Button_buy_ticket");
    cocos2d::CCNode* bought = named("Button_purchased");
    ASSERT_TRUE(buy && bought && buy->isVisible());
    tap(buy);
    ASSERT_TRUE(harness.stepUntil([&] { return runningPayment() != nullptr; })) << "the purchase opens the payment";
    settle();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    EXPECT_EQ("Exam practice", text("Label_dingdanmingcheng"));
    EXPECT_EQ("Wang Fang", text("Label_shoukuanfang"));
    EXPECT_EQ(500, runningPayment()->GetOrder()->m_nCurrentTotal) << "the lesson's price is due";

    ASSERT_NO_FATAL_FAILURE(payAllByQrCode());
    // The same detail object is on top again, not a new screen for the same lesson.
    EXPECT_EQ(detail, harness.director().getRunningScene()->getUserObject()) << "back on the lesson";
    EXPECT_TRUE(harness.stepUntil([&] { return bought->isVisible() && !buy->isVisible(); }));
    // Exactly one membership row shows that the purchase was recorded once.
    EXPECT_EQ("1", platform.db().selectOne(
                       "SELECT COUNT(*) FROM live_members WHERE live_id = 'L106' AND user_id = 2002", {}));
    EXPECT_EQ("500", platform.db().selectOne(
                         "SELECT amount FROM assets WHERE user_id = 2002 AND currency_id = 2", {}))
        << "no coins were taken";
}

// Ben buys 50 coins from his coin page: the shop's order at its discounted price is paid by a QR code, the
// payment closes the top-up with itself, and the coin page he comes back to shows the coins added.
TEST_F(DemoPayment, CoinsBoughtFromTheCoinPageArePaidByAQrCodeAndAdded) {
    cocos2d::CCScene* coinPage = vqMySetupVqCoinScene::scene();
    ASSERT_NE(nullptr, coinPage);
    harness.director().pushScene(coinPage);
    harness.step();
    settle();
    EXPECT_EQ("500", text("Label_35"));
    tap("Button_40_0");
    using TopUp = vqMySetupVqCoinScene::RechargeVqCoinScene;
    auto* topUp = dynamic_cast<TopUp*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, topUp) << "the top-up opens";
    // Its two calls are answered in either order, and the first answer takes the waiting box away.
    ASSERT_TRUE(harness.stepUntil([&] { return !topUp->IsAsking(); }));
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    cocos2d::CCNode* fifty = named("CheckBox_13_1_0");
    ASSERT_TRUE(fifty && fifty->isVisible());
    EXPECT_FALSE(named("CheckBox_13_1_1_2")->isVisible()) << "three products";
    tap(fifty);
    // The expected line comes from the page's own PriceLine, so this checks which product is
    // shown, not the wording. Price 5000 at 90 percent gives the 4500 due below.
    EXPECT_EQ(TopUp::PriceLine("50 coins", {302, 5000, 90}), text("zzz"));
    tap("Button_39_0");
    ASSERT_TRUE(harness.stepUntil([&] { return runningPayment() != nullptr; })) << "buying opens the payment";
    settle();
    ASSERT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text;
    EXPECT_EQ("50 coins", text("Label_dingdanmingcheng"));
    EXPECT_EQ(4500, runningPayment()->GetOrder()->m_nCurrentTotal) << "90 percent of 50.00";

    ASSERT_NO_FATAL_FAILURE(payAllByQrCode());
    // Two scenes have closed by now, the payment and the top-up under it.
    EXPECT_EQ(coinPage, harness.director().getRunningScene()) << "back on the coin page";
    EXPECT_EQ("550", platform.db().selectOne("SELECT amount FROM assets WHERE user_id = 2002 AND currency_id = 2", {}));
    // The database already holds 500 + 50 = 550, but the label follows only when the page has the
    // new balance, so it is waited for.
    EXPECT_TRUE(harness.stepUntil([&] { return text("Label_35") == "550"; })) << text("Label_35");
}

}  // namespace
