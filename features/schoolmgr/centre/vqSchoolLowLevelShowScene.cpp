#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"

#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"
#include "features/schoolmgr/centre/vqPopToSchoolManagerHome.h"
#include "features/schoolmgr/centre/vqSchoolCenterShowScene.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/base/vqSchoolManagementServices.h"
#include "ui/widgets/content/CLCListView.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"
#include "ui/widgets/vqListViewCellNodeData.h"

#include <algorithm>
#include <string>

using namespace cocos2d;

namespace {

constexpr float kLeastCountGap = 10;

int OwnSchool() {
    return GetSessionDataServices().GetSchoolZoneId();
}

vqSchoolInfo* EmptySchool() {
    vqJson none;
    return vqSchoolInfo::create(&none);
}

float RightOf(CCNode* node) {
    return node->getPositionX() + node->getContentSize().width;
}

}  // namespace

vqSchoolLowLevelShowScene::vqSchoolLowLevelShowScene(int mode) : mode(mode), centreSchool(EmptySchool()) {}

vqSchoolLowLevelShowScene* vqSchoolLowLevelShowScene::create(int mode) {
    if (mode != kCentreOfBranch && mode != kBranchesOfCentre)
        return nullptr;
    auto* page = new vqSchoolLowLevelShowScene(mode);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqSchoolLowLevelShowScene::scene(vqSchoolMgrInfo* requests, int schoolZoneId, int mode) {
    vqSchoolLowLevelShowScene* page = create(mode);
    if (!page)
        return nullptr;
    page->mgrInfo.reset(requests ? requests : vqSchoolMgrInfo::create());
    page->schoolId = schoolZoneId;
    return CEasyScene::SceneHolding(page);
}

vqSchoolLowLevelShowScene::~vqSchoolLowLevelShowScene() {
    if (list && list->listView)
        list->listView->SetDelegate(nullptr);
}

bool vqSchoolLowLevelShowScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    if (CLCBase* hint = root->FindByName("xq"))
        hint->setVisible(false);
    list = FindChildAs<CLCListView>(root, "ListView_11");
    CLCBase* taken = list ? CLCBase::TakeOut(list->FindRow("Panel_31")) : nullptr;
    rowTemplate.reset(taken);
    if (taken)
        taken->release();
    CLCBase* button = rowTemplate ? rowTemplate->FindByName("Button_71") : nullptr;
    CLCBase* caption = button ? button->FindByName("Label_94") : nullptr;
    CLCBase* count = button ? button->FindByName("Label_94_0") : nullptr;
    if (!centreSchool || !list || !list->listView || !caption || !count || !button->FindByName("Label_27") ||
        !button->FindByName("Image_16") || !SetUpHeader(root->FindByName("Image_1"))) {
        CCLog("school management: %s lacks its widgets", kLayout);
        return false;
    }
    GetSchoolManagementServices().SetChildrenZOrder(button);
    countGap = count->getPositionX() - RightOf(caption);
    if (countGap < 0)
        countGap = kLeastCountGap;
    if (mode == kCentreOfBranch) {
        badgeGap = std::max(0.0f, button->FindByName("Image_16")->getPositionX() - RightOf(button->FindByName("Label_27")));
    } else {
        button->FindByName("Image_16")->removeFromParent();
    }
    list->listView->SetDelegate(this);
    return true;
}

bool vqSchoolLowLevelShowScene::SetUpHeader(CLCBase* header) {
    auto* back = header ? FindChildAs<CLCButton>(header, "Button_3") : nullptr;
    auto* title = header ? FindChildAs<CLCText>(header, "Label_6") : nullptr;
    auto* idCaption = header ? FindChildAs<CLCText>(header, "Label_14") : nullptr;
    auto* ownId = header ? FindChildAs<CLCText>(header, "Label_15") : nullptr;
    if (!back || !title || !idCaption || !ownId)
        return false;
    back->event.SetHandler(this, event_selector(vqSchoolLowLevelShowScene::onBack), nullptr);
    if (mode == kCentreOfBranch) {
        title->setPositionX((header->getContentSize().width - title->getContentSize().width) / 2);
        title->SetText(GetRscString("@schoolMgr_centerandbranch", ""));
        idCaption->setVisible(false);
        ownId->setVisible(false);
        return true;
    }
    ownId->SetText(std::to_string(OwnSchool()).c_str());
    ownId->setPositionX(RightOf(idCaption) + 1);
    return true;
}

void vqSchoolLowLevelShowScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (first && mode == kCentreOfBranch && schoolId == 0) {
        mgrInfo->zoneId = OwnSchool();
        mgrInfo->getSchoolInfo(this, (SEL_CallbackInfo)(&vqSchoolLowLevelShowScene::onSchoolInfoReply));
        return;
    }
    if (first || !mgrInfo->schoolsLoaded)
        load();
}

void vqSchoolLowLevelShowScene::cleanup() {
    mgrInfo->cancelRequests();
    CEasyScene::cleanup();
}

void vqSchoolLowLevelShowScene::keyBackClicked() {
    onBack(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

void vqSchoolLowLevelShowScene::onSchoolInfoReply(int, void*) {
    // A school naming itself as its centre would only show itself again.
    if (vqSchoolInfo* own = mgrInfo->schoolInfo; own && own->parentCenterSchoolId != own->zoneId)
        schoolId = own->parentCenterSchoolId;
    load();
}

void vqSchoolLowLevelShowScene::load() {
    if (mode == kCentreOfBranch) {
        mgrInfo->getSchoolInfoInto(schoolId, this, (SEL_CallbackInfo)(&vqSchoolLowLevelShowScene::onCentreSchoolReply),
                                   centreSchool.get());
        return;
    }
    mgrInfo->getBranchSchoolList(schoolId, this, (SEL_CallbackInfo)(&vqSchoolLowLevelShowScene::rebuild));
}

// The centre's other branch schools follow it; a refused list leaves the centre alone.
void vqSchoolLowLevelShowScene::onCentreSchoolReply(int, void*) {
    if (schoolId <= 0 ||
        !mgrInfo->getBranchSchoolList(schoolId, this, (SEL_CallbackInfo)(&vqSchoolLowLevelShowScene::rebuild)))
        rebuild(vqSchoolMgrInfo::kStatusFailed, nullptr);
}

void vqSchoolLowLevelShowScene::rebuild(int, void*) {
    CListView* cells = list->listView;
    cells->RemoveAllCells();
    m_rows.clear();
    if (mode == kBranchesOfCentre && mgrInfo->schools.empty()) {
        CCScene* management = vqCentralSchoolMngScene::scene();
        auto* page = management ? dynamic_cast<vqCentralSchoolMngScene*>(management->getUserObject()) : nullptr;
        if (!page)
            return;
        page->changedFlag = changedFlag;
        CCDirector::sharedDirector()->replaceScene(management);
        return;
    }
    if (mode == kCentreOfBranch)
        m_rows.append(centreSchool.get());
    for (size_t i = 0; i < mgrInfo->schools.size(); ++i) {
        vqSchoolInfo* school = mgrInfo->schools[i];
        if (mode == kBranchesOfCentre || (school->zoneId != OwnSchool() && school->zoneId != schoolId))
            m_rows.append(school);
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        cells->AddCell(vqListViewCellNodeData::createWithId(static_cast<int64_t>(i)));
    cells->Reload();
}

float vqSchoolLowLevelShowScene::GetCellHeight(vqListViewCellNodeData*) {
    return rowTemplate->getContentSize().height;
}

CCNode* vqSchoolLowLevelShowScene::CreateCellNode(vqListViewCellNodeData* data) {
    const int64_t index = data ? data->GetId() : -1;
    if (index < 0 || index >= static_cast<int64_t>(m_rows.size()))
        return nullptr;
    return rowNode(m_rows[static_cast<size_t>(index)]);
}

int vqSchoolLowLevelShowScene::CompareCellData(vqListViewCellNodeData* a, vqListViewCellNodeData* b) {
    return a->Compare(b);
}

CCNode* vqSchoolLowLevelShowScene::rowNode(vqSchoolInfo* school) {
    CLCBase* row = school ? CLCBase::Clone(rowTemplate.get()) : nullptr;
    auto* button = row ? FindChildAs<CLCButton>(row, "Button_71") : nullptr;
    if (!button)
        return row;
    row->setVisible(true);
    row->setUserData(school);
    GetSchoolManagementServices().SetListMenuButtonBackground(button, true);
    auto* name = FindChildAs<CLCText>(button, "Label_27");
    SetTextWithEllipsis(school->name, name, "..");
    CLCBase* caption = button->FindByName("Label_94");
    CLCBase* count = button->FindByName("Label_94_0");
    if (count->getPositionX() < RightOf(caption))
        count->setPositionX(RightOf(caption) + countGap);
    std::string members;
    SetChildText(button, "Label_94_0", FormatRscString(&members, "@choolMgr_member_count", school->memberCount));
    if (mode == kBranchesOfCentre) {
        button->event.SetHandler(this, event_selector(vqSchoolLowLevelShowScene::onRowTouched), school);
        return row;
    }
    if (CLCBase* arrow = button->FindByName("Image_73"))
        arrow->setVisible(false);
    CLCBase* badge = button->FindByName("Image_16");
    badge->setVisible(school->zoneId == schoolId && school == centreSchool.get());
    badge->setPositionX(RightOf(name) + badgeGap);
    return row;
}

bool vqSchoolLowLevelShowScene::onRowTouched(int event, void*, void*, void* userData) {
    if (event != vqEvents::kClicked || !userData)
        return false;
    CCScene* display = vqSchoolCenterShowScene::scene(vqSchoolCenterShowScene::kBranchOfCentre, schoolId);
    auto* page = display ? dynamic_cast<vqSchoolCenterShowScene*>(display->getUserObject()) : nullptr;
    if (!page)
        return false;
    page->changedFlag = changedFlag;
    page->setSchool(static_cast<vqSchoolInfo*>(userData));
    page->openerMgrInfo.reset(mgrInfo.get());
    CCDirector::sharedDirector()->pushScene(display);
    return true;
}

bool vqSchoolLowLevelShowScene::onBack(int event, void*, void*, void*) {
    if (event != vqEvents::kClicked)
        return false;
    if (backToHome)
        PopToSchoolManagerHome();
    else
        CCDirector::sharedDirector()->popScene();
    return true;
}
