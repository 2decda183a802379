#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"

#include "app/public/vqSchoolMgrContext.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqPopToSchoolManagerHome.h"
#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"
#include "features/schoolmgr/centre/vqSchoolCenterShowScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/public/vqSchoolInfo.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/controls/CLCButton.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kNoRight = 2;

int OwnSchool() {
    return GetSessionDataServices().GetSchoolZoneId();
}

}  // namespace

vqCentralSchoolMngScene* vqCentralSchoolMngScene::create() {
    auto* page = new vqCentralSchoolMngScene();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqCentralSchoolMngScene::scene() {
    vqCentralSchoolMngScene* page = create();
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqCentralSchoolMngScene::~vqCentralSchoolMngScene() {
    CC_SAFE_RELEASE(mgrInfo);
}

bool vqCentralSchoolMngScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* centre = FindChildAs<CLCButton>(root, "Button_24");
    auto* branch = FindChildAs<CLCButton>(root, "Button_24_0");
    hintLabel = root->FindByName("Label_21_0_1");
    if (!back || !centre || !branch || !hintLabel)
        return false;
    mgrInfo = vqSchoolMgrInfo::create();
    mgrInfo->retain();
    hintLabel->setVisible(false);
    BindPopSceneOnClick(back);
    centre->event.SetHandler(this, event_selector(vqCentralSchoolMngScene::onChoice),
                             reinterpret_cast<void*>(static_cast<intptr_t>(kCentreChoice)));
    branch->event.SetHandler(this, event_selector(vqCentralSchoolMngScene::onChoice),
                             reinterpret_cast<void*>(static_cast<intptr_t>(kBranchChoice)));
    return true;
}

void vqCentralSchoolMngScene::onEnter() {
    CEasyScene::onEnter();
    if (vqSchoolMgrContext::getInstance().GetAccessLevel() == kNoRight) {
        GetDialogServices().ShowMsgBox(GetRscString("@schoolMgr_nocenterorbranch", ""), nullptr, kMsgBoxOk,
                                       this, msgbox_selector(vqCentralSchoolMngScene::onNoRightConfirmed));
        return;
    }
    if (!m_entered && centreMode == 0)
        hintLabel->setVisible(true);
    m_entered = true;
}

void vqCentralSchoolMngScene::onNoRightConfirmed(int eventId, int, void*, void*) {
    if (eventId == vqEvents::kClicked)
        PopToSchoolManagerHome();
}

bool vqCentralSchoolMngScene::onChoice(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto choice = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (choice == kCentreChoice && centreMode == 1)
        return OpenBranches();
    if (choice == kBranchChoice && centreMode == 2)
        return RequestCentre();
    if (choice == kCentreChoice || choice == kBranchChoice)
        OpenChoice(choice);
    return true;
}

bool vqCentralSchoolMngScene::OpenBranches() {
    CCScene* page = vqSchoolLowLevelShowScene::scene(mgrInfo, OwnSchool(), vqSchoolLowLevelShowScene::kBranchesOfCentre);
    auto* branches = page ? dynamic_cast<vqSchoolLowLevelShowScene*>(page->getUserObject()) : nullptr;
    if (!branches)
        return false;
    branches->changedFlag = changedFlag;
    CCDirector::sharedDirector()->pushScene(page);
    return true;
}

// A branch school's centre: the own school's information names it, then the centre's own record is read.
bool vqCentralSchoolMngScene::RequestCentre() {
    if (m_centreAsked)
        return true;
    if (mgrInfo->schoolInfo) {
        onOwnSchoolInfo(vqSchoolMgrInfo::kStatusOk, nullptr);
        return true;
    }
    mgrInfo->zoneId = OwnSchool();
    m_centreAsked = mgrInfo->getSchoolInfo(this, (SEL_CallbackInfo)(&vqCentralSchoolMngScene::onOwnSchoolInfo));
    return true;
}

void vqCentralSchoolMngScene::onOwnSchoolInfo(int status, void*) {
    vqSchoolInfo* own = mgrInfo->schoolInfo;
    const int centre = own ? own->parentCenterSchoolId : 0;
    m_centreAsked = false;
    if (status != vqSchoolMgrInfo::kStatusOk || centre <= 0 || centre == own->zoneId) {
        GetDialogServices().ShowMessageBox(GetRscString("@choolMgr_nocentre_found", ""), {{"@btntxt_ok", vqAnswers::kOk}});
        return;
    }
    vqJson none;
    m_centre.reset(vqSchoolInfo::create(&none));
    m_centreAsked = mgrInfo->getSchoolInfoInto(centre, this, (SEL_CallbackInfo)(&vqCentralSchoolMngScene::onCentreInfo),
                                               m_centre.get());
}

// A refused look-up was told by the request layer; nothing opens.
void vqCentralSchoolMngScene::onCentreInfo(int status, void*) {
    m_centreAsked = false;
    if (status != vqSchoolMgrInfo::kStatusOk || !m_centre)
        return;
    CCScene* page = vqSchoolCenterShowScene::scene(vqSchoolCenterShowScene::kSeenByBranch, OwnSchool());
    auto* display = page ? dynamic_cast<vqSchoolCenterShowScene*>(page->getUserObject()) : nullptr;
    if (!display)
        return;
    display->setSchool(m_centre.get());
    display->changedFlag = changedFlag;
    CCDirector::sharedDirector()->pushScene(page);
}

void vqCentralSchoolMngScene::OpenChoice(int mode) {
    CCScene* page = vqSchoolCenterSelectScene::scene(mode);
    auto* choice = page ? dynamic_cast<vqSchoolCenterSelectScene*>(page->getUserObject()) : nullptr;
    if (!choice)
        return;
    choice->changedFlag = changedFlag;
    CCDirector::sharedDirector()->pushScene(page);
}
