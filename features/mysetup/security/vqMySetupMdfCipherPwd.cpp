#include "features/mysetup/security/vqMySetupMdfCipherPwd.h"

#include "base/vqHttpParams.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/mysetup/security/vqMySetupCipherPwd.h"
#include "features/mysetup/security/vqPayPasswordEntries.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqEventIds.h"
#include "ui/widgets/base/CLCBase.h"
#include "ui/widgets/content/CLCEdit.h"
#include "ui/widgets/controls/CLCButton.h"

using namespace cocos2d;

vqMySetupMdfCipherPwd* vqMySetupMdfCipherPwd::create() {
    auto* page = new vqMySetupMdfCipherPwd();
    if (!page->init()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

CCScene* vqMySetupMdfCipherPwd::scene() {
    vqMySetupMdfCipherPwd* page = create();
    return page ? SceneHolding(page) : nullptr;
}

bool vqMySetupMdfCipherPwd::init() {
    if (!InitPage(kLayout))
        return false;
    CLCEdit* old = FindEdit("TextField_7_0");
    CLCEdit* fresh = FindEdit("TextField_17");
    CLCEdit* again = FindEdit("TextField_27");
    auto* forgot = FindChildAs<CLCButton>(PasswordPanel(), "Button_xiugaimima");
    if (!old || !fresh || !again || !forgot || !AddHeader())
        return false;
    for (CLCEdit* edit : {old, fresh, again}) {
        vqPayPasswordEntries::LimitToDigits(edit);
        AddEdit(edit);
    }
    AddEdit(CodeEdit());
    forgot->event.SetHandler(this, event_selector(vqMySetupMdfCipherPwd::onForgotClicked), nullptr);
    SortList();
    return true;
}

bool vqMySetupMdfCipherPwd::onForgotClicked(int id, void*, void*, void*) {
    if (id != CLCButton::kEventClicked)
        return false;
    vqMySetupCipherPwd* page = vqMySetupCipherPwd::create();
    if (!page)
        return true;
    page->SetForgotMode(true);
    CCDirector::sharedDirector()->replaceScene(SceneHolding(page));
    return true;
}

void vqMySetupMdfCipherPwd::Submit() {
    const std::string code = Typed(CodeEdit());
    const std::string old = Typed(FindEdit("TextField_7_0"));
    const std::string fresh = Typed(FindEdit("TextField_17"));
    const char* refusal = code.empty()  ? "@msg_mysetup_input_verify"
                          : old.empty() ? "@msg_mysetup_input_old_pwd"
                                        : vqPayPasswordEntries::Refusal(fresh, Typed(FindEdit("TextField_27")));
    if (refusal) {
        Refuse(refusal);
        return;
    }
    vqHttpParams params;
    params.add("vcode", code.c_str());
    params.add("oldpwd", old.c_str());
    params.add("newpwd", fresh.c_str());
    PostSubmission("/rest/pay/setpaycode.ashx", &params);
}

void vqMySetupMdfCipherPwd::OnSubmitted() {
    GetDialogServices().ShowMessageBoxFor("@msg_mysetup_mdf_cipherpwd_success", {{"@btntxt_ok", vqAnswers::kOk}}, this,
                                          msgbox_selector(vqPhoneCodePage::onBlockingBoxClosed));
}
