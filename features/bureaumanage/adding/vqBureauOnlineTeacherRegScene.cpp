#include "features/bureaumanage/adding/vqBureauOnlineTeacherRegScene.h"

#include "app/public/vqAppClients.h"
#include "base/vqHttpParams.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/bureaumanage/home/vqBureauManagerScene.h"
#include "features/bureaumanage/staff/vqBureauTeacherMngScene.h"
#include "features/bureaumanage/vqBureauPages.h"
#include "features/classmgr/public/vqClassMgrWaiting.h"
#include "features/schoolmgr/public/vqSchoolMngData.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/layers/CTouchNodeInfo.h"
#include "ui/scene/PopSceneOnClick.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCCheckButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <cstdint>

using namespace cocos2d;

namespace {

constexpr int kPopupZOrder = 200;
constexpr int kPopupPriority = -20;
constexpr int kPopupButtonPriority = -201;

void ShowOk(const char* text) {
    GetDialogServices().CloseCurrentPopup();
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

void* ValueOf(int value) {
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

}  // namespace

vqBureauOnlineTeacherRegScene* vqBureauOnlineTeacherRegScene::create(vqSchoolMngData* record) {
    if (!record)
        return nullptr;
    auto* page = new vqBureauOnlineTeacherRegScene(record);
    if (!page->init()) {
        page->release();
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqBureauOnlineTeacherRegScene::scene(vqSchoolMngData* record) {
    vqBureauOnlineTeacherRegScene* page = create(record);
    return page ? CEasyScene::SceneHolding(page) : nullptr;
}

vqBureauOnlineTeacherRegScene::~vqBureauOnlineTeacherRegScene() {
    StopWaiting();
}

bool vqBureauOnlineTeacherRegScene::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    auto* root = static_cast<CLCBase*>(rootControl);
    nameField = FindChildAs<CLCEdit>(root, "TextField_88");
    phoneLabel = FindChildAs<CLCText>(root, "Label_78");
    firstBox = FindChildAs<CLCCheckButton>(root, "CheckBox_9");
    secondBox = FindChildAs<CLCCheckButton>(root, "CheckBox_7");
    auto* back = FindChildAs<CLCButton>(root, "Button_back");
    auto* send = FindChildAs<CLCButton>(root->FindByName("Panel_157"), "Button_111");
    if (!nameField || !phoneLabel || !firstBox || !secondBox || !back || !send || !TakePopup(root))
        return false;
    BindPopSceneOnClick(back);
    send->event.SetHandler(this, event_selector(vqBureauOnlineTeacherRegScene::onRegister), nullptr);
    for (CLCCheckButton* box : {firstBox, secondBox})
        box->AddTouchNode(box, this, touchnode_selector(vqBureauOnlineTeacherRegScene::onGenderTouched), false);
    return true;
}

bool vqBureauOnlineTeacherRegScene::TakePopup(CLCBase* root) {
    HoldTakenOut(popup, CLCBase::TakeOut(root->FindByName("popup_send_1_0")));
    auto* again = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel_0") : nullptr;
    auto* toList = popup ? FindChildAs<CLCButton>(popup.get(), "button_cancel") : nullptr;
    if (!again || !toList || !popup->FindByName("Label_29") || !popup->FindByName("Label_29_0"))
        return false;
    popup->EnsureTouchPriority(kPopupPriority);
    popup->SetKeepUnhandled(true);
    again->EnsureTouchPriority(kPopupButtonPriority);
    toList->EnsureTouchPriority(kPopupButtonPriority);
    again->event.SetHandler(this, event_selector(vqBureauOnlineTeacherRegScene::onPopupButton), ValueOf(kBackTwice));
    toList->event.SetHandler(this, event_selector(vqBureauOnlineTeacherRegScene::onPopupButton),
                             ValueOf(kToStaffList));
    return true;
}

// Every display starts from the first gender and the number that was looked up.
void vqBureauOnlineTeacherRegScene::onEnter() {
    CEasyScene::onEnter();
    firstBox->SetChecked(true);
    secondBox->SetChecked(false);
    phoneLabel->SetText(mngData->text.c_str());
}

void vqBureauOnlineTeacherRegScene::onExit() {
    vqApp::CancelRequestsOf(this);
    StopWaiting();
    m_pending = false;
    CEasyScene::onExit();
}

void vqBureauOnlineTeacherRegScene::StopWaiting() {
    for (; m_nWaiting > 0; --m_nWaiting)
        vqClassMgrWaiting::Hide();
}

void vqBureauOnlineTeacherRegScene::onGenderTouched(CCNode* node, int phase) {
    if (phase != kTouchNodeTapped)
        return;
    firstBox->SetChecked(node == firstBox);
    secondBox->SetChecked(node == secondBox);
}

// One registration at a time and one per page: an account made is not asked for again.
bool vqBureauOnlineTeacherRegScene::onRegister(int id, void*, void*, void*) {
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
    params.addInt("gender", firstBox->checked ? 1 : 2);
    params.addInt("zone_id", vqBureauManagerScene::CurrentBureau());
    if (!client->PostForm("/platform/import/importmembertoedu", this,
                          httpresponse_selector(vqBureauOnlineTeacherRegScene::onRegisterReply), nullptr, true,
                          &params))
        return true;
    m_sentName = name;
    m_pending = true;
    ++m_nWaiting;
    vqClassMgrWaiting::Show();
    return true;
}

// Result 0 made the account, with or without "data": a second tap would only be refused for it.
void vqBureauOnlineTeacherRegScene::onRegisterReply(int status, vqHttpResponse* response, void*) {
    m_pending = false;
    StopWaiting();
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr, true, 0))
        return;
    m_registered = true;
    mngData->done = true;
    SetChildText(popup.get(), "Label_29", m_sentName);
    std::string phone;
    FormatRscString(&phone, "@bureaMgr_username", phoneLabel->text.c_str());
    SetChildText(popup.get(), "Label_29_0", phone);
    popup->setVisible(true);
    static_cast<CLCBase*>(rootControl)->addChild(popup.get(), kPopupZOrder);
}

bool vqBureauOnlineTeacherRegScene::onPopupButton(int id, void*, void*, void* userData) {
    if (id != vqEvents::kClicked)
        return true;
    if (static_cast<int>(reinterpret_cast<intptr_t>(userData)) == kToStaffList)
        PopToBureauPage<vqBureauTeacherMngScene>();
    else
        CCDirector::sharedDirector()->popScene();
    return true;
}
