#include "browser/modules/vqExportJSModules.h"
#include "browser/vqWebViewContext.h"
#include "browser/vqWebViewManager.h"
#include "features/homework/outline/vqQuestionBankFeature.h"
#include "features/homework/outline/vqTikuOutline.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeQuestionBankService.h"
#include "testing/RecordingWebPageApp.h"
#include "testing/RecordingWebWindows.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kPage = "https://school.example.com/app/index.html";

// An allow-listed page asks the question bank through the real bridge; the provider's outlines fetch from
// the loopback question bank with the signed-in client.
class QuestionBankBridge : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // A fatal failure inside a helper ends only the helper; the wrapper makes SetUp stop too,
        // before anything is built on a failed sign-in.
        ASSERT_NO_FATAL_FAILURE(startSignedIn(app, server, vqtest::SessionUser::pupil(2001)));
        windowsRegistration = std::make_unique<vqtest::ScopedService<CPlatformInterface>>(&windows);
        pageAppRegistration = std::make_unique<vqtest::ScopedAppServices>(&pageApp);
        ASSERT_TRUE(vqRegisterModuleClasses());
        pageApp.trusted.origins = {"school.example.com"};
        manager = std::make_unique<vqWebViewManager>();
        context = manager->OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager->OnPageText(context->GetBrowserId(), nullptr,
                            R"({"type":5,"url":"https://school.example.com/app"})");
        // The id is kept apart from context, so the test can go on using it after CloseWebView
        // without touching that pointer.
        browserId = context->GetBrowserId();
    }
    void TearDown() override {
        // The reverse of SetUp: the manager was created with both registrations in force and is
        // destroyed while they still are.
        manager.reset();
        pageAppRegistration.reset();
        windowsRegistration.reset();
    }
    void ask(const std::string& params, const std::string& callback) {
        // The params are pasted in as raw JSON and must be a valid value, while the callback is
        // put in quotes. Its name comes back in the reply, and that is how answered() tells one
        // query's answer from another's.
        const std::string text = R"({"type":1,"callback":")" + callback +
                                 R"(","module":"theAppObject","method":"getTikuOutline","params":)" + params +
                                 "}";
        manager->OnPageText(browserId, kPage, text.c_str());
        manager->Update();
    }
    std::vector<std::string>& texts() { return windows.windows[browserId].pageTexts; }
    bool answered(const std::string& callback) {
        for (const std::string& text : texts()) {
            if (text.find(R"("callback":")" + callback + "\"") != std::string::npos)
                return true;
        }
        return false;
    }

    // The order of these members matters: bank refers to server and featureRegistration to
    // feature, so each must be constructed after, and destroyed before, what it refers to.
    vqtest::FakeHttpServer server;
    vqtest::FakeQuestionBankService bank{server};
    vqtest::TestAppBase app;
    vqQuestionBankFeature feature;
    vqtest::ScopedService<vqQuestionBankServices> featureRegistration{&feature};
    vqtest::RecordingWebWindows windows;
    vqtest::RecordingWebPageApp pageApp;
    std::unique_ptr<vqtest::ScopedService<CPlatformInterface>> windowsRegistration;
    std::unique_ptr<vqtest::ScopedAppServices> pageAppRegistration;
    std::unique_ptr<vqWebViewManager> manager;
    vqWebViewContext* context = nullptr;
    int64_t browserId = 0;
};

TEST_F(QuestionBankBridge, APageGetsTheStagesAndAPageClosedMeanwhileGetsNothing) {
    ask(R"({"appid":7})", "t1");
    // The condition also calls the manager's Update, so the manager is driven along with the
    // harness while the reply is awaited.
    ASSERT_TRUE(harness.stepUntil([&] {
        manager->Update();
        return answered("t1");
    }));
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_NE(texts()[0].find(R"("name":"Primary")"), std::string::npos) << texts()[0];
    EXPECT_NE(texts()[0].find(R"("code":0)"), std::string::npos) << texts()[0];

    // The stage's subjects need a request; the page goes before its reply.
    bank.holdReplies(true);
    ask(R"({"appid":7,"stage":2})", "t2");
    manager->Update();
    // The stages took the first request, so the second is the one for subjects. Waiting for it
    // makes sure the page closes with the request under way, not before it was sent.
    ASSERT_TRUE(server.waitForRequests(2));
    manager->CloseWebView(browserId);
    bank.holdReplies(false);
    server.release();
    vqTikuOutline* outline = feature.FindOutline(7);
    ASSERT_NE(outline, nullptr);
    // No pending query means this one ran to its end, so the silence checked below isn't just a
    // reply still to come. The extra steps give a late text time to show up.
    ASSERT_TRUE(harness.stepUntil([&] { return outline->PendingQueries() == 0; })) << "the query answered";
    harness.steps(3);
    EXPECT_EQ(texts().size(), 1u) << "nothing reached the closed page";
}

}  // namespace
