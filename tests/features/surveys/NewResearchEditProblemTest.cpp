/*
 * Checks the editor of a single survey question: the preset kinds, the option rows, switching
 * kinds, the checks on saving and where a saved question lands in the survey. The fixture owns a
 * survey of three questions and an upload batch, and open() hands both to the editor through
 * global parameters, with an optional question, kind, insertion position and preview mark. Tests
 * act on the editor's controls and then compare the editor's rows with the survey's questions,
 * because edits reach the survey only on saving. Screens opened in a loop are popped and stepped
 * away before the next one opens.
 */
#include "features/surveys/NewResearchEditProblem.h"

#include "app/public/CUploadFiles.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqTextTables.h"
#include "tests/features/surveys/SurveyFixture.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace surveytest;

// Questions 0 and 2 carry options and question 1, of type 3, takes typed text with a minimum of 4.
// Tests address them by index and count on there being three, so a change here reaches most of
// them.
constexpr const char* kSurvey = R"({"questid":"d1","questions":[
  {"type":1,"describe":"Soup?","minimum":1,"options":["Yes","No","Maybe"]},
  {"type":3,"describe":"Why?","minimum":4},{"type":2,"describe":"Fruit?","minimum":0,"options":["A","B"]}]})";

// Holds the survey and the batch by one reference each, taken with new in SetUp and given back in
// TearDown.
class QuestionEdit : public SurveyFixture {
protected:
    void SetUp() override {
        SurveyFixture::SetUp();
        startAsTeacher();
        survey = new NewResearchInfo();
        vqJson json;
        ASSERT_TRUE(json.parse(kSurvey));
        survey->FromJson(&json, NewResearchInfo::kWhole);
        batch = new CUploadFiles();
    }
    void TearDown() override {
        survey->release();
        batch->release();
        SurveyFixture::TearDown();
    }
    // The editor of a question of the survey (-1: a new one) of the kind (0: its own).
    NewResearchEditProblem* open(int question, int kind = 0, int insertAt = 0, int previewTag = 0) {
        SetGlobalParam("NewResearchInfo", survey);
        SetGlobalParam("NewResearchProblemUploadTask", batch);
        // The pointer is to the survey's own question, not a copy, so saving can change it in
        // place. Without this parameter the editor starts a new question.
        if (question >= 0)
            SetGlobalParam("NewResearchProblemInfo", survey->questions[static_cast<size_t>(question)].get());
        // Kind 0 sets no parameter at all, which leaves an existing question its own type.
        if (kind > 0)
            SetGlobalParam("NewResearchProblemType", &kind);
        if (previewTag)
            SetGlobalParam("NewResearchPreviewTag", &previewTag);
        // kind and previewTag are passed as addresses of this function's arguments, so scene() has
        // to read them before the parameters are removed and open returns.
        cocos2d::CCScene* scene = NewResearchEditProblem::scene(insertAt);
        for (const char* name : {"NewResearchInfo", "NewResearchProblemUploadTask", "NewResearchProblemInfo",
                                 "NewResearchProblemType", "NewResearchPreviewTag"})
            RemoveGlobalParam(name);
        return push<NewResearchEditProblem>(scene);
    }
    // A row without its letter label yields a question mark, so the result keeps one entry per row
    // and a comparison shows which row is wrong.
    std::vector<std::string> letters(NewResearchEditProblem* edit) {
        std::vector<std::string> shown;
        for (CLCBase* row : edit->GetOptionRows()) {
            auto* letter = FindChildAs<CLCText>(row, "Label_50");
            shown.push_back(letter ? letter->text : "?");
        }
        return shown;
    }
    std::vector<std::string> optionTexts(NewResearchEditProblem* edit) {
        std::vector<std::string> texts;
        for (size_t i = 0; i < edit->GetOptionRows().size(); ++i)
            texts.push_back(edit->GetOptionEdit(i)->GetText());
        return texts;
    }
    // Reads the survey and not the editor, so it shows what has been saved, in the survey's order.
    std::vector<std::string> questionTexts() {
        std::vector<std::string> texts;
        for (const auto& question : survey->questions)
            texts.push_back(question->describe);
        return texts;
    }

    NewResearchInfo* survey = nullptr;
    CUploadFiles* batch = nullptr;
    vqUploadBatchProvider uploads;
    // Declared after uploads, so it is destroyed before the provider it refers to.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
};

TEST_F(QuestionEdit, WithoutTheSurveyOrTheBatchNoScreenIsMade) {
    // Each half sets one of the two required parameters and leaves the other out, so neither is
    // enough alone.
    SetGlobalParam("NewResearchInfo", survey);
    EXPECT_EQ(NewResearchEditProblem::scene(0), nullptr);
    RemoveGlobalParam("NewResearchInfo");
    SetGlobalParam("NewResearchProblemUploadTask", batch);
    EXPECT_EQ(NewResearchEditProblem::scene(0), nullptr);
    RemoveGlobalParam("NewResearchProblemUploadTask");
}

// Kinds 4 to 8 are starting points and not types of their own: each opens as kind 1 with its
// options already filled in. The table gives the number of options and the first two of them.
TEST_F(QuestionEdit, PresetKindsOpenAsPreparedSingleChoices) {
    struct Case {
        int kind;
        const char* text;  // null: the question's own
        std::vector<std::string> firstOptions;
        size_t options;
    } cases[] = {
        {4, nullptr, {"@rsh_problem_score_2", "@rsh_problem_score_4"}, 5},
        {5, "@rsh_problem_sex_note", {"@male", "@female"}, 2},
        {6, "@rsh_problem_duty_note", {"@rsh_problem_duty_1", "@rsh_problem_duty_2"}, 15},
        {7, "@rsh_problem_range_note", {"@btntxt_common_preschool", "@btntxt_common_primary"}, 4},
        {8, "@rsh_problem_xueli_note", {"@rsh_problem_xueli_1", "@rsh_problem_xueli_2"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        NewResearchEditProblem* edit = open(-1, c.kind);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->GetKindShown(), 1);
        EXPECT_TRUE(edit->GetKindBox(1)->checked);
        // Kind 4 has no prepared text; as the question is new, its field is expected to be empty.
        EXPECT_EQ(std::string(edit->GetTextEdit()->GetText()), c.text ? GetRscString(c.text, "") : "");
        ASSERT_EQ(edit->GetOptionRows().size(), c.options);
        for (size_t i = 0; i < c.firstOptions.size(); ++i)
            EXPECT_EQ(optionTexts(edit)[i], GetRscString(c.firstOptions[i].c_str(), ""));
        // The last letter follows from the count: 15 options end at O and 5 at E.
        EXPECT_EQ(letters(edit).back(), std::string(1, static_cast<char>('A' + c.options - 1)));
        harness.director().popScene();
        // A popped scene gives way on the next step, so the following editor opens on a settled
        // scene stack.
        harness.step();
    }
}

TEST_F(QuestionEdit, OptionsStopAtTwentyTwoAndAreLetteredAgainAfterADeletion) {
    NewResearchEditProblem* edit = open(0);
    ASSERT_EQ(letters(edit), (std::vector<std::string>{"A", "B", "C"}));
    // Deleting the middle row moves Maybe from C to B: the letters follow the position and not the
    // option.
    edit->DeleteOption(edit->GetOptionRows()[1]);
    EXPECT_EQ(letters(edit), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(optionTexts(edit), (std::vector<std::string>{"Yes", "Maybe"}));
    // Two rows are left, so 30 more would make 32. The rows beyond the limit are dropped, and the
    // 22nd letter is V.
    for (int i = 0; i < 30; ++i)
        edit->AddOption("x");
    EXPECT_EQ(edit->GetOptionRows().size(), NewResearchEditProblem::kMaxOptions);
    EXPECT_EQ(letters(edit).back(), "V");
}

TEST_F(QuestionEdit, SwitchingKindsRebuildsStoredOptionsButKeepsTypedOnesOfANewQuestion) {
    NewResearchEditProblem* edit = open(0);
    // The typed text is never saved. Going to kind 3 and on to kind 2 builds the rows again from
    // the stored question, so Yes returns in place of Typed.
    edit->GetOptionEdit(0)->SetPlainText("Typed");
    edit->SelectKind(3);
    EXPECT_TRUE(edit->GetKindBox(3)->checked);
    EXPECT_FALSE(edit->GetKindBox(1)->checked);
    edit->SelectKind(2);
    EXPECT_EQ(optionTexts(edit), (std::vector<std::string>{"Yes", "No", "Maybe"}));
    harness.director().popScene();
    harness.step();

    // A new question has no stored options to build from, so the typed row has to survive the way
    // through kind 3 and back.
    edit = open(-1);
    edit->AddOption("");
    edit->GetOptionEdit(0)->SetPlainText("Kept");
    edit->SelectKind(3);
    edit->SelectKind(1);
    EXPECT_EQ(optionTexts(edit), (std::vector<std::string>{"Kept"}));
}

TEST_F(QuestionEdit, TheMinimumIsEditableOnlyForARequiredQuestion) {
    NewResearchEditProblem* edit = open(1);
    EXPECT_EQ(std::string(edit->GetMinimumEdit()->GetText()), "4");
    EXPECT_TRUE(edit->GetMinimumEdit()->inputEnabled);
    // Masks first and compares with the full constant, so every bit of the flag must be set even
    // if it has several.
    EXPECT_EQ(edit->GetMinimumEdit()->editFlags & CLCEdit::kInputPhoneNumber, CLCEdit::kInputPhoneNumber)
        << "digits only";
    // The 9 is typed but not saved. Unchecking the box disables the field and puts the stored 4
    // back.
    edit->GetMinimumEdit()->SetPlainText("9");
    click(edit->GetRequiredBox());
    EXPECT_FALSE(edit->GetRequiredBox()->checked);
    EXPECT_FALSE(edit->GetMinimumEdit()->inputEnabled);
    EXPECT_EQ(std::string(edit->GetMinimumEdit()->GetText()), "4") << "the minimum is written again";
}

// Every case breaks one rule and meets the others, so the message shows which check refused it.
// Messages are compared as text keys, since the recorded dialogs hold the keys.
TEST_F(QuestionEdit, SavingChecksTextAndOptions) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {"no text", "", {"a", "b"}, "@msg_research_noquestion"},
        {"one option", "Colour?", {"a"}, "@msg_research_toolessselect"},
        {"an empty option", "Colour?", {"a", ""}, "@msg_research_emptyselect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewResearchEditProblem* edit = open(-1);
        edit->GetTextEdit()->SetPlainText(c.text);
        for (const std::string& option : c.options)
            edit->AddOption(option);
        EXPECT_FALSE(edit->SaveQuestion());
        EXPECT_EQ(dialogs.boxTexts().back(), c.message);
        // A refused save leaves the survey at its three questions.
        EXPECT_EQ(survey->questions.size(), 3u);
        harness.director().popScene();
        harness.step();
    }
}

// Button_29 saves and keeps the editor open for the next question. The opened question is changed
// in place by the first save; from then on the editor holds a new question, and each save appends
// one.
TEST_F(QuestionEdit, TheFirstSaveChangesTheQuestionAndLaterOnesAddNewQuestions) {
    NewResearchEditProblem* edit = open(2);
    edit->GetTextEdit()->SetPlainText("Fruit or cake?");
    click(static_cast<CLCBase*>(named("Button_29", edit)));
    EXPECT_EQ(questionTexts(), (std::vector<std::string>{"Soup?", "Why?", "Fruit or cake?"}));
    EXPECT_EQ(survey->questions[2]->type, 2);
    EXPECT_TRUE(edit->GetOptionRows().empty()) << "the next question starts empty";
    // The saved question was of type 2, but the next one starts at kind 1 again.
    EXPECT_TRUE(edit->GetKindBox(1)->checked);
    for (const char* text : {"Cake?", "Tea?"}) {
        edit->GetTextEdit()->SetPlainText(text);
        // Two options are the least a choice question is saved with, and the rows were emptied by
        // the save before.
        edit->AddOption("Yes");
        edit->AddOption("No");
        click(static_cast<CLCBase*>(named("Button_29", edit)));
    }
    EXPECT_EQ(questionTexts(),
              (std::vector<std::string>{"Soup?", "Why?", "Fruit or cake?", "Cake?", "Tea?"}));
    EXPECT_EQ(survey->questions[4]->options.size(), 2u);
    // The number must differ between the two added questions and from those of the three existing
    // ones, or two questions would share a row.
    EXPECT_NE(survey->questions[3]->number, survey->questions[4]->number) << "each new question has a row";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(survey->questions[3]->number, survey->questions[i]->number);
}

TEST_F(QuestionEdit, ANewQuestionLandsBeforeTheInsertionPosition) {
    // The position counts from 1: with 2 the question goes before the second one and ends at index
    // 1, between Soup? and Why?.
    NewResearchEditProblem* edit = open(-1, 3, 2);
    edit->GetTextEdit()->SetPlainText("Where?");
    edit->GetMinimumEdit()->SetPlainText("3");
    // Button_30 also saves. With kind 3 no options are needed, and none are stored.
    click(static_cast<CLCBase*>(named("Button_30", edit)));
    EXPECT_EQ(questionTexts(), (std::vector<std::string>{"Soup?", "Where?", "Why?", "Fruit?"}));
    EXPECT_EQ(survey->questions[1]->type, 3);
    EXPECT_EQ(survey->questions[1]->minimum, 3);
    EXPECT_TRUE(survey->questions[1]->options.empty());
}

TEST_F(QuestionEdit, FromThePreviewOnlyDoneIsOfferedAndBackAsksFirst) {
    NewResearchEditProblem* edit = open(0, 0, 0, 1);
    EXPECT_FALSE(named("Button_29", edit)->isVisible());
    edit->keyBackClicked();
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_abortresearchproblem");
    // 1001 declines, so the editor stays the running scene; 1000 further down accepts and closes
    // it.
    dialogs.press(1001);
    harness.step();
    // The running scene carries its screen as user object, so comparing it with edit tells whether
    // the editor is still on top.
    EXPECT_EQ(harness.director().getRunningScene()->getUserObject(), edit);
    edit->keyBackClicked();
    dialogs.press(1000);
    harness.step();
    EXPECT_NE(harness.director().getRunningScene()->getUserObject(), edit);
    EXPECT_EQ(survey->questions[0]->describe, "Soup?");
}

}  // namespace
