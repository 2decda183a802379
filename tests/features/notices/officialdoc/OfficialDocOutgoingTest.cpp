#include "features/notices/officialdoc/vqOfficialDocOutgoing.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "runtime/vqEventIds.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/scene/vqPickerNode.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/content/CLCEdit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::FakeOfficialDocService;
using Detail = vqOfficialDocDetailScene;

constexpr const char* kOneAttachment = R"({"list":[{"type":51,"doclist":[{"path":"rsc://a1","name":"a.pdf"}]}]})";

vqOfficialDocScope Receiver(int id, int mode, std::string name = "") {
    vqOfficialDocScope scope;
    scope.scopeId = id;
    scope.scopeMode = mode;
    scope.name = std::move(name);
    return scope;
}

std::shared_ptr<vqOfficialDocInfo> Received() {
    auto doc = std::make_shared<vqOfficialDocInfo>();
    doc->listKind = vqOfficialDocInfo::kReceived;
    doc->docId = 70;
    doc->scopeMode = vqOfficialDocScope::kBureau;
    doc->standAreaId = 440100;
    doc->title = "Winter term";
    doc->cont = R"({"list":[{"type":10,"content":"Body"},{"type":30,"rsc":"v1","local":"/home/me/v.mp4"}]})";
    doc->attach = kOneAttachment;
    doc->scope = {Receiver(440106, 1)};
    return doc;
}

class OfficialDocOutgoing : public vqtest::OfficialDocFixture {
protected:
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();

    Detail* open(std::shared_ptr<vqOfficialDocInfo> doc, int mode) {
        cocos2d::CCScene* made = Detail::scene(std::move(doc), false, nullptr, mode);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.steps(2);
        return dynamic_cast<Detail*>(made->getUserObject());
    }
    Detail* running() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        return top ? dynamic_cast<Detail*>(top->getUserObject()) : nullptr;
    }
    // The picker's items under a node, as the picker asks for them.
    std::vector<vqPickerObject*> items(Detail* detail, int level, int id) {
        cocos2d::CCArray* out = cocos2d::CCArray::create();
        detail->loadItems(nullptr, level, id, out);
        std::vector<vqPickerObject*> found;
        for (unsigned i = 0; i < out->count(); ++i)
            found.push_back(static_cast<vqPickerObject*>(out->objectAtIndex(i)));
        return found;
    }
};

TEST_F(OfficialDocOutgoing, SendChecksInOrder) {
    struct Case {
        const char* name;
        int mode;
        std::vector<vqOfficialDocScope> scope;
        std::string attach;
        std::vector<vqOfficialDocScope> initial;
        const char* message;
    };
    const Case cases[] = {
        {"no receivers", Detail::kForward, {}, "", {}, "@msg_officialdoc_edit_noreceiver"},
        {"no attachment", Detail::kPreview, {Receiver(5, 2)}, "", {}, "@msg_officialdoc_edit_needattach"},
        {"an empty attachment list",
         Detail::kForward,
         {Receiver(5, 2)},
         R"({"list":[]})",
         {},
         "@msg_officialdoc_edit_needattach"},
        {"a transfer without readers",
         Detail::kTransfer,
         {Receiver(5, 2)},
         kOneAttachment,
         {},
         "@msg_officialdoc_detail_nonewtransferuser"},
        {"a transfer supplement without new readers",
         Detail::kTransferSupplement,
         {Receiver(7, 4)},
         kOneAttachment,
         {Receiver(7, 4)},
         "@msg_officialdoc_detail_nonewtransferuser"},
        {"a forward supplement without new institutions",
         Detail::kForwardSupplement,
         {Receiver(5, 2)},
         kOneAttachment,
         {Receiver(5, 2)},
         "@msg_officialdoc_detail_nonewforwarduser"},
        {"a forward", Detail::kForward, {Receiver(5, 2)}, kOneAttachment, {}, nullptr},
        {"a transfer", Detail::kTransfer, {Receiver(7, 4)}, kOneAttachment, {}, nullptr},
        {"a supplement with a new reader",
         Detail::kTransferSupplement,
         {Receiver(7, 4), Receiver(8, 4)},
         kOneAttachment,
         {Receiver(7, 4)},
         nullptr},
    };
    for (const Case& c : cases) {
        vqOfficialDocInfo doc;
        doc.scope = c.scope;
        doc.attach = c.attach;
        const char* message = vqOfficialDocOutgoing::SendCheck(c.mode, doc, c.initial);
        EXPECT_EQ(message ? std::string(message) : "sent", c.message ? std::string(c.message) : "sent") << c.name;
    }
}

TEST_F(OfficialDocOutgoing, AForwardNeedsAGroupAndATransferNeedsMembers) {
    const char* message = nullptr;
    EXPECT_FALSE(vqOfficialDocOutgoing::PrepareForward(store, *Received(), nullptr, &message));
    EXPECT_STREQ(message, "@msg_officialdoc_noforwarder");
    EXPECT_FALSE(vqOfficialDocOutgoing::PrepareTransfer(store, *Received(), &message));
    EXPECT_STREQ(message, "@msg_officialdoc_notransfer");

    store.groups = {Receiver(880, 3, "Group")};
    store.instId = 440106;
    const std::string note = "Please act on this";
    ASSERT_TRUE(vqOfficialDocOutgoing::PrepareForward(store, *Received(), &note, &message));
    EXPECT_EQ(store.current.refDocId, 70);
    EXPECT_EQ(store.current.standAreaId, 440106);
    EXPECT_TRUE(store.current.scope.empty());
    EXPECT_EQ(store.current.title, "Winter term");
    EXPECT_EQ(store.current.attach, kOneAttachment);
    EXPECT_EQ(store.current.tag, note);
    EXPECT_EQ(store.current.prefix, "[Fwd+] ");
    EXPECT_EQ(store.current.listKind, vqOfficialDocInfo::kDraft);

    store.members = {Receiver(1003, 4, "Zhao")};
    ASSERT_TRUE(vqOfficialDocOutgoing::PrepareTransfer(store, *Received(), &message));
    EXPECT_EQ(store.current.docId, 70) << "a transfer keeps the received document's id";
    EXPECT_EQ(store.current.prefix, "[Passed on] ");
}

TEST_F(OfficialDocOutgoing, TheCreateBodyNamesInstitutionsByKindAndNoPathOfThisMachine) {
    vqOfficialDocInfo doc = *Received();
    doc.refDocId = 70;
    doc.scope = {Receiver(1, 1), Receiver(2, 2), Receiver(3, 3), Receiver(9, 7), Receiver(1003, 4)};
    vqJson body;
    vqOfficialDocOutgoing::CreateBody(doc, true, body);
    std::string text;
    body.toString(&text);
    EXPECT_EQ(body.getInt("ref_doc_id", -1), 70);
    EXPECT_EQ(text.find("/home/me"), std::string::npos);
    vqJson content;
    ASSERT_TRUE(content.parse(body.getString("content", "")));
    EXPECT_STREQ(content.getString("attach", ""), kOneAttachment);
    EXPECT_NE(std::string(content.getString("cont", "")).find("\"rsc\":\"v1\""), std::string::npos);
    const std::vector<vqJsonNode*>* receivers = body.getArray("dest_insts");
    ASSERT_NE(receivers, nullptr);
    std::vector<std::pair<int, int>> sent;
    for (vqJsonNode* node : *receivers)
        sent.push_back({node->getObject()->getInt("id", 0), node->getObject()->getInt("type", 0)});
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}}))
        << "users and receivers of an unknown kind stay out";

    vqJson preview;
    vqOfficialDocOutgoing::CreateBody(doc, false, preview);
    EXPECT_EQ(preview.getInt("ref_doc_id", -1), 0);
}

TEST_F(OfficialDocOutgoing, PickerItemsStandForOneCandidateEach) {
    store.bureaus = {Receiver(5, 1, "Small id bureau"), Receiver(31, 1, "Bureau 31")};
    store.groups = {Receiver(31, 3, "Group 31")};
    store.schools = {Receiver(2, 2, "School 2")};
    auto forward = std::make_shared<vqOfficialDocInfo>();
    forward->attach = kOneAttachment;
    Detail* detail = open(forward, Detail::kForward);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->OpenReceiverPicker());
    harness.steps(2);
    ASSERT_EQ(items(detail, 0, 0).size(), 3u);
    const std::vector<vqPickerObject*> bureaus = items(detail, 1, 1);
    const std::vector<vqPickerObject*> groups = items(detail, 1, 2);
    const std::vector<vqPickerObject*> schools = items(detail, 1, 4);
    ASSERT_EQ(bureaus.size(), 2u);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(schools.size(), 1u);
    for (int folder : {1, 2, 4})
        EXPECT_NE(bureaus[0]->id, folder) << "a candidate's item id is never a folder's";
    EXPECT_NE(bureaus[1]->id, groups[0]->id) << "a group and a bureau of the same id are two items";

    detail->onSelected(nullptr, {bureaus[0]->id, groups[0]->id, 4, schools[0]->id});
    ASSERT_EQ(forward->scope.size(), 3u) << "a folder and its entry give the entry once";
    EXPECT_EQ(forward->scope[0].scopeId, 5);
    EXPECT_EQ(forward->scope[0].scopeMode, 1);
    EXPECT_EQ(forward->scope[1].scopeMode, 3);
    EXPECT_EQ(forward->scope[2].scopeId, 2);
    harness.director().popScene();
    harness.steps(2);
}

TEST_F(OfficialDocOutgoing, AForwardIsSentOnceAndItsSuccessClosesBothScenes) {
    store.groups = {Receiver(880, 3, "Group")};
    store.instId = 440106;
    Detail* viewed = open(Received(), Detail::kView);
    ASSERT_NE(viewed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    click(viewed->GetActionPanel()->FindByName("Button_81"));
    harness.steps(2);
    Detail* forward = running();
    ASSERT_NE(forward, nullptr);
    ASSERT_NE(forward, viewed);
    EXPECT_EQ(forward->GetMode(), Detail::kForward);
    forward->onSelected(nullptr, {2});
    docs.hold(FakeOfficialDocService::kCreate, true);
    EXPECT_TRUE(forward->Send());
    EXPECT_FALSE(forward->Send()) << "a second tap while sending sends nothing";
    ASSERT_TRUE(harness.stepUntil([&] { return docs.requestsTo(FakeOfficialDocService::kCreate).size() == 1; }));
    docs.hold(FakeOfficialDocService::kCreate, false);
    server.release();
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.boxes.empty() &&
                                               dialogs.boxTexts().back() == "@msg_officialdoc_detail_sendsuccess"; }));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kCreate).size(), 1u);
    vqJson body;
    ASSERT_TRUE(body.parse(docs.requestsTo(FakeOfficialDocService::kCreate)[0].body.c_str()));
    EXPECT_EQ(body.getInt("ref_doc_id", 0), 70);
    ASSERT_EQ(body.getArray("dest_insts")->size(), 1u);
    dialogs.press(vqAnswers::kOk);
    harness.steps(3);
    EXPECT_EQ(running(), nullptr) << "the forward and the viewed document both closed";
}

// A forward takes files picked for it as new rows marked to upload, and its attachments can be deleted;
// the document's attachment list follows every change. A viewed document takes none.
TEST_F(OfficialDocOutgoing, AForwardAddsPickedFilesAndDeletesAttachments) {
    store.groups = {Receiver(880, 3, "Group")};
    std::shared_ptr<vqOfficialDocInfo> received = Received();
    received->attach = R"({"list":[{"type":51,"doclist":[{"rsc":"rsc://a1","name":"a.pdf"}]}]})";
    Detail* viewed = open(received, Detail::kView);
    ASSERT_NE(viewed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    EXPECT_FALSE(viewed->AttachPickedFile("imfile/plan.pdf", "plan.pdf"));
    click(viewed->GetActionPanel()->FindByName("Button_81"));
    harness.steps(2);
    Detail* forward = running();
    ASSERT_NE(forward, viewed);
    ASSERT_EQ(forward->GetAttachmentRows()->count(), 1u);
    EXPECT_NE(named("Button_21"), nullptr) << "the upload button";

    ASSERT_TRUE(forward->AttachPickedFile("imfile/plan.pdf", "plan.pdf"));
    EXPECT_FALSE(forward->AttachPickedFile("imfile/plan.pdf", "plan.pdf")) << "a file is attached once";
    ASSERT_EQ(forward->GetAttachmentRows()->count(), 2u);
    vqJson attach;
    ASSERT_TRUE(attach.parse(forward->GetDocument()->attach.c_str()));
    ASSERT_EQ(attach.getArray("list")->size(), 2u);

    // Deleting the received attachment leaves the picked file, still to upload.
    auto* first = static_cast<CLCBase*>(forward->GetAttachmentRows()->objectAtIndex(0));
    click(first->FindByName("Button_25"));
    ASSERT_EQ(forward->GetAttachmentRows()->count(), 1u);
    const std::string& left = forward->GetDocument()->attach;
    EXPECT_EQ(left.find("rsc://a1"), std::string::npos) << left;
    EXPECT_NE(left.find("imfile/plan.pdf"), std::string::npos) << left;
    auto* picked = dynamic_cast<CDocInfo*>(
        static_cast<CLCBase*>(forward->GetAttachmentRows()->objectAtIndex(0))->getUserObject());
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->flag, 1);
    harness.director().popScene();
    harness.steps(2);
}

TEST_F(OfficialDocOutgoing, AForwardWithANoteTakesTheNoteAsItsTag) {
    store.groups = {Receiver(880, 3, "Group")};
    Detail* viewed = open(Received(), Detail::kView);
    ASSERT_NE(viewed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    click(viewed->GetActionPanel()->FindByName("Button_81_2"));
    ASSERT_NE(viewed->GetNotePanel(), nullptr);
    auto* edit = dynamic_cast<CLCEdit*>(viewed->GetNotePanel()->FindByName("TextField_17"));
    ASSERT_NE(edit, nullptr);
    auto* confirm = dynamic_cast<CLCButton*>(viewed->GetNotePanel()->FindByName("Button_40_0"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->IsSelected()) << "greyed while there is no note";
    click(confirm);
    harness.steps(2);
    EXPECT_EQ(running(), viewed) << "no forward without its note";
    edit->SetPlainText("Please act before Friday");
    edit->event.Fire(CLCEdit::kEventChanged, edit, nullptr);
    EXPECT_FALSE(confirm->IsSelected());
    click(viewed->GetNotePanel()->FindByName("Button_40_0"));
    harness.steps(2);
    Detail* forward = running();
    ASSERT_NE(forward, viewed);
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->GetDocument()->tag, "Please act before Friday");
    EXPECT_EQ(forward->GetDocument()->prefix, "[Fwd+] ");
    EXPECT_EQ(forward->GetActionPanel(), nullptr);
    EXPECT_EQ(viewed->GetNotePanel(), nullptr) << "the pop-up closed";
    EXPECT_TRUE(forward->ShowsNote());
    EXPECT_EQ(forward->GetContentRowCount(), 0u) << "the note view shows the note, not the content";

    // The toggle reopens the same forward without the note and with its content.
    const std::shared_ptr<vqOfficialDocInfo> prepared = forward->GetDocument();
    click(CLCBase::AsControl(named("Button_26")));
    harness.steps(2);
    Detail* plain = running();
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->ShowsNote());
    EXPECT_EQ(plain->GetDocument(), prepared);
    EXPECT_GT(plain->GetContentRowCount(), 0u);
}

TEST_F(OfficialDocOutgoing, ATransferSendsTheChosenReaders) {
    store.members = {Receiver(1003, 4, "Zhao"), Receiver(1004, 4, "Qian")};
    Detail* viewed = open(Received(), Detail::kView);
    ASSERT_NE(viewed, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    click(viewed->GetActionPanel()->FindByName("Button_81_1"));
    harness.steps(2);
    Detail* transfer = running();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(transfer->GetMode(), Detail::kTransfer);
    transfer->onSelected(nullptr, {1003, 1004});
    EXPECT_TRUE(transfer->Send());
    ASSERT_TRUE(harness.stepUntil([&] { return docs.requestsTo(FakeOfficialDocService::kSendToRead).size() == 1; }));
    vqJson body;
    ASSERT_TRUE(body.parse(docs.requestsTo(FakeOfficialDocService::kSendToRead)[0].body.c_str()));
    EXPECT_EQ(body.getInt("doc_id", 0), 70);
    std::vector<int> readers;
    body.getIntVector("user_ids", &readers);
    EXPECT_EQ(readers, (std::vector<int>{1003, 1004}));
}

TEST_F(OfficialDocOutgoing, SavingThePreviewSaysWhetherTheDraftWasWritten) {
    ASSERT_TRUE(store.loadDrafts());
    auto preview = std::make_shared<vqOfficialDocInfo>();
    preview->title = "Preview draft";
    ASSERT_NE(open(preview, Detail::kPreview), nullptr);
    click(CLCBase::AsControl(named("Button_22_0_0")));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_edit_savesuccess");
    EXPECT_NE(draftText().find("Preview draft"), std::string::npos);
    EXPECT_EQ(preview->docId, 1) << "the preview now is that draft";

    std::filesystem::remove(draftPath());
    std::filesystem::create_directories(draftPath() / "in the way");
    click(CLCBase::AsControl(named("Button_22_0_0")));
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_edit_savefail");
    EXPECT_EQ(store.drafts.size(), 1u) << "the draft stays in memory";
}

}  // namespace
