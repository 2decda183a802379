/*
 * Checks the screen that shows one official document: which panel, buttons and header sections it
 * has, and what signing, the read list, stepping, folding and attachments do to it. The rules for
 * panels, buttons and sections are static functions, so tables of cases call them without opening
 * a scene. The other tests push a real scene and let the fake service answer. A document is held
 * by shared pointer and the screen writes into that same object, so a test can read signer or
 * scope from its own copy of the pointer once the reply has been handled.
 */
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/vqEventIds.h"
#include "testing/RecordingGlobalEvents.h"
#include "tests/features/notices/officialdoc/OfficialDocFixture.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::FakeOfficialDocService;
using Detail = vqOfficialDocDetailScene;

// Builds the smallest document that still shows something: a title made from the id, such as "Doc
// 12", and a single body item. Kind, sender and scope are left to the caller, and there are no
// attachments.
std::shared_ptr<vqOfficialDocInfo> Document(int id, int listKind, int senderKind = vqOfficialDocScope::kBureau,
                                            std::vector<vqOfficialDocScope> scope = {}) {
    auto doc = std::make_shared<vqOfficialDocInfo>();
    doc->docId = id;
    doc->listKind = listKind;
    doc->scopeMode = senderKind;
    doc->standAreaId = 440100;
    doc->title = "Doc " + std::to_string(id);
    doc->cont = R"({"list":[{"type":10,"content":"Body text"}]})";
    doc->scope = std::move(scope);
    return doc;
}

// A signer of 0 stands for a receiver that has not signed; another value is the id of the user who
// did.
vqOfficialDocScope Receiver(int id, int mode, int signer = 0) {
    vqOfficialDocScope scope;
    scope.scopeId = id;
    scope.scopeMode = mode;
    scope.signer = signer;
    return scope;
}

class OfficialDocDetail : public vqtest::OfficialDocFixture {
protected:
    // Takes the screen from the scene just made, not from whatever is running, and gives it one
    // frame. A reply may still be on its way when this returns, so tests wait before they look at
    // its effects.
    Detail* open(std::shared_ptr<vqOfficialDocInfo> doc, int mode = Detail::kView,
                 std::shared_ptr<const vqOfficialDocList> list = nullptr) {
        cocos2d::CCScene* made = Detail::scene(std::move(doc), false, std::move(list), mode);
        EXPECT_NE(made, nullptr);
        if (!made)
            return nullptr;
        harness.director().pushScene(made);
        harness.step();
        return dynamic_cast<Detail*>(made->getUserObject());
    }
    // Looked up anew after a tap on previous or next, because a pointer kept from open() need not
    // be the screen now on top.
    Detail* running() {
        cocos2d::CCScene* top = harness.director().getRunningScene();
        return top ? dynamic_cast<Detail*>(top->getUserObject()) : nullptr;
    }
    // A recorded request shows that it was sent, not that its reply was handled, so the waiting
    // box must be down as well. The count is a lower bound; tests that need an exact number check
    // it afterwards.
    bool answered(const char* path, size_t count) {
        return harness.stepUntil([&] {
            return docs.requestsTo(path).size() >= count && !dialogs.waitingShown;
        });
    }
    CLCBase* topButton(const char* name) { return CLCBase::AsControl(named(name)); }
};

// A panel needs a received or sent document without the note shown. A draft has none, nor has a
// received document that came from a user.
TEST_F(OfficialDocDetail, TheActionPanelFollowsTheDocumentsKind) {
    struct Case {
        int listKind;
        int senderKind;
        bool showNote;
        const char* panel;
    };
    const Case cases[] = {
        {0, 1, false, "Panel_47"}, {1, 1, false, "Panel_47_1"}, {2, 1, false, nullptr},
        {0, 4, false, nullptr},    {0, 1, true, nullptr},       {1, 2, false, "Panel_47_1"},
    };
    for (const Case& c : cases) {
        vqOfficialDocInfo doc;
        doc.listKind = c.listKind;
        doc.scopeMode = c.senderKind;
        const char* panel = Detail::ActionPanelOf(doc, c.showNote);
        // Null means no panel. It is turned into "none" on both sides because a std::string cannot
        // be made from a null pointer.
        EXPECT_EQ(panel ? std::string(panel) : "none", c.panel ? std::string(c.panel) : "none")
            << c.listKind << "/" << c.senderKind << "/" << c.showNote;
    }
}

// Which action buttons look greyed, from the store's institution flags and the document.
TEST_F(OfficialDocDetail, ActionButtonsLookSelectedFromTheStoresFlags) {
    struct Case {
        const char* name;
        int listKind;
        bool instKnown, canSend, isBureau, isBureauOrGroup;
        int signer, relType;
        bool sign, transfer, forward, withNote;  // received: 81_0, 81_1, 81, 81_2; sent: 81_1, 81_0, 81
    };
    // With the institution unknown, all four received buttons look greyed. Otherwise a school
    // loses transfer and forward, while a group loses forward but keeps transfer. For a document a
    // bureau sent, relType decides: 1 leaves forward usable and greys transfer, 2 does the
    // reverse.
    const Case cases[] = {
        {"received by a bureau that sends", 0, true, true, true, true, 0, 0, false, false, false, false},
        {"received, already signed", 0, true, true, true, true, 5, 0, true, false, false, false},
        {"received, institution unknown", 0, false, false, false, false, 0, 0, true, true, true, true},
        {"received by a school", 0, true, true, false, false, 0, 0, false, true, true, true},
        {"received by a group", 0, true, false, false, true, 0, 0, false, false, true, true},
        {"sent by a school", 1, true, true, false, false, 0, 1, false, true, true, false},
        {"sent by a bureau, forwarded", 1, true, true, true, true, 0, 1, false, true, false, false},
        {"sent by a bureau, transferred", 1, true, true, true, true, 0, 2, false, false, true, false},
    };
    // The store is a single shared object, so its flags outlast a case; each case sets all four
    // before asking.
    vqOfficialDocData& store = *vqOfficialDocData::getInstance();
    for (const Case& c : cases) {
        store.instKnown = c.instKnown;
        store.canSend = c.canSend;
        store.isBureau = c.isBureau;
        store.isBureauOrGroup = c.isBureauOrGroup;
        vqOfficialDocInfo doc;
        doc.listKind = c.listKind;
        doc.signer = c.signer;
        doc.relType = c.relType;
        const bool received = c.listKind == vqOfficialDocInfo::kReceived;
        // The two panels use these names the other way round: Button_81_1 is sign for a sent
        // document but transfer for a received one, so the expected values are swapped with them.
        EXPECT_EQ(Detail::ActionButtonSelected(received ? "Button_81_0" : "Button_81_1", doc, store), c.sign)
            << c.name;
        EXPECT_EQ(Detail::ActionButtonSelected(received ? "Button_81_1" : "Button_81_0", doc, store),
                  c.transfer)
            << c.name;
        EXPECT_EQ(Detail::ActionButtonSelected("Button_81", doc, store), c.forward) << c.name;
        if (received) {
            EXPECT_EQ(Detail::ActionButtonSelected("Button_81_2", doc, store), c.withNote) << c.name;
        }
    }
}

// Each content item is followed by its note, in grey and as written, and the content ends in a spacer.
TEST_F(OfficialDocDetail, ContentItemsShowTheirNotesBeneathThem) {
    auto doc = Document(14, vqOfficialDocInfo::kReceived);
    // The note begins with "@", as the text keys of the message boxes do, so it would be looked up
    // if it were treated like them.
    doc->cont = R"({"list":[{"type":6,"content":"Timetable","note":"@read me first"},)"
                R"({"type":10,"content":"Body text"}]})";
    Detail* detail = open(doc);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(answered(FakeOfficialDocService::kReadList, 1));
    // Stops here on a wrong count, since the lookup of row 1 below relies on the note being there.
    ASSERT_EQ(detail->GetContentRowCount(), 4u) << "headline, its note, the body and the spacer";
    auto* note = dynamic_cast<CLCText*>(detail->GetContentRows()->objectAtIndex(1));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, "@read me first") << "a note is never taken for a text key";
    EXPECT_EQ(note->textColor.r, 128);
}

// In mode 1 a sent document keeps receivers if its scope has an institution and readers if it has
// a user. The forward and transfer modes do not look at the scope that way: forward keeps
// receivers with an empty scope, and transfer keeps readers although the scope holds an
// institution alone.
TEST_F(OfficialDocDetail, HeaderSectionsByModeAndDocument) {
    struct Case {
        const char* name;
        int mode;
        int listKind;
        int senderKind;
        bool institutions;
        bool users;
        bool receivers, readers, signs, reads;
    };
    const Case cases[] = {
        {"received", 1, 0, 1, true, true, false, false, false, false},
        {"sent to both", 1, 1, 1, true, true, true, true, true, true},
        {"sent to institutions", 1, 1, 1, true, false, true, false, true, true},
        {"received from a user", 1, 0, 4, false, true, false, false, true, true},
        {"sent by a user", 1, 1, 4, false, true, false, true, true, false},
        {"forward", 2, 2, 1, false, false, true, false, false, false},
        {"transfer", 3, 0, 1, true, false, false, true, false, false},
        {"transfer supplement", 4, 0, 1, true, false, false, true, false, false},
        {"forward supplement", 5, 1, 1, false, false, true, false, true, true},
        {"preview", 0, 2, 1, true, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vqOfficialDocInfo doc;
        doc.listKind = c.listKind;
        doc.scopeMode = c.senderKind;
        // Mode 2 marks an institution in the scope and mode 4 a user; the ids themselves play no
        // part in the result.
        if (c.institutions)
            doc.scope.push_back(Receiver(10, 2));
        if (c.users)
            doc.scope.push_back(Receiver(20, 4));
        EXPECT_EQ(Detail::KeepsSection(Detail::kReceivers, c.mode, doc), c.receivers);
        EXPECT_EQ(Detail::KeepsSection(Detail::kReaders, c.mode, doc), c.readers);
        EXPECT_EQ(Detail::KeepsSection(Detail::kSignCount, c.mode, doc), c.signs);
        EXPECT_EQ(Detail::KeepsSection(Detail::kReadCount, c.mode, doc), c.reads);
    }
}

TEST_F(OfficialDocDetail, SigningAReceivedDocumentMarksItAndSaysSo) {
    auto doc = Document(12, vqOfficialDocInfo::kReceived);
    Detail* detail = open(doc);
    ASSERT_NE(detail, nullptr);
    // Lets the loading done on opening finish first, so that the check for no sign request is not
    // made too early.
    ASSERT_TRUE(answered(FakeOfficialDocService::kReadList, 1));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kRead).size(), 0u) << "nothing without a tap";
    ASSERT_NE(detail->GetActionPanel(), nullptr);
    auto* sign = dynamic_cast<CLCButton*>(detail->GetActionPanel()->FindByName("Button_81_0"));
    ASSERT_NE(sign, nullptr);
    // Both taps land in the same frame, before a reply can have set the signer, so the second must
    // be stopped by the sign already under way.
    click(sign);
    click(sign);
    ASSERT_TRUE(answered(FakeOfficialDocService::kRead, 1));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kRead).size(), 1u) << "one sign at a time";
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kRead)[0].queryValue("doc_id"), "12");
    EXPECT_EQ(doc->signer, vqtest::kDocUser);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_detail_signsuccess");
    click(sign);
    // Gives a request that should not exist a few frames to turn up before the count is read.
    harness.steps(3);
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kRead).size(), 1u) << "a signed document sends nothing";
}

// Documents from a user have no action panel to sign with, so opening one sends the sign request
// by itself, once and without a message box.
TEST_F(OfficialDocDetail, AUserSentDocumentIsSignedOnOpeningWithoutAMessage) {
    auto doc = Document(13, vqOfficialDocInfo::kReceived, vqOfficialDocScope::kUser);
    ASSERT_NE(open(doc), nullptr);
    ASSERT_TRUE(answered(FakeOfficialDocService::kRead, 1));
    ASSERT_TRUE(answered(FakeOfficialDocService::kReadList, 1));
    // The sign shows no waiting box: its reply may come a few frames after the request was seen.
    EXPECT_TRUE(harness.stepUntil([&] { return doc->signer == vqtest::kDocUser; }));
    EXPECT_EQ(docs.requestsTo(FakeOfficialDocService::kRead).size(), 1u);
    EXPECT_TRUE(dialogs.boxTexts().empty());
}

TEST_F(OfficialDocDetail, TheReadListReplacesTheReceiversAndDropsEmptySections) {
    // The entry without an institution and the bare 5 are dropped. Institution 31 comes back
    // signed by user 7 and 32 unsigned, which gives the two receivers and the text "1 signed, 1
    // not yet".
    docs.reply(FakeOfficialDocService::kReadList,
               R"({"result":0,"data":[{"inst":{"id":31,"type":2},"check_user":7},{"inst":{"id":32,"type":2}},)"
               R"({"check_user":3},5]})");
    // User 40 in this first scope is why the readers section exists at the start. The reply names
    // no user, so the section has to go once the scope is replaced.
    auto doc = Document(14, vqOfficialDocInfo::kSent, vqOfficialDocScope::kBureau,
                        {Receiver(31, 2), Receiver(40, 4, 1)});
    // The list is held until the screen has been seen without it: a fast reply could come within open().
    docs.hold(FakeOfficialDocService::kReadList, true);
    Detail* detail = open(doc);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->HasSection(Detail::kReaders));
    docs.hold(FakeOfficialDocService::kReadList, false);
    server.release();
    ASSERT_TRUE(answered(FakeOfficialDocService::kReadList, 1));
    // One more frame after the reply, so the header is looked at in its rebuilt state.
    harness.step();
    ASSERT_EQ(doc->scope.size(), 2u);
    EXPECT_EQ(doc->scope[0].signer, 7);
    EXPECT_TRUE(detail->HasSection(Detail::kReceivers));
    EXPECT_FALSE(detail->HasSection(Detail::kReaders)) << "no reader came back";
    EXPECT_FALSE(detail->HasSection(Detail::kReadCount));
    auto* count = dynamic_cast<CLCText*>(detail->GetHeader()->FindByName("Label_17_2_0"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text, "1 signed, 1 not yet");
}

TEST_F(OfficialDocDetail, PreviousAndNextStepThroughTheList) {
    auto list = std::make_shared<vqOfficialDocList>();
    for (int id = 1; id <= 3; ++id)
        list->push_back(Document(id, vqOfficialDocInfo::kReceived));
    struct Case {
        std::shared_ptr<vqOfficialDocInfo> doc;
        bool previous;
        bool next;
    };
    // The ends of the list hide one button each. Document 9 is not in the list, so it has no
    // previous one but still offers a next.
    const Case cases[] = {{(*list)[0], false, true},
                          {(*list)[1], true, true},
                          {(*list)[2], true, false},
                          {Document(9, vqOfficialDocInfo::kReceived), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doc->docId);
        ASSERT_NE(open(c.doc, Detail::kView, list), nullptr);
        EXPECT_EQ(named("Button_22_0")->isVisible(), c.previous);
        EXPECT_EQ(named("Button_22")->isVisible(), c.next);
        harness.director().popScene();
        harness.steps(2);
    }

    ASSERT_NE(open(Document(9, vqOfficialDocInfo::kReceived), Detail::kView, list), nullptr);
    click(topButton("Button_22"));
    harness.steps(2);
    // Guards the calls below: the cast gives null if the tap left something other than a detail
    // screen on top.
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->GetDocument(), (*list)[0]) << "a document not in the list leads to the first";

    click(topButton("Button_22"));
    harness.steps(2);
    EXPECT_EQ(running()->GetDocument(), (*list)[1]);
    // The screen shares this very list, so it shrinks while document 2 is open. Its next button
    // was built when a third document existed; the tap finds none, stays on document 2 and says
    // so.
    list->resize(2);
    click(topButton("Button_22"));
    harness.steps(2);
    EXPECT_EQ(running()->GetDocument(), (*list)[1]);
    EXPECT_EQ(dialogs.boxTexts().back(), "@msg_officialdoc_detail_nodata");
}

// Sixty receivers are more than the folded header shows, so unfolding must make it taller. The
// names are supplied beforehand and thus do not arrive halfway through and change the layout.
TEST_F(OfficialDocDetail, InViewModeTheReceiverListsFoldAndUnfold) {
    std::vector<vqOfficialDocScope> many;
    for (int id = 1; id <= 60; ++id) {
        names.NameArrived(id, true, "Institution " + std::to_string(id));
        many.push_back(Receiver(id, 2));
    }
    // The read list fails, so it cannot replace the sixty receivers with a shorter set.
    docs.reply(FakeOfficialDocService::kReadList, R"({"result":1})", 500);
    Detail* detail = open(Document(16, vqOfficialDocInfo::kSent, vqOfficialDocScope::kBureau, many));
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
    harness.steps(2);
    CLCBase* toggle = detail->GetHeader()->FindByName("Button_25_0_1");
    ASSERT_NE(toggle, nullptr);
    // Measured after the waiting box is gone and two more frames have run; a height taken earlier
    // could not be compared with the one after folding again.
    const float folded = detail->GetHeader()->getContentSize().height;
    click(toggle);
    harness.steps(3);
    EXPECT_TRUE(detail->IsExpanded(Detail::kReceivers));
    EXPECT_GT(detail->GetHeader()->getContentSize().height, folded) << "every receiver shows";
    click(toggle);
    harness.steps(3);
    EXPECT_FALSE(detail->IsExpanded(Detail::kReceivers));
    EXPECT_FLOAT_EQ(detail->GetHeader()->getContentSize().height, folded);
}

TEST_F(OfficialDocDetail, AttachmentRowsShowCleanNamesAndDownloadThem) {
    auto doc = Document(15, vqOfficialDocInfo::kReceived);
    // One attachment entry with two files makes two rows, and the bare 7 makes none. The first
    // name carries a path, of which no slash may reach the label.
    doc->attach = R"({"list":[{"type":51,"doclist":[{"rsc":"rsc://plan","name":"../../plan.pdf"},)"
                  R"({"rsc":"rsc://sheet","name":"sheet.xlsx"}]},7]})";
    struct Case {
        int mode;
        bool downloadButton;
    };
    for (const Case c : {Case{Detail::kView, true}, Case{Detail::kPreview, false}}) {
        SCOPED_TRACE(c.mode);
        // Each mode gets its own copy, so turning the preview's document into a draft leaves the
        // source document as it was.
        auto shown = std::make_shared<vqOfficialDocInfo>(*doc);
        if (c.mode == Detail::kPreview)
            shown->listKind = vqOfficialDocInfo::kDraft;
        Detail* detail = open(shown, c.mode);
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(harness.stepUntil([&] { return !dialogs.waitingShown; }));
        ASSERT_EQ(detail->GetAttachmentRows()->count(), 2u);
        auto* first = static_cast<CLCBase*>(detail->GetAttachmentRows()->objectAtIndex(0));
        auto* name = dynamic_cast<CLCText*>(first->FindByName("Label_74"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text.find('/'), std::string::npos) << name->text;
        CLCBase* download = first->FindByName("Button_25");
        // The same rows appear in both modes; preview leaves out the download button, so the tap
        // below is tried in view mode alone.
        EXPECT_EQ(download != nullptr, c.downloadButton);
        if (download) {
            // Created just before the tap and gone after this block, so the single value it holds
            // can come from nothing but this download.
            vqtest::RecordingGlobalEvents started(1003);
            click(download);
            EXPECT_EQ(started.values.size(), 1u) << "other lists hear that a download starts";
        }
        harness.director().popScene();
        harness.steps(2);
    }
}

}  // namespace
