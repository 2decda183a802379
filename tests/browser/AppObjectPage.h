#pragma once

#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "testing/RecordingWebWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

// A trusted page of school.example.com in a web view of the registry, calling theAppObject. Made after the
// test registered its platform and application fakes.
class AppObjectPage {
public:
    static constexpr const char* kPage = "https://school.example.com/app/index.html";

    explicit AppObjectPage(RecordingWebWindows& windows) : m_windows(windows) {
        EXPECT_TRUE(vqRegisterModuleClasses());
        open(0);
    }

    void open(int appId) {
        context = manager.OpenWebView(appId, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
    }

    // The page calls the method; the answer's params as text, "" when the page got no answer in the frame.
    std::string call(const std::string& method, const std::string& params = "{}") {
        const int64_t id = context->GetBrowserId();
        m_windows.windows[id].pageTexts.clear();
        const std::string text =
            R"({"type":1,"callback":"c1","module":"theAppObject","method":")" + method + R"(","params":)" + params + "}";
        manager.OnPageText(id, kPage, text.c_str());
        manager.Update();
        const std::vector<std::string>& texts = m_windows.windows[id].pageTexts;
        if (texts.empty())
            return std::string();
        const size_t at = texts[0].find("\"params\":");
        return at == std::string::npos ? texts[0] : texts[0].substr(at + 9, texts[0].size() - at - 10);
    }

    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;

private:
    RecordingWebWindows& m_windows;
};

}  // namespace vqtest
