/*
 * Opens the resource editor in a signed-in test session, fills in its form, saves, and checks both
 * what the user is told and what reaches the fake server. The editor takes its input from named
 * global parameters, which the opening helper sets before creation and removes again straight
 * after it. A form fault shows its message within the click, while a save that sends requests has
 * to be stepped until a message stands and the waiting dialog is gone. The fixture holds the
 * records and the variables whose addresses those parameters carry, so they outlive the editor.
 * The sharing-scope rules are checked directly, without a screen.
 */
#include "features/teaching_resources/edit/vqNewRscEditScene.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/CSchoolInfo.h"
#include "app/uploads/vqUploadBatchProvider.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"
#include "features/teaching_resources/edit/vqRscShareScope.h"
#include "features/teaching_resources/home/vqRscSavedNode.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/layers/CTouchClearMsg.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCCheckButton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 7001;
// The fault texts differ from one another, so a message tells which check stopped the save. The
// two success texts take the resource word: "%s published" with "resource" becomes "resource
// published".
constexpr const char* kTexts =
    R"({"RscStrings":{"rsc_show_rscname":"resource","labeltxt_common_national":"Nation",
  "common_province":"Province","common_city":"City","common_county":"County","common_school":"School",
  "rsc_private":"Me"},"MsgStrings":{"test_edit_nokp":"no node","rsc_edit_empty":"empty",
  "rsc_edit_content_empty":"part empty","rsc_edit_revise_empty":"no note","msg_uploadingrscfail":"upload failed",
  "rsc_edit_success":"%s published","rsc_modify_success":"%s changed"}})";
// Pasted unquoted as the value of "jiaoan", so it has to stay a complete JSON object.
constexpr const char* kPlanDocs = R"({"type":51,"doclist":[{"rsc":"d/Plan.doc","name":"plan.doc"}]})";
constexpr const char* kVideo = R"({"type":30,"rsc":"v/one.mp4","w":640,"h":360,"d":60000})";

// One entry of an "item_array". Its item_context is JSON held inside a JSON string, hence the
// escaped quotes. The text is pasted in as it is, so it must contain no quote or backslash. An
// empty text gives a question that is there but not filled in.
std::string Question(const char* text) {
    return std::string(R"({"item_type":3,"item_context":"{\"list\":[{\"type\":10,\"content\":\")") + text +
           R"(\"}]}"})";
}

// The harness, dialogs and session used below come from the base class. gtest makes a new fixture
// object for each test, so the recorded requests, the records and forceUpdate start afresh.
class ResourceEditor : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("POST", "/rest/resource/register.ashx", Json(R"({"result":0})"));
        server.on("POST", "/rest/hwtemplate/addtemplate.ashx", Json(R"({"result":0,"msg":"ok"})"));
        // The editor stores this msg as the record's new revise_time. The correction's reply below
        // holds a word instead, which leaves the time as it was.
        server.on("POST", "/rest/hwtemplate/modifytemplate.ashx",
                  Json(R"({"result":0,"msg":"1767225600123"})"));
        server.on("POST", "/rest/hwtemplate/foolish/revise", Json(R"({"result":0,"msg":"done"})"));
        // An ASSERT that fails in a called function leaves just that function. The wrapper passes
        // the failure on, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::teacher(kMe), kTexts));
    }
    void TearDown() override {
        for (CNewRscInfo* record : records)
            record->release();
    }
    static vqtest::CannedReply Json(const std::string& body) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        reply.body = body;
        return reply;
    }
    // The record is retained here, so it survives the frames a test steps through, and TearDown
    // gives that reference back. The type is a set of bits: 256 | 16 makes a record of two kinds.
    // The revise_time of 77 is a marker that shows later whether a save replaced it.
    CNewRscInfo* Record(int type, const std::string& content) {
        CNewRscInfo* record = CNewRscInfo::create();
        record->retain();
        records.push_back(record);
        record->template_id = 41;
        record->node_id = 9;
        record->template_type = type;
        record->course = 3;
        record->book_version = 5;
        record->title = "Fractions";
        record->content = content;
        record->revise_time = 77;
        return record;
    }
    // Returns null when the editor refuses to be made. The limit and the reload flag go in as
    // addresses of fixture members, so what the editor writes through them can be read after the
    // save.
    vqNewRscEditScene* Open(CNewRscInfo* record, bool findError = false) {
        SetGlobalParam("LimitType", &limit);
        SetGlobalParam("ForceUpdate", &forceUpdate);
        if (record)
            SetGlobalParam("RscInfo", record);
        // Here the pointer itself is the value 1, unlike the addresses set above, and must not be
        // dereferenced.
        if (findError)
            SetGlobalParam("RscIsFindError", reinterpret_cast<void*>(intptr_t{1}));
        vqNewRscEditScene* editor = vqNewRscEditScene::create();
        // Done before the null check, so a refused editor leaves no parameters behind either.
        for (const char* name : {"LimitType", "ForceUpdate", "RscInfo", "RscIsFindError"})
            RemoveGlobalParam(name);
        if (!editor)
            return nullptr;
        cocos2d::CCScene* scene = cocos2d::CCScene::create();
        scene->addChild(editor);
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        // pushScene just queues the scene; the director makes it the running one on the next
        // frame.
        harness.step();
        return editor;
    }
    // A new resource on a remembered node with one lesson plan from the library.
    vqNewRscEditScene* OpenNewWithPlan() {
        // A new resource has no record to take its node from, so course 3 and version 5 come from
        // the remembered section, with -1 for the levels not chosen. Without a course the save
        // would stop at "no node".
        vqRscSavedNode::Write(vqNewRscEditScene::kRememberSection, {3, 5, -1, -1, -1});
        vqNewRscEditScene* editor = Open(nullptr);
        if (editor) {
            // The cast is unchecked and rests on kind 16 being edited by a CNewRscEditDoc. The
            // false marks a document that is already in the library, while true stands for a local
            // file still to be uploaded.
            static_cast<CNewRscEditDoc*>(editor->GetKind(16))
                ->GetDocList()
                ->AddDocument(false, "d/plan.doc", "plan.doc");
            editor->GetTitleEdit()->SetText("Fractions");
        }
        return editor;
    }
    void Save(vqNewRscEditScene* editor) { editor->OnSaveClicked(2001, nullptr, nullptr, nullptr); }
    // Looks through the direct children of the running scene and takes the first message box. An
    // empty result means that no box is shown, or one without text.
    std::string Message() {
        cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
        cocos2d::CCArray* children = running ? running->getChildren() : nullptr;
        for (unsigned i = 0; children && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<CTouchClearMsg*>(children->objectAtIndex(i)))
                return box->GetText();
        }
        return "";
    }
    bool WaitForMessage() {
        return harness.stepUntil([&] { return !Message().empty() && !dialogs.waitingShown; });
    }
    // Keeps the order in which the fields were sent, so a comparison covers their order as well as
    // their presence.
    static std::vector<std::string> Names(const vqtest::RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& field : request.form)
            names.push_back(field.first);
        return names;
    }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqUploadBatchProvider uploads;
    // Built from the member above, so it has to be declared after it. Members are destroyed in
    // reverse order, which ends the registration before the provider goes.
    vqtest::ScopedService<vqUploadBatchServices> uploadsRegistered{uploads};
    std::vector<CNewRscInfo*> records;
    int limit = CNewRscInfo::kAllCreatableKinds;
    // Becomes 1 when a new resource was added. A modification leaves it at 0 and sets reload on
    // its record instead.
    char forceUpdate = 0;
};

TEST_F(ResourceEditor, OpensOnlyWithTheKindsItMayMake) {
    // None of the named parameters is set yet, and the answer to that is null, not an empty
    // editor.
    EXPECT_EQ(vqNewRscEditScene::create(), nullptr);
    // The content names the part of kind 256 first, yet 16 is the kind shown: the order of the
    // JSON members does not decide.
    vqNewRscEditScene* editor =
        Open(Record(256 | 16, std::string(R"({"zuoye":{"item_array":[)") + Question("q") + R"(]},"jiaoan":)" +
                                  kPlanDocs + "}"));
    ASSERT_NE(editor, nullptr);
    // The first kind with content is shown, its tab checked and the others not.
    EXPECT_EQ(editor->GetCurrentKind(), 16);
    EXPECT_TRUE(editor->GetTab(16)->checked);
    EXPECT_FALSE(editor->GetTab(256)->checked);
    EXPECT_NE(editor->GetReviseEdit(), nullptr);
    EXPECT_EQ(editor->GetTitleEdit()->GetText(), std::string("Fractions"));
    editor->OnTabClicked(2001, nullptr, nullptr, reinterpret_cast<void*>(intptr_t{256}));
    EXPECT_EQ(editor->GetCurrentKind(), 256);
    // A second click on the shown tab must leave it checked and not switch it off.
    editor->OnTabClicked(2001, nullptr, nullptr, reinterpret_cast<void*>(intptr_t{256}));
    EXPECT_TRUE(editor->GetTab(256)->checked);
}

// The cases follow the order of the checks. The first one lacks both a node and content and is
// told of the node alone. The third has a revision note, so the unfilled question is its sole
// fault, and the last lacks nothing but the note.
TEST_F(ResourceEditor, SavingStopsAtTheFirstFaultOfTheFormAndKeepsIt) {
    struct Case {
        const char* what;
        bool course;
        std::string content;  // of the record modified; empty: a new resource
        const char* revise;
        const char* message;
    } cases[] = {
        {"no textbook node", false, "", "", "no node"},
        {"nothing in any kind", true, "", "", "empty"},
        {"an empty question beside a plan", true,
         std::string(R"({"jiaoan":)") + kPlanDocs + R"(,"yuxi":{"item_array":[)" + Question("") + "]}}", "x",
         "part empty"},
        {"no revision note", true, std::string(R"({"jiaoan":)") + kPlanDocs + "}", "", "no note"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because the setting would otherwise carry over from the case
        // before.
        vqRscSavedNode::Write(vqNewRscEditScene::kRememberSection, {c.course ? 3 : -1, -1, -1, -1, -1});
        CNewRscInfo* record = c.content.empty() ? nullptr : Record(16 | 128, c.content);
        vqNewRscEditScene* editor = Open(record);
        ASSERT_NE(editor, nullptr);
        if (editor->GetReviseEdit())
            editor->GetReviseEdit()->SetText(c.revise);
        Save(editor);
        EXPECT_EQ(Message(), c.message);
        // The message box is a child of the popped scene, so the next case cannot read the old
        // text.
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
    EXPECT_TRUE(server.requestsTo("/rest/hwtemplate/addtemplate.ashx").empty());
    EXPECT_TRUE(server.requestsTo("/rest/hwtemplate/modifytemplate.ashx").empty());
}

TEST_F(ResourceEditor, ANewResourceRegistersItsDocumentsThenIsAddedAndTheHomeReloads) {
    vqNewRscEditScene* editor = OpenNewWithPlan();
    ASSERT_NE(editor, nullptr);
    Save(editor);
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(Message(), "resource published");
    const auto registered = server.requestsTo("/rest/resource/register.ashx");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].formValue("res_id"), "d/plan.doc");
    const auto added = server.requestsTo("/rest/hwtemplate/addtemplate.ashx");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(Names(added[0]),
              (std::vector<std::string>{"course", "book_version", "template_type", "template_sub_type",
                                        "title", "tag_open", "summary", "content"}));
    // The limit allows many kinds, but the type sent names the one that has content.
    EXPECT_EQ(added[0].formValue("template_type"), "16");
    EXPECT_EQ(added[0].formValue("title"), "Fractions");
    EXPECT_EQ(added[0].formValue("summary"), "{}");
    vqJson content;
    ASSERT_TRUE(content.parse(added[0].formValue("content").c_str()));
    EXPECT_NE(content.getObject("jiaoan", false), nullptr);
    EXPECT_EQ(forceUpdate, 1);
}

TEST_F(ResourceEditor, EachModeSendsItsRequestAndAModificationUpdatesTheRecord) {
    // Both kinds are filled, so the type sent is 256 + 512 = 768.
    const std::string both = std::string(R"({"zuoye":{"item_array":[)") + Question("q") +
                             R"(]},"weike":{"video":)" + kVideo + R"(,"item_array":[)" + Question("w") +
                             "]}}";
    struct Case {
        const char* what;
        bool findError;
        const char* path;
        std::vector<std::string> tail;  // the fields after "content"
    } cases[] = {
        {"modification",
         false,
         "/rest/hwtemplate/modifytemplate.ashx",
         {"revise_note", "client_ver", "node_id"}},
        {"correction", true, "/rest/hwtemplate/foolish/revise", {"template_id"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNewRscInfo* record = Record(256 | 512, both);
        vqNewRscEditScene* editor = Open(record, c.findError);
        ASSERT_NE(editor, nullptr);
        // A correction goes through with an empty note, where a modification would stop at "no
        // note".
        editor->GetReviseEdit()->SetText(c.findError ? "" : "fixed a typo");
        forceUpdate = 0;
        Save(editor);
        ASSERT_TRUE(WaitForMessage());
        const auto sent = server.requestsTo(c.path);
        // The server keeps the requests of both cases, but each case has a path of its own, so one
        // is the right count both times.
        ASSERT_EQ(sent.size(), 1u) << Message();
        // A modification names its record in the URL's query, a correction in the last form field.
        if (!c.findError) {
            EXPECT_EQ(sent[0].queryValue("template_id"), "41");
        }
        std::vector<std::string> names = Names(sent[0]);
        // No documents: nothing to register; the micro-lesson's video is the resource's.
        EXPECT_TRUE(server.requestsTo("/rest/resource/register.ashx").empty());
        EXPECT_EQ(sent[0].formValue("video_id"), "v/one.mp4");
        vqJson summary;
        ASSERT_TRUE(summary.parse(sent[0].formValue("summary").c_str()));
        EXPECT_STREQ(summary.getChildString("video", "rsc", ""), "v/one.mp4");
        // Guards the next line, which would step back past the first name if fewer fields were
        // sent.
        ASSERT_GE(names.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(c.tail.size()), names.end()),
                  c.tail);
        EXPECT_EQ(sent[0].formValue("template_type"), "768");
        EXPECT_EQ(record->cnt_revise, 1);
        EXPECT_EQ(record->revise_user_id, kMe);
        // The correction's reply holds no time: the record keeps its own.
        EXPECT_EQ(record->revise_time, c.findError ? 77 : 1767225600123);
        EXPECT_TRUE(record->reload);
        EXPECT_EQ(forceUpdate, 0);
        cocos2d::CCDirector::sharedDirector()->popScene();
        harness.step();
    }
}

TEST_F(ResourceEditor, AFileThatCannotBeUploadedStopsTheSaveAndSaysSo) {
    vqNewRscEditScene* editor = OpenNewWithPlan();
    ASSERT_NE(editor, nullptr);
    static_cast<CNewRscEditDoc*>(editor->GetKind(16))
        ->GetDocList()
        ->AddDocument(true, "/nowhere/gone.doc", "gone.doc");
    Save(editor);
    EXPECT_EQ(Message(), "upload failed");
    // The library document is not registered either: the refused file stops the save before the
    // first request. Both documents stay in the form.
    EXPECT_TRUE(server.requestsTo("/rest/resource/register.ashx").empty());
    EXPECT_TRUE(server.requestsTo("/rest/hwtemplate/addtemplate.ashx").empty());
    EXPECT_EQ(static_cast<CNewRscEditDoc*>(editor->GetKind(16))->GetDocList()->GetDocumentCount(), 2);
}

TEST_F(ResourceEditor, TheSharingScopeFollowsThePowersAndIsNotWidenedUnasked) {
    auto* school = new CSchoolInfo(nullptr);
    CAreaInfo* city = session.addArea(20, 2, "City");
    using Power = vqtest::FakeSessionData::Power;
    // selected is an index into offered, not a scope value. For the copy, share 6 stands at index
    // 1 of {5, 6, 4}. Its root_id of 12 also takes 3 off the list that the same manager gets
    // otherwise. Where the current share is not offered, nothing is selected and the share is
    // submitted unchanged, as with 1 on the school resource.
    struct Case {
        const char* what;
        bool hasPower;
        Power power;
        bool school;
        int share;
        int rootId;
        std::vector<int> offered;
        int selected;  // -1: none
        int sent;
    } cases[] = {
        {"a school's teacher", false, {}, true, 3, 0, {3, 5, 6, 7, 1, 4}, 0, 3},
        {"no school", false, {}, false, 3, 0, {4}, -1, 3},
        {"a city's manager", true, {{20}, {}}, false, 3, 0, {3, 5, 6, 4}, 0, 3},
        {"a city's manager on a school resource", true, {{20}, {}}, false, 1, 0, {3, 5, 6, 4}, -1, 1},
        {"a city's manager on a copy", true, {{20}, {}}, false, 6, 12, {5, 6, 4}, 1, 6},
        {"organisation grants", true, {{}, {501}}, false, 4, 0, {3, 5, 6, 7, 1, 4}, 5, 4},
        {"a power that resolves to nothing", true, {{}, {}}, false, 3, 0, {}, -1, 3},
        {"an area that is not known", true, {{99}, {}}, false, 3, 0, {}, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.powers.clear();
        if (c.hasPower)
            session.powers[vqRscShareScope::kLibraryApp] = c.power;
        session.school = c.school ? school : nullptr;
        CNewRscInfo* record = Record(16, "{}");
        record->tag_open = c.share;
        record->root_id = c.rootId;
        const std::vector<vqRscShareScope::Item> items = vqRscShareScope::Offered(c.share, record);
        std::vector<int> values;
        int selected = -1;
        for (size_t i = 0; i < items.size(); ++i) {
            values.push_back(items[i].value);
            if (items[i].selected)
                selected = static_cast<int>(i);
        }
        EXPECT_EQ(values, c.offered);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(vqRscShareScope::Submitted(items, c.share), c.sent);
    }
    // Cleared before the release, so the session does not keep a pointer to a freed school.
    session.school = nullptr;
    school->release();
    (void)city;
}

}  // namespace
