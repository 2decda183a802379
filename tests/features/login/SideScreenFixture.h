#pragma once

#include "app/public/vqApiSvr.h"
#include "engine/core/CCScene.h"
#include "engine/core/ccMacros.h"
#include "engine/core/ui/Widget.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <string>

namespace vqtest {

// The shell's application object: its login folder, and with it the per-login temporary folder, exists.
class SideScreenApp : public TestAppBase {
public:
    const char* GetAppNameById(int appId) override { return appId == 11 ? "vqshell" : nullptr; }
};

// The application object started against a loopback API server, the shipped layouts, recorded dialogs and
// a screen of the test pushed over the first one.
class SideScreenFixture : public SignedInScreenFixture {
protected:
    ~SideScreenFixture() override { CC_SAFE_RELEASE(shown_); }

    // settings: more members of the "setting" section, each with a leading comma.
    void launch(const std::string& settings = "") {
        ASSERT_NO_FATAL_FAILURE(SignedInScreenFixture::launch(
            app, R"({"setting":{"ApiServer":")" + server.baseUrl() + "\"" + settings + "}}"));
        ASSERT_NE(app.GetApiSvr()->GetApiSocket(), nullptr);
    }
    void signIn(const SessionUser& user) { SignedInScreenFixture::signIn(app, user); }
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
        if (!harness.director().getRunningScene())
            runScene();
    }
    // Keeps the running scene as the one the test looks at.
    void keepShown() {
        CC_SAFE_RELEASE(shown_);
        shown_ = harness.director().getRunningScene();
        CC_SAFE_RETAIN(shown_);
    }
    // The scene last pushed is on top.
    bool isShown() { return shown_ && harness.director().getRunningScene() == shown_; }
    bool waitForRequests(size_t count) {
        return harness.stepUntil([&] { return server.requests().size() >= count; });
    }
    static CannedReply json(const std::string& body) { return jsonReply(body); }

    FakeHttpServer server;
    SideScreenApp app;

private:
    cocos2d::CCScene* shown_ = nullptr;
};

}  // namespace vqtest
