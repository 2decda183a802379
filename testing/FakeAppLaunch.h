#pragma once

#include "runtime/vqAppLaunchServices.h"
#include "testing/ScopedService.h"

#include <map>
#include <string>
#include <vector>

namespace vqtest {

// The running program as a test sets it: its own scheme, the package ids of installed apps' schemes and the
// launch text; the replies to the launching program are recorded ("code:text") and answered by
// launcherWaits.
class FakeAppLaunch : public vqAppLaunchServices {
public:
    std::string GetOwnAppScheme() override { return ownScheme; }
    std::string GetPackageIdOfApp(const std::string& appName) override {
        auto found = packageIds.find(appName);
        return found == packageIds.end() ? std::string() : found->second;
    }
    std::string GetLaunchText() override { return launchText; }
    void ClearLaunchText() override { launchText.clear(); }
    bool ReplyToLaunchingProgram(int code, const std::string& text) override {
        replies.push_back(std::to_string(code) + ":" + text);
        return launcherWaits;
    }

    std::string ownScheme = "vqshell";
    std::map<std::string, std::string> packageIds;  // by app scheme
    std::string launchText;
    bool launcherWaits = false;
    std::vector<std::string> replies;

private:
    ScopedService<vqAppLaunchServices> registration_{this};
};

}  // namespace vqtest
