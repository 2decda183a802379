#include "features/schoolmgr/adding/vqOnlineTeacherRegScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqSessionDataServices.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/adding/vqPopToTeacherList.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqLoginServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>
#include <string>

using namespace cocos2d;

namespace {

constexpr int kSmsCheckResult = 414000;
constexpr int kSmsVerified = 1001;
constexpr int kLayerZOrder = 200;
constexpr int kLayerPriority = -20;
constexpr int kLayerButtonPriority = -201;
constexpr intptr_t kAnother = 0;
constexpr intptr_t kToList = 1;

void ShowOk(const char* text) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk, nullptr, nullptr);
}

}  // namespace

vqOnlineTeacherRegScene* vqOnlineTeacherRegScene::create(vqSchoolMngData* record) {
    if (!record)
        return nullptr;
    auto* page = new vqOnlineTeacherRegScene(record);
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqOnlineTeacherRegScene::scene(vqSchoolMngData* record) {
    vqOnlineTeacherRegScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqOnlineTeacherRegScene::~vqOnlineTeacherRegScene() {
    StopWaiting();
    CC_SAFE_RELEASE(successLayer);
}

bool vqOnlineTeacherRegScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    nameField = FindChildAs<CLCEdit>(root, "TextField_14");
    phoneLabel = FindChildAs<CLCText>(root, "Label_10");
    maleBox = FindChildAs<CLCCheckButton>(root, "CheckBox_16_0");
    femaleBox = FindChildAs<CLCCheckButton>(root, "CheckBox_16");
    CLCBase* panel = root->FindByName("Panel_14");
    auto* send = panel ? FindChildAs<CLCButton>(panel, "Button_17") : nullptr;
    auto* back = FindChildAs<CLCButton>(root, "Button_3");
    successLayer = root->FindByName("popup_send_0");
    auto* another = successLayer ? FindChildAs<CLCButton>(successLayer, "button_cancel_0") : nullptr;
    auto* toList = successLayer ? FindChildAs<CLCButton>(successLayer, "button_cancel") : nullptr;
    if (!nameField || !phoneLabel || !maleBox || !femaleBox || !send || !back || !another || !toList)
        return false;
    successLayer->retain();
    successLayer->removeFromParent();
    successLayer->setVisible(true);
    successLayer->EnsureTouchPriority(kLayerPriority);
    successLayer->SetKeepUnhandled(true);
    another->EnsureTouchPriority(kLayerButtonPriority);
    toList->EnsureTouchPriority(kLayerButtonPriority);
    back->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::onSuccessButton),
                           reinterpret_cast<void*>(kAnother));
    another->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::onSuccessButton),
                              reinterpret_cast<void*>(kAnother));
    toList->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::onSuccessButton),
                             reinterpret_cast<void*>(kToList));
    send->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::submit), nullptr);
    maleBox->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::onGender), maleBox);
    femaleBox->event.SetHandler(this, event_selector(vqOnlineTeacherRegScene::onGender), femaleBox);
    return true;
}

void vqOnlineTeacherRegScene::onEnter() {
    CEasyScene::onEnter();
    maleBox->SetChecked(true);
    femaleBox->SetChecked(false);
    phoneLabel->SetText(mngData->text.c_str());
}

void vqOnlineTeacherRegScene::onExit() {
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    m_pending = false;
    CEasyScene::onExit();
}

void vqOnlineTeacherRegScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

// One of the two is always chosen.
bool vqOnlineTeacherRegScene::onGender(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    maleBox->SetChecked(userData == maleBox);
    femaleBox->SetChecked(userData == femaleBox);
    return true;
}

bool vqOnlineTeacherRegScene::submit(int id, void*, void*, void*) {
    if (id != vqEvents::kClicked || m_pending || m_registered)
        return true;
    const char* typed = nameField->GetText();
    const std::string name = typed ? typed : "";
    std::string key;
    if (name.empty() || !CheckNickname(name.c_str(), &key)) {
        ShowOk(name.empty() ? GetMsgString("@class_mgr_input_username", "") : GetMsgString(key.c_str(), key.c_str()));
        nameField->Focus();
        return true;
    }
    const std::string phone = mngData->text;
    if (phone.empty() || !IsMobilePhoneNumber(phone.c_str())) {
        ShowOk(GetMsgString(phone.empty() ? "@class_mgr_input_phone" : "@class_mgr_error_teacher_phoneno", ""));
        return true;
    }
    CVQHttpClient* client = vqApp::GetApiClient();
    if (!client)
        return true;
    vqHttpParams params;
    params.add("name", name.c_str());
    params.add("phone", phone.c_str());
    params.addInt("gender", maleBox->checked ? 1 : 2);
    params.addInt("zone_id", GetSessionDataServices().GetSchoolZoneId());
    if (!client->PostForm("/platform/import/importteachertoschool", this,
                          httpresponse_selector(vqOnlineTeacherRegScene::onImportReply), nullptr, true, &params))
        return true;
    m_pending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

void vqOnlineTeacherRegScene::onImportReply(int status, vqHttpResponse* response, void*) {
    m_pending = false;
    StopWaiting();
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return;
    const int result = NormalizeReplyResult(reply);
    if (result == kSmsCheckResult) {
        GetLoginServices().PushSmsDeviceCheck(this, smscheck_selector(vqOnlineTeacherRegScene::onSmsVerified), 0);
        return;
    }
    if (result != 0 || !reply->getObject("data", false)) {
        const char* msg = reply->getString("msg", "");
        ShowOk(msg && *msg ? msg : GetRscString("@choolMgr_register_fail", ""));
        return;
    }
    m_registered = true;
    mngData->done = true;
    static_cast<CLCBase*>(rootControl)->addChild(successLayer, kLayerZOrder);
}

void vqOnlineTeacherRegScene::onSmsVerified(int result, int) {
    if (result == kSmsVerified)
        submit(vqEvents::kClicked, nullptr, nullptr, nullptr);
}

bool vqOnlineTeacherRegScene::onSuccessButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (reinterpret_cast<intptr_t>(userData) == kToList)
        PopToTeacherList();
    else
        CCDirector::sharedDirector()->popScene();
    return true;
}
