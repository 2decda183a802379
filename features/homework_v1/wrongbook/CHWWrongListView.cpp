/*
 * Shows the paged wrong book of one user with a filter bar above it. Init loads the stored
 * filters, settles whose book is shown and starts the loading. A tap on the bar notes the column
 * in openColumn and opens a menu, and OnFilterChosen uses that column to decide which filter the
 * chosen value belongs to. It then stores the filters and reloads from the first page, where
 * PagePath and AddBookFields put them into the request. ParsePage turns each reply into items that
 * build their own rows.
 */
#include "features/homework_v1/wrongbook/CHWWrongListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCArray.h"
#include "features/homework_v1/wrongbook/CHWWrongInfo.h"
#include "features/homework_v1/wrongbook/vqHWWrongFilters.h"
#include "runtime/vqNameServices.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCClickList.h"

#include <algorithm>
#include <strings.h>

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;

// Uses the same codes that go out as result_state; 0 and unknown values read as "all".
const char* ResultText(int type) {
    switch (type) {
        case 1: return "@hw_wrong_type_right";
        case 2: return "@hw_wrong_type_wrong";
        case 3: return "@hw_wrong_type_unknown";
        default: return "@labeltxt_common_all";
    }
}

// The key is looked up here because it would no longer be a key once the colon is appended.
std::string Titled(const char* key) {
    return std::string(GetRscString(key, "")) + ":";
}

std::string DisplayName(int userId) {
    return GetNameServices().GetDisplayName(userId, false, true, nullptr);
}

void* RowValue(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

bool CHWWrongListView::IsPupil() const {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user != nullptr && user->m_nUserRole == kPupilRole;
}

// Keeps the order of the friend list, so the first match is the one ChooseOwner falls back to.
std::vector<int> CHWWrongListView::Children() const {
    std::vector<int> ids;
    for (CFriendUserInfo* child : GetSessionDataServices().GetFriendList())
        if (child != nullptr && child->m_nRelMode == CFriendUserInfo::kRelModeClass && child->m_nUserId > 0)
            ids.push_back(child->m_nUserId);
    return ids;
}

bool CHWWrongListView::Init(const CCSize& viewSize) {
    if (!SetUpView(viewSize, true))
        return false;
    // The stored filters are read once per view; a later Init keeps what the user has chosen
    // since. Someone else's book starts with the answers shown, whatever was stored.
    if (!m_readFilters) {
        m_readFilters = true;
        const vqHWOwnBookFilters stored = vqHWOwnBookFilters::Read(settingsSection.c_str());
        userFilter = stored.user;
        resultFilter = stored.type;
        statusFilter = stored.status;
        answersShown = viewedUser != 0 || stored.answer;
    }
    // Comes after the stored user is read, which it may replace, and before Restart, which needs
    // the final owner.
    ChooseOwner();
    Restart();
    return true;
}

// A viewed user takes precedence, then a pupil gets his own book, and other roles get one of their
// children. A stored user 17 with the children 12 and 15 is replaced by 12, while a stored 15
// stays. Without children the owner is 0.
void CHWWrongListView::ChooseOwner() {
    if (viewedUser != 0) {
        userFilter = viewedUser;
        return;
    }
    if (IsPupil()) {
        CUserLoginInfo* user = vqApp::GetLoginUserInfo();
        userFilter = user ? user->m_nUserID : 0;
        return;
    }
    const std::vector<int> children = Children();
    if (std::find(children.begin(), children.end(), userFilter) == children.end())
        userFilter = children.empty() ? 0 : children.front();
}

void CHWWrongListView::BuildHeader() {
    const float width = getViewSize().width;
    filterBar = CLCClickList::create();
    filterBar->Init(fontSize, width);
    filterBar->fontSize = fontSize;
    // Each row carries its column as its value, because the user and answer rows may be absent and
    // a row's index then says nothing about its column. The user row can be tapped only when there
    // is more than one child to choose from.
    if (HasUserRow())
        filterBar->AddItem(Titled("@common_username").c_str(), "", Children().size() > 1 ? 1 : 0,
                           RowValue(kUserColumn));
    filterBar->AddItem(Titled("@btntxt_type").c_str(), "", 1, RowValue(kResultColumn));
    filterBar->AddItem(Titled("@btntxt_status").c_str(), "", 1, RowValue(kStatusColumn));
    if (viewedUser == 0)
        filterBar->AddItem("@hw_edit_select_answer", "", 1, RowValue(kAnswerColumn));
    filterBar->event.SetHandler(this, event_selector(CHWWrongListView::OnFilterRowTapped), nullptr);
    // Needs the finished rows, as it fills in the values left empty above.
    UpdateFilterLabels();
    AddHeaderControl(filterBar, 0);
    AddPicker("hw.wrong.kp", 1);
}

void CHWWrongListView::UpdateFilterLabels() {
    if (filterBar == nullptr)
        return;
    for (int row = 0; row < filterBar->GetItemCount(); ++row) {
        switch (reinterpret_cast<intptr_t>(filterBar->GetItemData(row))) {
            case kUserColumn:
                filterBar->SetItemText(row, DisplayName(userFilter).c_str());
                break;
            case kResultColumn:
                filterBar->SetItemText(row, ResultText(resultFilter));
                break;
            case kStatusColumn:
                filterBar->SetItemText(row, CHWWrongInfo::MasteryText(statusFilter));
                break;
            // The remaining column is the answer switch; its label tells the present state, while
            // the menu offers the opposite one.
            default:
                filterBar->SetItemText(row, answersShown ? "@hw_wrong_answer_show" : "@hw_wrong_answer_hide");
                break;
        }
    }
}

bool CHWWrongListView::OnFilterRowTapped(int id, void* p1, void* p2, void*) {
    if (id != CLCClickList::kEventRowTapped || filterBar == nullptr)
        return false;
    const auto row = static_cast<int>(reinterpret_cast<intptr_t>(p1));
    // Remembered until the menu reports its choice, which arrives as a bare value without its
    // column. A row index outside the bar falls back to the user column.
    openColumn = row >= 0 && row < filterBar->GetItemCount()
                     ? static_cast<int>(reinterpret_cast<intptr_t>(filterBar->GetItemData(row)))
                     : kUserColumn;
    std::vector<std::pair<std::string, int>> entries;
    switch (openColumn) {
        case kUserColumn:
            for (int child : Children())
                entries.emplace_back(DisplayName(child), child);
            break;
        case kResultColumn:
            // The number beside each text is the filter value itself, so the display order is free
            // to differ from the codes.
            entries = {{"@labeltxt_common_all", 0}, {"@hw_wrong_type_wrong", 2}, {"@hw_wrong_type_right", 1},
                       {"@hw_wrong_type_unknown", 3}};
            break;
        case kStatusColumn:
            entries.emplace_back("@labeltxt_common_all", 0);
            for (int state = 1; state <= 5; ++state)
                entries.emplace_back(CHWWrongInfo::MasteryText(state), state);
            break;
        default:
            // Only the opposite state is offered, with 0 for hide and 1 for show.
            entries.emplace_back(answersShown ? "@hw_wrong_answer_hide" : "@hw_wrong_answer_show",
                                 answersShown ? 0 : 1);
            break;
    }
    ShowMenu(entries, static_cast<CCNode*>(p2));
    return true;
}

void CHWWrongListView::OnMenuChosen(int value) {
    OnFilterChosen(value);
}

void CHWWrongListView::OnFilterChosen(int value) {
    // Depends on openColumn from the last tap. With the status column open, a value of 3 sets
    // statusFilter to 3 and the next request carries master_state 3. A null pointer means the
    // answer switch, which is no number filter.
    int* filter = openColumn == kUserColumn     ? &userFilter
                  : openColumn == kResultColumn ? &resultFilter
                  : openColumn == kStatusColumn ? &statusFilter
                                                : nullptr;
    if (filter != nullptr) {
        // Choosing the current value again neither writes the settings nor reloads.
        if (*filter == value)
            return;
        *filter = value;
    } else {
        answersShown = value != 0;
    }
    WriteFilters();
    // The labels change before the bar is built again, so the build works with the new texts. The
    // reload is needed for the answer switch too, since an item takes over answersShown only when
    // it is attached.
    UpdateFilterLabels();
    if (filterBar != nullptr)
        filterBar->Build();
    Relayout(0);
    ReloadFirstPage();
}

void CHWWrongListView::WriteFilters() const {
    vqHWOwnBookFilters filters;
    filters.user = userFilter;
    filters.type = resultFilter;
    filters.status = statusFilter;
    filters.answer = answersShown;
    // In a viewed book the user and the shown answers were set by Init rather than chosen, so the
    // flag tells Write which kind of book the values come from.
    filters.Write(settingsSection.c_str(), viewedUser == 0);
}

// Carries only the owner and the page; the status and result filters travel as fields from
// AddBookFields.
std::string CHWWrongListView::PagePath(int page) const {
    return "/hw2/list_hw_my_item.ashx?user_id=" + std::to_string(userFilter) + "&page_index=" +
           std::to_string(page) + "&page_size=" + std::to_string(kPageSize);
}

void CHWWrongListView::AddBookFields(vqHttpParams& params) {
    params.addInt("master_state", statusFilter);
    params.addInt("result_state", resultFilter);
}

// Returns true only if at least one new item was added, so a page made up of repeats or rejected
// elements counts as bringing nothing.
bool CHWWrongListView::ParsePage(vqJson* reply) {
    std::vector<vqJsonNode*>* elements = reply ? reply->getArray("list_item") : nullptr;
    // Taken before the loop, which fills records.
    const bool wasEmpty = records->count() == 0;
    bool added = false;
    for (size_t i = 0; elements != nullptr && i < elements->size(); ++i) {
        vqJsonNode* element = (*elements)[i];
        vqJson* json = element && element->kind == vqJsonNode::kObject ? element->getObject() : nullptr;
        CHWWrongInfo* item = json ? CHWWrongInfo::create() : nullptr;
        if (item == nullptr || !item->ParseJson(json))
            continue;
        bool repeated = false;
        // Compares with all items held so far, including those just added from this page, and
        // ignores case, so "AB12" and "ab12" are the same item.
        for (unsigned held = 0; held < records->count() && !repeated; ++held)
            repeated = strcasecmp(static_cast<CHWWrongInfo*>(records->objectAtIndex(held))->item_md5.c_str(),
                                  item->item_md5.c_str()) == 0;
        if (repeated)
            continue;
        // Added before Attach because create returns an autoreleased item and records is what
        // keeps it alive; its cells refer back to it through their handlers.
        records->addObject(item);
        item->Attach(this, NextRowId(), answersShown);
        added = true;
    }
    // Only the first page moves the view to the top; later pages leave the reader where he is.
    if (wasEmpty)
        ScrollToBeginning(false);
    // Attach doesn't sort, so the new cells of the whole page are put in place here in one pass.
    if (added)
        SortAndLayout();
    return added;
}
