/*
 * Follows a question through its editor, from the typed texts to the stored question and finally
 * to the JSON posted for the template. The first tests open the editor directly on the fixture's
 * data and compare that data after a refused save, a good save or a close. The last one lets the
 * details screen open the editor, so the state given to the question there decides how it is sent.
 * UI time comes from a counter that stands still until a test moves it, which is why taps are
 * preceded by an advance of one second.
 */
#include "features/evaluation/first/common/vqEvaluationDigits.h"
#include "features/evaluation/first/details/vqTeacherEvaluationDetailsScene.h"
#include "features/evaluation/first/editor/vqEvaluationEditQuestionScene.h"
#include "features/evaluation/first/vqEvaluationFirstScreens.h"

#include "engine/core/CCScene.h"
#include "runtime/vqDialogServices.h"
#include "tests/features/evaluation/EvaluationFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using vqtest::MakeQuestion;
using vqtest::Rsc;

// An empty text passes, as it holds no character that is not a digit; a caller that needs a number
// has to refuse blanks separately, as the editor does with its own message. Signs, spaces, points,
// letters and multi-byte characters all fail.
TEST(EvaluationDigits, OnlyTheTenAsciiDigitsCount) {
    struct Case {
        const char* text;
        bool digits;
    } cases[] = {{"", true},    {"0", true},    {"0123456789", true}, {" 4", false},
                 {"4.5", false}, {"-4", false},  {"+4", false},        {"\xef\xbc\x94", false},
                 {"4a", false},  {"1e3", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.digits, IsAllDigits(c.text)) << c.text;
}

// Milliseconds reported as steady UI time. It is shared by the tests of this file and is only ever
// increased, so time does not run backwards from one test to the next.
int64_t g_steadyMs = 0;

class EvaluationEditor : public vqtest::EvaluationFixture {
protected:
    EvaluationEditor() {
        // The clock source is global state: it is installed for the life of one fixture and taken
        // out in the destructor, or later tests would go on reading this counter.
        SetUiSteadyMsSource([] { return g_steadyMs; });
    }
    ~EvaluationEditor() override { SetUiSteadyMsSource(nullptr); }

    // The editor as the details screen opens it, over a plain screen.
    vqEvaluationEditQuestionScene* open(EvalutionQuestionInfo* question, int item = 4) {
        data->newQuestionItem = item;
        // A null question selects the new mode, any other the edit mode. The item's name,
        // "Together", goes into the title of a new question.
        const int mode = question ? vqEvaluationEditQuestionScene::kEditMode : vqEvaluationEditQuestionScene::kNewMode;
        cocos2d::CCScene* scene = vqEvaluationEditQuestionScene::scene(question, mode, {item, "Together"});
        auto* editor = dynamic_cast<vqEvaluationEditQuestionScene*>(scene->getUserObject());
        EXPECT_NE(nullptr, editor);
        if (!editor)
            return nullptr;
        // The editor gets its data before the push, so that it is there when the scene is entered.
        editor->SetManager(data);
        harness.director().pushScene(scene);
        harness.steps(2);
        return editor;
    }
    // A missing field fails the test but returns only from this helper; the calling test runs on.
    void type(const char* name, const std::string& text) {
        auto* field = dynamic_cast<CLCEdit*>(named(name));
        ASSERT_NE(nullptr, field) << name;
        field->SetPlainText(text);
    }
    void save(const char* button) {
        // Puts each save at a time of its own, one second after whatever was tapped before.
        g_steadyMs += 1000;
        tap(button);
        harness.step();
    }
    bool stillOpen(vqEvaluationEditQuestionScene* editor) {
        // The pointers are compared and the editor is not dereferenced, so the check can also be
        // made once the editor has closed.
        return harness.director().getRunningScene()->getUserObject() == editor;
    }
    std::string lastBox() const { return dialogs.boxes.empty() ? "<none>" : dialogs.boxes.back().text; }
    // Builds the expected message for an option number counted from 1: the option at index 1 is
    // named as 2.
    static std::string numbered(const char* key, int n) {
        std::string text;
        FormatRscString(&text, (std::string("@") + key).c_str(), n);
        return text;
    }
};

// Each case breaks one field and expects the message for just that field. A refusal must leave the
// editor open, the item without questions and the template unmodified.
TEST_F(EvaluationEditor, ANewQuestionIsCheckedInOrderAndRefusedWithItsFirstFault) {
    struct Case {
        const char* title;
        int option;  // 0 to 3, or -1 for none
        const char* content;
        const char* score;
        // Twenty digits pass the digit test but exceed the range of an int, and are refused with
        // the same message as "4.5" or "+2".
        std::string refusal;
    } cases[] = {
        {"  \t ", -1, "", "", Rsc("eva_question_content_isnull")},
        {"Helps at home", 1, "   ", "4", numbered("eva_option_content_isnull", 2)},
        {"Helps at home", 2, "Often", " ", numbered("eva_option_score_isnull", 3)},
        {"Helps at home", 0, "Always", "-5", numbered("eva_option_score_isnotdigit", 1)},
        {"Helps at home", 0, "Always", "4.5", numbered("eva_option_score_isnotdigit", 1)},
        {"Helps at home", 3, "Rarely", "+2", numbered("eva_option_score_isnotdigit", 4)},
        {"Helps at home", 3, "Rarely", "12345678901234567890", numbered("eva_option_score_isnotdigit", 4)},
        {"Helps at home", 3, "Rarely", "\xef\xbc\x92", numbered("eva_option_score_isnotdigit", 4)},
    };
    const char* contents[] = {"Always", "Often", "Sometimes", "Rarely"};
    for (const Case& c : cases) {
        vqEvaluationEditQuestionScene* editor = open(nullptr);
        ASSERT_NE(nullptr, editor);
        ASSERT_EQ(4u, editor->GetContentFields().size());
        // Title and all four contents are filled first; the fault of the case is written over them
        // afterwards, so no other field can cause the refusal.
        type("TextField_72", c.title);
        for (int i = 0; i < 4; ++i)
            editor->GetContentFields()[i]->SetPlainText(contents[i]);
        if (c.option >= 0) {
            editor->GetContentFields()[c.option]->SetPlainText(c.content);
            editor->GetScoreFields()[c.option]->SetPlainText(c.score);
        }
        save("Button_65_0");
        EXPECT_EQ(c.refusal, lastBox()) << c.title << " " << c.option << " " << c.score;
        EXPECT_NE(0, dialogs.boxes.back().flags & kMsgBoxExclamationIcon);
        EXPECT_TRUE(stillOpen(editor));
        EXPECT_EQ(0, data->CountQuestions(4));
        EXPECT_FALSE(data->templateModified);
        // A refused save does not close the editor, so the test removes it before the next round
        // opens a new one.
        harness.director().popScene();
        harness.step();
    }
}

// Saves the same question twice. Both must be kept, one after the other in item 4, and their keys
// must differ although the texts are equal.
TEST_F(EvaluationEditor, ASavedNewQuestionJoinsItsItemWithItsOwnKey) {
    std::set<std::string> keys;
    for (int round = 0; round < 2; ++round) {
        vqEvaluationEditQuestionScene* editor = open(nullptr);
        ASSERT_NE(nullptr, editor);
        std::string title;
        FormatRscString(&title, "@eva_new_label", "Together");
        EXPECT_EQ(title, FindChildAs<CLCText>(CLCBase::AsControl(named("Image_1")), "Label_6")->GetDisplayText());
        // The two save buttons exclude each other: Button_65_0 is for a new question, Button_65
        // for an edited one.
        EXPECT_FALSE(named("Button_65")->isVisible());
        // The title is stored without its outer spaces, whereas the option contents below keep
        // theirs.
        type("TextField_72", "  Plays well with others  ");
        const char* contents[] = {" Always", "Often", "Sometimes", "Rarely "};
        for (int i = 0; i < 4; ++i)
            editor->GetContentFields()[i]->SetPlainText(contents[i]);
        // Only the second score is typed, with spaces around it. The expected 5, 3 and 2 of the
        // other options are the values the editor fills in itself.
        editor->GetScoreFields()[1]->SetPlainText(" 4 ");
        save("Button_65_0");
        EXPECT_FALSE(stillOpen(editor));
        harness.step();
        // The question of the first round stays in the data, so the count grows from 1 to 2 and
        // the newest question is the last of the item.
        ASSERT_EQ(round + 1, data->CountQuestions(4));
        EvalutionQuestionInfo* added = data->QuestionsOf(4).back();
        EXPECT_EQ("Plays well with others", added->title);
        EXPECT_EQ(EvalutionQuestionInfo::kAdded, added->state);
        EXPECT_EQ(4, added->itemId);
        EXPECT_EQ(32u, added->localKey.size());
        EXPECT_EQ(std::string::npos, added->localKey.find_first_not_of("0123456789abcdefABCDEF"));
        // The key just made is also left in scrollKey, which names the question that was saved
        // last.
        EXPECT_EQ(added->localKey, data->scrollKey);
        keys.insert(added->localKey);
        ASSERT_EQ(4u, added->options.size());
        const int scores[] = {5, 4, 3, 2};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(std::string(1, static_cast<char>('A' + i)), added->options[i]->label);
            EXPECT_EQ(contents[i], added->options[i]->content);
            EXPECT_EQ(scores[i], added->options[i]->score);
            // All four options carry the id 1; within a new question it is the label, A to D, that
            // tells them apart.
            EXPECT_EQ(1, added->options[i]->id);
            EXPECT_FALSE(added->options[i]->selected);
            EXPECT_EQ(added, added->options[i]->question);
        }
        EXPECT_TRUE(data->templateModified);
        EXPECT_TRUE(data->listDirty);
    }
    EXPECT_EQ(2u, keys.size());
}

// Covers the three states a question can have when it is edited. An unchanged one becomes changed;
// a changed or an added one keeps its state.
TEST_F(EvaluationEditor, AnEditShowsEveryOptionAndChangesOnlyTextsScoresAndTheState) {
    struct Case {
        int state;
        int saved;
    } cases[] = {{EvalutionQuestionInfo::kUnchanged, EvalutionQuestionInfo::kChanged},
                 {EvalutionQuestionInfo::kChanged, EvalutionQuestionInfo::kChanged},
                 // Added in this editing: it must still reach the server as a new question.
                 {EvalutionQuestionInfo::kAdded, EvalutionQuestionInfo::kAdded}};
    for (const Case& c : cases) {
        // The pairs are option id and score. Labels follow from the ids, as 'A' + 8 gives the "I"
        // expected for option 8.
        EvalutionQuestionInfo* question = MakeQuestion(31, 3, {{7, 5}, {8, 3}, {9, 1}}, c.state);
        question->localKey = "k31";
        question->options[1]->selected = true;
        data->AddQuestion(question, 3);
        vqEvaluationEditQuestionScene* editor = open(question, 3);
        ASSERT_NE(nullptr, editor);
        ASSERT_EQ(3u, editor->GetContentFields().size());
        EXPECT_EQ("option 8", std::string(editor->GetContentFields()[1]->GetText()));
        EXPECT_EQ("3", std::string(editor->GetScoreFields()[1]->GetText()));
        EXPECT_FALSE(named("Button_65_0")->isVisible());
        type("TextField_72", " Reads every day ");
        editor->GetContentFields()[2]->SetPlainText(" Never ");
        // Zero is an accepted score; only blank or non-digit texts are refused.
        editor->GetScoreFields()[2]->SetPlainText("0");
        save("Button_65");
        EXPECT_FALSE(stillOpen(editor));
        harness.step();
        EXPECT_EQ("Reads every day", question->title);
        EXPECT_EQ(c.saved, question->state);
        EXPECT_EQ("k31", question->localKey);
        ASSERT_EQ(3u, question->options.size());
        EXPECT_EQ(" Never ", question->options[2]->content);
        EXPECT_EQ(0, question->options[2]->score);
        // Saving writes into the existing option objects: id, label and the selected mark survive,
        // and only content and score are replaced.
        EXPECT_EQ(9, question->options[2]->id);
        EXPECT_EQ("I", question->options[1]->label);
        EXPECT_TRUE(question->options[1]->selected);
        EXPECT_TRUE(data->templateModified);
        // Empties the lists so that the next round holds just its own question. The question must
        // not be used after this.
        vqEvalutionMgrData::ReleaseQuestionLists(data->questions);
        data->templateModified = false;
    }
}

// Typed texts live in the fields until a save. Closing with Button_3 drops them, so title, score
// and state keep the values from before.
TEST_F(EvaluationEditor, ClosingChangesNothing) {
    EvalutionQuestionInfo* question = MakeQuestion(31, 3, {{7, 5}, {8, 3}});
    data->AddQuestion(question, 3);
    vqEvaluationEditQuestionScene* editor = open(question, 3);
    ASSERT_NE(nullptr, editor);
    type("TextField_72", "Something else");
    editor->GetScoreFields()[0]->SetPlainText("9");
    // This tap does not go through save(), so the clock is moved here by hand.
    g_steadyMs += 1000;
    tap("Button_3");
    harness.step();
    EXPECT_FALSE(stillOpen(editor));
    EXPECT_EQ("Q31", question->title);
    EXPECT_EQ(5, question->options[0]->score);
    EXPECT_EQ(EvalutionQuestionInfo::kUnchanged, question->state);
    EXPECT_FALSE(data->templateModified);
}

// The template editor opens the editor itself; what it saves reaches the template update.
class EvaluationEditorFlow : public EvaluationEditor {
protected:
    vqEvaluationFirstScreens screens;
};

// Adds a question, edits it again before the template is saved, and checks the posted JSON. If the
// second save turned the state into changed, the server would be told to update a question it has
// never received.
TEST_F(EvaluationEditorFlow, AQuestionAddedAndEditedAgainIsStillSentAsNew) {
    serve("GET", "/evaluation/school/template", Template());
    serve("POST", "/evaluation/school/template-update", R"({"result":0})");
    // School 501, grade 3, no pupil, evaluator 1002; year and month are 0, which stands for the
    // current period.
    const stEvaluationParam param{501, 3, 0, 1002, 0, 0, 1, 1, 0};
    vqTeacherEvaluationDetailsScene* details = vqTeacherEvaluationDetailsScene::create(0, &param);
    ASSERT_NE(nullptr, details);
    harness.director().pushScene(CEasyScene::SceneHolding(details));
    harness.step();
    ASSERT_TRUE(harness.stepUntil([&] { return details->GetManager()->templateLoaded && !details->GetRows().empty(); }));
    settle();
    vqEvalutionMgrData* manager = details->GetManager();

    g_steadyMs += 1000;
    click(CLCBase::AsControl(named("Button_68")));
    g_steadyMs += 1000;
    // Button_68 opened the picker, and this box chooses item 4 in it, which opens the editor.
    click(CLCBase::AsControl(named("CheckBox_72_0_1_2_3_4")));
    auto* editor = dynamic_cast<vqEvaluationEditQuestionScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, editor);
    type("TextField_72", "Shares with others");
    const char* contents[] = {"Always", "Often", "Sometimes", "Rarely"};
    for (int i = 0; i < 4; ++i)
        editor->GetContentFields()[i]->SetPlainText(contents[i]);
    save("Button_65_0");
    harness.steps(2);
    // The template brings two questions for each item, so the added one is the third of item 4.
    ASSERT_EQ(3, manager->CountQuestions(4));
    EvalutionQuestionInfo* added = manager->QuestionsOf(4).back();
    ASSERT_EQ(EvalutionQuestionInfo::kAdded, added->state);

    // Its edit bar opens the editor on it again.
    CLCBase* edit = nullptr;
    for (CLCBase* row : details->GetRows())
        if (auto* button = dynamic_cast<CLCBase*>(row->FindByName("Button_65_0")))
            if (button->event.GetUserData() == added)
                edit = button;
    ASSERT_NE(nullptr, edit);
    // The new question may lie outside the visible part of the list; it is scrolled to the top so
    // that the click can reach its button.
    details->GetList()->listView->ScrollNodeToTop(edit->getParent());
    harness.step();
    g_steadyMs += 1000;
    click(edit);
    editor = dynamic_cast<vqEvaluationEditQuestionScene*>(harness.director().getRunningScene()->getUserObject());
    ASSERT_NE(nullptr, editor);
    type("TextField_72", "Shares with everyone");
    save("Button_65");
    harness.steps(2);
    EXPECT_EQ(EvalutionQuestionInfo::kAdded, added->state);
    g_steadyMs += 1000;
    // The button is looked up beneath "bc", the bar that holds the save button of the template.
    click(CLCBase::AsControl(named("Button_22", named("bc"))));
    ASSERT_TRUE(harness.stepUntil([&] { return lastBox() == Rsc("eva_template_updateok"); }));
    const std::string sent = server.requestsTo("/evaluation/school/template-update").back().formValue("json");
    // IsModify 2 marks an added question. It must go out with the title of the second edit, and no
    // question may be sent with 1, the mark of a changed one.
    EXPECT_NE(std::string::npos, sent.find(R"("Title":"Shares with everyone","ItemId":4,"SchoolId":501,"Grade":3,"IsModify":2)"))
        << sent;
    EXPECT_EQ(std::string::npos, sent.find(R"("IsModify":1)")) << sent;
}

}  // namespace
