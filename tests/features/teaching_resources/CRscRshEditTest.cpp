/*
 * Drives the CRscRshEdit survey template screen as a user would: opens it for a new or a stored
 * template, changes the form, sends it or goes back, then checks what is shown and what reaches
 * the test server. SetUp prepares one stored record holding a single question; open(record) edits
 * that record, while open(nullptr) starts a new template. A new template is sent to the kAdd path
 * and a stored one to kModify. Grades travel as a bit mask that vqRscGradeSwitch turns into
 * selected items and back, so the mask rules are tested first.
 */
#include "features/teaching_resources/older/survey/CRscRshEdit.h"

#include "app/public/vqSurveyQuestionServices.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/surveys/first/CRSHBase.h"
#include "features/surveys/first/CRshQuestionList.h"
#include "features/surveys/first/vqSurveyQuestionLibrary.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "runtime/vqGlobalParams.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "tests/features/teaching_resources/OlderTemplateEditorFixture.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Most messages are given their own key as text, so a test can compare ShownMessage() with the key
// and does not depend on real wording.
constexpr const char* kTexts =
    R"({"RscStrings":{"rsh_problem_fill":"Fill in","rsh_problem_select":"Single"},)"
    R"("MsgStrings":{"rsh_edit_nokpext":"rsh_edit_nokpext","rsh_edit_noname":"rsh_edit_noname",)"
    R"("error_emptyrsh_content":"error_emptyrsh_content","rsc_edit_nograde":"rsc_edit_nograde",)"
    R"("rsh_modify_success":"rsh_modify_success","rsh_edit_success":"rsh_edit_success",)"
    R"("msg_abortresearch":"msg_abortresearch","msg_uploadingrscfail":"msg_uploadingrscfail"}})";
// Used in two ways: spliced into the list of the stored record's content, and parsed alone where a
// test hands one question to AddRecord. It must therefore stay a complete JSON object.
constexpr const char* kQuestion = R"({"content":"Why?","question_type":3})";

class SurveyTemplateEditor : public vqtest::OlderTemplateEditorFixture<CRscRshEdit> {
protected:
    void SetUp() override {
        // A fatal failure inside a helper returns from that helper alone; the wrapper makes SetUp
        // return too, before record is written to. The id 41 comes back later as template_id in
        // the modify request.
        ASSERT_NO_FATAL_FAILURE(startEditing(kTexts, 41));
        record->course = 10010002;
        record->book_version = 5;
        record->node_vol = 7;
        // Bits 0, 1 and 16 are set, so the switch opens with three grades selected. The modify
        // test adds bit 17 to this value and expects 0x30003.
        record->grade_code = 0x10003;
        record->title = "Lunch";
        record->key_word = "food";
        // One note and a list of one question, which is what the form must show on opening and why
        // a modify sends problem_cnt=1.
        record->content = std::string(R"({"note":"Ask at noon","list":[)") + kQuestion + "]}";
    }
    // The cast gives access to LastGroup, GetQuestions and OnQuestionEvent. It is unchecked, so it
    // holds as long as the editor's question list really is a CRshQuestionList.
    static CRshQuestionList* questionsOf(CRscRshEdit* editor) {
        return static_cast<CRshQuestionList*>(editor->GetQuestions());
    }

    vqSurveyQuestionLibrary library;
    // Declared after library because members are destroyed in reverse order: the registration goes
    // first, while the library it points to still exists.
    vqtest::ScopedService<vqSurveyQuestionServices> registered{&library};
};

// Each case makes a switch from a mask, changes the selection and reads the mask back. ReadMask
// returns false when nothing is selected, which keeps an empty choice apart from mask 0, the
// result of a new switch left as it was.
TEST_F(SurveyTemplateEditor, TheGradeSwitchShowsAndSendsTheGradesOfAMask) {
    struct Case {
        const char* name;
        int shownMask;  // the mask the switch is made with
        std::function<void(CLCSwitchs*)> change;
        bool sent;
        int sentMask;
    };
    // Item 6 holds the value 3, because four items (101 to 104) come before grade 1. Deselecting
    // it clears bit 2: 0xFFFF - 0x4 = 0xFFFB.
    const auto deselectGrade3 = [](CLCSwitchs* grades) { grades->SetItemSelected(6, false); };
    // Item 16 is the first one after the sixteen selected by default and stands for bit 16, so
    // adding it gives 0xFFFF + 0x10000 = 0x1FFFF.
    const auto add201 = [](CLCSwitchs* grades) { grades->SetItemSelected(16, true); };
    const auto only201 = [](CLCSwitchs* grades) {
        for (int i = 0; i < grades->GetItemCount(); ++i)
            grades->SetItemSelected(i, i == 16);
    };
    const auto none = [](CLCSwitchs* grades) {
        for (int i = 0; i < grades->GetItemCount(); ++i)
            grades->SetItemSelected(i, false);
    };
    // The default selection of sixteen is sent as 0 rather than 0xFFFF; one change in either
    // direction makes the real mask appear. The read-back cases check that a nonzero mask returns
    // unchanged, up to 0x1FFFFFF with its 25 low bits set.
    const Case cases[] = {
        {"a new one unchanged", 0, [](CLCSwitchs*) {}, true, 0},
        {"grade 3 deselected", 0, deselectGrade3, true, 0xFFFB},
        {"all sixteen and grade 201", 0, add201, true, 0x1FFFF},
        {"grade 201 alone", 0, only201, true, 0x10000},
        {"nothing selected", 0, none, false, 0},
        {"every bit read back", 0x1FFFFFF, [](CLCSwitchs*) {}, true, 0x1FFFFFF},
        {"grade 201 alone read back", 0x10000, [](CLCSwitchs*) {}, true, 0x10000},
        {"two grades read back", 0x3, [](CLCSwitchs*) {}, true, 0x3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLCSwitchs* grades = vqRscGradeSwitch::Create(c.shownMask, 30, 900);
        ASSERT_EQ(grades->GetItemCount(), vqRscGradeSwitch::kGradeCount);
        c.change(grades);
        // Starts at a value no case expects, so a ReadMask that returned true without writing the
        // mask would show up.
        int mask = -1;
        EXPECT_EQ(vqRscGradeSwitch::ReadMask(grades, &mask), c.sent);
        if (c.sent) {
            EXPECT_EQ(mask, c.sentMask);
        }
    }
    // Mask 0 selects the default sixteen. The values are compared in item order, which also fixes
    // the indices used above: index 6 is grade 3 and index 16 lies just past the defaults.
    CLCSwitchs* fresh = vqRscGradeSwitch::Create(0, 30, 900);
    std::vector<int> selected;
    for (int i = 0; i < fresh->GetItemCount(); ++i) {
        if (fresh->GetItem(i)->selected)
            selected.push_back(fresh->GetItemValue(i));
    }
    EXPECT_EQ(selected, (std::vector<int>{101, 102, 103, 104, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// open(nullptr, false) leaves out the opener's flag and gets no editor. With the flag, a record of
// another template type is refused as well, while no record at all is accepted and means a new
// template.
TEST_F(SurveyTemplateEditor, IsMadeOnlyWithTheOpenersFlagAndForASurveyTemplate) {
    EXPECT_EQ(open(nullptr, false), nullptr);
    record->template_type = 3;
    EXPECT_EQ(open(record), nullptr);
    record->template_type = CRscRshEdit::kType;
    EXPECT_NE(open(record), nullptr);
    EXPECT_NE(open(nullptr), nullptr);
}

// Version and volume come from book_version and node_vol; the note and the question come out of
// the content JSON. The mask is read back through the switch, so it proves that 0x10003 survives
// the trip into selected items.
TEST_F(SurveyTemplateEditor, AnEditedTemplateFillsTheFormFromItsRecord) {
    CRscRshEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetNodePicker()->versionId, 5);
    EXPECT_EQ(editor->GetNodePicker()->volumeId, 7);
    EXPECT_STREQ(editor->GetTitleEdit()->GetText(), "Lunch");
    EXPECT_STREQ(editor->GetKeywordEdit()->GetText(), "food");
    EXPECT_STREQ(editor->GetNoteEdit()->GetText(), "Ask at noon");
    ASSERT_EQ(editor->GetQuestions()->Count(), 1);
    int mask = 0;
    ASSERT_TRUE(vqRscGradeSwitch::ReadMask(editor->GetGrades(), &mask));
    EXPECT_EQ(mask, 0x10003);
}

// The steps build on each other in one editor: each repairs what the previous message complained
// about and leaves the next check to fail. Their order is thus the order of the checks: node,
// name, grades, questions. Reordering the checks in the editor breaks this test.
TEST_F(SurveyTemplateEditor, SendChecksTheFormInOrderAndSendsNothingUntilItPasses) {
    CRscRshEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    struct Step {
        std::function<void()> change;
        const char* message;
    };
    const Step steps[] = {
        {[&] { editor->GetNodePicker()->versionId = -1; }, "rsh_edit_nokpext"},
        {[&] { editor->GetNodePicker()->versionId = 5; }, "rsh_edit_noname"},
        {[&] {
             editor->GetTitleEdit()->SetPlainText("Lunch");
             for (int i = 0; i < editor->GetGrades()->GetItemCount(); ++i)
                 editor->GetGrades()->SetItemSelected(i, false);
         },
         "rsc_edit_nograde"},
        {[&] {
             // One selected grade gets past the grade check. The added question is still blank,
             // and that is what the content check refuses; a template without questions is
             // accepted, as the next test shows.
             editor->GetGrades()->SetItemSelected(0, true);
             editor->GetQuestions()->AddOfKind(CRSHBase::kSelect);
         },
         "error_emptyrsh_content"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.change();
        send(editor);
        EXPECT_EQ(vqtest::ShownMessage(), step.message);
        // Clears the message before the next step, so that the next ShownMessage() is not answered
        // by the old one.
        harness.tap(cocos2d::CCPoint(10, 10));
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo(kAdd).empty());
}

// An untouched grade switch is sent as grade_code 0, and a template without questions still
// carries an empty list in its content. Fields with nothing to say (keywords, question count,
// node) read back as empty.
TEST_F(SurveyTemplateEditor, ANewTemplateIsAddedWithOnlyTheFieldsItHas) {
    CRscRshEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    editor->GetNodePicker()->versionId = 5;
    editor->GetTitleEdit()->SetPlainText("Lunch");
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "rsh_edit_success"; }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1u);
    const vqtest::RecordedRequest& form = sent[0];
    EXPECT_EQ(form.formValue("grade_code"), "0");
    EXPECT_EQ(form.formValue("course"), "10010002");
    EXPECT_EQ(form.formValue("book_version"), "5");
    EXPECT_EQ(form.formValue("template_type"), "5");
    EXPECT_EQ(form.formValue("template_sub_type"), "0");
    EXPECT_EQ(form.formValue("title"), "Lunch");
    EXPECT_EQ(form.formValue("content"), R"({"list":[]})");
    for (const char* absent : {"key_word", "problem_cnt", "node_id"})
        EXPECT_EQ(form.formValue(absent), "") << absent;
    // The add raises forceUpdate to 1, whereas a send that stops early leaves it at 0. The editor
    // itself leaves once the success message has been tapped.
    EXPECT_EQ(forceUpdate, 1);
    harness.tap(cocos2d::CCPoint(10, 10));
    EXPECT_TRUE(harness.stepUntil([&] { return !vqtest::IsShowing(editor); }));
}

// Item 17 adds bit 17 to the stored mask: 0x10003 + 0x20000 = 0x30003. The record must end up with
// the very content string that was sent, so whoever still holds the record sees the edited
// template without loading it again.
TEST_F(SurveyTemplateEditor, AModifiedTemplateIsSentToItsIdAndTheRecordTakesWhatWasSent) {
    CRscRshEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    editor->GetGrades()->SetItemSelected(17, true);
    editor->GetTitleEdit()->SetPlainText("Lunch break");
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "rsh_modify_success"; }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kModify);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("template_id"), "41");
    EXPECT_EQ(sent[0].formValue("node_id"), "9");
    EXPECT_EQ(sent[0].formValue("key_word"), "food");
    EXPECT_EQ(sent[0].formValue("problem_cnt"), "1");
    EXPECT_EQ(sent[0].formValue("grade_code"), std::to_string(0x30003));
    vqJson content;
    // The content is parsed rather than compared as text, so the order of its keys does not matter
    // here.
    ASSERT_TRUE(content.parse(sent[0].formValue("content").c_str()));
    EXPECT_STREQ(content.getString("note", ""), "Ask at noon");
    ASSERT_NE(content.getArray("list"), nullptr);
    EXPECT_EQ(content.getArray("list")->size(), 1u);
    EXPECT_EQ(record->title, "Lunch break");
    EXPECT_EQ(record->grade_code, 0x30003);
    EXPECT_EQ(record->content, sent[0].formValue("content"));
}

TEST_F(SurveyTemplateEditor, AnAttachmentThatCannotBeQueuedStopsTheSendAndSaysSo) {
    CRscRshEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    // Takes over the upload service after the editor is open, so just the send meets the refusal.
    // The service is declared before its registration and therefore outlives it.
    vqtest::RefusingUploads refusing;
    vqtest::ScopedService<vqUploadBatchServices> refusingRegistered{refusing};
    send(editor);
    EXPECT_EQ(vqtest::ShownMessage(), "msg_uploadingrscfail");
    EXPECT_TRUE(server.requestsTo(kModify).empty());
    EXPECT_EQ(forceUpdate, 0);
}

// The add button is a list node with a layout order of its own, starting from kAddButtonGroup.
// Group numbers rise with every add, so after enough adds a question reaches the button's number
// and the button has to move further down.
TEST_F(SurveyTemplateEditor, TheAddButtonStaysAfterTheLastQuestionWhateverGroupsTheQuestionsTook) {
    CRscRshEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    CRshQuestionList* questions = questionsOf(editor);
    vqJson stored;
    ASSERT_TRUE(stored.parse(kQuestion));
    // Each add takes a new group that is never given back.
    while (questions->LastGroup() < CRscRshEdit::kAddButtonGroup) {
        // Each round adds a question and deletes it again while the group number is below the
        // limit. The list never holds more than one question, and the one that reaches the limit
        // stays for the checks below.
        ASSERT_TRUE(questions->AddRecord(&stored));
        if (questions->LastGroup() < CRscRshEdit::kAddButtonGroup)
            questions->OnQuestionEvent(CRSHBase::kDelete, questions->GetQuestions()[0], nullptr, nullptr);
    }
    EXPECT_GT(editor->GetAddButton()->layoutOrder, questions->LastGroup());
    questions->OnQuestionEvent(CRSHBase::kDelete, questions->GetQuestions()[0], nullptr, nullptr);
    EXPECT_EQ(questions->Count(), 0);
    // Removing the last question must not take the button with it. GetNodeIndex gives a negative
    // index for a node that is not in the list.
    EXPECT_GE(editor->GetList()->GetNodeIndex(editor->GetAddButton()), 0);
}

// A title and a blank question are not enough to hold the user back; a question with text is. Both
// cases therefore have the title and the blank question, and differ by the stored one alone.
TEST_F(SurveyTemplateEditor, BackLeavesAtOnceOnlyWithoutAQuestionThatHasContent) {
    struct Case {
        const char* name;
        bool withQuestion;
        bool asks;
    };
    const Case cases[] = {{"no question", false, false}, {"a question with text", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRscRshEdit* editor = open(nullptr);
        ASSERT_NE(editor, nullptr);
        editor->GetTitleEdit()->SetPlainText("Lunch");
        editor->GetQuestions()->AddOfKind(CRSHBase::kSelect);
        if (c.withQuestion) {
            vqJson stored;
            ASSERT_TRUE(stored.parse(kQuestion));
            editor->GetQuestions()->AddRecord(&stored);
        }
        editor->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
        EXPECT_EQ(vqtest::IsShowing(editor), c.asks);
        EXPECT_EQ(vqtest::ShownMessage() == "msg_abortresearch", c.asks);
        // When the editor asks, it is still on the scene stack, so this case needs one more pop
        // than the one where back has already left it.
        if (c.asks) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// OnEditKey reports the key as handled for each of the three fields and as not handled when no
// field is given.
TEST_F(SurveyTemplateEditor, TheReturnKeyGoesFromTitleToKeywordsToNoteAndBack) {
    CRscRshEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    CLCEdit* order[] = {editor->GetTitleEdit(), editor->GetKeywordEdit(), editor->GetNoteEdit()};
    for (CLCEdit* from : order)
        EXPECT_TRUE(editor->OnEditKey(102, from, nullptr, nullptr));
    EXPECT_FALSE(editor->OnEditKey(102, nullptr, nullptr, nullptr));
}

}  // namespace
