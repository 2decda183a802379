#include "features/teaching_resources/older/test/CTestEdit.h"

#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Widget.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscGradeSwitch.h"
#include "features/teaching_resources/older/test/vqRscExplanation.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/widgets/popups/CPopNode.h"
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
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTexts =
    R"({"MsgStrings":{"test_edit_nokp":"test_edit_nokp","test_edit_noname":"test_edit_noname",)"
    R"("test_edit_empty":"test_edit_empty","error_emptyhw_content":"error_emptyhw_content",)"
    R"("rsc_edit_nograde":"rsc_edit_nograde","test_edit_success":"test_edit_success",)"
    R"("test_modify_success":"test_modify_success","msg_aborthw":"msg_aborthw"}})";
constexpr const char* kItem =
    R"({"item_type":4,"sub_type":0,"item_context":"{\"list\":[{\"type\":10,\"content\":\"Which?\"}]}"})";

class TestEditor : public vqtest::OlderTemplateEditorFixture<CTestEdit> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startEditing(kTexts, 51));
        record->course = CTestEdit::kCategoryCourse;
        record->book_version = 801;
        record->grade_code = 0x10003;
        record->title = "Numbers";
        record->content = std::string(R"({"note":"Ten minutes","item_array":[)") + kItem + "," + kItem + "]}";
        silence(1);
    }
    // The user's "do not show again" for the editor's explanation.
    static void silence(int value) {
        vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
        ASSERT_NE(settings, nullptr);
        settings->getObject("noprompt", true)->setInt("testedit", value);
    }
};

TEST_F(TestEditor, IsMadeOnlyWithTheOpenersFlagAndForATest) {
    EXPECT_EQ(open(nullptr, false), nullptr);
    record->template_type = 5;
    EXPECT_EQ(open(record), nullptr);
    record->template_type = CTestEdit::kType;
    EXPECT_NE(open(record), nullptr);
}

TEST_F(TestEditor, TheFilingFollowsTheRecordAndEachPairKeepsItsChoices) {
    struct Case {
        const char* name;
        bool edit;
        int course;
        int grades;
        bool textbook;
        size_t items;
        std::vector<int> selectedGrades;
    };
    const std::vector<int> sixteen = {101, 102, 103, 104, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Case cases[] = {
        {"a new test", false, 0, 0, true, 0, sixteen},
        {"a category record", true, CTestEdit::kCategoryCourse, 0x10003, false, 2, {1, 2}},
        {"a category record of every grade", true, CTestEdit::kCategoryCourse, 0, false, 2, sixteen},
        {"a textbook record", true, 10002, 0x3, true, 2, sixteen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->course = c.course;
        record->grade_code = c.grades;
        CTestEdit* editor = open(c.edit ? record : nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->IsTextbookFiling(), c.textbook);
        EXPECT_EQ(listed(editor, editor->GetKpExtPicker()), !c.textbook);
        EXPECT_EQ(listed(editor, editor->GetGrades()), !c.textbook);
        EXPECT_EQ(listed(editor, editor->GetKinds()), c.textbook);
        EXPECT_EQ(editor->GetItems().size(), c.items);
        EXPECT_EQ(selectedValues(editor->GetGrades()), c.selectedGrades);
        if (!c.edit) {
            EXPECT_EQ(selectedValues(editor->GetKinds()), std::vector<int>{CTestEdit::kHomeworkKind});
        }
        editor->GetKinds()->SetItemSelected(4, true);
        editor->GetGrades()->SetItemSelected(0, false);
        editor->ShowTextbookFiling(!c.textbook);
        editor->ShowTextbookFiling(c.textbook);
        EXPECT_EQ(selectedValues(editor->GetKinds()), std::vector<int>{5});
        EXPECT_FALSE(editor->GetGrades()->GetItem(0)->selected);
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(TestEditor, SendChecksTheFormInOrderAndSendsNothingUntilItPasses) {
    CTestEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    struct Step {
        std::function<void()> change;
        const char* message;
    };
    const Step steps[] = {
        {[&] {
             for (int level = 0; level < 5; ++level)
                 editor->GetKpPicker()->LevelId(level) = -1;
         },
         "test_edit_nokp"},
        {[&] { editor->GetKpPicker()->LevelId(0) = 10002; }, "test_edit_noname"},
        {[&] { editor->GetTitleEdit()->SetPlainText("Numbers"); }, "test_edit_empty"},
        {[&] { editor->AddItem(4); }, "error_emptyhw_content"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.change();
        send(editor);
        EXPECT_EQ(vqtest::ShownMessage(), step.message);
        harness.tap(cocos2d::CCPoint(10, 10));
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo(kAdd).empty());
}

TEST_F(TestEditor, ANewTextbookTestIsSentWithItsKindAndConsecutivePriorities) {
    CTestEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    editor->GetKpPicker()->LevelId(0) = 10002;
    editor->GetKpPicker()->LevelId(1) = 201;
    editor->GetTitleEdit()->SetPlainText("Numbers");
    for (int kind : {4, 6}) {
        ASSERT_TRUE(editor->AddItem(kind));
        editor->GetItems().back()->SetText("Why?");
    }
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "test_edit_success"; }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kAdd);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].formValue("grade_code"), "0");
    EXPECT_EQ(sent[0].formValue("course"), "10002");
    EXPECT_EQ(sent[0].formValue("book_version"), "201");
    EXPECT_EQ(sent[0].formValue("template_type"), "3");
    EXPECT_EQ(sent[0].formValue("template_sub_type"), "2");
    EXPECT_EQ(sent[0].formValue("key_word"), "");
    vqJson content;
    ASSERT_TRUE(content.parse(sent[0].formValue("content").c_str()));
    std::vector<vqJsonNode*>* written = content.getArray("item_array");
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ((*written)[static_cast<size_t>(i)]->getObject()->getInt("priority", -1), i);
    EXPECT_EQ(forceUpdate, 1);
}

// The category filing shows sixteen grades; the record's grades 201 to 209 go back as they were.
TEST_F(TestEditor, AModifiedCategoryTestKeepsTheGradesItDoesNotShow) {
    CTestEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    editor->GetGrades()->SetItemSelected(6, true);
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "test_modify_success"; }));
    const std::vector<vqtest::RecordedRequest> sent = server.requestsTo(kModify);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("template_id"), "51");
    EXPECT_EQ(sent[0].formValue("grade_code"), std::to_string(0x10007));
    EXPECT_EQ(sent[0].formValue("course"), std::to_string(CTestEdit::kCategoryCourse));
    EXPECT_EQ(sent[0].formValue("book_version"), "801");
    EXPECT_EQ(sent[0].formValue("template_sub_type"), "0");
    EXPECT_EQ(sent[0].formValue("node_id"), "9");
    EXPECT_EQ(record->grade_code, 0x10007);
    EXPECT_EQ(record->content, sent[0].formValue("content"));
}

TEST_F(TestEditor, BackLeavesAtOnceWhenEveryItemIsEmptyEvenWithATitle) {
    struct Case {
        const char* name;
        bool filled;
        bool asks;
    };
    const Case cases[] = {{"empty items", false, false}, {"an item with text", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestEdit* editor = open(nullptr);
        ASSERT_NE(editor, nullptr);
        editor->GetTitleEdit()->SetPlainText("Numbers");
        ASSERT_TRUE(editor->AddItem(3));
        // The new item leaves the frame's autorelease pool before its list can go.
        harness.step();
        if (c.filled)
            editor->GetItems().back()->SetText("True?");
        editor->OnBackButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
        EXPECT_EQ(vqtest::IsShowing(editor), c.asks);
        EXPECT_EQ(vqtest::ShownMessage() == "msg_aborthw", c.asks);
        if (c.asks) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(TestEditor, DeletingAnItemLeavesTheAddButtonWhateverGroupTheItemHad) {
    CTestEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    // Each add takes a new group that is never given back.
    while (editor->GetItems().empty() || editor->GetItems().back()->GetOrder() < CTestEdit::kAddButtonGroup) {
        if (!editor->GetItems().empty())
            editor->GetItems().back()->onEvent(vqRscItemEditor::kEventDelete, editor->GetItems().back());
        ASSERT_TRUE(editor->AddItem(1));
        // Each deleted item leaves the frame's autorelease pool while its list is there.
        harness.step();
    }
    EXPECT_GT(editor->GetAddButton()->layoutOrder, editor->GetItems().back()->GetOrder());
    editor->GetItems().back()->onEvent(vqRscItemEditor::kEventDelete, editor->GetItems().back());
    EXPECT_TRUE(editor->GetItems().empty());
    EXPECT_TRUE(listed(editor, editor->GetAddButton()));
    harness.step();
}

}  // namespace

namespace {

constexpr const char* kExplain = "/rest/common/appexplain.ashx";

TEST_F(TestEditor, TheFirstEntryExplainsTestsUntilTheUserSilencesIt) {
    struct Case {
        const char* name;
        int status;
        std::string text;
        bool shown;
    };
    const Case cases[] = {
        {"a text", 200, "Tests are sets of items.", true},
        {"an empty text", 200, "", false},
        {"a failed request", 500, "", false},
        {"a text of a megabyte", 200, std::string(1 << 20, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        silence(0);
        vqJson body;
        body.setInt("result", 0);
        body.setStdString("msg", c.text);
        std::string reply;
        body.toString(&reply);
        vqtest::CannedReply canned = vqtest::JsonReply(reply);
        canned.status = c.status;
        server.on("GET", kExplain, canned);
        CTestEdit* editor = open(nullptr);
        ASSERT_NE(editor, nullptr);
        vqRscExplanation* explanation = editor->GetExplanation();
        ASSERT_TRUE(harness.stepUntil([&] { return explanation->IsShown() || editor->IsBuilt(); }));
        EXPECT_EQ(explanation->IsShown(), c.shown);
        EXPECT_EQ(editor->IsBuilt(), !c.shown);
        if (c.shown) {
            explanation->GetSwitch()->SetItemSelected(0, true);
            explanation->OnButton(CPopNode::kButtonEvent, reinterpret_cast<void*>(intptr_t{1003}), nullptr,
                                  nullptr);
            EXPECT_TRUE(editor->IsBuilt());
            EXPECT_TRUE(explanation->IsSilenced());
        }
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    const std::vector<vqtest::RecordedRequest> asked = server.requestsTo(kExplain);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].queryValue("app_id"), "1010");
    EXPECT_EQ(asked[0].queryValue("sub_id"), "3");
}

TEST_F(TestEditor, ASilencedExplanationIsFetchedOnlyWhenMoreAsksForIt) {
    server.on("GET", kExplain, vqtest::JsonReply(R"({"result":0,"msg":"Tests are sets of items."})"));
    CTestEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->IsBuilt());
    EXPECT_TRUE(server.requestsTo(kExplain).empty());
    editor->OnMoreButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(harness.stepUntil([&] { return editor->GetExplanation()->IsShown(); }));
    EXPECT_EQ(editor->GetExplanation()->GetText(), "Tests are sets of items.");
    EXPECT_TRUE(editor->GetExplanation()->GetSwitch()->GetItem(0)->selected);
}

}  // namespace
