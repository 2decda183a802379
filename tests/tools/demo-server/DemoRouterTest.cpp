/*
 * Builds request objects in memory and hands them straight to the platform's router, then checks
 * status, headers, JSON body and the rows left in the database. A sign-in helper extracts the
 * session token from the cookie a login sets, and a second helper attaches such a token to a
 * request; calling the router directly stands for a visitor without a session. Tests within the
 * fixture share its platform, clock and database, so an earlier request can be the precondition of
 * a later one. The paging test stands apart and needs no platform.
 */
#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoHttp.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoReplies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

using demo::DemoReply;
using demo::DemoRequest;

// The query and the form are separate lists, and their positions matter: in the calls below, an
// empty {} in third place skips the query so that the next list lands in the form.
DemoRequest request(const std::string& method, const std::string& path, demo::NameValues query = {},
                    demo::NameValues form = {}, std::string body = "") {
    DemoRequest made;
    made.method = method;
    made.path = path;
    made.query = std::move(query);
    made.form = std::move(form);
    made.body = std::move(body);
    return made;
}

// A body that isn't JSON and one without a result both give -12345, a number no test expects. Such
// a reply therefore fails the comparison instead of passing as 0.
int resultOf(const DemoReply& reply) {
    vqJson parsed;
    return parsed.parse(reply.body.c_str()) ? parsed.getInt("result", -12345) : -12345;
}

// Returns a std::string because the parsed object, which owns the text, ends with this function.
std::string messageOf(const DemoReply& reply) {
    vqJson parsed;
    return parsed.parse(reply.body.c_str()) ? parsed.getString("msg", "") : "";
}

// The router of a fresh platform, with a signed-in session at hand.
class DemoRouterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform.started()); }

    // The session token of a password login, or "".
    std::string signIn(const std::string& loginName, const std::string& password) {
        // The password goes out in the form the client sends it, not as typed, so tests can name
        // the plain password.
        DemoReply reply = platform.router().handle(request(
            "POST", "/user/sso", {}, {{"uid", loginName}, {"pwd", demo::DemoPasswords::AsSent(password)}}));
        for (const auto& [name, value] : reply.headers) {
            // The name and its equals sign take 4 characters. For "sc1=abc; Path=/" the semicolon
            // is at 7, so 7 - 4 = 3 characters are taken and the token is "abc". With no semicolon
            // the length is huge and the rest of the value is returned.
            if (name == "Set-Cookie" && value.rfind("sc1=", 0) == 0)
                return value.substr(4, value.find(';') - 4);
        }
        return "";
    }

    // Takes the request by value, so a test can send the same one with several tokens or with
    // none. An empty token still sends the cookie, only without a value.
    DemoReply as(const std::string& token, DemoRequest made) {
        made.cookies = {{"sc1", token}};
        return platform.router().handle(made);
    }

    vqtest::DemoPlatform platform;
};

// Every handler group answers bad input with the platform's error envelope and a message, never a crash.
TEST_F(DemoRouterTest, BadRequestsGetTheErrorEnvelopeWithAMessage) {
    // A valid session goes with every case, so none of the refusals can be put down to a missing
    // login.
    const std::string token = signIn("pupil01", "pupil123");
    ASSERT_FALSE(token.empty());
    // The correct sign is used in the key-value cases about other fields. Otherwise they could be
    // refused for the sign and never reach the check they are meant for.
    const std::string sign = "demo-kv-sign";
    // One character beyond the limit, the smallest length that has to be refused. The over-long
    // body is built the same way from its own limit.
    const std::string tooLong(demo::DemoRouter::kMaxField + 1, 'x');
    struct Case {
        const char* name;
        DemoRequest made;
        int status;
        int result;
    } const cases[] = {
        {"unknown path", request("GET", "/no/such.ashx"), 404, demo::kResultNotFound},
        {"over-long field", request("GET", "/rest/asset/userasset.ashx", {{"page", tooLong}}), 200,
         demo::kResultBadRequest},
        {"over-long body",
         request("POST", "/action/client", {}, {}, std::string(demo::DemoRouter::kMaxBody + 1, '{')), 413,
         demo::kResultBadRequest},
        // accounts
        {"login without uid", request("POST", "/user/sso", {}, {{"pwd", "x"}}), 200, demo::kResultBadRequest},
        {"login without credential", request("POST", "/user/sso", {}, {{"uid", "pupil01"}}), 200,
         demo::kResultBadRequest},
        {"login with two credentials",
         request("POST", "/user/sso", {}, {{"uid", "pupil01"}, {"pwd", "a"}, {"sms_code", "1"}}), 200,
         demo::kResultBadRequest},
        {"QR code nobody confirmed", request("POST", "/user/sso", {}, {{"uid", "pupil01"}, {"qr_code", "q"}}),
         200, demo::kResultWrongCode},
        {"wrong SMS code", request("POST", "/user/sso", {}, {{"uid", "pupil01"}, {"sms_code", "000000"}}),
         200, demo::kResultWrongCode},
        {"settings not JSON",
         request("POST", "/rest/userinfo/save_client_setting.ashx", {}, {{"settings", "[{"}}), 200,
         demo::kResultBadRequest},
        {"settings not a list",
         request("POST", "/rest/userinfo/save_client_setting.ashx", {}, {{"settings", "{}"}}), 200,
         demo::kResultBadRequest},
        {"setting without value",
         request("POST", "/rest/userinfo/save_client_setting.ashx", {},
                 {{"settings", R"([{"name":"sound"}])"}}),
         200, demo::kResultBadRequest},
        {"setting value of a wrong type",
         request("POST", "/rest/userinfo/save_client_setting.ashx", {},
                 {{"settings", R"([{"name":"sound","value":{"a":1}}])"}}),
         200, demo::kResultBadRequest},
        // server table
        {"version not a number", request("GET", "/rest/common/app_setting.ashx", {{"ver", "1x"}}), 200,
         demo::kResultBadRequest},
        // key-value store
        {"kv without app id", request("GET", "/ssp/kv/pget.ashx", {{"sign", sign}, {"key", "k"}}), 200,
         demo::kResultBadRequest},
        {"kv app id not a number",
         request("GET", "/ssp/kv/pget.ashx", {{"app_id", "eleven"}, {"sign", sign}, {"key", "k"}}), 200,
         demo::kResultBadRequest},
        {"kv without key", request("GET", "/ssp/kv/pget.ashx", {{"app_id", "11"}, {"sign", sign}}), 200,
         demo::kResultBadRequest},
        {"kv wrong sign",
         request("GET", "/ssp/kv/pget.ashx", {{"app_id", "11"}, {"sign", "guess"}, {"key", "k"}}), 200,
         demo::kResultBadSign},
        {"kv put without value",
         request("POST", "/ssp/kv/pset.ashx", {{"app_id", "11"}, {"sign", sign}, {"key", "k"}}), 200,
         demo::kResultBadRequest},
        // reports
        {"palog not JSON", request("POST", "/pageactive/savpactive", {}, {{"palog", "nope"}}), 200,
         demo::kResultBadRequest},
        {"palog line without page",
         request("POST", "/pageactive/savpactive", {}, {{"palog", R"([{"app_id":1,"duration":[]}])"}}), 200,
         demo::kResultBadRequest},
        {"palog duration of texts",
         request("POST", "/pageactive/savpactive", {},
                 {{"palog", R"([{"app_id":1,"page_id":2,"duration":["5"]}])"}}),
         200, demo::kResultBadRequest},
        {"action not JSON", request("POST", "/action/client", {}, {}, "action=x"), 200,
         demo::kResultBadRequest},
        {"action without name", request("POST", "/action/client", {}, {}, R"({"data":{}})"), 200,
         demo::kResultBadRequest},
        {"action data not an object",
         request("POST", "/action/client", {}, {}, R"({"action":"a","data":[1]})"), 200,
         demo::kResultBadRequest},
        // phone notices
        {"notice of another account", request("GET", "/rest/phone/hbunicom.ashx", {{"no", "pupil02"}}), 200,
         demo::kResultNotAllowed},
        {"mark of another account", request("GET", "/rest/phone/markhb.ashx", {{"no", "pupil02"}}), 200,
         demo::kResultNotAllowed},
        // adverts
        {"ad record zone not a number",
         request("POST", "/ad/ad4/api/ADRecord", {},
                 {{"zoneid", "z"}, {"providerid", "1"}, {"devicetype", "2"}, {"param", "{}"}}),
         200, demo::kResultBadRequest},
        {"ad record param not an object",
         request("POST", "/ad/ad4/api/ADRecord", {},
                 {{"zoneid", "1"}, {"providerid", "1"}, {"devicetype", "2"}, {"param", "[1]"}}),
         200, demo::kResultBadRequest},
        {"ad action neither view nor click",
         request("POST", "/ad/ad2/api/ADRecord", {},
                 {{"action", "hover"}, {"pid", "1"}, {"zoneid", "1"}, {"devicetype", "2"}}),
         200, demo::kResultBadRequest},
        {"ad push body not JSON", request("POST", "/ad/adpush/Push/PushCallBack", {}, {}, "id=1"), 200,
         demo::kResultBadRequest},
        {"ad zones without a device type", request("POST", "/ad/ad4/api/adzone", {}, {}, R"({"devicetype":"1"})"),
         200, demo::kResultBadRequest},
        {"ad zones of an unknown device type", request("POST", "/ad/ad4/api/adzone", {}, {}, R"({"devicetype":9})"),
         200, demo::kResultBadRequest},
        {"ad query zone beyond the ids",
         request("POST", "/ad/ad4/api/query", {}, {}, R"({"zoneID":9999999999,"providerid":1,"devicetype":1})"),
         200, demo::kResultBadRequest},
        {"ad query body an array", request("POST", "/ad/ad4/api/query", {}, {}, R"([1])"), 200,
         demo::kResultBadRequest},
        // downloads
        {"file id with a path", request("GET", "/rest/dl/../../etc/passwd"), 404, demo::kResultNotFound},
        {"unknown file id", request("GET", "/rest/dl/no-such-file"), 404, demo::kResultNotFound},
        // search
        {"search not JSON", request("POST", "/search/search", {}, {}, "q=1"), 200, demo::kResultBadRequest},
        {"search of an unknown table",
         request("POST", "/search/search", {}, {},
                 R"({"Query":{"Must":[{"Type":"Match","FieldName":"password_hash","Text":"a"}]},"TableName":"users"})"),
         200, demo::kResultBadRequest},
        {"search without a word",
         request("POST", "/search/search", {}, {}, R"({"Query":{"Must":[]},"TableName":"blog"})"), 200,
         demo::kResultBadRequest},
        {"blogs without a list", request("POST", "/rest/blog/gettalents.ashx", {}, {}, R"({"id_list":7})"), 200,
         demo::kResultBadRequest},
    };
    // A refusal normally travels with status 200 and its code in the body. The exceptions here are
    // 404 for an unknown path or file and 413 for a body that is too large, so status and result
    // are checked separately.
    for (const Case& c : cases) {
        DemoReply reply = as(token, c.made);
        EXPECT_EQ(reply.status, c.status) << c.name;
        EXPECT_EQ(resultOf(reply), c.result) << c.name << ": " << reply.body;
        EXPECT_FALSE(messageOf(reply).empty()) << c.name;
    }
    // The requests above included writes to these four tables. Empty counts prove that each was
    // checked before storing, with no partly saved row from a refused request.
    EXPECT_EQ(platform.db().selectOne("SELECT count(*) FROM kv WHERE key = 'k'", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT count(*) FROM page_activity", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT count(*) FROM client_actions", {}), "0");
    EXPECT_EQ(platform.db().selectOne("SELECT count(*) FROM ad_reports", {}), "0");
}

// A session route answers the not-logged-in reply without a cookie, with an unknown one and with an expired
// one; public routes answer anyone.
TEST_F(DemoRouterTest, SessionRoutesNeedALiveSession) {
    const std::string token = signIn("pupil01", "pupil123");
    // Each request is valid in itself, with empty lists where a list is needed. The session is
    // then the only thing that can decide between acceptance and refusal.
    const DemoRequest sessionRoutes[] = {
        request("GET", "/rest/userinfo/get_client_setting.ashx"),
        request("POST", "/rest/userinfo/save_client_setting.ashx", {}, {{"settings", "[]"}}),
        request("POST", "/ssp/kv/pset.ashx", {{"app_id", "11"}, {"sign", "demo-kv-sign"}, {"key", "k"}},
                {{"value", "v"}}),
        request("POST", "/pageactive/savpactive", {}, {{"palog", "[]"}}),
        request("POST", "/action/client", {}, {}, R"({"action":"a"})"),
        request("GET", "/rest/asset/userasset.ashx"),
        request("GET", "/rest/phone/hbunicom.ashx", {{"no", "pupil01"}}),
        request("GET", "/rest/phone/markhb.ashx", {{"no", "pupil01"}}),
        request("GET", "/msgcenter/newmsgcount"),
    };
    // Sends each request three times: with the live token, without a cookie and with a made-up
    // token of 64 characters. The first proves that the request works, without which the two
    // refusals would say little.
    for (const DemoRequest& made : sessionRoutes) {
        EXPECT_EQ(resultOf(as(token, made)), demo::kResultOk) << made.path;
        EXPECT_EQ(resultOf(platform.router().handle(made)), demo::kResultNotLoggedIn) << made.path;
        EXPECT_EQ(resultOf(as(std::string(64, 'a'), made)), demo::kResultNotLoggedIn) << made.path;
    }
    // One second past the session's lifetime. The token that worked in the loop above must now be
    // treated like an unknown one.
    platform.advanceClock(vqtest::DemoPlatform::kSessionSeconds + 1);
    for (const DemoRequest& made : sessionRoutes)
        EXPECT_EQ(resultOf(as(token, made)), demo::kResultNotLoggedIn) << made.path;
    EXPECT_EQ(resultOf(platform.router().handle(request("GET", "/"))), demo::kResultOk);
    EXPECT_EQ(resultOf(platform.router().handle(request("GET", "/rest/common/app_setting.ashx"))),
              demo::kResultOk);
    // Stored values are read before a login too (the client's version record, the password rule): the
    // deployment's sign is their key.
    EXPECT_EQ(resultOf(platform.router().handle(request(
                  "GET", "/ssp/kv/pget.ashx", {{"app_id", "11"}, {"sign", "demo-kv-sign"}, {"key", "k"}}))),
              demo::kResultOk);
}

// A class's files reach its pupils, its teachers and its pupils' parents; public files reach anyone.
TEST_F(DemoRouterTest, ClassFilesReachOnlyTheirClass) {
    struct Case {
        const char* loginName;  // null: no session
        const char* password;
        int status;
    } const cases[] = {
        {"pupil01", "pupil123", 200}, {"teacher.wang", "teach123", 200}, {"parent01", "parent123", 200},
        {"pupil16", "pupil123", 403}, {"teacher.li", "teach123", 403},   {nullptr, nullptr, 403},
    };
    for (const Case& c : cases) {
        // The row without a login sends an empty token, so it stands for a visitor who never
        // signed in.
        const std::string token = c.loginName ? signIn(c.loginName, c.password) : "";
        DemoReply reply = as(token, request("GET", "/rest/dl/class-601-plan"));
        EXPECT_EQ(reply.status, c.status) << (c.loginName ? c.loginName : "nobody");
        // The plan's text must be present exactly when the status is 200. A refusal that still
        // carried the file in its body would fail here.
        EXPECT_EQ(reply.body.find("this week's plan") != std::string::npos, c.status == 200);
        // Asked for with the same token, including those just refused, to show that the refusal
        // belongs to the class file and not to the user.
        EXPECT_EQ(as(token, request("GET", "/rest/dl/welcome")).status, 200);
    }
}

// A packaged web app's list entry names its package by digest; the package is served under that digest
// only, as the zip the seed holds.
TEST_F(DemoRouterTest, APackagedWebAppIsServedUnderItsDigest) {
    DemoReply list = as(signIn("pupil01", "pupil123"),
                        request("POST", "/rest/user/subscribeapp/201", {{"client_ver", "274"}, {"clienttype", "2"}}));
    // The digest is searched for in the raw text of the list, so the test doesn't depend on which
    // field of the entry holds it.
    const size_t at = list.body.find("ReactMD5=");
    ASSERT_NE(at, std::string::npos) << list.body;
    // Skips the 9 characters of the marker and takes 40. Despite the marker's name this is a SHA-1
    // in hex, as the comparison below confirms; an MD5 would have 32 digits.
    const std::string digest = list.body.substr(at + 9, 40);
    // Sent without a session, so knowing the app's number and digest is enough to fetch the
    // package.
    DemoReply package = platform.router().handle(request("GET", "/app/react/1166/" + digest + ".dat"));
    EXPECT_EQ(package.status, 200);
    // Searching backwards from position 0 can only match at the start, which makes this a test for
    // the first two bytes of a zip.
    EXPECT_EQ(package.body.rfind("PK", 0), 0u) << "a zip";
    // Room for 40 hex digits and the terminating zero.
    char actual[41] = {};
    EXPECT_EQ(std::string(vq_sha1_hex(package.body.data(), static_cast<int>(package.body.size()), actual)), digest);
    // A well-formed digest that belongs to nothing, the right digest under another app, an app
    // that is no number, and a path without a digest. Serving by digest alone would let the second
    // one through.
    for (const std::string& path : {"/app/react/1166/" + std::string(40, 'a') + ".dat", std::string("/app/react/1005/") + digest + ".dat",
                                    std::string("/app/react/x/") + digest + ".dat", std::string("/app/react/1166")})
        EXPECT_EQ(platform.router().handle(request("GET", path)).status, 404) << path;
}

// An app category meant for teachers reaches teachers only, and so do the teachers' apps (lesson
// preparation, campus cameras) of the groups everyone is offered.
TEST_F(DemoRouterTest, TheTeachingCategoryIsOfferedToTeachersOnly) {
    const struct {
        const char* account;
        const char* password;
        bool offered;
    } cases[] = {
        {"teacher.li", "teach123", true}, {"pupil01", "pupil123", false}, {"parent11", "parent123", false}};
    for (const auto& c : cases) {
        DemoReply list =
            as(signIn(c.account, c.password),
               request("POST", "/rest/user/subscribeapp/201", {{"client_ver", "274"}, {"clienttype", "2"}}));
        // The quotes are part of the search, so only the complete name matches. The category that
        // follows is expected for all three accounts and proves that the list itself arrived.
        EXPECT_EQ(list.body.find("\"Teaching\"") != std::string::npos, c.offered) << c.account;
        EXPECT_NE(list.body.find("\"School life\""), std::string::npos) << c.account;
        vqJson parsed;
        ASSERT_TRUE(parsed.parse(list.body.c_str())) << c.account;
        vqJson* recom = parsed.getObject("recom", false);
        ASSERT_NE(recom, nullptr) << c.account;
        std::vector<int> recommended;
        recom->getIntVector("app_ids", &recommended);
        // Gathers the recommended apps and those of each category into one set. An app may be
        // offered through either, so checking one place alone could miss a teachers' app that
        // reaches a pupil through the other.
        std::set<int> grouped(recommended.begin(), recommended.end());
        std::vector<vqJsonNode*>* types = parsed.getArray("type");
        ASSERT_NE(types, nullptr) << c.account;
        for (vqJsonNode* type : *types) {
            std::vector<int> ids;
            type->getObject()->getIntVector("app_ids", &ids);
            grouped.insert(ids.begin(), ids.end());
        }
        EXPECT_TRUE(grouped.count(1005)) << c.account << ": an app for everyone";
        // Both apps must be in the set for the teacher and absent for the pupil and the parent.
        // App 1005 above guards against an empty set, which would satisfy the absence by itself.
        for (int teachers : {1324, 1242})
            EXPECT_EQ(grouped.count(teachers) != 0, c.offered) << c.account << ": app " << teachers;
        // The set can't tell where an app came from, so its place among the recommended ones is
        // checked on the original list.
        EXPECT_EQ(std::count(recommended.begin(), recommended.end(), 1324) != 0, c.offered) << c.account;
    }
}

// A native app is launched by its name in the client's own scheme: a launch URI naming it by its id would
// send the client's "vqapp?appid=N" link back to the same link.
TEST_F(DemoRouterTest, NativeAppsAreLaunchedByTheirNames) {
    DemoReply list = as(signIn("teacher.li", "teach123"),
                        request("POST", "/rest/user/subscribeapp/201", {{"client_ver", "274"}, {"clienttype", "2"}}));
    vqJson parsed;
    ASSERT_TRUE(parsed.parse(list.body.c_str())) << list.body;
    std::vector<vqJsonNode*>* apps = parsed.getArray("app");
    ASSERT_NE(apps, nullptr);
    std::map<int, std::string> uris;
    for (vqJsonNode* node : *apps) {
        vqJson* app = node->getObject();
        const std::string uri = app->getString("uri", "");
        uris[app->getInt("app_id", 0)] = uri;
        // Checked for each app in the list, not only for those named below, so a newly added app
        // with such a link fails here too.
        EXPECT_EQ(uri.find("://vqapp"), std::string::npos) << uri;
    }
    const std::pair<int, const char*> named[] = {{1005, "vqshell://notice"},
                                                 {1054, "vqshell://ClassMoments"},
                                                 {1068, "vqshell://LiveVideo?startTabId=0"},
                                                 {1069, "vqshell://beike"},
                                                 {1171, "vqshell://classtool"},
                                                 {1242, "vqshell://spjk"}};
    // Looking up an app that isn't in the list inserts an empty text, so a missing app fails the
    // comparison with its number in the message.
    for (const auto& [appId, uri] : named)
        EXPECT_EQ(uris[appId], uri) << appId;
}

// Each credential a login may carry signs the account in and sets the session cookie.
TEST_F(DemoRouterTest, EveryOfferedCredentialSignsIn) {
    // Kept for the session-token case below, which runs after three further logins of the same
    // account. Those logins must not end this session.
    const std::string token = signIn("pupil07", "pupil123");
    ASSERT_FALSE(token.empty());
    // The SMS tab asks for its code first.
    char digest[33];
    // The digest covers 9 characters, starting with the vcode sent beside it. Without this request
    // no code would be waiting for the SMS case.
    ASSERT_EQ(resultOf(platform.router().handle(request("POST", "/api/sendvericode1.ashx", {},
                                                        {{"phone", "pupil07"},
                                                         {"op", "smslogin"},
                                                         {"vcode", "1"},
                                                         {"md5", vq_md5_hex("1demo-slt", 9, digest)}}))),
              demo::kResultOk);
    // Each request carries exactly one credential, because a login with two is refused. The auth
    // code of pupil07 is used up by its case, which the check after the loop depends on.
    struct Case {
        const char* name;
        DemoRequest made;
    } const cases[] = {
        {"password", request("POST", "/user/sso", {},
                             {{"uid", "pupil07"}, {"pwd", demo::DemoPasswords::AsSent("pupil123")}})},
        {"SMS code", request("POST", "/user/sso", {}, {{"uid", "pupil07"}, {"sms_code", "246810"}})},
        {"auth code",
         request("POST", "/user/sso", {}, {{"uid", "pupil07"}, {"auth_code", "demo-code-pupil07"}})},
        {"session token",
         request("POST", "/user/sso", {}, {{"uid", "pupil07"}, {"user_token", token}, {"mode", "1"}})},
        {"external-account form",
         request("POST", "/login.ashx", {}, {{"tpln", "pupil07"}, {"tppd", "pupil123"}})},
    };
    for (const Case& c : cases) {
        DemoReply reply = platform.router().handle(c.made);
        EXPECT_EQ(resultOf(reply), demo::kResultOk) << c.name << ": " << reply.body;
        ASSERT_FALSE(reply.headers.empty()) << c.name;
        // The cookie must be the first header of the reply, not merely one of them. The assertion
        // before it keeps the access to the first element valid.
        EXPECT_EQ(reply.headers[0].first, "Set-Cookie") << c.name;
        vqJson parsed;
        ASSERT_TRUE(parsed.parse(reply.body.c_str()));
        // The login name comes back as the account's number, so this also shows that the right
        // account was signed in.
        EXPECT_EQ(parsed.getInt("uid", 0), 2007) << c.name;
    }
    // The token itself is live and was accepted for pupil07 in the loop. Only the name beside it
    // differs.
    EXPECT_EQ(resultOf(platform.router().handle(request(
                  "POST", "/user/sso", {}, {{"uid", "pupil08"}, {"user_token", token}, {"mode", "1"}}))),
              demo::kResultNotLoggedIn)
        << "one account's token signs in no other";
    EXPECT_EQ(resultOf(platform.router().handle(request(
                  "POST", "/user/sso", {}, {{"uid", "pupil07"}, {"auth_code", "demo-code-pupil07"}}))),
              demo::kResultWrongCode)
        << "an auth code signs in once";
    // This code hasn't been used before in the test, so the refusal comes from the wrong name and
    // not from repeated use.
    EXPECT_EQ(resultOf(platform.router().handle(request(
                  "POST", "/user/sso", {}, {{"uid", "pupil01"}, {"auth_code", "demo-code-pupil02"}}))),
              demo::kResultWrongCode)
        << "one account's auth code signs in no other";
    // Two equal logins must both succeed, unlike the pupil's code above, which fails the second
    // time. A device has no one at hand to fetch a new code.
    for (int start = 0; start < 2; ++start) {
        EXPECT_EQ(resultOf(platform.router().handle(request(
                      "POST", "/user/sso", {}, {{"uid", "22298989898"}, {"auth_code", "board601-device"}}))),
                  demo::kResultOk)
            << "a device's code signs it in at every start";
    }
}

// A page or size that is no number, or out of range, is refused; a size beyond the route's largest is cut.
TEST(DemoPaging, RefusesWhatIsOutOfRangeAndCutsTheSize) {
    // The third row shows the cut: size 1000 becomes 100, and page 100000 starts at (100000 - 1) *
    // 100 = 9999900. Page 100001 is refused outright. So is 4611686018427387905, which is 2^62 +
    // 1: with size 2 its offset would be 2^63, one more than int64_t can hold. The expected
    // numbers of refused rows aren't looked at.
    struct Case {
        const char* page;
        const char* size;
        bool accepted;
        int64_t expectedPage;
        int64_t expectedSize;
        int64_t offset;
    } const cases[] = {
        {nullptr, nullptr, true, 1, 1, 0},
        {"3", "10", true, 3, 10, 20},
        {"100000", "1000", true, 100000, 100, 9999900},
        {"0", "5", false, 0, 0, 0},
        {"4611686018427387905", "2", false, 0, 0, 0},
        {"100001", "2", false, 0, 0, 0},
        {"2", "-5", false, 0, 0, 0},
        {"2", "0", false, 0, 0, 0},
        {"x", "5", false, 0, 0, 0},
        {"2x", "5", false, 0, 0, 0},
        {"", "5", false, 0, 0, 0},
        {"2", "99999999999999999999", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        demo::NameValues fields;
        // Null leaves the field out and the defaults apply. An empty text is sent as a field and
        // refused, so the two must not be merged.
        if (c.page)
            fields.emplace_back("page", c.page);
        if (c.size)
            fields.emplace_back("size", c.size);
        const std::optional<demo::DemoPaging> paging = demo::DemoPaging::Of(request("GET", "/", fields), {});
        // Fatal, because the lines below read the value. A refused row ends here.
        ASSERT_EQ(paging.has_value(), c.accepted) << (c.page ? c.page : "-") << " " << (c.size ? c.size : "-");
        if (!paging)
            continue;
        EXPECT_EQ(paging->page, c.expectedPage) << c.page;
        EXPECT_EQ(paging->size, c.expectedSize) << c.size;
        EXPECT_EQ(paging->offset(), c.offset) << c.page;
    }
    // Pages that count from 0 start there.
    const std::optional<demo::DemoPaging> fromZero =
        demo::DemoPaging::Of(request("GET", "/", {{"page", "0"}, {"size", "7"}}), {"page", "size", 0, 10});
    // Names the two fields and sets the first page to 0. With it, page 0 gives (0 - 0) * 7 = 0,
    // while the default paging above refuses the same page.
    ASSERT_TRUE(fromZero);
    EXPECT_EQ(fromZero->offset(), 0);
}

// The lists every user's pickers show take a write only from a list editor, whatever sign the writer has;
// other keys take any signed-in user's.
TEST_F(DemoRouterTest, OnlyListEditorsReplaceTheSharedLists) {
    for (const char* key : {"BGMusic_List", "SysImg_List"}) {
        SCOPED_TRACE(key);
        // The sign is valid, so the refusal of teacher.li below is due to the account alone.
        const demo::NameValues slot = {{"app_id", "11"}, {"sign", "demo-kv-sign"}, {"key", key}};
        const demo::NameValues value = {{"value", R"({"list":[]})"}};
        // Read before the refused write and compared after it, whatever the seed holds. The
        // refusal must leave the stored value untouched.
        const std::string before = as(signIn("teacher.li", "teach123"), request("GET", "/ssp/kv/pget.ashx", slot)).body;
        EXPECT_EQ(resultOf(as(signIn("teacher.li", "teach123"), request("POST", "/ssp/kv/pset.ashx", slot, value))),
                  demo::kResultNotAllowed);
        EXPECT_EQ(as(signIn("teacher.li", "teach123"), request("GET", "/ssp/kv/pget.ashx", slot)).body, before);
        // The same request from pupil29 is accepted, so the right to edit doesn't follow from
        // being a teacher.
        EXPECT_EQ(resultOf(as(signIn("pupil29", "pupil123"), request("POST", "/ssp/kv/pset.ashx", slot, value))),
                  demo::kResultOk);
        // Read back by teacher.li, which shows that the list is shared between users. The stored
        // value is itself JSON and comes back as a text, hence the escaped quotes.
        EXPECT_EQ(as(signIn("teacher.li", "teach123"), request("GET", "/ssp/kv/pget.ashx", slot)).body,
                  std::string(R"({"result":0,"Id":")") + key + R"(","value":"{\"list\":[]}"})");
    }
}

// What the client changes is stored and read back by the next request.
TEST_F(DemoRouterTest, StoredStateIsReadBack) {
    const std::string token = signIn("teacher.li", "teach123");
    ASSERT_EQ(
        resultOf(as(token, request("POST", "/rest/userinfo/save_client_setting.ashx", {},
                                   {{"settings",
                                     R"([{"name":"sound","value":0},{"name":"theme","value":"dark"}])"}}))),
        0);
    DemoReply settings = as(token, request("GET", "/rest/userinfo/get_client_setting.ashx"));
    // The number 0 comes back as the text "0": values are returned as texts whatever type was
    // sent. The order of the settings is kept.
    EXPECT_EQ(settings.body,
              R"({"result":0,"settings":[{"name":"sound","value":"0"},{"name":"theme","value":"dark"}]})");

    const demo::NameValues slot = {{"app_id", "11"}, {"sign", "demo-kv-sign"}, {"key", "note"}};
    // The value holds the characters that separate form fields, and it has to come back unchanged.
    ASSERT_EQ(resultOf(as(token, request("POST", "/ssp/kv/pset.ashx", slot, {{"value", "a&b=c"}}))), 0);
    EXPECT_EQ(as(token, request("GET", "/ssp/kv/pget.ashx", slot)).body,
              R"({"result":0,"Id":"note","value":"a&b=c"})");

    ASSERT_EQ(resultOf(as(token,
                          request("POST", "/action/client", {}, {}, R"({"action":"open","data":{"id":7}})"))),
              0);
    // The row carries the id of the signed-in user, 1002 for teacher.li, which the request itself
    // never mentions. The data object is stored as JSON text.
    EXPECT_EQ(
        platform.db().selectOne("SELECT user_id || ' ' || action || ' ' || data FROM client_actions", {}),
        R"(1002 open {"id":7})");
}

// The zone configuration and the own service's ads come before a sign-in too; a zone or provider without
// an ad answers an empty list.
TEST_F(DemoRouterTest, AdZonesAndTheOwnServicesAdAreAnsweredToAnyone) {
    DemoReply zones = platform.router().handle(request("POST", "/ad/ad4/api/adzone", {}, {}, R"({"devicetype":1})"));
    ASSERT_EQ(resultOf(zones), 0) << zones.body;
    // The checks on this reply compare raw text, so they fix the order of the fields too.
    // Reordering them would fail the test even though the JSON means the same.
    EXPECT_NE(zones.body.find(R"("ZoneID":7101,"ZoneKey":"0011000000")"), std::string::npos) << zones.body;
    EXPECT_NE(zones.body.find(R"("providers":[{"ProviderID":1,"ProviderType":0,"OrderID":1,"Guaranteed":false,)"
                              R"("ApiQueryUrl":"/ad/ad4/api/query"}])"),
              std::string::npos)
        << zones.body;
    // The home page's floating zone: where it sits and how its ad is laid out.
    EXPECT_NE(zones.body.find(R"("ZoneID":7110,"ZoneKey":"0011990000","ZoneType":0,"SlotType":4,"Priority":0,)"
                              R"("AutoSwitchType":0,"SwitchDelay":0,"Width":480,"Height":150,"ShowType":2,)"
                              R"("AppID":11,"SubID":99,"Page":0,"PagePos":0,"Left":-24,"Top":-140,"UnitType":0,)"
                              R"("ShowadFlag":0,"ImageWidth":540,"ImageHeight":310)"),
              std::string::npos)
        << zones.body;
    // The last two rows ask for an unknown provider and an unknown zone. Both must succeed with an
    // empty list, since the loop expects result 0 for each row and an error would fail there.
    struct Case {
        const char* body;
        const char* expected;
    } cases[] = {
        {R"({"zoneID":7101,"providerid":1,"devicetype":1})", R"("ID":"demo-ad-reading-week")"},
        {R"({"zoneID":7110,"providerid":1,"devicetype":1})", R"("Content":"Summer reading camp: two weeks)"},
        {R"({"zoneID":7101,"providerid":2,"devicetype":1})", R"("data":[])"},
        {R"({"zoneID":42,"providerid":1,"devicetype":1})", R"("data":[])"},
    };
    for (const Case& c : cases) {
        DemoReply reply = platform.router().handle(request("POST", "/ad/ad4/api/query", {}, {}, c.body));
        EXPECT_EQ(resultOf(reply), 0) << c.body;
        EXPECT_NE(reply.body.find(c.expected), std::string::npos) << c.body << ": " << reply.body;
    }
    DemoReply ad = platform.router().handle(
        request("POST", "/ad/ad4/api/query", {}, {}, R"({"zoneID":7101,"providerid":1,"devicetype":1})"));
    // The image needs a full address, built on the platform's own base URL, so the expected text
    // is put together at run time.
    EXPECT_NE(ad.body.find(R"("MainImage":")" + platform.baseUrl() + "/rest/dl/ad-reading-week"), std::string::npos)
        << ad.body;
}

// Advert reports are taken before a sign-in too, and filed under the signed-in user when there is one.
TEST_F(DemoRouterTest, AdReportsAreStoredWithTheirReporter) {
    const demo::NameValues view = {
        {"action", "view"}, {"pid", "3"}, {"zoneid", "9"}, {"ad_id", "a-1"}, {"devicetype", "2"}};
    // Sent without a session, so the report is stored under user 0.
    ASSERT_EQ(resultOf(platform.router().handle(request("POST", "/ad/ad2/api/ADRecord", {}, view))), 0);
    const std::string token = signIn("pupil05", "pupil123");
    ASSERT_EQ(resultOf(as(token, request("POST", "/ad/adpush/Push/PushCallBack", {}, {}, R"({"msg_id":5})"))),
              0);
    // Joins both reports into one text, which checks their number, reporter, kind and content at
    // once. A third row, or one filed under the wrong user, would change it. The fields are stored
    // as JSON in the order they were sent.
    EXPECT_EQ(
        platform.db().selectOne(
            "SELECT group_concat(user_id || ' ' || kind || ' ' || fields, '|') FROM ad_reports", {}),
        R"(0 action {"action":"view","pid":"3","zoneid":"9","ad_id":"a-1","devicetype":"2"}|2005 push {"msg_id":5})");
    // The message centre's count is of the pupil's unread notices.
    const std::string unread =
        platform.db().selectOne("SELECT COUNT(*) FROM notice_receivers WHERE user_id = 2005 AND read = 0", {});
    // With no unread notices the next check could pass on a count that is always 0. The expected
    // number is read from the table, so it follows the seed.
    EXPECT_NE(unread, "0");
    EXPECT_EQ(as(token, request("GET", "/msgcenter/newmsgcount")).body,
              R"({"result":0,"data":{"notice_total":)" + unread + R"(,"unread_msg":[]}})");
}

// The phone notice is a refusal with its text until the account confirms it.
TEST_F(DemoRouterTest, PhoneNoticeIsShownUntilConfirmed) {
    const std::string token = signIn("pupil03", "pupil123");
    DemoReply notice = as(token, request("GET", "/rest/phone/hbunicom.ashx", {{"no", "pupil03"}}));
    // The notice arrives as a non-zero result with the text in its message, so a caller must not
    // take this refusal for a failure.
    EXPECT_NE(resultOf(notice), 0);
    EXPECT_FALSE(messageOf(notice).empty());
    ASSERT_EQ(resultOf(as(token, request("GET", "/rest/phone/markhb.ashx", {{"no", "pupil03"}}))), 0);
    // The same request as the first one. Only the confirmation in between changes the answer,
    // which shows that it was stored for the account.
    EXPECT_EQ(resultOf(as(token, request("GET", "/rest/phone/hbunicom.ashx", {{"no", "pupil03"}}))), 0);
}

}  // namespace
