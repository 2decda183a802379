#pragma once

#include "browser/vqBrowserHelper.h"
#include "runtime/CPlatformInterface.h"

namespace vqtest {

// The platform's web-window operations as thin wrappers over the browser objects, until the platform
// layer has its own.
class BrowserWindowsPlatform : public CPlatformInterface {
public:
    int64_t CreateWebWindow(const std::string& url, const std::string& options) override {
        return vqBrowserHelper::Get().CreateWebWindow(url, options);
    }
    bool CloseWebWindow(int64_t id) override { return vqBrowserHelper::Get().CloseWebWindow(id); }
    bool ShowWebWindow(int64_t id) override { return vqBrowserHelper::Get().ShowWebWindow(id); }
    bool HideWebWindow(int64_t id) override { return vqBrowserHelper::Get().HideWebWindow(id); }
    int64_t GetVisibleWebWindow() override { return vqBrowserHelper::Get().GetVisibleWebWindow(); }
    bool CallPageScript(int64_t id, const std::string& text) override {
        return vqBrowserHelper::Get().CallPageScript(id, text);
    }
    bool AnswerWebPermission(int64_t id, int requestId, bool allow) override {
        return vqBrowserHelper::Get().AnswerWebPermission(id, requestId, allow);
    }
    bool NotifyBrowserApp() override { return vqBrowserHelper::Get().NotifyBrowserApp(); }
};

}  // namespace vqtest
