/*
 * Runs the web view manager together with the engine's scene stack and checks that the two stay in
 * step. An active web view puts a placeholder scene on the stack; covering that scene hides the
 * web view and leaving it closes the web view. Scene changes take effect in a frame, so the tests
 * call step() before they look. Results are read from the window recorder, from app.inWebView and
 * from the enter and exit events gathered in heard.
 */
#include "base/vqEdition.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViews.h"
#include "browser/vqWebviewCocosScene.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using cocos2d::CCScene;

namespace {

class WebviewCocosScene : public ::testing::Test {
protected:
    // Starts with a scene of its own, which stays at the bottom of the stack. A stack count of 1
    // in the tests therefore means that no placeholder is left.
    WebviewCocosScene() {
        app.trusted.origins = {"school.example.com"};
        harness.director().runWithScene(CCScene::create());
        harness.step();
        for (const char* event : {"__onEnter__", "__onExit__"}) {
            manager().GetPageEventListeners().Add(
                event, nullptr,
                [this](cocos2d::CCObject*, int64_t, const char* name, vqJson*, const char*) { heard.push_back(name); },
                false);
        }
    }
    vqWebViewManager& manager() { return webViews.GetManager(); }
    // The step lets the pushed placeholder become the running scene, so a test can compare the two
    // right away.
    vqWebViewContext* open() {
        vqWebViewContext* context =
            manager().OpenWebView(0, "https://school.example.com/a.html", nullptr, true, true, 0, true, false, 0, 0);
        harness.step();
        return context;
    }
    CCScene* running() { return harness.director().getRunningScene(); }

    // Declared first and so destroyed last: the director has to outlive webViews, whose web views
    // have scenes on its stack.
    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows windows;
    vqtest::RecordingWebPageApp app;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
    std::vector<std::string> heard;
};

TEST_F(WebviewCocosScene, ANativeScreenPushedOverTheWebViewHidesItUntilItIsPopped) {
    vqWebViewContext* context = open();
    ASSERT_NE(context, nullptr);
    ASSERT_NE(context->GetPlaceholderScene(), nullptr);
    EXPECT_EQ(running(), context->GetPlaceholderScene());
    EXPECT_EQ(heard, std::vector<std::string>{"__onEnter__"});

    harness.director().pushScene(CCScene::create());
    harness.step();
    // Covered means hidden and inactive, but not closed; the pop below brings the same web view
    // back.
    EXPECT_FALSE(windows.windows[1].shown);
    EXPECT_FALSE(context->IsActive());
    EXPECT_EQ(heard.back(), "__onExit__");

    harness.director().popScene();
    harness.step();
    EXPECT_TRUE(windows.windows[1].shown);
    EXPECT_TRUE(context->IsActive() && context->IsShown());
    EXPECT_EQ(heard, (std::vector<std::string>{"__onEnter__", "__onExit__", "__onEnter__"}));
}

// Back goes to a page that asked for it; without a handler it leaves the placeholder, which closes the
// web view.
TEST_F(WebviewCocosScene, BackWithoutAPageHandlerPopsTheScreenAndClosesTheWebView) {
    vqWebViewContext* context = open();
    // Reports the page as shown, so that the back key finds a page that can be given the event.
    manager().OnPageText(1, nullptr, R"({"type":5,"url":"https://school.example.com/a.html"})");
    context->SetBackHandler("b1");
    harness.backKey();
    // Two frames give a wrong close the time to happen, so the check below does not pass merely by
    // being early.
    harness.steps(2);
    EXPECT_FALSE(windows.windows[1].closed);

    context->ClearBackHandler();
    harness.backKey();
    harness.steps(3);
    EXPECT_TRUE(windows.windows[1].closed);
    EXPECT_EQ(manager().GetCount(), 0u);
    EXPECT_NE(running(), nullptr);
    // The placeholder is gone and the first scene remains, so the director still has something to
    // run.
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

TEST_F(WebviewCocosScene, TheEngineStopsDrawingOnlyWhileAPaintedPageIsEntered) {
    open();
    EXPECT_FALSE(app.inWebView);
    // With a null sender the notice takes effect at once, without Update() or a step.
    manager().OnPageText(1, nullptr, R"({"type":10})");
    EXPECT_TRUE(app.inWebView);

    harness.director().pushScene(CCScene::create());
    harness.step();
    EXPECT_FALSE(app.inWebView);
    harness.director().popScene();
    harness.step();
    // Returning needs no second notice: the page is still known as painted.
    EXPECT_TRUE(app.inWebView);

    manager().CloseWebView(1);
    harness.step();
    EXPECT_FALSE(app.inWebView);
}

// Only the library's painted notice marks a page ready, and only the student program's screen has that step;
// a page that posts the notice itself is never taken for it.
TEST_F(WebviewCocosScene, APaintedNoticeMarksThePageReadyOnlyInTheStudentProgram) {
    struct Case {
        Edition edition;
        bool readyAfterNotice;
    } cases[] = {{Edition::Student, true}, {Edition::Parent, false}};
    // The manager is shared by both rows and its ids go on counting, so the second web view has id
    // 2.
    int64_t browserId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edition));
        // Set before open() and kept for the whole row, so the screen is made and the notice is
        // handled under the same edition.
        vqEdition::ScopedForTest edition{c.edition};
        ASSERT_NE(open(), nullptr);
        ++browserId;
        // A sender makes this a message of the page. Update() and a step give it every chance to
        // act before the check.
        manager().OnPageText(browserId, "https://school.example.com", R"({"type":10})");
        manager().Update();
        harness.step();
        EXPECT_FALSE(app.inWebView) << "posted by the page";
        manager().OnPageText(browserId, nullptr, R"({"type":10})");
        EXPECT_EQ(app.inWebView, c.readyAfterNotice);
        manager().CloseWebView(browserId);
        harness.step();
        EXPECT_FALSE(app.inWebView);
    }
}

TEST_F(WebviewCocosScene, BringingTheWebViewToTheTopKeepsTheOrderOfTheScenesAboveIt) {
    vqWebViewContext* context = open();
    CCScene* first = CCScene::create();
    CCScene* second = CCScene::create();
    harness.director().pushScene(first);
    harness.director().pushScene(second);
    harness.step();

    // The stack was first scene, placeholder, first, second. The placeholder moves from level 1 to
    // level 3, and the other two slide down one level without changing places.
    context->BringSceneToTop();
    harness.step();
    cocos2d::CCDirector& director = harness.director();
    // A fatal check, because the levels read below exist only with four scenes on the stack.
    ASSERT_EQ(director.getSceneStackCount(), 4);
    EXPECT_EQ(director.getSceneStackLevelScene(1), first);
    EXPECT_EQ(director.getSceneStackLevelScene(2), second);
    EXPECT_EQ(director.getSceneStackLevelScene(3), context->GetPlaceholderScene());
    EXPECT_EQ(running(), context->GetPlaceholderScene());
    EXPECT_TRUE(windows.windows[1].shown);
}

TEST_F(WebviewCocosScene, AWebViewThatCouldNotOpenPushesNothing) {
    // Without a window no placeholder may be pushed, or the user would be left on an empty screen;
    // the count stays at 1.
    windows.failCreate = true;
    EXPECT_EQ(manager().OpenWebView(0, "https://school.example.com/", nullptr, true, true, 0, true, false, 0, 0),
              nullptr);
    harness.step();
    EXPECT_EQ(harness.director().getSceneStackCount(), 1);
}

}  // namespace
