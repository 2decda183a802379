#include "features/schoolmgr/centre/vqSchoolCenterSelectScene.h"

#include "app/public/vqSessionDataServices.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/schoolmgr/centre/vqSchoolLowLevelShowScene.h"
#include "features/schoolmgr/public/vqSchoolMgrHelpers.h"
#include "features/schoolmgr/public/vqSchoolMgrInfo.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <limits>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kOkButton = 1000;
constexpr size_t kMostDigits = 10;

int OwnSchool() {
    return GetSessionDataServices().GetSchoolZoneId();
}

}  // namespace

int vqSchoolCenterSelectScene::ParseZoneId(const std::string& text) {
    size_t first = text.find_first_not_of('0');
    if (text.empty() || !IsAllDigits(text.c_str()) || first == std::string::npos ||
        text.size() - first > kMostDigits)
        return 0;
    const long long value = std::stoll(text.substr(first));
    return value <= std::numeric_limits<int32_t>::max() ? static_cast<int>(value) : 0;
}

vqSchoolCenterSelectScene* vqSchoolCenterSelectScene::create(int mode) {
    if (mode != kShowOwnId && mode != kJoinCentre)
        return nullptr;
    auto* page = new vqSchoolCenterSelectScene(mode);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqSchoolCenterSelectScene::scene(int mode) {
    vqSchoolCenterSelectScene* page = create(mode);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqSchoolCenterSelectScene::~vqSchoolCenterSelectScene() {
    CC_SAFE_RELEASE(mgrInfo);
}

bool vqSchoolCenterSelectScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* join = FindChildAs<CLCButton>(root, "Button_24");
    auto* leave = FindChildAs<CLCButton>(root, "Button_24_0");
    CLCBase* ownPanel = root->FindByName("Panel_15");
    CLCBase* idPanel = root->FindByName("Panel_15_0");
    auto* ownId = ownPanel ? FindChildAs<CLCText>(ownPanel, "Label_21_0_1") : nullptr;
    idField = idPanel ? FindChildAs<CLCEdit>(idPanel, "TextField_17") : nullptr;
    if (!back || !join || !leave || !ownId || !idField)
        return false;
    BindPopSceneOnClick(back);
    BindPopSceneOnClick(leave);
    if (mode == kShowOwnId) {
        idPanel->setVisible(false);
        join->setVisible(false);
        ownId->SetText(std::to_string(OwnSchool()).c_str());
        return true;
    }
    ownPanel->setVisible(false);
    join->event.SetHandler(this, event_selector(vqSchoolCenterSelectScene::join), nullptr);
    return true;
}

void vqSchoolCenterSelectScene::cleanup() {
    if (mgrInfo)
        mgrInfo->cancelRequests();
    CEasyScene::cleanup();
}

void vqSchoolCenterSelectScene::Refuse(const char* key) {
    GetDialogServices().ShowMessageBox(GetMsgString(GetRscString(key, ""), ""), {{"@btntxt_ok", kOkButton}});
    idField->Focus();
}

bool vqSchoolCenterSelectScene::join(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_sending)
        return true;
    const char* typed = idField->GetText();
    const std::string text = typed ? typed : "";
    if (text.empty()) {
        Refuse("@schoolMgr_joincenter_inputinvicode");
        return true;
    }
    const int centre = ParseZoneId(text);
    if (centre == 0) {
        Refuse("@schoolMgr_wronginvicode");
        return true;
    }
    if (centre == OwnSchool()) {
        Refuse("@schoolMgr_notinputselfid");
        return true;
    }
    centreZoneId = centre;
    if (!mgrInfo) {
        mgrInfo = vqSchoolMgrInfo::create();
        mgrInfo->retain();
    }
    m_sending = mgrInfo->bindCenterSchool(centreZoneId, OwnSchool(), this,
                                          (SEL_CallbackInfo)(&vqSchoolCenterSelectScene::onBindReply));
    return true;
}

// A bound school shows its centre; back from there returns to the home, which reads its relation again.
void vqSchoolCenterSelectScene::onBindReply(int code, void*) {
    m_sending = false;
    if (code != vqSchoolMgrInfo::kStatusOk) {
        GetDialogServices().ShowMsgBox(GetRscString("@choolMgr_joincenter_fail", ""), nullptr,
                                       kMsgBoxFailIcon, nullptr, nullptr);
        return;
    }
    if (changedFlag)
        *changedFlag = true;
    CCScene* page = vqSchoolLowLevelShowScene::scene(mgrInfo, centreZoneId, vqSchoolLowLevelShowScene::kCentreOfBranch);
    auto* centre = page ? dynamic_cast<vqSchoolLowLevelShowScene*>(page->getUserObject()) : nullptr;
    if (!centre)
        return;
    centre->backToHome = true;
    CCDirector::sharedDirector()->pushScene(page);
}
