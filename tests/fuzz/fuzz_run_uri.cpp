// URIs reach the client from pages, messages, banners, the scanner and the launching program: whatever the
// text and its origin, routing it ends, the token reaches no target outside the platform, and text from
// outside opens no local file, no outside opener and (from a message) no program. Every platform, page and
// dialog call is recorded instead of performed.
#include "app/shell/AppDelegate.h"
#include "testing/StudentShellApp.h"
#include "app/public/CUserLoginInfo.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqServiceSlot.h"
#include "runtime/vqWebViewServices.h"
#include "testing/RecordingPlatform.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kToken = "fuzz-tok-3q9";
constexpr const char* kUserName = "ann";
constexpr int kUserId = 42;

class RecordingPages : public vqWebViewServices {
public:
    bool OpenWebPage(const vqWebPageRequest& request) override {
        pages.push_back(request.url);
        return true;
    }
    std::vector<std::string> pages;
};

struct Client {
    Client() {
        vqServiceSlot<CPlatformInterface>::set(&platform);
        vqServiceSlot<vqWebViewServices>::set(&pages);
        vqServiceSlot<vqDialogServices>::set(&dialogs);
        if (!cocos2d::CCDirector::sharedDirector()->getRunningScene())
            cocos2d::CCDirector::sharedDirector()->runWithScene(cocos2d::CCScene::create());
        auto* user = new CUserLoginInfo();
        user->m_nUserID = kUserId;
        user->m_strLoginName = kUserName;
        user->m_strLoginToken = kToken;
        app.SetLoginUserInfo(user);
    }
    vqtest::RecordingPlatform platform;
    RecordingPages pages;
    vqDialogServices dialogs;
    vqtest::StudentShellApp app;
};

bool isOutside(vqUriOrigin origin) {
    return origin == vqUriOrigin::WebPage || origin == vqUriOrigin::Message || origin == vqUriOrigin::Banner ||
           origin == vqUriOrigin::Scanner;
}

// The router matches its macros and marker in any case.
size_t findIgnoringCase(const std::string& text, const char* part) {
    const size_t length = std::strlen(part);
    for (size_t at = 0; at + length <= text.size(); ++at)
        if (strncasecmp(text.c_str() + at, part, length) == 0)
            return at;
    return std::string::npos;
}

// What the router puts in place of its web-view marker and its macros for this client: the token macro is
// empty for text from outside, the nickname and the device id are empty here.
std::vector<std::pair<std::string, std::string>> routerReplacements(int deviceKind) {
    return {{"&%WebInView%", ""},     {"%token%", ""},
            {"%nickname%", ""},       {"%deviceid%", ""},
            {"%username%", kUserName}, {"%userid%", std::to_string(kUserId)},
            {"%devicetype%", std::to_string(deviceKind)}};
}

// The text as the router may join it: every marker and macro replaced, in any order, until none is left.
// The replacements hold no '%', so this ends.
std::string routerJoined(std::string text, int deviceKind) {
    const auto replacements = routerReplacements(deviceKind);
    for (bool replaced = true; replaced;) {
        replaced = false;
        for (const auto& [macro, value] : replacements) {
            const size_t at = findIgnoringCase(text, macro.c_str());
            if (at != std::string::npos) {
                text.replace(at, macro.size(), value);
                replaced = true;
            }
        }
    }
    return text;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client* client = new Client();
    if (size == 0)
        return 0;
    const auto origin = static_cast<vqUriOrigin>(data[0] % (static_cast<int>(vqUriOrigin::Banner) + 1));
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Each text meets a fresh platform, which starts programs as readily as it opens pages and files.
    client->platform = vqtest::RecordingPlatform();
    client->platform.launchesApps = true;
    client->pages.pages.clear();
    client->app.RunURIFrom(text.c_str(), origin);
    // A text that names the token itself proves nothing about leaks, also when what the router takes out or
    // fills in joins it.
    const bool tokenGiven = text.find(kToken) != std::string::npos ||
                            routerJoined(text, client->app.GetDeviceKind()).find(kToken) != std::string::npos;
    const vqtest::RecordingPlatform& platform = client->platform;
    for (const std::string& copied : platform.clipboard)
        if (!tokenGiven && copied.find(kToken) != std::string::npos)
            std::abort();
    if (!isOutside(origin))
        return 0;
    if (!platform.browserUrls.empty())
        std::abort();
    for (const std::string& opened : platform.shellOpened)
        if (startsWith(opened, "file:") || startsWith(opened, "FILE:"))
            std::abort();
    for (const std::string& program : platform.launchedApps) {
        if (origin == vqUriOrigin::Message)
            std::abort();
        if (!tokenGiven && program.find(kToken) != std::string::npos)
            std::abort();
    }
    return 0;
}
