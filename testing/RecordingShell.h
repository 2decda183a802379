/*
 * Turns each request to the shell into a list entry or a higher counter, and answers from fields
 * the test sets beforehand. Requests made through different methods mostly go to separate lists,
 * so the order between them is not kept. Launching the teach tool also captures a global
 * parameter, because its value at that moment is part of what the caller passes.
 */
#pragma once

#include "app/public/vqShellServices.h"
#include "engine/core/CCScene.h"
#include "runtime/vqGlobalParams.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the shell: records what the launch modes ask of it, and the waiting scenes and logins
// the classroom modes ask for, and the groups and friend requests announced.
class RecordingShell : public vqShellServices {
public:
    bool RunURI(const char* uri) override {
        // The address is recorded even when runsUris makes the answer false. It must not be null,
        // since a string is built from it.
        uris.emplace_back(uri);
        return runsUris;
    }
    bool RunURIFrom(const char* uri, vqUriOrigin origin) override {
        // Origins line up with uris only if every address came this way: after a plain RunURI and
        // then one call here, uriOrigins[0] belongs to uris[1].
        uriOrigins.push_back(origin);
        return RunURI(uri);
    }
    // Recorded as "kind text".
    void PostImNotice(const char* kind, const char* text) override {
        imNotices.push_back(std::string(kind) + " " + text);
    }
    bool OpenPartnerVideo(const char* url) override {
        partnerVideos.emplace_back(url);
        return true;
    }
    bool LaunchTeachTool() override {
        ++teachTools;
        // Read during the call, since the parameter may be changed or removed afterwards; an unset
        // one is kept as an empty text.
        itemUriAtTeachTool = GetGlobalParam("special_item_uri")
                                 ? static_cast<const char*>(GetGlobalParam("special_item_uri"))
                                 : "";
        return teachToolOpens;
    }
    // The records come in ascending id order, the order of the map, and the pointers still belong
    // to the test.
    std::vector<CAppInfo*> GetAppInfos() override {
        std::vector<CAppInfo*> records;
        for (const auto& [id, record] : apps)
            records.push_back(record);
        return records;
    }
    CAppInfo* FindAppInfo(int appId) override {
        auto found = apps.find(appId);
        return found == apps.end() ? nullptr : found->second;
    }
    // Recorded as "target zone|user group tag".
    bool SendGroupNotify(int target, bool isZone, int groupId, int tag) override {
        // Target 12 as a zone, group 5 and tag 3 give "12 zone 5 3"; for a user the middle word is
        // "user".
        groupNotices.push_back(std::to_string(target) + (isZone ? " zone " : " user ") +
                               std::to_string(groupId) + " " + std::to_string(tag));
        return true;
    }
    std::vector<vqFriendNotice> GetFriendNotices() override { return receivedFriendNotices; }
    // Recorded as "target begId user tag message".
    bool SendFriendNotify(int target, int begId, int userId, int tag, const char* message) override {
        // A null message is recorded like an empty one, and the text then ends in a space: "7 0 42
        // 1 ".
        friendNotices.push_back(std::to_string(target) + " " + std::to_string(begId) + " " +
                                std::to_string(userId) + " " + std::to_string(tag) + " " +
                                (message ? message : ""));
        return true;
    }
    bool ShowHomePage() override {
        ++homePages;
        return true;
    }
    // These four calls only count, so a test can see how often each came but not in which order.
    void PrepareShellData() override { ++prepared; }
    void OpenSessionConnections() override { ++opened; }
    void CloseSessionConnections() override { ++closed; }
    void ResetShellSession() override { ++resets; }
    cocos2d::CCScene* CreateWaitingScene(int launchType) override {
        // Each call makes a new plain scene, and the launch type is kept only in this list.
        created.push_back(launchType);
        return cocos2d::CCScene::create();
    }
    bool StartLogin(cocos2d::CCScene* scene, const vqLaunchLogin& login) override {
        // A null scene marks the running test as failed but does not stop it, so the login is
        // still recorded and accepted.
        EXPECT_NE(scene, nullptr);
        logins.push_back(login);
        return true;
    }
    // Kept apart from first logins, and the scene is not checked here.
    void LoginAgain(cocos2d::CCScene*, const vqLaunchLogin& login) override { loginsAgain.push_back(login); }
    void OnLoginDone(cocos2d::CCScene*) override { ++loginsDone; }
    bool IsUpdateRequired() override { return updateRequired; }
    std::string GetInstallUrl() override { return installUrl; }
    void CheckAppUpdate(int seconds) override { updateChecks.push_back(seconds); }
    int GetNewestVersion() override { return newestVersion; }
    int GetMomentsCount() override { return momentsCount; }
    int GetNewVersionCount() override { return newVersionCount; }

    // The user's app records by id; the test keeps them alive.
    std::map<int, CAppInfo*> apps;
    bool updateRequired = false;
    std::string installUrl;
    std::vector<int> updateChecks;
    int newestVersion = 0;
    int momentsCount = 0;
    int newVersionCount = 0;
    std::vector<std::string> uris;
    std::vector<std::string> imNotices;
    std::vector<std::string> groupNotices;
    std::vector<std::string> friendNotices;
    // The friend notices the messaging connection brought in.
    std::vector<vqFriendNotice> receivedFriendNotices;
    // The origin of each URI given with one.
    std::vector<vqUriOrigin> uriOrigins;
    bool runsUris = true;
    std::vector<std::string> partnerVideos;
    int teachTools = 0;
    // What LaunchTeachTool answers.
    bool teachToolOpens = true;
    std::string itemUriAtTeachTool;
    int homePages = 0;
    int prepared = 0;
    int opened = 0;
    int closed = 0;
    int resets = 0;
    std::vector<int> created;
    std::vector<vqLaunchLogin> logins;
    std::vector<vqLaunchLogin> loginsAgain;
    int loginsDone = 0;
};

}  // namespace vqtest
