#include "features/teaching_resources/older/edit/CRscEditSuCai.h"

#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/teaching_resources/older/edit/vqRscEditDocuments.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCGridDocList.h"

namespace {

constexpr cocos2d::ccColor3B kCaptionColour = {128, 128, 128};

}  // namespace

CRscEditSuCai* CRscEditSuCai::create() {
    auto* kind = new CRscEditSuCai();
    kind->autorelease();
    return kind;
}

bool CRscEditSuCai::Init(CListView* list, int code, int band, vqJson* json) {
    if (!CRscEditTypeBase::Init(list, code, band, json))
        return false;
    gridList = CLCGridDocList::create();
    if (!gridList)
        return false;
    gridList->editable = true;
    gridList->maxCount = kMaxEntries;
    if (json) {
        gridList->InitFromJson(json, owner->getViewSize().width);
        vqMarkDocumentsStored(gridList->documents);
    }
    AddControl(gridList);
    gridList->SetCaption("@rsc_edit_sucai", true, captionFontSize, kCaptionColour);
    return true;
}

bool CRscEditSuCai::LoadItems(vqJson* json) {
    gridList->ResetBeforeInit();
    if (json) {
        gridList->InitFromJson(json, owner->getViewSize().width);
        vqMarkDocumentsStored(gridList->documents);
    }
    gridList->Build();
    Relayout();
    return true;
}

bool CRscEditSuCai::ImportItems(vqJson* json) {
    cocos2d::CCArray* own = cocos2d::CCArray::createWithArray(gridList->documents);
    LoadItems(json);
    vqKeepOwnDocumentsFirst(own, gridList->documents, kMaxEntries);
    gridList->Build();
    Relayout();
    return true;
}

bool CRscEditSuCai::SaveToJson(vqJson* json, const char* key) {
    return json && gridList->SaveToJson(json, key);
}

bool CRscEditSuCai::IsEmpty() {
    return gridList->IsEmpty();
}

bool CRscEditSuCai::HasEmptyPart() {
    return gridList->IsEmpty();
}
