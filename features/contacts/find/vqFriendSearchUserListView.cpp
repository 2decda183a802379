/*
 * Turns the screen's search records into list rows, and taps on those rows into actions. BuildRows
 * reads the screen's state, users and groups and copies a layout template for each row, leaving a
 * signed number in the row as the only link back to its record. A touch reaches NotifyOwnerTouch
 * first, which notes whether it began on an add button; NotifyOwnerTap then uses that note to
 * choose between adding through the screen and opening the row. InitWithScene must have succeeded
 * before rows are tapped, because the tap path uses the screen pointer without a null check.
 */
#include "features/contacts/find/vqFriendSearchUserListView.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCTouch.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/find/vqFriendSearchScene.h"
#include "features/contacts/groups/vqGroupFaceTexts.h"
#include "features/contacts/vqContactScreens.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqSlidingRows.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr const char* kUserRow = "button_new_friends";
constexpr const char* kGroupRow = "button_new_friends_1";
constexpr const char* kUsersHeader = "Image_personal";
constexpr const char* kGroupsHeader = "Image_25_0";
constexpr const char* kMoreRow = "button_more_1";
constexpr const char* kSeparator = "Panel_45";
constexpr const char* kAddButton = "button_add_friends";
constexpr const char* kAddedMark = "been_added";

// The number sits in the pointer value itself, so there is nothing to allocate or free. Going
// through intptr_t keeps the sign: -57 stored comes back as -57.
int DataOf(CCNode* row) {
    return static_cast<int>(reinterpret_cast<intptr_t>(row->getUserData()));
}

int OwnId() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserID : 0;
}

bool IsFriend(int userId) {
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList())
        if (info->m_nUserId == userId)
            return true;
    return false;
}

void SetText(CLCBase* row, const char* name, const std::string& text, bool cut) {
    if (auto* label = FindChildAs<CLCText>(row, name)) {
        if (cut)
            label->SetOverflowEllipsis(true, "..");
        label->SetText(text.c_str());
    }
}

void SetShown(CLCBase* row, const char* name, bool shown) {
    if (CLCBase* part = row->FindByName(name))
        part->setVisible(shown);
}

// Taps on the add button reach the row, which tells them apart by where the touch began.
void ShowAddButton(CLCBase* row, bool addable) {
    // The mark and the button exclude each other: a row shows the one or the other.
    SetShown(row, kAddedMark, !addable);
    if (CLCBase* add = row->FindByName(kAddButton)) {
        add->setVisible(addable);
        add->setTouchEnabled(false);
    }
}

}  // namespace

vqFriendSearchUserListView* vqFriendSearchUserListView::create() {
    auto* view = new vqFriendSearchUserListView();
    // A view that failed to initialise is not in the autorelease pool yet, so it is deleted
    // directly.
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool vqFriendSearchUserListView::InitWithScene(CCPoint origin, CCSize size, vqFriendSearchScene* screen) {
    // On failure m_pScreen stays null, and BuildRows then adds no rows.
    if (!InitWithViewSize(size, kDirectionVertical, 0))
        return false;
    setAnchorPoint(CCPointZero);
    setPosition(origin);
    m_pScreen = screen;
    return true;
}

CLCBase* vqFriendSearchUserListView::AddRow(const char* templateName, int data) {
    // A missing template gives no row, and the callers that fill a row stop on null. The screen
    // pointer is not checked here, as BuildRows has done so.
    ui::Widget* source = m_pScreen->TemplateOf(templateName);
    CLCBase* row = source ? CLCBase::CreateFromWidget(CCPointZero, source) : nullptr;
    if (!row)
        return nullptr;
    // The row is shown whatever visibility the copy starts with.
    row->setVisible(true);
    row->setAnchorPoint(CCPointZero);
    row->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(data)));
    AddNode(row, -1);
    return row;
}

void vqFriendSearchUserListView::AddUserRow(const CSearchUserInfo& user) {
    CLCBase* row = AddRow(kUserRow, user.userId);
    if (!row)
        return;
    if (auto* avatar = FindChildAs<CLCImage>(row, "_userImage"))
        avatar->SetUserLogo(user.userId, false);
    SetText(row, "_UserNickName", user.LineText(vq_now()), true);
    const std::string sign = user.sign.empty() ? GetMsgString("@msg_friend_nosign_string", "") : user.sign;
    SetText(row, "_UserSchool", GetRscString("@sign", "") + sign, true);
    // The user's own row gets neither button nor mark, since adding oneself makes no sense.
    if (user.userId == OwnId()) {
        SetShown(row, kAddButton, false);
        SetShown(row, kAddedMark, false);
    } else {
        ShowAddButton(row, !IsFriend(user.userId));
    }
}

void vqFriendSearchUserListView::AddGroupRow(const vqGroupSearchRecord& group, bool fullForm) {
    // The negated id keeps groups apart from users in the one number a row carries: zone 57 is
    // stored as -57.
    CLCBase* row = AddRow(kGroupRow, -group.zoneId);
    if (!row)
        return;
    SetText(row, "_UserNickName", group.zoneName, true);
    if (auto* logo = FindChildAs<CLCImage>(row, "_userImage"))
        logo->SetUserLogo(group.zoneId, true);
    // The all-groups list shows the bare number and comment, while the overview passes both
    // through the shared group text helpers.
    SetText(row, "Label_50", fullForm ? std::to_string(group.zoneId) : vqGroupNumberText(group.zoneId),
            false);
    SetText(row, "Label_52", fullForm ? group.comment : vqGroupRemarkText(group.comment), true);
    const bool member = GetSessionDataServices().FindZone(group.zoneId) != nullptr;
    ShowAddButton(row, !member);
    if (fullForm && !member)
        if (auto* add = FindChildAs<CLCButton>(row, kAddButton))
            add->SetSelected(!group.restricted);
    SetShown(row, "Panel_60", group.needsPassword);
}

void vqFriendSearchUserListView::BuildRows(bool clear, size_t firstUser) {
    if (clear)
        RemoveAllCells();
    // The check comes after the clearing, so a list without a screen can still be emptied.
    if (!m_pScreen)
        return;
    const std::vector<CSearchUserInfo>& users = m_pScreen->GetUsers();
    const std::vector<CSearchGroupInfo>& groups = m_pScreen->GetGroups();
    const int state = m_pScreen->GetState();
    if (state == vqFriendSearchScene::kOverview) {
        if (!users.empty())
            AddRow(kUsersHeader, 0);
        // Five users found give the header, three rows and the more row; exactly three give no
        // more row.
        for (size_t i = 0; i < std::min(users.size(), kOverviewCount); ++i)
            AddUserRow(users[i]);
        if (users.size() > kOverviewCount)
            AddRow(kMoreRow, kMoreUsers);
        AddRow(kSeparator, 0);
        if (!groups.empty())
            AddRow(kGroupsHeader, 0);
        for (size_t i = 0; i < std::min(groups.size(), kOverviewCount); ++i)
            AddGroupRow(groups[i], false);
        if (groups.size() > kOverviewCount)
            AddRow(kMoreRow, kMoreGroups);
    } else if (state == vqFriendSearchScene::kAllGroups) {
        for (const CSearchGroupInfo& group : groups)
            AddGroupRow(group, true);
    } else {
        // With 30 users listed and 20 more received, firstUser 30 adds only the records 30 to 49.
        // The other two states ignore firstUser and add everything again, so they need clear to be
        // true.
        for (size_t i = firstUser; i < users.size(); ++i)
            AddUserRow(users[i]);
    }
    Relayout(0);
    // Only a build from the first user goes back to the top; an appended page leaves the reader
    // where he was.
    if (firstUser == 0)
        ScrollToBeginning(false);
}

bool vqFriendSearchUserListView::NotifyOwnerTouch(CCNode* node, CCTouch* touch, int phase) {
    if (phase != 0)
        return false;
    // Reset at each touch start, so a touch that ended without a tap leaves no request behind for
    // the next one.
    m_nAddRequested = 0;
    CLCBase* row = CLCBase::AsControl(node);
    CLCBase* add = row ? row->FindByName(kAddButton) : nullptr;
    if (add && touch && vqSlidingRows::Hits(add, touch->getLocation()))
        m_nAddRequested = DataOf(row);
    return false;
}

bool vqFriendSearchUserListView::NotifyOwnerTap(CCNode* node) {
    const int data = node ? DataOf(node) : 0;
    // The tapped row must be the one whose button the touch began on. Zero is ruled out because it
    // also means that no request is noted.
    const bool add = data != 0 && data == m_nAddRequested;
    // The request is used up before acting, so it serves one tap at most.
    m_nAddRequested = 0;
    if (add) {
        // 42 adds user 42 and -57 adds group 57.
        if (data > 0)
            m_pScreen->AddUser(data);
        else if (data != kMoreUsers && data != kMoreGroups)
            m_pScreen->AddGroup(-data);
        return true;
    }
    OpenRow(data);
    return true;
}

void vqFriendSearchUserListView::OpenRow(int data) {
    // The more rows are tested first, because -1 and -2 would otherwise be taken for zones 1 and 2
    // further down.
    if (data == kMoreUsers || data == kMoreGroups) {
        // The state has to change before the rebuild, which picks its rows by it.
        m_pScreen->SetState(data == kMoreUsers ? vqFriendSearchScene::kAllUsers
                                               : vqFriendSearchScene::kAllGroups);
        BuildRows(true, 0);
    } else if (data > 0) {
        const vqContactScreens& screens = vqContactScreens::Get();
        vqContactScreens::PushOrTell(screens.personPage ? screens.personPage(data) : nullptr,
                                     "@contacts_person_page");
    } else if (data < 0 && GetSessionDataServices().FindZone(-data)) {
        GetChatServices().OpenChatBySessionId(-data, false, 0);
    } else if (const CSearchGroupInfo* group = data < 0 ? m_pScreen->FindGroup(-data) : nullptr) {
        // The tap does nothing when the screen has no record of the zone or no card scene can be
        // made. Headers and the separator, with 0, match no branch at all.
        if (CCScene* card = GetContactsServices().CreateGroupInfoMiniScene(*group))
            CCDirector::sharedDirector()->pushScene(card);
    }
}

std::vector<int> vqFriendSearchUserListView::RowData() {
    std::vector<int> data;
    // Cells without a node are skipped, so the result can be shorter than the cell count.
    for (int i = 0; i < GetCellCount(); ++i)
        if (CCNode* node = GetNodeAt(i))
            data.push_back(DataOf(node));
    return data;
}

CLCBase* vqFriendSearchUserListView::RowOf(int data) {
    // The first match wins, which matters for 0, shared by the headers and the separator.
    for (int i = 0; i < GetCellCount(); ++i)
        if (CCNode* node = GetNodeAt(i); node && DataOf(node) == data)
            return CLCBase::AsControl(node);
    return nullptr;
}
