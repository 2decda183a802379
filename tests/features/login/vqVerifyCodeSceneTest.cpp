#include "features/login/signin/vqVerifyCodeScene.h"

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "engine/core/image/ImageCodec.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/TextField.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqEventIds.h"
#include "tests/features/login/SideScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The screen's caller; the test holds one reference, the screen another.
class CaptchaCaller : public cocos2d::CCObject {
public:
    void OnAnswer(int eventId, vqJson* result) {
        events.push_back(eventId);
        code = result->getString("code", "(none)");
        key = result->getString("key", "(none)");
    }
    std::vector<int> events;
    std::string code;
    std::string key;
};

// A small picture of one colour, as the server sends it: PNG bytes in Base64.
std::string PictureBase64(uint8_t red, std::string* bytesOut = nullptr) {
    cocos2d::image::Pixels pixels;
    pixels.width = 8;
    pixels.height = 4;
    for (int i = 0; i < pixels.width * pixels.height; ++i)
        pixels.rgba.insert(pixels.rgba.end(), {red, 40, 40, 255});
    std::vector<std::uint8_t> png;
    EXPECT_TRUE(cocos2d::image::encodePng(pixels, cocos2d::image::Channels::Rgb, png));
    if (bytesOut)
        bytesOut->assign(png.begin(), png.end());
    int size = static_cast<int>(png.size());
    char* text = vq_base64_encode(png.data(), &size);
    std::string result(text, static_cast<size_t>(size));
    std::free(text);
    return result;
}

// The server keeps what the picture shows to itself.
std::string CaptchaReply(const std::string& key, const std::string& picture) {
    return R"({"result":0,"captcha_key":")" + key + R"(","captcha":")" + picture + "\"}";
}

class VerifyCodeScreen : public vqtest::SideScreenFixture {
protected:
    void SetUp() override {
        caller = new CaptchaCaller();
        server.on("GET", "/api/GetCaptcha.ashx", json(CaptchaReply("key-1", PictureBase64(200))));
        ASSERT_NO_FATAL_FAILURE(launch());
    }
    void TearDown() override { caller->release(); }

    // Pushes the screen and waits for its first picture.
    void show() {
        client = app.GetApiSvr()->GetApiSocket();
        ASSERT_NO_FATAL_FAILURE(
            push(vqVerifyCodeScene::scene(client, caller, verifycode_selector(CaptchaCaller::OnAnswer))));
        screen = static_cast<vqVerifyCodeScene*>(harness.director().getRunningScene()->getUserData());
        ASSERT_TRUE(harness.stepUntil([&] { return !screen->GetCaptchaKey().empty(); }));
    }
    cocos2d::ui::Widget* widget(const char* name) { return screen->GetWidget("bai", name); }
    void answer(const char* text) {
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(widget("yanz"));
        ASSERT_NE(field, nullptr);
        tap(widget("yanz"));
        harness.typeText(text);
        EXPECT_EQ(std::string(field->getStringValue()), text);
        tap(widget("qur"));
    }
    size_t captchaRequests() {
        size_t count = 0;
        for (const vqtest::RecordedRequest& request : server.requests())
            count += request.path == "/api/GetCaptcha.ashx";
        return count;
    }

    CaptchaCaller* caller = nullptr;
    CVQHttpClient* client = nullptr;
    vqVerifyCodeScene* screen = nullptr;
};

TEST_F(VerifyCodeScreen, ShowsTheServersPictureFromTheTemporaryFolder) {
    std::string png;
    PictureBase64(200, &png);
    ASSERT_NO_FATAL_FAILURE(show());
    ASSERT_NE(screen->GetPicture(), nullptr);
    char digest[33];
    vq_md5_hex(png.data(), static_cast<int>(png.size()), digest);
    const std::string file = app.GetUserTmpDir() + "/" + digest + ".jpg_";
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::string(screen->GetPicture()->getTextureFileName()), file);
    EXPECT_EQ(screen->GetPicture()->getContentSize().width, widget("tu2")->getContentSize().width);
    EXPECT_EQ(widget("shouji"), nullptr) << "the phone line belongs to the SMS screen";
    EXPECT_EQ(server.requests().back().method, "GET");
}

// The screen judges no answer: the server does, at the login that carries it.
TEST_F(VerifyCodeScreen, TheTypedAnswerGoesToTheCallerInLowerCaseWithTheKey) {
    struct Case {
        const char* typed;
        const char* code;
    };
    const Case cases[] = {{"AbC9", "abc9"}, {"abc8", "abc8"}, {"7", "7"}};
    for (const Case& c : cases) {
        caller->events.clear();
        dialogs.boxes.clear();
        ASSERT_NO_FATAL_FAILURE(show());
        ASSERT_NO_FATAL_FAILURE(answer(c.typed));
        EXPECT_TRUE(dialogs.boxes.empty()) << c.typed;
        ASSERT_EQ(caller->events, std::vector<int>{1001}) << c.typed;
        EXPECT_EQ(caller->code, c.code) << "handed back in lower case";
        EXPECT_EQ(caller->key, "key-1");
        harness.step();
        EXPECT_FALSE(isShown()) << c.typed;
    }
}

TEST_F(VerifyCodeScreen, AnAnswerWithoutAPictureKeyIsRefused) {
    server.on("GET", "/api/GetCaptcha.ashx", json(R"({"result":0,"captcha":")" + PictureBase64(200) + "\"}"));
    client = app.GetApiSvr()->GetApiSocket();
    ASSERT_NO_FATAL_FAILURE(
        push(vqVerifyCodeScene::scene(client, caller, verifycode_selector(CaptchaCaller::OnAnswer))));
    screen = static_cast<vqVerifyCodeScene*>(harness.director().getRunningScene()->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetPicture() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(answer("1234"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@msg_invalidconfirmcode");
    EXPECT_TRUE(caller->events.empty());
    EXPECT_TRUE(isShown());
}

TEST_F(VerifyCodeScreen, EmptyAnswerIsRefusedAndClosingAnErrorBringsANewPicture) {
    ASSERT_NO_FATAL_FAILURE(show());
    tap(widget("qur"));
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "@class_mgr_input_verify");
    EXPECT_NE(dialogs.boxes[0].flags & kMsgBoxExclamationIcon, 0);
    EXPECT_EQ(captchaRequests(), 1u);
    server.on("GET", "/api/GetCaptcha.ashx", json(CaptchaReply("key-2", PictureBase64(90))));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCaptchaKey() == "key-2"; }));
    EXPECT_EQ(captchaRequests(), 2u);
    EXPECT_TRUE(caller->events.empty());
}

TEST_F(VerifyCodeScreen, ReplyWithoutAPictureKeepsTheOldPictureButTakesTheNewKey) {
    ASSERT_NO_FATAL_FAILURE(show());
    cocos2d::ui::ImageView* first = screen->GetPicture();
    ASSERT_NE(first, nullptr);
    const std::string shown = first->getTextureFileName();
    for (const char* picture : {"", "bm90IGEgcGljdHVyZQ=="}) {
        const std::string key = std::string("key-") + (*picture ? "junk" : "none");
        server.on("GET", "/api/GetCaptcha.ashx", json(CaptchaReply(key, picture)));
        tap(widget("fasong"));
        ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCaptchaKey() == key; })) << key;
        EXPECT_EQ(screen->GetPicture(), first);
        EXPECT_EQ(std::string(first->getTextureFileName()), shown);
    }
    ASSERT_NO_FATAL_FAILURE(answer("Q7"));
    EXPECT_EQ(caller->code, "q7");
    EXPECT_EQ(caller->key, "key-junk");
}

TEST_F(VerifyCodeScreen, ReturningFromACoveringScreenFetchesNothing) {
    ASSERT_NO_FATAL_FAILURE(show());
    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    harness.director().popScene();
    harness.steps(5);
    ASSERT_TRUE(isShown());
    EXPECT_EQ(captchaRequests(), 1u);
}

TEST_F(VerifyCodeScreen, CancelAndTheBackKeyLeaveWithoutAnAnswer) {
    for (bool backKey : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(show());
        if (backKey) {
            harness.typeText("\n");  // the answer field keeps Escape while it has the keyboard
            EXPECT_TRUE(harness.backKey());
        } else {
            tap(widget("quxiao"));
        }
        harness.step();
        EXPECT_FALSE(isShown()) << backKey;
    }
    EXPECT_TRUE(caller->events.empty());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(VerifyCodeScreen, ServerRefusalIsShownAndTheScreenStays) {
    server.on("GET", "/api/GetCaptcha.ashx", json(R"({"result":3,"msg":"busy"})"));
    client = app.GetApiSvr()->GetApiSocket();
    ASSERT_NO_FATAL_FAILURE(
        push(vqVerifyCodeScene::scene(client, caller, verifycode_selector(CaptchaCaller::OnAnswer))));
    screen = static_cast<vqVerifyCodeScene*>(harness.director().getRunningScene()->getUserData());
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes[0].title, "busy");
    EXPECT_EQ(screen->GetPicture(), nullptr);
    EXPECT_TRUE(isShown());
    server.on("GET", "/api/GetCaptcha.ashx", json(CaptchaReply("key-5", PictureBase64(10))));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCaptchaKey() == "key-5"; })) << "OK asks again";
    EXPECT_NE(screen->GetPicture(), nullptr);
}

}  // namespace
