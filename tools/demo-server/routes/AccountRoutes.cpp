// Sign-in, the silent relogin with the session token, and the user's client settings.

#include "base/vqJson.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <memory>

namespace demo {
namespace {

// How long a reply tells the client to collect page activity before it reports, in seconds.
constexpr int kPageActivityInterval = 300;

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
DemoReply signedIn(const Account& account, const std::string& token, DemoContext& context) {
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
        if (value == context.db.selectOne("SELECT value FROM meta WHERE key = 'sms_code'", {}))
            return kResultOk;
        *message = "The SMS code is wrong.";
        return kResultWrongCode;
    }
    if (field == "auth_code") {
        const DbValues code{value, account.id};
        if (context.db
                .selectOne(
                    "SELECT 1 FROM auth_codes WHERE code = ? AND user_id = ? AND (used = 0 OR reusable = 1)",
                    code)
                .empty()) {
            *message = "The authorisation code is wrong or has been used.";
            return kResultWrongCode;
        }
        context.db.run("UPDATE auth_codes SET used = 1 WHERE code = ? AND user_id = ? AND reusable = 0",
                       code);
        return kResultOk;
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

DemoReply login(const DemoRequest& request, DemoContext& context) {
    // The external-account form names the account "tpln".
    const std::string loginName = request.has("uid") ? request.param("uid") : request.param("tpln");
    if (loginName.empty())
        return ErrorReply(kResultBadRequest, "The login name (uid) is missing.");
    std::string credential;
    int given = 0;
    for (const char* field : kCredentials) {
        if (!request.param(field).empty()) {
            credential = field;
            ++given;
        }
    }
    if (given != 1)
        return ErrorReply(kResultBadRequest, "A login carries exactly one credential.");
    Account account;
    if (!findAccount(context.db, loginName, &account))
        return ErrorReply(kResultUnknownUser, "The account does not exist.");
    if (account.locked)
        return ErrorReply(kResultLocked, "This account is locked. Please ask the school administrator.");
    std::string message;
    if (int result = checkCredential(request, credential, account, context, &message); result != kResultOk)
        return ErrorReply(result, message);
    // The silent relogin keeps its token; every other login opens a new session.
    std::string token = request.param("user_token");
    if (token.empty())
        token = context.sessions.open(account.id);
    else
        context.sessions.renew(token);
    return signedIn(account, token, context);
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
    router.add("GET", "/rest/userinfo/get_client_setting.ashx", DemoAccess::Session, getClientSettings);
    router.add("POST", "/rest/userinfo/save_client_setting.ashx", DemoAccess::Session, saveClientSettings);
}

}  // namespace demo
