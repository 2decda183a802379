/*
 * Shows the members of one zone in a paged list that tabs, a search and a members event can
 * refill. SceneFor stores the signed zone argument, init finds the widgets, and the first onEnter
 * turns the argument into mode and zone id and makes the list. A tab change, a new search text and
 * the event all end in fillList, which gathers and filters the members, hands them to m_pages and
 * draws the first page through NextPage. The list asks for further pages by its own event. The
 * argument must be set before the scene is entered, since init does not know it.
 */
#include "features/contacts/members/vqFriendGroupAllMemScene.h"

#include "app/public/CGroupInfo.h"
#include "app/public/CGroupUserInfo.h"
#include "app/public/CUserLoginInfo.h"
#include "app/public/vqAppSession.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/ui/Button.h"
#include "engine/core/ui/CheckBox.h"
#include "engine/core/ui/ImageView.h"
#include "engine/core/ui/Label.h"
#include "engine/core/ui/TextField.h"
#include "features/contacts/groups/vqFriendGroupTextEditors.h"
#include "features/contacts/groups/vqZoneMemberIds.h"
#include "features/contacts/picker/vqFriendAidesSelectUserScene.h"
#include "features/contacts/vqFriendListBaseScene.h"
#include "features/contacts/vqFriendPanelItem.h"
#include "features/contacts/vqNamedLayout.h"
#include "features/contacts/vqPopOwnScene.h"
#include "runtime/CGlobalEvent.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqGlobalParams.h"
#include "runtime/vqNodeGeometry.h"
#include "runtime/vqPersonInfoServices.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqTextUtilities.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/CLCBaseLayer.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqTextEntry.h"

#include <cstdint>
#include <utility>

using namespace cocos2d;

namespace {

// OnTab compares against these two values alone, so a member with another role value counts as a
// teacher.
constexpr int kPupilRole = 1;
constexpr int kParentRole = 4096;
// These global parameters are set just around the making of row controls and removed right after,
// so a value cannot carry over to a control made later.
constexpr const char* kAvatarParam = "_userImage_Widget_UserID";
constexpr const char* kHeadingImageParam = "Stars_0_Widget_ImageName";
constexpr const char* kDisableChoiceTouch = "Choice_Widget_DisableTouch";

struct TabName {
    const char* name;
    int tab;
    const char* hint;
};
// The position of an entry must equal its tab value, because selectTab reads kTabs[tab] directly.
// The name is also the name of the check box in the layout.
constexpr TabName kTabs[] = {{"all", 0, "@search_groupmember_all"},
                             {"teacher", 1, "@search_groupmember_teacher"},
                             {"student", 2, "@search_groupmember_student"},
                             {"parent", 3, "@search_groupmember_parent"}};

// A zone that cannot be found is passed as form 0, which gets neither role tabs nor, by
// ChatGroupForm, the add button.
bool HasRoleTabs(int form) {
    return form == 100 || form == 101 || form == 201 || form == 302;
}

bool ChatGroupForm(int form) {
    return form == 301 || form == 330;
}

// Role 1 passes on tabs 0 and 2, role 4096 on tabs 0 and 3, and a role such as 7 on tabs 0 and 1.
bool OnTab(int tab, int eduRole) {
    switch (tab) {
        case 1:
            return eduRole != kPupilRole && eduRole != kParentRole;
        case 2:
            return eduRole == kPupilRole;
        case 3:
            return eduRole == kParentRole;
        default:
            return true;
    }
}

}  // namespace

vqFriendGroupAllMemScene* vqFriendGroupAllMemScene::create() {
    auto* screen = new vqFriendGroupAllMemScene();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// Zero is refused because the sign of the argument carries the mode and zero has none. The
// argument is stored after create, so nothing in init may depend on it.
CCScene* vqFriendGroupAllMemScene::SceneFor(int zoneArg) {
    if (zoneArg == 0)
        return nullptr;
    vqFriendGroupAllMemScene* page = create();
    if (!page)
        return nullptr;
    page->m_nZoneArg = zoneArg;
    return SceneHolding(page);
}

vqFriendGroupAllMemScene::~vqFriendGroupAllMemScene() {
    // The listener added in init holds a plain pointer to this screen; left in place, the next
    // members event would call a deleted object.
    CGlobalEvent::RemoveListenersOf(this);
    // Balances the retain in init. The pointer is still null when init stopped before making the
    // entry, which the macro allows for.
    CC_SAFE_RELEASE(m_pSearch);
}

bool vqFriendGroupAllMemScene::init() {
    if (!CEasyScene::init() || !vqLoadNamedLayout(this, kLayout, vqLayoutAs::Widgets)) {
        CCLog("members page: cannot load %s", kLayout);
        return false;
    }
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    m_pHeading = vqFindWidget(space, "panel_a");
    m_pLastRow = vqFindWidget(space, "button_new_friends");
    m_pInnerRow = vqFindWidget(space, "button_new_friends_0");
    m_pEmpty = dynamic_cast<ui::Label*>(vqFindWidget(space, "tag_2_0_0"));
    auto* back = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "return"));
    auto* add = dynamic_cast<ui::Button*>(vqFindWidget(layoutRoot, "upload"));
    auto* field = dynamic_cast<ui::TextField*>(vqFindWidget(layoutRoot, "search"));
    // MakeRow, ShowEmptyText and selectTab use these members without a null check and rely on init
    // having failed here if one is missing.
    if (!space || !m_pHeading || !m_pLastRow || !m_pInnerRow || !m_pEmpty || !back || !add || !field) {
        CCLog("members page: %s lacks a widget", kLayout);
        return false;
    }
    // The three row templates stay hidden in the layout, so MakeRow has to make each control it
    // creates from them visible again. The other three widgets are optional, hence the null test
    // in the loop.
    for (ui::Widget* hidden : {m_pHeading, m_pLastRow, m_pInnerRow, vqFindWidget(layoutRoot, "enlarge"),
                               vqFindWidget(layoutRoot, "stars"), vqFindWidget(layoutRoot, "A")}) {
        if (hidden)
            hidden->setVisible(false);
    }
    m_pEmpty->setVisible(false);
    // The template's own picture name is the base from which MakeRow derives the picture of each
    // letter; it stays empty when the heading has no such image.
    auto* star = dynamic_cast<ui::ImageView*>(vqFindWidget(m_pHeading, "Stars_0"));
    m_strHeadingPicture = star && star->getTextureFileName() ? star->getTextureFileName() : "";
    back->addTouchEventListener(this, toucheventselector(vqFriendGroupAllMemScene::OnBackTouched));
    add->addTouchEventListener(this, toucheventselector(vqFriendGroupAllMemScene::onAddClicked));
    m_pSearch = vqTextEntry::create(field);
    // The entry is kept beyond the current autorelease pool, as selectTab writes to it later.
    m_pSearch->retain();
    m_pSearch->SetEventHandler([this](vqTextEntry* entry, int event) {
        if (event == vqTextEntry::kTextChanged)
            onSearchChanged(entry->GetText());
    });
    // Events for other zones arrive here too and are sorted out in OnMembersChanged. One that
    // comes before the first entry finds no list, so fillList does nothing.
    CGlobalEvent::AddListener(vqEvents::kMembersChanged, 0, this,
                              globalevent_selector(vqFriendGroupAllMemScene::OnMembersChanged), nullptr);
    return true;
}

void vqFriendGroupAllMemScene::onEnter() {
    // Popping a pushed scene enters this one again. Building on the first entry alone keeps the
    // tab, the search and the loaded pages.
    if (IsFirstEnter())
        FirstEnter();
    CEasyScene::onEnter();
}

void vqFriendGroupAllMemScene::FirstEnter() {
    // An argument of -57 gives card-name mode for zone 57, and 57 gives view mode for the same
    // zone.
    m_bCardNames = m_nZoneArg < 0;
    m_nZoneId = m_bCardNames ? -m_nZoneArg : m_nZoneArg;
    if (m_bCardNames) {
        if (auto* title = dynamic_cast<ui::Label*>(vqFindWidget(layoutRoot, "top_z")))
            title->setText(GetRscString("@groupinfo_changename_title", ""));
    }
    CGroupInfo* zone = Zone();
    const int form = zone ? zone->m_nModeForm : 0;
    // This has to come before MakeList, which looks at the visibility of the tab bar to size the
    // list.
    SetUpTabs(HasRoleTabs(form));
    if (ui::Widget* add = vqFindWidget(layoutRoot, "upload"))
        add->setVisible(ChatGroupForm(form));
    // Without a zone or a list the page stays open and empty; fillList and NextPage both test
    // m_pList for this case.
    if (!zone || !MakeList())
        return;
    // Members that are not at hand yet come with event 1010 once read.
    if (!zone->LoadMembersFromCache())
        zone->ReadMembers(nullptr, nullptr, 0, 0, false, false);
    // The list is filled at once with what the zone record holds, even when a read has just been
    // started; the event then fills it again.
    fillList();
}

void vqFriendGroupAllMemScene::SetUpTabs(bool shown) {
    ui::Widget* bar = vqFindWidget(layoutRoot, "Panel_Label");
    ui::Widget* search = vqFindWidget(layoutRoot, "panel_search");
    auto* field = dynamic_cast<ui::TextField*>(vqFindWidget(search, "search"));
    if (bar)
        bar->setVisible(shown);
    // Without tabs m_tabs stays empty and m_nTab stays kAll, so OnTab lets every member through.
    // Positions count upwards, so a search at 600 under a bar 80 high moves to 680.
    if (!shown) {
        // The search takes the place of the tabs.
        if (bar && search)
            search->setPositionY(search->getPositionY() + bar->getSize().height);
        if (field)
            field->setPlaceHolder(GetRscString("@search_groupmember_all_userdefine", ""));
        return;
    }
    if (field)
        field->setPlaceHolder(GetRscString(kTabs[0].hint, ""));
    for (const TabName& tab : kTabs) {
        auto* box = dynamic_cast<ui::CheckBox*>(vqFindWidget(bar, tab.name));
        if (!box)
            continue;
        box->setSelectedState(tab.tab == kAll);
        // onTabClicked and selectTab recognise a box by this tag, not by its place in m_tabs, so a
        // box missing from the layout does not shift the others.
        box->setTag(tab.tab);
        box->addEventListenerCheckBox(this,
                                      checkboxselectedeventselector(vqFriendGroupAllMemScene::onTabClicked));
        m_tabs.push_back(box);
    }
}

bool vqFriendGroupAllMemScene::MakeList() {
    // The background is added at -10 and the list at -1, so the rows draw over the white layer and
    // both draw beneath children of order 0 and above.
    if (CLCBaseLayer* background = CLCBaseLayer::create()) {
        background->setColor(ccc3(255, 255, 255));
        background->setOpacity(255);
        background->setContentSize(CCDirector::sharedDirector()->getVisibleSize());
        addChild(background, -10);
    }
    CCPoint origin;
    CCSize size;
    ui::Widget* space = vqFindWidget(layoutRoot, "panel_space");
    GetNodeScreenRect(space, &origin, &size);
    ui::Widget* bar = vqFindWidget(layoutRoot, "Panel_Label");
    // The list takes over the height that the hidden bar leaves. The bar is measured in layout
    // units and the rectangle in screen units, hence the scale: 80 at a scale of 1.5 adds 120. The
    // origin is the lower left corner, so the list grows at its top.
    if (bar && !bar->isVisible())
        size.height += bar->getSize().height * layoutScaleY;
    CListView* list = CListView::create();
    if (!list || !list->InitWithViewSize(size, CListView::kDirectionVertical, 0))
        return false;
    list->setAnchorPoint(CCPointZero);
    list->setPosition(origin);
    list->SetHandler(this, event_selector(vqFriendGroupAllMemScene::onListEvent), nullptr);
    addChild(list, -1);
    // Set last, so a non-null m_pList is a list that has its size, its handler and a parent that
    // keeps it alive.
    m_pList = list;
    return true;
}

// Null when the session has no zone of this id, so callers test the result.
CGroupInfo* vqFriendGroupAllMemScene::Zone() const {
    return GetSessionDataServices().FindZone(m_nZoneId);
}

// The zone is found again each time: a zone-list reload replaces every zone record.
void vqFriendGroupAllMemScene::fillList() {
    CGroupInfo* zone = Zone();
    if (!m_pList)
        return;
    // The list has to be empty before NextPage runs, because NextPage takes a cell count of 0 as
    // the sign of a first page.
    m_pList->RemoveAllCells();
    std::vector<vqMemberSortRecord> members;
    // A zone that is gone counts as one without members: the old rows disappear and the empty text
    // is shown.
    for (CGroupUserInfo* member : zone ? zone->Members() : std::vector<CGroupUserInfo*>()) {
        if (!OnTab(m_nTab, member->m_nEduRole))
            continue;
        vqMemberSortRecord record;
        record.name = member->GetDisplayName();
        // Sorting, letter headings and the search by initials all work on this string, so it is
        // made from the very name the row shows.
        record.initials = GetPinyinInitialsUtf8(record.name, '#');
        record.userId = member->m_nUserId;
        members.push_back(std::move(record));
    }
    m_pages.Reset(std::move(members), m_strSearch);
    NextPage();
    m_pList->ScrollToBeginning(false);
}

void vqFriendGroupAllMemScene::NextPage() {
    if (!m_pList)
        return;
    // Read before rows are added, since afterwards the count no longer tells a first page from a
    // later one.
    const bool first = m_pList->GetCellCount() == 0;
    SetGlobalParam(kDisableChoiceTouch, GlobalParamInt(1));
    const std::vector<vqMemberPages::Row> rows = m_pages.NextPage();
    for (const vqMemberPages::Row& row : rows) {
        if (CCNode* node = MakeRow(row))
            m_pList->AddNode(node);
    }
    RemoveGlobalParam(kDisableChoiceTouch);
    if (first)
        ShowEmptyText(rows.empty());
    // A first page is laid out afresh; a later one is added below rows the user is already looking
    // at, so the scroll position must hold.
    if (first)
        m_pList->Reload();
    else
        m_pList->ReloadKeepPosition();
    // Switched with each page, so the list stops asking for more once m_pages has nothing left.
    m_pList->EnableShowNext(m_pages.HasMore());
}

// A member row holds an index into m_pages.Members(), so it must be turned into a control before
// the next Reset replaces those members.
CCNode* vqFriendGroupAllMemScene::MakeRow(const vqMemberPages::Row& row) {
    CLCBase* control = nullptr;
    if (row.heading) {
        std::string picture = vqLetterPicturePath(m_strHeadingPicture.c_str(), row.letter);
        // The parameter holds a pointer into the local string, so it must be removed before this
        // block ends and the string goes.
        SetGlobalParam(kHeadingImageParam, picture.empty() ? nullptr : picture.data());
        control = CLCBase::CreateFromWidget(CCPointZero, m_pHeading);
        RemoveGlobalParam(kHeadingImageParam);
    } else {
        const vqMemberSortRecord& member = m_pages.Members()[row.member];
        SetGlobalParam(kAvatarParam, GlobalParamInt(member.userId));
        control = CLCBase::CreateFromWidget(CCPointZero, row.lastOfGroup ? m_pLastRow : m_pInnerRow);
        RemoveGlobalParam(kAvatarParam);
        if (control) {
            if (auto* name = dynamic_cast<CLCText*>(control->FindByName("_UserNickName")))
                name->SetText(member.name.c_str());
        }
    }
    if (!control)
        return nullptr;
    control->setVisible(true);
    control->Build();
    // The sign of the tag tells the row types apart: a heading for 'B' gets -66, a member row its
    // user id. ShownRows and OpenMember depend on it.
    control->setTag(row.heading ? -row.letter : m_pages.Members()[row.member].userId);
    return control;
}

void vqFriendGroupAllMemScene::ShowEmptyText(bool pageEmpty) {
    m_pEmpty->setVisible(pageEmpty);
    if (!pageEmpty)
        return;
    // The student and parent texts say that the zone has none of them, so they are used without a
    // search only. The other tabs, and any search without a hit, get the general text.
    const char* key = "@search_groupmember_no";
    if (m_strSearch.empty() && m_nTab == kStudent)
        key = "@search_groupmember_no_student";
    else if (m_strSearch.empty() && m_nTab == kParent)
        key = "@search_groupmember_no_parent";
    m_pEmpty->setText(GetRscString(key, ""));
}

std::string vqFriendGroupAllMemScene::EmptyText() const {
    return m_pEmpty && m_pEmpty->isVisible() && m_pEmpty->getStringValue() ? m_pEmpty->getStringValue() : "";
}

std::vector<int> vqFriendGroupAllMemScene::ShownRows() const {
    std::vector<int> rows;
    for (int i = 0; m_pList && i < m_pList->GetCellCount(); ++i) {
        CCNode* node = m_pList->GetNodeAt(i);
        rows.push_back(node && node->getTag() > 0 ? node->getTag() : 0);
    }
    return rows;
}

void vqFriendGroupAllMemScene::selectTab(int tab) {
    // Done before the early return: tapping the current tab has just unchecked its box, and this
    // checks it again.
    for (ui::CheckBox* box : m_tabs)
        box->setSelectedState(box->getTag() == tab);
    if (tab == m_nTab)
        return;
    m_nTab = tab;
    // Cleared before the entry's text is, so that a change event from SetText finds equal texts in
    // onSearchChanged and does not fill the list a second time.
    m_strSearch.clear();
    m_pSearch->SetText("");
    if (auto* field = dynamic_cast<ui::TextField*>(vqFindWidget(layoutRoot, "search")))
        field->setPlaceHolder(GetRscString(kTabs[tab].hint, ""));
    fillList();
}

void vqFriendGroupAllMemScene::onSearchChanged(const std::string& text) {
    if (text == m_strSearch)
        return;
    m_strSearch = text;
    fillList();
}

void vqFriendGroupAllMemScene::OpenMember(int userId) {
    // Heading rows are tappable too and come in with their negative tag.
    if (userId <= 0)
        return;
    if (!m_bCardNames) {
        GetPersonInfoServices().OpenPersonInfo(userId);
        return;
    }
    if (CCScene* editor = vqFriendGroupUserRenameScene::SceneFor(m_nZoneId, userId))
        CCDirector::sharedDirector()->pushScene(editor);
}

bool vqFriendGroupAllMemScene::onListEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kShowNext)
        NextPage();
    else if (id == CListView::kRowTapped && p1)
        OpenMember(static_cast<CCNode*>(p1)->getTag());
    return true;
}

void vqFriendGroupAllMemScene::onTabClicked(CCObject* sender, ui::CheckBoxEventType) {
    selectTab(static_cast<CCNode*>(sender)->getTag());
}

void vqFriendGroupAllMemScene::keyBackClicked() {
    OnBackTouched(nullptr, ui::TOUCH_EVENT_ENDED);
}

void vqFriendGroupAllMemScene::OnBackTouched(CCObject*, int type) {
    if (type == ui::TOUCH_EVENT_ENDED)
        vqPopOwnScene(this);
}

void vqFriendGroupAllMemScene::onAddClicked(CCObject* sender, int type) {
    auto* button = static_cast<ui::Widget*>(sender);
    // The button's visibility, set in FirstEnter from the zone's form, doubles as the permission
    // to add members.
    if (type != ui::TOUCH_EVENT_ENDED || !button->isVisible())
        return;
    if (CCScene* picker = vqFriendAidesSelectUserScene::SceneFor(this))
        CCDirector::sharedDirector()->pushScene(picker);
}

// The picker leaves out the zone's present members; ids from an earlier opening never pile up.
vqPickerRequest* vqFriendGroupAllMemScene::GetPickerRequest(int index) {
    CGroupInfo* zone = Zone();
    if (index != 0 || !zone)
        return nullptr;
    // The request gets a pointer to this list, so it is a member of the screen and is replaced,
    // not extended, on each call.
    m_picked = vqOtherMemberIds(zone);
    return m_request.Over(this, &m_picked);
}

// A member left out keeps its row as it was until the next reading.
void vqFriendGroupAllMemScene::OnMembersChanged(int, void* p1, void*, void*) {
    // The event carries the zone id itself in the pointer argument, not the address of a record.
    if (static_cast<int>(reinterpret_cast<intptr_t>(p1)) == m_nZoneId)
        fillList();
}
