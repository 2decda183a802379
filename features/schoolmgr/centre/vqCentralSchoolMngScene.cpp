#include "features/schoolmgr/centre/vqCentralSchoolMngScene.h"

#include "app/public/vqAppEntry.h"
#include "app/public/vqSchoolMgrContext.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqPopToSchoolManagerHome.h"
#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"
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

// The lower-level schools page and the centre's display come with their own part of school management.
bool vqCentralSchoolMngScene::onChoice(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    const auto choice = static_cast<int>(reinterpret_cast<intptr_t>(userData));
    if (choice == kCentreChoice && centreMode == 1) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@choolMgr_branch_school", ""));
        return true;
    }
    if (choice == kBranchChoice && centreMode == 2) {
        vqAppEntryFactories::TellNotInThisVersion(GetRscString("@choolMgr_center_school", ""));
        return true;
    }
    if (choice == kCentreChoice || choice == kBranchChoice)
        OpenChoice(choice);
    return true;
}

void vqCentralSchoolMngScene::OpenChoice(int mode) {
    CCScene* page = vqSchoolCenterSelectScene::scene(mode);
    auto* choice = page ? dynamic_cast<vqSchoolCenterSelectScene*>(page->getUserObject()) : nullptr;
    if (!choice)
        return;
    choice->changedFlag = changedFlag;
    CCDirector::sharedDirector()->pushScene(page);
}
