#include "features/bureaumanage/lists/vqBureauSchoolListShowScene.h"

#include "app/public/CAreaInfo.h"
#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/lists/vqBureauListPages.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

vqBureauSchoolListShowScene::vqBureauSchoolListShowScene(vqSchoolMgrInfo* requests, int areaId, int stage)
    : m_pRequests(requests), m_nAreaId(areaId), m_nStage(stage) {
    pageAppId = vqBureauManagerScene::kAppId;
}

vqBureauSchoolListShowScene* vqBureauSchoolListShowScene::create(vqSchoolMgrInfo* requests, int areaId, int stage) {
    if (!requests)
        return nullptr;
    auto* page = new vqBureauSchoolListShowScene(requests, areaId, stage);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauSchoolListShowScene::scene(vqSchoolMgrInfo* requests, int areaId, int stage) {
    vqBureauSchoolListShowScene* page = create(requests, areaId, stage);
    return page ? CEasyScene::SceneHolding(page) : CCScene::create();
}

vqBureauSchoolListShowScene::~vqBureauSchoolListShowScene() {
    if (m_pList && m_pList->listView)
        m_pList->listView->SetDelegate(nullptr);
}

bool vqBureauSchoolListShowScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    m_pList = FindChildAs<CLCListView>(root, "ListView_11");
    m_pTitle = FindChildAs<CLCText>(root, "Label_6");
    if (!m_pList || !m_pList->listView || !m_pTitle) {
        CCLog("bureau management: %s lacks its widgets", kLayout);
        return false;
    }
    HoldTakenOut(m_pRowTemplate, CLCBase::TakeOut(m_pList->FindRow("Panel_31")));
    CLCBase* button = m_pRowTemplate ? m_pRowTemplate->FindByName("Button_25") : nullptr;
    if (!button || !button->FindByName("Label_27") || !button->FindByName("Label_94_0"))
        return false;
    GetSchoolManagementServices().SetChildrenZOrder(button);
    m_pList->listView->SetDelegate(this);
    BindPopSceneOnClick(root->FindByName("Button_3"));
    // An area the tree does not know is shown without a name.
    CAreaInfo* area = GetSessionDataServices().GetArea(m_nAreaId);
    const char* stageName = GetSchoolStageText(m_nStage);
    std::string title;
    FormatRscString(&title, "@bureaMgr_area_stage", area ? area->m_strName.c_str() : "", stageName ? stageName : "");
    m_pTitle->SetText(title.c_str());
    m_nSchoolMode = SchoolStageToFlag(m_nStage);
    return true;
}

void vqBureauSchoolListShowScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first || !m_pRequests->schoolsLoaded)
        RequestSchools();
}

void vqBureauSchoolListShowScene::RequestSchools() {
    m_pRequests->getSchoolListByArea(this, (SEL_CallbackInfo)(&vqBureauSchoolListShowScene::onSchoolList), nullptr,
                                     m_nAreaId, m_nSchoolMode);
}

// A failed list keeps the rows shown; the request layer tells why.
void vqBureauSchoolListShowScene::onSchoolList(int status, void*) {
    if (status != vqSchoolMgrInfo::kStatusOk)
        return;
    m_schools.clear();
    for (vqSchoolInfo* school : m_pRequests->schools)
        m_schools.emplace_back(school);
    CListView* list = m_pList->listView;
    list->RemoveAllCells();
    for (size_t i = 0; i < m_schools.size(); ++i)
        list->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    list->Reload();
}

float vqBureauSchoolListShowScene::GetCellHeight(vqListViewCellNodeData*) {
    return m_pRowTemplate->getContentSize().height;
}

CCNode* vqBureauSchoolListShowScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_schools.size()))
        return nullptr;
    vqSchoolInfo* school = m_schools[static_cast<size_t>(index)].get();
    CLCBase* row = CLCBase::Clone(m_pRowTemplate.get());
    CLCBase* button = row ? row->FindByName("Button_25") : nullptr;
    if (!button)
        return row;
    row->setVisible(true);
    row->setUserData(school);
    GetSchoolManagementServices().SetListMenuButtonBackground(button, true);
    if (auto* tap = dynamic_cast<CLCButton*>(button))
        tap->event.SetHandler(this, event_selector(vqBureauSchoolListShowScene::onSchoolTapped),
                              reinterpret_cast<void*>(static_cast<intptr_t>(index)));
    SetTextWithEllipsis(school->name, FindChildAs<CLCText>(button, "Label_27"), "..");
    std::string count;
    FormatRscString(&count, "@choolMgr_member_count", school->memberCount);
    SetChildText(button, "Label_94_0", count);
    return row;
}

int vqBureauSchoolListShowScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

bool vqBureauSchoolListShowScene::onSchoolTapped(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked)
        return false;
    return openSchool(static_cast<size_t>(reinterpret_cast<intptr_t>(userData)));
}

bool vqBureauSchoolListShowScene::openSchool(size_t index) {
    if (index >= m_schools.size())
        return false;
    CCScene* view = vqBureauListPages::School(m_schools[index].get());
    if (!view)
        return false;
    CCDirector::sharedDirector()->pushScene(view);
    return true;
}
