#include "app/home/vqQRLoginScene.h"

#include "base/vqHttpResponse.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "testing/AppTestFixture.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "ui/scene/vqWidgetControlServices.h"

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
    vqWidgetControlServices controls;
    vqtest::ScopedService<vqControlServices> controlsRegistered{controls};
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
        dialogs.press(kButtonIdOk);
        harness.step();
        EXPECT_EQ(harness.director().getSceneStackCount(), c.closes ? 1 : 2) << c.name;
        if (!c.closes) {
            harness.director().popScene();
            harness.step();
        }
    }
}

}  // namespace
