/*
 * Builds and runs a screen that lists the user's zones, in a class mode or a group mode. SceneFor
 * creates the screen and then sets its mode, so init does only the work that is the same in both,
 * and the first onEnter picks the title and builds the list. The list calls back here for the
 * height, the node and the order of its cells, each described by a vqGroupObject record. A record
 * with group id 0 is a spacer and not a zone. Global zone events rebuild the list or rename a row
 * at once while the screen runs; otherwise they leave a flag that a later onEnter acts on.
 */
#include "features/contacts/groups/vqFriendGroupListScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqContactsServices.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/Widget.h"
#include "features/contacts/groups/vqFriendGroupListView.h"
#include "features/contacts/groups/vqFriendGroupPanelItem.h"
#include "features/contacts/groups/vqGroupObject.h"
#include "features/contacts/vqContactScreens.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqPopOwnScene.h"
#include "features/contacts/vqNamedLayout.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListViewCellInfo.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/vqListViewCellNodeData.h"

using namespace cocos2d;

namespace {

constexpr int kPupilRole = 1;
constexpr int kParentRole = 2;
// Children at the default order 0 draw above the list, and the background one step lower stays
// behind it.
constexpr int kListZ = -10;
constexpr int kBackgroundZ = -11;
// In cocos2d-x a lower number is offered a touch earlier. A new list starts without this value, so
// it is set again after each BuildList.
constexpr int kListPriority = -10;

// Gives 0 when there is no login info, which matches neither the pupil nor the parent role.
int UserRole() {
    CUserLoginInfo* user = vqApp::GetLoginUserInfo();
    return user ? user->m_nUserRole : 0;
}

// Both ends of the range count: 601 and 799 are class types, 600 and 800 are not.
bool IsClassTypeForm(int form) {
    return form == 201 || form == 202 || form == 302 || (form >= 601 && form <= 799);
}

bool HasClassTypeZone() {
    for (CGroupInfo* zone : GetSessionDataServices().GetZoneList())
        if (IsClassTypeForm(zone->m_nModeForm))
            return true;
    return false;
}

void Show(ui::Widget* widget, bool shown) {
    if (widget)
        widget->setVisible(shown);
}

// Gives null for missing data and for an object of another type, so callers need just one check.
vqGroupObject* RecordOf(vqListViewCellNodeData* data) {
    return data ? dynamic_cast<vqGroupObject*>(data->GetObject()) : nullptr;
}

}  // namespace

vqFriendGroupListScene* vqFriendGroupListScene::create() {
    auto* screen = new vqFriendGroupListScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

CCScene* vqFriendGroupListScene::SceneFor(int mode) {
    vqFriendGroupListScene* screen = create();
    if (!screen)
        return nullptr;
    // Any value other than kClassMode falls back to kGroupMode. This runs after init, so init must
    // not read the mode.
    screen->m_nMode = mode == kClassMode ? kClassMode : kGroupMode;
    return SceneHolding(screen);
}

vqFriendGroupListScene::~vqFriendGroupListScene() {
    // The listeners registered in init hold a plain pointer to this screen, so they must go before
    // it does.
    CGlobalEvent::RemoveListenersOf(this);
}

bool vqFriendGroupListScene::init() {
    if (!CEasyScene::init())
        return false;
    const bool loaded = vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets);
    if (!loaded)
        return false;
    m_pTopMenu = vqFindWidget(layoutRoot, "top_menu");
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    if (ui::Widget* back = vqFindWidget(m_pTopMenu, "return"))
        back->addTouchEventListener(this, toucheventselector(vqFriendGroupListScene::OnReturnTouched));
    ui::Widget* upload = vqFindWidget(m_pTopMenu, "upload");
    ui::Widget* newGroup = vqFindWidget(space, "new_group");
    // Pupils and parents get no touch listener on either button, and the upload button is hidden
    // from them as well.
    if (UserRole() == kPupilRole || UserRole() == kParentRole) {
        Show(upload, false);
    } else {
        for (ui::Widget* button : {upload, newGroup})
            if (button)
                button->addTouchEventListener(this,
                                              toucheventselector(vqFriendGroupListScene::OnNewGroupTouched));
    }
    ui::Widget* classTitle = vqFindWidget(m_pTopMenu, "class");
    Show(classTitle, false);
    // A role above 3 without any class-type zone gets a different title text. The label is still
    // hidden here; onEnter shows it in class mode.
    if (UserRole() > 3 && !HasClassTypeZone())
        if (auto* text = dynamic_cast<ui::Label*>(classTitle))
            text->setText(GetRscString("@friendlist_group_title", ""));
    m_pEmptyState = vqFindWidget(space, "group_1");
    m_pRowTemplate = vqFindWidget(space, "button_new_friends");
    m_pLastRowTemplate = vqFindWidget(space, "button_new_friends2_0");
    for (const char* name : {"top_z"})
        Show(vqFindWidget(m_pTopMenu, name), false);
    for (const char* name : {"group_number", "group_1", "new_group"})
        Show(vqFindWidget(space, name), false);
    // These widgets serve as patterns for rows, so they are neither drawn nor touchable
    // themselves.
    for (const char* name : {"button_new_friends2", "button_new_friends", "button_new_friends2_0"}) {
        if (ui::Widget* row = vqFindWidget(space, name)) {
            row->setVisible(false);
            row->setTouchEnabled(false);
        }
    }
    for (int event : {vqEvents::kZoneListChanged, vqEvents::kMembersChanged})
        CGlobalEvent::AddListener(event, 0, this,
                                  globalevent_selector(vqFriendGroupListScene::OnGlobalZoneEvent), nullptr);
    return true;
}

void vqFriendGroupListScene::onEnter() {
    // The mode is known by now, so the mode's title can be shown. Later entries skip this branch
    // and keep the existing list unless a rebuild is pending.
    if (IsFirstEnter()) {
        if (m_nMode == kClassMode) {
            Show(vqFindWidget(m_pTopMenu, "class"), true);
            Show(vqFindWidget(m_pTopMenu, "upload"), false);
        } else {
            Show(vqFindWidget(m_pTopMenu, "top_z"), true);
        }
        const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
        if (CLCBaseLayer* background = CLCBaseLayer::create()) {
            background->setColor(ccc3(255, 255, 255));
            background->setOpacity(255);
            background->setContentSize(visible);
            addChild(background, kBackgroundZ);
        }
        BuildList();
        if (m_pList)
            m_pList->setTouchPriority(kListPriority);
        CEasyScene::onEnter();
        return;
    }
    CEasyScene::onEnter();
    // Clearing the flag first means several events that came while the screen was away cost one
    // rebuild.
    if (m_bRebuildPending) {
        m_bRebuildPending = false;
        BuildList();
        if (m_pList)
            m_pList->setTouchPriority(kListPriority);
    }
}

void vqFriendGroupListScene::keyBackClicked() {
    vqPopOwnScene(this);
}

// Replaces the list as a whole. The node tree keeps the list alive, not m_pList, which is null
// after a failed build; that is why users of it check it first.
void vqFriendGroupListScene::BuildList() {
    if (m_pList)
        m_pList->removeFromParent();
    m_pList = vqFriendGroupListView::create();
    if (!m_pList ||
        !m_pList->initWithScene(CCPointZero, CCDirector::sharedDirector()->getVisibleSize(), this)) {
        m_pList = nullptr;
        return;
    }
    m_pList->SetDelegate(this);
    m_pList->measureAll = true;
    addChild(m_pList, kListZ);
    m_pList->reload(true);
}

void vqFriendGroupListScene::ShowEmptyState(bool empty) {
    Show(m_pEmptyState, empty);
    // The new_group widget is hidden along with the empty state, but an empty list does not show
    // it again.
    if (!empty)
        Show(vqFindWidget(vqFindWidget(layoutRoot, "panel_space"), "new_group"), false);
}

// Returns -1 when there is no record, list or row template to measure. A spacer takes its height
// from the list, a zone row from its template, with a separate one for the last row.
float vqFriendGroupListScene::GetCellHeight(vqListViewCellNodeData* data) {
    vqGroupObject* record = RecordOf(data);
    if (!record || !m_pList)
        return -1;
    if (record->groupId == 0)
        return static_cast<float>(m_pList->SpacerHeight());
    ui::Widget* row = RowTemplate(record->isLast);
    return row ? CLCBase::SizeOverWidget(row).height : -1;
}

CCNode* vqFriendGroupListScene::CreateCellNode(vqListViewCellNodeData* data) {
    vqGroupObject* record = RecordOf(data);
    vqFriendGroupPanelItem* row = record ? vqFriendGroupPanelItem::create() : nullptr;
    if (!row)
        return nullptr;
    row->setGroup(this, record->groupId, record->name.c_str(), record->isLast ? 1 : 0);
    // The spacer's height has to be set before Build, and it comes from the same source as in
    // GetCellHeight, so node and cell agree.
    if (record->groupId == 0)
        row->spacerHeight = static_cast<float>(m_pList ? m_pList->SpacerHeight() : 0);
    row->Build();
    row->setContentSize(CCSize(m_pList ? m_pList->getViewSize().width : 0, GetCellHeight(data)));
    // A spacer has no zone whose members could be read.
    if (record->groupId == 0)
        return row;
    // The answer names the row by its zone, so a row that scrolled away meanwhile is simply not renamed.
    if (CGroupInfo* zone = GetSessionDataServices().FindZone(record->groupId))
        zone->ReadMembers(this, static_cast<SEL_vqCallBack>(&vqFriendGroupListScene::OnRowMembersRead),
                          record->groupId, 1, false, false);
    return row;
}

// Compares instead of subtracting, so orders far apart cannot overflow. A cell without a record
// counts as equal to any other.
int vqFriendGroupListScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    vqGroupObject* first = RecordOf(a);
    vqGroupObject* second = RecordOf(b);
    if (!first || !second)
        return 0;
    return first->order < second->order ? -1 : (first->order > second->order ? 1 : 0);
}

// A result other than 0 leaves the row with the name it already has.
void vqFriendGroupListScene::OnRowMembersRead(int result, int zoneId) {
    if (result == 0)
        RenameRow(zoneId);
}

// Does nothing if the list or the zone is gone. The record is updated even when its cell has no
// node at the moment, so a node created later from that record gets the new name.
void vqFriendGroupListScene::RenameRow(int zoneId) {
    CGroupInfo* zone = GetSessionDataServices().FindZone(zoneId);
    for (int i = 0; m_pList && zone && i < m_pList->GetCellCount(); ++i) {
        vqGroupObject* record = m_pList->RecordAt(i);
        if (!record || record->groupId != zoneId)
            continue;
        record->setName(zone->GetDisplayName().c_str());
        CListViewCellInfo* cell = m_pList->GetCellAt(i);
        if (auto* row = dynamic_cast<vqFriendGroupPanelItem*>(cell ? cell->GetNode() : nullptr))
            row->ShowName(record->name);
    }
}

void vqFriendGroupListScene::OnGlobalZoneEvent(int eventId, void* p1, void*, void*) {
    // A screen covered by another one is not running, so the work waits for onEnter. The flag does
    // not keep the zone id, so even a members change leads to a full rebuild then.
    if (!isRunning()) {
        m_bRebuildPending = true;
        return;
    }
    // For a members change, p1 is not an address but the zone id stored in the pointer.
    if (eventId == vqEvents::kZoneListChanged)
        BuildList();
    else
        RenameRow(static_cast<int>(reinterpret_cast<intptr_t>(p1)));
}

void vqFriendGroupListScene::OnReturnTouched(CCObject*, int event) {
    if (event == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

void vqFriendGroupListScene::OnNewGroupTouched(CCObject* sender, int event) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    // Acts on release only, and ignores a button that has been hidden by then.
    if (event != ui::TOUCH_EVENT_ENDED || !button || !button->isVisible())
        return;
    // The new group reaches this screen as a zone-list reload (event 1009).
    vqContactScreens::PushOrTell(GetContactsServices().CreateFriendSelectUserScene([](int) {}),
                                 "@contacts_new_group");
}
