// The detail scene's attachment rows: shown and downloaded in every mode, picked and deleted while a
// forward is written.
#include "features/notices/officialdoc/vqOfficialDocDetailScene.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/notices/officialdoc/vqOfficialDocCell.h"
#include "features/notices/officialdoc/vqOfficialDocSceneTools.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqFileKinds.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using vqOfficialDocSceneTools::Named;

namespace {

// Fired before a download batch starts, so that other lists let theirs go.
constexpr int kDownloadsStartEvent = 1003;

}  // namespace

// The note page is never editable, even in a forward mode. This one test decides between delete
// and download buttons, whether a picked file is accepted and whether uploads are looked for.
bool vqOfficialDocDetailScene::EditsAttachments() const {
    return !showNote && (mode == kForward || mode == kForwardSupplement);
}

// Each object in the "list" array becomes a document list of its own, which may give several rows.
// Elements that are not objects, or that the list cannot read, are skipped and the rest still
// show.
void vqOfficialDocDetailScene::AddAttachmentRows() {
    vqJson attach;
    if (showNote || document->attach.empty() || !attach.parse(document->attach.c_str()))
        return;
    const vqJsonNode* items = attach.findNode("list", false);
    if (!items || items->kind != vqJsonNode::kArray || !items->elements)
        return;
    const float width = list->GetViewSize().width;
    for (const vqJsonNode* element : *items->elements) {
        vqJson* item = element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        // Documents from the server stay outside content: nothing they name is read from this computer.
        CLCDocList* docs = item ? CLCDocList::create() : nullptr;
        if (docs && docs->InitFromJson(item, width))
            AddAttachmentList(docs);
    }
}

// attachmentRows and attachmentLists run in parallel: entry i of one is a row, entry i of the
// other the list it came from. A list with three documents is therefore held three times in a row.
// Code that wants each list once relies on these repeats standing next to each other, and anything
// that adds or removes must change both arrays.
void vqOfficialDocDetailScene::AddAttachmentList(CLCDocList* docs) {
    for (int i = 0; i < docs->GetDocumentCount(); ++i) {
        if (CLCBase* row = MakeAttachmentRow(docs->GetDocument(i), docs)) {
            attachmentRows->addObject(row);
            attachmentLists->addObject(docs);
        }
    }
}

CLCBase* vqOfficialDocDetailScene::MakeAttachmentRow(CDocInfo* doc, CLCDocList* docs) {
    CLCBase* row = doc ? CLCBase::Clone(attachmentTemplate) : nullptr;
    if (!row)
        return nullptr;
    // The row holds its document as user object; OnRowTapped, the duplicate check and
    // HasPickedFiles read it back from there.
    row->setUserObject(doc);
    // A document without a name is shown by its path, and the same cleaned name picks the icon
    // below.
    const std::string name = CDownloadDocs::SafeName(doc->name.empty() ? doc->path : doc->name);
    if (auto* label = dynamic_cast<CLCText*>(Named(row, "Label_74"))) {
        label->SetOverflowEllipsis(true, "..");
        label->SetText(name.c_str());
    }
    if (auto* icon = dynamic_cast<CLCImage*>(Named(row, "Image_73"))) {
        std::string path;
        GetDocIconPath(&path, name.c_str(), false);
        icon->SetImageFile(path.c_str());
    }
    auto* button = dynamic_cast<CLCButton*>(Named(row, "Button_25"));
    // A preview has no button on its rows. While a forward is edited, the delete button carries
    // the whole list, since deletion works on lists; in the other cases the download button
    // carries the single document.
    if (button && mode == kPreview) {
        button->removeFromParent();
    } else if (button && EditsAttachments()) {
        button->SetText(GetRscString("@officialdoc_detail_delete", ""));
        button->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnAttachmentDeleteClicked),
                                 docs);
    } else if (button) {
        button->SetText(GetRscString("@officialdoc_detail_download", ""));
        button->event.SetHandler(this, event_selector(vqOfficialDocDetailScene::OnDownloadClicked), doc);
    }
    return row;
}

bool vqOfficialDocDetailScene::OnDownloadClicked(int id, void*, void*, void* userData) {
    auto* doc = static_cast<CDocInfo*>(userData);
    if (id != vqEvents::kClicked || !doc)
        return false;
    CDownloadDocs* downloads = CDownloadDocs::Get();
    // The downloader is shared, so its former batch is emptied before this one file is added and
    // started.
    downloads->Clear();
    CGlobalEvent::Fire(kDownloadsStartEvent, nullptr, nullptr);
    // The downloader keeps the name inside the chosen folder and never makes the file runnable.
    downloads->AddItem({doc->path, doc->name, false});
    downloads->Start();
    return true;
}

void vqOfficialDocDetailScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    // The result is dropped, so a file that is refused changes nothing and brings no message from
    // here.
    AttachPickedFile(uploadPath, fileName);
}

// Refuses a file when the page does not edit attachments, when the path is null or empty, or when
// a row already shows the same path. A missing name is passed on as an empty one.
bool vqOfficialDocDetailScene::AttachPickedFile(const char* path, const char* name) {
    if (!EditsAttachments() || !path || !*path)
        return false;
    for (unsigned i = 0; i < attachmentRows->count(); ++i) {
        auto* shown =
            dynamic_cast<CDocInfo*>(static_cast<CCNode*>(attachmentRows->objectAtIndex(i))->getUserObject());
        if (shown && shown->path == path)
            return false;
    }
    // Only a file the user picks here is marked to upload; received attachments never are.
    CLCDocList* docs = CLCDocList::create();
    if (!docs || !docs->AddDocument(true, path, name ? name : ""))
        return false;
    // The rows go in first because RewriteAttach builds the text from attachmentLists.
    AddAttachmentList(docs);
    RewriteAttach();
    return true;
}

bool vqOfficialDocDetailScene::OnAttachmentDeleteClicked(int id, void*, void*, void* userData) {
    auto* docs = static_cast<CLCDocList*>(userData);
    if (id != vqEvents::kClicked || !docs)
        return false;
    // Every row of the list goes with it.
    for (unsigned i = attachmentLists->count(); i-- > 0;) {
        if (attachmentLists->objectAtIndex(i) != docs)
            continue;
        attachmentRows->removeObjectAtIndex(i);
        attachmentLists->removeObjectAtIndex(i);
    }
    RewriteAttach();
    return true;
}

// Makes the document's "attach" text anew from the lists held, so the text, the count and the rows
// agree after each edit. Lists A, B, B, C write three items, the repeated B once. Before the first
// fill only the text and the count change.
void vqOfficialDocDetailScene::RewriteAttach() {
    vqJson attach;
    attach.setEmptyArray("list");
    CCObject* previous = nullptr;
    for (unsigned i = 0; i < attachmentLists->count(); ++i) {
        CCObject* docs = attachmentLists->objectAtIndex(i);
        if (docs == previous)
            continue;
        previous = docs;
        auto* item = new vqJson();
        static_cast<CLCDocList*>(docs)->SaveToJson(item, nullptr);
        attach.appendObjectToArray("list", item, true);
    }
    document->attach.clear();
    attach.toString(&document->attach);
    ShowAttachmentCount();
    if (filled)
        RebuildRows();
}

void vqOfficialDocDetailScene::ShowAttachmentCount() {
    auto* button = dynamic_cast<CLCButton*>(Named(attachmentsRow, "Button_25_0"));
    if (!button)
        return;
    // Counted from the document's text and not from the rows, so RewriteAttach has to store the
    // new text before it calls this.
    const int count = vqOfficialDocCell::AttachmentCount(*document);
    std::string text;
    FormatRscString(&text, "@officialdoc_detail_attachcount", count);
    button->SetText(text.c_str());
    button->SetSelected(count == 0);
}

bool vqOfficialDocDetailScene::HasPickedFiles() const {
    // The editing test is part of the loop condition, so outside a forward the rows are not looked
    // at and the answer is false.
    for (unsigned i = 0; EditsAttachments() && i < attachmentRows->count(); ++i) {
        auto* doc =
            dynamic_cast<CDocInfo*>(static_cast<CCNode*>(attachmentRows->objectAtIndex(i))->getUserObject());
        if (doc && doc->flag == 1)
            return true;
    }
    return false;
}

// Stops at the first list that cannot add its files; StartUploads then releases the batch and
// sends nothing.
bool vqOfficialDocDetailScene::CollectPickedUploads(CCObject* batch) {
    CCObject* previous = nullptr;
    for (unsigned i = 0; i < attachmentLists->count(); ++i) {
        CCObject* docs = attachmentLists->objectAtIndex(i);
        // Repeats of a list stand together, so comparing with the previous entry is enough to add
        // its files once.
        if (docs != previous && !static_cast<CLCDocList*>(docs)->AddUploadFiles(batch))
            return false;
        previous = docs;
    }
    return true;
}
