#include "features/teaching_resources/older/edit/CRscEditProblem.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "features/teaching_resources/older/edit/vqRscEditItem.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

using namespace cocos2d;

namespace {

constexpr ccColor3B kLinkColour = {64, 64, 255};
constexpr ccColor3B kMenuGround = {15, 132, 126};
constexpr float kLinkFontShare = 1.4f;

struct ItemCode {
    int code;
    const char* label;
    int itemType;
    int subType;  // the default when the item names none
};

constexpr ItemCode kItemCodes[] = {
    {502, "@hw_notice_note_title", vqRscEditItem::kNotice, 4},
    {500, "@hw_notice_doc_title", vqRscEditItem::kNotice, 1},
    {1, "@hw_notice_offlinewk_title", vqRscEditItem::kNotice, 3},
    {501, "@hw_upload_record_title", vqRscEditItem::kUpload, 1},
    {2, "@hw_upload_title", vqRscEditItem::kUpload, 0},
    {3, "@hw_judge_title", vqRscEditItem::kJudge, 0},
    {4, "@hw_select_title", vqRscEditItem::kSelect, 0},
    {5, "@hw_multiselect_title", vqRscEditItem::kMultiSelect, 0},
    {6, "@hw_fill_title", vqRscEditItem::kFill, 0},
    {CRscEditProblem::kWeikeEntry, "@hw_weike_title", 0, 0},
    {503, nullptr, vqRscEditItem::kNotice, 5},
    {504, nullptr, vqRscEditItem::kNotice, 6},
    {505, nullptr, vqRscEditItem::kNotice, 7},
};

const ItemCode* FindCode(int code) {
    for (const ItemCode& entry : kItemCodes) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

// What a notice shows of its parts: by its menu code, then by its sub-type.
int NoticeMask(int code, int subType) {
    if (subType == 1)
        return 16;
    if (subType == 2 || subType == 6)
        return 32;
    switch (code) {
        case 500:
            return 16;
        case 502:
            return 15;
        case 504:
            return 32;
        case 505:
            return 1;
        default:
            return 31;
    }
}

template <typename Kind>
Kind* Autoreleased(Kind* kind) {
    kind->autorelease();
    return kind;
}

}  // namespace

CRscEditProblem* CRscEditProblem::create() {
    return Autoreleased(new CRscEditProblem());
}

CRscEditYuXi* CRscEditYuXi::create() {
    return Autoreleased(new CRscEditYuXi());
}

CRscEditZuoYe* CRscEditZuoYe::create() {
    return Autoreleased(new CRscEditZuoYe());
}

CRscEditSuiTang* CRscEditSuiTang::create() {
    return Autoreleased(new CRscEditSuiTang());
}

CRscEditLiTi* CRscEditLiTi::create() {
    auto* kind = Autoreleased(new CRscEditLiTi());
    kind->SetAddCaption("@rsc_edit_add_problem_exam");
    return kind;
}

CRscEditProblem::CRscEditProblem() : addCaption("@rsc_edit_add_problem") {}

bool CRscEditProblem::Init(CListView* list, int code, int band, vqJson* json) {
    if (!CRscEditTypeBase::Init(list, code, band, json) || !CreateVideoControl(json))
        return false;
    nextItemOrder = order + 1;
    addLink = nullptr;
    if (!addCaption.empty()) {
        addLink = CLCClickText::create();
        addLink->InitText(addCaption.c_str(), kLinkFontShare * captionFontSize, 0, kLinkColour,
                          owner->getViewSize().width);
        addLink->event.SetHandler(this, event_selector(CRscEditProblem::OnAddLinkEvent), nullptr);
        AddControlAt(addLink, order + kBandSize - 1, INT_MAX);
    }
    return !json || LoadItems(json);
}

bool CRscEditProblem::CreateVideoControl(vqJson*) {
    return true;
}

bool CRscEditProblem::LoadItems(vqJson* json) {
    std::vector<vqJsonNode*>* entries = json ? json->getArray("item_array") : nullptr;
    if (!entries)
        return true;
    const auto objects = std::count_if(entries->begin(), entries->end(),
                                       [](vqJsonNode* node) { return node && node->getObject(); });
    if (items.size() + static_cast<size_t>(objects) > static_cast<size_t>(kMaxItems))
        return false;
    for (vqJsonNode* node : *entries) {
        if (vqJson* element = node ? node->getObject() : nullptr)
            AddItem(0, element);
    }
    return true;
}

bool CRscEditProblem::LoadFromResource(CRscInfo* record) {
    if (!record)
        return false;
    vqJson summary;
    vqJson* video = !record->video_id.empty() && summary.parse(record->summary.c_str())
                        ? summary.getObject("video", false)
                        : nullptr;
    if (video) {
        vqJson notice;
        notice.appendObjectToArray("list", video->clone(), true);
        std::string text;
        notice.toString(&text);
        notice.setInt("item_type", vqRscEditItem::kNotice);
        notice.setInt("sub_type", 2);
        notice.setStdString("item_context", text);
        if (AddItem(0, &notice))
            items.back()->SetPromptText(record->problem_cnt != 0 ? "@hw_edit_video_prompt_problem"
                                                                 : "@hw_edit_video_prompt");
    }
    vqJson content;
    const std::string& text = record->content_full.empty() ? record->content : record->content_full;
    if (content.parse(text.c_str()))
        LoadItems(content.getObject(RscTypeName(typeCode), false));
    return true;
}

bool CRscEditProblem::SaveToJson(vqJson* json, const char* key) {
    if (!json)
        return false;
    vqJson* target = json->getObject(key, true);
    int priority = 0;
    for (vqRscEditItem* item : items) {
        auto written = std::make_unique<vqJson>();
        if (!item->WriteJson(written.get()))
            continue;
        written->setInt("priority", priority++);
        target->appendObjectToArray("item_array", written.release(), true);
    }
    return true;
}

bool CRscEditProblem::IsEmpty() {
    return items.empty();
}

bool CRscEditProblem::HasEmptyPart() {
    return std::any_of(items.begin(), items.end(), [](vqRscEditItem* item) { return item->IsEmpty(); });
}

CLCVideo* CRscEditProblem::GetVideoControl() {
    for (vqRscEditItem* item : items) {
        if (item->itemType != vqRscEditItem::kNotice)
            continue;
        if (CLCVideo* video = item->GetVideoControl())
            return video;
    }
    return nullptr;
}

bool CRscEditProblem::AddItem(int itemType, vqJson* json) {
    int code = itemType;
    int subType = 0;
    if (json) {
        code = json->getInt("item_type", 0);
        subType = json->getInt("sub_type", 0);
    }
    const ItemCode* entry = FindCode(code);
    if (!entry || entry->itemType == 0 || items.size() >= static_cast<size_t>(kMaxItems))
        return false;
    if (subType == 0)
        subType = entry->subType;
    vqRscEditItem* item = vqRscEditItem::Make(entry->itemType);
    if (!item)
        return false;
    item->itemType = entry->itemType;
    item->subType = subType;
    if (entry->itemType == vqRscEditItem::kNotice)
        item->contentMask = NoticeMask(code, subType);
    if (!item->Init(owner, TakeItemOrder(), json))
        return false;
    item->SetHandler(this, event_selector(CRscEditProblem::OnItemEvent), item);
    PlaceNewItem(item);
    item->Show(shown);
    return true;
}

int CRscEditProblem::TakeItemOrder() {
    if (nextItemOrder >= order + kBandSize - 1)
        NumberItemsAgain();
    return nextItemOrder++;
}

// Items keep their place; only their orders close up from band + 1.
void CRscEditProblem::NumberItemsAgain() {
    int next = order + 1;
    for (vqRscEditItem* item : items)
        item->SetOrder(next++);
    nextItemOrder = next;
}

void CRscEditProblem::PlaceNewItem(vqRscEditItem* item) {
    item->retain();
    auto anchor = std::find(items.begin(), items.end(), insertAnchor);
    if (!insertAnchor || anchor == items.end()) {
        items.push_back(item);
        return;
    }
    // The new item takes the anchor's order and every later item moves one down.
    const int anchorOrder = insertAnchor->GetOrder();
    for (auto it = anchor; it != items.end(); ++it)
        (*it)->SetOrder((*it)->GetOrder() + 1);
    item->SetOrder(anchorOrder);
    items.insert(anchor, item);
}

bool CRscEditProblem::CanMoveUp(size_t index) const {
    return index > 0;
}

void CRscEditProblem::SwapItems(size_t first, size_t second) {
    vqRscEditItem* a = items[first];
    vqRscEditItem* b = items[second];
    const int orderA = a->GetOrder();
    a->SetOrder(b->GetOrder());
    b->SetOrder(orderA);
    std::swap(items[first], items[second]);
    Relayout();
}

bool CRscEditProblem::MoveItemUp(vqRscEditItem* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    const size_t index = static_cast<size_t>(it - items.begin());
    if (it == items.end() || !CanMoveUp(index))
        return false;
    SwapItems(index - 1, index);
    return true;
}

bool CRscEditProblem::MoveItemDown(vqRscEditItem* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    const size_t index = static_cast<size_t>(it - items.begin());
    if (it == items.end() || index + 1 >= items.size())
        return false;
    SwapItems(index, index + 1);
    return true;
}

bool CRscEditProblem::RemoveItem(vqRscEditItem* item) {
    const auto it = std::find(items.begin(), items.end(), item);
    if (it == items.end())
        return true;
    if (insertAnchor == item)
        insertAnchor = nullptr;
    item->Show(false);
    items.erase(it);
    item->release();
    owner->Relayout(0);
    return true;
}

bool CRscEditProblem::InsertBefore(vqRscEditItem* item) {
    insertAnchor = item;
    ShowAddMenu(nullptr);
    return true;
}

std::vector<int> CRscEditProblem::AddMenuValues() const {
    return {502, 500, 1, 501, 2, 3, 4, 5, 6, kWeikeEntry};
}

std::vector<int> CRscEditSuiTang::AddMenuValues() const {
    return {2, 3, 4, 5, 6};
}

void CRscEditProblem::ShowAddMenu(CCNode* node) {
    CLabelSelect* select = CLabelSelect::create();
    if (!select)
        return;
    menuValues.clear();
    for (int value : AddMenuValues()) {
        if (select->AddLabel(FindCode(value)->label, value))
            menuValues.push_back(value);
    }
    select->SetHandlerRetained(this, event_selector(CRscEditProblem::OnAddMenuChosen), nullptr);
    select->Show(node, kMenuGround, 255);
}

bool CRscEditProblem::OnAddMenuChosen(int id, void* p1, void*, void*) {
    auto* select = static_cast<CLabelSelect*>(p1);
    if (id != CNodeSelect::kChosen || !select)
        return true;
    const int index = select->GetSelectedIndex();
    if (index >= 0 && index < static_cast<int>(menuValues.size()))
        OnAddMenuValue(menuValues[index]);
    return true;
}

void CRscEditProblem::OnAddMenuValue(int value) {
    if (value == kWeikeEntry) {
        if (weikePicker)
            weikePicker(this);
        return;
    }
    if (!AddItem(value, nullptr))
        return;
    owner->SortCells(CompareControlOrder);
    if (!insertAnchor && addLink && owner->GetNodeIndex(addLink) >= 0)
        owner->EnsureNodeVisible(addLink);
    owner->Relayout(0);
}

bool CRscEditProblem::OnAddLinkEvent(int id, void*, void*, void*) {
    if (id != kEventLinkTapped)
        return false;
    insertAnchor = nullptr;
    ShowAddMenu(addLink);
    return true;
}

bool CRscEditProblem::OnItemEvent(int id, void*, void*, void* userData) {
    auto* item = static_cast<vqRscEditItem*>(userData);
    switch (id) {
        case vqRscEditItem::kEventRemove:
            return RemoveItem(item);
        case vqRscEditItem::kEventMoveUp:
            return MoveItemUp(item);
        case vqRscEditItem::kEventMoveDown:
            return MoveItemDown(item);
        case vqRscEditItem::kEventInsertBefore:
            return InsertBefore(item);
        case vqRscEditItem::kEventBlankChanged:
            if (item->itemType == vqRscEditItem::kFill)
                item->UpdateBlanks(true);
            return true;
        case vqRscEditItem::kEventBlanksReset:
            for (vqRscEditItem* each : items) {
                if (each->itemType == vqRscEditItem::kFill)
                    each->UpdateBlanks(false);
            }
            owner->Relayout(0);
            return true;
        default:
            return false;
    }
}

bool CRscEditLiTi::Init(CListView* list, int code, int band, vqJson* json) {
    if (!CRscEditProblem::Init(list, code, band, json))
        return false;
    if (!json) {
        AddItem(kProblemItem, nullptr);
        AddItem(kSolutionItem, nullptr);
    }
    return true;
}

bool CRscEditLiTi::IsEmpty() {
    const auto& all = GetItems();
    return all.empty() || (all.size() == 2 && all[0]->IsEmpty() && all[1]->IsEmpty());
}

bool CRscEditLiTi::CanMoveUp(size_t index) const {
    return index > 0 && index != 2;
}
