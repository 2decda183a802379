/*
 * Turns a received or composed document into what goes over the wire. The two Prepare methods copy
 * a document into store.current as a fresh draft, SendCheck decides whether such a draft may go,
 * CollectUploads gathers its local files, and CreateBody or SendToReadBody fills the request. The
 * content and attachment lists are JSON held as text, so each step that looks inside them parses
 * its own copy and leaves the document as it was. Because of that, CollectUploads still finds the
 * local file names even after ContentText has built its text without them.
 */
#include "features/notices/officialdoc/vqOfficialDocOutgoing.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/notices/officialdoc/vqOfficialDocCell.h"
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCDocList.h"

#include <algorithm>

namespace {

constexpr int kVideoItem = 30;

// The new document made from doc: its title, content and attachments, without receivers.
void StartFrom(vqOfficialDocData& store, const vqOfficialDocInfo& doc) {
    // The reset runs before the copy reads doc, so doc must not be store.current itself.
    store.current.reset();
    store.current = doc;
    // These fields are set after the copy, which would otherwise bring back the source's list
    // kind, time and receivers. Everything not set here, docId and refDocId among it, stays as in
    // doc.
    store.current.listKind = vqOfficialDocInfo::kDraft;
    store.current.inTime = vq_now();
    store.current.scope.clear();
}

// The objects of the "list" array of a content or attachment text.
std::vector<vqJson*> ListItems(vqJson& parsed, const std::string& text) {
    // The pointers lead into the tree that parsed owns: they are valid only while parsed lives,
    // and a change made through them shows up when parsed is written out again. That is why the
    // caller supplies the parser.
    std::vector<vqJson*> items;
    // Empty or unparsable text gives no items, which callers treat the same as an empty list.
    if (text.empty() || !parsed.parse(text.c_str()))
        return items;
    const vqJsonNode* list = parsed.findNode("list", false);
    for (size_t i = 0;
         list && list->kind == vqJsonNode::kArray && list->elements && i < list->elements->size(); ++i)
        if (vqJson* item = (*list->elements)[i]->getObject())
            items.push_back(item);
    return items;
}

// The attachments as the server keeps them: without the marks of files still to upload, the rest as it is.
std::string SentAttach(const std::string& attach) {
    vqJson parsed;
    const std::vector<vqJson*> items = ListItems(parsed, attach);
    // Without items there is nothing to strip, so the text goes back untouched. This also covers
    // text that did not parse, which would be lost if it were written out from the tree.
    if (items.empty())
        return attach;
    for (vqJson* item : items) {
        // An entry without a "doclist" array gives null here and is passed over.
        std::vector<vqJsonNode*>* files = item->getArray("doclist");
        for (size_t i = 0; files && i < files->size(); ++i)
            if (vqJson* file = (*files)[i]->getObject())
                file->remove("draft", true);
    }
    std::string text;
    parsed.toString(&text);
    return text;
}

// Both id and kind have to match, because a user and an institution can carry the same number:
// institution 7 among the initial receivers does not hide a newly added user 7.
bool AmongInitial(const vqOfficialDocScope& receiver, const std::vector<vqOfficialDocScope>& initial) {
    return std::any_of(initial.begin(), initial.end(), [&](const vqOfficialDocScope& kept) {
        return kept.scopeId == receiver.scopeId && kept.isInstitution() == receiver.isInstitution();
    });
}

// Only bureaus, schools and groups are sent to: a user or a receiver of an unknown kind never travels as
// an institution.
bool IsSentInstitution(int scopeMode) {
    // The range test relies on the kinds sent being numbered without a gap from kBureau to kGroup;
    // a new kind placed between them would be sent too.
    return scopeMode >= vqOfficialDocScope::kBureau && scopeMode <= vqOfficialDocScope::kGroup;
}

}  // namespace

bool vqOfficialDocOutgoing::PrepareForward(vqOfficialDocData& store, const vqOfficialDocInfo& doc,
                                           const std::string* note, const char** message) {
    // Checked before StartFrom, so a refusal leaves the document being composed as it was.
    if (store.groups.empty() && store.extraScopes.empty()) {
        *message = "@msg_officialdoc_noforwarder";
        return false;
    }
    StartFrom(store, doc);
    // Set after StartFrom, which copied the source's own refDocId; the new document refers to the
    // one being forwarded and not to that one's origin.
    store.current.refDocId = doc.docId;
    store.current.standAreaId = store.instId;
    // The choice depends on whether a note was passed, not on its text: an empty note still
    // selects the "oriforward" wording and leaves the tag empty.
    store.current.prefix = GetRscString(note ? "@officialdoc_detail_oriforward" : "@officialdoc_detail_forward", "");
    store.current.tag = note ? *note : std::string();
    return true;
}

bool vqOfficialDocOutgoing::PrepareTransfer(vqOfficialDocData& store, const vqOfficialDocInfo& doc,
                                            const char** message) {
    if (store.members.empty()) {
        *message = "@msg_officialdoc_notransfer";
        return false;
    }
    // No reference is set, unlike in a forward: the copied docId stays, and SendToReadBody sends
    // it to say which document the readers get.
    StartFrom(store, doc);
    store.current.prefix = GetRscString("@officialdoc_detail_transfer", "");
    return true;
}

// Keeps the order of doc.scope. With institution 3, user 3 and user 8 in scope and user 3 initial,
// asking for users gives {8} and asking for institutions gives {3}.
std::vector<int> vqOfficialDocOutgoing::NewReceiverIds(const vqOfficialDocInfo& doc,
                                                       const std::vector<vqOfficialDocScope>& initial,
                                                       bool institutions) {
    std::vector<int> ids;
    for (const vqOfficialDocScope& receiver : doc.scope) {
        if (receiver.isInstitution() == institutions && !AmongInitial(receiver, initial))
            ids.push_back(receiver.scopeId);
    }
    return ids;
}

const char* vqOfficialDocOutgoing::SendCheck(int mode, const vqOfficialDocInfo& doc,
                                             const std::vector<vqOfficialDocScope>& initial) {
    using Detail = vqOfficialDocDetailScene;
    // The checks run from general to mode-specific and the first failure wins, so a document
    // lacking both receivers and attachments reports the receivers.
    if (doc.scope.empty())
        return "@msg_officialdoc_edit_noreceiver";
    if (vqOfficialDocCell::AttachmentCount(doc) == 0)
        return "@msg_officialdoc_edit_needattach";
    if (mode == Detail::kTransfer && doc.joinScopeIds(false).empty())
        return "@msg_officialdoc_detail_nonewtransferuser";
    // The scope of a supplement may hold just the receivers it opened with. It then passes the
    // empty test above, but there is nobody new to send to.
    if (mode == Detail::kTransferSupplement && NewReceiverIds(doc, initial, false).empty())
        return "@msg_officialdoc_detail_nonewtransferuser";
    if (mode == Detail::kForwardSupplement && NewReceiverIds(doc, initial, true).empty())
        return "@msg_officialdoc_detail_nonewforwarduser";
    return nullptr;
}

std::string vqOfficialDocOutgoing::ContentText(const vqOfficialDocInfo& doc) {
    vqJson cont;
    // Starts as the raw text, so content that is empty or does not parse is sent unchanged.
    std::string contText = doc.cont;
    if (!doc.cont.empty() && cont.parse(doc.cont.c_str())) {
        const vqJsonNode* list = cont.findNode("list", false);
        for (size_t i = 0; list && list->kind == vqJsonNode::kArray && list->elements && i < list->elements->size();
             ++i) {
            // An item that has no "local" entry is not given one.
            vqJson* item = (*list->elements)[i]->getObject();
            if (item && item->getInt("type", 0) == kVideoItem && item->findNode("local", false))
                item->setString("local", "");
        }
        contText.clear();
        cont.toString(&contText);
    }
    vqJson content;
    // "cont" and "attach" go in as strings that themselves hold JSON, not as nested objects, and
    // CreateBody stores the whole result as a string once more. A reader has to parse each level
    // separately.
    content.setStdString("cont", contText);
    content.setStdString("attach", SentAttach(doc.attach));
    content.setStdString("tag", doc.tag);
    content.setStdString("prefix", doc.prefix);
    std::string text;
    content.toString(&text);
    return text;
}

bool vqOfficialDocOutgoing::CollectUploads(const vqOfficialDocInfo& doc, cocos2d::CCObject* batch) {
    // Only the user's own document may name files of this machine.
    CLCContentOriginScope own(vqContentOrigin::Own);
    vqJson attach;
    // An entry that yields no list or does not initialise is skipped without failing the whole.
    // Only a file that cannot be added ends the collection, and files added before it stay in the
    // batch.
    for (vqJson* item : ListItems(attach, doc.attach)) {
        CLCDocList* docs = CLCDocList::create();
        if (docs && docs->InitFromJson(item, 0) && !docs->AddUploadFiles(batch))
            return false;
    }
    vqJson cont;
    for (vqJson* item : ListItems(cont, doc.cont)) {
        // The control exists only to find its files and is never put on a screen.
        CLCBase* control = CLCBase::CreateFromJson(item, 0);
        if (control && !control->AddUploadFiles(batch))
            return false;
    }
    return true;
}

void vqOfficialDocOutgoing::CreateBody(const vqOfficialDocInfo& doc, bool forward, vqJson& body) {
    body.setStdString("title", doc.title);
    // The copied document can carry a refDocId of its own, for example 12 when it was a forward
    // itself, so a document that is not a forward sends 0 explicitly.
    body.setInt("ref_doc_id", forward ? doc.refDocId : 0);
    body.setStdString("content", ContentText(doc));
    // Created up front so that the key is present even when no receiver passes the filter below.
    body.setEmptyArray("dest_insts");
    for (const vqOfficialDocScope& receiver : doc.scope) {
        if (!IsSentInstitution(receiver.scopeMode))
            continue;
        auto* item = new vqJson();
        item->setInt("type", receiver.scopeMode);
        item->setInt("id", receiver.scopeId);
        body.appendObjectToArray("dest_insts", item, true);
    }
}

// Unlike CreateBody this does not filter by kind: every id in doc.scope is sent as a user, so the
// scope must hold users only.
void vqOfficialDocOutgoing::SendToReadBody(const vqOfficialDocInfo& doc, vqJson& body) {
    body.setInt("doc_id", doc.docId);
    std::vector<int> ids;
    for (const vqOfficialDocScope& receiver : doc.scope)
        ids.push_back(receiver.scopeId);
    body.addIntVector("user_ids", &ids);
}
