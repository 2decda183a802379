/*
 * Opens the second evaluation design as a pupil, waits until his home has filled, checks its
 * figures, then goes to his months and back. The fixture builds directly on the platform shell and
 * brings its own clock, tap and text helpers. The clock source and the tap helper share one
 * counter, so time as the widgets see it moves only when the test taps.
 */
#include "features/evaluation/second/home/vqNewEvaluationPersonalScene.h"
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Kept at namespace scope so that the clock source can read it without a capture. It isn't set
// back between tests.
int64_t g_steadyMs = 0;

// A pupil opens the second evaluation design from the student client against the demo platform and lands on
// his home, which leads on to his evaluation months.
class DemoNewEvaluationHome : public vqtest::DemoPlatformShell {
protected:
    DemoNewEvaluationHome() {
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null. The fallback then makes the root "./res/", relative to the working directory.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    // Takes the clock source off again, so that whatever runs after this fixture doesn't read a
    // counter that nobody moves.
    ~DemoNewEvaluationHome() override { SetUiSteadyMsSource(nullptr); }

    template <class Screen>
    Screen* running() {
        // A scene carries its screen as the user object. The result is null when no scene runs or
        // when the running screen is of another type, so this also serves as a test of which
        // screen is on top.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(nullptr, node);
        // Time moves before the touch, so no two taps share a moment: the first three happen at
        // 1000, 2000 and 3000 ms.
        g_steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        // The middle is worked out in the node's own space and then converted: a node of 80 by 40
        // is touched at its own (40, 20), wherever it stands on the screen.
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CLCBase* control(CEasyScene* screen, const char* name) { return CLCBase::AsControl(screen->FindControl(name)); }
    static std::string text(CLCBase* parent, const char* name) {
        auto* label = parent ? FindChildAs<CLCText>(parent, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }

    vqtest::RecordingDialogs dialogs;
    // Declared after the recorder it refers to. Members are destroyed in reverse order, so the
    // registration ends first.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqEvaluationRegistration evaluation;
};

TEST_F(DemoNewEvaluationHome, APupilOpensHisHomeSeesHisTreesAndGoesOnToHisMonths) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    // An empty scene goes to the bottom of the stack, so the app's scene is pushed on top of a
    // running one.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* scene = app->OpenApp(1231, true, nullptr, &handled);
    ASSERT_NE(nullptr, scene);
    harness.director().pushScene(scene);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationPersonalScene>() != nullptr; }));
    auto* home = running<vqNewEvaluationPersonalScene>();

    // Four titles of grade 3 and the achievement row from the score service: A, B and A make 29 points.
    CLCBase* info = control(home, "xinx");
    // The trees, the percents and the heading needn't arrive in the same step, so all three are
    // waited for before any is read.
    ASSERT_TRUE(harness.stepUntil([&] {
        return home->GetTrees().size() == 5 && home->GetTypePercents().size() == 6 && text(info, "t1") != "";
    }));
    EXPECT_EQ(3, home->GetGrade());
    EXPECT_EQ(601, home->GetClassId());
    EXPECT_EQ("Quillan Demo School Primary 3, Class 1", text(info, "t1"));
    EXPECT_EQ("Helping at home", text(home->GetTrees()[0], "t1"));
    EXPECT_EQ("29", text(home->GetTrees().back(), "t2"));
    EXPECT_EQ(6u, home->GetRadarCorners().size());

    // The evaluate box opens his months: November done, January to do.
    tapNode(control(home, "CheckBox_463"));
    auto* months = running<vqNewEvaluationListScene>();
    ASSERT_NE(nullptr, months);
    ASSERT_TRUE(harness.stepUntil([&] { return months->GetRows().size() == 4; }));
    harness.director().popScene();
    harness.step();
    EXPECT_EQ(home, running<vqNewEvaluationPersonalScene>());
}

}  // namespace
