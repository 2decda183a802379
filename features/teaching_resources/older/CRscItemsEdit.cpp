#include "features/teaching_resources/older/CRscItemsEdit.h"

#include "base/vqHttpParams.h"
#include "features/teaching_resources/edit/CHWCBase.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kTapped = 2001;
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr ccColor3B kCaptionColour = {128, 128, 128};
constexpr const char* kLevelFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

struct ItemKind {
    int itemType;
    CHWCBase::Editor editor;
    const char* label;
};
constexpr ItemKind kItemKinds[] = {{1, CHWCBase::Editor::Notice, "@hw_edit_add_notice"},
                                   {2, CHWCBase::Editor::Upload, "@hw_edit_add_upload"},
                                   {3, CHWCBase::Editor::Judge, "@hw_edit_add_judge"},
                                   {4, CHWCBase::Editor::Select, "@hw_edit_add_select"},
                                   {5, CHWCBase::Editor::MultiSelect, "@hw_edit_add_multiselect"},
                                   {6, CHWCBase::Editor::Fill, "@hw_edit_add_fill"}};

}  // namespace

CRscItemsEdit::~CRscItemsEdit() {
    for (CHWCBase* item : items)
        item->release();
}

std::string CRscItemsEdit::PlainText(CLCEdit* edit) {
    const char* text = edit->GetText();
    return text ? text : "";
}

vqRscSavedNode::Ids CRscItemsEdit::NodeOf(CLCSelectKPBase* picker) {
    vqRscSavedNode::Ids ids{};
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        ids[static_cast<size_t>(level)] = picker->LevelId(level);
    return ids;
}

bool CRscItemsEdit::NoNode(CLCSelectKPBase* picker) {
    const vqRscSavedNode::Ids ids = NodeOf(picker);
    return std::all_of(ids.begin(), ids.end(), [](int id) { return id < 0; });
}

void CRscItemsEdit::AddNodeFields(vqHttpParams* form, CLCSelectKPBase* picker) {
    for (int level = CLCSelectKPBase::kCourse; level <= CLCSelectKPBase::kSection; ++level) {
        if (picker->LevelId(level) >= 0)
            form->addInt(kLevelFields[level], picker->LevelId(level));
    }
}

void CRscItemsEdit::CopyNode(CLCSelectKPBase* picker) {
    int* fields[] = {&record->course, &record->book_version, &record->node_vol, &record->node_unit,
                     &record->node_section};
    const vqRscSavedNode::Ids ids = NodeOf(picker);
    for (size_t level = 0; level < ids.size(); ++level)
        *fields[level] = ids[level];
}

bool CRscItemsEdit::Listed(CCNode* row) const {
    return row && listView->GetNodeIndex(row) >= 0;
}

void CRscItemsEdit::AddRow(CCNode* row, int position) {
    if (auto* control = CLCBase::AsControl(row)) {
        control->SetLayoutOrder(0, position, 0);
        control->Build();
    }
    listView->AddNode(row);
}

CLCSelectKP* CRscItemsEdit::MakeTextbookPicker(int categoryCourse, const char* section) {
    CLCSelectKP* picker = CLCSelectKP::create();
    picker->retain();
    picker->editable = true;
    const vqRscSavedNode::Ids ids =
        record && record->course < categoryCourse
            ? vqRscSavedNode::Ids{record->course, record->book_version, record->node_vol, record->node_unit,
                                  record->node_section}
            : vqRscSavedNode::Read(section);
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        picker->LevelId(level) = ids[static_cast<size_t>(level)];
    picker->Setup(nullptr, FontSize(), mainSize.width);
    picker->SetCaption("@lc_kp_title", true, FontSize(), kCaptionColour);
    return picker;
}

void CRscItemsEdit::LoadRecord() {
    vqJson content;
    content.parse(record->content.c_str());
    const std::string note = record->note.empty() ? content.getString("note", "") : record->note;
    for (const auto& [edit, text] : {std::pair{titleEdit, record->title}, std::pair{noteEdit, note},
                                     std::pair{keywordEdit, record->key_word}}) {
        if (!text.empty())
            edit->SetPlainText(text);
    }
    std::vector<vqJsonNode*>* loaded = content.getArray("item_array");
    for (vqJsonNode* node : loaded ? *loaded : std::vector<vqJsonNode*>{}) {
        if (vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr)
            MakeItem(item->getInt("item_type", 0), item);
    }
}

bool CRscItemsEdit::MakeItem(int itemType, vqJson* item) {
    const ItemKind* kind = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                        [itemType](const ItemKind& k) { return k.itemType == itemType; });
    if (kind == std::end(kItemKinds))
        return false;
    CHWCBase* editor = CHWCBase::Create(kind->editor, itemType);
    if (!editor || !editor->Init(listView, nextItemOrder, item))
        return false;
    ++nextItemOrder;
    editor->onEvent = [this](int event, CHWCBase* which) { OnItemEvent(event, which); };
    editor->retain();
    items.push_back(editor);
    editor->Show(true);
    return true;
}

bool CRscItemsEdit::AddItem(int itemType) {
    if (!MakeItem(itemType, nullptr))
        return false;
    PlaceAddButton(LastItemGroup());
    listView->ScrollToEnd(false);
    return true;
}

void CRscItemsEdit::OnItemEvent(int event, CHWCBase* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (event != CHWCBase::kEventDelete || found == items.end())
        return;
    // Only the item's own rows go, whatever group the rows after it have.
    item->Show(false);
    items.erase(found);
    item->release();
    PlaceAddButton(LastItemGroup());
}

int CRscItemsEdit::LastItemGroup() const {
    int last = 0;
    for (CHWCBase* item : items)
        last = std::max(last, item->GetOrder());
    return last;
}

bool CRscItemsEdit::OnAddClicked(int id, void*, void*, void*) {
    if (id != kTapped && id != CLCBase::kEventClick)
        return false;
    CLabelSelect* menu = CLabelSelect::create();
    for (const ItemKind& kind : kItemKinds)
        menu->AddLabel(kind.label, kind.itemType);
    menu->SetHandlerRetained(this, event_selector(CRscItemsEdit::OnAddKindChosen), nullptr);
    menu->Show(addButton, kMenuFill, 255);
    return true;
}

bool CRscItemsEdit::OnAddKindChosen(int id, void* p1, void*, void*) {
    auto* menu = static_cast<CNodeSelect*>(p1);
    const int index = menu ? menu->GetSelectedIndex() : -1;
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(std::size(kItemKinds)))
        AddItem(kItemKinds[index].itemType);
    return true;
}

bool CRscItemsEdit::AreAllItemsEmpty() const {
    return std::all_of(items.begin(), items.end(), [](CHWCBase* item) { return item->CheckItems(); });
}

bool CRscItemsEdit::HasEmptyItem() const {
    return std::any_of(items.begin(), items.end(), [](CHWCBase* item) { return item->CheckItems(); });
}

bool CRscItemsEdit::AddItemUploads(CUploadFiles* batch) const {
    return std::all_of(items.begin(), items.end(),
                       [batch](CHWCBase* item) { return item->AddUploads(batch); });
}

int CRscItemsEdit::WriteItems(vqJson* content) const {
    content->setEmptyArray("item_array");
    int priority = 0;
    for (CHWCBase* item : items) {
        auto* written = new vqJson();
        if (!item->SaveToJson(written)) {
            delete written;
            continue;
        }
        written->setInt("priority", priority++);
        content->appendObjectToArray("item_array", written, true);
    }
    return priority;
}
