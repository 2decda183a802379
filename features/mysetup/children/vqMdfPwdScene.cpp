#include "features/mysetup/children/vqMdfPwdScene.h"

#include "app/public/vqAppClients.h"
#include "app/public/vqCodeRequests.h"
#include "base/vqHttpParams.h"
#include "base/vqText.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "runtime/vqTextTables.h"
#include "runtime/vqValidators.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"
#include "ui/widgets/controls/CLCText.h"

#include <string>

using Popup = vqMySetupChildScene::vqMdfPwdScene;
using namespace cocos2d;

namespace {

void refuse(const char* text) {
    GetDialogServices().ShowMessageBox(text, {{"@btntxt_ok", vqAnswers::kOk}});
}

}  // namespace

Popup* Popup::create(int childId, const std::string& childName) {
    auto* popup = new Popup();
    popup->m_nChildId = childId;
    popup->m_strChildName = childName;
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool Popup::init() {
    if (!CEasyScene::init() || !LoadLayoutAsControls(kLayout))
        return false;
    m_pFirst = dynamic_cast<CLCEdit*>(FindControl("label"));
    m_pAgain = dynamic_cast<CLCEdit*>(FindControl("label_0"));
    CLCBase* ok = CLCBase::AsControl(FindControl("button_ok"));
    CLCBase* cancel = CLCBase::AsControl(FindControl("button_cancel"));
    if (!m_pFirst || !m_pAgain || !ok || !cancel || !dynamic_cast<CLCText*>(FindControl("label_3")))
        return false;
    m_pFirst->SetMaxTextCount(kMostChars);
    m_pAgain->SetMaxTextCount(kMostChars);
    ok->event.SetHandler(this, event_selector(Popup::onOkClicked), nullptr);
    cancel->event.SetHandler(this, event_selector(Popup::onCancelClicked), nullptr);
    return true;
}

// The prompt names the child, a little smaller for a name of ten characters, centred across the pop-up.
void Popup::onEnter() {
    const bool first = IsFirstEnter();
    CEasyScene::onEnter();
    auto* prompt = dynamic_cast<CLCText*>(FindControl("label_3"));
    if (!first || !prompt)
        return;
    std::string text;
    FormatRscString(&text, "@mysetup_reset_child_pwd", m_strChildName.c_str());
    if (vq_utf8_char_count(m_strChildName.c_str()) == kLongNameChars)
        prompt->fontSize -= 2;
    prompt->SetText(text.c_str());
    if (CCNode* parent = prompt->getParent())
        prompt->setPositionX((parent->getContentSize().width - prompt->getContentSize().width) / 2);
}

void Popup::keyBackClicked() {
    close();
}

bool Popup::onCancelClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    close();
    return true;
}

// The two entries must match exactly: a slip of the shift key would set a password the parent did not mean.
bool Popup::onOkClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    const std::string first = m_pFirst->GetText() ? m_pFirst->GetText() : "";
    const std::string again = m_pAgain->GetText() ? m_pAgain->GetText() : "";
    if (m_bBusy)
        return true;
    if (first.empty() || again.empty()) {
        refuse("@studentpwd_empty");
        return true;
    }
    if (first != again) {
        refuse("@msg_twopassworddifferent");
        return true;
    }
    if (first == GetRscString("@mysetup_is_erro_password", "")) {
        refuse("@msg_mysetup_psw_not_123456");
        return true;
    }
    std::string rule;
    if (!CheckPassword(first.c_str(), &rule)) {
        refuse(rule.empty() ? "@msg_invalidpassword" : rule.c_str());
        return true;
    }
    CVQHttpClient* api = vqApp::GetApiClient();
    vqHttpParams params;
    params.addInt("uid", m_nChildId);
    params.add("pwd", first.c_str());
    if (!api || !vqCodeRequests::PostForm(api, "/rest/account/presetpwd.ashx", &params, this,
                                          httpresponse_selector(Popup::onPasswordSet)))
        return true;
    m_bBusy = true;
    GetDialogServices().ShowWaitingBoxOnRunningScene(nullptr, ccc3(255, 255, 255), ccc3(0, 0, 0));
    return true;
}

void Popup::onPasswordSet(int status, vqHttpResponse* response, void*) {
    m_bBusy = false;
    if (!CheckHttpResult(status, response, 0, nullptr, nullptr))
        return;
    GetDialogServices().HideWaitingBox();
    GetDialogServices().ShowMessageBox("@msg_modifypasswordsuccessed", {{"@btntxt_ok", vqAnswers::kOk}});
    close();
}

void Popup::close() {
    retain();
    removeFromParent();
    autorelease();
}
