/*
 * Checks a new password in two stages: locally, that both typed copies are given and match, then
 * on the server, where RequestRuleCheck posts it and IsRuleAccepted judges the reply once it
 * reaches the caller's callback. No state is kept here; client, target and callback come from the
 * caller.
 */
#include "features/login/signin/vqPasswordForm.h"

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "engine/core/CCCommon.h"
#include "engine/core/ui/TextField.h"
#include "app/public/vqCodeRequests.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqReplyChecks.h"
#include "ui/widgets/vqTextEntry.h"

using namespace cocos2d;

namespace {

constexpr const char* kPasswordRulePath = "/platform/auth/CheckPwdRule";

void ShowBox(const char* text, int icon) {
    GetDialogServices().ShowMsgBox(text, nullptr, kMsgBoxOk | icon, nullptr, nullptr);
}

}  // namespace

ui::TextField* vqPasswordForm::LimitedField(ui::Widget* root, const char* name, int maxLength) {
    auto* field = root ? dynamic_cast<ui::TextField*>(root->getChildByName(name)) : nullptr;
    if (!field) {
        CCLog("password form: no %s", name);
        return nullptr;
    }
    field->setMaxLength(maxLength);
    field->setMaxLengthEnabled(true);
    return field;
}

// The extra reference keeps the entry alive past the autorelease pool, so the caller has to
// release it.
vqTextEntry* vqPasswordForm::KeptEntry(ui::TextField* field) {
    vqTextEntry* entry = field ? vqTextEntry::create(field) : nullptr;
    if (entry)
        entry->retain();
    return entry;
}

bool vqPasswordForm::CheckTwoPasswords(const std::string& password, const std::string& repeat,
                                       EmptyPassword empty, int icon) {
    // Empty input is dealt with before the comparison, because two empty passwords are equal and
    // would pass it.
    if (password.empty() || repeat.empty()) {
        if (empty == EmptyPassword::AskForIt)
            ShowBox("@inputpassword", 0);
        return false;
    }
    if (password != repeat) {
        ShowBox("@msg_twopassworddifferent", icon);
        return false;
    }
    return true;
}

bool vqPasswordForm::RequestRuleCheck(CVQHttpClient* client, const std::string& password, CCObject* target,
                                      SEL_HttpResponse callback) {
    vqJson body;
    body.setString("PwdString", password.c_str());
    return vqCodeRequests::PostJson(client, kPasswordRulePath, &body, target, callback);
}

bool vqPasswordForm::IsRuleAccepted(int status, vqHttpResponse* response) {
    vqJson* reply = ParseHttpJson(status, response, 0, 0, 0, true);
    if (!reply)
        return false;
    // Only a nonzero "result" is a refusal; a reply without that field reads as 0.
    if (reply->getInt("result", 0) != 0) {
        ShowBox(reply->getString("msg", ""), 0);
        return false;
    }
    return true;
}

std::string vqPasswordForm::Md5Hex(const std::string& text) {
    // An MD5 is 16 bytes, so its 32 hex digits and the terminating null fill the 33.
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}
