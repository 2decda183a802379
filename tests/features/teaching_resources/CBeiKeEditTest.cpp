/*
 * Exercises the pack editor as a form: which rows and kinds it offers, how documents copied from
 * another resource merge into its own, and what it sends when a pack is made or changed. The
 * fixture keeps one stored pack; handing it over in the RscInfo global makes the editor modify it,
 * and leaving it out starts a new pack. Tests then act on the editor directly, step frames, and
 * read the recorded requests, the message on screen and the stored record.
 */
#include "features/teaching_resources/older/lesson/CBeiKeEdit.h"

#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/CRscEditDoc.h"
#include "runtime/vqGlobalParams.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "tests/features/teaching_resources/OlderRscFixture.h"
#include "ui/common/CDocInfo.h"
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
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_beikename":"pack","rsc_edit_warning":"warning","lc_kp_title":"Node",)"
    R"("rsc_edit_share":"Share","beike_edit_name":"Title","rsc_edit_note":"Note","rsc_edit_revise_note":"Why",)"
    R"("beike_edit_revise":"Revise","beike_edit_contenttype":"Kinds","beike_edit_reffromrsc":"Copy"},)"
    R"("MsgStrings":{"beike_edit_empty":"beike_edit_empty","beike_modify_success":"modified",)"
    R"("beike_edit_success":"made","beike_ref_success":"copied"}})";
constexpr const char* kAdd = "/rest/hwtemplate/addtemplate.ashx";
constexpr const char* kModify = "/rest/hwtemplate/modifytemplate.ashx";
constexpr const char* kPut = "/ssp/kv/pset.ashx";

// Each path serves as both rsc and name and goes in unescaped, so it must not hold quotes or
// backslashes. No paths give an empty doclist.
std::string Docs(const std::vector<std::string>& paths) {
    std::string list;
    for (const std::string& path : paths)
        list += std::string(list.empty() ? "" : ",") + R"({"rsc":")" + path + R"(","name":")" + path + "\"}";
    return R"({"type":51,"doclist":[)" + list + "]}";
}

class PackEditor : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(launch(app, server, R"({"setting":{"KVSign":"kv-sign"}})"));
        signIn(app, vqtest::SessionUser::teacher(kMe));
        installTextTables(kTexts);
        runScene();
        for (const char* path : {kAdd, kModify, kPut, "/rest/resource/register.ashx"})
            server.on("POST", path, vqtest::jsonReply(R"({"result":0})"));
        // create() hands back an object that the autorelease pool frees after a frame, so the
        // fixture retains it until TearDown.
        record = CRscInfo::create();
        record->retain();
        record->template_id = 41;
        // 0x20000 marks a pack and 16 is the kind whose content key is jiaoan, so this makes
        // 0x20010, the value the modify test expects to be sent back.
        record->template_type = 0x20000 | 16;
        record->author = kMe;
        record->cnt_revise = 2;
        record->revise_mode = 2;
        record->course = 2;
        record->title = "Week one";
        record->content = R"({"jiaoan":)" + Docs({"D1.doc"}) + "}";
    }
    // ForceUpdate points into this fixture and the global table outlives it, so leaving it set
    // would give the next test a dangling pointer.
    void TearDown() override {
        for (const char* name : {"RscInfo", "ForceUpdate", "curlistview", "RscRef"})
            RemoveGlobalParam(name);
        record->release();
    }

    CBeiKeEdit* open(CRscInfo* modified) {
        // This empty scene goes below the editor's own, which is why close() pops twice.
        cocos2d::CCDirector::sharedDirector()->pushScene(cocos2d::CCScene::create());
        harness.step();
        if (modified)
            SetGlobalParam("RscInfo", modified);
        SetGlobalParam("ForceUpdate", &forceUpdate);
        CBeiKeEdit* editor = CBeiKeEdit::create();
        // The editor reads RscInfo while it is created, so the global can go at once and does not
        // reach a screen opened later.
        RemoveGlobalParam("RscInfo");
        return vqtest::PushInScene(editor, harness);
    }
    void close() {
        cocos2d::CCDirector::sharedDirector()->popScene();
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    // The cast is unchecked, so ask only for kinds that hold a document list; the tests use 16 and
    // 32. An unknown code gives null, which paths() turns into an empty list.
    static CLCDocList* docsOf(CBeiKeEdit* editor, int type) {
        for (CRscEditTypeBase* kind : editor->GetKinds()) {
            if (kind->GetTypeCode() == type)
                return static_cast<CRscEditDoc*>(kind)->GetDocList();
        }
        return nullptr;
    }
    static std::vector<std::string> paths(CLCDocList* list) {
        std::vector<std::string> found;
        for (int i = 0; list && i < list->GetDocumentCount(); ++i)
            found.push_back(list->GetDocument(i)->path);
        return found;
    }
    // A record as the viewer leaves it after referring parts of a resource.
    static CRscInfo* referenceWith(const std::string& content) {
        CRscInfo* reference = CRscInfo::create();
        reference->content = content;
        return reference;
    }
    void send(CBeiKeEdit* editor) {
        editor->OnSendButton(nullptr, cocos2d::ui::TOUCH_EVENT_ENDED);
        harness.step();
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqtest::RecordingOlderScreens screens;
    CRscInfo* record = nullptr;
    bool forceUpdate = false;
};

// A new pack opens on kind 32 with revise mode 1. The stored pack opens on 16, the one kind its
// type and content hold, with its own mode 2, and has two more rows: an untitled first one and the
// "Why" note.
TEST_F(PackEditor, TheFormOffersTheSixKindsAndTheReviseModeOfThePack) {
    struct Case {
        const char* name;
        bool modify;
        int author;
        std::vector<std::string> captions;  // the rows before the kinds
        std::vector<int> kinds;             // the kind switch, the selected one negated
        int reviseMode;
    } cases[] = {
        {"new",
         false,
         kMe,
         {"Node", "Share", "Revise", "Title", "Note", "Kinds", ""},
         {16, 128, -32, 64, 0x4000, 256},
         1},
        {"another's",
         true,
         kOther,
         {"", "Node", "Share", "Revise", "Title", "Note", "Why", "Kinds", ""},
         {-16, 128, 32, 64, 0x4000, 256},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->author = c.author;
        CBeiKeEdit* editor = open(c.modify ? record : nullptr);
        ASSERT_NE(editor, nullptr);
        std::vector<std::string> captions;
        // GetNodeAt gives null past the end, which ends the loop. Controls with a layoutOrder
        // other than 0 are left out of the captions.
        for (int i = 0; cocos2d::CCNode* node = editor->GetList()->GetNodeAt(i); ++i) {
            CLCBase* control = CLCBase::AsControl(node);
            if (control && control->layoutOrder == 0)
                captions.push_back(control->caption);
        }
        EXPECT_EQ(captions, c.captions);
        std::vector<int> kinds;
        for (int i = 0; i < editor->GetTypeSwitches()->GetItemCount(); ++i) {
            const int value = editor->GetTypeSwitches()->GetItemValue(i);
            // The minus sign marks the selected kind and also makes it the smallest entry, which
            // the check of shown kinds uses: for a new pack the smallest is -32, so only kind 32
            // may show.
            kinds.push_back(editor->GetTypeSwitches()->GetItem(i)->selected ? -value : value);
        }
        EXPECT_EQ(kinds, c.kinds);
        CLCSwitchs* revise = editor->GetReviseSwitch();
        EXPECT_EQ(revise->GetItemValue(revise->GetSelectedIndex()), c.reviseMode);
        // Only the selected kind shows.
        for (CRscEditTypeBase* kind : editor->GetKinds())
            EXPECT_EQ(kind->IsShown(), -kind->GetTypeCode() == *std::min_element(kinds.begin(), kinds.end()))
                << kind->GetTypeCode();
        EXPECT_EQ(editor->OnShareChanging(CLCSwitchs::kEventChanging, nullptr, nullptr, nullptr), c.modify)
            << "another's pack keeps its scope without the power at the root";
        close();
    }
}

// Copying from a resource adds after the pack's own documents, once each and up to the kind's limit; kinds
// a pack does not hold are not copied.
TEST_F(PackEditor, CopyingFromAResourceKeepsThePacksOwnDocuments) {
    // d1.DOC equals D1.doc when case is ignored, so just D2.doc is added. Nine own documents leave
    // room for one under the limit of ten, so B1 goes in and B2 is dropped, and the load still
    // counts as done. The last two cases load nothing and leave the own list as it was.
    struct Case {
        const char* name;
        std::vector<std::string> own;
        std::string reference;
        bool loaded;
        std::vector<std::string> plans;
    } cases[] = {
        {"added after",
         {"D1.doc"},
         R"({"jiaoan":)" + Docs({"d1.DOC", "D2.doc"}) + "}",
         true,
         {"D1.doc", "D2.doc"}},
        {"up to the limit",
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9"},
         R"({"jiaoan":)" + Docs({"B1", "B2"}) + "}",
         true,
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "B1"}},
        {"a kind the pack has not", {"D1.doc"}, R"({"weike":{"type":53}})", false, {"D1.doc"}},
        {"not JSON", {"D1.doc"}, "{oops", false, {"D1.doc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->content = R"({"jiaoan":)" + Docs(c.own) + "}";
        CBeiKeEdit* editor = open(record);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->LoadReference(referenceWith(c.reference)), c.loaded);
        EXPECT_EQ(paths(docsOf(editor, 16)), c.plans);
        close();
    }
}

TEST_F(PackEditor, ACopiedResourceComesBackFromTheCentreIntoTheKinds) {
    CBeiKeEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    editor->OnReferenceEvent(2001, nullptr, nullptr, nullptr);
    ASSERT_TRUE(harness.stepUntil([] { return vqtest::RecordingOlderScreens::top() != nullptr; }));
    vqtest::RecordingOlderScreen* centre = vqtest::RecordingOlderScreens::top();
    EXPECT_EQ(centre->name, "centre");
    ASSERT_NE(centre->param("RscSaveSection"), nullptr);
    EXPECT_EQ(*static_cast<std::string*>(centre->param("RscSaveSection")), "rsc.edit.kp");
    // The editor lends the centre a record through RscRef. The test writes the content into that
    // same object, as the viewer would, and the editor picks it up once the centre is popped.
    auto* reference = static_cast<CRscInfo*>(centre->param("RscRef"));
    ASSERT_NE(reference, nullptr);
    reference->content = R"({"kejian":)" + Docs({"S1.ppt"}) + "}";
    cocos2d::CCDirector::sharedDirector()->popScene();
    harness.step();
    EXPECT_EQ(paths(docsOf(editor, 32)), std::vector<std::string>{"S1.ppt"});
    EXPECT_EQ(vqtest::ShownMessage(), "copied");
    EXPECT_EQ(GetGlobalParam("RscRef"), nullptr);
    EXPECT_EQ(editor->GetReference(), nullptr);
}

TEST_F(PackEditor, ANewPackOfSlidesOnlyIsSentAsAPackWithItsReviseMode) {
    CBeiKeEdit* editor = open(nullptr);
    ASSERT_NE(editor, nullptr);
    editor->GetKpPicker()->LevelId(0) = 2;
    send(editor);
    EXPECT_EQ(vqtest::ShownMessage(), "beike_edit_empty");
    // Clears the message of the refused send, so that the wait for "made" sees what the second
    // send shows.
    harness.tap(cocos2d::CCPoint(10, 10));
    harness.step();
    ASSERT_TRUE(editor->LoadReference(referenceWith(R"({"kejian":)" + Docs({"S1.ppt"}) + "}")));
    editor->GetTitleEdit()->SetPlainText("Slides");
    send(editor);
    ASSERT_TRUE(harness.stepUntil([&] { return vqtest::ShownMessage() == "made"; }));
    ASSERT_EQ(server.requestsTo(kAdd).size(), 1u);
    const vqtest::RecordedRequest sent = server.requestsTo(kAdd)[0];
    // 32 for the slides plus 0x20000 for the pack, without 16, because no plan was added.
    EXPECT_EQ(sent.formValue("template_type"), std::to_string(0x20020));
    vqJson summary;
    ASSERT_TRUE(summary.parse(sent.formValue("summary").c_str()));
    EXPECT_EQ(summary.getInt("revise_mode", 0), 1);
    EXPECT_TRUE(server.requestsTo(kPut).empty()) << "a new pack has no earlier state";
}

TEST_F(PackEditor, AModifiedPackStoresItsRevisionAndStaysAPack) {
    CBeiKeEdit* editor = open(record);
    ASSERT_NE(editor, nullptr);
    editor->GetReviseNoteEdit()->SetPlainText("new plan");
    send(editor);
    // The revision count rises from 2 to 3 when the save has gone through, while the earlier state
    // is stored under the old count, hence rsc_his_41_2.
    ASSERT_TRUE(harness.stepUntil([&] { return record->cnt_revise == 3; }));
    ASSERT_EQ(server.requestsTo(kPut).size(), 1u);
    EXPECT_EQ(server.requestsTo(kPut)[0].queryValue("key"), "rsc_his_41_2");
    ASSERT_EQ(server.requestsTo(kModify).size(), 1u);
    EXPECT_EQ(server.requestsTo(kModify)[0].formValue("template_type"), std::to_string(0x20010));
    // The editor writes back into the record it was given, so the caller's own object shows the
    // new state without a fresh load.
    EXPECT_EQ(record->template_type, 0x20010);
    EXPECT_EQ(record->revise_mode, 2);
    EXPECT_TRUE(record->changed);
    EXPECT_EQ(vqtest::ShownMessage(), "modified");
}

}  // namespace
