/*
 * Sets up the contact screen in two steps and routes its taps. init() loads the layout, the tab
 * bar and the zone listener; the first onEnter() adds the list and the quick bar, because their
 * placing depends on how the tab bar lies. Later entries refill the list only when a reload was
 * asked for or the friend notices call for it. The notices are boiled down to a mode from 1 to 3,
 * which the list reads through NewFriendsKind() while it fills.
 */
#include "features/contacts/vqFriendListScene.h"

#include "ui/widgets/base/CLCBaseLayer.h"

#include "app/public/CFriendUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqChatServices.h"
#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellApp.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "app/public/vqAppEntry.h"
#include "engine/core/CCLayerColor.h"
#include "features/contacts/vqFriendListView.h"
#include "features/contacts/vqFriendObject.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "features/contacts/vqFriendQuickBar.h"
#include "features/contacts/vqRegionRule.h"
#include "features/contacts/vqNamedLayout.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPageNumber = 12;
constexpr int kPupilRole = 1;
constexpr int kAcceptedTag = 1;
constexpr int kHomeTab = 0;
// In cocos2d a lower number is asked for a touch first, so the quick bar, which is drawn over the
// list, gets its touches before the list does.
constexpr int kBarPriority = -100;
constexpr int kListPriority = -10;

// The widget name, the number handed to SwitchHomeTab(), and the number for AttachReminderNode(),
// where 0 means that no node is attached.
struct TabButton {
    const char* name;
    int tab;
    int badge;
};
// The contacts tab is the entry named "mail", since kContactsTab is 2; "friends" is a different
// tab.
constexpr TabButton kTabButtons[] = {{"home", 0, 0}, {"tolmo", 1, 1}, {"mail", 2, 2}, {"friends", 3, 3}};

// The screen whose init() last succeeded; a plain pointer that keeps nothing alive.
vqFriendListScene* g_current = nullptr;

// Without login data the role is 0, so the screen is set up as for a user who is not a pupil.
int UserRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

bool IsFriend(int userId) {
    const std::vector<CFriendUserInfo*> friends = GetSessionDataServices().GetFriendList();
    return std::any_of(friends.begin(), friends.end(),
                       [userId](CFriendUserInfo* f) { return f->m_nUserId == userId; });
}

}  // namespace

CCScene* vqFriendListScene::scene() {
    return SceneHolding(create());
}

// The screen comes back autoreleased: the caller must add it to a parent or retain it, or it goes
// with the pool.
vqFriendListScene* vqFriendListScene::create() {
    auto* screen = new vqFriendListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

vqFriendListScene* vqFriendListScene::Current() {
    return g_current;
}

vqFriendListScene::~vqFriendListScene() {
    CGlobalEvent::RemoveListenersOf(this);
    // A newer screen may have taken over g_current before this one dies; its pointer must stay.
    if (g_current == this)
        g_current = nullptr;
}

bool vqFriendListScene::init() {
    if (!CEasyScene::init())
        return false;
    pageAppId = kPageNumber;
    const bool loaded = vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets);
    if (!loaded || !KeepTemplates())
        return false;
    vqSetUpAddFriendButton(TopMenu(), this, toucheventselector(vqFriendListScene::OnAddFriendClicked));
    // The title is changed in the template, not in a row: no list exists before the first entry.
    if (UserRole() > 3 && !GetSessionDataServices().HasClassZones()) {
        if (auto* text =
                dynamic_cast<ui::Label*>(vqFindWidget(TemplateOf(vqFriendObject::kClasses), "class")))
            text->setText(GetRscString("@friendlist_group_title", ""));
    }
    SetUpTabBar();
    CGlobalEvent::AddListener(vqEvents::kZoneListChanged, 0, this,
                              globalevent_selector(vqFriendListScene::OnZoneListChanged), nullptr);
    g_current = this;
    return true;
}

void vqFriendListScene::SetUpTabBar() {
    ui::Widget* icons = vqFindWidget(layoutRoot, "panel_icon");
    if (!icons)
        return;
    // The shift must come before CreateFromWidget(), so that the bar is made from the moved
    // widget.
    if (ui::Widget* mark = vqFindWidget(icons, "Panel_34"))
        mark->setPositionX(mark->getPositionX() + 2);
    CLCBase* bar = CLCBase::CreateFromWidget(CCPointZero, icons);
    if (!bar)
        return;
    bar->setVisible(true);
    bar->Build();
    const bool pupil = UserRole() == kPupilRole;
    vqShellApp* app = vqApp::GetShellApp();
    for (const TabButton& tab : kTabButtons) {
        // Each tab has two buttons, one per look: for "mail" a pupil gets "mail2" shown and "mail"
        // hidden, other roles the reverse. The string has to live through both lookups, which use
        // its c_str().
        const std::string pupilName = std::string(tab.name) + "2";
        CLCBase* unused = bar->FindByName(pupil ? tab.name : pupilName.c_str());
        CLCBase* used = bar->FindByName(pupil ? pupilName.c_str() : tab.name);
        if (unused)
            unused->setVisible(false);
        if (!used)
            continue;
        used->setVisible(true);
        used->setZOrder(20);
        used->EnsureTouchPriority(-10);
        // The tab number itself travels in the pointer value, and OnTabClicked() casts it back, so
        // there is nothing to allocate or free.
        used->event.SetHandler(this, event_selector(vqFriendListScene::OnTabClicked),
                               reinterpret_cast<void*>(static_cast<intptr_t>(tab.tab)));
        if (auto* check = dynamic_cast<CLCCheckButton*>(used); check && tab.tab == kContactsTab) {
            // This tab is on: a tap on it changes nothing, not even the button's look.
            check->manualCheck = true;
            check->SetChecked(true);
            check->UpdateState();
        }
        if (app && tab.badge != 0)
            app->AttachReminderNode(used, tab.badge);
    }
    // FirstEnter() asks for this direction to place the list, so SetTabBar() has to be called
    // before the first entry.
    const bool horizontal = bar->getContentSize().width > bar->getContentSize().height;
    addChild(bar, horizontal ? 0 : 100);
    SetTabBar(bar, horizontal);
    icons->removeFromParent();
}

void vqFriendListScene::onEnter() {
    if (IsFirstEnter())
        FirstEnter();
    else if (m_bReloadOnEnter && List()) {
        // Back to 1 before the refill, so RefreshNewFriends() below sees waiting notices as a
        // change: one notice gives mode 2 and a second filling.
        m_nNewFriendsMode = 1;
        List()->ReloadContactList();
        // A filling ends by scrolling to the beginning, so the offset is set after it. The value
        // -1 means that none is saved, and a saved one is used once.
        if (m_savedOffset.x != -1 && m_savedOffset.y != -1) {
            List()->setContentOffset(m_savedOffset, false);
            m_savedOffset = CCPoint(-1, -1);
        }
    }
    m_bReloadOnEnter = false;
    RefreshNewFriends();
    CEasyScene::onEnter();
}

// May stop early and leave List() null, which is why the other methods test it before use.
void vqFriendListScene::FirstEnter() {
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    // Added before the list: under a horizontal tab bar both have z-order -10, and equal orders
    // are drawn in the order of adding, so the white layer stays behind.
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(visible);
        addChild(background, -10);
    }
    vqFriendListView* list = vqFriendListView::create();
    if (!list)
        return;
    list->SetDelegate(this);
    list->measureAll = true;
    CCPoint origin;
    // Beside a vertical bar the list starts at the corner of "panel_space"; otherwise it starts at
    // the origin. Only the position is used, since the list takes the whole visible size.
    if (!IsTabBarHorizontal()) {
        CCSize size;
        GetNodeScreenRect(vqFindWidget(layoutRoot, "panel_space"), &origin, &size);
    }
    if (!list->initWithScene(origin, visible, this))
        return;
    list->setTouchPriority(kListPriority);
    addChild(list, IsTabBarHorizontal() ? -10 : -1);
    SetList(list);
    if (vqFriendQuickBar* bar = vqFriendQuickBar::create()) {
        bar->EnsureTouchPriority(kBarPriority);
        addChild(bar);
        SetQuickBar(bar);
    }
    m_notices = GetShellServices().GetFriendNotices();
    // No notice gives 1, one gives 2, two or more give 3. It is set before the filling, which
    // picks the row kind from it.
    m_nNewFriendsMode = std::min(3, static_cast<int>(m_notices.size()) + 1);
    list->ReloadContactList();
    GetSessionDataServices().LoadFriendLabelsFromCache();
}

// The back key does not close this screen; it leads to the home tab.
void vqFriendListScene::keyBackClicked() {
    SaveScrollOffset();
    if (vqShellApp* app = vqApp::GetShellApp())
        app->SwitchHomeTab(kHomeTab);
}

int vqFriendListScene::NewFriendsKind() const {
    switch (m_nNewFriendsMode) {
        case 2:
            return vqFriendObject::kNewFriendsOne;
        case 3:
            return vqFriendObject::kNewFriendsMany;
        default:
            return vqFriendObject::kNewFriends;
    }
}

bool vqFriendListScene::RefreshNewFriends() {
    m_notices = GetShellServices().GetFriendNotices();
    // Before the first entry there is no list yet: the first entry builds it from the copy.
    for (const vqFriendNotice& notice : m_notices) {
        if (notice.tag != kAcceptedTag || IsFriend(notice.userId) ||
            std::find(m_readFor.begin(), m_readFor.end(), notice.userId) != m_readFor.end())
            continue;
        // A stale or forged notice brings one read, not one at every entry.
        m_readFor.push_back(notice.userId);
        // When the read is taken on, OnFriendListRead() updates the entry later. Otherwise the
        // next notice is tried, and the user stays in m_readFor either way.
        if (GetSessionDataServices().ReadFriendListFor(
                this, static_cast<SEL_vqCallBack>(&vqFriendListScene::OnFriendListRead)))
            return true;
    }
    UpdateNewFriendsEntry();
    return true;
}

// The result is not looked at: the entry depends on m_notices alone, copied before the read began.
void vqFriendListScene::OnFriendListRead(int, int) {
    UpdateNewFriendsEntry();
}

void vqFriendListScene::UpdateNewFriendsEntry() {
    const int count = static_cast<int>(m_notices.size());
    const int mode = std::min(3, count + 1);
    const bool changed = mode != m_nNewFriendsMode;
    m_nNewFriendsMode = mode;
    // From two notices on the mode stays at 3, so going from 2 to 5 is no change of mode; the
    // count makes the list refill anyway.
    if ((changed || count >= 2) && List())
        List()->ReloadContactList();
}

void vqFriendListScene::OnFriendClicked(vqFriendObject* row) {
    // The row carries just the user id, so the relation mode is looked up here. A user not found
    // in the list goes to the person page too.
    for (CFriendUserInfo* info : GetSessionDataServices().GetFriendList()) {
        if (info->m_nUserId == row->id && info->m_nRelMode == CFriendUserInfo::kRelMode1001) {
            GetShellServices().OpenCustomerService();
            return;
        }
    }
    const vqContactScreens& screens = vqContactScreens::Get();
    vqContactScreens::PushOrTell(screens.personPage ? screens.personPage(row->id) : nullptr,
                                 "@contacts_person_page");
}

void vqFriendListScene::OnAddFriendClicked(CCObject*, int type) {
    // A touch reports its beginning and moves as well; acting on the end alone gives one action
    // per tap.
    if (type != ui::TOUCH_EVENT_ENDED)
        return;
    SaveScrollOffset();
    if (vqShellApp* app = vqApp::GetShellApp())
        app->ReportAppClick("userclick", 0, GetMsgString("@msg_homepage_addfriend", ""));
    const vqContactScreens& screens = vqContactScreens::Get();
    vqContactScreens::PushOrTell(screens.findUsers ? screens.findUsers() : nullptr, "@contacts_find_users");
}

bool vqFriendListScene::OnTabClicked(int id, void*, void*, void* userData) {
    if (id != CLCCheckButton::kEventClicked)
        return false;
    const int tab = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    // The tap counts as handled, but no offset is saved and no tab is switched.
    if (tab == kContactsTab)
        return true;
    SaveScrollOffset();
    if (vqShellApp* app = vqApp::GetShellApp())
        app->SwitchHomeTab(tab);
    return true;
}

void vqFriendListScene::OnZoneListChanged(int, void*, void*, void*) {
    // Only a flag is set, so several changes between two entries cost a single refill.
    m_bReloadOnEnter = true;
}

CCScene* vqFriendListScene::OpenGroup(int groupId, int memberCount, int groupType, int openMode) {
    if (groupId <= 0)
        return nullptr;
    SaveScrollOffset();
    if (GetSessionDataServices().FindZone(groupId)) {
        GetChatServices().OpenChatBySessionId(groupId, false, 0);
        return nullptr;
    }
    // Replaces the earlier record, so a pointer taken from PendingJoinRequest() before this call
    // is no longer valid.
    m_pJoinRequest = std::make_unique<vqAddGroupParam>();
    m_pJoinRequest->groupId = groupId;
    m_pJoinRequest->memberCount = std::max(0, memberCount);
    m_pJoinRequest->groupType = groupType;
    m_pJoinRequest->openMode = openMode;
    const vqContactScreens& screens = vqContactScreens::Get();
    CCScene* join = screens.joinGroup ? screens.joinGroup(*m_pJoinRequest) : nullptr;
    if (!join)
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@contacts_join_group", ""));
    return join;
}
