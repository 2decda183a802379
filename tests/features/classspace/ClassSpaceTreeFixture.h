/*
 * Gives class space tests a signed-in user, a set of zones and a loopback file service whose
 * replies the test decides. A test calls start to register the zones and routes, sets listings or
 * failures by key, and then opens a screen; the routes look these keys up for each request. The
 * helpers step the harness until the screens have taken in their replies, so a test can check
 * state right after they return. The maps and the folder counter are shared between test and
 * routes and are guarded by one mutex.
 */
#pragma once

#include "app/public/CGroupInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "features/classspace/CClassSpaceManagement.h"
#include "features/classspace/CClassSpaceScene.h"
#include "features/classspace/vqClassSpaceFeature.h"
#include "runtime/vqEventIds.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingSessionUser.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/scene/CEasyScene.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vqtest {

// The class space screen against a loopback file service holding a folder tree per zone: listings are
// canned per "zone/folder", new folders get ids from 700 up, every change is accepted unless the test
// made a reply fail.
class ClassSpaceTree : public SignedInScreenFixture {
protected:
    // Has to run before open. The value of manages is read here, so a test that wants a user
    // without the managing role must clear it first.
    void start(int userType, const std::vector<int>& classes, int zoneKind = 201) {
        startSignedIn(app, server, SessionUser::teacher(1001), kTexts);
        user.userType = userType;
        for (int id : classes) {
            CGroupInfo* zone = session.addZone(id, zoneKind);
            zone->m_strZoneName = "Class " + std::to_string(id);
            // User type 1 gets role bit 0x1, every other type 0x10.
            zone->m_nEduRole = userType == 1 ? 0x1 : 0x10;
            zone->m_nRole = manages ? 2 : 0;
        }
        server.on("POST", "/rest/skydrive/getrsc.ashx", [this](const RecordedRequest& request) {
            return answer(request, request.formValue("zone_id") + "/" + request.formValue("folder_id"));
        });
        server.on("POST", "/rest/skydrive/addfolder.ashx", [this](const RecordedRequest& request) {
            // Covers both the failure lookup and the counter, so two creations cannot get the same
            // id.
            std::lock_guard<std::mutex> lock(mutex);
            auto failed = failures.find("addfolder:" + request.formValue("folder_name"));
            if (failed != failures.end())
                return failed->second;
            // The new id travels in "msg" as text: the first folder answers "700", the next "701".
            // A creation that was made to fail returns earlier and uses up no number.
            return jsonReply(R"({"result":0,"msg":")" + std::to_string(nextFolder++) + R"("})");
        });
        for (const char* name : {"setrole", "moversc", "removersc", "addrsc"}) {
            // Captured by value below, because the route is called long after the loop variable is
            // gone.
            const std::string kind = name;
            server.on("POST", "/rest/skydrive/" + kind + ".ashx",
                      [this, kind](const RecordedRequest& request) {
                          // Builds the key a test passes to fail: "setrole:" plus the object id,
                          // "addrsc:" plus the file name. Moves and removals carry no object, so
                          // their keys are just "moversc:" and "removersc:", with the colon.
                          const std::string object = kind == "setrole"  ? request.formValue("obj_id")
                                                     : kind == "addrsc" ? request.formValue("res_name")
                                                                        : "";
                          return answer(request, kind + ":" + object);
                      });
        }
    }
    // A failure wins over a canned listing, so failing "601/8" works although that folder has one.
    // After these come the defaults.
    CannedReply answer(const RecordedRequest&, const std::string& key) {
        std::lock_guard<std::mutex> lock(mutex);
        auto failed = failures.find(key);
        if (failed != failures.end())
            return failed->second;
        auto listed = listings.find(key);
        if (listed != listings.end())
            return jsonReply(listed->second);
        // A key with a slash stands for a folder listing; a folder nobody described is answered as
        // empty rather than as an error.
        if (key.find('/') != std::string::npos)
            return jsonReply(R"({"result":0,"total":0})");
        return jsonReply(R"({"result":0})");
    }
    // Replaces an earlier body for the same folder and applies from the next request on.
    void list(int zone, int folder, const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex);
        listings[std::to_string(zone) + "/" + std::to_string(folder)] = body;
    }
    // The failure lasts until the test clears the map, so a repeated request fails again.
    void fail(const std::string& key, CannedReply reply = jsonReply(R"({"result":1,"msg":"No"})")) {
        std::lock_guard<std::mutex> lock(mutex);
        failures[key] = reply;
    }
    // Returns only after the first listing was taken in, so the shown entries can be read at once.
    // EXPECT is used instead of ASSERT because ASSERT can only stand in functions returning void;
    // callers check the pointer themselves.
    CClassSpaceScene* open(int zoneId) {
        cocos2d::CCScene* scene = vqClassSpaceFeature().CreateClassSpaceScene(zoneId);
        EXPECT_NE(nullptr, scene);
        if (!scene)
            return nullptr;
        cocos2d::CCDirector::sharedDirector()->pushScene(scene);
        harness.step();
        auto* screen = dynamic_cast<CClassSpaceScene*>(scene->getUserObject());
        EXPECT_TRUE(screen && settled(screen));
        return screen;
    }
    // Every request answered and taken in: no waiting box, the class space not listing.
    bool settled(CClassSpaceScene* screen) {
        return harness.stepUntil([&] { return !screen->IsListing() && !dialogs.waitingShown; });
    }
    // A completed tap on the named control, as its touch reports it.
    void press(const char* name) {
        auto* control = dynamic_cast<CLCBase*>(named(name));
        // Ends only this helper, not the calling test.
        ASSERT_NE(nullptr, control) << name;
        click(control);
    }
    // Every screen above the class space closed and its requests answered.
    bool backTo(CClassSpaceScene* screen) {
        return harness.stepUntil([&] {
            return CEasyScene::GetCurrentScene() == screen && !screen->IsListing() && !dialogs.waitingShown;
        });
    }
    template <class Screen>
    Screen* running() {
        // One step lets a scene pushed or popped just before become the current one. The result is
        // null if another kind of screen is on top.
        harness.step();
        return dynamic_cast<Screen*>(CEasyScene::GetCurrentScene());
    }
    // Wrap the call in ASSERT_NO_FATAL_FAILURE where the test cannot go on without the screen.
    void push(CEasyScene* screen) {
        ASSERT_NE(nullptr, screen);
        cocos2d::CCDirector::sharedDirector()->pushScene(CEasyScene::SceneHolding(screen));
        harness.step();
    }
    void close(CClassSpaceScene* screen) {
        // The second condition ends the loop when no current screen is left, so a class space that
        // is no longer on the stack does not keep it popping forever.
        while (CEasyScene::GetCurrentScene() != screen && CEasyScene::GetCurrentScene()) {
            cocos2d::CCDirector::sharedDirector()->popScene();
            harness.step();
        }
        screen->Close();
        harness.steps(2);
    }
    // Values come in the order of the requests and repeats are kept, which lets a test count how
    // often a folder was asked for.
    std::vector<std::string> sentTo(const std::string& path, const std::string& field) {
        std::vector<std::string> values;
        for (const RecordedRequest& request : server.requestsTo(path))
            values.push_back(request.formValue(field));
        return values;
    }
    int indexOf(const std::vector<CClassSpaceFileInfo>& entries, const std::string& name) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].res_name == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The "classspace" text starts with a space because it is appended to the zone name: "Class
    // 602" becomes "Class 602 files".
    static constexpr const char* kTexts =
        R"json({"RscStrings":{"classspace":" files","labeltxt_common_student":"Pupil",
        "labeltxt_common_parent":"Parent","btntxt_choose":"Choose","classspace_btn_select_all":"All",
        "classspace_btn_notselect_all":"None"},
        "MsgStrings":{"msg_classspace_ids_refused":"Cannot: %s",
        "msg_classspace_add2download_refused":"Added, except: %s"}})json";

    bool manages = true;
    // The mutex, maps and counter stand before the server because members are destroyed in reverse
    // order: they must outlive the routes that use them.
    std::mutex mutex;
    std::map<std::string, std::string> listings;
    std::map<std::string, CannedReply> failures;
    int nextFolder = 700;
    FakeHttpServer server;
    RecordingSessionUser user;
    ScopedService<vqSessionUserServices> userRegistered{user};
    TestAppBase app;
};

}  // namespace vqtest
