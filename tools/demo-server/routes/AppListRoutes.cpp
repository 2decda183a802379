// The apps a signed-in user may open, posted for with the client's version and type, in the form the
// client keeps as its app list (the board's GET of the same path is served apart).

#include "base/vqDigest.h"
#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace demo {
namespace {

// The "mode" bit that has the client fetch an app's installer in the background.
constexpr int kModeBackgroundDownload = 0x04;
constexpr const char* kPackagePrefix = "/app/react/";
constexpr int64_t kRecommendedGroup = 10001;

// Native apps open through the client's own URI; web apps and partner apps at their page; packaged web apps from a
// downloaded package named by the app id; outside programs through their own scheme, their installer
// fetched in the background. The lobby (11) carries the client's installer.
// The seeded file a packaged web app's address names ("{base}/rest/dl/<file id>").
std::string packageFileOf(const std::string& url) {
    return url.substr(url.rfind('/') + 1);
}

// The digest a packaged web app's URI carries: the SHA-1 of its package file.
std::string packageDigest(const std::string& url, DemoContext& context) {
    DbRows rows = context.db.select("SELECT data FROM files WHERE id = ?", {packageFileOf(url)});
    if (rows.empty())
        return std::string();
    char digest[41] = {};
    return vq_sha1_hex(rows[0][0].data(), static_cast<int>(rows[0][0].size()), digest) ? digest : "";
}

void describeApp(const DbRow& row, const std::string& baseUrl, DemoContext& context, vqJson* app) {
    const int64_t id = DemoDatabase::toInt(row[0]);
    const std::string& kind = row[2];
    const std::string url = WithBaseUrl(row[3], baseUrl);
    app->setInt64("app_id", id);
    app->setStdString("app_name", row[1]);
    app->setInt("app_type", 1);
    app->setInt64("curr_version", DemoDatabase::toInt(row[4]));
    app->setInt64("update_time", 1700000000);
    if (const int64_t tags = DemoDatabase::toInt(row[5]))
        app->setInt64("tag_open", tags);
    if (id == 11) {
        app->setString("uri", "");
        app->setStdString("install_uri", baseUrl + "/rest/dl/client");
    } else if (kind == "web") {
        // A web page is available where its page is.
        app->setStdString("uri", url);
        app->setStdString("install_uri", url);
    } else if (kind == "partner") {
        // A partner's page, opened with the code the open platform gives the user; its site is where it
        // is available.
        app->setInt("app_type", 3);
        app->setStdString("uri", url);
        app->setStdString("install_uri", url);
    } else if (kind == "program") {
        app->setStdString("uri", "vqapp" + std::to_string(id) + "://open");
        app->setStdString("install_uri", url);
        app->setInt("mode", kModeBackgroundDownload);
    } else if (kind == "package") {
        // The client fetches the package from the web-app download server under its URI's body and digest,
        // and opens its page inside the client.
        app->setStdString("uri", "vqshell://app/react/" + std::to_string(id) + "?ReactWeb=1&ReactMD5=" +
                                     packageDigest(row[3], context) + "&_WebInView=1");
        app->setStdString("install_uri", url);
    } else {
        // A native app launches by its name in the client's own scheme, with the parameters it needs (live
        // lessons open only through them): a link "vqapp?appid=N" runs this URI, so naming the app by its id
        // again would only come back to the link.
        app->setStdString("uri", url);
    }
}

// The recommended apps ("recom") and the categories ("type") of the seeded app groups offered to the
// user's role, each holding only the apps meant for that role.
void describeGroups(DemoContext& context, vqJson* body) {
    const int64_t role = DemoDatabase::toInt(
        context.db.selectOne("SELECT role FROM users WHERE id = ?", {context.userId}, "0"));
    std::set<int> otherRolesApps;
    for (const DbRow& row : context.db.select("SELECT id FROM apps WHERE for_role NOT IN (0, ?)", {role}))
        otherRolesApps.insert(static_cast<int>(DemoDatabase::toInt(row[0])));
    for (const DbRow& row : context.db.select(
             "SELECT id, name, lock_num, app_ids FROM app_groups WHERE for_role IN (0, ?) ORDER BY rowid",
             {role})) {
        const bool recommended = DemoDatabase::toInt(row[0]) == kRecommendedGroup;
        auto* group = new vqJson();
        if (!recommended) {
            group->setInt64("type_id", DemoDatabase::toInt(row[0]));
            group->setStdString("type_name", row[1]);
        } else {
            group->setStdString("rec_name", row[1]);
        }
        group->setInt64("lock_num", DemoDatabase::toInt(row[2]));
        std::vector<int> ids;
        std::stringstream list(row[3]);
        for (std::string id; std::getline(list, id, ',');) {
            if (!otherRolesApps.count(std::stoi(id)))
                ids.push_back(std::stoi(id));
        }
        group->addIntVector("app_ids", &ids);
        if (recommended)
            body->setObject("recom", group, true);
        else
            body->appendObjectToArray("type", group, true);
    }
}

DemoReply subscribedApps(const DemoRequest& request, DemoContext& context) {
    if (request.param("client_ver").empty() || request.param("clienttype").empty())
        return ErrorReply(kResultBadRequest, "client_ver and clienttype are needed.");
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("app", nullptr);
    for (const DbRow& row :
         context.db.select("SELECT id, name, kind, url, version, tag_open FROM apps ORDER BY id")) {
        auto* app = new vqJson();
        describeApp(row, context.baseUrl, context, app);
        body.appendObjectToArray("app", app, true);
    }
    body.appendArrayNode("type", nullptr);
    describeGroups(context, &body);
    return JsonReply(body);
}

// "/app/react/<app id>/<digest>.dat": the package of a packaged web app, when the digest is its file's.
DemoReply webAppPackage(const DemoRequest& request, DemoContext& context) {
    const std::string rest = request.path.substr(std::string(kPackagePrefix).size());
    const size_t slash = rest.find('/');
    const std::string id = rest.substr(0, slash);
    if (slash == std::string::npos || id.empty() || id.find_first_not_of("0123456789") != std::string::npos ||
        id.size() > 9)
        return ErrorReply(kResultNotFound, "No such package.", 404);
    DbRows apps = context.db.select("SELECT url FROM apps WHERE id = ? AND kind = 'package'", {std::stoll(id)});
    if (apps.empty() || rest.substr(slash + 1) != packageDigest(apps[0][0], context) + ".dat")
        return ErrorReply(kResultNotFound, "No such package.", 404);
    DemoReply reply;
    reply.contentType = "application/zip";
    reply.body = context.db.selectOne("SELECT data FROM files WHERE id = ?", {packageFileOf(apps[0][0])}, "");
    return reply;
}

}  // namespace

void AddAppListRoutes(DemoRouter& router) {
    router.addPrefix("POST", "/rest/user/subscribeapp/", DemoAccess::Session, subscribedApps);
    router.addPrefix("GET", kPackagePrefix, DemoAccess::Public, webAppPackage);
    router.addPrefix("HEAD", kPackagePrefix, DemoAccess::Public, webAppPackage);
}

}  // namespace demo
