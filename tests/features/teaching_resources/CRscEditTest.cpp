/*
 * Tests the form that creates or modifies a teaching resource, from the share choices it offers to
 * the requests it sends. The fixture signs a teacher in, lets a fake server accept the four POST
 * paths and prepares a record by another author. open() passes the allowed kinds and the optional
 * record through global parameters; the tests then change the controls, press send and step the
 * harness until the replies have taken effect. Results are read from the recorded requests, the
 * shown message, the record and the forceUpdate flag.
 */
#include "features/teaching_resources/older/edit/CRscEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/CRscEditDoc.h"
#include "features/teaching_resources/older/edit/CRscEditProblem.h"
#include "features/teaching_resources/older/edit/vqRscShareChoices.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/common/vqSettingsDocumentServices.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCSelectKP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
constexpr int kOther = 7002;
constexpr const char* kSign = "kv-test-sign";
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_rscname":"resource","rsc_edit_warning":"warning",)"
    R"("lc_kp_title":"Node","rsc_edit_share":"Share","rsc_edit_name":"Title","rsc_edit_note":"Note",)"
    R"("rsc_edit_contenttype":"Kinds","rsc_edit_revise_note":"Why"},)"
    R"("MsgStrings":{"test_edit_nokp":"test_edit_nokp","rsc_edit_empty":"rsc_edit_empty",)"
    R"("rsc_edit_content_empty":"rsc_edit_content_empty","rsc_edit_revise_empty":"rsc_edit_revise_empty",)"
    R"("rsc_modify_success":"modified %s","rsc_edit_success":"made %s","msg_rsc_history_fail":"no history",)"
    R"("rsc_edit_too_large":"too large"}})";
constexpr const char* kAdd = "/rest/hwtemplate/addtemplate.ashx";
constexpr const char* kModify = "/rest/hwtemplate/modifytemplate.ashx";
constexpr const char* kRegister = "/rest/resource/register.ashx";
constexpr const char* kPut = "/ssp/kv/pset.ashx";

// Turns each choice into its value, with a star on the selected one, so one list compares values,
// order and selection together: choice 3 selected followed by 5 gives "3*", "5".
std::vector<std::string> ShareValues(const std::vector<vqRscShareChoice>& choices) {
    std::vector<std::string> values;
    for (const vqRscShareChoice& choice : choices)
        values.push_back(std::to_string(choice.value) + (choice.selected ? "*" : ""));
    return values;
}

TEST(RscShareChoices, FollowThePowerAreaAndTheResourcesScope) {
    struct Case {
        int share;
        bool derived;
        int areaLevel;
        bool school;
        std::vector<std::string> values;
    };
    // Levels 1 to 3 add 5, then 6, then 7 between the first choice and the closing 4, and level 0
    // adds none. Level -1 depends on the school: with one it gives 5, 6, 7 and 1, without one
    // nothing. The two derived rows lose the 3 and keep the rest.
    const Case cases[] = {
        {3, false, 3, false, {"3*", "5", "6", "7", "4"}},
        {3, false, 2, false, {"3*", "5", "6", "4"}},
        {3, false, 1, false, {"3*", "5", "4"}},
        {3, false, 0, true, {"3*", "4"}},
        {3, false, -1, true, {"3*", "5", "6", "7", "1", "4"}},
        {3, false, -1, false, {"3*", "4"}},
        {6, false, 3, false, {"3", "5", "6*", "7", "4"}},
        {6, true, 3, false, {"5", "6*", "7", "4"}},
        {4, true, -1, true, {"5", "6", "7", "1", "4*"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << " " << c.derived << " " << c.areaLevel);
        vqRscShareContext context;
        context.share = c.share;
        context.derived = c.derived;
        context.areaLevel = c.areaLevel;
        context.hasSchool = c.school;
        EXPECT_EQ(ShareValues(vqRscShareChoices(context)), c.values);
    }
}

// Shared setup for the editor tests. The record starts with author kOther, scope 6 and revision
// count 2, and the expectations below are worked out from these values.
class OlderResourceEditor : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            launch(app, server, std::string(R"({"setting":{"KVSign":")") + kSign + "\"}}"));
        signIn(app, vqtest::SessionUser::teacher(kMe));
        installTextTables(kTexts);
        runScene();
        // Success is the default reply for all four paths; a test that needs a failure replaces
        // the reply for its path.
        for (const char* path : {kAdd, kModify, kRegister, kPut})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
        record = CRscInfo::create();
        // The fixture's own reference keeps the record alive after the editors are gone, so tests
        // can still read what a save wrote into it.
        record->retain();
        record->template_id = 41;
        record->node_id = 9;
        record->template_type = 16;
        record->author = kOther;
        record->cnt_revise = 2;
        record->tag_open = 6;
        record->course = 2;
        record->title = "Fractions";
        record->content = R"({"jiaoan":{"type":51,"doclist":[{"rsc":"D1.doc","name":"one.doc"}]}})";
    }
    void TearDown() override {
        // Clears the parameters that open() leaves set or that a test may have left, so the next
        // test does not find pointers to members of this fixture.
        for (const char* name : {"RscInfo", "LimitType", "ForceUpdate", "curlistview"})
            RemoveGlobalParam(name);
        record->release();
    }

    // The editor pushed over a base scene and built.
    CRscEdit* open(int limit, CRscInfo* modified) {
        // Gives the editor a scene to lie over. Together with the editor's own scene this makes
        // two pushes for each open(), so going back to the start takes two pops.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        // The global parameter holds the address, so the value lives in a member and not in a
        // local variable of this method.
        limitType = limit;
        SetGlobalParam("LimitType", &limitType);
        // Without a record the parameter stays unset, which is how the editor is asked for a new
        // resource.
        if (modified)
            SetGlobalParam("RscInfo", modified);
        // Unlike the other two, this parameter stays set after create(), because the flag is
        // expected to change only when a save succeeds, many frames later.
        SetGlobalParam("ForceUpdate", &forceUpdate);
        CRscEdit* editor = CRscEdit::create();
        // create() must have taken the limit and the record by now; nothing the editor does later
        // can read them from the parameters.
        RemoveGlobalParam("LimitType");
        RemoveGlobalParam("RscInfo");
        if (!editor)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(editor);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        return editor;
    }

    // Calls the button's handler directly with the end of a touch, then runs one frame. Replies
    // may need more frames, so tests that expect a save go on with stepUntil().
    void send(CRscEdit* editor) {
        editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }
    static CRscEditDoc* lessonPlan(CRscEdit* editor) {
        for (CRscEditTypeBase* kind : editor->GetKinds()) {
            // The cast below relies on the kind with code 16 being a CRscEditDoc; null is returned
            // when the form has no such kind.
            if (kind->GetTypeCode() == 16)
                return static_cast<CRscEditDoc*>(kind);
        }
        return nullptr;
    }
    // The major and minor order of every row of the form before the kinds.
    std::vector<std::pair<int, std::string>> headRows(CRscEdit* editor) {
        std::vector<std::pair<int, std::string>> rows;
        // Walks the list until GetNodeAt() gives null. Rows that are not controls, or that have
        // another major order, are left out, so the kinds' own rows do not disturb the comparison.
        for (int i = 0; cocos2d::CCNode* node = editor->GetList()->GetNodeAt(i); ++i) {
            CLCBase* control = CLCBase::AsControl(node);
            if (control && control->layoutOrder == 0)
                rows.push_back({control->layoutSubOrder, control->caption});
        }
        return rows;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    CRscInfo* record = nullptr;
    int limitType = 0;
    bool forceUpdate = false;
};

TEST_F(OlderResourceEditor, WithoutALimitThereIsNoEditor) {
    // Makes sure that no limit is set, whatever ran before in the same process.
    RemoveGlobalParam("LimitType");
    EXPECT_EQ(CRscEdit::create(), nullptr);
}

TEST_F(OlderResourceEditor, TheFormPutsItsRowsInOrderAndTheWarningFirstForAnotherAuthor) {
    struct Case {
        const char* name;
        int limit;
        bool modify;
        int author;
        std::vector<std::pair<int, std::string>> rows;
        std::vector<int> switches;  // type switch values, the selected one negated
    };
    // A single kind gives no type switches, while several add two rows without a caption, 4 and 5
    // in the second case. Another author's record puts the warning at 0 and moves the rest down by
    // one, so there the same two rows are 5 and 6.
    const Case cases[] = {
        {"new, one kind", 16, false, kMe, {{0, "Node"}, {1, "Share"}, {2, "Title"}, {3, "Note"}}, {}},
        {"new, several",
         16 | 32 | 512,
         false,
         kMe,
         {{0, "Node"}, {1, "Share"}, {2, "Title"}, {3, "Note"}, {4, ""}, {5, ""}},
         {-16, 32, 512}},
        {"another's",
         16 | 256,
         true,
         kOther,
         {{0, ""}, {1, "Node"}, {2, "Share"}, {3, "Title"}, {4, "Note"}, {5, ""}, {6, ""}},
         {-16, 256}},
        {"own", 16, true, kMe, {{0, "Node"}, {1, "Share"}, {2, "Title"}, {3, "Note"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the cases with modify set hand the record over, so for a new resource this author
        // has no effect.
        record->author = c.author;
        CRscEdit* editor = open(c.limit, c.modify ? record : nullptr);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(headRows(editor), c.rows);
        std::vector<int> switches;
        // A form without type switches leaves the list empty, which is just what the cases with
        // one kind expect.
        for (int i = 0; editor->GetTypeSwitches() && i < editor->GetTypeSwitches()->GetItemCount(); ++i) {
            const int value = editor->GetTypeSwitches()->GetItemValue(i);
            switches.push_back(editor->GetTypeSwitches()->GetItem(i)->selected ? -value : value);
        }
        EXPECT_EQ(switches, c.switches);
        EXPECT_EQ(editor->GetReviseNoteEdit() != nullptr, c.modify);
        // Removes both scenes that open() pushed, the editor's and the one below it.
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

// The steps build on each other: each one mends what the previous step broke and leaves the next
// check to fail, so their order must match the order of the editor's checks.
TEST_F(OlderResourceEditor, SendChecksTheFormInOrderAndSendsNothingUntilItPasses) {
    CRscEdit* editor = open(16 | 256, record);
    ASSERT_NE(editor, nullptr);
    struct Step {
        std::function<void()> change;
        const char* message;
    };
    // With the limit 16 | 256 the homework is the second kind; the cast depends on that order.
    auto* homework = static_cast<CRscEditProblem*>(editor->GetKinds()[1]);
    const Step steps[] = {
        {[&] { editor->GetKpPicker()->LevelId(0) = -1; }, "test_edit_nokp"},
        {[&] {
             editor->GetKpPicker()->LevelId(0) = 2;
             lessonPlan(editor)->GetDocList()->documents->removeAllObjects();
         },
         "rsc_edit_empty"},
        {[&] {
             // The first item has content and the second, made from null, has none. The lesson
             // plan is still without documents here, so one kind with items is enough to get past
             // the rsc_edit_empty check.
             vqJson stored;
             stored.parse(R"({"item_type":3,"item_context":"x"})");
             homework->AddItem(0, &stored);
             homework->AddItem(4, nullptr);
         },
         "rsc_edit_content_empty"},
        {[&] { homework->RemoveItem(homework->GetItems().back()); }, "rsc_edit_revise_empty"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        step.change();
        send(editor);
        // Neighbouring steps expect different texts, so a message left over from the step before
        // cannot pass for this one.
        EXPECT_EQ(vqtest::ShownMessage(), step.message);
        harness.tap(cocos2d::CCPoint(10, 10));
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo(kModify).empty());
    EXPECT_TRUE(server.requestsTo(kPut).empty());
}

TEST_F(OlderResourceEditor, AModificationStoresTheOldStateFirstAndTheRecordKeepsWhatWasSent) {
    CRscEdit* editor = open(16, record);
    ASSERT_NE(editor, nullptr);
    // A modification needs this note; with an empty one the send would stop at
    // rsc_edit_revise_empty.
    editor->GetReviseNoteEdit()->SetPlainText("fixed a typo");
    // The last share choice is 4, while the record starts at 6, so the saved scope shows that the
    // switch was really read.
    editor->GetShareSwitches()->SetItemSelected(editor->GetShareSwitches()->GetItemCount() - 1, true);
    send(editor);
    // The count goes from 2 to 3 only after the save has succeeded, so waiting for it covers the
    // whole chain of requests.
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_revise == 3; }));

    ASSERT_EQ(server.requestsTo(kRegister).size(), 1u);
    EXPECT_EQ(server.requestsTo(kRegister)[0].formValue("res_id"), "D1.doc");
    const std::vector<vqtest::RecordedRequest> puts = server.requestsTo(kPut);
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].queryValue("app_id"), "1062");
    // The key joins the template id 41 and the revision count before the save, 2, so each revision
    // is stored under a key of its own.
    EXPECT_EQ(puts[0].queryValue("key"), "rsc_his_41_2");
    EXPECT_EQ(puts[0].queryValue("sign"), kSign);
    vqJson stored;
    ASSERT_TRUE(stored.parse(puts[0].formValue("value").c_str()));
    EXPECT_STREQ(stored.getString("revise_note", ""), "fixed a typo");
    // The stored state still has the old count although the record itself is at 3 by now.
    EXPECT_EQ(stored.getInt("cnt_revise", -1), 2);

    const std::vector<vqtest::RecordedRequest> saves = server.requestsTo(kModify);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].queryValue("template_id"), "41");
    EXPECT_EQ(saves[0].formValue("node_id"), "9");
    EXPECT_EQ(saves[0].formValue("template_type"), "16");
    EXPECT_EQ(saves[0].formValue("tag_open"), "4");
    EXPECT_EQ(record->tag_open, 4);
    // The reviser is the signed-in user, not the record's author, who is kOther.
    EXPECT_EQ(record->revise_user_id, kMe);
    EXPECT_TRUE(record->changed);
    // A modification reports itself through the record's changed flag and leaves forceUpdate
    // alone; a new resource does set it.
    EXPECT_FALSE(forceUpdate);
    EXPECT_EQ(vqtest::ShownMessage(), "modified resource");
}

TEST_F(OlderResourceEditor, AFailedStepLeavesTheFormForAnotherTry) {
    // The document registration comes first in the chain, so its failure must keep both the
    // history and the save from being sent.
    server.on("POST", kRegister, vqtest::jsonReply(R"({"result":-1,"msg":"busy"})"));
    CRscEdit* editor = open(16, record);
    ASSERT_NE(editor, nullptr);
    editor->GetReviseNoteEdit()->SetPlainText("again");
    send(editor);
    // Waits for the failure to be shown as well as for the request, since the request is recorded
    // before its reply has been handled.
    ASSERT_TRUE(harness.stepUntil([&] {
        return !server.requestsTo(kRegister).empty() &&
               (!dialogs.boxTexts().empty() || !dialogs.toastTexts().empty());
    }));
    EXPECT_TRUE(server.requestsTo(kPut).empty());
    EXPECT_TRUE(server.requestsTo(kModify).empty());
    EXPECT_EQ(record->cnt_revise, 2);

    server.on("POST", kRegister, vqtest::jsonReply(R"({"result":0})"));
    // Nothing is typed in again: this send passes only if the form kept the revise note after the
    // failure.
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_revise == 3; }));
    // Still a single history entry after two sends, as the first one did not get that far.
    EXPECT_EQ(server.requestsTo(kPut).size(), 1u);
}

TEST_F(OlderResourceEditor, ANewResourceIsAddedWithItsOnlyKindAndItsNodeIsRemembered) {
    CRscEdit* editor = open(16, nullptr);
    ASSERT_NE(editor, nullptr);
    // The id 5 is expected twice below, as the course of the saved resource and as the node
    // remembered in the user's settings.
    editor->GetKpPicker()->LevelId(0) = 5;
    lessonPlan(editor)->GetDocList()->AddDocument(false, "R9.doc", "nine.doc");
    editor->GetTitleEdit()->SetPlainText("Angles");
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo(kAdd).empty(); }));
    harness.stepUntil([&] { return vqtest::ShownMessage() == "made resource"; });
    const vqtest::RecordedRequest save = server.requestsTo(kAdd)[0];
    EXPECT_EQ(save.formValue("template_type"), "16");
    // No share choice was touched, so 3 is the scope a new resource starts with.
    EXPECT_EQ(save.formValue("tag_open"), "3");
    EXPECT_EQ(save.formValue("course"), "5");
    EXPECT_EQ(save.formValue("title"), "Angles");
    // A new resource has no earlier state, so no history is stored for it.
    EXPECT_TRUE(server.requestsTo(kPut).empty());
    EXPECT_TRUE(forceUpdate);
    vqJson* settings = GetSettingsDocumentServices().GetUserSettingsDocument();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->getChildInt(CRscEdit::kKpSection, "courseid", -1), 5);
}

// A kind that cannot number all its items in its band is not opened to be saved back in part.
TEST_F(OlderResourceEditor, ARecordWithMoreItemsThanAKindHoldsOpensNoFormAndSaysSo) {
    std::string items;
    // The bound is inclusive on purpose: it makes kMaxItems + 1 items, the smallest number that is
    // too many. The comma goes before every item but the first, to keep the JSON valid.
    for (int i = 0; i <= CRscEditProblem::kMaxItems; ++i)
        items += std::string(i ? "," : "") + R"({"item_type":3})";
    record->template_type = 256;
    record->content = R"({"zuoye":{"item_array":[)" + items + "]}}";
    CRscEdit* editor = open(256, record);
    // create() still returns an editor here; the refusal shows only in the message and in the
    // empty list of kinds.
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(vqtest::ShownMessage(), "too large");
    EXPECT_TRUE(editor->GetKinds().empty());
}

}  // namespace
