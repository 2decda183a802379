/*
 * Plays a pupil's whole self-evaluation in the evaluation app: from the home to the questions, the
 * remark and the summary, and back to the same home, with the result read from the platform's
 * tables. Each screen is reached by tapping a control of the one before it, so the steps cannot
 * change places. Waits stand wherever replies are expected, since rows and controls are found just
 * once they have been built. The UI clock is a counter that the taps move.
 */
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/remark/vqFinishEvaluationScene.h"
#include "features/evaluation/first/remark/vqSelfEvaluationScene.h"
#include "features/evaluation/vqEvaluationRegistration.h"

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingDialogs.h"
#include "testing/ScopedService.h"
#include "tests/e2e/DemoShellFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The UI's steady clock in milliseconds, advanced by tapNode and read through the source set in
// the constructor.
int64_t g_steadyMs = 0;

// App 1162 of the student client against the demo platform, as a signed-in pupil uses it.
class DemoEvaluation : public vqtest::DemoPlatformShell {
protected:
    DemoEvaluation() {
        // An unset variable falls back to the working directory, so the resources are then
        // expected in "./res/".
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    ~DemoEvaluation() override { SetUiSteadyMsSource(nullptr); }

    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        // The screen hangs on the scene as its user object; a missing scene or a screen of another
        // type gives null.
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Taps the middle of a node where it is on the screen, as the user would.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(nullptr, node);
        // Separates successive taps by one second on the clock the UI reads.
        g_steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CLCBase* control(CEasyScene* screen, const char* name) { return CLCBase::AsControl(screen->FindControl(name)); }
    bool settle() {
        // Steps before waiting, because a dialog that has not been raised yet would make the wait
        // end immediately; steps again afterwards so the screen can use the reply. False means the
        // dialog never went away.
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    std::vector<std::string> statusTexts(vqEvaluationPersonalScene* home) {
        std::vector<std::string> texts;
        for (int i = 0; i < home->GetList()->GetCellCount(); ++i) {
            auto* row = dynamic_cast<CLCBase*>(home->GetList()->GetItemAt(i));
            // A status is sought just in rows with layoutOrder 0, and a row without the label adds
            // nothing, so the result can be shorter than the list.
            auto* label = row && row->layoutOrder == 0 ? FindChildAs<CLCText>(row, "Label_167") : nullptr;
            if (label)
                texts.push_back(label->GetDisplayText());
        }
        return texts;
    }

    vqtest::RecordingDialogs dialogs;
    // Must follow dialogs: it holds on to that object and is destroyed before it.
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqEvaluationRegistration evaluation;
};

TEST_F(DemoEvaluation, APupilEvaluatesHimselfFromHisHomeAndThePlatformRecordsIt) {
    ASSERT_TRUE(signIn("pupil02", "pupil123"));
    // Gives the director a scene to run, over which the app's scene is then pushed.
    harness.director().runWithScene(cocos2d::CCScene::create());
    harness.step();
    int handled = -1;
    cocos2d::CCScene* opened = app->OpenApp(vqEvaluationRegistration::kFirstDesignAppId, true, nullptr, &handled);
    ASSERT_NE(nullptr, opened);
    harness.director().pushScene(opened);
    harness.step();
    auto* home = running<vqEvaluationPersonalScene>();
    ASSERT_NE(nullptr, home);
    // No reply outstanding is not enough, as that could hold before the first request goes out;
    // the shown grade proves that the data has been used.
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0 && home->GetShownGrade() == 3; }));
    ASSERT_TRUE(settle());
    // Ben has not evaluated yet: every quality item at 0 on the big tree, and the start row.
    ASSERT_EQ(6u, home->GetItemPanels().size());
    EXPECT_TRUE(home->GetItemScores().empty());
    CLCBase* start = nullptr;
    // Stops at the first row that has the start button. A row of layout 0 without it leaves start
    // null and the search goes on.
    for (int i = 0; i < home->GetList()->GetCellCount() && !start; ++i)
        if (auto* row = dynamic_cast<CLCBase*>(home->GetList()->GetItemAt(i)))
            start = row->layoutOrder == 0 ? row->FindByName("Button_155") : nullptr;
    ASSERT_NE(nullptr, start);
    tapNode(start);

    auto* details = running<vqTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    // Both are needed: the template has to be loaded and the rows made from it have to exist
    // before the loop below goes through them.
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetManager()->templateLoaded && !details->GetRows().empty(); }));
    ASSERT_TRUE(settle());
    vqEvalutionMgrData* manager = details->GetManager();
    ASSERT_EQ(2, manager->CountQuestions(1));
    // The first option of every question, tapped where it is once the list has brought it into view.
    for (CLCBase* row : details->GetRows()) {
        // The layout is tested before the cast, because user data is an untyped pointer and is
        // taken for an option just in rows with layoutOrder 3.
        auto* option = row->layoutOrder == 3 ? static_cast<TOptionInfo*>(row->getUserData()) : nullptr;
        // Comparing with the front option of its own question lets one row per question through,
        // so the two questions get two taps.
        if (!option || option != option->question->options.front())
            continue;
        // A row outside the visible part could not be hit. The step after scrolling comes before
        // the tap, which takes its position from where the row is then.
        details->GetList()->listView->ScrollNodeToTop(row);
        harness.step();
        tapNode(FindChildAs<CLCCheckButton>(row, "CheckBox_35"));
    }
    // -1 means that no question is left unanswered, so the loop has reached all of them.
    EXPECT_EQ(-1, manager->FirstUnansweredItem());
    tapNode(control(details, "Panel_21")->FindByName("Button_22"));

    auto* remark = running<vqSelfEvaluationScene>();
    ASSERT_NE(nullptr, remark);
    auto* edit = dynamic_cast<CLCEdit*>(control(remark, "TextField_11"));
    ASSERT_NE(nullptr, edit);
    edit->SetText("I read a book every week and help my friends.");
    tapNode(control(remark, "Button_65"));
    auto* summary = running<vqFinishEvaluationScene>();
    ASSERT_NE(nullptr, summary);
    // The total of both chosen options; the last check expects the same sum from the stored
    // answers.
    EXPECT_EQ("60", FindChildAs<CLCText>(control(summary, "Panel_13"), "Label_15_0_1")->GetDisplayText());
    tapNode(control(summary, "Button_65"));
    ASSERT_FALSE(dialogs.boxes.empty());
    // The summary asks before it finishes, and the test answers in the user's place; the return to
    // the home is awaited after that.
    dialogs.press(vqAnswers::kOk);
    // Waits for the same home object, and just then for its replies, because the status below has
    // to come from its reload.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqEvaluationPersonalScene>() == home; }));
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
    ASSERT_TRUE(settle());

    EXPECT_EQ(std::vector<std::string>{GetRscString("@evaluation_student_waiting_evaluate", "")}, statusTexts(home));
    EXPECT_EQ("I read a book every week and help my friends.",
              platform.db().selectOne("SELECT remark FROM eval_evaluations WHERE student_id = 2002 AND role = 1", {}));
    // The sum takes in the answers of every evaluation of this pupil, whatever its role, so points
    // stored twice would show up as more than 60.
    EXPECT_EQ("60", platform.db().selectOne("SELECT SUM(a.score) FROM eval_answers a JOIN eval_evaluations e ON "
                                            "e.id = a.evaluation_id WHERE e.student_id = 2002",
                                            {}));
}

}  // namespace
