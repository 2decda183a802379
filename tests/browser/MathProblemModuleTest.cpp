/*
 * Sends page messages to the MathProblem module through the web view manager and checks both ends:
 * what the math checker is asked, and what the page gets back. A judgement takes two steps. The
 * page's call hands a request to the checker and stays unanswered; a report offered later to the
 * top page is matched to it and becomes the answer under the call's callback name. The fixture
 * keeps the recorded requests for the whole test, while answers are taken out as they are read.
 */
#include "base/vqJson.h"
#include "browser/vqPageMathServices.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "browser/vqWebViews.h"
#include "testing/EngineHarness.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPage = "https://school.example.com/app/index.html";

// The math checker, recording what it was asked to judge.
class MathChecker : public vqPageMathServices {
public:
    bool StartMathEvaluation(const std::string& requestText) override {
        requests.push_back(requestText);
        return true;
    }
    std::vector<std::string> requests;
};

class MathProblemModule : public ::testing::Test {
protected:
    MathProblemModule() {
        app.trusted.origins = {"school.example.com"};
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
    }
    std::vector<std::string> received() { return platform.takeAnswers(context->GetBrowserId()); }
    // params is pasted in as raw JSON, method and callback as unescaped string contents, so
    // neither name may hold a quote.
    void call(const std::string& method, const std::string& params, const std::string& callback) {
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":"MathProblem","method":")" +
                                 method + R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        manager.Update();
    }
    bool report(const std::string& text) {
        return webViews.OfferResultToTopPage(3000, 0, 0, 0, text.c_str(), static_cast<int>(text.size()));
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingWebWindows platform;
    vqtest::RecordingWebPageApp app;
    MathChecker checker;
    // The registrations stand after the objects they point to and before webViews, so they are in
    // place while the web views live and end before those objects do.
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqtest::ScopedService<vqPageMathServices> checkerRegistration{&checker};
    vqWebViews webViews;
    vqWebViewManager& manager = webViews.GetManager();
    vqWebViewContext* context = nullptr;
};

TEST_F(MathProblemModule, AnExerciseIsJudgedByTheCheckerAndItsReportAnswersThePage) {
    for (const char* params : {R"({"image":""})", "{}"}) {
        call("judgeMathProblem", params, "j0");
        EXPECT_EQ(received(), (std::vector<std::string>{R"(j0 {"result":1,"msg":"invalid params"})"})) << params;
    }
    EXPECT_TRUE(checker.requests.empty());

    call("judgeMathProblem", R"({"image":"sheet.png"})", "j1");
    EXPECT_TRUE(received().empty());
    // The vendor field is not in the page's params: the module puts it in front of the image.
    EXPECT_EQ(checker.requests, (std::vector<std::string>{R"({"vendor":0,"image":"sheet.png"})"}));
    ASSERT_TRUE(report(R"({"code":0,"msg":"success","topics":[{"formula":"1+1=2","correct":true}]})"));
    EXPECT_EQ(received(),
              (std::vector<std::string>{R"(j1 {"code":0,"msg":"success","topics":[{"formula":"1+1=2","correct":true}]})"}));
    EXPECT_FALSE(report(R"({"code":0})")) << "a second report found a judgement waiting";

    call("judgeMathProblem", R"({"image":"sheet.png"})", "j2");
    // Text that does not parse still ends the judgement: the report is taken, and the page gets a
    // fixed error in its place.
    ASSERT_TRUE(report("not json"));
    EXPECT_EQ(received(), (std::vector<std::string>{R"(j2 {"code":1,"msg":"malformat json string"})"}));

    // A photo asked for after a judgement takes the math answer over.
    call("judgeMathProblem", R"({"image":"sheet.png"})", "j3");
    call("takeMathPhoto", "{}", "p1");
    EXPECT_FALSE(report(R"({"code":0})"));
    EXPECT_TRUE(received().empty());
}

}  // namespace
