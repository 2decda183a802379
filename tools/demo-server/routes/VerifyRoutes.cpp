// Codes that prove who is at the keyboard: the picture captcha, SMS codes for the device check, the sign-in
// screens and the password reset, the password rule, the reset itself and the change of a weak password.

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoCaptcha.h"
#include "tools/demo-server/DemoCaptchaCodes.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <memory>

namespace demo {
namespace {

constexpr int kResultDeviceCodeWrong = 414001;
constexpr int kMinPasswordLength = 6;
constexpr int kMaxPasswordLength = 15;
constexpr const char* kDeviceCheck = "device";
constexpr const char* kPasswordReset = DemoSmsCodes::kPasswordResetPurpose;

std::string md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

// The picture and its key; what it shows stays with the server, which checks the answer at the login.
DemoReply captcha(const DemoRequest&, DemoContext& context) {
    std::string value;
    const std::string key = DemoCaptchaCodes::Issue(context, &value);
    const std::string png = DemoCaptcha::DrawPng(value);
    int size = static_cast<int>(png.size());
    std::unique_ptr<char, decltype(&std::free)> text(
        vq_base64_encode(reinterpret_cast<const unsigned char*>(png.data()), &size), &std::free);
    vqJson body;
    body.setStdString("captcha_key", key);
    body.setString("captcha", text ? text.get() : "");
    return JsonReply(body);
}

// A code is sent unless the phone's last one for the purpose was tried wrong too often.
DemoReply sendCode(DemoContext& context, const std::string& phone, const std::string& purpose) {
    if (!DemoSmsCodes::Record(context, phone, purpose))
        return ErrorReply(kResultTooManyAttempts,
                          "Too many wrong codes were tried. Please ask for a new code in ten minutes.");
    return OkReply();
}

// The request must carry "sign" = MD5 of the SMS prefix, the phone, "_" and its "time".
bool signedForPhone(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    return !phone.empty() && request.param("app_id") == "11" &&
           request.param("sign") ==
               md5(context.db.meta("sms_sign_prefix") + phone + "_" + request.param("time"));
}

// The device check texts the signed-in account: its login name, or the phone number it has on file.
bool ownPhone(DemoContext& context, const std::string& phone) {
    return !phone.empty() &&
           !context.db
                .selectOne("SELECT 1 FROM users WHERE id = ? AND (login_name = ? OR phone = ?)",
                           {context.userId, phone, phone})
                .empty();
}

DemoReply sendDeviceCode(const DemoRequest& request, DemoContext& context) {
    // Without fields (a new profession space) the code goes to the signed-in account's own phone.
    if (!request.has("phone")) {
        const std::string phone = context.db.selectOne("SELECT phone FROM users WHERE id = ?", {context.userId});
        if (phone.empty())
            return ErrorReply(kResultNotAllowed, "The signed-in account has no phone.");
        return sendCode(context, phone, DemoSmsCodes::kAccountPurpose);
    }
    if (!signedForPhone(request, context))
        return ErrorReply(kResultBadSign, "The sign does not match.");
    if (!ownPhone(context, request.param("phone")))
        return ErrorReply(kResultNotAllowed, "phone does not name the signed-in account.");
    return sendCode(context, request.param("phone"), kDeviceCheck);
}

DemoReply checkDevice(const DemoRequest& request, DemoContext& context) {
    vqJson body;
    if (!body.parse(request.body.c_str()) || body.getInt("AppId", 0) != 11 ||
        body.getInt("OperationCode", 0) != 1)
        return ErrorReply(kResultBadRequest, "The check needs Phone, AppId 11, Code and OperationCode 1.");
    const std::string phone = body.getString("Phone", "");
    if (!ownPhone(context, phone))
        return ErrorReply(kResultNotAllowed, "Phone does not name the signed-in account.");
    if (!DemoSmsCodes::Take(context, phone, kDeviceCheck, body.getString("Code", "")))
        return ErrorReply(kResultDeviceCodeWrong, "The SMS code is wrong.");
    return OkReply();
}

DemoReply sendResetCode(const DemoRequest& request, DemoContext& context) {
    if (!signedForPhone(request, context))
        return ErrorReply(kResultBadSign, "The sign does not match.");
    if (context.db.selectOne("SELECT 1 FROM users WHERE phone = ?", {request.param("phone")}).empty()) {
        // Only a signed-in user's new number for the phone change gets a code without an account.
        if (context.sessions.userOf(request.cookie("sc1")) == 0)
            return ErrorReply(kResultUnknownUser, "No account has this phone number.");
        return sendCode(context, request.param("phone"), DemoSmsCodes::kPhoneChangePurpose);
    }
    return sendCode(context, request.param("phone"), kPasswordReset);
}

DemoReply checkPasswordRule(const DemoRequest& request, DemoContext&) {
    vqJson body;
    const std::string password = body.parse(request.body.c_str()) ? body.getString("PwdString", "") : "";
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength)
        return ErrorReply(kResultBadRequest, "A password has 6 to 15 characters.");
    return OkReply();
}

// A new password ends every session of the accounts it was set for, but the one that set it.
void setPassword(DemoContext& context, const char* account, const DbValue& value, const std::string& hash) {
    const std::string where = std::string(" WHERE ") + account + " = ?";
    context.db.run(("UPDATE users SET password_hash = ?" + where).c_str(), {hash, value});
    for (const DbRow& row : context.db.select(("SELECT id FROM users" + where).c_str(), {value}))
        context.sessions.closeOthers(DemoDatabase::toInt(row[0]), context.token);
}

// "password" is the MD5 of the new password, as the client sends it at sign-in.
DemoReply resetPassword(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    const std::string sent = request.param("password");
    if (request.param("appid") != "11" || sent.size() != 32)
        return ErrorReply(kResultBadRequest, "The reset needs appid 11, phone, code and password.");
    if (!DemoSmsCodes::Take(context, phone, kPasswordReset, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    setPassword(context, "phone", phone, DemoPasswords::HashSent(sent));
    return OkReply();
}

// The sign-in screens' codes: "md5" = MD5 of "vcode" and the request salt; with "check_phoneno" 1 the
// phone must belong to an account.
DemoReply sendVeriCode(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    const std::string op = request.param("op");
    if (request.param("vcode").empty() ||
        request.param("md5") != md5(request.param("vcode") + context.db.meta("vericode_salt")))
        return ErrorReply(kResultBadSign, "The md5 does not match.");
    if (phone.empty() || (op != "smslogin" && op != "resetpassword" && op != "register" && op != "opschool" &&
                          op != "changeclassmaster" && op != "publive" && op != "reganization" &&
                          op != "exitbureau" && op != "dismisgroup"))
        return ErrorReply(kResultBadRequest,
                          "The code needs a phone and op smslogin, resetpassword, register, "
                          "opschool, changeclassmaster, publive, reganization, exitbureau or dismisgroup.");
    if (request.param("check_phoneno") == "1" &&
        context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? OR phone = ?", {phone, phone}).empty())
        return ErrorReply(kResultUnknownUser, "No account has this phone number.");
    return sendCode(context, phone, op);
}

// A weak password reset by the account whose login name is the phone; "password" is the new one itself.
DemoReply resetWeakPassword(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("login_name");
    const std::string password = request.param("password");
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength)
        return ErrorReply(kResultBadRequest, "A password has 6 to 15 characters.");
    if (!DemoSmsCodes::Take(context, phone, "resetpassword", request.param("vericode")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    setPassword(context, "login_name", phone, DemoPasswords::HashTyped(password));
    return OkReply();
}

// The signed-in account changes its password; both are sent as their MD5.
DemoReply changePassword(const DemoRequest& request, DemoContext& context) {
    const std::string newPassword = request.param("new_password");
    if (newPassword.size() != 32 || request.param("client_version").empty())
        return ErrorReply(kResultBadRequest, "The change needs old_password, new_password and client_version.");
    const std::string stored =
        context.db.selectOne("SELECT password_hash FROM users WHERE id = ?", {context.userId});
    if (!DemoPasswords::Matches(stored, request.param("old_password")))
        return ErrorReply(kResultWrongPassword, "The old password is wrong.");
    setPassword(context, "id", context.userId, DemoPasswords::HashSent(newPassword));
    return OkReply();
}

}  // namespace

void AddVerifyRoutes(DemoRouter& router) {
    router.add("GET", "/api/GetCaptcha.ashx", DemoAccess::Public, captcha);
    router.add("POST", "/platform/sms/sendsmscode", DemoAccess::Session, sendDeviceCode);
    router.add("POST", "/AuthSystem/SMSDevice/CheckSMSDevice", DemoAccess::Session, checkDevice);
    router.add("POST", "/platform/SMS/SendSMSCode", DemoAccess::Public, sendResetCode);
    router.add("POST", "/platform/auth/CheckPwdRule", DemoAccess::Public, checkPasswordRule);
    router.add("POST", "/rest/userinfo/ResetPassword.ashx", DemoAccess::Public, resetPassword);
    router.add("POST", "/api/sendvericode1.ashx", DemoAccess::Public, sendVeriCode);
    router.add("POST", "/api/resetpassword.ashx", DemoAccess::Public, resetWeakPassword);
    router.add("POST", "/api/password.ashx", DemoAccess::Session, changePassword);
}

}  // namespace demo
