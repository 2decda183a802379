#include "features/teaching_resources/older/edit/CRscEditTypeBase.h"

#include "features/teaching_resources/older/edit/vqRscEditItem.h"
#include "runtime/vqScreenStateServices.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"

#include <algorithm>

namespace {

constexpr float kCaptionFontSize = 35;

}  // namespace

CRscEditTypeBase::CRscEditTypeBase()
    : designScale(GetScreenStateServices().GetDesignScale()),
      captionFontSize(kCaptionFontSize * designScale) {}

CRscEditTypeBase::~CRscEditTypeBase() {
    for (CLCBase* control : controls)
        control->release();
    for (vqRscEditItem* item : items)
        item->release();
}

bool CRscEditTypeBase::Init(CListView* list, int code, int band, vqJson*) {
    owner = list;
    typeCode = code;
    order = band;
    nextPosition = 0;
    return owner != nullptr;
}

bool CRscEditTypeBase::LoadItems(vqJson*) {
    return false;
}

bool CRscEditTypeBase::LoadFromResource(CRscInfo*) {
    return false;
}

bool CRscEditTypeBase::SaveToJson(vqJson*, const char*) {
    return false;
}

bool CRscEditTypeBase::AddUploads(cocos2d::CCObject* batch) {
    for (CLCBase* control : controls) {
        if (!control->AddUploadFiles(batch))
            return false;
    }
    return std::all_of(items.begin(), items.end(),
                       [batch](vqRscEditItem* item) { return item->AddUploads(batch); });
}

bool CRscEditTypeBase::CollectResIds(std::vector<std::string>*) {
    return true;
}

bool CRscEditTypeBase::IsEmpty() {
    return std::all_of(controls.begin(), controls.end(), [](CLCBase* control) { return control->IsEmpty(); });
}

bool CRscEditTypeBase::HasEmptyPart() {
    return std::any_of(controls.begin(), controls.end(), [](CLCBase* control) { return control->IsEmpty(); });
}

void CRscEditTypeBase::Show(bool show) {
    shown = show;
    for (CLCBase* control : controls)
        ShowControl(control, show);
    for (vqRscEditItem* item : items)
        item->Show(show);
}

void CRscEditTypeBase::ShowControl(CLCBase* control, bool show) {
    const bool listed = owner->GetNodeIndex(control) >= 0;
    if (show && !listed) {
        control->Build();
        owner->AddNode(control);
    } else if (!show && listed) {
        owner->RemoveNode(control);
    }
}

void CRscEditTypeBase::AddControl(CLCBase* control) {
    AddControlAt(control, order, nextPosition++);
}

void CRscEditTypeBase::AddControlAt(CLCBase* control, int major, int minor) {
    control->SetLayoutOrder(major, minor, 0);
    control->SetLayoutWidth(owner->getViewSize().width);
    control->retain();
    controls.push_back(control);
}

void CRscEditTypeBase::Relayout() {
    owner->SortCells(CompareControlOrder);
    owner->Relayout(0);
}
