#pragma once

#include "app/server/vqApiSvr.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "engine/core/ui/Widget.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vqtest {

// The shell's application object: its login folder, and with it the per-login temporary folder, exists.
class SideScreenApp : public TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
};

// The application object started against a loopback API server, the shipped layouts, recorded dialogs and
// a screen of the test pushed over the first one.
class SideScreenFixture : public AppTestFixture {
protected:
    SideScreenFixture() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot_ = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~SideScreenFixture() override {
        CC_SAFE_RELEASE(shown_);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot_);
    }

    // settings: more members of the "setting" section, each with a leading comma.
    void launch(const std::string& settings = "") {
        writeSettings(R"({"setting":{"LoginServer":"127.0.0.1:1","ApiServer":")" + server.baseUrl() + "\"" +
                      settings + "}}");
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.OnPlatformReady();
        ASSERT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
    }
    // Over a plain first scene when nothing runs yet, so that the screen can pop itself. The test keeps the
    // scene, so that its screen can still be looked at once it popped.
    void push(cocos2d::CCScene* scene) {
        ASSERT_NE(scene, nullptr);
        scene->retain();
        startFirstScene();
        harness.director().pushScene(scene);
        harness.step();
        keepShown();
        scene->release();
    }
    void startFirstScene() {
        if (harness.director().getRunningScene())
            return;
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
    }
    // Keeps the running scene as the one the test looks at.
    void keepShown() {
        CC_SAFE_RELEASE(shown_);
        shown_ = harness.director().getRunningScene();
        CC_SAFE_RETAIN(shown_);
    }
    // The scene last pushed is on top.
    bool isShown() { return shown_ && harness.director().getRunningScene() == shown_; }
    // A tap on the middle of the widget, as the user would.
    void tap(cocos2d::ui::Widget* widget) {
        ASSERT_NE(widget, nullptr);
        const cocos2d::CCSize& size = widget->getContentSize();
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    bool waitForRequests(size_t count) {
        return harness.stepUntil([&] { return server.requests().size() >= count; });
    }
    static CannedReply json(const std::string& body) {
        CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        return reply;
    }

    FakeHttpServer server;
    RecordingDialogs dialogs;
    ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    SideScreenApp app;

private:
    std::string resourceRoot_;
    cocos2d::CCScene* shown_ = nullptr;
};

}  // namespace vqtest
