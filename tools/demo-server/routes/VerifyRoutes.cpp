// Codes that prove who is at the keyboard: the picture captcha, SMS codes for the device check, the sign-in
// screens and the password reset, the password rule, the reset itself and the change of a weak password.

#include "base/vqBase64.h"
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoCaptcha.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <memory>
#include <random>

namespace demo {
namespace {

constexpr int kResultDeviceCodeWrong = 414001;
constexpr int kMinPasswordLength = 6;
constexpr int kMaxPasswordLength = 15;
constexpr const char* kDeviceCheck = "device";
constexpr const char* kPasswordReset = "reset";

std::string md5(const std::string& text) {
    char digest[33];
    return vq_md5_hex(text.data(), static_cast<int>(text.size()), digest);
}

std::string randomDigits(int count) {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 9);
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits.push_back(static_cast<char>('0' + digit(generator)));
    return digits;
}

// Every new captcha replaces the ones before, so that only the picture on screen answers.
DemoReply captcha(const DemoRequest&, DemoContext& context) {
    const std::string value = randomDigits(4);
    const std::string key = "cap-" + randomDigits(12);
    context.db.run("DELETE FROM captchas", {});
    context.db.run("INSERT INTO captchas(key, value) VALUES(?, ?)", {key, value});
    const std::string png = DemoCaptcha::DrawPng(value);
    int size = static_cast<int>(png.size());
    std::unique_ptr<char, decltype(&std::free)> text(
        vq_base64_encode(reinterpret_cast<const unsigned char*>(png.data()), &size), &std::free);
    vqJson body;
    body.setStdString("captcha_value", value);
    body.setStdString("captcha_key", key);
    body.setString("captcha", text ? text.get() : "");
    return JsonReply(body);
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
        DemoSmsCodes::Record(context, phone, DemoSmsCodes::kAccountPurpose);
        return OkReply();
    }
    if (!signedForPhone(request, context))
        return ErrorReply(kResultBadSign, "The sign does not match.");
    if (!ownPhone(context, request.param("phone")))
        return ErrorReply(kResultNotAllowed, "phone does not name the signed-in account.");
    DemoSmsCodes::Record(context, request.param("phone"), kDeviceCheck);
    return OkReply();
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
    if (context.db.selectOne("SELECT 1 FROM users WHERE phone = ?", {request.param("phone")}).empty())
        return ErrorReply(kResultUnknownUser, "No account has this phone number.");
    DemoSmsCodes::Record(context, request.param("phone"), kPasswordReset);
    return OkReply();
}

DemoReply checkPasswordRule(const DemoRequest& request, DemoContext&) {
    vqJson body;
    const std::string password = body.parse(request.body.c_str()) ? body.getString("PwdString", "") : "";
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength)
        return ErrorReply(kResultBadRequest, "A password has 6 to 15 characters.");
    return OkReply();
}

// "password" is the MD5 of the new password, as the client sends it at sign-in.
DemoReply resetPassword(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("phone");
    const std::string sent = request.param("password");
    if (request.param("appid") != "11" || sent.size() != 32)
        return ErrorReply(kResultBadRequest, "The reset needs appid 11, phone, code and password.");
    if (!DemoSmsCodes::Take(context, phone, kPasswordReset, request.param("code")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    context.db.run("UPDATE users SET password_hash = ? WHERE phone = ?",
                   {DemoPasswords::HashSent(sent), phone});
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
    if (phone.empty() || (op != "smslogin" && op != "resetpassword" && op != "register"))
        return ErrorReply(kResultBadRequest, "The code needs a phone and op smslogin, resetpassword or register.");
    if (request.param("check_phoneno") == "1" &&
        context.db.selectOne("SELECT 1 FROM users WHERE login_name = ? OR phone = ?", {phone, phone}).empty())
        return ErrorReply(kResultUnknownUser, "No account has this phone number.");
    DemoSmsCodes::Record(context, phone, op);
    return OkReply();
}

// A weak password reset by the account whose login name is the phone; "password" is the new one itself.
DemoReply resetWeakPassword(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("login_name");
    const std::string password = request.param("password");
    if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength)
        return ErrorReply(kResultBadRequest, "A password has 6 to 15 characters.");
    if (!DemoSmsCodes::Take(context, phone, "resetpassword", request.param("vericode")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    context.db.run("UPDATE users SET password_hash = ? WHERE login_name = ?",
                   {DemoPasswords::HashTyped(password), phone});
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
    context.db.run("UPDATE users SET password_hash = ? WHERE id = ?",
                   {DemoPasswords::HashSent(newPassword), context.userId});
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
