/*
 * Drives the password recovery screen by taps and typed text against the demo platform, then
 * checks the outcome by signing in. A test calls show first, because tap and type find their
 * widgets through the screen pointer it sets. A fatal assertion inside a helper leaves only that
 * helper, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE to end the test too.
 */
#include "features/login/signin/CFindPasswordScene.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/TextField.h"
#include "runtime/vqEventIds.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A teacher who forgot the password resets it by SMS code on the recovery screen and signs in with the
// new one.
class DemoPasswordRecovery : public vqtest::DemoPlatformSession {
protected:
    // The file utilities are shared by the whole process, so the old root is kept and the
    // destructor puts it back for the tests that follow.
    DemoPasswordRecovery() {
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        resourceRoot = files->getResourceRootPath();
        const char* source = std::getenv("VQ_SOURCE_DIR");
        files->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    ~DemoPasswordRecovery() override {
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(resourceRoot);
    }

    void show(int mode) {
        cocos2d::CCScene* scene = CFindPasswordScene::scene(mode);
        ASSERT_NE(scene, nullptr);
        scene->retain();  // past the frame that starts the first scene
        // The director can push only over a running scene, so an empty one is started first when
        // there is none.
        if (!harness.director().getRunningScene()) {
            harness.director().runWithScene(cocos2d::CCScene::create());
            harness.step();
        }
        harness.director().pushScene(scene);
        // The director's stack holds its own reference by now, so the scene stays valid for the
        // lines below.
        scene->release();
        harness.step();
        screen = static_cast<CFindPasswordScene*>(scene->getUserData());
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    }
    void tap(const char* name) {
        cocos2d::ui::Widget* widget = screen->GetWidget(nullptr, name);
        ASSERT_NE(widget, nullptr) << name;
        const cocos2d::CCSize& size = widget->getContentSize();
        // The touch goes to the middle of the widget: for a size of 200 by 60 the local point
        // (100, 30) is converted to world coordinates.
        harness.tap(widget->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.step();
    }
    void type(const char* name, const char* text) {
        ASSERT_NO_FATAL_FAILURE(tap(name));
        harness.typeText(text);
        auto* field = dynamic_cast<cocos2d::ui::TextField*>(screen->GetWidget(nullptr, name));
        // Reading the field back shows at once if it cut or refused some of the typed characters.
        ASSERT_EQ(std::string(field->getStringValue()), text);
    }

    CFindPasswordScene* screen = nullptr;
    std::string resourceRoot;
};

TEST_F(DemoPasswordRecovery, SmsCodeResetsThePasswordOfTheAccountWithThatPhone) {
    ASSERT_NO_FATAL_FAILURE(show(1));

    ASSERT_NO_FATAL_FAILURE(type("phone", "13900001001"));
    ASSERT_NO_FATAL_FAILURE(tap("Verify_code"));
    ASSERT_EQ(dialogs.boxes.size(), 1u) << "the typed number is confirmed first";
    dialogs.press(vqAnswers::kOk);
    // The wait ends on success, when the countdown runs, or on a second box; the next assertion
    // tells the two apart and prints that box's text.
    ASSERT_TRUE(harness.stepUntil([&] { return screen->GetCountdown() > 0 || dialogs.boxes.size() > 1; }));
    ASSERT_EQ(dialogs.boxes.size(), 1u) << dialogs.boxes.back().text;

    ASSERT_NO_FATAL_FAILURE(type("obtain", "2468"));
    ASSERT_NO_FATAL_FAILURE(type("password6-15", "fresh-pass1"));
    ASSERT_NO_FATAL_FAILURE(type("password", "fresh-pass1"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_registered"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > 1; }));
    EXPECT_EQ(dialogs.boxes.back().text, "@msg_resetpasswordsuccessed");

    EXPECT_FALSE(signIn("teacher.wang", "teach123"));
    EXPECT_TRUE(signIn("teacher.wang", "fresh-pass1"));
}

// Verify_code is never tapped here, so the same digits that work in the test above are refused and
// the old password must still sign in.
TEST_F(DemoPasswordRecovery, CodeIsGoodOnlyAfterItWasSent) {
    ASSERT_NO_FATAL_FAILURE(show(0));
    ASSERT_NO_FATAL_FAILURE(type("phone", "13900001002"));
    ASSERT_NO_FATAL_FAILURE(type("obtain", "2468"));
    ASSERT_NO_FATAL_FAILURE(type("password6-15", "fresh-pass1"));
    ASSERT_NO_FATAL_FAILURE(type("password", "fresh-pass1"));
    ASSERT_NO_FATAL_FAILURE(tap("Button_registered"));
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty(); }));
    EXPECT_EQ(dialogs.boxes.back().title, "The SMS code is wrong.");
    EXPECT_TRUE(signIn("teacher.li", "teach123"));
}

}  // namespace
