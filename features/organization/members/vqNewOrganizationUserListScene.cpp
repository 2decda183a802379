/*
 * Shows the members of one department page by page, each as a row made from a layout template, and
 * leads on to the add, search and member detail pages. The template and the fixed rows are taken
 * out of the layout in init, the first onEnter builds the list and asks for a page, and
 * OnPageReply turns each good page into rows. The list's show-next event asks for the following
 * page. needsReload goes along to the detail and search pages, and a later entry that finds it
 * marked starts the list over.
 */
#include "features/organization/members/vqNewOrganizationUserListScene.h"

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
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCText.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace cocos2d;

vqNewOrganizationUserListScene* vqNewOrganizationUserListScene::create() {
    auto* screen = new vqNewOrganizationUserListScene();
    if (!screen->init()) {
        // Drops the one reference that new gave; the destructor then also frees the rows a failed
        // init had already taken out.
        screen->release();
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// departId is set after create, which is early enough because init sends no request: the first
// page is asked for in onEnter. A failed init gives nullptr.
CCScene* vqNewOrganizationUserListScene::scene(int departId) {
    vqNewOrganizationUserListScene* screen = create();
    if (!screen)
        return nullptr;
    screen->departId = departId;
    return CEasyScene::SceneHolding(screen);
}

// The three rows carry a reference of their own from TakeOut, so they survive being taken out of
// the list and must be released here. After a failed init some may still be null, which the macro
// accepts.
vqNewOrganizationUserListScene::~vqNewOrganizationUserListScene() {
    CC_SAFE_RELEASE(cellTemplate);
    CC_SAFE_RELEASE(countRow);
    CC_SAFE_RELEASE(addRow);
}

bool vqNewOrganizationUserListScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    list = FindChildAs<CLCListView>(root, "ListView_83");
    searchPanel = root->FindByName("Panel_67");
    cellTemplate = list ? CLCBase::TakeOut(list->FindRow("Panel_28_0")) : nullptr;
    countRow = list ? CLCBase::TakeOut(list->FindRow("Panel_62")) : nullptr;
    addRow = list ? CLCBase::TakeOut(list->FindRow("Panel_13_1")) : nullptr;
    // A missing list leaves all three rows null, so this check covers it too and must come before
    // list is used below. The labels and the edit field are tested here because build, showCount
    // and onSearch use them without a null check.
    if (!cellTemplate || !countRow || !addRow || !searchPanel || !countRow->FindByName("Label_63") ||
        !countRow->FindByName("Label_63_0") || !FindChildAs<CLCEdit>(searchPanel, "TextField_69")) {
        CCLog("organisation: %s lacks its widgets", kLayout);
        return false;
    }
    if (CLCBase* unused = CLCBase::TakeOut(list->FindRow("Panel_30")))
        unused->release();
    vqOrgWidgets::BindClick(root, "back", this, event_selector(vqNewOrganizationUserListScene::onBack),
                            nullptr);
    vqOrgWidgets::BindClick(searchPanel, "Button_70", this,
                            event_selector(vqNewOrganizationUserListScene::onSearch), nullptr);
    vqOrgWidgets::BindClick(addRow, "Button_14", this,
                            event_selector(vqNewOrganizationUserListScene::onAddMember), nullptr);
    list->event.SetHandler(this, event_selector(vqNewOrganizationUserListScene::onListEvent), nullptr);
    return true;
}

// The first entry builds the fixed rows and loads; a later one, such as the return from a member's
// page, does nothing unless needsReload was marked.
void vqNewOrganizationUserListScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first) {
        build();
        requestPage();
        return;
    }
    if (!TakeChanged(needsReload))
        return;
    // Passes the change on through changedFlag before reloading. Only member rows are removed, so
    // the count row keeps the old total until the new first page arrives.
    MarkChanged(changedFlag);
    m_pages.Restart();
    removeMemberRows();
    requestPage();
}

// A closed list lets go of its records, whose title reads hold it.
void vqNewOrganizationUserListScene::cleanup() {
    m_pages.Restart();
    CEasyScene::cleanup();
}

// Runs once, since it removes a label from countRow for good. An empty title leaves the layout's
// own heading in place.
void vqNewOrganizationUserListScene::build() {
    if (!title.empty())
        vqOrgWidgets::SetText(static_cast<CLCBase*>(rootControl)->FindByName("ding"), "Label_3", title);
    CLCBase* label = countRow->FindByName("Label_63");
    CLCBase* shown = countRow->FindByName("Label_63_0");
    // The count takes over the place of the label beside it, so the position has to be read before
    // that label is removed. It stays hidden until showCount has a number.
    shown->setPositionX(label->getPositionX());
    shown->setVisible(false);
    label->removeFromParent();
    list->listView->RemoveAllCells();
    // Counts the rows that stay on top of the list: the add row and the count row under full
    // management, otherwise the count row alone. removeMemberRows relies on this number matching
    // the rows added below.
    fixedRows = vqSchoolMgrContext::getInstance().IsFullManagement() ? 2 : 1;
    if (fixedRows == 2) {
        addRow->setVisible(true);
        list->AddItem(addRow, -1);
    }
    countRow->setVisible(true);
    list->AddItem(countRow, -1);
    list->Relayout(0);
}

// Without a positive department id nothing is sent and the list keeps only its fixed rows.
void vqNewOrganizationUserListScene::requestPage() {
    if (departId <= 0)
        return;
    m_pages.Request(
        "/platform/school/getdepartmemberlist?school_id=" + std::to_string(vqOrgPlatform::CurrentSchoolId()) +
            "&depart_id=" + std::to_string(departId),
        this, httpresponse_selector(vqNewOrganizationUserListScene::OnPageReply));
}

void vqNewOrganizationUserListScene::OnPageReply(int status, vqHttpResponse* response, void* userData) {
    // Has to be read before Take, which adds the new records; afterwards the count would no longer
    // tell a first page from a later one.
    const bool first = m_pages.LoadedCount() == 0;
    const vqOrgMemberPager::Page page = m_pages.Take(status, response, userData);
    if (!page.ok)
        return;
    if (first)
        showCount(page.data->getInt64("total", 0));
    addRows(page.firstNew);
    // A full page suggests that more may follow; a short one ends the paging.
    list->listView->EnableShowNext(page.full);
    list->Relayout(0);
}

// The platform's total, whatever number it sends, as a count a row can show.
void vqNewOrganizationUserListScene::showCount(int64_t total) {
    char text[128] = {};
    // The total is clamped before the cast because the format takes an int: -5 shows as 0 and
    // 3000000000 as 2147483647 instead of wrapping.
    std::snprintf(text, sizeof text, GetRscString("@recommend_count", "%d"),
                  static_cast<int>(std::clamp<int64_t>(total, 0, INT_MAX)));
    auto* label = FindChildAs<CLCText>(countRow, "Label_63_0");
    label->SetText(text);
    label->setVisible(true);
}

// Appends rows for the records from index "from" to the end, so rows of earlier pages are left
// alone. The caller does the Relayout.
void vqNewOrganizationUserListScene::addRows(size_t from) {
    const std::vector<vqNewOrganizationMemberInfo*>& records = m_pages.Records();
    for (size_t i = from; i < records.size(); ++i) {
        vqNewOrganizationMemberInfo* member = records[i];
        CLCBase* row = vqOrgMemberRows::MakeRow(cellTemplate, member, {"Image_76_0", "Button_21"}, this,
                                                event_selector(vqNewOrganizationUserListScene::onMember));
        if (!row)
            continue;
        // Taken before AddItem, so the count equals the index the new row is about to get: with
        // two fixed rows the first member gets 2.
        member->rowIndex = list->GetCellCount();
        list->AddItem(row, -1);
        vqOrgMemberRows::ShowTitle(row, member, false, this,
                                   (SEL_CallbackInfo)(&vqNewOrganizationUserListScene::OnTitleLoaded));
    }
}

void vqNewOrganizationUserListScene::OnTitleLoaded(int status, void* userData) {
    // userData is the member record whose title was read. It is looked up among the rows first and
    // cast only when a row still shows it, so a late answer for a removed row does nothing.
    CLCBase* row = status == 200 ? vqOrgMemberRows::RowShowing(list, userData) : nullptr;
    if (row)
        vqOrgMemberRows::ShowTitle(row, static_cast<vqNewOrganizationMemberInfo*>(userData), false, this,
                                   (SEL_CallbackInfo)(&vqNewOrganizationUserListScene::OnTitleLoaded));
}

void vqNewOrganizationUserListScene::removeMemberRows() {
    // Removes from the end, which leaves the fixed rows at the top untouched: with 2 fixed rows
    // and 20 members, cells 21 down to 2 go.
    while (list->GetCellCount() > fixedRows)
        list->RemoveCell(list->GetCellAt(list->GetCellCount() - 1));
    list->Relayout(0);
}

bool vqNewOrganizationUserListScene::onListEvent(int id, void*, void*, void*) {
    if (id != CListView::kShowNext)
        return false;
    requestPage();
    return true;
}

bool vqNewOrganizationUserListScene::onBack(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        CCDirector::sharedDirector()->popScene();
    return true;
}

bool vqNewOrganizationUserListScene::onAddMember(int id, void*, void*, void*) {
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenAddMember(nullptr);
    return true;
}

bool vqNewOrganizationUserListScene::onMember(int id, void*, void*, void* userData) {
    // The handler's userData carries the member's id, and needsReload goes along so that the
    // member's page can ask this list to reload.
    if (id == vqEvents::kClicked)
        vqOrgScreens::OpenMemberDetail(vqOrgWidgets::IdOf(userData), needsReload);
    return true;
}

bool vqNewOrganizationUserListScene::onSearch(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    auto* field = FindChildAs<CLCEdit>(searchPanel, "TextField_69");
    // GetText may give null, which a std::string must not be built from, hence the empty fallback.
    // Trimming makes a keyword of blanks count as empty.
    const std::string text = vqOrgWidgets::Trimmed(field->GetText() ? field->GetText() : "");
    if (text.empty()) {
        vqOrgWidgets::ShowKeywordEmpty();
        return true;
    }
    vqOrgScreens::OpenMemberSearch(text, needsReload);
    return true;
}
