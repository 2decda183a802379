#include "features/login/registration/vqRegisterJoinClassScene.h"

#include "app/public/vqApiSvr.h"
#include "app/public/vqAppReturnBufs.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/login/vqCircleAvatar.h"
#include "features/login/registration/vqRegisterJoinClassByNoScene.h"
#include "features/login/registration/vqRegisterJoinClassByPhoneScene.h"
#include "features/login/vqSideScene.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqClassManagementServices.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCImage.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

enum Way : intptr_t { kBack, kByNumber, kByScan, kByPhone };

struct WayButton {
    const char* name;
    Way way;
};
constexpr WayButton kWayButtons[] = {
    {"Button_back", kBack}, {"Button_258", kByNumber}, {"Button_259", kByScan}, {"Button_260", kByPhone}};

}  // namespace

vqRegisterJoinClassScene* vqRegisterJoinClassScene::create(int ownerId, int pupilId,
                                                           const std::string& displayText, int mode) {
    auto* screen = new vqRegisterJoinClassScene();
    if (!screen->initScreen()) {
        screen->release();
        return nullptr;
    }
    screen->SetJoinInfo(ownerId, pupilId, displayText, mode);
    screen->autorelease();
    return screen;
}

CCScene* vqRegisterJoinClassScene::scene(int ownerId, int pupilId, const std::string& displayText, int mode) {
    vqRegisterJoinClassScene* screen = create(ownerId, pupilId, displayText, mode);
    return screen ? vqSideScene::Wrap(screen) : nullptr;
}

vqRegisterJoinClassScene::~vqRegisterJoinClassScene() {
    if (m_pAvatar)
        m_pAvatar->release();
}

bool vqRegisterJoinClassScene::initScreen() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    bool complete = FindControl("Panel_44") && FindControl("_userImage") &&
                    dynamic_cast<CLCText*>(FindControl("_UserNickName"));
    for (const WayButton& button : kWayButtons)
        complete = BindButton(button.name, button.way) && complete;
    CLCBase* phoneWay = CLCBase::AsControl(FindControl("Button_260"));
    auto* phoneHint = dynamic_cast<CLCText*>(phoneWay ? phoneWay->FindByName("Label_260") : nullptr);
    if (!complete || !phoneHint) {
        CCLog("joining a class: %s lacks its widgets", kLayout);
        return false;
    }
    phoneHint->SetText(GetRscString("@reg_teacher_phone_tips2", ""));
    return true;
}

bool vqRegisterJoinClassScene::BindButton(const char* name, int way) {
    CLCBase* button = CLCBase::AsControl(FindControl(name));
    if (!button)
        return false;
    button->event.SetHandler(this, event_selector(vqRegisterJoinClassScene::OnWayButton),
                             reinterpret_cast<void*>(static_cast<intptr_t>(way)));
    return true;
}

void vqRegisterJoinClassScene::SetJoinInfo(int ownerId, int pupilId, const std::string& displayText,
                                           int mode) {
    m_nOwnerId = ownerId;
    m_strDisplayText = displayText;
    SetStep(pupilId, mode);
}

void vqRegisterJoinClassScene::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    if (!first)
        return;
    ShowWhoJoins();
    CVQHttpClient* client = GetRunningApiClient();
    if (!client || client->GetSessionCookie().empty() || m_nPresetClass == kNoPresetClass)
        return;
    if (m_nPresetClass == 0)
        ShowNotAClassLink();
    else
        JoinClass(m_nPresetClass);
}

void vqRegisterJoinClassScene::ShowWhoJoins() {
    const int signedIn = SignedInUserId();
    auto* name = dynamic_cast<CLCText*>(FindControl("_UserNickName"));
    const int named = signedIn == 0 ? 0 : GetPupilId() != 0 ? GetPupilId() : m_nOwnerId;
    if (named != 0)
        name->SetNickName(named, false, "%s");
    else
        name->SetText(m_strDisplayText.c_str());
    const int pictured = GetPupilId() != 0 ? GetPupilId() : m_nOwnerId != 0 ? m_nOwnerId : signedIn;
    ShowAvatar(pictured);
}

void vqRegisterJoinClassScene::ShowAvatar(int userId) {
    if (m_pAvatar) {
        m_pAvatar->removeFromParent();
        m_pAvatar->release();
    }
    m_pAvatar = vqCircleAvatar::Place(FindControl("_userImage"), userId);
    if (m_pAvatar)
        m_pAvatar->retain();
}

// A scan always counts as handled here: a text that is no class link is never opened as another link.
bool vqRegisterJoinClassScene::OnScanResult(int, const char* text) {
    if (!text || !*text)
        return true;
    const int classId = GetClassManagementServices().ParseClassShareUrl(text);
    if (classId > 0)
        JoinClass(classId);
    else
        GetDialogServices().ShowMsgBox("@class_mgr_class_join_fail3", nullptr, kMsgBoxOk, nullptr, nullptr);
    return true;
}

void vqRegisterJoinClassScene::ShowNotAClassLink() {
    GetDialogServices().ShowMsgBox("@class_mgr_class_join_fail3", nullptr, kMsgBoxOk, this,
                                   msgbox_selector(vqRegisterJoinClassScene::OnNotAClassLinkClosed));
}

void vqRegisterJoinClassScene::OnNotAClassLinkClosed(int eventId, int, void*, void*) {
    if (eventId == vqEvents::kClicked)
        vqSideScene::Pop(this);
}

bool vqRegisterJoinClassScene::OnWayButton(int id, void*, void*, void* userData) {
    if (id != CLCButton::kEventClicked)
        return true;
    CCScene* next = nullptr;
    switch (static_cast<Way>(reinterpret_cast<intptr_t>(userData))) {
        case kBack:
            vqSideScene::Pop(this);
            return true;
        case kByNumber:
            next = vqRegisterJoinClassByNoScene::scene(GetPupilId(), GetMode() + 1);
            break;
        case kByPhone:
            next = vqRegisterJoinClassByPhoneScene::scene(GetPupilId(), GetMode() + 1);
            break;
        case kByScan:
            if (!WaitForPickResult(vqApp::RequestCameraPermission()))
                CCLog("joining a class: no camera request to wait for");
            return true;
    }
    if (next)
        CCDirector::sharedDirector()->pushScene(next);
    return true;
}

void vqRegisterJoinClassScene::OnBackClicked(CCObject*, int) {
    vqSideScene::Pop(this);
}
