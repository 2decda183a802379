/*
 * Lists an organisation's custom groups and leads on to a group's detail page or to the creation
 * flow. Entering the page either requests the groups or rebuilds the rows from those already held;
 * both ways end in the refill, which fills m_rows and gives the list view one cell per entry. The
 * list then asks back for heights and nodes by cell id, which is an index into m_rows. Pages
 * opened from here get a pointer to this page's changed flag, and setting it makes the next entry
 * request the groups again.
 */
#include "features/schoolmgr/public/vqCustomGroupMngScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqText.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/groups/vqCustomGroupCreateScene.h"
#include "features/schoolmgr/groups/vqCustomGroupDetailScene.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kBureauForm = 103;
constexpr float kOtherRowHeight = 10;

int OwnOrganisation(int kind) {
    vqSessionDataServices& data = GetSessionDataServices();
    return kind == vqSchoolMgrInfo::kBureauKind ? data.FindZoneOfForm(kBureauForm) : data.GetSchoolZoneId();
}

// At most the page's characters; a longer name ends with "..".
std::string ShortName(const std::string& name) {
    const int most = static_cast<int>(vqCustomGroupMngScene::kNameCharacters);
    // Characters are counted, not bytes, so the cut doesn't split multi-byte text. The dots come
    // on top of the limit: a name one character too long loses one and gains two.
    if (vq_utf8_char_count(name.c_str()) <= most)
        return name;
    return name.substr(0, static_cast<size_t>(vq_utf8_prefix_bytes(name.c_str(), most))) + "..";
}

}  // namespace

vqCustomGroupMngScene::vqCustomGroupMngScene(int kind, int orgId) : orgId(orgId), kind(kind) {}

vqCustomGroupMngScene* vqCustomGroupMngScene::create(int kind, int orgId) {
    auto* page = new vqCustomGroupMngScene(kind, orgId);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqCustomGroupMngScene::scene(int kind, int orgId) {
    vqCustomGroupMngScene* page = create(kind, orgId);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqCustomGroupMngScene::~vqCustomGroupMngScene() {
    // Detaches the page from the list view, which must not call a delegate that is being
    // destroyed.
    if (groupList && groupList->listView)
        groupList->listView->SetDelegate(nullptr);
    CC_SAFE_RELEASE(rowTemplate);
    CC_SAFE_RELEASE(mgrInfo);
}

bool vqCustomGroupMngScene::init() {
    if (kind != vqSchoolMgrInfo::kBureauKind && kind != vqSchoolMgrInfo::kSchoolKind)
        return false;
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "back");
    auto* newGroup = FindChildAs<CLCButton>(root, "xinjian");
    groupList = FindChildAs<CLCListView>(root, "you");
    emptyView = root->FindByName("meiyou");
    // The page keeps this reference until its destructor; the template is never shown itself, only
    // cloned for each row.
    rowTemplate = groupList ? CLCBase::TakeOut(groupList->FindRow("z1")) : nullptr;
    if (!back || !newGroup || !groupList || !groupList->listView || !emptyView || !rowTemplate ||
        !rowTemplate->FindByName("mingc") || !rowTemplate->FindByName("rens") ||
        !rowTemplate->FindByName("Button_46")) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    mgrInfo = vqSchoolMgrInfo::create();
    mgrInfo->retain();
    // An id of 0 stands for the user's own organisation. It is resolved once here because the
    // group request and the pages opened later are all given orgId.
    if (orgId == 0)
        orgId = OwnOrganisation(kind);
    mgrInfo->zoneId = orgId;
    BindPopSceneOnClick(back);
    newGroup->event.SetHandler(this, event_selector(vqCustomGroupMngScene::onNewGroup), nullptr);
    emptyView->setVisible(false);
    groupList->listView->SetDelegate(this);
    return true;
}

void vqCustomGroupMngScene::onEnter() {
    // Returning from a pushed page enters again. The flag is cleared before the request, so a
    // change reported later causes another read. For example, coming back after a rename requests
    // the groups, while coming back from a mere look rebuilds the rows from those in hand.
    if (!m_entered || changed) {
        m_entered = true;
        changed = false;
        mgrInfo->getDepartmentList(kind, orgId, 0, this, (SEL_CallbackInfo)(&vqCustomGroupMngScene::onGroups),
                                   this, vqSchoolMgrInfo::kCustomGroupMode);
    } else {
        refill();
    }
    CEasyScene::onEnter();
}

void vqCustomGroupMngScene::cleanup() {
    // A late reply must not reach a page that is being taken down.
    mgrInfo->cancelRequests();
    CEasyScene::cleanup();
}

// The status is not looked at: the rows show whatever groups the request object holds now, also
// after a failure.
void vqCustomGroupMngScene::onGroups(int, void*) {
    refill();
}

void vqCustomGroupMngScene::refill() {
    CListView* list = groupList->listView;
    list->RemoveAllCells();
    m_rows.clear();
    emptyView->setVisible(mgrInfo->departments.empty());
    for (vqSchoolDepartmentInfo* group : mgrInfo->departments) {
        if (group->memberCount == 0)
            continue;
        // The id is the position the group is about to take in m_rows, not its place in
        // departments: counts of 5, 0 and 3 give ids 0 and 1, and id 1 is the third group. Only an
        // exact zero is skipped, so a count of -1 keeps its row.
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(m_rows.size())));
        m_rows.append(group);
    }
    list->Reload();
    list->ScrollToBeginning(false);
}

float vqCustomGroupMngScene::GetCellHeight(vqListViewCellNodeData* data) {
    // Missing data counts as index -1 and takes the fallback height; CreateCellNode makes the same
    // range test and returns no node for it.
    const int64_t index = data ? data->GetId() : -1;
    return index >= 0 && index < static_cast<int64_t>(m_rows.size()) ? rowTemplate->getContentSize().height
                                                                     : kOtherRowHeight;
}

CCNode* vqCustomGroupMngScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    return createGroupRow(m_rows[static_cast<size_t>(index)]);
}

int vqCustomGroupMngScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqCustomGroupMngScene::createGroupRow(vqSchoolDepartmentInfo* group) {
    CLCBase* row = CLCBase::Clone(rowTemplate);
    if (!row)
        return nullptr;
    row->setVisible(true);
    SetChildText(row, "mingc", ShortName(group->name));
    std::string count;
    // A count below zero from the platform reads as none.
    SetChildText(row, "rens",
                 FormatRscString(&count, "@choolMgr_member_count", std::max(0, group->memberCount)));
    if (auto* open = FindChildAs<CLCButton>(row, "Button_46"))
        open->event.SetHandler(this, event_selector(vqCustomGroupMngScene::onOpenGroup), group);
    return row;
}

bool vqCustomGroupMngScene::onOpenGroup(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked || !userData)
        return false;
    auto* group = static_cast<vqSchoolDepartmentInfo*>(userData);
    CCScene* detail = vqCustomGroupDetailScene::scene(kind, orgId, group->id);
    auto* page = detail ? dynamic_cast<vqCustomGroupDetailScene*>(detail->getUserObject()) : nullptr;
    if (!page)
        return false;
    // The flag lives in this page, so this page has to outlive the one it opens, as it does below
    // it on the scene stack. The name handed over is the full one, not the row's shortened form.
    page->changedFlag = &changed;
    page->groupName = group->name;
    CCDirector::sharedDirector()->pushScene(detail);
    return true;
}

bool vqCustomGroupMngScene::onNewGroup(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked)
        return true;
    CCScene* step = vqCustomGroupCreateScene::scene(kind, vqCustomGroupCreateScene::kNameStep, mgrInfo, orgId,
                                                    vqCustomGroupCreateScene::kNewGroup);
    auto* page = step ? dynamic_cast<vqCustomGroupCreateScene*>(step->getUserObject()) : nullptr;
    if (!page)
        return true;
    page->changedFlag = &changed;
    CCDirector::sharedDirector()->pushScene(step);
    return true;
}
