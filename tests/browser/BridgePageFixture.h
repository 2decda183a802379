#pragma once

#include "browser/bridge/vqAppJsCallObject.h"
#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vqtest {

// One allow-listed page whose calls go through the real bridge and modules; the answers it receives are
// read back as the texts of their "params". Platform: the recording web windows, or a test's own kind.
template <class Platform = RecordingWebWindows>
class BridgePageFixtureOf : public ::testing::Test {
protected:
    static constexpr const char* kPage = "https://school.example.com/app/index.html";

    BridgePageFixtureOf() {
        EXPECT_TRUE(vqRegisterModuleClasses());
        app.trusted.origins = {"school.example.com"};
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/app"})");
    }

    // Sends the call; the answer sent during the call's own frame, "" when none.
    std::string call(const std::string& module, const std::string& method, const std::string& params,
                     const std::string& callback = "c1") {
        const size_t before = texts().size();
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":")" + module +
                                 R"(","method":")" + method + R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        manager.Update();
        return texts().size() > before ? paramsOf(texts()[before]) : std::string();
    }

    // Every answer the page received under the callback id, oldest first.
    std::vector<std::string> answersTo(const std::string& callback) {
        std::vector<std::string> found;
        for (const std::string& text : texts()) {
            if (text.find(R"("callback":")" + callback + "\"") != std::string::npos)
                found.push_back(paramsOf(text));
        }
        return found;
    }

    // One frame of the registry: the delayed calls queued before it run.
    void nextFrame() { manager.Update(); }

    std::vector<std::string>& texts() { return windows.windows[context->GetBrowserId()].pageTexts; }

    static std::string paramsOf(const std::string& text) {
        const size_t at = text.find("\"params\":");
        return at == std::string::npos ? text : text.substr(at + 9, text.size() - at - 10);
    }

    EngineHarness harness;
    Platform windows;
    RecordingWebPageApp app;
    ScopedService<CPlatformInterface> windowsRegistration{&windows};
    ScopedAppServices appRegistration{&app};
    vqWebViewManager manager;
    vqWebViewContext* context = nullptr;
};

using BridgePageFixture = BridgePageFixtureOf<>;

}  // namespace vqtest
