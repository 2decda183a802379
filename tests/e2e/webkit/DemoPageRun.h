#pragma once

#include "base/vqJson.h"
#include "browser/vqWebViews.h"
#include "testing/EngineHarness.h"

#include <memory>
#include <string>

namespace vqtest {

// Opens a platform page in the browser and steps until the page reports `doneEvent`; its report, or null
// when the page could not be opened or never reported.
inline std::unique_ptr<vqJson> RunDemoPage(vqWebViews& webViews, EngineHarness& harness, const std::string& url,
                                           const char* doneEvent) {
    std::unique_ptr<vqJson> report;
    webViews.GetManager().GetPageEventListeners().Add(
        doneEvent, nullptr,
        [&report](cocos2d::CCObject*, int64_t, const char*, vqJson* params, const char*) {
            report.reset(params ? params->clone() : new vqJson());
        },
        false);
    vqWebPageRequest page;
    page.url = url;
    page.h5Mode = true;
    if (!GetWebViewServices().OpenWebPage(page) || !harness.stepUntil([&] { return report != nullptr; }))
        return nullptr;
    return report;
}

}  // namespace vqtest
