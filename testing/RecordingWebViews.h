#pragma once

#include "runtime/vqWebViewServices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vqtest {

// Stands in for the web views: records the ids it is asked to close (0: every one), the launch commands it
// opens and the results handed to waiting pages.
class RecordingWebViews : public vqWebViewServices {
public:
    struct WaitResult {
        int64_t pageId;
        int code;
        std::string text;
    };
    void CloseWebView(int64_t id) override { closed.push_back(id); }
    bool OpenWebView(const char* launchCommand) override {
        opened.emplace_back(launchCommand);
        return true;
    }
    void SendWaitResult(int64_t pageId, int code, const char* text) override {
        results.push_back({pageId, code, text});
    }
    std::vector<int64_t> closed;
    std::vector<std::string> opened;
    std::vector<WaitResult> results;
};

}  // namespace vqtest
