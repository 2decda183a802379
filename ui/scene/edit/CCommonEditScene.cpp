/*
 * Edits a document list held in one CLCDocList, filled from the input item, the record's picked
 * documents, this computer and the library. The list's add event can be answered with a menu of
 * sources, whose choice arrives in OnButton. The library is polled by a timer until CheckLibrary
 * gets an answer. Documents added after the page is built are followed by Relayout.
 */
#include "ui/scene/edit/CCommonEditScene.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCScene.h"
#include "ui/common/CDocInfo.h"
#include "ui/scene/CCommonEditParamInfo.h"
#include "ui/scene/vqLibraryPick.h"
#include "ui/scene/vqRscServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"

using namespace cocos2d;

namespace {

constexpr const char* kLocalIcon = "images/multicontent/pickdoc.png";
constexpr const char* kLibraryIcon = "images/multicontent/refdoc.png";

}  // namespace

CCScene* CCommonEditScene::scene() {
    return HoldInScene(create());
}

void CCommonEditScene::BuildPage() {
    SetKindTitle("@lc_uploadtype_doc");
    CCommonEditParamInfo* record = GetRecord();
    CListView* list = GetListView();
    const float width = list->getViewSize().width;
    m_pDocs = CLCDocList::create();
    m_pDocs->editable = true;
    m_pDocs->maxCount = record->doc.maxCount;
    m_pDocs->layoutWidth = width;
    if (record->inputJson)
        m_pDocs->InitFromJson(record->inputJson, width);
    // The record's documents come after those of the input item. A flag of 1 marks one as picked
    // from this computer, the same mark OnReturnDocument sets.
    for (unsigned i = 0; i < record->doc.docs->count(); ++i) {
        auto* document = static_cast<CDocInfo*>(record->doc.docs->objectAtIndex(i));
        m_pDocs->AddDocument(document->flag == 1, document->path.c_str(), document->name.c_str());
    }
    m_pDocs->event.SetHandler(this, event_selector(CCommonEditScene::OnDocListEvent), nullptr);
    m_pDocs->SetLayoutOrder(0, 0, 0);
    m_pDocs->Build();
    list->AddNode(m_pDocs);
    list->Reload();
}

CLCBase* CCommonEditScene::GetEditedControl() {
    return m_pDocs;
}

// With the library on offer, the add button opens the choice of sources instead of the file pick.
bool CCommonEditScene::OnDocListEvent(int event, void*, void*, void*) {
    if (event != CLCDocList::kEventBeforeAdd || !(GetRecord()->flags & CCommonEditParamInfo::kFlagLibrary))
        return false;
    ShowMenuOf({{kLocalIcon, kLocalDocuments}, {kLibraryIcon, kLibraryDocuments}});
    return true;
}

bool CCommonEditScene::OnButton(int id) {
    CCommonEditParamInfo* record = GetRecord();
    if (id == kLocalDocuments) {
        SetInsertDelegate(nullptr);
        // Only the free places are offered: with a maximum of 9 and 7 listed, 2 more can be
        // picked.
        pickCount = record->doc.maxCount - m_pDocs->GetDocumentCount();
        PickFile(record->doc.fileFilter.c_str());
        return true;
    }
    if (id == kLibraryDocuments) {
        // The timer starts only if the library opened; otherwise no answer would ever end it.
        if (vqLibraryPick::Open(kLibraryKinds))
            schedule(schedule_selector(CCommonEditScene::CheckLibrary), vqLibraryPick::kCheckSeconds, kCCRepeatForever,
                     vqLibraryPick::kFirstCheckSeconds);
        return true;
    }
    return CCommonEditFrameScene::OnButton(id);
}

void CCommonEditScene::CheckLibrary(float) {
    vqSelectedRsc* selected = nullptr;
    const int answer = vqLibraryPick::TakeAnswer(&selected);
    // Zero means no answer yet, and the timer goes on. Any other answer ends the polling, even one
    // without a selection.
    if (answer == 0)
        return;
    unschedule(schedule_selector(CCommonEditScene::CheckLibrary));
    if (!selected)
        return;
    CCommonEditParamExtraInfoDoc chosen;
    // The documents are taken out before the selection is released; the reference TakeAnswer
    // handed over is given back here.
    vqLibraryPick::TakeDocuments(*selected, &chosen);
    selected->release();
    for (unsigned i = 0; i < chosen.docs->count(); ++i) {
        auto* document = static_cast<CDocInfo*>(chosen.docs->objectAtIndex(i));
        // The record gets only what the list accepted, so the two stay in step. Flag 0 matches the
        // false passed to the list: not from this computer.
        if (m_pDocs->AddDocument(false, document->path.c_str(), document->name.c_str()))
            GetRecord()->doc.AddDoc(document->path.c_str(), document->name.c_str(), 0);
    }
    Relayout();
}

// Adds without laying out; OnReturnDocumentsDone does that once for the whole batch.
void CCommonEditScene::OnReturnDocument(const char* uploadPath, const char* fileName) {
    m_pDocs->AddDocument(true, uploadPath, fileName);
}

void CCommonEditScene::OnReturnDocumentsDone() {
    Relayout();
}

// The control is built first, so that the page places it by its new height.
void CCommonEditScene::Relayout() {
    m_pDocs->Build();
    GetListView()->Relayout(0);
}
