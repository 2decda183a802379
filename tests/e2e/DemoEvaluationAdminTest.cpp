/*
 * Runs the evaluation app against the demo platform for two adults: a parent who goes from the
 * children list to a child's home, and an administrator who changes the school's evaluation
 * frequency with a code. Each test signs in and reads the session's lists first, then opens the
 * app and moves on by tapping named controls. After a step that may send requests, settle waits
 * until the waiting dialog is gone, and running tells which screen has come to the top. Time is
 * controlled in two separate ways: taps move a counter behind the UI clock, while the calendar
 * date is pinned just for the administrator.
 */
#include "features/evaluation/first/admin/vqEvaluationAdminScene.h"
#include "features/evaluation/first/admin/vqEvaluationCodeScene.h"
#include "features/evaluation/first/admin/vqEvaluationSetFrequencyScene.h"
#include "features/evaluation/first/children/vqEvaluationChildrenScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/statistics/vqEvaluationStatisticsScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"

#include "app/names/vqDisplayNames.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqSessionInfoServices.h"
#include "runtime/vqTextTables.h"
#include "testing/LoginSessionStores.h"
#include "testing/PinnedLocalTime.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Milliseconds handed to the UI as its steady clock. Taps alone move it, and it is not reset
// between tests, so it never runs backwards.
int64_t g_steadyMs = 0;
// 2027-07-15 08:00 in Shanghai: the frequency may be changed.
int64_t InJuly() {
    // Seconds since 1970 for midnight UTC, eight hours behind Shanghai: 21014 days of 86400
    // seconds.
    return 1815609600;
}

// App 1162 of the student client against the demo platform, as a parent and a school administrator use it.
class DemoEvaluationAdmin : public vqtest::DemoPlatformShell {
protected:
    DemoEvaluationAdmin() {
        // Without the variable the resources are looked for in "./res/", which works when the
        // tests are started from the source directory. The path is set here so that it is in place
        // before a test opens a screen.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    // The clock source is set through a free function and would outlive the fixture, so the
    // constructor's setting is withdrawn here.
    ~DemoEvaluationAdmin() override { SetUiSteadyMsSource(nullptr); }

    template <class Screen>
    Screen* running() {
        // The screen is the user object of the running scene. No scene, no user object or a screen
        // of another type all give null, which the tests use to check where a tap has led.
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    template <class Screen>
    Screen* openApp1162() {
        // An empty scene runs first, so the app's scene is pushed on top of something, as it would
        // be in the running client.
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* opened = app->OpenApp(vqEvaluationRegistration::kFirstDesignAppId, true, nullptr, &handled);
        // EXPECT and an explicit return are used because the function returns a pointer, and
        // ASSERT works just in functions that return void.
        EXPECT_NE(nullptr, opened);
        if (!opened)
            return nullptr;
        harness.director().pushScene(opened);
        harness.step();
        settle();
        return running<Screen>();
    }
    // Taps the middle of a node where it is on the screen, as the user would.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(nullptr, node);
        // Puts a full second on the UI clock between one tap and the next, so code reading that
        // clock does not see two taps at the same moment.
        g_steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        // The middle is taken in the node's own coordinates and then converted: a node of 200 by
        // 80 is touched at its point (100, 40), wherever it lies on the screen.
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CLCBase* control(CEasyScene* screen, const char* name) { return CLCBase::AsControl(screen->FindControl(name)); }
    bool settle() {
        // The steps before the wait give a request time to raise the waiting dialog; without them
        // the wait could end at once, before the dialog was up. Those after it let the screen take
        // in what arrived. The result is false if the dialog stayed.
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    static std::vector<bool> checks(vqEvaluationSetFrequencyScene* screen) {
        // Gives one entry per row in the order of the rows. The check box is used without a null
        // test, so every row has to contain it.
        std::vector<bool> checked;
        for (CLCBase* row : screen->GetRows())
            checked.push_back(FindChildAs<CLCCheckButton>(row, "CheckBox_66")->checked);
        return checked;
    }

    // Signs in and reads the user's zones and friends, as the program's start does.
    void signInWithLists(const char* login, const char* password) {
        ASSERT_TRUE(signIn(login, password));
        stores->ReadZoneList();
        stores->ReadFriendList();
        // Waits for the zones alone; a test that depends on the friends has to wait for them
        // itself, as the parent's does.
        ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetZoneList().empty(); }));
        ASSERT_TRUE(settle());
    }

    vqtest::RecordingDialogs dialogs;
    // Declared after dialogs because it refers to it: members are destroyed in reverse order, so
    // the registration ends while the dialogs still exist.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::LoginSessionStores stores;
    vqEvaluationRegistration evaluation;
};

TEST_F(DemoEvaluationAdmin, AParentOpensHisChildsHomeFromTheChildrenList) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("parent01", "parent123"));
    // Ada is his child: the friend of the class relation.
    ASSERT_TRUE(harness.stepUntil([&] { return !stores->GetFriendList().empty(); }));
    EXPECT_EQ(1, GetSessionInfoServices().GetBoundChildCount());
    auto* children = openApp1162<vqEvaluationChildrenScene>();
    ASSERT_NE(nullptr, children);
    ASSERT_TRUE(harness.stepUntil([&] { return !children->GetRows().empty(); }));
    ASSERT_TRUE(settle());
    ASSERT_EQ(1u, children->GetRows().size());
    CLCBase* ada = children->GetRows()[0];
    // Ada evaluated herself and her parent evaluated her: the period is done for him.
    CLCBase* state = ada->FindByName("Panel_119_0");
    ASSERT_NE(nullptr, state);
    // Compared with the entry of the text table and not with fixed words, so a change of wording
    // does not break the test.
    EXPECT_EQ(GetRscString("@evaluation_finish_evaluate", ""), FindChildAs<CLCText>(state, "Label_118")->GetDisplayText());
    tapNode(ada->FindByName("Button_158"));
    auto* home = running<vqEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    EXPECT_EQ(2001, home->GetStudentId());
    // The home counts its own outstanding replies, so the rows are read once that count is zero
    // and the waiting dialog has gone.
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
    ASSERT_TRUE(settle());
    std::vector<std::string> statuses;
    for (int i = 0; i < home->GetList()->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(home->GetList()->GetItemAt(i));
        // Rows of other layouts, and rows without the label, are passed over. The comparison after
        // the loop therefore also demands that exactly one row carries a status.
        if (auto* label = row && row->layoutOrder == 0 ? FindChildAs<CLCText>(row, "Label_167") : nullptr)
            statuses.push_back(label->GetDisplayText());
    }
    EXPECT_EQ((std::vector<std::string>{GetRscString("@evaluation_finish_evaluate", "")}), statuses);
}

TEST_F(DemoEvaluationAdmin, AnAdministratorChangesTheFrequencyInJulyWithTheCodeSentToHisPhone) {
    ASSERT_NO_FATAL_FAILURE(signInWithLists("13700005013", "admin123"));
    // Pinned after the sign-in and before the app opens, so that every evaluation screen of this
    // test sees July. The pin ends with the test body.
    vqtest::PinnedLocalTime july{InJuly};
    auto* statistics = openApp1162<vqEvaluationStatisticsScene>();
    ASSERT_NE(nullptr, statistics);
    ASSERT_TRUE(harness.stepUntil([&] { return statistics->GetPendingReplies() == 0 && !statistics->GetItems().empty(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(3, statistics->GetLevel());
    // No child of his: the header button is the administration's.
    EXPECT_EQ(0, GetSessionInfoServices().GetBoundChildCount());
    EXPECT_EQ(2u, statistics->GetRows().size());
    tapNode(control(statistics, "Button_child"));
    auto* admin = running<vqEvaluationAdminScene>();
    ASSERT_NE(nullptr, admin);
    ASSERT_TRUE(settle());
    EXPECT_EQ(2u, admin->GetGrades().size());
    tapNode(control(admin, "Button_63"));

    auto* frequency = running<vqEvaluationSetFrequencyScene>();
    ASSERT_NE(nullptr, frequency);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(frequency->CanEdit());
    // Just one box is ticked at a time: tapping the second row below moves the tick there and
    // clears the first.
    EXPECT_EQ((std::vector<bool>{true, false, false}), checks(frequency));
    tapNode(frequency->GetRows()[1]->FindByName("Button_64"));
    EXPECT_EQ((std::vector<bool>{false, true, false}), checks(frequency));
    // The tick so far is a choice on this screen; this button leads on to the code screen, and the
    // success message comes after the code has been confirmed.
    tapNode(control(frequency, "Button_59"));

    auto* code = running<vqEvaluationCodeScene>();
    ASSERT_NE(nullptr, code);
    ASSERT_TRUE(settle());
    ASSERT_EQ(vqEvaluationCodeScene::kCountdownSeconds, code->GetRemaining());
    auto* field = dynamic_cast<CLCEdit*>(control(code, "TextField_6"));
    ASSERT_NE(nullptr, field);
    field->SetText("2468");
    tapNode(control(code, "Button_determine"));
    ASSERT_TRUE(settle());
    // Compares pointers: confirming returns to the same frequency screen and does not open
    // another.
    EXPECT_EQ(frequency, running<vqEvaluationSetFrequencyScene>());
    ASSERT_FALSE(dialogs.boxes.empty());
    // The recorded text is the key of the message and not its wording, so it is compared without a
    // lookup in the text table.
    EXPECT_EQ("@msg_evaluation_set_mode_success", dialogs.boxes.back().text);

    // The school's next read of its mode gives the new frequency.
    harness.director().popScene();
    harness.steps(2);
    tapNode(control(admin, "Button_63"));
    // The earlier screen was popped, so its pointer is replaced before anything is read from it.
    frequency = running<vqEvaluationSetFrequencyScene>();
    ASSERT_NE(nullptr, frequency);
    ASSERT_TRUE(settle());
    // Frequencies count from 1 and rows from 0, so frequency 2 is the tick in the second row. The
    // value comes from a newly opened screen and not from the one on which it was chosen.
    EXPECT_EQ(2, frequency->GetFrequency());
    EXPECT_EQ((std::vector<bool>{false, true, false}), checks(frequency));
}

}  // namespace
