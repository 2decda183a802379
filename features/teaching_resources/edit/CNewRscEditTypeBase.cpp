/*
 * Edits one kind of a teaching resource inside a shared list: documents, a material grid, a video
 * or a series of items. CreateForType picks the class, Init builds the controls and loads the
 * JSON, Show puts the rows into the list or takes them off, and SaveToJson writes the content
 * under a given word. m_controls holds the fixed controls and m_items the item editors, each with
 * a reference of its own. Rows are sorted by layout order, so whatever changes m_items must keep
 * the items' orders in step with it.
 */
#include "features/teaching_resources/edit/CNewRscEditTypeBase.h"

#include "app/public/CNewRscInfo.h"
#include "app/public/CUploadFiles.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "engine/core/ccMacros.h"
#include "features/teaching_resources/edit/vqRscItemEditor.h"
#include "runtime/vqTextTables.h"
#include "ui/common/CDocInfo.h"
#include "ui/common/vqStdFontSize.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCContentOrigin.h"
#include "ui/widgets/content/CLCDocList.h"
#include "ui/widgets/content/CLCGridDocList.h"
#include "ui/widgets/content/CLCVideo.h"
#include "ui/widgets/controls/CLCTitle.h"
#include "ui/widgets/popups/CLabelSelect.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <strings.h>

using namespace cocos2d;

namespace {

const ccColor3B kCaptionGrey = {128, 128, 128};
const ccColor3B kAddButtonBlue = {64, 64, 255};
const ccColor3B kMenuHighlight = {3, 157, 149};
const ccColor3B kMenuFill = {15, 132, 126};
constexpr int kNoticeItem = 1;
constexpr int kFillItem = 6;

struct AddEntry {
    const char* label;
    int value;
};
// The values are item types that FindItemKind must know, except kPickMicroLesson, which goes to
// the pick handler. Types 503, 504 and 505 are in kItemKinds but not here, so this menu cannot add
// them.
constexpr AddEntry kAddMenu[] = {{"@hw_notice_note_title", 502},
                                 {"@hw_notice_doc_title", 500},
                                 {"@hw_notice_offlinewk_title", 1},
                                 {"@hw_upload_record_title", 501},
                                 {"@hw_upload_title", 2},
                                 {"@hw_judge_title", 3},
                                 {"@hw_select_title", 4},
                                 {"@hw_multiselect_title", 5},
                                 {"@hw_fill_title", 6},
                                 {"@hw_weike_title", CNewRscEditProblem::kPickMicroLesson}};

// The settings of one item type's editor.
struct ItemKind {
    int itemType;
    vqRscItemEditor::Editor editor;
    int defaultSubType;
    int contentMask;
    int titleMode;
    int toolMode;
};
// The contentMask column counts for the notice editor only, as AddItem passes it on for no other.
constexpr ItemKind kItemKinds[] = {
    {1, vqRscItemEditor::Editor::Notice, 3, 31, 2, 3},     {500, vqRscItemEditor::Editor::Notice, 1, 16, 2, 3},
    {502, vqRscItemEditor::Editor::Notice, 4, 15, 2, 3},   {503, vqRscItemEditor::Editor::Notice, 5, 31, 2, 1},
    {504, vqRscItemEditor::Editor::Notice, 6, 32, 3, 3},   {505, vqRscItemEditor::Editor::Notice, 7, 1, 2, 1},
    {501, vqRscItemEditor::Editor::Upload, 1, 0, 2, 3},    {2, vqRscItemEditor::Editor::Upload, 0, 0, 2, 3},
    {3, vqRscItemEditor::Editor::Judge, 0, 0, 2, 3},       {4, vqRscItemEditor::Editor::Select, 0, 0, 2, 3},
    {5, vqRscItemEditor::Editor::MultiSelect, 0, 0, 2, 3}, {6, vqRscItemEditor::Editor::Fill, 0, 0, 2, 3}};

const ItemKind* FindItemKind(int itemType) {
    for (const ItemKind& kind : kItemKinds) {
        if (kind.itemType == itemType)
            return &kind;
    }
    return nullptr;
}

// A notice's role (its sub type) decides what content it takes and how it shows.
void ApplyNoticeRole(vqRscItemEditor* item, int mask) {
    // The role outranks the table's mask. An item of type 1 with sub type 2, as AddFromResource
    // makes it, comes in with 31 and leaves with 32. Roles 5 and 7 keep the mask they came with
    // and lose their tools.
    switch (item->subType) {
        case 1:
            mask = 16;
            break;
        case 2:
            mask = 32;
            break;
        case 6:
            mask = 32;
            item->titleMode = vqRscItemEditor::kTitleHidden;
            break;
        case 5:
        case 7:
            item->toolMode = vqRscItemEditor::kToolNone;
            break;
        default:
            break;
    }
    // A mask of 0 leaves the item's own contentMask untouched.
    if (mask != 0)
        item->contentMask = mask;
}

// Controls are loaded even when there is no list; they then get a width of 1000.
float RowWidth(CListView* list) {
    return list ? list->getViewSize().width : 1000;
}

bool IsListed(CListView* list, CLCBase* control) {
    return list && list->GetNodeIndex(control) >= 0;
}

void SetUpCaption(CLCBase* control, const char* caption, float fontSize) {
    control->SetCaption(caption, true, fontSize, kCaptionGrey);
}

// A kind read from the record holds what the server keeps; an empty kind is filled by the teacher here.
vqContentOrigin OriginOf(vqJson* kindJson) {
    return kindJson ? vqContentOrigin::Outside : vqContentOrigin::Own;
}

template <class Kind>
CNewRscEditTypeBase* Make() {
    return new Kind();
}

}  // namespace

// Each accepted type is a single power of two. A sum of types, such as 16 + 32 = 48, matches no
// case and gives null.
CNewRscEditTypeBase* CNewRscEditTypeBase::CreateForType(int type) {
    CNewRscEditTypeBase* kind = nullptr;
    switch (type) {
        case 16:
            kind = Make<CNewRscEditJiaoAn>();
            break;
        case 32:
            kind = Make<CNewRscEditKeJian>();
            break;
        case 64:
            kind = Make<CNewRscEditSuCai>();
            break;
        case 128:
            kind = Make<CNewRscEditYuXi>();
            break;
        case 256:
            kind = Make<CNewRscEditZuoYe>();
            break;
        case 512:
            kind = Make<CNewRscEditWeiKe>();
            break;
        case 1024:
            kind = Make<CNewRscEditLuKe>();
            break;
        case 2048:
            kind = Make<CNewRscEditShiJuan>();
            break;
        case 4096:
            kind = Make<CNewRscEditLiTi>();
            break;
        default:
            return nullptr;
    }
    // The caller has to retain a kind it keeps, and must call Init before using it.
    kind->autorelease();
    return kind;
}

CNewRscEditTypeBase::~CNewRscEditTypeBase() {
    // Rows are taken off before the references are released, because the list is asked about the
    // control by its pointer.
    for (CLCBase* control : m_controls) {
        if (IsListed(m_pList, control))
            m_pList->RemoveNode(control);
        control->release();
    }
    for (vqRscItemEditor* item : m_items) {
        // The callback set in AddItem holds a plain pointer to this kind, and the item may outlive
        // it if something else retains it.
        item->onEvent = nullptr;
        item->Show(false);
        item->release();
    }
    // Released last, since the loops above still use the list.
    CC_SAFE_RELEASE(m_pList);
}

// The kind and its items take their rows off the list when they go: they hold it until then.
bool CNewRscEditTypeBase::Init(CListView* list, int type, int orderBase, vqJson*) {
    // Retained before the old one is released, so passing the list already held cannot destroy it
    // in between.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_pList);
    m_pList = list;
    m_nType = type;
    m_nOrderBase = orderBase;
    m_nCounter = 0;
    m_fCaptionFontSize = static_cast<float>(StdFontSize(35));
    return true;
}

bool CNewRscEditTypeBase::LoadItems(vqJson*) {
    return false;
}

bool CNewRscEditTypeBase::AddFromResource(CNewRscInfo*) {
    return false;
}

// Writes no content of its own; it checks the arguments and asks for the member that the derived
// kinds then fill.
bool CNewRscEditTypeBase::SaveToJson(vqJson* content, const char* word) {
    return content && word && content->getObject(word, true);
}

// Stops at the first control or item that refuses. Those before it have already added theirs, so
// after a false the batch may be incomplete.
bool CNewRscEditTypeBase::AddUploads(CUploadFiles* batch) {
    for (CLCBase* control : m_controls) {
        if (!control->AddUploadFiles(batch))
            return false;
    }
    for (vqRscItemEditor* item : m_items) {
        if (!item->AddUploads(batch))
            return false;
    }
    return true;
}

bool CNewRscEditTypeBase::CollectDocPaths(std::vector<std::string>&) {
    return true;
}

// A kind without controls counts as empty here, while HasEmptyPart returns false for it. Kinds
// whose content lies elsewhere override both.
bool CNewRscEditTypeBase::IsEmpty() {
    return std::all_of(m_controls.begin(), m_controls.end(), [](CLCBase* c) { return c->IsEmpty(); });
}

bool CNewRscEditTypeBase::HasEmptyPart() {
    return std::any_of(m_controls.begin(), m_controls.end(), [](CLCBase* c) { return c->IsEmpty(); });
}

// Each control is tested for its row first, so a repeated call neither adds it twice nor removes
// it twice. The result is the number of items, not of rows.
int CNewRscEditTypeBase::Show(bool on) {
    for (CLCBase* control : m_controls) {
        const bool listed = IsListed(m_pList, control);
        if (on && !listed && m_pList) {
            control->Build();
            m_pList->AddNode(control);
        } else if (!on && listed) {
            m_pList->RemoveNode(control);
        }
    }
    for (vqRscItemEditor* item : m_items)
        item->Show(on);
    return static_cast<int>(m_items.size());
}

// The reference taken here is given back in the destructor.
void CNewRscEditTypeBase::AddControl(CLCBase* control) {
    control->retain();
    m_controls.push_back(control);
}

void CNewRscEditTypeBase::Relayout() {
    if (m_pList)
        m_pList->Relayout(0);
}

// Documents

bool CNewRscEditDoc::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    return InitDocList(list, type, orderBase, kindJson);
}

// The common part of the document kinds. Their Init must have set m_strCaption before, because the
// caption is read here.
bool CNewRscEditDoc::InitDocList(CListView* list, int type, int orderBase, vqJson* kindJson) {
    CNewRscEditTypeBase::Init(list, type, orderBase, kindJson);
    // Holds to the end of the method and so covers both the making of the control and its loading.
    CLCContentOriginScope origin(OriginOf(kindJson));
    m_pDocs = CLCDocList::create();
    LoadItems(kindJson);
    m_pDocs->SetLayoutOrder(m_nOrderBase, m_nCounter++, 0);
    m_pDocs->maxCount = kMaxDocuments;
    SetUpCaption(m_pDocs, m_strCaption.c_str(), m_fCaptionFontSize);
    m_pDocs->editable = true;
    AddControl(m_pDocs);
    return true;
}

// Without JSON, or if the control refuses it, the control starts from an empty list, so it is
// initialised either way. The result tells only whether JSON was given, not whether it was
// accepted.
bool CNewRscEditDoc::LoadItems(vqJson* kindJson) {
    vqJson empty;
    empty.setInt("type", CLCDocList::kTypeCode);
    if (!kindJson || !m_pDocs->InitFromJson(kindJson, RowWidth(m_pList)))
        m_pDocs->InitFromJson(&empty, RowWidth(m_pList));
    return kindJson != nullptr;
}

bool CNewRscEditDoc::SaveToJson(vqJson* content, const char* word) {
    return CNewRscEditTypeBase::SaveToJson(content, word) && m_pDocs->SaveToJson(content, word);
}

// Adds to the paths the caller already has. Empty paths are left out, and so are those that differ
// only in letter case: with "a/Plan.doc" held, "A/plan.DOC" is not added.
bool CNewRscEditDoc::CollectDocPaths(std::vector<std::string>& paths) {
    for (int i = 0; i < m_pDocs->GetDocumentCount(); ++i) {
        const std::string& path = m_pDocs->GetDocument(i)->path;
        const bool known = std::any_of(paths.begin(), paths.end(), [&](const std::string& held) {
            return strcasecmp(held.c_str(), path.c_str()) == 0;
        });
        if (!path.empty() && !known)
            paths.push_back(path);
    }
    return true;
}

bool CNewRscEditDoc::IsEmpty() {
    return m_pDocs->IsEmpty();
}

bool CNewRscEditDoc::HasEmptyPart() {
    return m_pDocs->IsEmpty();
}

namespace {

// Returns true so that it can close the && chain in the Init methods. It has to come after
// InitDocList there, which creates the control.
bool AllowExtensions(CLCDocList* documents, std::initializer_list<const char*> extensions) {
    for (const char* extension : extensions)
        documents->AddAllowedExtension(extension);
    return true;
}

}  // namespace

bool CNewRscEditJiaoAn::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    // Must precede InitDocList, which hands the caption to the control; the two kinds below follow
    // the same order.
    m_strCaption = "@rsc_edit_jiaoan";
    return InitDocList(list, type, orderBase, kindJson) &&
           AllowExtensions(m_pDocs, {".doc", ".docx", ".txt"});
}

bool CNewRscEditKeJian::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    m_strCaption = "@rsc_edit_kejian";
    return InitDocList(list, type, orderBase, kindJson) &&
           AllowExtensions(m_pDocs, {".ppt", ".pptx", ".pdf"});
}

bool CNewRscEditShiJuan::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    m_strCaption = "@rsc_edit_shijuan";
    return InitDocList(list, type, orderBase, kindJson) && AllowExtensions(m_pDocs, {".doc", ".docx"});
}

// Material

bool CNewRscEditSuCai::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    // The steps are those of InitDocList with a grid in place of the list. The base Init goes
    // first, since it sets the list, the order base and the caption size used below.
    CNewRscEditTypeBase::Init(list, type, orderBase, kindJson);
    CLCContentOriginScope origin(OriginOf(kindJson));
    m_pGrid = CLCGridDocList::create();
    LoadItems(kindJson);
    m_pGrid->SetLayoutOrder(m_nOrderBase, m_nCounter++, 0);
    m_pGrid->maxCount = kMaxEntries;
    SetUpCaption(m_pGrid, "@rsc_edit_sucai", m_fCaptionFontSize);
    m_pGrid->editable = true;
    AddControl(m_pGrid);
    return true;
}

// Falls back to an empty grid in the way CNewRscEditDoc::LoadItems does, and its result likewise
// says only whether JSON was given.
bool CNewRscEditSuCai::LoadItems(vqJson* kindJson) {
    vqJson empty;
    empty.setInt("type", CLCGridDocList::kTypeCode);
    if (!kindJson || !m_pGrid->InitFromJson(kindJson, RowWidth(m_pList)))
        m_pGrid->InitFromJson(&empty, RowWidth(m_pList));
    return kindJson != nullptr;
}

bool CNewRscEditSuCai::SaveToJson(vqJson* content, const char* word) {
    return CNewRscEditTypeBase::SaveToJson(content, word) && m_pGrid->SaveToJson(content, word);
}

bool CNewRscEditSuCai::IsEmpty() {
    return m_pGrid->IsEmpty();
}

bool CNewRscEditSuCai::HasEmptyPart() {
    return m_pGrid->IsEmpty();
}

// Problems

bool CNewRscEditProblem::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    return InitProblem(list, type, orderBase, kindJson);
}

// Sets up the fixed controls before loading items. A derived kind adds its video through
// InitVideo; a false from there ends the set-up before the add button and the items.
bool CNewRscEditProblem::InitProblem(CListView* list, int type, int orderBase, vqJson* kindJson) {
    CNewRscEditTypeBase::Init(list, type, orderBase, kindJson);
    if (!InitVideo(kindJson))
        return false;
    // The order base itself is left to the video. With a base of 100 the items get 101, 102 and so
    // on.
    m_nItemCounter = m_nOrderBase + 1;
    m_pAddButton = nullptr;
    // A kind without this caption has no add button, so m_pAddButton has to be tested before use.
    if (!m_strAddCaption.empty()) {
        CLCClickText* button = CLCClickText::create();
        button->fontSize = 1.4f * m_fCaptionFontSize;
        button->SetTextColor(kAddButtonBlue);
        button->SetText(GetRscString(m_strAddCaption.c_str(), ""));
        button->event.SetHandler(this, event_selector(CNewRscEditProblem::OnAddButton), nullptr);
        button->SetLayoutOrder(m_nOrderBase + kAddButtonMajor, kLastMinor, 0);
        m_pAddButton = button;
        AddControl(button);
    }
    LoadItems(kindJson);
    return true;
}

bool CNewRscEditProblem::InitVideo(vqJson*) {
    return true;
}

// Appends to the items already there, which AddFromResource relies on. The 0 passed to AddItem has
// no effect, as the type is read from the JSON; elements that are no objects and items of unknown
// type are passed over.
bool CNewRscEditProblem::LoadItems(vqJson* kindJson) {
    std::vector<vqJsonNode*>* elements = kindJson ? kindJson->getArray("item_array") : nullptr;
    if (!elements)
        return false;
    CLCContentOriginScope outside(vqContentOrigin::Outside);
    for (vqJsonNode* element : *elements) {
        if (vqJson* item = element ? element->getObject() : nullptr)
            AddItem(0, item);
    }
    return true;
}

// Takes type and sub type from the JSON if there is one, otherwise the type given and the table's
// default sub type. The item goes to the end unless m_pInsertBefore names an item still in the
// list. An unknown type or a failed Init returns false before m_items or the counter has changed.
bool CNewRscEditProblem::AddItem(int itemType, vqJson* itemJson) {
    int subType = 0;
    if (itemJson) {
        itemType = itemJson->getInt("item_type", 0);
        subType = itemJson->getInt("sub_type", 0);
    }
    const ItemKind* kind = FindItemKind(itemType);
    if (!kind)
        return false;
    vqRscItemEditor* item = vqRscItemEditor::Create(kind->editor, itemType);
    item->subType = subType != 0 ? subType : kind->defaultSubType;
    item->titleMode = kind->titleMode;
    item->toolMode = kind->toolMode;
    if (kind->editor == vqRscItemEditor::Editor::Notice)
        ApplyNoticeRole(item, kind->contentMask);
    if (!item->Init(m_pList, m_nItemCounter, itemJson))
        return false;
    // The counter never goes back, not even after a deletion, so a new item cannot get the order
    // of one still present.
    ++m_nItemCounter;
    item->onEvent = [this](int event, vqRscItemEditor* which) { OnItemEvent(event, which); };
    item->retain();
    m_items.push_back(item);
    const int at = IndexOfItem(m_pInsertBefore);
    if (m_pInsertBefore && at >= 0) {
        // Makes room by raising the orders from the insertion point on. With A, B, C at 1, 2, 3
        // the new D starts with 4; put before B, it makes C 4 and B 3, takes 2 itself, and m_items
        // becomes A, D, B, C.
        const int order = m_items[at]->GetOrder();
        for (size_t i = m_items.size() - 1; i > static_cast<size_t>(at); --i)
            m_items[i - 1]->SetOrder(m_items[i - 1]->GetOrder() + 1);
        item->SetOrder(order);
        // Moves the same pointer from the end to its place, so the reference taken above still
        // counts once.
        m_items.pop_back();
        m_items.insert(m_items.begin() + at, item);
    }
    // A row for the first control means that the whole kind is on show. During Init no control has
    // a row yet, so loaded items wait for Show(true).
    if (m_pList && !m_controls.empty() && IsListed(m_pList, m_controls.front()))
        item->Show(true);
    return true;
}

// Compares pointers without reading through them and gives -1 for null or an item not held here.
int CNewRscEditProblem::IndexOfItem(const vqRscItemEditor* item) const {
    auto found = std::find(m_items.begin(), m_items.end(), item);
    return item && found != m_items.end() ? static_cast<int>(found - m_items.begin()) : -1;
}

bool CNewRscEditProblem::OnAddButton(int id, void*, void*, void*) {
    if (id != 2001)
        return false;
    // The button always appends. A mark left by an insert menu that was closed without a choice
    // must not take effect here.
    m_pInsertBefore = nullptr;
    ShowAddItemMenu(m_pAddButton);
    return true;
}

void CNewRscEditProblem::ShowAddItemMenu(CCNode* anchor) {
    CLabelSelect* menu = CLabelSelect::create();
    for (const AddEntry& entry : kAddMenu)
        menu->AddLabel(entry.label, entry.value);
    menu->separatorColor = kMenuHighlight;
    menu->SetHandlerRetained(this, event_selector(CNewRscEditProblem::OnAddMenuPicked), nullptr);
    menu->Show(anchor, kMenuFill, 255);
}

bool CNewRscEditProblem::OnAddMenuPicked(int id, void*, void* p2, void*) {
    if (id != CNodeSelect::kChosen || !p2)
        return false;
    // The user data holds the menu value itself as a number, not an address.
    const int value = static_cast<int>(reinterpret_cast<intptr_t>(static_cast<CCNode*>(p2)->getUserData()));
    if (value == kPickMicroLesson) {
        // Choosing the lesson is left to the handler, which receives this kind; nothing is added
        // at this point.
        if (m_pickHandler)
            m_pickHandler(m_pPicker, this);
        return true;
    }
    if (AddItem(value, nullptr) && m_pList)
        m_pList->SortCells(CompareControlOrder);
    // After an append the add button is brought back into view; after an insertion there is no
    // scrolling to it.
    if (!m_pInsertBefore && m_pAddButton && m_pList)
        m_pList->EnsureNodeVisible(m_pAddButton);
    Relayout();
    return true;
}

void CNewRscEditProblem::OnItemEvent(int event, vqRscItemEditor* item) {
    switch (event) {
        case vqRscItemEditor::kEventDelete:
            // This gives up the kind's reference, so the item must not be used after the call.
            DeleteItem(item);
            break;
        case vqRscItemEditor::kEventMoveUp:
            MoveItemUp(item);
            break;
        case vqRscItemEditor::kEventMoveDown:
            MoveItemDown(item);
            break;
        case vqRscItemEditor::kEventInsertBefore:
            InsertItemBefore(item);
            break;
        case vqRscItemEditor::kEventAutoFill:
            if (item->GetItemType() == kFillItem) {
                item->AutoFill(true);
                Relayout();
            }
            break;
        case vqRscItemEditor::kEventAutoFillAll:
            AutoFillAll();
            break;
        default:
            break;
    }
}

bool CNewRscEditProblem::DeleteItem(vqRscItemEditor* item) {
    const int at = IndexOfItem(item);
    if (at < 0)
        return false;
    bool removed = false;
    // Runs backwards because a removal shifts the rows behind it. An item can have several rows,
    // recognised by the order they share, which is why no two items may have the same order.
    for (int i = m_pList ? m_pList->GetCellCount() - 1 : -1; i >= 0; --i) {
        CLCBase* row = CLCBase::AsControl(m_pList->GetNodeAt(i));
        // RemoveNode stands to the left of || on purpose: the other way round, the first success
        // would keep the remaining rows from being removed.
        if (row && row->layoutOrder == item->GetOrder())
            removed = m_pList->RemoveNode(row) || removed;
    }
    if (removed)
        Relayout();
    // The next add appends once the item it was to go before is gone.
    if (m_pInsertBefore == item)
        m_pInsertBefore = nullptr;
    // The callback is cleared and the entry erased before the release, which may destroy the item.
    item->onEvent = nullptr;
    m_items.erase(m_items.begin() + at);
    item->release();
    return true;
}

// Exchanges the orders as well as the places, so m_items stays in the sequence that the sort gives
// the rows. Items with orders 3 and 4 trade numbers and then positions. Both indices must be
// valid; the callers check them.
void CNewRscEditProblem::SwapItems(int a, int b) {
    const int order = m_items[a]->GetOrder();
    m_items[a]->SetOrder(m_items[b]->GetOrder());
    m_items[b]->SetOrder(order);
    std::swap(m_items[a], m_items[b]);
    SortAndLayout();
}

void CNewRscEditProblem::SortAndLayout() {
    if (m_pList)
        m_pList->SortCells(CompareControlOrder);
    Relayout();
}

bool CNewRscEditProblem::MoveItemUp(vqRscItemEditor* item) {
    const int at = IndexOfItem(item);
    // Covers the first item, which has nothing above it, as well as an item not found, whose index
    // is -1.
    if (at <= 0)
        return false;
    SwapItems(at, at - 1);
    return true;
}

bool CNewRscEditProblem::MoveItemDown(vqRscItemEditor* item) {
    const int at = IndexOfItem(item);
    if (at < 0 || at + 1 >= static_cast<int>(m_items.size()))
        return false;
    SwapItems(at, at + 1);
    return true;
}

// Only marks the place and opens the menu; the item is made in OnAddMenuPicked. The mark outlasts
// the addition until the add button clears it, another insertion replaces it or the marked item is
// deleted.
bool CNewRscEditProblem::InsertItemBefore(vqRscItemEditor* item) {
    if (IndexOfItem(item) < 0)
        return false;
    m_pInsertBefore = item;
    ShowAddItemMenu(nullptr);
    return true;
}

void CNewRscEditProblem::AutoFillAll() {
    for (vqRscItemEditor* item : m_items) {
        if (item->GetItemType() == kFillItem)
            item->AutoFill(false);
    }
    // One layout after the loop serves all the items filled.
    Relayout();
}

// Takes over a picked resource in two steps: its video becomes a notice item, then the items
// stored under this kind's type name are loaded. A step whose data is missing or cannot be parsed
// is skipped; only a null resource returns false.
bool CNewRscEditProblem::AddFromResource(CNewRscInfo* picked) {
    if (!picked)
        return false;
    vqJson summary;
    vqJson* video = !picked->video_id.empty() && summary.parse(picked->summary.c_str())
                        ? summary.getObject("video", false)
                        : nullptr;
    if (video) {
        vqJson context;
        // Cloned because the array takes ownership, while the object found still belongs to
        // summary.
        context.appendObjectToArray("list", video->clone(), true);
        std::string contextText;
        context.toString(&contextText);
        vqJson notice;
        notice.setInt("item_type", kNoticeItem);
        notice.setInt("sub_type", 2);
        // The context goes in as JSON text in a string member, not as a nested object.
        notice.setStdString("item_context", contextText);
        CLCContentOriginScope outside(vqContentOrigin::Outside);
        if (AddItem(0, &notice)) {
            const char* prompt =
                picked->problem_cnt != 0 ? "@hw_edit_video_prompt_problem" : "@hw_edit_video_prompt";
            m_items.back()->SetText(GetRscString(prompt, ""));
        }
    }
    vqJson content;
    const std::string& text = picked->content_full.empty() ? picked->content : picked->content_full;
    // LoadItems accepts null, so content without this type's member adds nothing.
    if (content.parse(text.c_str()))
        LoadItems(content.getObject(RscTypeName(m_nType), false));
    return true;
}

bool CNewRscEditProblem::SaveToJson(vqJson* content, const char* word) {
    vqJson* member = content && word ? content->getObject(word, true) : nullptr;
    if (!member)
        return false;
    int saved = 0;
    for (vqRscItemEditor* item : m_items) {
        auto entry = std::make_unique<vqJson>();
        // An item that declines to save is left out, and its unfinished entry is freed by the
        // unique_ptr.
        if (!item->SaveToJson(entry.get()))
            continue;
        // Counts saved items only. If the second of three is left out, the others get 0 and 1,
        // without a gap.
        entry->setInt("priority", saved++);
        member->appendObjectToArray("item_array", entry.release(), true);
    }
    return true;
}

bool CNewRscEditProblem::AddUploads(CUploadFiles* batch) {
    return CNewRscEditTypeBase::AddUploads(batch);
}

bool CNewRscEditProblem::IsEmpty() {
    return m_items.empty();
}

// A true from CheckItems counts as an empty part, and one such item is enough.
bool CNewRscEditProblem::HasEmptyPart() {
    return std::any_of(m_items.begin(), m_items.end(), [](vqRscItemEditor* item) { return item->CheckItems(); });
}

int CNewRscEditProblem::Show(bool on) {
    return CNewRscEditTypeBase::Show(on);
}

// Looks only at items of type 1 and returns the first video that has content, or null if there is
// none.
CLCVideo* CNewRscEditProblem::GetVideoControl() {
    for (vqRscItemEditor* item : m_items) {
        CLCVideo* video = item->GetItemType() == kNoticeItem ? item->GetVideoControl() : nullptr;
        if (video && !video->IsEmpty())
            return video;
    }
    return nullptr;
}

// Worked examples

bool CNewRscEditLiTi::Init(CListView* list, int type, int orderBase, vqJson* kindJson) {
    if (!InitProblem(list, type, orderBase, kindJson))
        return false;
    // Only a new example gets the two starting items; a loaded one has whatever its item_array
    // held.
    if (!kindJson) {
        AddItem(kExampleItem, nullptr);
        AddItem(kExampleVideoItem, nullptr);
    }
    return true;
}

// The two starting items do not count as content while both are still empty. A third item makes
// the kind non-empty, even if nothing has been entered in it.
bool CNewRscEditLiTi::IsEmpty() {
    if (m_items.empty())
        return true;
    return m_items.size() == 2 && m_items[0]->CheckItems() && m_items[1]->CheckItems();
}

// The two fixed items stay first.
bool CNewRscEditLiTi::MoveItemUp(vqRscItemEditor* item) {
    // Index 2 is the first place after the pair, and moving it up would swap it with the second
    // fixed item.
    return IndexOfItem(item) != 2 && CNewRscEditProblem::MoveItemUp(item);
}

// Videos

bool CNewRscEditVideo::InitVideo(vqJson* kindJson) {
    CLCContentOriginScope origin(OriginOf(kindJson));
    m_pVideo = CLCVideo::create();
    m_pVideo->editable = true;
    // Two forms are accepted: a record with a "video" member, or a record that is the video
    // itself, recognised by its type code.
    vqJson* source = kindJson ? kindJson->getObject("video", false) : nullptr;
    if (!source && kindJson && kindJson->getInt("type", 0) == CLCVideo::kTypeCode)
        source = kindJson;
    vqJson empty;
    empty.setInt("type", CLCVideo::kTypeCode);
    // If neither form is there or loading fails, the control starts as an empty video, so it is
    // initialised either way.
    if (!source || !m_pVideo->InitFromJson(source, RowWidth(m_pList)))
        m_pVideo->InitFromJson(&empty, RowWidth(m_pList));
    SetUpCaption(m_pVideo, "@weike_edit_src", m_fCaptionFontSize);
    m_pVideo->SetLayoutOrder(m_nOrderBase, m_nCounter++, 0);
    m_pVideo->event.SetHandler(this, event_selector(CNewRscEditVideo::OnVideoEvent), nullptr);
    // Added before the add button, the video is the first control, whose row AddItem takes as the
    // sign that the kind is shown.
    AddControl(m_pVideo);
    return true;
}

bool CNewRscEditVideo::OnVideoEvent(int id, void*, void*, void*) {
    if (id != CLCBase::kEventItemTouch)
        return false;
    m_pVideo->OnDefaultClick();
    return true;
}

bool CNewRscEditVideo::SaveToJson(vqJson* content, const char* word) {
    if (!CNewRscEditProblem::SaveToJson(content, word))
        return false;
    // Written after the items and under the same word; an empty video leaves no trace in the JSON.
    if (!m_pVideo->IsEmpty())
        m_pVideo->SaveToJson(content, word);
    return true;
}

// Only the video decides: a kind with items but no video still counts as empty. HasEmptyPart looks
// at both.
bool CNewRscEditVideo::IsEmpty() {
    return m_pVideo->IsEmpty();
}

bool CNewRscEditVideo::HasEmptyPart() {
    return m_pVideo->IsEmpty() || CNewRscEditProblem::HasEmptyPart();
}
