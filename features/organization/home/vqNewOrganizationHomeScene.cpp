/*
 * Shows one department of the school's tree in a single list: a row per direct sub-department,
 * then member rows appended page by page. Entering the screen loads the tree, whose answer
 * rebuilds the list and asks for the first member page; the list's own event asks for the later
 * ones. The screens opened from here share one changed flag, and a set flag makes the next entry
 * reload everything and mark the home below. The action menu lives in a scene of its own, pushed
 * and popped over this one, and the chosen action runs only after that scene is closed.
 */
#include "features/organization/home/vqNewOrganizationHomeScene.h"

#include "app/public/vqSchoolMgrContext.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/organization/records/vqNewOrganizationMemberInfo.h"
#include "features/organization/records/vqOrgMemberRows.h"
#include "features/organization/records/vqOrgPlatform.h"
#include "features/organization/vqOrgScreens.h"
#include "features/organization/vqOrgWidgets.h"
#include "features/organization/vqOrganizationTexts.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using namespace cocos2d;
using vqOrgWidgets::IdOf;
using vqOrgWidgets::IdValue;

namespace {

constexpr int kSchoolManagerMode = 2;
constexpr int kMenuZOrder = 200;
// Gives the menu scene time to leave the stage before the next screen is pushed.
constexpr float kMenuDelaySeconds = 0.1f;
// The menu's items in the order shown, with the tag each opens (0: none).
struct MenuItem {
    const char* name;
    int tag;
};
// A tag of 0 reaches the default case of openMenuItem: tapping such an item closes the menu and
// opens nothing.
constexpr MenuItem kMenuItems[] = {{"Panel_83", 0},
                                   {"Panel_96", vqNewOrganizationHomeScene::kMenuSubDepartments},
                                   {"Panel_97", vqNewOrganizationHomeScene::kMenuJobTitles},
                                   {"Panel_99", vqNewOrganizationHomeScene::kMenuAddMember},
                                   {"Panel_98", 0}};
// Taken out of the layout's menu and released in prepareMenu, so it never appears.
constexpr const char* kHiddenMenuItem = "Panel_92";

std::string Formatted(const char* key, int value) {
    std::string text;
    FormatRscString(&text, key, value);
    return text;
}

bool FullManagement() {
    return vqSchoolMgrContext::getInstance().IsFullManagement();
}

}  // namespace

// The reference from new is handed to the autorelease pool only after init succeeded. On failure
// release deletes the half-built screen, which the destructor copes with because each pointer
// starts as null.
vqNewOrganizationHomeScene* vqNewOrganizationHomeScene::create() {
    auto* screen = new vqNewOrganizationHomeScene();
    if (!screen->init()) {
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The department is set only after create has run init, so nothing in init may depend on departId;
// the first use comes with onEnter. Department 0 prepares the management context before the screen
// exists.
CCScene* vqNewOrganizationHomeScene::scene(int departId) {
    if (departId == 0)
        vqSchoolMgrContext::getInstance().setup(kSchoolManagerMode);
    vqNewOrganizationHomeScene* screen = create();
    if (!screen)
        return nullptr;
    screen->departId = departId;
    return CEasyScene::SceneHolding(screen);
}

// The menu has to be closed first: closeMenu still takes m_pMenu out of its scene, and the
// releases below may delete it.
vqNewOrganizationHomeScene::~vqNewOrganizationHomeScene() {
    closeMenu();
    CC_SAFE_RELEASE(m_pDepartmentTemplate);
    CC_SAFE_RELEASE(m_pMemberTemplate);
    CC_SAFE_RELEASE(m_pMenu);
}

bool vqNewOrganizationHomeScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    if (!bindWidgets()) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    return true;
}

// Looks up the widgets the later methods use unchecked and fails before the row templates are
// detached if one is missing. The menu is detached earlier, since its list must be searched; on
// failure the destructor releases it.
bool vqNewOrganizationHomeScene::bindWidgets() {
    m_pRoot = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(m_pRoot, "ListView_6");
    CLCBase* topBar = m_pRoot->FindByName("ding");
    CLCBase* departmentRow = m_pList ? m_pList->FindRow("Panel_23_0") : nullptr;
    CLCBase* memberRow = m_pList ? m_pList->FindRow("Panel_28") : nullptr;
    m_pMenu = CLCBase::TakeOut(m_pRoot->FindByName("Panel_81"));
    m_pMenuList = FindChildAs<CLCListView>(m_pMenu, "ListView_82");
    if (!departmentRow || !memberRow || !m_pMenuList || !m_pRoot->FindByName("Panel_78") ||
        !m_pRoot->FindByName("Label_79") || !FindChildAs<CLCEdit>(m_pRoot, "TextField_69") ||
        !FindChildAs<CLCBase>(topBar, "Button_80") || !departmentRow->FindByName("Panel_36") ||
        !departmentRow->FindByName("Panel_35") || !memberRow->FindByName("Label_30_0"))
        return false;
    // The sample rows leave the list and serve as patterns: department rows are cloned from one
    // and member rows are made from the other, so the list itself starts without them.
    m_pDepartmentTemplate = CLCBase::TakeOut(departmentRow);
    m_pMemberTemplate = CLCBase::TakeOut(memberRow);
    if (CLCBase* unused = CLCBase::TakeOut(m_pList->FindRow("Panel_30")))
        unused->release();
    m_pList->event.SetHandler(this, event_selector(vqNewOrganizationHomeScene::onListEvent), nullptr);
    // Paging stays off until a reply says that its page was full; otherwise the list could ask for
    // a next page before there is a first one.
    m_pList->listView->EnableShowNext(false);
    m_pList->listView->EnableShowPrev(false);
    vqOrgWidgets::BindClick(m_pRoot, "back", this, event_selector(vqNewOrganizationHomeScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(m_pRoot, "Button_70", this, event_selector(vqNewOrganizationHomeScene::onSearch),
                            nullptr);
    vqOrgWidgets::BindClick(topBar, "Button_80", this,
                            event_selector(vqNewOrganizationHomeScene::onMenuButton), nullptr);
    // The department's name bar stays hidden until build has found the department.
    m_pRoot->FindByName("Panel_78")->setVisible(false);
    prepareMenu();
    return true;
}

// Rebuilds the menu in the order of kMenuItems, whatever order the layout has. An item the layout
// lacks is skipped and the others close up.
void vqNewOrganizationHomeScene::prepareMenu() {
    std::vector<CLCBase*> items;
    for (const MenuItem& item : kMenuItems) {
        CLCBase* row = CLCBase::TakeOut(m_pMenuList->FindRow(item.name));
        if (!row)
            continue;
        // The tag travels with the row itself: onMenuEvent reads it back from the tapped node, so
        // the row's position does not matter.
        row->setUserData(IdValue(item.tag));
        items.push_back(row);
    }
    if (CLCBase* hidden = CLCBase::TakeOut(m_pMenuList->FindRow(kHiddenMenuItem)))
        hidden->release();
    // Comes after the wanted rows were taken out, so it clears only what is left of the layout's
    // own cells.
    m_pMenuList->listView->RemoveAllCells();
    m_pMenuList->listView->margin = 0;
    m_pMenuList->listView->spacing = 0;
    for (CLCBase* row : items) {
        row->setVisible(true);
        m_pMenuList->AddItem(row, -1);
        // Gives back the reference that came with TakeOut; from here on the list keeps the row.
        row->release();
    }
    // Rows added to a list are placed only by its next layout: without one the menu showed blank.
    m_pMenuList->Relayout(0);
    m_pMenuList->listView->ScrollToBeginning(false);
    m_pMenuList->event.SetHandler(this, event_selector(vqNewOrganizationHomeScene::onMenuEvent), nullptr);
    vqOrgWidgets::BindClick(m_pMenu, "Button_81", this,
                            event_selector(vqNewOrganizationHomeScene::onMenuClose), nullptr);
}

void vqNewOrganizationHomeScene::onEnter() {
    // Asked before the base class handles the entry, so the answer still describes the state
    // before it.
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    // Set on each entry, because the right to manage is asked afresh; onMenuButton asks once more
    // before it opens anything.
    vqOrgWidgets::SetVisible(m_pRoot->FindByName("ding"), "Button_80", FullManagement());
    if (first) {
        loadTree();
        return;
    }
    // A change made further up travels down one home at a time. If a detail screen above a nested
    // home sets its flag, that home reloads on its return and marks its parent, which reloads when
    // it is entered in turn.
    if (TakeChanged(changed)) {
        MarkChanged(parentChanged);
        loadTree();
        return;
    }
    // Nothing changed, so the list stays, and only rows still without a title are asked for again.
    askMissingTitles();
}

// A closed home lets go of its members, whose title reads hold it.
void vqNewOrganizationHomeScene::cleanup() {
    m_pages.Restart();
    closeMenu();
    CEasyScene::cleanup();
}

void vqNewOrganizationHomeScene::loadTree() {
    // The tree may answer after the screen closed: only a screen someone else still holds builds.
    retain();
    GetSessionInfoServices().LoadDepartmentTree([this] {
        // A single reference can only be the one taken above: the screen has left its scene,
        // building is pointless, and the release below deletes it.
        if (!isSingleReference())
            build();
        release();
    });
}

// Starts over from an empty list, so it serves the first load and each reload. The pager is
// restarted along with the rows, as its records and their row numbers belong to the old list.
void vqNewOrganizationHomeScene::build() {
    m_pages.Restart();
    m_pList->listView->RemoveAllCells();
    m_pList->listView->EnableShowNext(false);
    // Department 0 is only the way in; from here on the root is 1, and that number is what the
    // menu hands to the sub-department screen.
    if (departId == 0)
        departId = 1;
    m_bDepartmentFound = GetSessionInfoServices().FindDepartment(departId, &department);
    // Must be settled before requestPage below, since the root's list and a department's list come
    // from different requests and carry different fields.
    m_pages.SetFields(isRoot() ? vqOrgMemberPager::Fields::TitlesAndRoles
                               : vqOrgMemberPager::Fields::AdministratorMarks);
    m_pRoot->FindByName("Panel_78")->setVisible(m_bDepartmentFound);
    if (!m_bDepartmentFound) {
        m_pList->Relayout(0);
        return;
    }
    vqOrgWidgets::SetText(m_pRoot, "Label_79", department.name);
    for (const vqSessionDepartment& child : department.children) {
        if (CLCBase* row = makeDepartmentRow(child))
            m_pList->AddItem(row, -1);
    }
    // Only sends the request. The department rows are laid out without waiting for it, and the
    // members are appended below them when the reply comes.
    requestPage();
    m_pList->Relayout(0);
    m_pList->listView->ScrollToBeginning(false);
}

// The child is looked up again by its id to count its own direct sub-departments. A child with 3
// of them and a userCount of 12 shows 3 and 12; one the lookup does not find shows 0
// sub-departments.
CLCBase* vqNewOrganizationHomeScene::makeDepartmentRow(const vqSessionDepartment& child) {
    CLCBase* row = CLCBase::Clone(m_pDepartmentTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    row->setUserData(IdValue(child.id));
    vqSessionDepartment withChildren;
    const int subCount = GetSessionInfoServices().FindDepartment(child.id, &withChildren)
                             ? static_cast<int>(withChildren.children.size())
                             : 0;
    vqOrgWidgets::SetText(row, "Label_24", child.name);
    CLCBase* subs = row->FindByName("Panel_36");
    CLCBase* people = row->FindByName("Panel_35");
    // The class-management count texts speak of classes and bare numbers; a department's row says what it
    // counts.
    vqOrgWidgets::SetText(subs, "Label_26", Formatted("@organization_label_count2", subCount));
    vqOrgWidgets::SetText(people, "Label_25", Formatted("@organization_label_count", child.userCount));
    // The three buttons carry the department's id, so their handlers need neither the row nor its
    // place in the list.
    void* id = IdValue(child.id);
    vqOrgWidgets::BindClick(subs, "Button_28", this,
                            event_selector(vqNewOrganizationHomeScene::onSubDepartment), id);
    vqOrgWidgets::BindClick(people, "Button_27", this,
                            event_selector(vqNewOrganizationHomeScene::onMemberList), id);
    vqOrgWidgets::BindClick(row, "Button_80", this, event_selector(vqNewOrganizationHomeScene::onDetail), id);
    return row;
}

// The root asks for the school's spare members, any other department for its own. School 7 and
// department 5 give "/platform/school/getdepartmemberlist?school_id=7&depart_id=5".
void vqNewOrganizationHomeScene::requestPage() {
    if (!m_bDepartmentFound)
        return;
    const std::string school = std::to_string(vqOrgPlatform::CurrentSchoolId());
    const std::string path = isRoot() ? "/platform/school/getsparememberlist?school_id=" + school
                                      : "/platform/school/getdepartmemberlist?school_id=" + school +
                                            "&depart_id=" + std::to_string(departId);
    m_pages.Request(path, this, httpresponse_selector(vqNewOrganizationHomeScene::OnMemberPageReply));
}

// The pager decides whether the reply counts. If it does not, rows and paging stay as they are; if
// it does, only the new records become rows, and a page that is not full turns paging off.
void vqNewOrganizationHomeScene::OnMemberPageReply(int status, vqHttpResponse* response, void* userData) {
    const vqOrgMemberPager::Page page = m_pages.Take(status, response, userData);
    if (!page.ok)
        return;
    addMemberRows(page.firstNew);
    m_pList->listView->EnableShowNext(page.full);
    m_pList->Relayout(0);
}

// Starts at the first new record so that earlier members are not added twice: with 20 shown and 5
// new ones, from is 20 and the loop runs from 20 to 24.
void vqNewOrganizationHomeScene::addMemberRows(size_t from) {
    const std::vector<vqNewOrganizationMemberInfo*>& members = m_pages.Records();
    for (size_t i = from; i < members.size(); ++i) {
        vqNewOrganizationMemberInfo* member = members[i];
        CLCBase* row = vqOrgMemberRows::MakeRow(m_pMemberTemplate, member, {"Image_76", "Button_29"}, this,
                                                event_selector(vqNewOrganizationHomeScene::onMember));
        if (!row)
            continue;
        // The count before adding is the index the new row will get. Behind 3 department rows the
        // first member gets 3, not 0.
        member->rowIndex = m_pList->GetCellCount();
        m_pList->AddItem(row, -1);
        showTitle(row, member);
    }
}

// The root's list carries the titles; a department's rows read theirs one by one.
void vqNewOrganizationHomeScene::showTitle(CLCBase* row, vqNewOrganizationMemberInfo* member) {
    vqOrgMemberRows::ShowTitle(row, member, isRoot(), this,
                               (SEL_CallbackInfo)(&vqNewOrganizationHomeScene::OnTitleLoaded));
}

// Only a row that still shows this record: after a reload another member may sit at its old place.
void vqNewOrganizationHomeScene::OnTitleLoaded(int status, void* userData) {
    // A failed read leaves the row as it is; in a department, askMissingTitles tries again at the
    // next unchanged entry.
    CLCBase* row = status == 200 ? vqOrgMemberRows::RowShowing(m_pList, userData) : nullptr;
    if (row)
        showTitle(row, static_cast<vqNewOrganizationMemberInfo*>(userData));
}

// Passes over members whose title is loaded and those whose row no longer shows them. The root
// asks for nothing, as its titles come with the list.
void vqNewOrganizationHomeScene::askMissingTitles() {
    for (vqNewOrganizationMemberInfo* member : m_pages.Records()) {
        CLCBase* row = member->titleLoaded ? nullptr : vqOrgMemberRows::RowShowing(m_pList, member);
        if (row && !isRoot())
            showTitle(row, member);
    }
}

bool vqNewOrganizationHomeScene::onListEvent(int id, void*, void*, void*) {
    if (id == CListView::kShowNext) {
        requestPage();
        return true;
    }
    return false;
}

bool vqNewOrganizationHomeScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

// A set m_pMenuScene means the menu is already open, so a second click cannot push it twice.
bool vqNewOrganizationHomeScene::onMenuButton(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || !FullManagement() || m_pMenuScene)
        return true;
    m_pMenuScene = CCScene::create(true);
    // This reference keeps the pointer valid after the director drops the scene; closeMenu gives
    // it back.
    m_pMenuScene->retain();
    m_pMenu->setVisible(true);
    m_pMenuScene->addChild(m_pMenu, kMenuZOrder);
    CCDirector::sharedDirector()->pushScene(m_pMenuScene);
    return true;
}

bool vqNewOrganizationHomeScene::onMenuEvent(int id, void* p1, void*, void*) {
    if (id == CListView::kRowTapped) {
        auto* item = static_cast<CCNode*>(p1);
        // The tag is stored in the screen because the action runs later, in openMenuItem, when the
        // tapped row is out of reach.
        menuTag = item ? IdOf(item->getUserData()) : 0;
        closeMenu();
        scheduleOnce(schedule_selector(vqNewOrganizationHomeScene::openMenuItem), kMenuDelaySeconds);
        return true;
    }
    if (id == CListView::kTouchRefused || id == CListView::kEmptyTapped) {
        closeMenu();
        return true;
    }
    return false;
}

bool vqNewOrganizationHomeScene::onMenuClose(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        closeMenu();
    return true;
}

// May be called at any time and repeatedly: by the menu's events, by cleanup and by the
// destructor. Without an open menu it does nothing.
void vqNewOrganizationHomeScene::closeMenu() {
    if (!m_pMenuScene)
        return;
    CCScene* menu = m_pMenuScene;
    // Cleared before the pop, so a nested call finds no menu and cannot release the scene twice.
    m_pMenuScene = nullptr;
    // Pops only if the menu is the scene on stage; otherwise the pop would take away some other
    // screen.
    if (CCDirector::sharedDirector()->getRunningScene() == menu)
        CCDirector::sharedDirector()->popScene();
    // The menu node outlives its scene and must be without a parent before onMenuButton can add it
    // to the next one.
    m_pMenu->removeFromParent();
    menu->release();
}

void vqNewOrganizationHomeScene::openMenuItem(float) {
    switch (menuTag) {
        case kMenuSubDepartments:
            vqOrgScreens::OpenSubDepartments(departId, changed);
            break;
        case kMenuJobTitles:
            vqOrgScreens::OpenJobTitles(changed);
            break;
        case kMenuAddMember:
            vqOrgScreens::OpenAddMember(changed);
            break;
        default:
            break;
    }
}

bool vqNewOrganizationHomeScene::onSearch(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    auto* field = FindChildAs<CLCEdit>(m_pRoot, "TextField_69");
    // A missing field, a null text and a text of blanks all end as the empty keyword, which is
    // answered with a hint instead of a search.
    const std::string text = vqOrgWidgets::Trimmed(field && field->GetText() ? field->GetText() : "");
    if (text.empty()) {
        vqOrgWidgets::ShowKeywordEmpty();
        return true;
    }
    vqOrgScreens::OpenMemberSearch(text, changed);
    return true;
}

bool vqNewOrganizationHomeScene::onDetail(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenDepartmentDetail(IdOf(userData), changed);
    return true;
}

// Opens the same kind of screen for the child, so the homes stack as deep as the tree.
bool vqNewOrganizationHomeScene::onSubDepartment(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenHome(IdOf(userData), changed);
    return true;
}

bool vqNewOrganizationHomeScene::onMemberList(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    vqSessionDepartment shown;
    // The name is only passed along: for a department no longer in the tree the member list opens
    // with an empty one.
    const bool found = GetSessionInfoServices().FindDepartment(IdOf(userData), &shown);
    vqOrgScreens::OpenMemberList(IdOf(userData), found ? shown.name : std::string(), changed);
    return true;
}

bool vqNewOrganizationHomeScene::onMember(int id, void*, void*, void* userData) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenMemberDetail(IdOf(userData), changed);
    return true;
}
