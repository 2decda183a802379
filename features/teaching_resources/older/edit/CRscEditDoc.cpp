#include "features/teaching_resources/older/edit/CRscEditDoc.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/edit/vqRscEditDocuments.h"
#include "ui/common/CDocInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCDocList.h"

#include <algorithm>
#include <strings.h>

namespace {

constexpr cocos2d::ccColor3B kCaptionColour = {128, 128, 128};

template <typename Kind>
Kind* Autoreleased(Kind* kind) {
    kind->autorelease();
    return kind;
}

}  // namespace

CRscEditJiaoAn* CRscEditJiaoAn::create() {
    return Autoreleased(new CRscEditJiaoAn());
}

CRscEditKeJian* CRscEditKeJian::create() {
    return Autoreleased(new CRscEditKeJian());
}

CRscEditShiJuan* CRscEditShiJuan::create() {
    return Autoreleased(new CRscEditShiJuan());
}

CRscEditDoc::CRscEditDoc(const char* caption, std::initializer_list<const char*> types)
    : captionKey(caption), fileTypes(types.begin(), types.end()) {}

bool CRscEditDoc::Init(CListView* list, int code, int band, vqJson* json) {
    if (!CRscEditTypeBase::Init(list, code, band, json))
        return false;
    docList = CLCDocList::create();
    if (!docList)
        return false;
    docList->editable = true;
    if (json) {
        docList->InitFromJson(json, owner->getViewSize().width);
        vqMarkDocumentsStored(docList->documents);
    }
    AddControl(docList);
    docList->maxCount = maxDocs;
    docList->SetCaption(captionKey.c_str(), true, captionFontSize, kCaptionColour);
    for (const std::string& type : fileTypes)
        docList->AddAllowedExtension(type.c_str());
    return true;
}

bool CRscEditDoc::LoadItems(vqJson* json) {
    docList->ResetBeforeInit();
    if (json) {
        docList->InitFromJson(json, owner->getViewSize().width);
        vqMarkDocumentsStored(docList->documents);
    }
    docList->Build();
    Relayout();
    return true;
}

bool CRscEditDoc::ImportItems(vqJson* json) {
    cocos2d::CCArray* own = cocos2d::CCArray::createWithArray(docList->documents);
    LoadItems(json);
    vqKeepOwnDocumentsFirst(own, docList->documents, static_cast<unsigned>(maxDocs));
    docList->Build();
    Relayout();
    return true;
}

bool CRscEditDoc::SaveToJson(vqJson* json, const char* key) {
    return json && docList->SaveToJson(json, key);
}

bool CRscEditDoc::CollectResIds(std::vector<std::string>* ids) {
    for (int i = 0; i < docList->GetDocumentCount(); ++i) {
        const std::string& id = docList->GetDocument(i)->path;
        const bool listed = std::any_of(ids->begin(), ids->end(), [&](const std::string& known) {
            return strcasecmp(known.c_str(), id.c_str()) == 0;
        });
        if (!id.empty() && !listed)
            ids->push_back(id);
    }
    return true;
}

bool CRscEditDoc::IsEmpty() {
    return docList->IsEmpty();
}

bool CRscEditDoc::HasEmptyPart() {
    return docList->IsEmpty();
}
