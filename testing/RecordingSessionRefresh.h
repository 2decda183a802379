/*
 * Gathers the calls of three service interfaces in one list, so a test can check their order
 * across the interfaces as well as within each. The calls only leave a text and start no work, so
 * no reply follows unless the test delivers it.
 */
#pragma once

#include "app/public/vqSessionDataServices.h"
#include "app/public/vqShellServices.h"
#include "base/vqHttpResponse.h"
#include "runtime/vqWebViewServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for what a login refreshes (the shell's app list and counters, the session's data stores and
// the web pages): records what they are asked, by name. Register it for all three.
class RecordingSessionRefresh : public vqShellServices, public vqSessionDataServices, public vqWebViewServices {
public:
    // Only the first flag shows in the text; the second is ignored.
    void ReadAppList(bool full, bool) override { calls.push_back(full ? "app list full" : "app list"); }
    void RequestAppGroups() override { calls.push_back("app groups"); }
    void LoadUserAssets() override { calls.push_back("assets"); }
    void OnAssetReply(int status, vqHttpResponse*) override {
        // Only the status is kept, so 200 gives "asset reply 200" whatever the response holds.
        calls.push_back("asset reply " + std::to_string(status));
    }
    void RequestGiftCount() override { calls.push_back("gift count"); }
    void RequestSignInReward() override { calls.push_back("sign-in reward"); }
    void RequestSignInInfo() override { calls.push_back("sign-in info"); }
    void OnNewMsgCountReply(int status, vqHttpResponse*) override {
        calls.push_back("message count reply " + std::to_string(status));
    }
    void LoadCourseInfo() override { calls.push_back("course info"); }
    void AddPageEventListener(const char* eventName) override {
        // The event name must not be null, as it is appended to a string.
        calls.push_back(std::string("listen ") + eventName);
    }
    void ReadZoneList() override { calls.push_back("zone list"); }
    void ReadFriendList() override { calls.push_back("friend list"); }
    void RequestMetaPolicy() override { calls.push_back("meta policy"); }
    void RequestUserPolicy() override { calls.push_back("user policy"); }
    void ReleaseSchoolRecord() override { calls.push_back("release school record"); }

    // Compares whole texts: after a full read alone, has("app list") is false and has("app list
    // full") is true. It tells neither how often nor when a call came.
    bool has(const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    std::vector<std::string> calls;
};

}  // namespace vqtest
