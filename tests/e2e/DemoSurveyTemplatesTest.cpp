/*
 * Four tests drive the older library's survey templates and tests from its list screen against the
 * demo platform. New entries are composed, sent and read back from the resource_templates table;
 * stored ones open in a viewer, whose reference menu item starts a survey or a homework from them.
 * Named global parameters carry state between these screens, so the tests set, read or clear them
 * around the menu choice. Database checks follow a closed message or a wait, because the platform
 * answers some steps after the action.
 */
#include "app/public/SelectorRange.h"
#include "app/public/vqOlderResourceServices.h"
#include "app/shell/vqAppList.h"
#include "app/zones/vqZoneList.h"
#include "base/vqJson.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/NewResearchEdit.h"
#include "features/surveys/first/CResearchEdit.h"
#include "features/surveys/vqSurveysRegistration.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/CRscListScene.h"
#include "features/teaching_resources/older/survey/CRscRshEdit.h"
#include "features/teaching_resources/older/survey/CRscRshShow.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/older/test/CTestEdit.h"
#include "features/teaching_resources/older/test/CTestShow.h"
#include "features/teaching_resources/older/vqOlderRscScreens.h"
#include "engine/core/CCLayer.h"
#include "features/teaching_resources/older/test/vqRscExplanation.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/popups/CPopNode.h"
#include "runtime/vqGlobalParams.h"
#include "tests/e2e/DemoOlderResourcesShell.h"
#include "ui/scene/CMultiContentEdit.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// This and the next constant choose the library's list and are also the values of the type column,
// as the stored "3/..." and "5/..." rows show.
constexpr int kTests = 3;
constexpr int kSurveyTemplates = 5;
// Goes into the picker as the version id and is stored in the book_version column.
constexpr int kHomeFamily = 822;
// The record id of the seeded template "Homework time".
constexpr int kHomeworkTime = 9114;

// The older library's survey templates and tests against the demo platform.
class DemoSurveyTemplates : public vqtest::DemoOlderResourcesShell {
protected:
    vqSurveysRegistration surveys;
};

// teacher.li adds a template with a question for grades 1 and 201, finds it in the list, opens it and
// starts a first-design survey from it, which the editor fills with its title, note and question.
TEST_F(DemoSurveyTemplates, ANewTemplateIsSavedViewedAndStartsASurvey) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CRscRshEdit* editor = newFromList<CRscRshEdit>(kSurveyTemplates);
    ASSERT_NE(editor, nullptr);
    // The picker's field is set directly, without going through its levels on the screen.
    editor->GetNodePicker()->versionId = kHomeFamily;
    editor->GetTitleEdit()->SetPlainText("Breakfast");
    editor->GetNoteEdit()->SetPlainText("Before school");
    for (int i = 0; i < editor->GetGrades()->GetItemCount(); ++i)
        editor->GetGrades()->SetItemSelected(i, i == 4 || i == 16);
    vqJson question;
    ASSERT_TRUE(question.parse(R"({"content":"What do you eat?","question_type":3})"));
    ASSERT_TRUE(editor->GetQuestions()->AddRecord(&question));
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(closeMessageBackTo<CRscListScene>());
    // The grades are stored as a bit set: 0x10001 is 65537, with bits 0 and 16 set, one for each
    // of the two selected items. The slashes join the columns so that a single comparison covers
    // the whole row.
    EXPECT_EQ(dbValue("SELECT type || '/' || book_version || '/' || grade_code || '/' || problem_cnt FROM "
                      "resource_templates WHERE title = 'Breakfast'"),
              "5/822/" + std::to_string(0x10001) + "/1");

    // The platform assigns the id, so the new record is looked up by its title first.
    CRscInfo* record =
        listed(std::stoi(dbValue("SELECT id FROM resource_templates WHERE title = 'Breakfast'")));
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->LoadAndOpen());
    CRscRshShow* viewer = waitFor<CRscRshShow>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->MenuItems().size(), 3u);
    // "ResearchType" is not set in this test, and the template then opens the first-design editor;
    // the next test sets it and gets the current one.
    viewer->RunMenuItem(CRscRshShow::kMenuReference);
    CResearchEdit* survey = waitFor<CResearchEdit>();
    ASSERT_NE(survey, nullptr);
    EXPECT_STREQ(survey->GetTitleEdit()->GetText(), "Breakfast");
    EXPECT_STREQ(survey->GetDetailEdit()->GetText(), "Before school");
    EXPECT_EQ(survey->GetQuestions().size(), 1u);
}

// teacher.li, who may publish surveys, opens the seeded template "Homework time" from a screen of the
// current survey design and starts a survey from it: the current editor holds the template's title, note
// and question with its options, and the survey she publishes to class 602 carries them.
TEST_F(DemoSurveyTemplates, ATemplateStartsASurveyOfTheCurrentDesign) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(harness.stepUntil([&] { return shell.GetAppList().IsLoaded(); }));
    stores->ReadZoneList();
    // Class 602 has to be known before the survey editor opens, since the classes decide whether
    // the teacher may publish.
    ASSERT_TRUE(harness.stepUntil([&] { return stores->Zones().FindZone(602) != nullptr; }));
    CRscRshShow* viewer = openFromList<CRscRshShow>(kSurveyTemplates, kHomeworkTime);
    ASSERT_NE(viewer, nullptr);
    // The parameter is given by address, so this variable must stay in scope until
    // RemoveGlobalParam. Removing it right after the menu choice also keeps the setting from
    // steering screens opened later.
    int currentDesign = 1;
    SetGlobalParam("ResearchType", &currentDesign);
    viewer->RunMenuItem(CRscRshShow::kMenuReference);
    RemoveGlobalParam("ResearchType");
    NewResearchEdit* edit = nullptr;
    // The assignment inside the condition keeps the editor found by the last look. Waiting for the
    // covers too makes front() below valid.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return (edit = running<NewResearchEdit>()) && !edit->GetServerCovers().empty(); }));
    EXPECT_EQ(std::string(FindChildAs<CLCEdit>(edit->GetPanel("Panel_50"), "TextField_22")->GetText()),
              "Homework time");
    EXPECT_EQ(edit->GetQuestionRows().size(), 1u);

    SelectorRange classes;
    classes.lists[3] = {602};
    edit->OnAudienceChosen(classes);
    CLCCheckButton* pupils = edit->GetParticipantBox(0);
    pupils->event.Fire(vqEvents::kClicked, pupils, nullptr);
    edit->ShowCover(edit->GetServerCovers().front());
    edit->Publish();
    // Guards back() against an empty list, since this wait may begin before any box has appeared;
    // it also supplies the text for the failure message.
    auto lastBox = [&] { return dialogs.boxTexts().empty() ? std::string() : dialogs.boxTexts().back(); };
    ASSERT_TRUE(harness.stepUntil([&] { return lastBox() == "@msg_research_sendsuccessed"; })) << lastBox();
    vqJson stored;
    ASSERT_TRUE(stored.parse(dbValue("SELECT body FROM questionnaires WHERE creator = 1002 AND body LIKE "
                                     "'%Homework time%'")
                                 .c_str()));
    // The template's note is carried inside the survey's description, so it is searched for and
    // not compared as a whole.
    EXPECT_NE(std::string(stored.getString("describe", "")).find("How long do pupils work at home?"),
              std::string::npos);
    ASSERT_NE(stored.getArray("questions"), nullptr);
    ASSERT_EQ(stored.getArray("questions")->size(), 1u);
    EXPECT_EQ(stored.getArray("questions")->front()->toString(),
              R"({"describe":"How long?","type":1,"maximum":0,"attachment":"","minimum":1,)"
              R"("options":["An hour","More"]})");
}

}  // namespace

namespace {

// teacher.li reads what tests are, asks not to be told again, and adds a test of one item to a textbook
// section.
TEST_F(DemoSurveyTemplates, ATeacherReadsTheExplanationAndAddsATest) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    CTestEdit* editor = newFromList<CTestEdit>(kTests);
    ASSERT_NE(editor, nullptr);
    vqRscExplanation* explanation = editor->GetExplanation();
    // The explanation appears some steps after the editor opens, and until it is answered the
    // editor's own controls are not built.
    ASSERT_TRUE(harness.stepUntil([&] { return explanation->IsShown(); }));
    EXPECT_NE(explanation->GetText().find("homework items"), std::string::npos);
    EXPECT_FALSE(editor->IsBuilt());
    // The switch is set before the button is pressed, because continuing is the moment at which
    // the choice not to be told again takes effect.
    explanation->GetSwitch()->SetItemSelected(0, true);
    // The button's number travels in the pointer argument as an integer cast to void*; it is not
    // an address.
    explanation->OnButton(CPopNode::kButtonEvent,
                          reinterpret_cast<void*>(intptr_t{vqRscExplanation::kContinue}), nullptr, nullptr);
    ASSERT_TRUE(editor->IsBuilt());
    EXPECT_TRUE(explanation->IsSilenced());

    // Ids from the course down to the section, one per level. The first and the last return as
    // course 10002 and node_section 501 in the stored row.
    const int node[] = {10002, 201, 301, 401, 501};
    for (int level = 0; level < 5; ++level)
        editor->GetKpPicker()->LevelId(level) = node[level];
    editor->GetTitleEdit()->SetPlainText("Thousands");
    ASSERT_TRUE(editor->AddItem(3));
    // AddItem has just appended the item, so back() is the new one.
    editor->GetItems().back()->SetText("10,000 has five digits.");
    editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(closeMessageBackTo<CRscListScene>());
    // The last part is grade_code, which stays 0 because this test selects no grades.
    EXPECT_EQ(dbValue("SELECT type || '/' || course || '/' || node_section || '/' || grade_code FROM "
                      "resource_templates WHERE title = 'Thousands'"),
              "3/10002/501/0");
    vqJson content;
    ASSERT_TRUE(
        content.parse(dbValue("SELECT content FROM resource_templates WHERE title = 'Thousands'").c_str()));
    ASSERT_NE(content.getArray("item_array"), nullptr);
    EXPECT_EQ(content.getArray("item_array")->size(), 1u);
}

// The first-design homework composer is not in this client yet: this one publishes at once, leaving
// "usetest" set as the composer does.
struct PublishingComposer {
    // Swaps the shared factory for one that captures this object's address, so the object must
    // stay where it is and outlive every use of the factory.
    PublishingComposer() {
        saved = vqOlderRscScreens::Get().homeworkComposer;
        vqOlderRscScreens::Get().homeworkComposer = [this] {
            // The parameter is read at the moment the composer is requested, which shows what the
            // viewer had handed over by then.
            templates.push_back(GetGlobalParam("RscInfo"));
            SetGlobalParam("usetest", GlobalParamInt(1));
            // An empty layer is enough, as the viewer only needs some screen to be covered by.
            return cocos2d::CCLayer::create();
        };
    }
    // Puts the former factory back; otherwise the shared one would keep a pointer to a destroyed
    // object.
    ~PublishingComposer() { vqOlderRscScreens::Get().homeworkComposer = saved; }
    vqOlderRscScreens::Factory saved;
    // Pointers are kept for comparison only and are not owned.
    std::vector<void*> templates;
};

// teacher.wang sends her seeded test as a homework from its viewer; back in the viewer the use is counted
// once, and coming back from elsewhere counts nothing.
TEST_F(DemoSurveyTemplates, ATestUsedAsAHomeworkIsCountedOnce) {
    // Lives to the end of the test, so the factory is restored even when a failing ASSERT returns
    // early.
    PublishingComposer composer;
    ASSERT_TRUE(signIn("teacher.wang", "teach123"));
    const std::string id = dbValue("SELECT id FROM resource_templates WHERE type = 3 LIMIT 1");
    // "(none)" is what dbValue gives when no row matches; stopping here keeps std::stoi from
    // getting text that is not a number.
    ASSERT_NE(id, "(none)");
    const std::string usesBefore = dbValue("SELECT cnt_buy FROM resource_templates WHERE id = " + id);
    CTestShow* viewer = openFromList<CTestShow>(kTests, std::stoi(id));
    ASSERT_NE(viewer, nullptr);
    viewer->RunMenuItem(CTestShow::kMenuReference);
    // Checked without a step in between: the menu item asks for the composer during the call
    // itself.
    ASSERT_EQ(composer.templates.size(), 1u);
    EXPECT_EQ(composer.templates[0], viewer->GetRecord());
    // The composer must have replaced the viewer on the screen before it is popped, because the
    // return to the viewer is what counts the use.
    ASSERT_TRUE(harness.stepUntil([&] { return shown<CTestShow>() == nullptr; }));
    harness.director().popScene();
    ASSERT_TRUE(harness.stepUntil(
        [&] { return dbValue("SELECT cnt_buy FROM resource_templates WHERE id = " + id) != usesBefore; }));
    EXPECT_EQ(std::stoi(dbValue("SELECT cnt_buy FROM resource_templates WHERE id = " + id)),
              std::stoi(usesBefore) + 1);
    // The platform's count changes first and the viewer's own record follows, so the record needs
    // a wait of its own.
    ASSERT_TRUE(harness.stepUntil([&] { return viewer->GetRecord()->cnt_buy == std::stoi(usesBefore) + 1; }));
    // The viewer has cleared the mark, so a later return finds nothing to count.
    EXPECT_EQ(GetGlobalParam("usetest"), nullptr);
}

}  // namespace
