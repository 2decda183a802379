#include "ui/scene/vqPickerScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouch.h"
#include "runtime/vqScreenStateServices.h"
#include "runtime/vqTextTables.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/vqPickerTree.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/richtext/CRichEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

using namespace cocos2d;

namespace {

constexpr const char* kHeaderTemplate = "panel_a";
constexpr const char* kRowTemplates[vqPickerNode::kMaxLevel][2] = {
    {"Panel_127_1", "Panel_127_1_0"},
    {"Panel_127_0_0", "Panel_127_0_0_0"},
    {"Panel_127_0_1_0", "Panel_127_0_1_0_0"},
    {"Panel_127_0_1_0_1", "Panel_127_0_1_0_1_0"},
    {"Panel_127_0_1_0_1_2", "Panel_127_0_1_0_1_2_0"},
    {"Panel_127_0_1_0_1_2_3", "Panel_127_0_1_0_1_2_3_0"},
    {"Panel_127_0_1_0_1_2_3_4", "Panel_127_0_1_0_1_2_3_4_0"},
};
constexpr const char* kName = "_sheng";
constexpr const char* kPicture = "_userImage";
constexpr const char* kArrow = "CheckBox_63";
constexpr const char* kBox = "CheckBox_126";
constexpr ccColor3B kGrey{141, 141, 146};
constexpr float kSubtitleFontSize = 36;
constexpr float kArrowBorderGap = 30;
constexpr float kIndexLetterGap = 16;
constexpr float kEmptyPanelDrop = 100;

CCPoint DesignScales() {
    return GetScreenStateServices().GetDesignScales();
}

vqPickerNode* NodeOf(vqListViewCellNodeData* data) {
    return data ? static_cast<vqPickerNode*>(data->GetObject()) : nullptr;
}

CLCBase* Child(CLCBase* parent, const char* name) {
    return parent ? parent->FindByName(name) : nullptr;
}

std::string LetterPicture(char letter) {
    return std::string("ui/controls/picker/") + static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) +
           ".png";
}

void ShowPicture(CLCImage* image, const vqPickerNode* node) {
    const std::string& ref = node->image;
    auto idAfter = [&](size_t prefix) {
        const int n = std::atoi(ref.c_str() + prefix);
        return n < 1 ? node->id : n;
    };
    if (ref.rfind("id://", 0) == 0)
        image->SetUserLogo(idAfter(5), false);
    else if (ref.rfind("gid://", 0) == 0)
        image->SetUserLogo(idAfter(6), true);
    else if (ref.rfind("local://", 0) == 0)
        image->SetImageFile(ref.c_str() + 8);
    else if (ref.rfind("remote://", 0) == 0)
        image->SetImageURL(ref.c_str() + 9);
    else
        image->SetUserLogo(node->id, false);
}

}  // namespace

vqPickerScene* vqPickerScene::create() {
    auto* picker = new vqPickerScene();
    if (!picker->init()) {
        picker->release();
        return nullptr;
    }
    picker->autorelease();
    return picker;
}

CCScene* vqPickerScene::scene() {
    vqPickerScene* picker = create();
    if (!picker)
        return nullptr;
    CCScene* scene = CCScene::create();
    scene->addChild(picker);
    scene->setUserData(picker);
    return scene;
}

vqPickerScene::~vqPickerScene() {
    if (m_pDelegate)
        m_pDelegate->ForgetNotifier(this);
    for (CLCBase* row : m_rowTemplates)
        CC_SAFE_RELEASE(row);
    CC_SAFE_RELEASE(m_pEnlarge);
    CC_SAFE_RELEASE(m_pStars);
    CC_SAFE_RELEASE(m_pRoot);
    for (vqListViewCellNodeData* data : m_rowsWithNodes)
        data->release();
}

bool vqPickerScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    CLCBase* back = CLCBase::AsControl(FindControl("return"));
    m_pList = dynamic_cast<CLCListView*>(FindControl("panel_space"));
    m_pConfirmPanel = CLCBase::AsControl(FindControl("Panel_127_1_1"));
    CLCBase* upload = Child(m_pConfirmPanel, "upload");
    if (!back || !m_pList || !m_pList->listView || !upload) {
        CCLog("picker: %s lacks its widgets", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqPickerScene::OnReturn), nullptr);
    upload->event.SetHandler(this, event_selector(vqPickerScene::OnConfirm), nullptr);
    m_pList->listView->SetDelegate(this);
    m_pList->event.SetHandler(this, event_selector(vqPickerScene::OnListEvent), nullptr);
    m_pRoot = vqPickerNode::CreateNode(0, 0, "root", 0);
    CC_SAFE_RETAIN(m_pRoot);
    return m_pRoot && FindWidgets() && TakeTemplates();
}

bool vqPickerScene::FindWidgets() {
    m_pSearchPanel = CLCBase::AsControl(FindControl("panel_search"));
    if (CLCBase* search = Child(m_pSearchPanel, "search"))
        search->event.SetHandler(this, event_selector(vqPickerScene::OnSearch), nullptr);
    m_pSelectAllHeader = CLCBase::AsControl(FindControl("panel_a_0"));
    m_pSelectAll = dynamic_cast<CLCCheckButton*>(Child(m_pSelectAllHeader, "CheckBox_126_0"));
    if (m_pSelectAll) {
        m_pSelectAll->manualCheck = true;
        m_pSelectAll->event.SetHandler(this, event_selector(vqPickerScene::OnSelectAllClick), nullptr);
    }
    if (CLCBase* panel = Child(m_pSelectAllHeader, "Panel_63"))
        panel->AddTouchNode(panel, this, touchnode_selector(vqPickerScene::OnSelectAllTouch), false);
    m_pEmptyPanel = CLCBase::AsControl(FindControl("Panel_138"));
    if (m_pEmptyPanel) {
        m_pEmptyPanel->setPositionY(m_pEmptyPanel->getPositionY() - kEmptyPanelDrop * DesignScales().y);
        m_pEmptyPanel->setVisible(false);
    }
    return true;
}

bool vqPickerScene::TakeTemplates() {
    m_rowTemplates.push_back(CLCBase::TakeOut(Child(m_pList, kHeaderTemplate)));
    for (const auto& level : kRowTemplates) {
        for (const char* name : level)
            m_rowTemplates.push_back(CLCBase::TakeOut(Child(m_pList, name)));
    }
    if (CLCBase* spare = Child(m_pList, "panel_a_0_0"))
        spare->removeFromParent();
    m_pEnlarge = CLCBase::TakeOut(CLCBase::AsControl(FindControl("enlarge")));
    m_pStars = CLCBase::TakeOut(CLCBase::AsControl(FindControl("stars")));
    return true;
}

void vqPickerScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    if (m_pDelegate && m_pDelegate->isSingleSelect() && m_pSelectAllHeader) {
        const float height = m_pSelectAllHeader->getContentSize().height;
        m_pSelectAllHeader->setVisible(false);
        // The list grows under the hidden header, which must not take its touches.
        if (CLCBase* panel = Child(m_pSelectAllHeader, "Panel_63"))
            panel->RemoveTouchNode(panel);
        if (m_pSelectAll)
            m_pSelectAll->SetEnabled(false);
        CListView* list = m_pList->listView;
        const CCSize view = list->getViewSize();
        m_pList->SetViewSize(CCSize(view.width, view.height + height));
        m_pList->setContentSize(CCSize(view.width, view.height + height));
    }
    if (m_pSelectAll)
        m_pSelectAll->setUserData(m_pRoot);
    if (m_strPlaceholder.empty())
        m_strPlaceholder = GetRscString("@picker_placeholder", "");
    if (auto* search = dynamic_cast<CLCEdit*>(Child(m_pSearchPanel, "search"))) {
        search->SetHint(m_strPlaceholder.c_str());
        if (CRichEdit* editor = search->GetEditor())
            editor->SetPlaceHolder(m_strPlaceholder.c_str(), kGrey);
    }
    scheduleOnce(schedule_selector(vqPickerScene::ExpandRoot), kFirstExpandDelay);
}

void vqPickerScene::HideSearchBar() {
    if (!m_pSearchPanel || !m_pSearchPanel->isVisible())
        return;
    const float height = m_pSearchPanel->getContentSize().height;
    m_pSearchPanel->setVisible(false);
    if (m_pSelectAllHeader)
        m_pSelectAllHeader->setPositionY(m_pSelectAllHeader->getPositionY() + height);
    const CCSize view = m_pList->GetViewSize();
    m_pList->SetViewSize(CCSize(view.width, view.height + height - 1));
    m_pList->setContentSize(CCSize(view.width, view.height + height - 1));
}

// The whole list again, as the open branches show it.
void vqPickerScene::ExpandRoot(float) {
    HideAllRows();
    Expand(m_pRoot);
}

void vqPickerScene::OnItemsLoaded(int level, int id) {
    Expand(m_pRoot->Find(level, id));
}

bool vqPickerScene::HasChildren(vqPickerNode* node) {
    return m_pDelegate ? m_pDelegate->hasChildren(this, node->level, node->id) : node->ChildCount() > 0;
}

// Asks the delegate for the node's items the first time; false when it has none (yet).
bool vqPickerScene::LoadChildren(vqPickerNode* node) {
    if (node->ChildCount() > 0)
        return true;
    CCArray* items = CCArray::create();
    m_pDelegate->loadItems(this, node->level, node->id, items);
    bool allSelected = items->count() > 0;
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* item = static_cast<vqPickerObject*>(items->objectAtIndex(i));
        vqPickerNode* child =
            vqPickerNode::CreateNodeWithImage(item->level, item->id, item->name.c_str(), item->image.c_str(),
                                              item->flags);
        if (!child)
            break;
        child->SetSubtitle(item->subtitle.c_str());
        node->AddChild(child);
        allSelected = allSelected && child->selected;
    }
    if (node->ChildCount() == 0)
        return false;
    if (allSelected) {
        node->selected = true;
        RefreshRow(node);
    }
    if (node == m_pRoot) {
        m_pRoot->selected = allSelected;
        if (m_pSelectAll)
            m_pSelectAll->SetChecked(allSelected);
    }
    return true;
}

// Rows are made once per node, when the node is first opened, and stay in the list: opening, closing and
// searching only hide and show them.
void vqPickerScene::Expand(vqPickerNode* node) {
    if (!MakeRows(node))
        return;
    // The next search goes through every row again: this opened a branch of the results.
    m_bSearchRowsEdited = m_bSearching;
    const bool open = node == m_pRoot || (IsRowShown(node) && (m_bSearching || node->expanded));
    ShowChildren(node, open);
    ShowLetters();
    ReloadRows();
}

// Loads the node's children and makes their rows, then those of the branches shown open below it, so that
// rows made together come in list order. A node's children are loaded at once and get their rows at once
// (the root's sorted by initials under their letter headers when the index is on).
bool vqPickerScene::MakeRows(vqPickerNode* node) {
    if (!node || !m_pDelegate || !HasChildren(node) || !LoadChildren(node))
        return false;
    if (node->level >= vqPickerNode::kMaxLevel)
        return true;
    const bool fresh = !node->ChildAt(0)->attachment;
    const bool letters = m_bAlphabeticIndex && node == m_pRoot;
    if (fresh && letters)
        SortRootByInitials();
    int counter = 1;
    for (unsigned i = 0; i < node->ChildCount(); ++i) {
        vqPickerNode* child = node->ChildAt(i);
        if (fresh)
            MakeRow(node, child, letters, &counter);
        if (child->expanded || (m_bSearching && child->ChildCount() > 0 && vqPickerTree::HasMatchInBranch(child)))
            MakeRows(child);
    }
    m_bRowsAdded = m_bRowsAdded || fresh;
    return true;
}

void vqPickerScene::MakeRow(vqPickerNode* parent, vqPickerNode* child, bool letters, int* counter) {
    const std::string& initials = vqPickerTree::EnsureInitials(child);
    std::copy(parent->path, parent->path + vqPickerNode::kMaxLevel, child->path);
    if (letters)
        EnsureLetterHeader(vqPickerTree::IndexLetter(initials), counter);
    child->path[parent->level] = (*counter)++;
    vqListViewCellNodeData* data = vqListViewCellNodeData::createWithObject(child);
    child->attachment = data;
    m_pList->listView->InsertCell(-1, data, -1);
    m_pList->listView->SetCellHidden(data, true);
}

void vqPickerScene::SortRootByInitials() {
    for (unsigned i = 0; i < m_pRoot->ChildCount(); ++i)
        vqPickerTree::EnsureInitials(m_pRoot->ChildAt(i));
    std::vector<CCObject*> children(m_pRoot->children->data(), m_pRoot->children->data() + m_pRoot->ChildCount());
    std::stable_sort(children.begin(), children.end(), [](CCObject* a, CCObject* b) {
        return vqPickerTree::InitialsBefore(static_cast<vqPickerNode*>(a), static_cast<vqPickerNode*>(b));
    });
    std::copy(children.begin(), children.end(), m_pRoot->children->data());
    if (!m_pIndexBackdrop) {
        m_pIndexBackdrop = CLCBase::Clone(m_pEnlarge);
        if (m_pIndexBackdrop)
            addChild(m_pIndexBackdrop);
    }
}

// Each letter gets its header row and its index picture once, before the first root row under it.
void vqPickerScene::EnsureLetterHeader(char letter, int* counter) {
    const auto slot = static_cast<unsigned char>(letter);
    if (m_letterIndex[slot] >= 0)
        return;
    vqPickerNode* header = vqPickerNode::CreateNode(0, 0, std::string(1, letter).c_str(), 0);
    if (!header)
        return;
    header->letterHeader = true;
    header->SetInitials(std::string(1, letter));
    header->path[0] = (*counter)++;
    vqListViewCellNodeData* data = vqListViewCellNodeData::createWithObject(header);
    m_pList->listView->InsertCell(-1, data, -1);
    m_pList->listView->SetCellHidden(data, true);
    m_letterIndex[slot] = static_cast<int>(m_letters.size());
    m_letters.push_back({data, MakeIndexImage(letter, data), 0});
}

CLCBase* vqPickerScene::MakeIndexImage(char letter, vqListViewCellNodeData* header) {
    auto* image = dynamic_cast<CLCImage*>(CLCBase::Clone(m_pStars));
    if (!image)
        return nullptr;
    image->SetImageFile(LetterPicture(letter).c_str());
    image->setVisible(false);
    image->setTouchPriority(-1 - m_pList->listView->getTouchPriority());
    image->AddTouchNode(image, this, touchnode_selector(vqPickerScene::OnIndexTouch), false);
    image->setUserData(header);
    addChild(image);
    return image;
}

bool vqPickerScene::IsRowShown(vqPickerNode* node) {
    auto* data = static_cast<vqListViewCellNodeData*>(node->attachment);
    return data && !m_pList->listView->IsCellHidden(data);
}

// Rows below a hidden or closed node are hidden, so only the open branches are walked.
void vqPickerScene::HideAllRows() {
    m_pList->listView->HideAllCells();
    for (LetterRow& letter : m_letters)
        letter.shownRows = 0;
}

// Under a shown open parent, every child, or during a search those with a match in their branch; then the
// branches open below them.
void vqPickerScene::ShowChildren(vqPickerNode* node, bool open) {
    if (!open || node->level >= vqPickerNode::kMaxLevel)
        return;
    for (unsigned i = 0; i < node->ChildCount(); ++i) {
        vqPickerNode* child = node->ChildAt(i);
        const bool shown = !m_bSearching || vqPickerTree::HasMatchInBranch(child);
        ShowRow(child, shown);
        ShowChildren(child, shown && (m_bSearching || child->expanded));
    }
}

void vqPickerScene::ShowRow(vqPickerNode* node, bool shown) {
    auto* data = static_cast<vqListViewCellNodeData*>(node->attachment);
    if (!data || !m_pList->listView->SetCellHidden(data, !shown))
        return;
    // A row kept while hidden shows the choices made meanwhile.
    if (shown)
        ShowRowState(node, CLCBase::AsControl(data->GetCellInfo()->GetNode()));
    if (m_bAlphabeticIndex && node->parent == m_pRoot) {
        const int letter = m_letterIndex[static_cast<unsigned char>(vqPickerTree::IndexLetter(node->initials))];
        if (letter >= 0)
            m_letters[static_cast<size_t>(letter)].shownRows += shown ? 1 : -1;
    }
}

// The headers and index pictures of the letters that have shown rows, the pictures one below the other.
void vqPickerScene::ShowLetters() {
    if (!m_bAlphabeticIndex)
        return;
    m_indexImages.clear();
    if (m_pIndexBackdrop)
        m_indexImages.push_back(m_pIndexBackdrop);
    const float step = m_pStars->getContentSize().height + kIndexLetterGap * DesignScales().y;
    float y = m_pStars->getPositionY();
    for (const LetterRow& letter : m_letters) {
        const bool shown = letter.shownRows > 0;
        m_pList->listView->SetCellHidden(letter.header, !shown);
        if (!letter.image)
            continue;
        letter.image->setVisible(shown);
        if (!shown)
            continue;
        letter.image->setPositionY(y);
        y -= step;
        m_indexImages.push_back(letter.image);
    }
}

// Rows added under a node in the middle of the list are sorted into place; otherwise the list only lays out
// the rows now shown.
void vqPickerScene::ReloadRows() {
    CListView* list = m_pList->listView;
    const bool sort = m_bRowsAdded && !IsInPathOrder();
    m_bRowsAdded = false;
    if (sort)
        list->SortCells(nullptr);
    else
        list->Reload();
}

bool vqPickerScene::IsInPathOrder() {
    CListView* list = m_pList->listView;
    for (int i = 1; i < list->GetCellCount(); ++i) {
        if (CompareCellData(list->GetCellAt(i - 1)->GetData(), list->GetCellAt(i)->GetData()) > 0)
            return false;
    }
    return true;
}

void vqPickerScene::Collapse(vqPickerNode* node) {
    if (!node || !m_pDelegate || !HasChildren(node) || node->ChildCount() == 0)
        return;
    HideBranch(node);
    node->expanded = false;
    m_bSearchRowsEdited = m_bSearching;
    ShowLetters();
    ReloadRows();
}

// Closing a node closes the open nodes below it too.
void vqPickerScene::HideBranch(vqPickerNode* node) {
    for (unsigned i = 0; i < node->ChildCount(); ++i) {
        vqPickerNode* child = node->ChildAt(i);
        ShowRow(child, false);
        HideBranch(child);
        child->expanded = false;
    }
}

void vqPickerScene::RefreshRow(vqPickerNode* node) {
    if (node && node->attachment)
        m_pList->UpdateCell(static_cast<vqListViewCellNodeData*>(node->attachment));
    if (node == m_pRoot && m_pSelectAll)
        m_pSelectAll->SetChecked(m_pRoot->selected);
}

void vqPickerScene::PropagateSelection(vqPickerNode* node, bool downwards) {
    if (!node || node->level > vqPickerNode::kMaxLevel)
        return;
    if (downwards) {
        for (unsigned i = 0; i < node->ChildCount(); ++i) {
            vqPickerNode* child = node->ChildAt(i);
            if (!child->IsFixed()) {
                child->selected = node->selected;
                RefreshRow(child);
            }
        }
        for (unsigned i = 0; i < node->ChildCount(); ++i)
            PropagateSelection(node->ChildAt(i), true);
        return;
    }
    for (vqPickerNode* ancestor = node->parent; ancestor; ancestor = ancestor->parent) {
        if (ancestor->IsFixed())
            continue;
        bool all = true;
        for (unsigned i = 0; all && i < ancestor->ChildCount(); ++i)
            all = ancestor->ChildAt(i)->selected;
        ancestor->selected = all;
        RefreshRow(ancestor);
    }
}

float vqPickerScene::GetCellWidth(vqListViewCellNodeData*) {
    return m_rowTemplates[0] ? m_rowTemplates[0]->getContentSize().width : -1;
}

float vqPickerScene::GetCellHeight(vqListViewCellNodeData* data) {
    vqPickerNode* node = NodeOf(data);
    CLCBase* model = node && node->letterHeader ? m_rowTemplates[0] : m_rowTemplates[1];
    return model ? model->getContentSize().height : -1;
}

// In single selection only leaves are chosen.
bool vqPickerScene::BoxHidden(vqPickerNode* node) {
    return m_pDelegate && m_pDelegate->isSingleSelect() && HasChildren(node);
}

CLCBase* vqPickerScene::RowTemplate(const vqPickerNode* node) const {
    if (node->letterHeader)
        return m_rowTemplates[0];
    if (node->level < 1 || node->level > vqPickerNode::kMaxLevel)
        return nullptr;
    const bool picture = node->HasPicture();
    return m_rowTemplates[1 + 2 * (node->level - 1) + (picture ? 1 : 0)];
}

CCNode* vqPickerScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqPickerNode* node = NodeOf(data);
    CLCBase* model = node ? RowTemplate(node) : nullptr;
    CLCBase* row = model ? CLCBase::Clone(model) : nullptr;
    if (!row)
        return nullptr;
    row->setVisible(true);
    if (m_rowsWithNodes.insert(data).second)
        data->retain();
    if (node->letterHeader) {
        if (auto* picture = dynamic_cast<CLCImage*>(Child(row, "Stars_0")))
            picture->SetImageFile(LetterPicture(node->name[0]).c_str());
        return row;
    }
    FillRow(row, node);
    return row;
}

// The list may still use the row's data after this: it goes at the end of the frame.
void vqPickerScene::OnReleaseCell(vqListViewCellNodeData* data, CCNode*) {
    if (m_rowsWithNodes.erase(data))
        data->autorelease();
}

void vqPickerScene::FillRow(CLCBase* row, vqPickerNode* node) {
    if (node->HasPicture()) {
        if (auto* picture = dynamic_cast<CLCImage*>(Child(row, kPicture)))
            ShowPicture(picture, node);
    }
    const float rowHeight = row->getContentSize().height;
    if (auto* name = dynamic_cast<CLCText*>(Child(row, kName))) {
        name->vAlign = 1;
        name->SetText(node->name.c_str());
        if (node->subtitle.empty()) {
            name->setContentSize(CCSize(name->getContentSize().width, rowHeight));
            name->setPositionY(0);
            name->LayoutLabel();
        } else if (auto* subtitle = dynamic_cast<CLCText*>(CLCBase::Clone(name))) {
            subtitle->fontSize = kSubtitleFontSize * DesignScales().y;
            subtitle->SetTextColor(kGrey);
            subtitle->SetText(node->subtitle.c_str());
            const float space = (rowHeight - 2 * name->getContentSize().height) / 2;
            subtitle->setPositionY(space);
            name->setPositionY(space + subtitle->getContentSize().height);
            row->addChild(subtitle);
        }
    }
    row->setUserData(node);
    const bool hasChildren = HasChildren(node);
    if (auto* arrow = dynamic_cast<CLCCheckButton*>(Child(row, kArrow))) {
        arrow->tbBorderGap = kArrowBorderGap * DesignScales().x;
        arrow->manualCheck = true;
        arrow->event.SetHandler(this, event_selector(vqPickerScene::OnArrowClick), row);
        arrow->SetChecked(node->expanded);
        arrow->setVisible(hasChildren);
    }
    auto* box = dynamic_cast<CLCCheckButton*>(Child(row, kBox));
    if (!box)
        return;
    box->manualCheck = true;
    box->event.SetHandler(this, event_selector(vqPickerScene::OnBoxClick), row);
    if (BoxHidden(node)) {
        box->setVisible(false);
    } else if (node->IsFixed() && node->selected) {
        box->SetChecked(true);
        box->SetEnabled(false);
    } else if (!node->IsFixed() && (node->selected || (node->parent && node->parent->selected))) {
        node->selected = true;
        box->SetChecked(true);
    }
}

int vqPickerScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    const vqPickerNode* left = NodeOf(a);
    const vqPickerNode* right = NodeOf(b);
    if (!left || !right)
        return 0;
    for (int k = 0; k < vqPickerNode::kMaxLevel; ++k) {
        if (left->path[k] != right->path[k])
            return left->path[k] - right->path[k];
    }
    return 0;
}

float vqPickerScene::MeasureCell(vqListViewCellNodeData* data, CCNode* cellNode) {
    if (vqPickerNode* node = NodeOf(data))
        ShowRowState(node, CLCBase::AsControl(cellNode));
    return GetCellHeight(data);
}

void vqPickerScene::ShowRowState(vqPickerNode* node, CLCBase* row) {
    if (!row || node->letterHeader)
        return;
    if (auto* box = dynamic_cast<CLCCheckButton*>(Child(row, kBox))) {
        box->setVisible(!BoxHidden(node));
        box->SetChecked(node->selected);
    }
    if (auto* arrow = dynamic_cast<CLCCheckButton*>(Child(row, kArrow))) {
        arrow->setVisible(HasChildren(node));
        arrow->SetChecked(node->expanded);
    }
}

bool vqPickerScene::OnListEvent(int id, void* p1, void* p2, void*) {
    if (id == CListView::kOwnerTouchBegan) {
        m_lastTouch = static_cast<CCTouch*>(p2)->getLocation();
        return false;
    }
    if (id != CListView::kOwnerTap)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (!row || m_pList->GetNodeIndex(row) < 0 || !row->getUserData())
        return false;
    auto* node = static_cast<vqPickerNode*>(row->getUserData());
    // The arrow and the box take their own taps: the row toggled here as well would undo the box's.
    const CCPoint local = row->convertToNodeSpace(m_lastTouch);
    for (const char* own : {kArrow, kBox}) {
        CLCBase* control = Child(row, own);
        if (control && control->isVisible() &&
            CCRect(control->getPositionX(), control->getPositionY(), control->getContentSize().width,
                   control->getContentSize().height)
                .containsPoint(local))
            return false;
    }
    ToggleRow(row, node);
    return true;
}

void vqPickerScene::ToggleRow(CLCBase* row, vqPickerNode* node) {
    auto* box = dynamic_cast<CLCCheckButton*>(Child(row, kBox));
    if (node->IsFixed() || !box || BoxHidden(node))
        return;
    if (m_pDelegate && m_pDelegate->isSingleSelect()) {
        const bool was = node->selected;
        m_pRoot->selected = false;
        PropagateSelection(m_pRoot, true);
        node->selected = !was;
        box->SetChecked(node->selected);
        return;
    }
    node->selected = !node->selected;
    box->SetChecked(node->selected);
    PropagateSelection(node, true);
    PropagateSelection(node, false);
}

bool vqPickerScene::OnBoxClick(int id, void*, void*, void* userData) {
    auto* row = static_cast<CLCBase*>(userData);
    if (id == CLCCheckButton::kEventClicked && row && row->getUserData())
        ToggleRow(row, static_cast<vqPickerNode*>(row->getUserData()));
    return true;
}

bool vqPickerScene::OnArrowClick(int id, void*, void*, void* userData) {
    auto* row = static_cast<CLCBase*>(userData);
    auto* node = row ? static_cast<vqPickerNode*>(row->getUserData()) : nullptr;
    if (id != CLCCheckButton::kEventClicked || !node || node->letterHeader || !HasChildren(node))
        return false;
    auto* arrow = dynamic_cast<CLCCheckButton*>(Child(row, kArrow));
    if (!arrow || !arrow->isVisible())
        return true;
    if (node->expanded) {
        arrow->SetChecked(false);
        node->expanded = false;
        Collapse(node);
    } else {
        arrow->SetChecked(true);
        node->expanded = true;
        Expand(node);
    }
    return true;
}

bool vqPickerScene::OnSelectAllClick(int id, void*, void*, void*) {
    if (id == CLCCheckButton::kEventClicked)
        SelectAll();
    return true;
}

void vqPickerScene::OnSelectAllTouch(CCNode*, int phase) {
    if (phase == kTouchNodeTapped)
        SelectAll();
}

void vqPickerScene::SelectAll() {
    auto* root = m_pSelectAll ? static_cast<vqPickerNode*>(m_pSelectAll->getUserData()) : nullptr;
    if (!root)
        return;
    root->expanded = true;
    const bool state = !m_pSelectAll->checked;
    root->selected = state;
    m_pSelectAll->SetChecked(state);
    PropagateSelection(root, true);
}

bool vqPickerScene::OnSearch(int id, void*, void*, void*) {
    if (id != CLCEdit::kEventChanged)
        return false;
    auto* search = dynamic_cast<CLCEdit*>(Child(m_pSearchPanel, "search"));
    const char* text = search ? search->GetText() : nullptr;
    if (text && *text) {
        ShowSearchResults(text);
        return true;
    }
    if (m_bSearching) {
        m_bSearching = false;
        scheduleOnce(schedule_selector(vqPickerScene::ExpandRoot), kSearchRestoreDelay);
    }
    return false;
}

// One search after another shows and hides only the rows whose answer changed; the first one, one after new
// rows came or after the user opened or closed a node meanwhile, shows the rows with a match in their branch
// among all hidden. Every loaded node has its row (but those below the deepest level), made when it was
// loaded.
void vqPickerScene::ShowSearchResults(const char* text) {
    const bool onlyChanged = m_searchIndex.Search(m_pRoot, text) && m_bSearching && !m_bSearchRowsEdited;
    m_bSearching = true;
    m_bSearchRowsEdited = false;
    if (onlyChanged) {
        ShowSearchedRows(m_searchIndex.Changed());
    } else {
        HideAllRows();
        ShowRowsInBranch();
    }
    ShowLetters();
    ReloadRows();
}

// The rows lie scattered in memory: each node, its row data and its cell are fetched ahead of their turn, in
// that order, so that thousands of rows do not wait for memory one after another.
void vqPickerScene::ShowSearchedRows(const std::vector<vqPickerNode*>& nodes) {
    constexpr size_t kAhead = 24;
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (i + kAhead < nodes.size())
            __builtin_prefetch(nodes[i + kAhead]);
        if (i + kAhead * 2 / 3 < nodes.size())
            __builtin_prefetch(nodes[i + kAhead * 2 / 3]->attachment);
        if (i + kAhead / 3 < nodes.size()) {
            if (auto* data = static_cast<vqListViewCellNodeData*>(nodes[i + kAhead / 3]->attachment))
                __builtin_prefetch(data->GetCellInfo());
        }
        ShowRow(nodes[i], vqPickerTree::HasMatchInBranch(nodes[i]));
    }
}

// The first search from the whole list shows thousands of rows: it writes only their flags, by the row
// indices read once per tree and row order, and brings up to date the looks of the rows that have nodes.
void vqPickerScene::ShowRowsInBranch() {
    CListView* list = m_pList->listView;
    if (m_searchRows.structure != vqPickerNode::StructureChanges() ||
        m_searchRows.rowOrder != list->GetRowOrderChanges() ||
        m_searchRows.rows.size() != m_searchIndex.NodeCount())
        MapSearchRows();
    m_searchIndex.ForEachInBranch([&](uint32_t entry) {
        const int row = m_searchRows.rows[entry];
        const int letter = m_searchRows.letters[entry];
        if (row < 0)
            return;
        list->SetCellHiddenAt(row, false);
        if (letter >= 0)
            ++m_letters[static_cast<size_t>(letter)].shownRows;
    });
    for (vqListViewCellNodeData* data : m_rowsWithNodes) {
        vqPickerNode* node = NodeOf(data);
        CListViewCellInfo* cell = data->GetCellInfo();
        if (node && cell && IsRowShown(node))
            ShowRowState(node, CLCBase::AsControl(cell->GetNode()));
    }
}

void vqPickerScene::MapSearchRows() {
    CListView* list = m_pList->listView;
    m_searchRows.rows.clear();
    m_searchRows.letters.clear();
    m_searchIndex.ForEachNode([&](vqPickerNode* node, bool) {
        auto* data = static_cast<vqListViewCellNodeData*>(node->attachment);
        m_searchRows.rows.push_back(data ? list->GetCellDataIndex(data) : -1);
        int letter = -1;
        if (m_bAlphabeticIndex && node->parent == m_pRoot)
            letter = m_letterIndex[static_cast<unsigned char>(vqPickerTree::IndexLetter(node->initials))];
        m_searchRows.letters.push_back(letter);
    });
    m_searchRows.structure = vqPickerNode::StructureChanges();
    m_searchRows.rowOrder = list->GetRowOrderChanges();
}

void vqPickerScene::OnIndexTouch(CCNode* node, int phase) {
    auto* header = node ? static_cast<vqListViewCellNodeData*>(node->getUserData()) : nullptr;
    if (phase != kTouchNodeTapped || !header)
        return;
    m_pList->listView->ScrollCellToTop(header);
    m_pList->listView->Reload();
}

bool vqPickerScene::OnConfirm(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return true;
    std::vector<int> ids;
    vqPickerTree::CollectSelectedIds(m_pRoot, ids);
    if (!m_pDelegate) {
        Pop();
        return true;
    }
    if (!m_pDelegate->validateSelection(this, ids))
        return true;
    // The delegate may open another scene: this one goes first.
    retain();
    Pop();
    m_pDelegate->onSelected(this, ids);
    release();
    return true;
}

bool vqPickerScene::OnReturn(int id, void*, void*, void*) {
    if (id == CLCButton::kEventClicked)
        Pop();
    return true;
}

void vqPickerScene::Pop() {
    CCDirector* director = CCDirector::sharedDirector();
    if (getParent() && director->getRunningScene() == getParent())
        director->popScene();
}
