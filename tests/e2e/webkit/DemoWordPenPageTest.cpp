#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "browser/bridge/vqAppJsCallDigitalPenInfo.h"
#include "browser/vqWebViews.h"
#include "tests/e2e/DemoSessionFixture.h"
#include "tests/e2e/webkit/DemoPageRun.h"
#include "testing/BrowserWindowsPlatform.h"
#include "testing/VirtualDisplay.h"
#include "vendor/pen/PenSimulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The platform's practice page, shown by the real browser library, looks a word up in the platform's
// store through the speech module, drives the (simulated) digital pen and receives its stroke, and
// calls the math, shop and synthesizer modules, all through the signed-in client.
class DemoWordPenPage : public vqtest::DemoPlatformSession {
protected:
    ~DemoWordPenPage() override { ReleaseAppJsCallDigitalPenInfo(); }

    vqtest::BrowserWindowsPlatform windows;
    vqtest::ScopedService<CPlatformInterface> windowsRegistration{&windows};
    vqWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration{&webViews};
};

TEST_F(DemoWordPenPage, APupilsPageTranslatesAWordAndReceivesThePensStroke) {
    std::string why;
    if (!vqtest::VirtualDisplay::ensure(&why))
        GTEST_SKIP() << why;
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    ASSERT_TRUE(vendor::pen::SetSimulatorScript(
        R"({"events":[{"code":10,"penserial":"P-1","capacity":77},)"
        R"({"code":3,"penserial":"P-1","pageserial":"page-1","x":120,"y":340,"force":60}]})"));
    ASSERT_TRUE(signIn("pupil03", "pupil123"));
    std::unique_ptr<vqJson> answers =
        vqtest::RunDemoPage(webViews, harness, platform.baseUrl() + "/webapps/wordpen/index.html", "demo_wordpen_done");
    ASSERT_NE(answers, nullptr);

    EXPECT_EQ(answers->getChildInt("word", "code", -1), 0);
    EXPECT_STREQ(answers->getObjectPath("word", "data", false)->getString("cn", ""), "苹果");
    EXPECT_EQ(answers->getChildInt("init", "code", -1), 0);
    EXPECT_STREQ(answers->getObject("status", false)->getString("msg", ""), "method unknow!");
    EXPECT_STREQ(answers->getObject("judge", false)->getString("msg", ""), "invalid params");
    EXPECT_EQ(answers->getChildInt("settings", "code", -1), 0);
    // This platform has no shop: the sign-in answers as on Windows.
    EXPECT_EQ(answers->getChildInt("shop", "result", -1), 2);
    // The pen's data arrives as the texts the pen posted: its opening, its battery and the stroke point.
    std::vector<vqJsonNode*>* pen = answers->getArray("pen");
    ASSERT_NE(pen, nullptr);
    std::string stroke;
    for (vqJsonNode* node : *pen) {
        vqJson event;
        ASSERT_TRUE(event.parse(node->getObject()->getString("data", "")));
        if (event.getInt("code", -1) == 3)
            stroke = std::to_string(event.getInt("x", 0)) + "," + std::to_string(event.getInt("y", 0)) + " " +
                     event.getString("pageserial", "");
    }
    EXPECT_EQ(stroke, "120,340 page-1");
    const vendor::pen::SimulatorRecord record = vendor::pen::GetSimulatorRecord();
    EXPECT_EQ(record.openingData, R"({"CompanyType":1})");
    webViews.CloseWebView(0);
}

}  // namespace
