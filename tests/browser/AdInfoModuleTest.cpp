/*
 * Plays a web page that calls the "ADInfo" module and checks the texts it gets back. The module
 * passes the work to an ad service, here the PageAds fake, which keeps the answer function of each
 * bound view so that a test can deliver ads later. A call returns an empty string at once; the
 * service is asked and the page answered on the next frame, so the tests call nextFrame before
 * they look. Slots are named "zone_position", such as "12_3".
 */
#include "tests/browser/BridgePageFixture.h"
#include "ui/scene/vqAdServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Zones by place ("app_sub_page_position"): a zone 12 whose view at position 3 is a web-page ad view, and
// a zone 13 whose view is a picture. Bound views keep the page's answer and record clicks.
class PageAds : public vqAdServices {
public:
    struct View {
        int64_t browserId = 0;
        std::function<void(const std::string&)> toPage;
    };
    // Records the request before deciding, so refused places appear in asked as well. Zone 12
    // binds at any position, 13 is not for pages, and others have no slot. Binding a position
    // again replaces its browser and its answer function.
    PageSlot BindPageAdSlot(int appId, int subId, int page, int position, int64_t browserId,
                            std::function<void(const std::string&)> answer) override {
        asked.push_back(std::to_string(appId) + "_" + std::to_string(subId) + "_" + std::to_string(page) + "_" +
                        std::to_string(position));
        if (appId == 13)
            return PageSlot::NotForPages;
        if (appId != 12)
            return PageSlot::None;
        View& view = views[position];
        view.browserId = browserId;
        view.toPage = std::move(answer);
        // The page is told of success before this function returns. The call goes through
        // view.toPage because answer has been moved from.
        view.toPage(R"({"code":0,"msg":"success","object":"12_)" + std::to_string(position) + "\"}");
        return PageSlot::Bound;
    }
    // Closing works only for a bound position of zone 12 and only from the browser that bound it.
    bool ClosePageAdSlot(unsigned zoneId, unsigned index, int64_t browserId) override {
        auto it = views.find(static_cast<int>(index));
        if (zoneId != 12 || it == views.end() || it->second.browserId != browserId)
            return false;
        views.erase(it);
        return true;
    }
    bool ReportPageAdSlot(unsigned zoneId, unsigned index, int64_t browserId, const std::string& adId,
                          int type) override {
        auto it = views.find(static_cast<int>(index));
        if (zoneId != 12 || it == views.end() || it->second.browserId != browserId)
            return false;
        // Type 1 counts as a click; other types are accepted without being recorded.
        if (type == 1)
            clicks.push_back(adId);
        return true;
    }
    std::vector<std::string> asked;
    std::map<int, View> views;
    std::vector<std::string> clicks;
};

class AdInfoModule : public vqtest::BridgePageFixture {
protected:
    std::string ad(const std::string& method, const std::string& params, const std::string& callback) {
        return call("ADInfo", method, params, callback);
    }
    // Declared before its registration, so the fake is built first and destroyed last, and the
    // registered pointer stays valid throughout.
    PageAds ads;
    vqtest::ScopedService<vqAdServices> adsRegistration{&ads};
};

TEST_F(AdInfoModule, ABoundWebPageAdAnswersThePageWhenBoundAndForEachAd) {
    EXPECT_EQ(ad("createADObject", R"({"appid":12,"subid":1,"page":2})", "a1"), "");
    EXPECT_TRUE(ads.asked.empty());
    nextFrame();
    // The index was left out of the call, so the position defaults to 0.
    EXPECT_EQ(ads.asked, std::vector<std::string>{"12_1_2_0"});
    // The same callback answers again for each ad that arrives, so "a1" collects two texts.
    ads.views[0].toPage(R"({"code":0,"msg":"success","object":"12_0","adid":"ad7"})");
    EXPECT_EQ(answersTo("a1"), (std::vector<std::string>{R"({"code":0,"msg":"success","object":"12_0"})",
                                                          R"({"code":0,"msg":"success","object":"12_0","adid":"ad7"})"}));

    ad("reportADStatus", R"({"object":"12_0","adid":"ad7","type":2})", "r1");
    ad("reportADStatus", R"({"object":"12_0","adid":"ad7","type":1})", "r2");
    nextFrame();
    EXPECT_EQ(answersTo("r1"), std::vector<std::string>{R"({"code":0,"msg":"success"})"});
    EXPECT_EQ(ads.clicks, std::vector<std::string>{"ad7"});
}

// Code 2 means that the place has no slot, code 1 that the request cannot be used. The row with
// page -1 must be refused before the service is asked, because the fake ignores the page and would
// bind zone 12. None of the rows leaves a view bound, so the steps after the table start with no
// views.
TEST_F(AdInfoModule, PlacesWithoutAPageAdAndForeignOrUnreadableSlotsAreRefused) {
    const struct {
        const char* method;
        const char* params;
        const char* answer;
    } cases[] = {
        {"createADObject", R"({"appid":99,"index":1})", R"({"code":2,"msg":"no adslot!"})"},
        {"createADObject", R"({"appid":13})", R"({"code":1,"msg":"invalid params!"})"},
        {"createADObject", R"({"appid":12,"page":-1})", R"({"code":1,"msg":"invalid params!"})"},
        {"closeADObject", R"({"object":""})", R"({"code":1,"msg":"invalid params!"})"},
        {"closeADObject", R"({"object":"12_9"})", R"({"code":1,"msg":"invalid params!"})"},
        {"closeADObject", R"({"object":"12-3"})", R"({"code":1,"msg":"invalid params!"})"},
        {"closeADObject", R"({"object":"-12_3"})", R"({"code":1,"msg":"invalid params!"})"},
        {"closeADObject", "null", R"({"code":1,"msg":"invalid params!"})"},
        {"reportADStatus", R"({"object":"12_3x","type":1})", R"({"code":1,"msg":"invalid params!"})"},
    };
    for (const auto& c : cases) {
        ad(c.method, c.params, "x");
        nextFrame();
        // The rows share the callback "x", so the latest answer is the one that belongs to this
        // row.
        EXPECT_EQ(answersTo("x").back(), c.answer) << c.method << " " << c.params;
    }

    // A view bound to another web view is closed only from there.
    ad("createADObject", R"({"appid":12,"index":3})", "a1");
    nextFrame();
    // Changing the stored id makes the slot look as if another web view had bound it; restoring it
    // below lets the same request succeed.
    ads.views[3].browserId += 1000;
    ad("closeADObject", R"({"object":"12_3"})", "c1");
    nextFrame();
    EXPECT_EQ(answersTo("c1"), std::vector<std::string>{R"({"code":1,"msg":"invalid params!"})"});
    ads.views[3].browserId = context->GetBrowserId();
    ad("closeADObject", R"({"object":"12_3"})", "c2");
    nextFrame();
    EXPECT_EQ(answersTo("c2"), std::vector<std::string>{R"({"code":0,"msg":"success"})"});
    EXPECT_TRUE(ads.views.empty());
}

TEST_F(AdInfoModule, AnAdForAPageThatClosedIsDropped) {
    ad("createADObject", R"({"appid":12})", "a1");
    nextFrame();
    // The id is taken while the context still exists, since the checks after closing need it.
    const int64_t id = context->GetBrowserId();
    const size_t before = texts().size();
    manager.CloseWebView(id);
    nextFrame();
    // The fake still holds the answer function after the page is gone. Calling it must neither
    // crash nor add a text for the closed browser.
    ads.views[0].toPage(R"({"code":0,"adid":"ad8"})");
    EXPECT_EQ(windows.windows[id].pageTexts.size(), before);
}

}  // namespace
