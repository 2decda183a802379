// Sign-in, the silent relogin with the session token, partner accounts completed by a phone or a
// registration, and the user's client settings.

#include "base/vqJson.h"
#include "tools/demo-server/DemoAuthCodes.h"
#include "tools/demo-server/DemoCaptchaCodes.h"
#include "tools/demo-server/DemoDevices.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoQrCodes.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "tools/demo-server/DemoSmsCodes.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>

namespace demo {
namespace {

// How long a reply tells the client to collect page activity before it reports, in seconds.
constexpr int kPageActivityInterval = 300;
// A partner account not linked yet: bind it to the account of a phone, or register one.
constexpr int kResultBindPhone = 10198;
constexpr int kResultRegister = 10199;

// The credential fields a login carries exactly one of. "tppd" is the external-account form's password,
// sent as typed.
const char* const kCredentials[] = {"qr_code", "sms_code", "auth_code", "pwd", "user_token", "tppd"};

struct Account {
    int64_t id = 0;
    std::string loginName;
    std::string name;
    int64_t role = 0;
    int64_t userType = 0;
    int64_t gender = 1;
    int64_t schoolId = 0;
    int64_t classId = 0;
    bool locked = false;
    std::string passwordHash;
    std::string sign;
};

bool findAccount(DemoDatabase& db, const std::string& loginName, Account* out);

bool findAccountById(DemoDatabase& db, int64_t userId, Account* out) {
    return findAccount(db, db.selectOne("SELECT login_name FROM users WHERE id = ?", {userId}), out);
}

// An SMS login names the account by its phone.
bool findAccountByPhone(DemoDatabase& db, const std::string& phone, Account* out) {
    const std::string id = db.selectOne("SELECT id FROM users WHERE phone = ? ORDER BY id LIMIT 1", {phone});
    return !id.empty() && findAccountById(db, DemoDatabase::toInt(id), out);
}

bool findAccount(DemoDatabase& db, const std::string& loginName, Account* out) {
    DbRows rows = db.select(
        "SELECT id, login_name, name, role, user_type, gender, school_id, class_id, locked, password_hash, "
        "sign "
        "FROM users WHERE login_name = ?",
        {loginName});
    if (rows.empty())
        return false;
    const DbRow& row = rows[0];
    *out = {DemoDatabase::toInt(row[0]),
            row[1],
            row[2],
            DemoDatabase::toInt(row[3]),
            DemoDatabase::toInt(row[4]),
            DemoDatabase::toInt(row[5]),
            DemoDatabase::toInt(row[6]),
            DemoDatabase::toInt(row[7]),
            row[8] != "0",
            row[9],
            row[10]};
    return true;
}

int64_t balanceOf(DemoDatabase& db, int64_t userId, int currency) {
    return DemoDatabase::toInt(db.selectOne("SELECT amount FROM assets WHERE user_id = ? AND currency_id = ?",
                                            {userId, static_cast<int64_t>(currency)}, "0"));
}

// The login reply's members the client reads into its user record and settings document.
// A trial account signs in until the end its making reply gave; a session opened after it is closed again.
bool trialEnded(const Account& account, DemoContext& context) {
    return !context.db.selectOne("SELECT 1 FROM trial_accounts WHERE user_id = ? AND valid_until <= ?",
                                 {account.id, context.sessions.now()})
                .empty();
}

DemoReply signedIn(const Account& account, const std::string& token, const DemoRequest& request,
                   DemoContext& context) {
    if (trialEnded(account, context)) {
        context.sessions.close(token);
        return ErrorReply(kResultLocked, "This trial account has ended.");
    }
    RecordSignInDevice(context, token, account.id, request);
    vqJson body;
    body.setInt("result", kResultOk);
    body.setInt64("uid", account.id);
    body.setStdString("login_name", account.loginName);
    body.setStdString("uname", account.name);
    body.setInt64("user_type", account.userType);
    body.setInt64("user_role", account.role);
    body.setInt64("gender", account.gender);
    body.setInt("status", 0);
    body.setStdString("sign", account.sign);
    body.setInt64("school_id", account.schoolId);
    body.setInt64("class_id", account.classId);
    body.setChildInt64("asset", "jb", balanceOf(context.db, account.id, 1));
    body.setChildInt64("asset", "lb", balanceOf(context.db, account.id, 2));
    body.setInt("maxanalysisdelay", kPageActivityInterval);
    body.setBool("is_main_dev", true);
    // The phone-notice check follows a login only where the platform has a notice for the account.
    bool notice =
        !context.db.selectOne("SELECT 1 FROM phone_notices WHERE user_id = ? AND marked = 0", {account.id})
             .empty();
    body.setInt("unicom", notice ? 1 : 0);
    for (const DbRow& row : context.db.select("SELECT key, value FROM login_settings ORDER BY rowid")) {
        auto* setting = new vqJson();
        setting->setStdString("key", row[0]);
        setting->setStdString("value", WithBaseUrl(row[1], context.baseUrl));
        body.appendObjectToArray("setting", setting, true);
    }
    DemoReply reply = JsonReply(body);
    reply.headers.emplace_back("Set-Cookie", "sc1=" + token + "; Path=/; HttpOnly");
    return reply;
}

// Checks the one credential against the account; kResultOk or the refusal's result with its message.
int checkCredential(const DemoRequest& request, const std::string& field, const Account& account,
                    DemoContext& context, std::string* message) {
    const std::string value = request.param(field);
    if (field == "pwd" || field == "tppd") {
        if (DemoPasswords::Matches(account.passwordHash,
                                   field == "pwd" ? value : DemoPasswords::AsSent(value)))
            return kResultOk;
        *message = "The password is wrong.";
        return kResultWrongPassword;
    }
    if (field == "sms_code") {
        // The code the SMS tab asked for, sent to what the user typed as the login name.
        if (DemoSmsCodes::Take(context, request.param("uid"), DemoSmsCodes::kSignInPurpose, value))
            return kResultOk;
        *message = "The SMS code is wrong or has expired.";
        return kResultWrongCode;
    }
    if (field == "auth_code") {
        if (DemoAuthCodes::Take(context, account.id, value))
            return kResultOk;
        *message = "The authorisation code is wrong, has expired or has been used.";
        return kResultWrongCode;
    }
    if (field == "user_token") {
        if (context.sessions.userOf(value) == account.id)
            return kResultOk;
        *message = "Your session has ended. Please sign in again.";
        return kResultNotLoggedIn;
    }
    *message = "Signing in with " + field + " is not offered by the demo platform.";
    return kResultUnsupportedCredential;
}

struct PartnerAccount {
    std::string name;
    int64_t role = 0;
    std::string passwordHash;
    int64_t userId = 0;
    bool registers = false;
};

bool findPartnerAccount(DemoDatabase& db, const std::string& provider, const std::string& loginName,
                        PartnerAccount* out) {
    DbRows rows = db.select("SELECT name, role, password_hash, user_id, registers FROM external_accounts "
                            "WHERE provider = ? AND login_name = ?",
                            {provider, loginName});
    if (rows.empty())
        return false;
    *out = {rows[0][0], DemoDatabase::toInt(rows[0][1]), rows[0][2], DemoDatabase::toInt(rows[0][3]),
            rows[0][4] != "0"};
    return true;
}

// What the client needs to complete an unlinked partner account.
DemoReply partnerIncomplete(const PartnerAccount& partner, DemoContext& context) {
    vqJson body;
    body.setInt("result", partner.registers ? kResultRegister : kResultBindPhone);
    body.setString("msg", partner.registers ? "Register an account for this login." : "Add your phone number.");
    body.setStdString("real_name", partner.name);
    body.setInt64("user_role", partner.role);
    body.setInt("user_type", 0);
    if (partner.registers) {
        const DbRow school = context.db.select("SELECT id, province, city, county FROM schools ORDER BY id LIMIT 1")
                                 .at(0);
        body.setInt64("school_id", DemoDatabase::toInt(school[0]));
        body.setInt64("province_id", DemoDatabase::toInt(school[1]));
        body.setInt64("city_id", DemoDatabase::toInt(school[2]));
        body.setInt64("county_id", DemoDatabase::toInt(school[3]));
    }
    return JsonReply(body);
}

DemoReply tooManyAttempts() {
    return ErrorReply(kResultTooManyAttempts,
                      "Too many failed sign-ins. Please wait a quarter of an hour and try again.");
}

// A partner account signs in as the account it is linked to; an unlinked one is linked to the account of
// the phone it brings ("pno", with the code sent to it for "register"), or told what it still needs.
DemoReply partnerLogin(const DemoRequest& request, const std::string& loginName,
                       const PartnerAccount& partner, DemoSignInThrottle& throttle, DemoContext& context) {
    if (!DemoPasswords::Matches(partner.passwordHash, DemoPasswords::AsSent(request.param("tppd")))) {
        throttle.failed(0);
        return ErrorReply(kResultWrongPassword, "The password is wrong.");
    }
    int64_t userId = partner.userId;
    const std::string phone = request.param("pno");
    if (userId == 0 && !phone.empty() && !partner.registers) {
        if (!DemoSmsCodes::Take(context, phone, "register", request.param("vc")))
            return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
        userId = DemoDatabase::toInt(context.db.selectOne("SELECT id FROM users WHERE phone = ? ORDER BY id LIMIT 1",
                                                          {phone}, "0"));
        if (userId == 0)
            return ErrorReply(kResultUnknownUser, "No account has this phone number.");
        context.db.run("UPDATE external_accounts SET user_id = ? WHERE provider = ? AND login_name = ?",
                       {userId, request.param("tpid"), loginName});
    }
    if (userId == 0)
        return partnerIncomplete(partner, context);
    Account account;
    if (!findAccountById(context.db, userId, &account))
        return ErrorReply(kResultUnknownUser, "The account does not exist.");
    return signedIn(account, context.sessions.open(account.id), request, context);
}

// A QR login is the account of the phone that confirmed the code; the login name plays no part.
DemoReply qrLogin(const DemoRequest& request, DemoContext& context) {
    const int64_t userId = DemoQrCodes::Take(context, request.param("qr_code"));
    if (userId == 0)
        return ErrorReply(kResultWrongCode, "The QR code has not been confirmed.");
    Account account;
    if (!findAccountById(context.db, userId, &account))
        return ErrorReply(kResultUnknownUser, "The account does not exist.");
    return signedIn(account, context.sessions.open(account.id), request, context);
}

// A password the platform counts as too easy ("weak_passwords", separated by commas) signs nobody in: the
// reply asks for a new one and its session authorises only the change.
bool isWeakPassword(const DemoRequest& request, DemoContext& context) {
    const std::string sent = request.param("pwd");
    std::istringstream list(context.db.selectOne("SELECT value FROM meta WHERE key = 'weak_passwords'", {}));
    for (std::string weak; std::getline(list, weak, ',');) {
        if (!weak.empty() && sent == DemoPasswords::AsSent(weak))
            return true;
    }
    return false;
}

DemoReply weakPassword(const Account& account, DemoContext& context) {
    vqJson body;
    body.setInt("result", kResultOk);
    body.setInt("eazy_pwd", 1);
    body.setString("msg", "Your password is too easy. Please choose a new one.");
    DemoReply reply = JsonReply(body);
    reply.headers.emplace_back("Set-Cookie", "sc1=" + context.sessions.open(account.id) + "; Path=/; HttpOnly");
    return reply;
}

// A new account for a partner login that has none, or for a teacher with an invitation ("auth_code"): its
// login name is the phone the code was sent to.
DemoReply registerPartner(const DemoRequest& request, DemoContext& context) {
    const std::string phone = request.param("login_name");
    const std::string password = request.param("password");
    if (phone.size() != 11 || password.size() != 32 || request.param("uname").empty())
        return ErrorReply(kResultBadRequest, "The registration needs login_name, uname, password and vericode.");
    if (request.has("auth_code") &&
        context.db
            .selectOne("SELECT 1 FROM teacher_invitations WHERE code = ? AND (valid_until = 0 OR valid_until > ?)",
                       {request.param("auth_code"), static_cast<int64_t>(std::time(nullptr))})
            .empty())
        return ErrorReply(kResultNotAllowed, "The invitation code is not valid.");
    if (!context.db.selectOne("SELECT 1 FROM users WHERE login_name = ?", {phone}).empty())
        return ErrorReply(kResultNotAllowed, "This phone number has an account already.");
    if (!DemoSmsCodes::Take(context, phone, "register", request.param("vericode")))
        return ErrorReply(kResultWrongCode, "The SMS code is wrong.");
    const int64_t gender = request.param("gender") == "2" ? 2 : 1;
    const int64_t role = std::atoi(request.param("user_role").c_str());
    context.db.run("INSERT INTO users(login_name, name, role, gender, phone, password_hash) VALUES(?, ?, ?, ?, ?, ?)",
                   {phone, request.param("uname"), role, gender, phone, DemoPasswords::HashSent(password)});
    const int64_t userId =
        DemoDatabase::toInt(context.db.selectOne("SELECT id FROM users WHERE login_name = ?", {phone}, "0"));
    context.db.run("UPDATE external_accounts SET user_id = ? WHERE provider = ? AND login_name = ?",
                   {userId, request.param("tpid"), request.param("tpln")});
    return OkReply();
}

// A held account is refused whatever its login carries; after a few failures a guessed credential needs the
// answer to the picture captcha as well.
std::optional<DemoReply> heldBack(const DemoRequest& request, bool guessed, int64_t userId,
                                  DemoSignInThrottle& throttle, DemoContext& context) {
    if (throttle.accountRefused(userId))
        return tooManyAttempts();
    if (guessed && throttle.needsCaptcha(userId) &&
        !DemoCaptchaCodes::Take(context, request.param("captcha_key"), request.param("captcha_code")))
        return ErrorReply(kResultCaptchaNeeded, "Please type the digits of the picture.");
    return std::nullopt;
}

DemoReply login(const DemoRequest& request, DemoContext& context) {
    // The external-account form names the account "tpln".
    const std::string loginName = request.has("uid") ? request.param("uid") : request.param("tpln");
    std::string credential;
    int given = 0;
    // The external-account form also carries the typed password's digest as "pwd"; its credential is "tppd".
    const bool partnerForm = request.has("tpid");
    for (const char* field : kCredentials) {
        if (partnerForm && std::string(field) == "pwd")
            continue;
        if (!request.param(field).empty()) {
            credential = field;
            ++given;
        }
    }
    if (given != 1)
        return ErrorReply(kResultBadRequest, "A login carries exactly one credential.");
    if (credential == "qr_code")
        return qrLogin(request, context);
    if (loginName.empty())
        return ErrorReply(kResultBadRequest, "The login name (uid) is missing.");
    DemoSignInThrottle throttle(context, request.remoteAddress);
    if (throttle.addressRefused())
        return tooManyAttempts();
    PartnerAccount partner;
    if (credential == "tppd" && findPartnerAccount(context.db, request.param("tpid"), loginName, &partner))
        return partnerLogin(request, loginName, partner, throttle, context);
    Account account;
    // The login field takes "Account or mobile number": a password, an SMS login and a class board's
    // login of a card user may name the account by its phone.
    if (!findAccount(context.db, loginName, &account) &&
        !((credential == "pwd" || credential == "sms_code" || credential == "auth_code") &&
          findAccountByPhone(context.db, loginName, &account))) {
        throttle.failed(0);
        return ErrorReply(kResultUnknownUser, "The account does not exist.");
    }
    if (account.locked)
        return ErrorReply(kResultLocked, "This account is locked. Please ask the school administrator.");
    if (!context.db.selectOne("SELECT 1 FROM closed_accounts WHERE user_id = ?", {account.id}).empty())
        return ErrorReply(kResultUnknownUser, "The account was closed.");
    // A relogin's token is not guessed: only the other credentials count as tries.
    const bool guessed = credential != "user_token";
    if (std::optional<DemoReply> held = heldBack(request, guessed, account.id, throttle, context))
        return *held;
    std::string message;
    if (int result = checkCredential(request, credential, account, context, &message); result != kResultOk) {
        if (guessed)
            throttle.failed(account.id);
        return ErrorReply(result, message);
    }
    throttle.succeeded(account.id);
    if (credential == "pwd" && isWeakPassword(request, context))
        return weakPassword(account, context);
    // The silent relogin keeps its token; every other login opens a new session.
    std::string token = request.param("user_token");
    if (token.empty())
        token = context.sessions.open(account.id);
    else
        context.sessions.renew(token);
    return signedIn(account, token, request, context);
}

DemoReply getClientSettings(const DemoRequest&, DemoContext& context) {
    vqJson body;
    AppendRows(&body, "settings",
               context.db.select("SELECT name, value FROM user_settings WHERE user_id = ? ORDER BY name",
                                 {context.userId}),
               {{"name"}, {"value"}});
    return JsonReply(body);
}

// "settings": a JSON array of {"name", "value"}; a value may be a text or a number.
DemoReply saveClientSettings(const DemoRequest& request, DemoContext& context) {
    vqJson parsed;
    if (!parsed.parse(request.param("settings").c_str()))
        return ErrorReply(kResultBadRequest, "settings is not JSON.");
    vqJsonNode* list = parsed.getNodeAt(0);
    if (!list || list->kind != vqJsonNode::kArray || !list->getArray())
        return ErrorReply(kResultBadRequest, "settings is not a list.");
    std::vector<std::pair<std::string, std::string>> settings;
    for (vqJsonNode* node : *list->getArray()) {
        vqJson* item = node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
        vqJsonNode* value = item ? item->findNode("value", false) : nullptr;
        const char* name = item ? item->getString("name", "") : "";
        if (!*name || !value)
            return ErrorReply(kResultBadRequest, "Each setting has a name and a value.");
        std::string text;
        if (value->kind == vqJsonNode::kString)
            text = value->text ? value->text : "";
        else if (value->kind == vqJsonNode::kInt || value->kind == vqJsonNode::kInt64)
            text = std::to_string(value->getNumberAsInt64());
        else
            return ErrorReply(kResultBadRequest, "A setting's value is a text or a number.");
        settings.emplace_back(name, text);
    }
    for (const auto& [name, text] : settings)
        context.db.run("INSERT OR REPLACE INTO user_settings(user_id, name, value) VALUES(?, ?, ?)",
                       {context.userId, name, text});
    return OkReply();
}

}  // namespace

void AddAccountRoutes(DemoRouter& router) {
    router.add("POST", "/user/sso", DemoAccess::Public, login);
    router.add("POST", "/login.ashx", DemoAccess::Public, login);
    router.add("POST", "/api/register.ashx", DemoAccess::Public, registerPartner);
    router.add("GET", "/rest/userinfo/get_client_setting.ashx", DemoAccess::Session, getClientSettings);
    router.add("POST", "/rest/userinfo/save_client_setting.ashx", DemoAccess::Session, saveClientSettings);
}

}  // namespace demo
