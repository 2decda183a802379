#include "features/rewards/pickers/vqSelectUserScene.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/rewards/pickers/vqSelectGroupScene.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <cstdio>

using namespace cocos2d;

namespace {

constexpr const char* kUnusedWidgets[] = {"enlarge", "stars", "A", "all", "panel_all", "button_all_parent",
                                          "button_all_friend"};

void* TopButtonData(int which) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(which));
}

void SetChoice(CLCBase* row, bool on) {
    if (auto* choice = FindChildAs<CLCCheckButton>(row, "Choice"))
        choice->SetChecked(on);
}

// Rows take taps as a whole: their check marks only show the state.
CLCBase* CopyRow(const CLCBase* source) {
    CLCBase* row = source ? CLCBase::Clone(source) : nullptr;
    if (row == nullptr)
        return nullptr;
    row->setVisible(true);
    if (CLCBase* choice = row->FindByName("Choice"))
        choice->touchEnabledAfterBuild = false;
    return row;
}

std::string FolderOf(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

vqSelectUserScene::vqSelectUserScene() = default;

vqSelectUserScene::~vqSelectUserScene() {
    for (CLCBase* kept : {m_pBar, m_pHeader, m_pSelectAll, m_pRow, m_pGroupEntry, m_pSectionEnd})
        if (kept)
            kept->release();
    if (m_pOpener)
        m_pOpener->release();
}

CCScene* vqSelectUserScene::sceneFor(CCObject* opener) {
    vqSelectUserScene* picker = opener ? create() : nullptr;
    if (picker == nullptr)
        return nullptr;
    opener->retain();
    picker->m_pOpener = opener;
    return SceneHolding(picker);
}

bool vqSelectUserScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!takeTemplates()) {
        CCLog("user picker: %s lacks its row templates", kLayout);
        return false;
    }
    auto* back = dynamic_cast<CLCButton*>(FindControl("return"));
    m_pOk = dynamic_cast<CLCButton*>(FindControl("upload"));
    m_pTitle = CLCBase::AsControl(FindControl("top_z"));
    if (!back || !m_pOk || !m_pTitle) {
        CCLog("user picker: %s lacks its top bar", kLayout);
        return false;
    }
    back->event.SetHandler(this, event_selector(vqSelectUserScene::OnTopButton), TopButtonData(0));
    m_pOk->event.SetHandler(this, event_selector(vqSelectUserScene::OnTopButton), TopButtonData(1));
    m_okColour = m_pOk->textColor;
    m_strOkTitle = m_pOk->title.rfind('@', 0) == 0 ? GetRscString(m_pOk->title.c_str(), "") : m_pOk->title;
    for (const char* unused : kUnusedWidgets)
        if (CCNode* widget = FindControl(unused))
            widget->setVisible(false);
    makeList();
    return m_pList != nullptr;
}

bool vqSelectUserScene::takeTemplates() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* space = root ? root->FindByName("panel_space") : nullptr;
    if (space == nullptr)
        return false;
    m_pBar = CLCBase::TakeTemplate(root, "button_new_friends1");
    m_pHeader = CLCBase::TakeTemplate(space, "panel_a");
    m_pSelectAll = CLCBase::TakeTemplate(space, "panel_stars_0");
    m_pRow = CLCBase::TakeTemplate(space, "button_friend");
    m_pGroupEntry = CLCBase::TakeTemplate(space, "button_friend_0");
    m_pSectionEnd = CLCBase::TakeTemplate(space, "button_friend_1");
    if (auto* letter = FindChildAs<CLCImage>(m_pHeader, "Stars_0"))
        m_strHeaderFolder = FolderOf(letter->path);
    return m_pBar && m_pHeader && m_pSelectAll && m_pRow && m_pGroupEntry && m_pSectionEnd;
}

void vqSelectUserScene::makeList() {
    auto* root = static_cast<CLCBase*>(rootControl);
    CLCBase* space = root->FindByName("panel_space");
    auto* list = CLCListView::create();
    if (list == nullptr || !list->InitList(1, 0, "panel_space", space->getPosition(), space->getContentSize()) ||
        !list->listView)
        return;
    list->setAnchorPoint(space->getAnchorPoint());
    root->addChild(list, space->getZOrder());
    list->event.SetHandler(this, event_selector(vqSelectUserScene::OnListEvent), nullptr);
    space->setVisible(false);
    m_pList = list;
}

CListView* vqSelectUserScene::list() const {
    return m_pList ? m_pList->listView : nullptr;
}

void vqSelectUserScene::onEnter() {
    if (!m_bEntered) {
        m_bEntered = true;
        readOpener();
        if (m_param && !m_param->title.empty())
            if (auto* title = dynamic_cast<CLCText*>(m_pTitle))
                title->SetText(m_param->title.c_str());
        m_pPanel = vqSelectUserSearchPanel::create(this, m_pBar);
        if (m_pPanel)
            static_cast<CLCBase*>(rootControl)->addChild(m_pPanel, m_pBar->getZOrder());
        if (m_param && m_param->candidates) {
            for (vqSelectUserItem& item : *m_param->candidates)
                PrepareSelectUserItem(item);
        }
        if (m_param && m_param->selectedIds && m_pPanel) {
            const std::vector<int> ticked = *m_param->selectedIds;
            for (size_t i = 0; i < ticked.size(); ++i)
                m_pPanel->AddUser(ticked[i], i + 1 == ticked.size());
        }
        if (m_param && m_param->candidates) {
            m_order.clear();
            for (vqSelectUserItem& item : *m_param->candidates) {
                item.selected = std::find(m_selection.begin(), m_selection.end(), item.userId) != m_selection.end();
                m_order.push_back(&item);
            }
        }
        FillList(true);
    }
    CEasyScene::onEnter();
}

void vqSelectUserScene::readOpener() {
    auto* opener = dynamic_cast<vqSelectUserOpener*>(m_pOpener);
    if (opener == nullptr)
        return;
    m_nKind = opener->GetPickerSourceKind();
    if (m_nKind >= vqSelectUserOpener::kPlainPick && m_nKind <= vqSelectUserOpener::kPlainPick + 2)
        m_param = opener->CreatePickerParam(0);
}

void vqSelectUserScene::SetSearchText(const std::string& text) {
    if (text == m_strSearch)
        return;
    m_strSearch = text;
    FillList(true);
}

void vqSelectUserScene::FillList(bool reset) {
    if (!m_param || !m_param->candidates || !m_pList)
        return;
    CListView* view = m_pList->listView;
    if (reset) {
        view->RemoveAllCells();
        m_nLastShown = -1;
        m_cHeader = 0;
        const std::string folded = FoldSearchText(m_strSearch);
        for (vqSelectUserItem* item : m_order)
            MatchSelectUserItem(*item, folded);
        // With a search only the matches are shown: they go first, in the order a sort of all would give them.
        auto shown = m_order.end();
        if (!m_strSearch.empty())
            shown = std::stable_partition(m_order.begin(), m_order.end(),
                                          [](const vqSelectUserItem* item) { return HasSearchMatch(*item); });
        std::stable_sort(m_order.begin(), shown, [](const vqSelectUserItem* a, const vqSelectUserItem* b) {
            return CompareSelectUserItems(*a, *b);
        });
        addSpecialRows();
    }
    const bool more = addCandidateRows();
    view->EnableShowNext(more);
    view->Relayout(0);
    if (reset)
        view->ScrollToBeginning(false);
}

void vqSelectUserScene::addSpecialRows() {
    CListView* view = m_pList->listView;
    if (m_nKind == vqSelectUserOpener::kForwardPick) {
        if (CLCBase* entry = CopyRow(m_pGroupEntry)) {
            entry->setTag(kGroupEntryTag);
            if (auto* name = FindChildAs<CLCText>(entry, "_UserNickName"))
                name->SetText(GetRscString("@selectuser_selectgroup", ""));
            view->AddNode(entry);
        }
    }
    if (CLCBase* all = CopyRow(m_pSelectAll)) {
        all->setTag(kSelectAllTag);
        const size_t ticked = m_param->selectedIds ? m_param->selectedIds->size() : 0;
        SetChoice(all, !m_order.empty() && ticked >= m_order.size());
        view->AddNode(all);
    }
}

CLCBase* vqSelectUserScene::makeHeaderRow(char header) const {
    CLCBase* row = CopyRow(m_pHeader);
    if (row == nullptr)
        return nullptr;
    const char letter = header == '#' ? '#' : static_cast<char>(header - 'A' + 'a');
    const std::string picture = m_strHeaderFolder + letter + ".png";
    if (auto* image = FindChildAs<CLCImage>(row, "Stars_0"))
        image->SetImageFile(picture.c_str());
    row->setTag(header == '#' ? kOtherHeaderTag : header);
    return row;
}

CLCBase* vqSelectUserScene::makeCandidateRow(vqSelectUserItem* item, bool closesSection) const {
    CLCBase* row = CopyRow(closesSection ? m_pSectionEnd : m_pRow);
    if (row == nullptr)
        return nullptr;
    for (const char* part : {"_UserNickName", "_userImage"})
        if (CLCBase* shown = row->FindByName(part))
            shown->setVisible(!item->isGroup);
    for (const char* part : {"_groupName", "_groupImage"})
        if (CLCBase* shown = row->FindByName(part))
            shown->setVisible(item->isGroup);
    if (auto* name = FindChildAs<CLCText>(row, item->isGroup ? "_groupName" : "_UserNickName"))
        name->SetNickName(item->userId, item->isGroup, "%s");
    if (auto* picture = FindChildAs<CLCImage>(row, item->isGroup ? "_groupImage" : "_userImage"))
        picture->SetUserLogo(item->userId, item->isGroup);
    SetChoice(row, item->selected);
    row->setUserData(item);
    return row;
}

// Appends up to 25 candidate rows after the last shown; true while candidates remain.
bool vqSelectUserScene::addCandidateRows() {
    CListView* view = m_pList->listView;
    const bool searching = !m_strSearch.empty();
    int made = 0;
    const int count = static_cast<int>(m_order.size());
    int index = m_nLastShown + 1;
    for (; index < count && made < kRowsPerCall; ++index) {
        vqSelectUserItem* item = m_order[static_cast<size_t>(index)];
        if (searching && !HasSearchMatch(*item))
            continue;
        const char header = SelectUserHeaderOf(item->sortKey);
        if (!searching && header != m_cHeader) {
            m_cHeader = header;
            if (CLCBase* row = makeHeaderRow(header))
                view->AddNode(row);
        }
        const bool closes = !searching && index + 1 < count &&
                            SelectUserHeaderOf(m_order[static_cast<size_t>(index) + 1]->sortKey) != m_cHeader;
        if (CLCBase* row = makeCandidateRow(item, closes)) {
            view->AddNode(row);
            ++made;
        }
    }
    m_nLastShown = index - 1;
    if (!searching)
        return index < count;
    for (; index < count; ++index)
        if (HasSearchMatch(*m_order[static_cast<size_t>(index)]))
            return true;
    return false;
}

vqSelectUserItem* vqSelectUserScene::findCandidate(int userId) const {
    for (vqSelectUserItem* item : m_order)
        if (item->userId == userId)
            return item;
    return nullptr;
}

CLCBase* vqSelectUserScene::findRow(const vqSelectUserItem* item) const {
    CListView* view = list();
    for (int i = 0; view && i < view->GetCellCount(); ++i) {
        CLCBase* row = CLCBase::AsControl(view->GetNodeAt(i));
        if (row && row->getUserData() == item)
            return row;
    }
    return nullptr;
}

void vqSelectUserScene::SetItemSelected(int userId, bool selected) {
    vqSelectUserItem* item = findCandidate(userId);
    if (item == nullptr)
        return;
    item->selected = selected;
    if (CLCBase* row = findRow(item))
        SetChoice(row, selected);
}

void vqSelectUserScene::addToSelection(int userId) {
    m_selection.push_back(userId);
}

bool vqSelectUserScene::removeFromSelection(int userId) {
    const auto found = std::find(m_selection.begin(), m_selection.end(), userId);
    if (found == m_selection.end())
        return false;
    m_selection.erase(found);
    return true;
}

void vqSelectUserScene::SelectAll(bool on) {
    if (m_pPanel == nullptr)
        return;
    const bool searching = !m_strSearch.empty();
    std::vector<int> ids;
    for (const vqSelectUserItem* item : m_order)
        if (!searching || HasSearchMatch(*item))
            ids.push_back(item->userId);
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool layout = searching || i + 1 == ids.size();
        if (on)
            m_pPanel->AddUser(ids[i], layout);
        else
            m_pPanel->RemoveUser(ids[i], layout);
    }
}

void vqSelectUserScene::UpdateOkTitle() {
    if (m_pOk == nullptr)
        return;
    if (m_selection.empty()) {
        m_pOk->SetText(m_strOkTitle.c_str());
    } else {
        std::string text;
        AppendFormat(&text, "%s(%0d)", m_strOkTitle.c_str(), static_cast<int>(m_selection.size()));
        m_pOk->SetText(text.c_str());
    }
    m_pOk->SetTextColor(m_okColour);
}

bool vqSelectUserScene::OnListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext) {
        FillList(false);
        return true;
    }
    if (id != CListView::kRowTapped)
        return false;
    CLCBase* row = CLCBase::AsControl(static_cast<CCObject*>(p1));
    if (row == nullptr)
        return true;
    if (auto* item = static_cast<vqSelectUserItem*>(row->getUserData())) {
        if (m_pPanel && item->selected)
            m_pPanel->RemoveUser(item->userId, true);
        else if (m_pPanel)
            m_pPanel->AddUser(item->userId, true);
        return true;
    }
    if (row->getTag() == kSelectAllTag) {
        auto* choice = FindChildAs<CLCCheckButton>(row, "Choice");
        const bool on = !(choice && choice->checked);
        SetChoice(row, on);
        SelectAll(on);
    } else if (row->getTag() == kGroupEntryTag) {
        if (CCScene* groups = vqSelectGroupScene::sceneFor(this))
            CCDirector::sharedDirector()->pushScene(groups);
    }
    return true;
}

bool vqSelectUserScene::OnTopButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    if (userData == nullptr)
        OnReturnTouched();
    else
        OnOkTouched();
    return true;
}

std::string vqSelectUserScene::confirmationText() const {
    std::string text;
    for (size_t i = 0; i < m_selection.size(); ++i) {
        if (i == kNamesConfirmed) {
            text += GetRscString("@relay_notice_more", "");
            break;
        }
        bool stale = false;
        const std::string name = GetNameServices().GetDisplayName(m_selection[i], false, true, &stale);
        if (stale || name.empty())
            GetNameServices().FetchIdInfo(m_selection[i], false, nullptr, nullptr, nullptr);
        if (i > 0)
            text += GetRscString("@relay_notice_separate", ", ");
        text += name;
    }
    return text;
}

void vqSelectUserScene::OnOkTouched() {
    if (m_selection.empty()) {
        GetDialogServices().ShowMsgBox(GetMsgString("@selectuser_noselectuser", ""), "", kMsgBoxExclamationIcon,
                                       nullptr, nullptr);
        return;
    }
    if (m_nKind == vqSelectUserOpener::kForwardPick) {
        GetDialogServices().ShowMsgBox(confirmationText().c_str(), "@relay_title", kMsgBoxOk | kMsgBoxCancel, this,
                                       msgbox_selector(vqSelectUserScene::OnConfirmForward));
        return;
    }
    if (m_param && m_param->selectedIds)
        *m_param->selectedIds = m_selection;
    if (m_param && m_param->callback)
        m_param->callback(this, m_param->userData);
    else
        Close();
}

void vqSelectUserScene::OnConfirmForward(int, int buttonId, void*, void*) {
    if (buttonId != vqAnswers::kOk)
        return;
    if (!m_param || !m_param->selectedIds) {
        Close();
        return;
    }
    *m_param->selectedIds = m_selection;
    if (m_param->callback)
        m_param->callback(this, m_param->userData);
}

void vqSelectUserScene::ConfirmGroup(int zoneId) {
    if (!m_param || !m_param->groupIds) {
        CCDirector::sharedDirector()->popScene();
        return;
    }
    m_param->groupIds->clear();
    m_param->groupIds->push_back(zoneId);
    if (m_param->callback)
        m_param->callback(this, m_param->userData);
}

void vqSelectUserScene::OnReturnTouched() {
    if (!m_strSearch.empty() && m_pPanel) {
        m_pPanel->ClearSearch();
        return;
    }
    Close();
}

void vqSelectUserScene::keyBackClicked() {
    OnReturnTouched();
}

void vqSelectUserScene::Close() {
    CCDirector::sharedDirector()->popScene();
}
