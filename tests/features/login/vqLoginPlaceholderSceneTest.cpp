/*
 * Starts the application up to its login scene and checks what the placeholder shows while it asks
 * the login server and after the answer. The fixture points the settings at a local fake server or
 * at a closed port, then finds the placeholder among the running scene's children and reads its
 * labels by name. Tests step frames until the status text changes from its first value. The
 * held-answer tests control when the reply comes, so that a scene can be covered or replaced while
 * its request is open. A parameterized suite repeats the launch at several window sizes and
 * measures the labels.
 */
#include "features/login/vqLoginFeature.h"
#include "features/login/vqLoginPlaceholderScene.h"

#include "engine/core/CCEGLView.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "testing/AppTestFixture.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using cocos2d::CCPoint;
using cocos2d::CCRect;
using cocos2d::CCSize;

namespace {

// Each message has its own text, so the status label alone tells which one was picked. The
// literals in the tests must match these.
constexpr const char* kTables =
    R"({"RscStrings":{"appchinesename":"Quillan Test"},)"
    R"("MsgStrings":{"msg_connecting":"Connecting","msg_login_unavailable":"Answered",)"
    R"("error_connectfail":"No server"}})";
// Nothing listens there.
constexpr const char* kClosedPort = "http://127.0.0.1:1";

vqtest::CannedReply answer(int status) {
    vqtest::CannedReply reply;
    reply.status = status;
    reply.body = "hello";
    return reply;
}

// The node's content rectangle in world coordinates, with the scale and rotation of all its
// parents applied; for a rotated node it is the enclosing upright box.
CCRect worldRect(cocos2d::CCNode* node) {
    const CCSize& size = node->getContentSize();
    return cocos2d::CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                               node->nodeToWorldTransform());
}

// The program's start with the login feature registered and the shipped layouts, the login server named
// by the test.
class LoginFeature : public vqtest::AppTestFixture {
protected:
    LoginFeature() {
        installTextTables(kTables);
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        // The file utilities are shared by the whole process, so the old root is kept here and put
        // back by the destructor; otherwise later tests would load from this one's directory.
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~LoginFeature() override { cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot); }

    // Starts the application object up to its login scene; a landscape window stays landscape.
    void launch(const std::string& loginServer) {
        // A window of 1920 by 1080 stores the angle 90, one of 1080 by 1920 stores 0; a square
        // window counts as upright.
        const CCSize frame = harness.view().getFrameSize();
        const char* angle = frame.width > frame.height ? "90" : "0";
        // The address is pasted into the JSON as it is, so it must hold no quotes or backslashes.
        writeSettings(R"({"setting":{"LoginServer":")" + loginServer + R"("},"landscape":{"rotateangle":)" +
                      angle + "}}");
        ASSERT_NO_FATAL_FAILURE(runToFirstScreen(app));
        ASSERT_NE(screen(), nullptr);
    }
    // Shows a new login scene that asks the server.
    void showLoginScene(const std::string& loginServer) {
        // The setting is changed first and loaded afterwards, so that the scene shown next asks
        // the server named here and not the one from the launch.
        app.GetShareSettings()->setChildString("setting", "LoginServer", loginServer.c_str());
        app.LoadServerSettings();
        ASSERT_TRUE(app.ShowLoginScene(true, false, nullptr, nullptr, nullptr, false, nullptr));
        harness.step();
        ASSERT_NE(screen(), nullptr);
    }
    // The placeholder in the running scene, or null.
    vqLoginPlaceholderScene* screen() {
        cocos2d::CCScene* running = harness.director().getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        if (!children)
            return nullptr;
        // Looks only at direct children of the running scene and takes the first of the right
        // type, so a covered placeholder is not found.
        for (cocos2d::CCObject* child : *children) {
            if (auto* found = dynamic_cast<vqLoginPlaceholderScene*>(child))
                return found;
        }
        return nullptr;
    }
    static cocos2d::ui::Label* label(vqLoginPlaceholderScene* screen, const char* name) {
        return dynamic_cast<cocos2d::ui::Label*>(screen->GetWidget(nullptr, name));
    }
    static std::string status(vqLoginPlaceholderScene* screen) {
        cocos2d::ui::Label* shown = label(screen, "Label_status");
        // This text differs from the first status, so a screen without the label ends
        // waitForAnswer at once and then fails the comparison with a readable value.
        return shown ? shown->getStringValue() : "(no status label)";
    }
    // Launches against a server that holds its answer until released; `first` is the screen still asking.
    void launchWithHeldAnswer(vqLoginPlaceholderScene** first) {
        vqtest::CannedReply held = answer(200);
        // The reply is held back, which keeps the screen in its asking state until a test calls
        // release.
        held.holdUntilReleased = true;
        server.on("GET", "/", held);
        ASSERT_NO_FATAL_FAILURE(launch(server.baseUrl()));
        *first = screen();
        // Without this wait the caller could cover or replace the screen before its request had
        // reached the server.
        ASSERT_TRUE(server.waitForRequests(1));
    }
    // Frames until the screen shows something other than its first text.
    bool waitForAnswer(vqLoginPlaceholderScene* screen) {
        return harness.stepUntil([&] { return status(screen) != "Connecting"; });
    }

    // Members are built in this order and destroyed in reverse: the feature is registered before
    // the application object exists and stays registered until that object is gone.
    vqtest::FakeHttpServer server;
    vqLoginFeature feature;
    vqtest::ScopedService<vqLoginServices> featureRegistered{feature};
    vqtest::TestAppBase app;
    std::string resourceRoot;
};

TEST_F(LoginFeature, StatusSaysWhetherTheLoginServerAnswers) {
    struct Case {
        const char* name;
        int httpStatus;  // 0: the server is not reached
        const char* shown;
    };
    // Any HTTP answer counts, even an error page; only a failed connection gives the other text.
    const Case cases[] = {
        {"ok", 200, "Answered"},
        {"error page", 404, "Answered"},
        {"closed port", 0, "No server"},
    };
    ASSERT_NO_FATAL_FAILURE(launch(kClosedPort));
    for (const Case& c : cases) {
        // For the closed port this sets a reply with status 0 that is never asked for, since the
        // scene is sent to the other address.
        server.on("GET", "/", answer(c.httpStatus));
        // The server keeps its requests across rows, so each row is measured from its own start:
        // the count goes from 0 to 1, then to 2, and stays at 2 for the closed port.
        const size_t before = server.requests().size();
        ASSERT_NO_FATAL_FAILURE(showLoginScene(c.httpStatus ? server.baseUrl() : kClosedPort));
        vqLoginPlaceholderScene* shown = screen();
        EXPECT_EQ(label(shown, "Label_title")->getStringValue(), std::string("Quillan Test")) << c.name;
        ASSERT_TRUE(waitForAnswer(shown)) << c.name;
        EXPECT_EQ(status(shown), c.shown) << c.name;
        EXPECT_EQ(server.requests().size(), before + (c.httpStatus ? 1 : 0)) << c.name;
    }
    EXPECT_EQ(server.requests().back().method, "GET");
    EXPECT_EQ(server.requests().back().path, "/");
}

TEST_F(LoginFeature, CoveredWhileAskingAsksAgainWhenUncovered) {
    vqLoginPlaceholderScene* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(launchWithHeldAnswer(&first));
    EXPECT_EQ(status(first), "Connecting");

    harness.director().pushScene(cocos2d::CCScene::create());
    harness.step();
    // The new reply is set before the held one is released, so the second request is answered at
    // once with no hold on it.
    server.on("GET", "/", answer(200));
    server.release();
    harness.director().popScene();
    harness.step();
    // The same object must be back, uncovered and not built anew; the two requests below are the
    // held one and the repeat.
    ASSERT_EQ(screen(), first);
    ASSERT_TRUE(waitForAnswer(first));
    EXPECT_EQ(status(first), "Answered");
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(LoginFeature, ScreenThatLeftBeforeTheAnswerIsNotAnsweredAndNotKept) {
    vqLoginPlaceholderScene* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(launchWithHeldAnswer(&first));
    // This reference keeps the object readable after its scene is replaced. A count of 1
    // afterwards means that the test is its only holder.
    first->retain();
    harness.director().replaceScene(cocos2d::CCScene::create());
    harness.step();
    EXPECT_EQ(first->retainCount(), 1u) << "its request no longer holds it";
    server.release();
    // These frames give the released reply time to arrive; the status must still be the first
    // text.
    harness.steps(30);
    EXPECT_EQ(status(first), "Connecting");
    first->release();
}

// The layout is picked for the window's shape and keeps the text's proportions.
class LoginLayout : public LoginFeature, public ::testing::WithParamInterface<CCSize> {
protected:
    // The window is resized before launch, which reads the frame size to choose the rotation
    // angle.
    LoginLayout() { harness.resize(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height)); }
};

TEST_P(LoginLayout, LabelsFitTheWindowUnstretched) {
    ASSERT_NO_FATAL_FAILURE(launch(kClosedPort));
    vqLoginPlaceholderScene* shown = screen();
    ASSERT_TRUE(waitForAnswer(shown));
    const CCSize frame = GetParam();
    const CCRect window(0, 0, frame.width, frame.height);
    cocos2d::ui::Label* title = label(shown, "Label_title");
    cocos2d::ui::Label* status = label(shown, "Label_status");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(status, nullptr);
    for (cocos2d::ui::Label* text : {title, status}) {
        const CCRect rect = worldRect(text);
        // Two opposite corners are enough, because the rectangle is upright.
        EXPECT_TRUE(window.containsPoint(rect.origin) &&
                    window.containsPoint(CCPoint(rect.getMaxX(), rect.getMaxY())))
            << text->getName() << " leaves the window";
        // A unit square sent through the label's transform shows its scale on both axes: 0.5 by
        // 0.5 passes, 0.5 by 0.6 is stretched.
        const CCRect unit =
            cocos2d::CCRectApplyAffineTransform(CCRect(0, 0, 1, 1), text->nodeToWorldTransform());
        EXPECT_NEAR(unit.size.width, unit.size.height, 0.01f) << text->getName() << " is stretched";
    }
    EXPECT_FALSE(worldRect(title).intersectsRect(worldRect(status)));
    // World y grows upwards, so the title's lowest edge must lie above the status's highest.
    EXPECT_GT(worldRect(title).getMinY(), worldRect(status).getMaxY()) << "the title is above the status";
}

INSTANTIATE_TEST_SUITE_P(Windows, LoginLayout,
                         ::testing::Values(CCSize(1080, 1920), CCSize(720, 1280), CCSize(1920, 1080),
                                           CCSize(1024, 768), CCSize(1440, 960)),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
