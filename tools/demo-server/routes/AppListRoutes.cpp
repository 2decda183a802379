// The apps a signed-in user may open, posted for with the client's version and type, in the form the
// client keeps as its app list (the board's GET of the same path is served apart).

#include "base/vqJson.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <string>

namespace demo {
namespace {

// The "mode" bit that has the client fetch an app's installer in the background.
constexpr int kModeBackgroundDownload = 0x04;

// Native apps open through the client's own URI; web apps and partner apps at their page; packaged web apps from a
// downloaded package named by the app id; outside programs through their own scheme, their installer
// fetched in the background. The lobby (11) carries the client's installer.
void describeApp(const DbRow& row, const std::string& baseUrl, vqJson* app) {
    const int64_t id = DemoDatabase::toInt(row[0]);
    const std::string& kind = row[2];
    const std::string url = WithBaseUrl(row[3], baseUrl);
    app->setInt64("app_id", id);
    app->setStdString("app_name", row[1]);
    app->setInt("app_type", 1);
    app->setInt("curr_version", 1);
    app->setInt64("update_time", 1700000000);
    if (id == 11) {
        app->setString("uri", "");
        app->setStdString("install_uri", baseUrl + "/rest/dl/client");
    } else if (kind == "web") {
        app->setStdString("uri", url);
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
        app->setStdString("uri", "vqshell://react/" + std::to_string(id) + "?ReactWeb=1");
        app->setStdString("install_uri", url);
    } else {
        app->setStdString("uri", "vqshell://vqapp?appid=" + std::to_string(id));
    }
}

DemoReply subscribedApps(const DemoRequest& request, DemoContext& context) {
    if (request.param("client_ver").empty() || request.param("clienttype").empty())
        return ErrorReply(kResultBadRequest, "client_ver and clienttype are needed.");
    vqJson body;
    body.setInt("result", 0);
    body.appendArrayNode("app", nullptr);
    for (const DbRow& row : context.db.select("SELECT id, name, kind, url FROM apps ORDER BY id")) {
        auto* app = new vqJson();
        describeApp(row, context.baseUrl, app);
        body.appendObjectToArray("app", app, true);
    }
    return JsonReply(body);
}

}  // namespace

void AddAppListRoutes(DemoRouter& router) {
    router.addPrefix("POST", "/rest/user/subscribeapp/", DemoAccess::Session, subscribedApps);
}

}  // namespace demo
