/*
 * Drives the feedback form from app entry to stored row: the app's scene is opened and pushed, a
 * type is chosen, text is inserted and the form submitted. Success is read in two places, the
 * message box on the running scene and the feedback table of the demo platform. Tapping the box
 * must bring back the scene that was running before the form.
 */
#include "features/classtools/CFeedBackScene.h"
#include "features/classtools/vqClassToolsRegistration.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CSwitchNode.h"
#include "ui/widgets/richtext/CRichEdit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A pupil opens the feedback app from the student client, writes a suggestion and sends it to the demo
// platform, which keeps it; the form closes once the thanks are touched.
class DemoFeedback : public vqtest::DemoPlatformShell {
protected:
    DemoFeedback() {
        const char* source = std::getenv("VQ_SOURCE_DIR");
        // Without VQ_SOURCE_DIR the working directory counts as the source tree, which gives
        // "./res/".
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
    }
    // Taps the middle of a node: a 100 by 40 node is tapped at its own (50, 20), converted to
    // world space. A failed ASSERT leaves this helper only, and the calling test goes on.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(nullptr, node);
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    // Looks through the direct children of the running scene and returns the first message box, or
    // null when there is none, so it can be polled.
    CTouchClearMsg* message() {
        cocos2d::CCArray* children = harness.director().getRunningScene()->getChildren();
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box;
        }
        return nullptr;
    }
    std::string stored(const char* sql) { return platform.db().selectOne(sql, {}, "(none)"); }

    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqClassToolsRegistration classTools;
};

TEST_F(DemoFeedback, APupilSendsASuggestionThatThePlatformKeeps) {
    installTextTables(R"({"MsgStrings":{"msg_feedbacksendsuccessed":"Thank you."}})");
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    // Kept so that the last check can compare pointers: the very same scene must run again, not a
    // new one like it.
    cocos2d::CCScene* below = harness.director().getRunningScene();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(CFeedBackScene::kAppId, true, nullptr, &handled);
    ASSERT_NE(nullptr, scene) << "app 1030 opens the feedback form";
    harness.director().pushScene(scene);
    harness.steps(2);
    // The user data is an untyped pointer, so it is cast to CCObject before dynamic_cast can check
    // the real class.
    auto* form = dynamic_cast<CFeedBackScene*>(static_cast<cocos2d::CCObject*>(scene->getUserData()));
    ASSERT_NE(nullptr, form);

    tapNode(form->GetTypeSwitch(CFeedBackScene::kSuggestion));
    form->GetEditor()->InsertText("Please show the homework on the home page");
    tapNode(form->GetWidget("main", "submit"));

    ASSERT_TRUE(harness.stepUntil([&] { return message() != nullptr && !dialogs.waitingShown; }));
    EXPECT_STREQ(message()->GetText(), "Thank you.");
    EXPECT_EQ(stored("SELECT user_id || ' ' || type FROM feedback"), "2001 1");
    // Searched for rather than compared whole, so the stored content may hold more than the typed
    // text.
    EXPECT_NE(stored("SELECT content FROM feedback").find("Please show the homework on the home page"),
              std::string::npos);
    tapNode(message());
    EXPECT_EQ(harness.director().getRunningScene(), below) << "the thanks close the form";
}

}  // namespace
