#include "features/evaluation/second/data/NewEvalutionQuestionInfo.h"
#include "features/evaluation/second/data/TOptionInfoEva.h"
#include "features/evaluation/second/data/vqNewEvalutionMgrData.h"
#include "features/evaluation/second/details/vqNewTeacherEvaluationDetailsScene.h"
#include "features/evaluation/second/months/vqNewEvaluationListScene.h"
#include "features/evaluation/second/remark/vqNewFinishEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewParentEvaluationScene.h"
#include "features/evaluation/second/remark/vqNewSelfEvaluationScene.h"
#include "features/evaluation/second/vqNewEvaluationScreens.h"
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
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Time the UI clock reports, in milliseconds. It stands at namespace scope so that the captureless
// lambda given to SetUiSteadyMsSource can read it, and only tapNode moves it.
int64_t g_steadyMs = 0;
// The SQL in the test spells this id out as 2001, so both have to change together.
constexpr int kPupil = 2001;
constexpr int kSchool = 501;

// Apps 1230 and 1231 of the student client against the demo platform. The pupil's home and the parent's
// item list are not built yet: their openers stand in for them with the pupil's evaluation months.
class DemoNewEvaluation : public vqtest::DemoPlatformShell {
protected:
    DemoNewEvaluation() {
        // Without VQ_SOURCE_DIR the root becomes "./res/", so the test then has to run from the
        // directory that holds res/.
        const char* source = std::getenv("VQ_SOURCE_DIR");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRootPath(std::string(source ? source : ".") + "/res/");
        SetUiSteadyMsSource([] { return g_steadyMs; });
        vqNewEvaluationScreens& screens = vqNewEvaluationScreens::Get();
        // Both openers record their arguments in opened, which is how the test knows which one an
        // app used. They capture this, so they must not outlive the fixture.
        screens.personalHome = [this](int role, int kind, int pupil) {
            opened.push_back({role, kind, pupil});
            return vqNewEvaluationListScene::scene(1, 0, kSchool, 3);
        };
        screens.itemList = [this](int role, int kind, int pupil, const vqNewEvaluationListValues&) {
            opened.push_back({role, kind, pupil});
            return vqNewEvaluationListScene::scene(2, kPupil, kSchool, 3);
        };
    }
    // The screens object is shared through Get(), so it is reset to a fresh value here; otherwise
    // its openers would keep pointing at a destroyed fixture.
    ~DemoNewEvaluation() override {
        vqNewEvaluationScreens::Get() = vqNewEvaluationScreens();
        SetUiSteadyMsSource(nullptr);
    }

    // Gives the top screen only if it has the asked type, and null when no scene runs or another
    // screen is on top. Tests use it both to fetch a screen and to prove which one is showing.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Taps the middle of the node: a 80 x 40 node is hit at (40, 20) in its own space, converted
    // to world space. The clock moves first, so two taps in a row lie 1000 ms apart. A null node
    // ends only this helper with a recorded failure; the test itself runs on.
    void tapNode(cocos2d::CCNode* node) {
        ASSERT_NE(nullptr, node);
        g_steadyMs += 1000;
        const cocos2d::CCSize size = node->getContentSize();
        harness.tap(node->convertToWorldSpace(cocos2d::CCPoint(size.width / 2, size.height / 2)));
        harness.steps(2);
    }
    CLCBase* control(CEasyScene* screen, const char* name) { return CLCBase::AsControl(screen->FindControl(name)); }
    // The two steps before the wait give a request started by the last tap time to raise the
    // waiting box; without them the condition could hold before anything began. The two after it
    // let the screen take up the answer.
    bool settle() {
        harness.steps(2);
        const bool settled = harness.stepUntil([&] { return !dialogs.waitingShown; });
        harness.steps(2);
        return settled;
    }
    // Starts from an empty scene, so each call drops the screens of the previous sign-in. EXPECT
    // with an explicit return is used because ASSERT macros need a function returning void.
    vqNewEvaluationListScene* openApp(int appId) {
        harness.director().runWithScene(cocos2d::CCScene::create());
        harness.step();
        int handled = -1;
        cocos2d::CCScene* scene = app->OpenApp(appId, true, nullptr, &handled);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        EXPECT_TRUE(settle());
        return running<vqNewEvaluationListScene>();
    }
    // The row of this month (202701) in the month list.
    CLCBase* thisMonth(vqNewEvaluationListScene* months) {
        // Rows carry their month as year and month in layoutOrder, the same form as the version
        // column in the SQL below. A missing month gives null, which tapNode reports.
        for (CLCBase* row : months->GetRows())
            if (row->layoutOrder == 202701)
                return row;
        return nullptr;
    }
    // Whether each detail row is done: its view area or its done button is shown in place of an open one.
    std::vector<bool> doneRows(vqNewEvaluationListScene* months) {
        // Keeps the order of the rows, so {true, false, true} means that the first and third are
        // done. A row with neither a visible view area nor a button titled done counts as open.
        std::vector<bool> done;
        for (CLCBase* row : months->GetRows()) {
            CLCBase* view = row->FindByName("dit");
            auto* button = FindChildAs<CLCButton>(row, "t4");
            done.push_back((view && view->isVisible()) || (button && button->title == "@eva2_done"));
        }
        return done;
    }
    // Ticks the option of every question in the evaluator's box of the mode.
    void answerAll(vqNewTeacherEvaluationDetailsScene* details, size_t option, const char* box) {
        // The row kind is tested before the cast because static_cast cannot tell whether the user
        // data really is an option; rows of other kinds yield null and are skipped.
        for (CLCBase* row : details->GetRows()) {
            auto* item = row->layoutOrder == vqNewTeacherEvaluationDetailsScene::kOption
                             ? static_cast<TOptionInfoEva*>(row->getUserData())
                             : nullptr;
            // Compares pointers, so exactly the option at this index of its own question passes.
            if (!item || item != item->question->options.at(option))
                continue;
            auto* check = FindChildAs<CLCCheckButton>(row, box);
            // The row is scrolled into view and a step is run before the tap, since tapNode
            // computes the tap point from where the box lies at that moment.
            details->GetList()->listView->ScrollNodeToTop(row);
            harness.step();
            tapNode(check);
        }
    }
    void writeIn(CEasyScene* screen, const char* name, const char* text) {
        auto* edit = dynamic_cast<CLCEdit*>(control(screen, name));
        ASSERT_NE(nullptr, edit);
        edit->SetText(text);
    }
    std::string textIn(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label ? label->GetDisplayText() : "<none>";
    }
    std::string dbValue(const std::string& sql) { return platform.db().selectOne(sql.c_str(), {}); }

    struct Opened {
        int role, kind, pupil;
    };
    // Filled across both sign-ins: the pupil's opening is entry 0, the parent's entry 1.
    std::vector<Opened> opened;
    // Declared before its registration: members are destroyed in reverse order, so the service is
    // unregistered while the object still exists.
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqEvaluationRegistration evaluation;
};

TEST_F(DemoNewEvaluation, APupilEvaluatesThisMonthAndCommentsThenHisParentEvaluatesHim) {
    ASSERT_TRUE(signIn("pupil01", "pupil123"));
    vqNewEvaluationListScene* months = openApp(1231);
    ASSERT_NE(nullptr, months);
    ASSERT_EQ(1u, opened.size());
    EXPECT_EQ(1, opened[0].kind);
    // November was evaluated (30 points), December is closed, January is to do, February has not begun.
    ASSERT_EQ(4u, months->GetRows().size());
    EXPECT_EQ("30", textIn(months->GetRows()[0], "zf"));
    tapNode(thisMonth(months));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(months->IsDetailShown());
    EXPECT_EQ((std::vector<bool>{false, false, false}), doneRows(months));

    // The pupil evaluates himself on the parents' template.
    tapNode(months->GetRows()[0]->FindByName("t4"));
    auto* details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    // The rows exist only after loading, and answerAll would pass over an empty list without
    // complaint.
    ASSERT_TRUE(harness.stepUntil([&] { return details->IsLoaded(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(2u, details->GetTabs().size());
    answerAll(details, 0, "CheckBox_35");
    // With an option ticked for every question no title is left incomplete, which reads as -1.
    EXPECT_EQ(-1, details->GetManager()->FirstIncompleteTitle());
    tapNode(control(details, "Panel_21")->FindByName("Button_22"));
    auto* summary = running<vqNewFinishEvaluationScene>();
    ASSERT_NE(nullptr, summary);
    // The first option everywhere adds up to 15 points; the stored answers must give the same sum
    // further down.
    EXPECT_EQ("15", textIn(dynamic_cast<CLCBase*>(summary->GetList()->GetItemAt(0)), "Label_15_0_1"));
    tapNode(control(summary, "Button_65"));
    dialogs.press(vqAnswers::kOk);
    // Waits for the very same list object to come back, so months may still be used after the
    // screens above it have closed.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationListScene>() == months; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<bool>{true, false, false}), doneRows(months));

    // His own comment of the month.
    tapNode(months->GetRows()[2]->FindByName("t4"));
    auto* own = running<vqNewSelfEvaluationScene>();
    ASSERT_NE(nullptr, own);
    writeIn(own, "TextField_11", "This month I tidied my room and read two books.");
    tapNode(control(own, "Button_65"));
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationListScene>() == months; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<bool>{true, false, true}), doneRows(months));
    EXPECT_EQ("15", dbValue("SELECT SUM(score) FROM eval2_answers WHERE student_id = 2001 AND appraiser_id = 2001 "
                            "AND version = 202701"));

    // His parent: the month is to do now that the pupil finished; he evaluates and comments.
    ASSERT_TRUE(signIn("parent01", "parent123"));
    // The pointer is taken anew because openApp replaced the scene that held the pupil's list.
    months = openApp(1230);
    ASSERT_NE(nullptr, months);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(11, opened[1].kind);
    tapNode(thisMonth(months));
    ASSERT_TRUE(settle());
    // The parent sees a single row where the pupil had three.
    ASSERT_EQ((std::vector<bool>{false}), doneRows(months));
    tapNode(months->GetRows()[0]->FindByName("t4"));
    details = running<vqNewTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    ASSERT_TRUE(harness.stepUntil([&] { return details->IsLoaded(); }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(2, details->GetMode());
    // Starting from the pupil's answers; the parent gives the second option everywhere.
    answerAll(details, 1, "CheckBox_35_0");
    tapNode(control(details, "Panel_21")->FindByName("Button_22"));
    // The same button that led the pupil straight to the summary brings the parent to his comment
    // first; the summary follows once that is sent.
    auto* comment = running<vqNewParentEvaluationScene>();
    ASSERT_NE(nullptr, comment);
    ASSERT_TRUE(settle());
    ASSERT_NE(nullptr, comment->GetEditor());
    comment->GetEditor()->SetText("Ada helped with the shopping and read to her brother.");
    tapNode(control(comment, "Button_65"));
    summary = running<vqNewFinishEvaluationScene>();
    ASSERT_NE(nullptr, summary);
    EXPECT_EQ("9", textIn(dynamic_cast<CLCBase*>(summary->GetList()->GetItemAt(0)), "Label_15_0_1"));
    tapNode(control(summary, "Button_65"));
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqNewEvaluationListScene>() == months; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ((std::vector<bool>{true}), doneRows(months));
    // Answers are kept per appraiser. The parent began from the pupil's 15 points, so a sum of 9
    // shows that his second options replaced those ticks under his own id.
    EXPECT_EQ("9", dbValue("SELECT SUM(score) FROM eval2_answers WHERE student_id = 2001 AND appraiser_id = 3001 "
                           "AND version = 202701"));
    EXPECT_EQ("Ada helped with the shopping and read to her brother.",
              dbValue("SELECT content FROM eval2_comments WHERE student_id = 2001 AND from_user = 3001 AND "
                      "version = 202701"));
}

}  // namespace
