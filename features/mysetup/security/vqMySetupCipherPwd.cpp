#include "features/mysetup/security/vqMySetupCipherPwd.h"

#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/security/vqPayPasswordEntries.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCText.h"

using namespace cocos2d;

vqMySetupCipherPwd* vqMySetupCipherPwd::create() {
    auto* page = new vqMySetupCipherPwd();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupCipherPwd::scene() {
    vqMySetupCipherPwd* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupCipherPwd::init() {
    if (!InitPage(kLayout))
        return false;
    CLCEdit* fresh = FindEdit("TextField_17");
    CLCEdit* again = FindEdit("TextField_27");
    if (!fresh || !again)
        return false;
    for (CLCEdit* edit : {fresh, again}) {
        vqPayPasswordEntries::LimitToDigits(edit);
        AddEdit(edit);
    }
    AddEdit(CodeEdit());
    return true;
}

// A forgotten password's page has no header and says what it is for.
void vqMySetupCipherPwd::OnFirstEnter() {
    if (!forgotMode) {
        AddHeader();
        return;
    }
    if (auto* title = dynamic_cast<CLCText*>(FindControl("Top_z")))
        title->SetText(GetRscString("@mysetup_foget_pwd", ""));
}

void vqMySetupCipherPwd::Submit() {
    const std::string code = Typed(CodeEdit());
    const std::string fresh = Typed(FindEdit("TextField_17"));
    const char* refusal =
        code.empty() ? "@msg_mysetup_input_verify" : vqPayPasswordEntries::Refusal(fresh, Typed(FindEdit("TextField_27")));
    if (refusal) {
        Refuse(refusal);
        return;
    }
    vqHttpParams params;
    if (forgotMode) {
        params.add("pwd", fresh.c_str());
        params.add("vcode", code.c_str());
        PostSubmission("/rest/pay/resetpwd.ashx", &params);
        return;
    }
    params.add("newpwd", fresh.c_str());
    params.add("oldpwd", "");
    params.add("vcode", code.c_str());
    PostSubmission("/rest/pay/setpaycode.ashx", &params);
}

void vqMySetupCipherPwd::OnSubmitted() {
    GetDialogServices().ShowMessageBoxFor("@msg_mysetup_set_cipherpwd_success", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqPhoneCodePage::onBlockingBoxClosed));
}
