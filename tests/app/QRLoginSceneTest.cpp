#include "features/login/signin/vqQRLoginScene.h"

#include "base/vqHttpResponse.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/ShellDispatchFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class QRLoginScene : public vqtest::AppTestFixture {
protected:
    QRLoginScene() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
};

// Every answer of the platform: success (also as "code" 0 without "result") and a used-up code close the
// scene after their message; other results keep it open for another try; a failed transfer or a body
// that is not JSON closes it with the failure text.
TEST_F(QRLoginScene, TheRepliesOfTheAuthorisationDecideTheMessageAndWhetherTheSceneCloses) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* shown;
        bool closes;
    } cases[] = {
        {"success", 200, R"({"result":0})", "@msg_mysetup_qrcode_login_ok", true},
        {"code 0 without result", 200, R"({"code":0})", "@msg_mysetup_qrcode_login_ok", true},
        {"used up", 200, R"({"result":101})", "@msg_mysetup_qrcode_login_fail", true},
        {"refused", 200, R"({"result":5,"msg":"no"})", "", false},
        {"neither result nor code", 200, R"({"data":1})", "", false},
        {"a text result", 200, R"({"result":"0"})", "", false},
        {"server error", 500, R"({"result":0})", "@msg_mysetup_qrcode_login_fail", true},
        {"not JSON", 200, "<html>", "@msg_mysetup_qrcode_login_fail", true},
    };
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    for (const Case& c : cases) {
        cocos2d::CCScene* scene = vqQRLoginScene::scene(nullptr);
        ASSERT_NE(scene, nullptr);
        harness.director().pushScene(scene);
        harness.step();
        auto* screen = static_cast<vqQRLoginScene*>(scene->getUserData());
        dialogs.boxes.clear();
        vqHttpResponse response;
        response.body = c.body;
        response.status = c.status;
        screen->OnAuthReply(c.status, &response, nullptr);
        ASSERT_EQ(dialogs.boxes.size(), 1u) << c.name;
        if (*c.shown)
            EXPECT_EQ(dialogs.boxes.back().text, c.shown) << c.name;
        else
            EXPECT_EQ(dialogs.boxes.back().buttons.size(), 1u) << c.name;
        dialogs.press(vqAnswers::kOk);
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), c.closes ? 1 : 2) << c.name;
        if (!c.closes) {
            harness.director().popScene();
            harness.step();
        }
    }
}

// The signed-in client confirming codes against a loopback platform.
class QRLoginConfirm : public vqtest::ShellDispatchFixture {
protected:
    QRLoginConfirm() {
        writeSettings(
            (R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + server.baseUrl() + R"("}})")
                .c_str());
        server.on("GET", "/platform/login/qrcodeauth",
                  vqtest::CannedReply{200, "application/json", R"({"result":0})"});
    }
    void SetUp() override {
        ShellDispatchFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(logIn());
    }

    vqtest::FakeHttpServer server;
};

// Whatever the code holds, it reaches the platform whole as the one "qr_code" of the query: no text of it
// can add a parameter or end the query. An empty code or one over 1,024 characters is refused with the
// failure text before anything is sent.
TEST_F(QRLoginConfirm, TheCodeTravelsWholeAsItsOwnParameterAndOversizedCodesAreRefused) {
    struct Case {
        const char* name;
        std::string code;
        bool sent;
    } cases[] = {
        {"plain", "7f3a9c0e-5b2d", true},
        {"with query characters", "a b&user_token=1#x?y=%41", true},
        {"binary", std::string("\x01\xfe\xff\x7f", 4), true},
        {"the longest taken", std::string(vqQRLoginScene::kMaxCodeLength, 'q'), true},
        {"one over", std::string(vqQRLoginScene::kMaxCodeLength + 1, 'q'), false},
        {"empty", "", false},
    };
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqQRLoginScene* screen = vqQRLoginScene::create();
        ASSERT_NE(screen, nullptr);
        // Held through the case: the answer goes only to a screen someone still holds.
        screen->retain();
        screen->SetCode(c.code);
        const size_t before = server.requests().size();
        dialogs.boxes.clear();
        EXPECT_EQ(screen->Confirm(), c.sent);
        if (!c.sent) {
            EXPECT_EQ(dialogs.boxTexts(), std::vector<std::string>{"@msg_mysetup_qrcode_login_fail"});
            EXPECT_EQ(server.requests().size(), before);
            screen->release();
            continue;
        }
        ASSERT_TRUE(server.waitForRequests(before + 1));
        const vqtest::RecordedRequest request = server.requests().back();
        EXPECT_EQ(request.path, "/platform/login/qrcodeauth");
        ASSERT_EQ(request.queryParams.size(), 1u) << request.query;
        EXPECT_EQ(request.queryParams[0].first, "qr_code");
        EXPECT_EQ(request.queryParams[0].second, c.code);
        // The answer comes to this screen; it arrives before the screen goes.
        EXPECT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
        screen->release();
    }
}

}  // namespace
