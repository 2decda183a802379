/*
 * Gives payment tests a signed-in pupil, an order to pay and two loopback servers, one for the API
 * and one for the gateway, both run by a fake order centre. SetUp launches the app with settings
 * that point at the gateway and then fills the centre. A test usually adjusts the order, calls
 * open and pay, which step frames until the scene is idle, and then looks at the boxes, the scene
 * stack or the centre's calls. The QR helpers close the loop for pictures: one makes what the
 * centre serves, the other reads what the scene shows.
 */
#pragma once

#include "app/public/AppLaunchDelegate.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCSprite.h"
#include "engine/core/CCTexture2D.h"
#include "engine/core/image/ImageCodec.h"
#include "features/mall/payment/vqVorinScene.h"
#include "features/mall/payment/vqVorinWeChatQRScene.h"
#include "features/mall/vqMallRegistration.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeOrderCentre.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"

#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <qrencode.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vqtest {

// Salt and mask reach the app through settings() and the centre through its constructor; both
// sides must get the same values.
inline constexpr const char* kSalt = "s4Lt-7c";
inline constexpr const char* kMaskHex = "5a3c7e19a2b4c6d8";
inline constexpr const char* kGatewayKey = "gateway-key-of-1165";
inline constexpr const char* kPassword = "135790";

// A PNG of a QR code of the text, 6 pixels a module with a quiet zone.
inline std::string QrPng(const std::string& text) {
    // Version 0 lets the library pick the smallest size that fits, and the final 1 keeps upper and
    // lower case apart. Null means the text could not be encoded, for instance because it is too
    // long.
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return "";
    const int quiet = 4;
    const int scale = 6;
    // The quiet zone counts on both sides: a code 21 modules wide gives (21 + 8) * 6 = 174 pixels.
    const int side = (code->width + 2 * quiet) * scale;
    cocos2d::image::Pixels pixels;
    pixels.width = side;
    pixels.height = side;
    // Starts as opaque white, so only the dark modules need painting and the quiet zone is already
    // right.
    pixels.rgba.assign(static_cast<size_t>(side) * side * 4, 255);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // From pixel to module: x = 23 gives 3 - 4 = -1, still quiet zone, and x = 24 gives
            // module 0.
            const int mx = x / scale - quiet;
            const int my = y / scale - quiet;
            // Only the lowest bit of a module's byte says dark or light; the others are the
            // library's own flags. The range checks come first, so data is not read outside the
            // code.
            if (mx >= 0 && my >= 0 && mx < code->width && my < code->width && (code->data[my * code->width + mx] & 1)) {
                uint8_t* at = &pixels.rgba[(static_cast<size_t>(y) * side + x) * 4];
                at[0] = at[1] = at[2] = 0;
            }
        }
    QRcode_free(code);
    std::vector<uint8_t> png;
    cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgb, png);
    return std::string(png.begin(), png.end());
}

// The text of the QR code in the pixels; "(unreadable)" when there is none.
inline std::string DecodeQr(const cocos2d::image::Pixels& pixels) {
    std::vector<unsigned char> grey(static_cast<size_t>(pixels.width) * pixels.height);
    // Takes the green byte of each pixel as its brightness, which is exact for black and white
    // pictures.
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = pixels.rgba[i * 4 + 1];
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    // The view only points at grey, which must therefore live until the read is done.
    const ZXing::Result result =
        ZXing::ReadBarcode({grey.data(), pixels.width, pixels.height, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return "(unreadable)";
    // Raw bytes rather than text, so no character set conversion can alter the comparison.
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The test's application object; in a launch mode that forbids paying when asked.
class PaymentTestApp : public TestAppBase {
public:
    class Forbidding : public AppLaunchDelegate {
    public:
        bool AllowsPayment() override { return false; }
    };
    // forbidsPayment is read when the delegate is made; changing it later does not affect one
    // already handed out. The new object is autoreleased, so a caller that keeps it must retain
    // it.
    AppLaunchDelegate* CreateLaunchDelegate(vqJson* options) override {
        if (!forbidsPayment)
            return TestAppBase::CreateLaunchDelegate(options);
        auto* mode = new Forbidding();
        mode->autorelease();
        return mode;
    }
    bool forbidsPayment = false;
};

// A signed-in pupil paying orders of the fake order centre, its gateway on a second loopback server.
class PaymentFixture : public SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside launch only leaves launch; this wrapper ends SetUp too.
        ASSERT_NO_FATAL_FAILURE(launch(app, api, settings()));
        signIn(app, SessionUser::pupil(2002, "Ben Pupil"));
        runScene();
        session.balances[2] = 500;
        FakeOrder order;
        order.orderNo = "ORD-1";
        centre.orders[order.orderNo] = order;
        // The served picture holds kPhoneLink, so decoding shownPicture() should give that link
        // back.
        centre.picture = QrPng(kPhoneLink);
        centre.qrcLink = gateway.baseUrl() + "/qr/pay.png";
        centre.cardsReply =
            R"({"result":0,"data":[{"c_id":"CARD-A","app_id":1165,"amount":2000,"in_amount":2000,"status":0,)"
            R"("begin_time":0,"end_time":4102444800}]})";
    }
    // Built at run time because the gateway's address is known only once it exists. A derived
    // fixture can override it, as SetUp calls it on the finished object.
    virtual std::string settings() {
        return std::string(R"({"setting":{"PayServer":")") + gateway.baseUrl() + R"(","PayVexSalt":")" + kSalt +
               R"(","PayKeyMask":")" + kMaskHex + "\"}}";
    }
    // A reference, so a test can change the order in place before opening its payment.
    FakeOrder& order(const char* number = "ORD-1") { return centre.orders[number]; }

    // Opens the payment of the order through the payment entry, as callers do, and lets it load.
    enum class Loading { Settle, Leave };
    // Leave returns after a single frame, for tests that look at the scene while it is still
    // loading.
    vqVorinScene* open(const char* orderNo = "ORD-1", int popDepth = 0, Loading loading = Loading::Settle) {
        // Taken before the push, as closed() compares against it.
        under = cocos2d::CCDirector::sharedDirector()->getSceneStackCount();
        cocos2d::CCScene* scene = vqCreatePaymentScene(orderNo, &slot, popDepth, true);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        auto* payment = dynamic_cast<vqVorinScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        if (loading == Loading::Settle)
            settle();
        return payment;
    }
    // Runs frames until no request of the scene is outstanding, answering the balance refresh it asks for.
    void settle() {
        // An answered refresh can set off further requests, hence the rounds; the limit of 20
        // keeps a scene that asks forever from hanging the test.
        for (int round = 0; round < 20; ++round) {
            // The waiting box may stay up until the refresh is answered, so an unanswered refresh
            // ends the wait as well.
            EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown || assetsAsked(); }));
            if (!assetsAsked())
                break;
            ++answeredAssets;
            CGlobalEvent::Fire(assetsFail ? vqEvents::kAssetsFailed : vqEvents::kAssetsLoaded, nullptr,
                                        nullptr);
        }
        harness.step();
    }
    bool assetsAsked() {
        // The session's log only grows, so totals are compared: two refreshes logged and one
        // answered means one is still open.
        return std::count(session.calls.begin(), session.calls.end(), "refresh assets") > answeredAssets;
    }
    void pay(vqVorinScene* scene, const char* password = kPassword) {
        // A scene without a password field is paid without one.
        if (scene->GetPasswordEdit())
            scene->GetPasswordEdit()->SetText(password);
        scene->Pay();
        settle();
    }
    // The last box's text, "" without one.
    std::string lastBox() { return dialogs.boxes.empty() ? "" : dialogs.boxes.back().text; }
    // Closes the ending box as the user does.
    void closeBox() {
        dialogs.press(DialogAnswer::Ok);
        harness.steps(2);
    }
    // True only at exactly the depth before open; a stack popped further down counts as not
    // closed.
    bool closed() { return cocos2d::CCDirector::sharedDirector()->getSceneStackCount() == under; }
    std::vector<std::string> calls() {
        // Copies the list under the centre's lock, so the caller can compare it without holding
        // the lock.
        std::lock_guard<std::mutex> hold(centre.lock());
        return centre.calls;
    }
    // The picture the QR scene shows.
    cocos2d::image::Pixels shownPicture() {
        auto* qr = dynamic_cast<vqVorinWeChatQRScene*>(
            static_cast<cocos2d::CCObject*>(cocos2d::CCDirector::sharedDirector()->getRunningScene()->getUserData()));
        cocos2d::CCNode* holder = qr ? named("Image_2weima") : nullptr;
        auto* sprite = holder ? dynamic_cast<cocos2d::CCSprite*>(holder->getChildByTag(vqVorinWeChatQRScene::kPictureTag))
                              : nullptr;
        // Empty pixels when another scene is running or the picture has not been put in yet.
        return sprite ? sprite->getTexture()->pixels() : cocos2d::image::Pixels{};
    }

    static constexpr const char* kPhoneLink = "https://pay.example.org/scan?trade=T1";
    // Both servers stand before the centre, which is built from them and is destroyed before them.
    FakeHttpServer gateway;
    FakeHttpServer api;
    FakeOrderCentre centre{api, gateway, kSalt, std::string("\x5a\x3c\x7e\x19\xa2\xb4\xc6\xd8", 8), kGatewayKey};
    RecordingPlatform platform;
    // Declared after the object it registers, so it goes first; the same holds for the web pair.
    ScopedService<CPlatformInterface> platformRegistered{platform};
    RecordingWebPageApp web;
    ScopedService<vqWebPageAppServices> webRegistered{web};
    PaymentTestApp app;
    vqMallRegistration mall;
    // The payment scene is given this address, so it is a member and not a local of open.
    int slot = 0;
    int under = 0;
    long answeredAssets = 0;
    bool assetsFail = false;
};

}  // namespace vqtest
