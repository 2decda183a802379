/*
 * Plays a page that calls the vqTaobao module, with a scripted platform standing in for the shop.
 * A call goes in as JSON text, the manager's update runs it, and the answers recorded for the
 * window are taken out and compared. The platform's return number picks the path: 0 or a negative
 * number is answered at once, while a positive one is kept as a request id until a shop result
 * with that id is offered.
 */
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
#include <vector>

namespace {

constexpr const char* kPage = "https://school.example.com/app/index.html";

// The platform's shop: its answers to the calls as scripted, 0 (done) as on Windows by default.
class ShopPlatform : public vqtest::RecordingWebWindows {
public:
    int ShopLogin() override { return next(); }
    int ShopLogout() override { return next(); }
    // The trade is noted before the scripted result is taken, so a trade that the platform refuses
    // is listed too.
    int ShopOpenTrade(const std::string& trade) override {
        trades.push_back(trade);
        return next();
    }
    // Results are used up in order, one per shop call. With {7, 8} the first call gets 7, the
    // second 8 and later ones 0.
    int next() {
        if (results.empty())
            return 0;
        const int result = results.front();
        results.erase(results.begin());
        return result;
    }
    std::vector<int> results;
    std::vector<std::string> trades;
};

class TaobaoModule : public ::testing::Test {
protected:
    TaobaoModule() {
        app.trusted.origins = {"school.example.com"};
        context = manager.OpenWebView(0, kPage, nullptr, true, true, 0, true, false, 0, 0);
        manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/a"})");
    }
    // The params text is pasted in as it stands, so it must be valid JSON, while method and
    // callback are put in quotes. An empty list means that the call has not been answered yet.
    std::vector<std::string> call(const std::string& method, const std::string& params, const std::string& callback) {
        const std::string text = R"({"type":1,"callback":")" + callback + R"(","module":"vqTaobao","method":")" +
                                 method + R"(","params":)" + params + "}";
        manager.OnPageText(context->GetBrowserId(), kPage, text.c_str());
        manager.Update();
        return platform.takeAnswers(context->GetBrowserId());
    }
    bool shopResult(int id, const std::string& data) {
        return webViews.OfferResultToTopPage(6002, id, 0, 0, data.c_str(), static_cast<int>(data.size()));
    }

    // Members are built in this order and destroyed in reverse: the platform and app exist before
    // they are registered, and the web views go first, while both services are still registered.
    vqtest::EngineHarness harness;
    ShopPlatform platform;
    vqtest::RecordingWebPageApp app;
    vqtest::ScopedService<CPlatformInterface> platformRegistration{&platform};
    vqtest::ScopedAppServices appRegistration{&app};
    vqWebViews webViews;
    vqWebViewManager& manager = webViews.GetManager();
    vqWebViewContext* context = nullptr;
};

TEST_F(TaobaoModule, ShopCallsAnswerAsOnWindowsWhenThePlatformHasNoShop) {
    struct Case {
        const char* method;
        const char* params;
        const char* callback;
        const char* answer;
    };
    const Case cases[] = {
        {"login", "{}", "s1", R"(s1 {"result":2,"msg":"inner error!"})"},
        {"logout", "{}", "s1", R"(s1 {"result":2,"msg":"inner error!"})"},
        {"openTrade", R"({"url":"https://shop.example.com/t/1"})", "s1", R"(s1 {"result":0,"msg":"success"})"},
        {"openTrade", "{}", "s1", R"(s1 {"code":1,"msg":"invalid params!"})"},
        {"openTrade", R"({"url":""})", "s1", R"(s1 {"code":1,"msg":"invalid params!"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(call(c.method, c.params, c.callback), (std::vector<std::string>{c.answer})) << c.method << c.params;
    // Without a callback there is nobody to answer, and nothing is asked of the platform.
    platform.results = {5};
    // The scripted 5 would have been erased by next(), so its presence shows that the platform was
    // not called.
    EXPECT_TRUE(call("login", "{}", "").empty());
    EXPECT_EQ(platform.results.size(), 1u);
    platform.results.clear();
    // Of the three openTrade rows only the one with a non-empty url got as far as the platform.
    EXPECT_EQ(platform.trades, (std::vector<std::string>{"https://shop.example.com/t/1"}));
    platform.results = {-3};
    EXPECT_EQ(call("openTrade", R"({"url":"u"})", "s2"), (std::vector<std::string>{R"(s2 {"result":2,"msg":"inner error!"})"}));
}

TEST_F(TaobaoModule, AShopResultAnswersTheCallWithItsOwnRequestId) {
    platform.results = {7, 8};
    EXPECT_TRUE(call("login", "{}", "first").empty());
    EXPECT_TRUE(call("logout", "{}", "second").empty());
    // No call waits under 9, so the result is refused and both calls keep waiting.
    EXPECT_FALSE(shopResult(9, "x"));
    // The results come in the opposite order to the calls, so matching by order would answer the
    // wrong callback. JSON data is passed on as a string, which is why its quotes are escaped in
    // the answer.
    ASSERT_TRUE(shopResult(8, R"({"nick":"pupil"})"));
    EXPECT_EQ(platform.takeAnswers(context->GetBrowserId()),
              (std::vector<std::string>{R"(second {"code":0,"msg":"success","data":"{\"nick\":\"pupil\"}"})"}));
    // An id is good for one result: 8 was used up by the answer above, while 7 still waits.
    EXPECT_FALSE(shopResult(8, "again"));
    ASSERT_TRUE(shopResult(7, "done"));
    EXPECT_EQ(platform.takeAnswers(context->GetBrowserId()),
              (std::vector<std::string>{R"(first {"code":0,"msg":"success","data":"done"})"}));
}

}  // namespace
