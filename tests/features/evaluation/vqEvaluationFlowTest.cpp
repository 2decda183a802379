/*
 * Plays whole evaluations through the real screens: the details list, the remark, the summary and
 * the submission, for pupils, parents, teachers and an administrator. Each test registers its
 * replies first, opens the details in a mode, ticks boxes and presses the buttons by name. The
 * answers live in the manager of the details screen, which the later screens read too, so a test
 * can compare what is shown with what is stored. What leaves the app is checked in the recorded
 * requests. Message boxes pile up in one list, and the newest is the last.
 */
#include "features/evaluation/first/data/EvalutionQuestionInfo.h"
#include "features/evaluation/first/data/TOptionInfo.h"
#include "features/evaluation/first/data/vqEvalutionMgrData.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"
#include "features/evaluation/first/remark/vqFinishEvaluationScene.h"
#include "features/evaluation/first/remark/vqParentEvaluationScene.h"
#include "features/evaluation/first/remark/vqSelfEvaluationScene.h"
#include "features/evaluation/first/vqEvaluationScreens.h"

#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vqtest::Rsc;

class EvaluationFlow : public vqtest::EvaluationFixture {
protected:
    // Gives the screen on top if it is of the wanted type, else null. The tests use it both to
    // reach a screen and to prove that another one has closed.
    template <class Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(scene->getUserObject()) : nullptr;
    }
    // Opens the details in a mode and returns once the list is built: mode 0 edits the template, 1
    // is a pupil's evaluation, 2 a parent's, and 4 to 6 show a past period.
    vqTeacherEvaluationDetailsScene* openDetails(int mode, stEvaluationParam param) {
        vqTeacherEvaluationDetailsScene* details = vqTeacherEvaluationDetailsScene::create(mode, &param);
        EXPECT_NE(nullptr, details);
        if (!details)
            return nullptr;
        harness.director().pushScene(CEasyScene::SceneHolding(details));
        harness.step();
        // A function that returns a value cannot use the fatal ASSERT macros, so a timeout is
        // noted here and the caller still gets the screen.
        EXPECT_TRUE(harness.stepUntil([&] { return detailsReady(details); }));
        harness.step();
        return details;
    }
    // The template and the answers of the mode have come and the list is built.
    static bool detailsReady(vqTeacherEvaluationDetailsScene* details) {
        // From mode 2 on the pupil's answers are shown beside the questions, so the list counts as
        // ready only once they have come too.
        return details->GetManager()->templateLoaded && !details->GetRows().empty() &&
               (details->GetMode() < 2 || details->GetManager()->selfAnswersLoaded);
    }
    // The option row's box of the mode.
    CLCCheckButton* boxOf(vqTeacherEvaluationDetailsScene* details, int optionId, const char* box) {
        for (CLCBase* row : details->GetRows()) {
            // Only rows with layoutOrder 3 carry a TOptionInfo as user data. The order is tested
            // before the cast, since another row's pointer would be read as the wrong type.
            auto* option = row->layoutOrder == 3 ? static_cast<TOptionInfo*>(row->getUserData()) : nullptr;
            if (option && option->id == optionId)
                return FindChildAs<CLCCheckButton>(row, box);
        }
        return nullptr;
    }
    void typeRemark(const char* editName, const std::string& text) {
        auto* edit = dynamic_cast<CLCEdit*>(named(editName));
        ASSERT_NE(nullptr, edit);
        edit->SetText(text.c_str());
    }
    // With a root, the name is looked up beneath that node only. This matters where a name such as
    // Button_22 occurs in more than one part of the screen.
    void clickNamed(const char* name, cocos2d::CCNode* root = nullptr) {
        auto* control = dynamic_cast<CLCBase*>(named(name, root));
        ASSERT_NE(nullptr, control) << name;
        click(control);
    }
    // A missing label and one that is switched off both read as "<hidden>", so a test can expect
    // that nothing is shown without knowing which of the two applies.
    std::string labelIn(CLCBase* row, const char* name) {
        auto* label = row ? FindChildAs<CLCText>(row, name) : nullptr;
        return label && label->isVisible() ? label->GetDisplayText() : "<hidden>";
    }
};

// Walks a pupil from the home to the summary and back, trying each gate on the way: an unanswered
// question, a remark that is empty or too short, and a cancelled confirmation.
TEST_F(EvaluationFlow, APupilAnswersEveryItemWritesARemarkAndSubmitsBackToHisHome) {
    servePupilHome();
    serve("GET", "/evaluation/school/template", Template());
    serve("POST", "/evaluation/evaluate/submit", R"({"result":0})");
    cocos2d::CCScene* scene = vqEvaluationPersonalScene::scene(1, vqtest::kEvalPupil);
    harness.director().pushScene(scene);
    auto* home = dynamic_cast<vqEvaluationPersonalScene*>(scene->getUserObject());
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0 && home->GetShownGrade() == 3; }));
    harness.step();
    clickNamed("Button_155");
    harness.step();
    auto* details = running<vqTeacherEvaluationDetailsScene>();
    ASSERT_NE(nullptr, details);
    ASSERT_TRUE(harness.stepUntil([&] { return detailsReady(details); }));
    harness.step();

    // Going on with an unanswered item names the first of them.
    for (int q : {11, 12, 21, 22, 31})
        click(boxOf(details, 100 * q + 1, "CheckBox_35"));
    clickNamed("Button_22", details->getParent());
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_NE(std::string::npos, dialogs.boxes.back().text.find("Learning"));
    EXPECT_EQ(details, running<vqTeacherEvaluationDetailsScene>());
    // Ticking the ticked option again takes the answer back.
    click(boxOf(details, 3101, "CheckBox_35"));
    // Of the five answers, the one to question 31 is withdrawn: items 1 and 2 keep their four and
    // item 3 has none.
    EXPECT_EQ(4, details->GetManager()->CountAnswered(1) + details->GetManager()->CountAnswered(2));
    EXPECT_EQ(0, details->GetManager()->CountAnswered(3));
    for (int q : {31, 32, 41, 42, 51, 52, 61, 62})
        click(boxOf(details, 100 * q, "CheckBox_35"));
    clickNamed("Button_22", details->getParent());
    harness.step();
    ASSERT_NE(nullptr, running<vqSelfEvaluationScene>());

    // Fourteen Chinese characters are too few, fifteen are enough.
    const std::string fourteen = "\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD"
                                 "\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD\xE5\xA5\xBD";
    // The count so far is kept, so the checks below see only the boxes raised by the remark
    // screen.
    const size_t boxes = dialogs.boxes.size();
    typeRemark("TextField_11", "");
    clickNamed("Button_65");
    ASSERT_EQ(boxes + 1, dialogs.boxes.size());
    EXPECT_EQ(vqtest::Rsc("eva_remark_isempty"), dialogs.boxes.back().text);
    typeRemark("TextField_11", fourteen);
    clickNamed("Button_65");
    // The rule counts characters, not bytes: these fourteen take 42 bytes and are still refused.
    ASSERT_EQ(boxes + 2, dialogs.boxes.size());
    EXPECT_NE(nullptr, running<vqSelfEvaluationScene>());
    typeRemark("TextField_11", fourteen + "\xE5\xA5\xBD");
    clickNamed("Button_65");
    harness.step();
    ASSERT_NE(nullptr, running<vqFinishEvaluationScene>());
    EXPECT_EQ(boxes + 2, dialogs.boxes.size());

    // Four questions answered B (3 points), eight A (5 points).
    EXPECT_EQ("52", labelIn(dynamic_cast<CLCBase*>(named("Panel_13")), "Label_15_0_1"));
    // The pupil's own evaluation keeps the layout's evaluator text.
    EXPECT_EQ(Rsc("eva_self_eva"), labelIn(dynamic_cast<CLCBase*>(named("Panel_13_0_1_2_3_4_5_6")), "Label_15_0"));
    clickNamed("Button_65");
    ASSERT_EQ(Rsc("eva_confirm_submit"), dialogs.boxes.back().text);
    dialogs.press(vqAnswers::kCancel);
    harness.step();
    // Cancelling the question leaves the summary open and sends nothing; the button can then be
    // pressed again.
    EXPECT_TRUE(server.requestsTo("/evaluation/evaluate/submit").empty());
    clickNamed("Button_65");
    // Changed before the confirmation, because the home asks for the days left again as soon as it
    // is back on top.
    serve("GET", "/evaluation/school/leftdays",
          R"({"result":0,"data":{"isbegin":true,"date":"2027-01-04 08:00:00","evaluated":true}})");
    dialogs.press(vqAnswers::kOk);
    // One submission closes all the screens above the home, and it must be the same home object as
    // at the start.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqEvaluationPersonalScene>() == home; }));
    ASSERT_TRUE(harness.stepUntil([&] { return home->GetPendingReplies() == 0; }));
    harness.step();

    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/evaluation/evaluate/submit").back().formValue("json").c_str()));
    EXPECT_EQ(2001, body.getInt("StudentId", 0));
    EXPECT_EQ(2001, body.getInt("ValuatorId", 0));
    EXPECT_EQ(1, body.getInt("ValuatorRole", 0));
    EXPECT_EQ(fourteen + "\xE5\xA5\xBD", body.getString("Remark", ""));
    ASSERT_EQ(12u, body.getArray("options")->size());
    // Back at home the status row says the pupil waits for the others.
    EXPECT_EQ(2u, server.requestsTo("/evaluation/school/leftdays").size());
    std::vector<std::string> statusRows;
    for (int i = 0; i < home->GetList()->GetCellCount(); ++i) {
        auto* row = dynamic_cast<CLCBase*>(home->GetList()->GetItemAt(i));
        if (row && row->layoutOrder == 0)
            statusRows.push_back(labelIn(row, "Label_167"));
    }
    // Comparing the whole vector also proves that there is exactly one status row after the
    // refresh, with no old one left behind.
    EXPECT_EQ(std::vector<std::string>{Rsc("evaluation_student_waiting_evaluate")}, statusRows);
}

TEST_F(EvaluationFlow, TheCurrentPeriodIsTheLocalYearAndMonthOfTheClock) {
    // 15 March 2025, noon UTC: the same month in every time zone.
    SetUiNowMsSource([] { return int64_t{1742040000} * 1000; });
    serve("GET", "/evaluation/school/template", Template());
    vqTeacherEvaluationDetailsScene* details = openDetails(1, {501, 3, 2001, 2001, 0, 0, 1, 1, 0});
    // The period was fixed while the screen opened, so the real clock can return now. It does so
    // before the assertion, which could otherwise leave the test with the fake clock still
    // installed.
    SetUiNowMsSource(nullptr);
    ASSERT_NE(nullptr, details);
    EXPECT_EQ(2025, details->GetParam().year);
    EXPECT_EQ(3, details->GetParam().month);
    std::string title;
    FormatRscString(&title, "@mysetup_year_month", 2025, 3);
    EXPECT_EQ(title, labelIn(dynamic_cast<CLCBase*>(named("Image_1")), "Label_6"));
    // A period given keeps its own year and month.
    const stEvaluationParam given{501, 3, 2001, 2001, 2024, 6, 1, 1, 0};
    // Creating the screen is enough to settle its period, so this one is not pushed.
    vqTeacherEvaluationDetailsScene* past = vqTeacherEvaluationDetailsScene::create(4, &given);
    ASSERT_NE(nullptr, past);
    EXPECT_EQ(2024, past->GetParam().year);
    EXPECT_EQ(6, past->GetParam().month);
}

TEST_F(EvaluationFlow, AFailedSubmissionKeepsTheSummaryAndSaysWhy) {
    serve("GET", "/evaluation/school/template", Template());
    serve("POST", "/evaluation/evaluate/submit", R"({"result":7,"msg":"The period has ended"})");
    vqTeacherEvaluationDetailsScene* details = openDetails(1, {501, 3, 2001, 2001, 0, 0, 1, 1, 0});
    ASSERT_NE(nullptr, details);
    for (int item = 1; item <= 6; ++item)
        for (int n = 1; n <= 2; ++n)
            click(boxOf(details, 100 * (10 * item + n) + 2, "CheckBox_35"));
    clickNamed("Button_22", details->getParent());
    harness.step();
    typeRemark("TextField_11", "A remark long enough to go on.");
    clickNamed("Button_65");
    harness.step();
    ASSERT_NE(nullptr, running<vqFinishEvaluationScene>());
    EXPECT_EQ("12", labelIn(dynamic_cast<CLCBase*>(named("Panel_13")), "Label_15_0_1"));
    clickNamed("Button_65");
    dialogs.press(vqAnswers::kOk);
    // The box shows the message from the server's reply, and the summary stays open with its
    // answers.
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == "The period has ended"; }));
    EXPECT_NE(nullptr, running<vqFinishEvaluationScene>());
}

TEST_F(EvaluationFlow, WithoutItsTemplateNoEvaluationGoesOn) {
    reply("GET", "/evaluation/school/template", R"({"result":1,"msg":"busy"})");
    const stEvaluationParam param{501, 3, 2001, 2001, 0, 0, 1, 1, 0};
    vqTeacherEvaluationDetailsScene* details = vqTeacherEvaluationDetailsScene::create(1, &param);
    ASSERT_NE(nullptr, details);
    harness.director().pushScene(CEasyScene::SceneHolding(details));
    ASSERT_TRUE(waitForRequestsTo("/evaluation/school/template"));
    // Rows are built even when the template request fails, so it is the missing template and not
    // an empty list that must hold the user back.
    ASSERT_TRUE(harness.stepUntil([&] { return !details->GetRows().empty(); }));
    clickNamed("Button_22", details->getParent());
    harness.step();
    EXPECT_EQ(details, running<vqTeacherEvaluationDetailsScene>());
    // Pressing the button to go on asks for the template again instead of opening the remark
    // screen.
    ASSERT_TRUE(waitForRequestsTo("/evaluation/school/template", 2));
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetManager()->CountQuestions(1) == 0 && !dialogs.waitingShown; }));
}

// The pupil answered B everywhere. The parent begins with those answers, changes question 11 to C,
// and the submission must carry the changed answer along with the untouched ones.
TEST_F(EvaluationFlow, AParentStartsFromTheChildsAnswersAndSubmitsOneChangedAnswer) {
    serve("GET", "/evaluation/school/template", Template());
    std::string answers;
    for (int item = 1; item <= 6; ++item)
        for (int n = 1; n <= 2; ++n) {
            const int q = 10 * item + n;
            answers += std::string(answers.empty() ? "" : ",") + R"({"itemid":)" + std::to_string(item) +
                       R"(,"questionid":)" + std::to_string(q) + R"(,"optionid":)" + std::to_string(100 * q + 1) + "}";
        }
    serve("GET", "/evaluation/evaluate/result", R"({"result":0,"data":[)" + answers + "]}");
    serve("GET", "/evaluation/evaluate/remark", R"({"result":0,"data":[{"valuatorid":2001,"remark":"I did my best."}]})");
    serve("POST", "/evaluation/evaluate/submit", R"({"result":0})");
    vqTeacherEvaluationDetailsScene* details = openDetails(2, {501, 3, 2001, 3001, 0, 0, 1, 1, 0});
    ASSERT_NE(nullptr, details);
    const auto result = server.requestsTo("/evaluation/evaluate/result").back();
    // The request names the child as evaluator with role 1, so it fetches the child's own
    // evaluation and not the parent's.
    EXPECT_EQ("2001", result.queryValue("validatorid"));
    EXPECT_EQ("1", result.queryValue("role"));
    // The child's B is ticked and fixed; the parent picks C instead on question 11.
    EXPECT_TRUE(boxOf(details, 1101, "CheckBox_35")->checked);
    EXPECT_FALSE(boxOf(details, 1101, "CheckBox_35_0")->isVisible());
    click(boxOf(details, 1102, "CheckBox_35_0"));
    // compareRowIndex leads from a question to the row that sets both answers side by side.
    // Question 11 shows the new letter there, question 12 the text for no change.
    CLCBase* compare = details->GetRows()[details->GetManager()->QuestionsOf(1)[0]->compareRowIndex];
    EXPECT_EQ("C", labelIn(compare, "Label_38_1_2"));
    EXPECT_EQ(Rsc("eva_parent_modify_option"), labelIn(compare, "Label_38_1_2_0"));
    CLCBase* same = details->GetRows()[details->GetManager()->QuestionsOf(1)[1]->compareRowIndex];
    EXPECT_EQ(Rsc("eva_parent_no_modify"), labelIn(same, "Label_38_1"));
    clickNamed("Button_22", details->getParent());
    harness.step();
    auto* remark = running<vqParentEvaluationScene>();
    ASSERT_NE(nullptr, remark);
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetManager()->selfRemark == "I did my best."; }));
    // An empty remark of a parent gets the length rule.
    clickNamed("Button_65");
    std::string lengthRule;
    FormatRscString(&lengthRule, "@evaluation_min_comment_length", 15);
    // The pupil's screen has a message of its own for an empty remark; here the same input is
    // answered with the minimum length of 15.
    EXPECT_EQ(lengthRule, dialogs.boxes.back().text);
    typeRemark("TextField_68", "Reads every evening with us.");
    clickNamed("Button_65");
    harness.step();
    ASSERT_NE(nullptr, running<vqFinishEvaluationScene>());
    EXPECT_EQ(Rsc("eva_parent_eva"), labelIn(dynamic_cast<CLCBase*>(named("Panel_13_0_1_2_3_4_5_6")), "Label_15_0"));
    clickNamed("Button_65");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequestsTo("/evaluation/evaluate/submit"));
    vqJson body;
    ASSERT_TRUE(body.parse(server.requestsTo("/evaluation/evaluate/submit").back().formValue("json").c_str()));
    EXPECT_EQ(3001, body.getInt("ValuatorId", 0));
    EXPECT_EQ(2, body.getInt("ValuatorRole", 0));
    vqJson* first = body.getArray("options")->at(0)->getObject();
    EXPECT_EQ(11, first->getInt("QuestionId", 0));
    EXPECT_EQ(1102, first->getInt("OptionId", 0));
    EXPECT_EQ(1, first->getInt("Score", 0));
    vqJson* second = body.getArray("options")->at(1)->getObject();
    // Question 12 was not touched, so the child's option 1201 is sent as the parent's answer.
    EXPECT_EQ(1201, second->getInt("OptionId", 0));
    // Recorded: the summary, the remark and the details screens close together.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqTeacherEvaluationDetailsScene>() == nullptr &&
                                               running<vqFinishEvaluationScene>() == nullptr; }));
}

// The corrected remark is posted first and stored afterwards. After the failed attempt the old
// text must still be in the manager and the editing screen open, so that the same text can be sent
// again.
TEST_F(EvaluationFlow, AParentCorrectsTheChildsRemarkOnlyOnceTheServerTookIt) {
    serve("GET", "/evaluation/school/template", Template());
    serve("GET", "/evaluation/evaluate/result", R"({"result":0,"data":[]})");
    serve("GET", "/evaluation/evaluate/remark", R"({"result":0,"data":[{"valuatorid":2001,"remark":"I did my best."}]})");
    serve("POST", "/evaluation/evaluate/update-selfremark", R"({"result":3})");
    vqTeacherEvaluationDetailsScene* details = openDetails(2, {501, 3, 2001, 3001, 0, 0, 1, 1, 0});
    ASSERT_NE(nullptr, details);
    vqEvalutionMgrData* manager = details->GetManager();
    // No question has an answer here, yet a parent can go on to the remark screen.
    clickNamed("Button_22", details->getParent());
    harness.step();
    auto* remark = running<vqParentEvaluationScene>();
    ASSERT_NE(nullptr, remark);
    ASSERT_TRUE(harness.stepUntil([&] { return manager->selfRemark == "I did my best."; }));
    harness.step();
    EXPECT_EQ("I did my best.", labelIn(dynamic_cast<CLCBase*>(named("Panel_13_0")), "Label_15_0"));
    clickNamed("Button_54");
    harness.step();
    ASSERT_NE(nullptr, running<vqSelfEvaluationScene>());
    const std::string corrected = "I did my best and read two books.";
    typeRemark("TextField_11", corrected);
    clickNamed("Button_65");
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.size() > 0 &&
                                               dialogs.boxes.back().text == Rsc("eva_update_explain_failed"); }));
    EXPECT_EQ("I did my best.", manager->selfRemark);
    EXPECT_NE(nullptr, running<vqSelfEvaluationScene>());
    EXPECT_EQ("{\"studentid\":2001,\"remark\":\"" + corrected + "\"}",
              server.requestsTo("/evaluation/evaluate/update-selfremark").back().formValue("json"));
    serve("POST", "/evaluation/evaluate/update-selfremark", R"({"result":0})");
    clickNamed("Button_65");
    // The same parent screen comes back, not a new one, and its label has to be refreshed with the
    // corrected text.
    ASSERT_TRUE(harness.stepUntil([&] { return running<vqParentEvaluationScene>() == remark; }));
    harness.step();
    EXPECT_EQ(corrected, manager->selfRemark);
    EXPECT_EQ(corrected, labelIn(dynamic_cast<CLCBase*>(named("Panel_13_0")), "Label_15_0"));
}

TEST_F(EvaluationFlow, ATeacherReadsThePupilsAndTheParentsRemarksBeforeWriting) {
    serve("GET", "/evaluation/evaluate/remark", R"({"result":0,"data":[{"valuatorid":2001,"remark":"Mine"}]})");
    auto* manager = new vqEvalutionMgrData();
    cocos2d::CCScene* scene = vqParentEvaluationScene::scene(manager, 3);
    // Drops the reference from new. From here on the scene keeps the manager alive, and the last
    // check of this test still uses it while that scene is on the stack.
    manager->release();
    auto* remark = dynamic_cast<vqParentEvaluationScene*>(scene->getUserObject());
    ASSERT_NE(nullptr, remark);
    remark->SetParam({501, 3, 2001, 1001, 0, 0, 1, 1, 0});
    harness.director().pushScene(scene);
    harness.step();
    // A teacher's screen asks for no self remark of its own.
    EXPECT_TRUE(server.requestsTo("/evaluation/evaluate/remark").empty());
    EXPECT_EQ(Rsc("eva_teachers_eva"), labelIn(dynamic_cast<CLCBase*>(named("Panel_13_1")), "Label_15_0"));
    // The first button opens the pupil's remarks, the second the parents'. The role in the request
    // is the loop index plus 1.
    const char* buttons[] = {"Button_54", "Button_54_0"};
    for (int i = 0; i < 2; ++i) {
        clickNamed(buttons[i], named("Panel_13_2"));
        harness.step();
        ASSERT_NE(remark, running<vqParentEvaluationScene>());
        ASSERT_TRUE(waitForRequestsTo("/evaluation/evaluate/remark", static_cast<size_t>(i + 1)));
        const auto asked = server.requestsTo("/evaluation/evaluate/remark").back();
        EXPECT_EQ("2001", asked.queryValue("studentid"));
        EXPECT_EQ(std::to_string(i + 1), asked.queryValue("role"));
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.director().popScene();
        harness.steps(2);
    }
    // Mode 1 is not served by this screen: the scene it returns carries no screen object.
    EXPECT_EQ(std::string("<none>"), vqParentEvaluationScene::scene(manager, 1)->getUserObject() ? "<screen>" : "<none>");
}

// Tries a reset that the server refuses and then one that it accepts. The template is fetched
// again only after the accepted one.
TEST_F(EvaluationFlow, AResetReloadsTheDefaultTemplateOrSaysItFailed) {
    serve("GET", "/evaluation/school/template", Template());
    serve("GET", "/evaluation/school/template-reset", R"({"result":2})");
    vqTeacherEvaluationDetailsScene* details = openDetails(0, {501, 3, 0, 1002, 0, 0, 1, 1, 0});
    ASSERT_NE(nullptr, details);
    vqEvalutionMgrData* manager = details->GetManager();
    clickNamed("Button_48");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == Rsc("eva_reset_grade_fail"); }));
    // The refused reset keeps both questions of item 1, and the template has still been asked for
    // just once.
    EXPECT_EQ(2, manager->CountQuestions(1));
    EXPECT_EQ(1u, server.requestsTo("/evaluation/school/template").size());

    serve("GET", "/evaluation/school/template-reset", R"({"result":0})");
    serve("GET", "/evaluation/school/template", R"({"result":0,"data":[{"id":1,"questions":[{"id":77,"title":"Default","options":[{"id":1,"score":4}]}]}]})");
    clickNamed("Button_48");
    dialogs.press(vqAnswers::kOk);
    ASSERT_TRUE(waitForRequestsTo("/evaluation/school/template", 2));
    // The new template has questions for item 1 only, so an empty item 2 shows that the old
    // questions are gone and not merely joined by new ones.
    ASSERT_TRUE(harness.stepUntil([&] { return manager->templateLoaded && manager->CountQuestions(2) == 0; }));
    const auto reset = server.requestsTo("/evaluation/school/template-reset").back();
    EXPECT_EQ("501", reset.queryValue("schoolid"));
    EXPECT_EQ("3", reset.queryValue("grade"));
    ASSERT_EQ(1, manager->CountQuestions(1));
    EXPECT_EQ(77, manager->QuestionsOf(1)[0]->id);
    // The highest score of an item follows from its options; the only option left is worth 4.
    EXPECT_EQ(4, manager->maxScores[1]);
}

// A past period: the pupil answered every question with A; the parent answered question 11 with C and gave
// no other answer.
TEST_F(EvaluationFlow, APastParentEvaluationShowsBothAnswersReadOnlyAndSaysWhatIsMissing) {
    serve("GET", "/evaluation/school/histemplate", Template());
    std::string pupil;
    for (int item = 1; item <= 6; ++item)
        for (int n = 1; n <= 2; ++n) {
            const int q = 10 * item + n;
            pupil += std::string(pupil.empty() ? "" : ",") + R"({"itemid":)" + std::to_string(item) +
                     R"(,"questionid":)" + std::to_string(q) + R"(,"optionid":)" + std::to_string(100 * q) + "}";
        }
    // Answers by the role asked for: 1 gives the pupil's answers, 2 the parent's single C,
    // anything else none. The text is captured by value, so the handler keeps a copy of its own.
    server.on("GET", "/evaluation/evaluate/result", [pupil](const vqtest::RecordedRequest& request) {
        const std::string role = request.queryValue("role");
        return vqtest::jsonReply(role == "1"   ? R"({"result":0,"data":[)" + pupil + "]}"
                                 : role == "2" ? std::string(R"({"result":0,"data":[{"itemid":1,"questionid":11,"optionid":1102}]})")
                                               : std::string(R"({"result":0,"data":[]})"));
    });
    // The totals are what the shown evaluator gave: the parent's one C, no teacher's answer, the pupil's As.
    struct Case {
        int mode;
        std::string otherFailure;
        std::string total;
    } cases[] = {
        {5, "", "1"},
        {6, Rsc("eva_get_teacher_score_fail"), "0"},
        {4, "", "60"},
    };
    for (const Case& c : cases) {
        // Boxes of earlier rounds stay in the list, so only those from this index on belong to the
        // mode under test.
        const size_t boxes = dialogs.boxes.size();
        vqTeacherEvaluationDetailsScene* details = openDetails(c.mode, {501, 3, 2001, 3001, 2026, 6, 1, 1, 0});
        ASSERT_NE(nullptr, details);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        harness.steps(2);
        EXPECT_EQ("2026", server.requestsTo("/evaluation/school/histemplate").back().queryValue("year"));
        const auto asked = server.requestsTo("/evaluation/evaluate/result");
        // The modes with a second evaluator ask for that one's answers last, with role 2 or 3 and
        // the evaluator's id.
        if (c.mode >= 5) {
            EXPECT_EQ(c.mode == 5 ? "2" : "3", asked.back().queryValue("role")) << c.mode;
            EXPECT_EQ("3001", asked.back().queryValue("validatorid"));
        }
        std::vector<std::string> shown;
        for (size_t i = boxes; i < dialogs.boxes.size(); ++i)
            shown.push_back(dialogs.boxes[i].text);
        // Only the teacher's missing answers raise a box. The parent gave one answer, and mode 4
        // needs no second evaluator.
        EXPECT_EQ(c.otherFailure.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.otherFailure}, shown) << c.mode;
        EXPECT_EQ(c.total, labelIn(dynamic_cast<CLCBase*>(named("Panel_27")), "Label_91_0")) << c.mode;
        // The pupil's A and, in mode 5, the parent's C on question 11; nothing reacts to taps.
        CLCCheckButton* pupilBox = boxOf(details, 1100, "CheckBox_35");
        ASSERT_NE(nullptr, pupilBox);
        EXPECT_TRUE(pupilBox->checked && pupilBox->isVisible()) << c.mode;
        EXPECT_EQ(c.mode == 5, boxOf(details, 1102, "CheckBox_35_0")->checked) << c.mode;
        // The parent's C must not turn up in the pupil's column: that box may be hidden or
        // unticked, but not visible and ticked.
        EXPECT_FALSE(boxOf(details, 1102, "CheckBox_35")->isVisible() && boxOf(details, 1102, "CheckBox_35")->checked);
        click(boxOf(details, 1101, "CheckBox_35"));
        // -1 means that no option was chosen here. A tap on B in a past period must leave it so.
        EXPECT_EQ(-1, details->GetManager()->QuestionsOf(1)[0]->chosenOptionId) << c.mode;
        CLCBase* compare = details->GetRows()[details->GetManager()->QuestionsOf(1)[0]->compareRowIndex];
        if (c.mode == 5) {
            EXPECT_EQ("C", labelIn(compare, "Label_38_1_2"));
            EXPECT_EQ(Rsc("eva_parent_modify_option"), labelIn(compare, "Label_38_1_2_0"));
        } else if (c.mode == 4) {
            EXPECT_EQ("<hidden>", labelIn(compare, "Label_38_1"));
        }
        harness.director().popScene();
        harness.step();
    }
}

// Deletes, adds and saves in one go. The changes are only collected in the manager, and the posted
// JSON shows how each kind of question is marked.
TEST_F(EvaluationFlow, AnAdministratorDeletesOneQuestionAddsOneAndSavesTheTemplate) {
    serve("GET", "/evaluation/school/template", Template());
    serve("POST", "/evaluation/school/template-update", R"({"result":0})");
    int edits = 0;
    // Stands in for the editor: it stores a finished question at once and sets the flags and keys
    // that a real save would set. The null question it expects means that a new one is wanted.
    vqEvaluationScreens::Get().questionEditor = [&](vqEvalutionMgrData* manager, const stEvaluationParam&,
                                                      EvalutionQuestionInfo* question) -> cocos2d::CCScene* {
        ++edits;
        EXPECT_EQ(nullptr, question);
        auto* added = new EvalutionQuestionInfo();
        added->itemId = manager->newQuestionItem;
        added->title = "New one";
        added->state = EvalutionQuestionInfo::kAdded;
        added->localKey = "k1";
        added->AddOption(1, "A", "Yes", 2);
        manager->AddQuestion(added, added->itemId);
        manager->templateModified = true;
        manager->listDirty = true;
        manager->scrollKey = "k1";
        // The empty scene covers the details screen; popping it later lets that screen come back
        // and show the added question.
        return cocos2d::CCScene::create();
    };
    vqTeacherEvaluationDetailsScene* details = openDetails(0, {501, 3, 0, 1002, 0, 0, 1, 1, 0});
    ASSERT_NE(nullptr, details);
    vqEvalutionMgrData* manager = details->GetManager();
    // Delete question 12 (OK), then try to delete 11, the last of item 1.
    auto deleteButton = [&](int questionId) {
        for (CLCBase* row : details->GetRows())
            if (row->layoutOrder == 5)
                if (auto* button = dynamic_cast<CLCBase*>(row->FindByName("Button_65")))
                    if (static_cast<EvalutionQuestionInfo*>(button->event.GetUserData())->id == questionId)
                        return button;
        return static_cast<CLCBase*>(nullptr);
    };
    ASSERT_NE(nullptr, deleteButton(12));
    click(deleteButton(12));
    ASSERT_EQ(Rsc("eva_confirm_del"), dialogs.boxes.back().text);
    dialogs.press(vqAnswers::kOk);
    // The deleted question is counted as removed and not forgotten, since the server still has to
    // be told about it.
    EXPECT_EQ(1, manager->CountRemoved(1));
    EXPECT_TRUE(named("bc")->isVisible());
    click(deleteButton(11));
    // With 12 removed, 11 is the last question of item 1, and an item must keep one, so the click
    // is answered with a notice.
    EXPECT_EQ(Rsc("eva_reserve_onequestion"), dialogs.boxes.back().text);
    // Add to item 4 through the picker.
    clickNamed("Button_68");
    click(dynamic_cast<CLCBase*>(named("CheckBox_72_0_1_2_3_4")));
    EXPECT_EQ(1, edits);
    harness.director().popScene();
    harness.steps(2);
    EXPECT_EQ(3, manager->CountQuestions(4));
    // Reset, cancelled, keeps the changes that can still be saved.
    clickNamed("Button_48");
    dialogs.press(vqAnswers::kCancel);
    EXPECT_TRUE(manager->templateModified);
    EXPECT_TRUE(named("bc")->isVisible());
    clickNamed("Button_22", named("bc"));
    ASSERT_TRUE(harness.stepUntil([&] { return dialogs.boxes.back().text == Rsc("eva_template_updateok"); }));
    const std::string sent = server.requestsTo("/evaluation/school/template-update").back().formValue("json");
    ASSERT_EQ('[', sent.front());
    // A removed question is sent with IsModify -1, an added one with 2 and its options, an
    // untouched one with 0 and just its id and title.
    EXPECT_NE(std::string::npos, sent.find(R"({"QuestionId":12,"Title":"Question 12","IsModify":-1,"ItemId":1,"SchoolId":501,"Grade":3})"));
    EXPECT_NE(std::string::npos, sent.find(R"("Title":"New one","ItemId":4,"SchoolId":501,"Grade":3,"IsModify":2,"Options":[{"OptionId":1,"Content":"Yes","No":"A","Score":2}])"));
    EXPECT_NE(std::string::npos, sent.find(R"({"QuestionId":11,"Title":"Question 11","IsModify":0})"));
    vqEvaluationScreens::Get().questionEditor = nullptr;
}

}  // namespace
