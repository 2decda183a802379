#include "features/bureaumanage/lists/vqBureauDepartmentMngScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/lists/vqBureauListPages.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqAuthInfo.h"
#include "features/schoolmgr/public/vqManagerMngInfo.h"
#include "features/schoolmgr/public/vqSchoolDepartmentInfo.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kBureauKind = 1;
// A directly administered city lists its stages like a county, two levels further down.
constexpr int kDirectlyAdministeredStep = 2;

// The count label of a row: "Label_27", else "Label_27_1".
const char* CountLabelOf(CLCBase* row) {
    return row->FindByName("Label_27") ? "Label_27" : "Label_27_1";
}

void SetCount(CLCBase* row, const char* key, int count) {
    std::string text;
    FormatRscString(&text, key, count);
    SetChildText(row, CountLabelOf(row), text);
}

}  // namespace

vqBureauDepartmentMngScene::vqBureauDepartmentMngScene(int mode) : m_nMode(mode) {
    pageAppId = vqBureauManagerScene::kAppId;
}

vqBureauDepartmentMngScene* vqBureauDepartmentMngScene::create(int mode) {
    if (mode < kApps || mode > kAreaSchools)
        return nullptr;
    auto* page = new vqBureauDepartmentMngScene(mode);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauDepartmentMngScene::scene(int mode) {
    vqBureauDepartmentMngScene* page = create(mode);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqBureauDepartmentMngScene::~vqBureauDepartmentMngScene() {
    if (m_pList && m_pList->listView)
        m_pList->listView->SetDelegate(nullptr);
}

void vqBureauDepartmentMngScene::setArea(int areaId, int level) {
    setArea(GetSessionDataServices().GetArea(areaId), level);
    m_nOrganisationId = areaId;
}

void vqBureauDepartmentMngScene::setArea(CAreaInfo* area, int level) {
    m_pArea.reset(area);
    m_nOrganisationId = area ? area->m_nId : 0;
    m_nLevel = level;
}

bool vqBureauDepartmentMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pRequests.reset(vqSchoolMgrInfo::create());
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_24");
    m_pTitle = FindChildAs<CLCText>(root, "Label_2");
    if (!m_pRequests || !m_pList || !m_pList->listView || !m_pTitle) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    HoldTakenOut(m_pRowTemplate, CLCBase::TakeOut(m_pList->FindRow("Button_61")));
    if (!m_pRowTemplate || !m_pRowTemplate->FindByName("Label_85"))
        return false;
    CCRetained<CLCBase> gap;
    HoldTakenOut(gap, CLCBase::TakeOut(m_pList->FindRow("Panel_12")));
    BindPopSceneOnClick(root->FindByName("Button_back"));
    if (CLCBase* unused = root->FindByName("Button_32"))
        unused->setVisible(false);
    m_pList->listView->SetDelegate(this);
    m_pTitle->SetText(m_nMode == kApps           ? GetRscString("@choolMgr_auth_set", "")
                      : m_nMode == kChildBureaus ? GetRscString("@bureaMgr_child_group", "")
                                                 : "");
    return true;
}

void vqBureauDepartmentMngScene::onEnter() {
    if (IsFirstEnter())
        m_pRequests->reloadOnEnter = true;
    CEasyScene::onEnter();
    if (m_pRequests->reloadOnEnter)
        RequestList();
}

void vqBureauDepartmentMngScene::cleanup() {
    m_pRequests->cancelRequests();
    CEasyScene::cleanup();
}

// 0 names the user's current bureau.
int vqBureauDepartmentMngScene::Bureau() const {
    return m_nOrganisationId != 0 ? m_nOrganisationId : vqBureauManagerScene::CurrentBureau();
}

void vqBureauDepartmentMngScene::RequestList() {
    vqSchoolMgrInfo* requests = m_pRequests.get();
    switch (m_nMode) {
        case kApps:
            requests->getAppList(this, (SEL_CallbackInfo)(&vqBureauDepartmentMngScene::onAppList));
            return;
        case kChildBureaus:
            requests->getSubBureaus(Bureau(), this,
                                    (SEL_CallbackInfo)(&vqBureauDepartmentMngScene::onSubBureaus));
            return;
        default:
            break;
    }
    if (m_nLevel >= kStageLevel) {
        requests->getSchoolListByArea(this, (SEL_CallbackInfo)(&vqBureauDepartmentMngScene::onSchoolList), nullptr,
                                      m_nOrganisationId, 0);
        return;
    }
    RebuildRows();
    RequestAreaCounts();
}

// The direct child areas are listed at once; their counts follow the reply.
void vqBureauDepartmentMngScene::RequestAreaCounts() {
    std::vector<int> ids;
    for (const Row& row : m_rows)
        ids.push_back(row.area->m_nId);
    if (!ids.empty())
        m_pRequests->getSchoolCountByArea(this, (SEL_CallbackInfo)(&vqBureauDepartmentMngScene::onSchoolCounts), ids);
}

// The administrators are asked for whether the apps came or not; their reply draws the rows.
void vqBureauDepartmentMngScene::onAppList(int, void*) {
    if (!m_pRequests->getAdminList(kBureauKind, Bureau(), this,
                                   (SEL_CallbackInfo)(&vqBureauDepartmentMngScene::onAdminList)))
        RebuildRows();
}

void vqBureauDepartmentMngScene::onAdminList(int, void*) {
    RebuildRows();
}

void vqBureauDepartmentMngScene::onSubBureaus(int, void*) {
    RebuildRows();
}

void vqBureauDepartmentMngScene::onSchoolList(int, void*) {
    CountStages();
    RebuildRows();
}

void vqBureauDepartmentMngScene::onSchoolCounts(int, void*) {
    RebuildRows();
}

// A school teaching several stages counts in each of them; bits of no stage count nowhere.
void vqBureauDepartmentMngScene::CountStages() {
    m_stageCounts.fill(0);
    for (vqSchoolInfo* school : m_pRequests->schools) {
        for (int stage = 0; stage < kStageCount; ++stage) {
            if ((school->gradeMask & SchoolStageToFlag(stage)) != 0)
                ++m_stageCounts[static_cast<size_t>(stage)];
        }
    }
}

void vqBureauDepartmentMngScene::RebuildRows() {
    m_rows.clear();
    if (m_nMode == kApps) {
        for (vqAuthInfo* app : m_pRequests->apps)
            m_rows.push_back(Row{CCRetained<vqAuthInfo>(app), {}, {}, -1});
    } else if (m_nMode == kChildBureaus) {
        for (vqSchoolDepartmentInfo* bureau : m_pRequests->departments)
            m_rows.push_back(Row{{}, CCRetained<vqSchoolDepartmentInfo>(bureau), {}, -1});
    } else {
        ShowAreaTitle();
        if (m_nLevel >= kStageLevel) {
            for (int stage = 0; stage < kStageCount; ++stage)
                m_rows.push_back(Row{{}, {}, {}, stage});
        } else if (m_pArea) {
            for (CAreaInfo* child : m_pArea->Children())
                m_rows.push_back(Row{{}, {}, CCRetained<CAreaInfo>(child), -1});
        }
    }
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    for (size_t i = 0; i < m_rows.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
}

// An area the tree does not know is shown without a name.
void vqBureauDepartmentMngScene::ShowAreaTitle() {
    std::string title;
    FormatRscString(&title, "@bureaMgr_mgrschool_info", m_pArea ? m_pArea->m_strName.c_str() : "");
    m_pTitle->SetText(title.c_str());
}

float vqBureauDepartmentMngScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRowTemplate->getContentSize().height;
}

CCNode* vqBureauDepartmentMngScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    CLCBase* node = CreateRow(m_rows[static_cast<size_t>(index)]);
    if (auto* button = dynamic_cast<CLCButton*>(node))
        button->event.SetHandler(this, event_selector(vqBureauDepartmentMngScene::onRowTapped),
                                 reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    return node;
}

int vqBureauDepartmentMngScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CLCBase* vqBureauDepartmentMngScene::CreateRow(Row& row) {
    CLCBase* node = CLCBase::Clone(m_pRowTemplate.get());
    if (!node)
        return nullptr;
    node->setVisible(true);
    if (row.bureau) {
        FillDepartmentCell(m_nMode, node, row.bureau.get());
    } else if (row.app) {
        // An app's count is taken once; one without administrators is looked up again at the next fill.
        if (row.app->adminCount == 0 && m_pRequests->managers)
            row.app->adminCount = m_pRequests->managers->appAdminCount(row.app->appId);
        FillCountCell(node, row.app.get());
    } else if (row.area) {
        SetChildText(node, "Label_85", row.area->m_strName);
        const auto count = m_pRequests->schoolCounts.find(row.area->m_nId);
        SetCount(node, "@choolMgr_school_count", count != m_pRequests->schoolCounts.end() ? count->second : 0);
    } else {
        const char* name = GetSchoolStageText(row.stage);
        SetChildText(node, "Label_85", name ? name : "");
        SetCount(node, "@choolMgr_school_count", m_stageCounts[static_cast<size_t>(row.stage)]);
    }
    return node;
}

bool vqBureauDepartmentMngScene::onRowTapped(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    return openRow(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
}

bool vqBureauDepartmentMngScene::openRow(size_t index) {
    if (index >= m_rows.size())
        return false;
    // Returning from the page opened does not ask again unless that page asks for it.
    m_pRequests->reloadOnEnter = false;
    CCScene* page = PageOf(m_rows[index]);
    if (!page)
        return false;
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}

CCScene* vqBureauDepartmentMngScene::PageOf(Row& row) {
    if (row.app)
        return vqBureauListPages::AuthDetail(m_pRequests.get(), row.app.get());
    if (row.bureau)
        return vqBureauListPages::ChildBureau(row.bureau.get());
    if (row.stage >= 0)
        return vqBureauListPages::StageSchools(m_pRequests.get(), m_nOrganisationId, row.stage);
    CAreaInfo* area = row.area.get();
    CCScene* page = scene(kAreaSchools);
    auto* deeper = page ? dynamic_cast<vqBureauDepartmentMngScene*>(page->getUserObject()) : nullptr;
    if (deeper)
        deeper->setArea(area, area->m_nLevel + (area->m_bDirectlyAdministered ? kDirectlyAdministeredStep : 0));
    return page;
}
