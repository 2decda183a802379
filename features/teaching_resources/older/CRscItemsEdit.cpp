/*
 * Builds, checks and saves an item editor's form with the widgets themselves as its state. Which
 * filing applies is read from whether the textbook picker is in the list, so MakeFilingPickers and
 * ShowTextbookFiling must run before the helpers that ask for the filing. Stored items and items
 * from the add menu both go through MakeItem, which gives each its own order number. For a save,
 * CheckFiling looks at the form, AddFiledFields and WriteItems write it out, and KeepFiled then
 * brings the record or the remembered node up to date.
 */
#include "features/teaching_resources/older/CRscItemsEdit.h"

#include "base/vqHttpParams.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "features/teaching_resources/older/CRscInfo.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCSwitchs.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCSelectKP.h"
#include "ui/widgets/controls/CLCSelectKPExt.h"
#include "ui/widgets/popups/CLabelSelect.h"
#include "ui/widgets/popups/CNodeSelect.h"

#include <algorithm>
#include <iterator>

using namespace cocos2d;

namespace {

constexpr int kTapped = 2001;
// Preselected when there is no record; an existing record brings its own template_sub_type.
constexpr int kHomeworkKind = 2;
constexpr ccColor3B kMenuFill = {15, 132, 126};
constexpr ccColor3B kCaptionColour = {128, 128, 128};
// Indexed by picker level, so the order must follow the levels from kCourse to kSection. CopyNode
// lists the record's fields in the same order.
constexpr const char* kLevelFields[] = {"course", "book_version", "node_vol", "node_unit", "node_section"};

struct ItemKind {
    int itemType;
    vqRscItemEditor::Editor editor;
    const char* label;
};
// The add menu is filled in this order, and OnAddKindChosen uses the chosen position as an index
// here. Choosing position 3, for example, reads the fourth row and adds an item of type 4. A new
// row therefore appears in the menu and can be loaded without further changes.
constexpr ItemKind kItemKinds[] = {{1, vqRscItemEditor::Editor::Notice, "@hw_edit_add_notice"},
                                   {2, vqRscItemEditor::Editor::Upload, "@hw_edit_add_upload"},
                                   {3, vqRscItemEditor::Editor::Judge, "@hw_edit_add_judge"},
                                   {4, vqRscItemEditor::Editor::Select, "@hw_edit_add_select"},
                                   {5, vqRscItemEditor::Editor::MultiSelect, "@hw_edit_add_multiselect"},
                                   {6, vqRscItemEditor::Editor::Fill, "@hw_edit_add_fill"}};

}  // namespace

CRscItemsEdit::CRscItemsEdit(int type, const Texts& texts, int categoryCourse)
    : CRscTemplateEdit(type, texts), categoryCourse(categoryCourse) {}

// Drops the references this class took. mainTypeSwitch is not among them, because it is added to
// the list and never retained here.
CRscItemsEdit::~CRscItemsEdit() {
    for (vqRscItemEditor* item : items)
        item->release();
    CC_SAFE_RELEASE(kpPicker);
    CC_SAFE_RELEASE(subTypeSwitch);
    CC_SAFE_RELEASE(kpExtPicker);
    CC_SAFE_RELEASE(gradeSwitch);
}

// A missing record counts as textbook, which makes textbook the preselected filing for a new one.
bool CRscItemsEdit::TextbookRecord() const {
    return !record || record->course < kCategoryThreshold;
}

// The list is the only place where the current filing is kept. Before the picker is made or listed
// the answer is false, the same as for a category.
bool CRscItemsEdit::IsTextbookFiling() const {
    return Listed(kpPicker);
}

void CRscItemsEdit::MakeFilingSwitch(const char* caption, const char* textbookLabel,
                                     const char* categoryLabel) {
    const bool textbook = TextbookRecord();
    mainTypeSwitch = CLCSwitchs::create();
    mainTypeSwitch->InitSwitchs(true, mainSize.width);
    mainTypeSwitch->fontSize = FontSize();
    mainTypeSwitch->SetCaption(caption, false, FontSize(), kCaptionColour);
    // Textbook must stay the first entry: both entries carry the value 0, and OnMainTypeChanged
    // tells them apart by index alone.
    mainTypeSwitch->AddItem(textbookLabel, textbook, 0);
    mainTypeSwitch->AddItem(categoryLabel, !textbook, 0);
    mainTypeSwitch->event.SetHandler(this, event_selector(CRscItemsEdit::OnMainTypeChanged), nullptr);
    AddRow(mainTypeSwitch, 0);
}

bool CRscItemsEdit::OnMainTypeChanged(int id, void*, void*, void*) {
    if (id != CLCSwitchs::kEventChanged)
        return false;
    ShowTextbookFiling(mainTypeSwitch->GetSelectedIndex() == 0);
    return true;
}

// The pickers are made here but not put in the list. The retained references let a picker leave
// the list and come back with its choices. MakeTextbookPicker already returns a retained picker,
// whereas MakeChoices does not, hence the extra retain for the kinds.
void CRscItemsEdit::MakeFilingPickers(const char* kindCaption, const Choice* first, const Choice* last) {
    kpPicker = MakeTextbookPicker();
    subTypeSwitch = MakeChoices(kindCaption, first, last, record ? record->template_sub_type : kHomeworkKind,
                                FontSize(), mainSize.width);
    subTypeSwitch->retain();
    kpExtPicker = MakeCategoryPicker(categoryCourse);
}

CLCSwitchs* CRscItemsEdit::MakeChoices(const char* caption, const Choice* first, const Choice* last,
                                       int selected, float fontSize, float width) {
    CLCSwitchs* choices = CLCSwitchs::create();
    choices->InitSwitchs(true, width);
    choices->fontSize = fontSize;
    choices->SetCaption(caption, true, fontSize, kCaptionColour);
    for (const Choice* choice = first; choice != last; ++choice)
        choices->AddItem(choice->label, choice->value == selected, choice->value);
    return choices;
}

// With nothing selected the index is below 0 and the first choice counts, so the list of choices
// must not be empty.
int CRscItemsEdit::SelectedValue(const CLCSwitchs* choices) {
    return choices->GetItemValue(std::max(0, choices->GetSelectedIndex()));
}

int CRscItemsEdit::SubType() const {
    return IsTextbookFiling() ? SelectedValue(subTypeSwitch) : 0;
}

// The filing is checked before the title, so noTitle is returned only once a node or category is
// chosen. A textbook node needs just one level of 0 or more, while a category needs a versionId
// above 0.
const char* CRscItemsEdit::CheckFiling(const char* noTitle) const {
    if (IsTextbookFiling() && NoNode(kpPicker))
        return "@test_edit_nokp";
    if (!IsTextbookFiling() && kpExtPicker->versionId <= 0)
        return "@test_edit_nokpext";
    if (PlainText(titleEdit).empty())
        return noTitle;
    return nullptr;
}

CLCSelectKPBase* CRscItemsEdit::FilingPicker() const {
    return IsTextbookFiling() ? static_cast<CLCSelectKPBase*>(kpPicker) : kpExtPicker;
}

void CRscItemsEdit::AddFiledFields(vqHttpParams* form, int grades) const {
    form->addInt("grade_code", grades);
    AddNodeFields(form, FilingPicker());
    form->addInt("template_type", Type());
    form->addInt("template_sub_type", SubType());
    form->add("title", PlainText(titleEdit).c_str());
    // Without keywords the field is left out of the form rather than sent empty.
    if (!PlainText(keywordEdit).empty())
        form->add("key_word", PlainText(keywordEdit).c_str());
}

void CRscItemsEdit::KeepFiled(int grades, const std::string& content) {
    // Only a new record's textbook node is remembered; modifying a record or filing under a
    // category leaves the stored node as it was.
    if (IsTextbookFiling() && !record)
        vqRscSavedNode::Write(kKpSection, NodeOf(kpPicker));
    if (!record)
        return;
    // The course copied here also decides what TextbookRecord answers next time, so the node must
    // come from the picker of the current filing.
    CopyNode(FilingPicker());
    record->grade_code = grades;
    record->template_sub_type = SubType();
    record->title = PlainText(titleEdit);
    record->key_word = PlainText(keywordEdit);
    record->note = PlainText(noteEdit);
    record->content = content;
}

// Turns a null text into an empty string, so callers can test and copy the result without a null
// check.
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

// True only when every level is negative. 0 counts as a chosen id, in line with AddNodeFields,
// which sends it.
bool CRscItemsEdit::NoNode(CLCSelectKPBase* picker) {
    const vqRscSavedNode::Ids ids = NodeOf(picker);
    return std::all_of(ids.begin(), ids.end(), [](int id) { return id < 0; });
}

// Levels of 4, 7, -1, -1, -1 send course=4 and book_version=7 and leave the other three fields
// out.
void CRscItemsEdit::AddNodeFields(vqHttpParams* form, CLCSelectKPBase* picker) {
    for (int level = CLCSelectKPBase::kCourse; level <= CLCSelectKPBase::kSection; ++level) {
        if (picker->LevelId(level) >= 0)
            form->addInt(kLevelFields[level], picker->LevelId(level));
    }
}

// Unlike the form, the record also takes the negative levels, which clears deeper levels left from
// its earlier node. The record must not be null.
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
        // Order and build come before AddNode, so a control enters the list finished. Rows that
        // are no CLCBase control are added as they are.
        control->SetLayoutOrder(0, position, 0);
        control->Build();
    }
    listView->AddNode(row);
}

CLCSelectKP* CRscItemsEdit::MakeTextbookPicker() {
    CLCSelectKP* picker = CLCSelectKP::create();
    picker->retain();
    picker->editable = true;
    // A record filed under a category has no textbook node to show, so its picker starts from the
    // remembered one, as for a new record.
    const vqRscSavedNode::Ids ids =
        record && TextbookRecord()
            ? vqRscSavedNode::Ids{record->course, record->book_version, record->node_vol, record->node_unit,
                                  record->node_section}
            : vqRscSavedNode::Read(kKpSection);
    // The levels are filled in before Setup, which comes after the node is known.
    for (int level = 0; level < vqRscSavedNode::kLevels; ++level)
        picker->LevelId(level) = ids[static_cast<size_t>(level)];
    picker->Setup(nullptr, FontSize(), mainSize.width);
    picker->SetCaption("@lc_kp_title", true, FontSize(), kCaptionColour);
    return picker;
}

void CRscItemsEdit::LoadRecord() {
    vqJson content;
    content.parse(record->content.c_str());
    // The record's own note wins; the one inside the content is used only when that is empty.
    const std::string note = record->note.empty() ? content.getString("note", "") : record->note;
    for (const auto& [edit, text] : {std::pair{titleEdit, record->title}, std::pair{noteEdit, note},
                                     std::pair{keywordEdit, record->key_word}}) {
        if (!text.empty())
            edit->SetPlainText(text);
    }
    // A missing array is treated as an empty one, and entries that are not objects are skipped. An
    // object without "item_type" gives type 0, for which MakeItem makes no editor.
    std::vector<vqJsonNode*>* loaded = content.getArray("item_array");
    for (vqJsonNode* node : loaded ? *loaded : std::vector<vqJsonNode*>{}) {
        if (vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr)
            MakeItem(item->getInt("item_type", 0), item);
    }
}

// An editor is retained, listed in items and shown only after its Init succeeds; on an unknown
// type or a failure, items and nextItemOrder stay unchanged.
bool CRscItemsEdit::MakeItem(int itemType, vqJson* item) {
    const ItemKind* kind = std::find_if(std::begin(kItemKinds), std::end(kItemKinds),
                                        [itemType](const ItemKind& k) { return k.itemType == itemType; });
    if (kind == std::end(kItemKinds))
        return false;
    vqRscItemEditor* editor = vqRscItemEditor::Create(kind->editor, itemType);
    if (!editor || !editor->Init(listView, nextItemOrder, item))
        return false;
    // Counts up only, even after deletions, so a new item never shares a group with an existing
    // one.
    ++nextItemOrder;
    editor->onEvent = [this](int event, vqRscItemEditor* which) { OnItemEvent(event, which); };
    editor->retain();
    items.push_back(editor);
    editor->Show(true);
    return true;
}

bool CRscItemsEdit::AddItem(int itemType) {
    if (!MakeItem(itemType, nullptr))
        return false;
    // Runs after the item has joined items, so the button's group is worked out with the new item
    // included.
    PlaceAddButton(LastItemGroup());
    listView->ScrollToEnd(false);
    return true;
}

// Only a delete event for an item still in the list is acted on. The rows are hidden first, while
// the editor is still held, and the reference goes last.
void CRscItemsEdit::OnItemEvent(int event, vqRscItemEditor* item) {
    auto found = std::find(items.begin(), items.end(), item);
    if (event != vqRscItemEditor::kEventDelete || found == items.end())
        return;
    // Only the item's own rows go, whatever group the rows after it have.
    item->Show(false);
    items.erase(found);
    item->release();
    PlaceAddButton(LastItemGroup());
}

// The highest order, not the number of items. After deleting the second of items 1, 2 and 3 it is
// still 3; with no items it is 0.
int CRscItemsEdit::LastItemGroup() const {
    int last = 0;
    for (vqRscItemEditor* item : items)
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
    // A menu closed without a choice gives an index of -1 and adds nothing.
    if (id == CNodeSelect::kChosen && index >= 0 && index < static_cast<int>(std::size(kItemKinds)))
        AddItem(kItemKinds[index].itemType);
    return true;
}

// CheckItems answering true counts as empty here. With no items at all this is true, while
// HasEmptyItem is false.
bool CRscItemsEdit::AreAllItemsEmpty() const {
    return std::all_of(items.begin(), items.end(), [](vqRscItemEditor* item) { return item->CheckItems(); });
}

bool CRscItemsEdit::HasEmptyItem() const {
    return std::any_of(items.begin(), items.end(), [](vqRscItemEditor* item) { return item->CheckItems(); });
}

// Stops at the first item that fails, so the batch may already hold the uploads of the items
// before it. No items counts as success.
bool CRscItemsEdit::AddItemUploads(CUploadFiles* batch) const {
    return std::all_of(items.begin(), items.end(),
                       [batch](vqRscItemEditor* item) { return item->AddUploads(batch); });
}

// The array is created first, so it exists even when nothing is written. Items that cannot be
// saved are left out without a gap: if the second of three fails, the others get priorities 0 and
// 1 and the result is 2.
int CRscItemsEdit::WriteItems(vqJson* content) const {
    content->setEmptyArray("item_array");
    int priority = 0;
    for (vqRscItemEditor* item : items) {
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
