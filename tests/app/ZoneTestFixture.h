/*
 * Gives zone tests a running HTTP client, a loopback server and a zone list whose surroundings are
 * plain fields of the fixture. SetUp wires a vqSessionStoreHost whose functions read those fields
 * at call time, so a test can change the user, the clock or the login time at any moment. A test
 * prepares the cache file and the server's answer first, then starts a read and steps the harness
 * until the callback arrives.
 */
#pragma once

#include "app/zones/vqZoneList.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vqtest {

// Hears (result, userData) of a zone request.
class ZoneCaller : public cocos2d::CCObject {
public:
    void onResult(int result, int) { results.push_back(result); }
    std::vector<int> results;
};

// For example zone(7, 2) gives {"zone_id":7,"zone_name":"Z7","mode_form":2}. The text in extra is
// put in as it stands, so it has to begin with a comma.
inline std::string zone(int id, int form, const std::string& extra = "") {
    return "{\"zone_id\":" + std::to_string(id) + ",\"zone_name\":\"Z" + std::to_string(id) +
           "\",\"mode_form\":" + std::to_string(form) + extra + "}";
}

inline std::string zoneFile(const std::vector<std::string>& zones) {
    std::string text = "{\"zone\":[";
    for (size_t i = 0; i < zones.size(); ++i)
        text += (i ? "," : "") + zones[i];
    return text + "]}";
}

// Zones and the zone list of user 1001 under a fresh home, talking to a loopback server.
class ZoneTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        client = CVQHttpClient::create();
        // The fixture holds a reference of its own for the raw pointer; TearDown gives it back.
        client->retain();
        // One worker only: waitForEarlierReplies relies on requests being answered in the order
        // they were sent.
        ASSERT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
        vqSessionStoreHost host;
        host.apiClient = [this] { return client; };
        host.userId = [this] { return userId; };
        // With userId 0 nobody is signed in and the folder is empty; otherwise it ends with a
        // slash, so a file name can be appended directly.
        host.userFolder = [this] {
            return userId ? (home.dataRoot() / "share/user" / std::to_string(userId)).string() + "/"
                          : std::string();
        };
        host.userRole = [this] { return userRole; };
        host.clientVersion = [] { return 256; };
        host.groupFolder = [this] { return (home.dataRoot() / "share/group").string() + "/"; };
        host.now = [this] { return now; };
        host.shareFolder = [this] { return (home.dataRoot() / "share").string() + "/"; };
        host.agreementFolder = [this] { return (home.dataRoot() / "share/agreement").string() + "/"; };
        host.loginTime = [this] { return loginTime; };
        // A shared copy for other stores built on this fixture, while the zone list gets the host
        // itself. Both copies call back into the same fixture.
        sharedHost = std::make_shared<const vqSessionStoreHost>(host);
        zones = new vqZoneList(host);
    }
    void TearDown() override {
        // The zone list goes first because it reaches the client through the host. The client is
        // then stopped and its workers awaited before the reference is dropped, since a running
        // worker still uses it.
        zones->release();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    // The path is relative to the home and names the folder that host.userFolder returns for the
    // same user.
    std::string cacheOf(int user) { return "quillan/share/user/" + std::to_string(user) + "/zonelist.json"; }
    void writeCache(int user, const std::vector<std::string>& list) {
        home.writeFile(cacheOf(user), zoneFile(list));
    }
    void replyAt(const std::string& method, const std::string& path, int status, const std::string& body) {
        CannedReply canned;
        canned.status = status;
        canned.contentType = "application/json";
        canned.body = body;
        server.on(method, path, canned);
    }
    // Waits until every reply to the requests sent so far was taken: the client's one worker answers in
    // order, so a later request's reply comes after them.
    void waitForEarlierReplies() {
        replyAt("GET", "/after", 200, "{}");
        struct Marker : cocos2d::CCObject {
            bool answered = false;
            void onReply(int, vqHttpResponse*, void*) { answered = true; }
        } marker;
        // This request is recorded by the server too, so each call adds one to server.requests().
        ASSERT_TRUE(client->Request("/after", &marker, httpresponse_selector(Marker::onReply), nullptr));
        ASSERT_TRUE(harness.stepUntil([&] { return marker.answered; }));
    }
    // The answer to the zone-list request.
    void reply(int status, const std::string& body) {
        // The path is built from the current userId, so a test that changes the user does so
        // before calling this.
        replyAt("POST", "/rest/user/" + std::to_string(userId) + "/zone/all", status, body);
    }
    int readAndWait() {
        // Dropping older results makes the wait below end on the answer to this read.
        caller.results.clear();
        EXPECT_TRUE(zones->ReadZoneList(&caller, (SEL_vqCallBack)(&ZoneCaller::onResult)));
        EXPECT_TRUE(harness.stepUntil([&] { return !caller.results.empty(); }));
        // Returns the first result only. The value -99 means that no callback came; ASSERT cannot
        // be used in a function that returns a value.
        return caller.results.empty() ? -99 : caller.results[0];
    }

    TempHome home;
    EngineHarness harness;
    FakeHttpServer server;
    CVQHttpClient* client = nullptr;
    vqZoneList* zones = nullptr;
    ZoneCaller caller;
    int userId = 1001;
    int userRole = 2;
    int64_t now = 1000000;
    int64_t loginTime = 0;
    std::shared_ptr<const vqSessionStoreHost> sharedHost;
};

}  // namespace vqtest
