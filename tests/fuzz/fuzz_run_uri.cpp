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
#include <string>
#include <vector>

namespace {

constexpr const char* kToken = "fuzz-tok-3q9";
constexpr const char* kOtherToken = "fuzz-tok-7w2";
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

// What one routing of a text handed to the targets that must never see the token.
struct Targets {
    std::vector<std::string> clipboard;
    std::vector<std::string> programs;
};

// The token reached a target when the target holds it in the run under the token but not in the same run
// under another token: a text that spells the token itself, or has the router join its pieces by taking
// out its macros and marker in whatever order, spells it under both.
bool Leaks(const std::vector<std::string>& underToken, const std::vector<std::string>& underOther) {
    for (size_t i = 0; i < underToken.size(); ++i) {
        if (underToken[i].find(kToken) != std::string::npos &&
            (i >= underOther.size() || underOther[i].find(kToken) == std::string::npos))
            return true;
    }
    return false;
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Each text meets a fresh platform, which starts programs as readily as it opens pages and files.
Targets Route(Client* client, const std::string& text, vqUriOrigin origin, const char* token) {
    client->platform = vqtest::RecordingPlatform();
    client->platform.launchesApps = true;
    client->pages.pages.clear();
    client->app.GetLoginUserInfo()->m_strLoginToken = token;
    client->app.RunURIFrom(text.c_str(), origin);
    return {client->platform.clipboard, client->platform.launchedApps};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Client* client = new Client();
    if (size == 0)
        return 0;
    const auto origin = static_cast<vqUriOrigin>(data[0] % (static_cast<int>(vqUriOrigin::Banner) + 1));
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Targets underOther = Route(client, text, origin, kOtherToken);
    const Targets underToken = Route(client, text, origin, kToken);
    if (Leaks(underToken.clipboard, underOther.clipboard))
        std::abort();
    // The platform's own callers may hand the token to the programs they start.
    if (!isOutside(origin))
        return 0;
    if (Leaks(underToken.programs, underOther.programs))
        std::abort();
    const vqtest::RecordingPlatform& platform = client->platform;
    if (!platform.browserUrls.empty())
        std::abort();
    for (const std::string& opened : platform.shellOpened)
        if (startsWith(opened, "file:") || startsWith(opened, "FILE:"))
            std::abort();
    if (origin == vqUriOrigin::Message && !platform.launchedApps.empty())
        std::abort();
    return 0;
}
