/*
 * Gives report-screen tests a signed-in session against a loopback HTTP server. The replies are
 * plain members that the handlers read at request time, so a derived fixture fills them in and
 * then calls SetUp, which registers the routes, signs in and pushes an empty scene. Screens are
 * opened through push and found again through running; both reach the screen by way of its scene's
 * user object. Shell and platform are registered as recorders that a test can inspect afterwards.
 */
#pragma once

#include "app/public/vqAppFolders.h"
#include "app/public/vqAppSettings.h"
#include "app/public/vqShellServices.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/scores/reports/CReportCondition.h"
#include "features/scores/reports/CReportType.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqGlobalParams.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingShell.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/CListViewCellInfo.h"

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace reportstest {

constexpr const char* kTexts = R"({"RscStrings":{"stat_title":"Usage","stat_date":"Period: ",
 "stat_date_all":"All","stat_date_day":"Day","stat_date_week":"Week","stat_date_twoweeks":"Two weeks",
 "stat_date_month":"Month","stat_date_threemonths":"Three months","stat_date_halfyear":"Half year",
 "stat_date_year":"Year","stat_select_province":"Province: ","total_data_statics":"Totals",
 "stat_saveas_csv":"CSV","stat_open_detail":"Open"},
 "MsgStrings":{"stat_nolist":"No reports","stat_nodata":"No data","stat_export_too_large":"Too large",
 "stat_export_incomplete":"Incomplete","stat_save_failed":"Not saved","msg_export_onlydate_string":"%04d-%02d-%02d"}})";

constexpr const char* kSupport = "/reportform/support.ashx";
constexpr const char* kFormName = "/reportform/find_form_name.ashx";
constexpr const char* kLayout = "/reportform/discovery.ashx";
constexpr const char* kData = "/reportform/query_data.ashx";

// Every control of one kind among the list's rows, in order.
template <typename Control>
std::vector<Control*> ListControls(CListView* list) {
    // A null list gives an empty result, and a cell with another kind of node is passed over, so
    // an index in the result need not be the row's index.
    std::vector<Control*> found;
    for (int i = 0; list && i < list->GetCellCount(); ++i)
        if (auto* control = dynamic_cast<Control*>(list->GetCellAt(i)->GetNode()))
            found.push_back(control);
    return found;
}

// A signed-in manager, the report-form service of the loopback server, a recording shell and save dialog,
// and a plain scene to push report screens on.
class ReportsFixture : public vqtest::SignedInScreenFixture {
protected:
    // The body runs before the members are destroyed, so the server is stopped while app and the
    // reply strings, which the handlers read through this, still exist.
    ~ReportsFixture() override { server.stop(); }
    void SetUp() override {
        server.on("GET", kSupport,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(support); });
        server.on("GET", kFormName,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(formNameReply); });
        server.on("GET", kLayout,
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply(layout); });
        // data runs once per request and sees its form fields, so a test can vary the rows by form
        // or page. holdData is copied into the reply here; setting it later does not hold a reply
        // already built.
        server.on("POST", kData, [this](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply = vqtest::jsonReply(data(request));
            reply.holdUntilReleased = holdData;
            return reply;
        });
        startSignedIn(app, server, vqtest::SessionUser::teacher(51, "Mr Li"), kTexts);
        // A cocos2d director ends when its last scene is popped. This one stays below the report
        // screens, and as it has no user object, running() returns null once they are closed.
        harness.director().pushScene(cocos2d::CCScene::create());
        harness.step();
    }
    template <typename Screen>
    Screen* push(cocos2d::CCScene* scene) {
        if (!scene)
            return nullptr;
        harness.director().pushScene(scene);
        harness.step();
        return dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()));
    }
    template <typename Screen>
    Screen* running() {
        cocos2d::CCScene* scene = harness.director().getRunningScene();
        return scene ? dynamic_cast<Screen*>(static_cast<cocos2d::CCObject*>(scene->getUserObject()))
                     : nullptr;
    }
    bool waitFor(const char* path, size_t count) {
        // A request reaches the server before the app has dealt with the reply, so the count alone
        // would be met too early; the second wait lasts until the waiting box is gone.
        return harness.stepUntil([&] { return server.requestsTo(path).size() >= count; }) &&
               harness.stepUntil([&] { return !dialogs.IsWaitingBoxShown(); });
    }
    std::string settingsFile() const {
        std::ifstream in(vqApp::GetUserShareDir() + "UserSettings.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void setSetting(const char* key, const char* jsonValue) {
        vqJson* settings = vqApp::GetUserSettings();
        settings->remove("report", true);
        // jsonValue goes in as raw JSON: key "a" with "4" gives {"report":{"a":4}}, while a string
        // must bring its own quotes.
        settings->parse((std::string("{\"report\":{\"") + key + "\":" + jsonValue + "}}").c_str());
    }

    vqtest::RecordingShell shell;
    // Declared after the object it registers and so destroyed before it: the registration cannot
    // outlive the recorder. The platform pair below keeps the same order.
    vqtest::ScopedService<vqShellServices> shellRegistered{shell};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
    std::string support = R"({"result":0,"data":[{"id":1005,"name":"Notices","url":""}]})";
    std::string formNameReply = R"({"result":0,"msg":"notice_form"})";
    std::string layout = R"({"result":0,"schema_array":[{"fields":[{"show_name":"Name","visible":1},
      {"show_name":"Sent","visible":1},{"show_name":"Hidden","visible":0},{"show_name":"Read","visible":1}]}]})";
    // The data reply of a request; by default the same for every request.
    std::function<std::string(const vqtest::RecordedRequest&)> data = [](const vqtest::RecordedRequest&) {
        return std::string(R"({"result":0,"total_items":0,"rows":[]})");
    };
    // Data replies wait for server.release().
    std::atomic<bool> holdData{false};
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
};

}  // namespace reportstest
