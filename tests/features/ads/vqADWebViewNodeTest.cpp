/*
 * Plays a web page that asks for ads through the bridge, with the real ad services behind it. A
 * page call goes to the ADInfo module, which binds a view of a web zone to that page's browser;
 * the view then sends its ads back under the callback name of the create call. The object name
 * given to the page carries the zone id and the node id, and later reports and closes are matched
 * by it. The tests follow such a view from its creation to each way it can end.
 */
#include "base/vqJson.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADWebViewNode.h"
#include "features/ads/vqAdsServiceProvider.h"
#include "tests/browser/BridgePageFixture.h"
#include "ui/scene/vqAdServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The real ad services behind the page's AD module, with a web zone 12 at app 12, sub 1, page 2 and a
// native zone 13 at app 13.
class AdWebView : public vqtest::BridgePageFixture {
protected:
    // The configuration is applied directly, without a request. The key 0012010200 stands for app
    // 12, sub 1, page 2 and position 0, and the create call below names the first three.
    AdWebView() {
        vqJson config;
        EXPECT_TRUE(config.parse(R"({"data":[{"ZoneID":12,"ZoneKey":"0012010200","ZoneType":1,"ShowType":8,)"
                                 R"("SlotType":2,"Width":640,"Height":200,"ImageWidth":0,"SmallImageWidth":200,)"
                                 R"("ImageHeight":100,"ShowadFlag":1,"ADFlagName":"AD","Priority":3,"providers":[)"
                                 R"({"ProviderType":0,"ProviderID":3,"ApiQueryUrl":"/ad/q"}]},)"
                                 R"({"ZoneID":13,"ZoneKey":"0013010200","providers":[)"
                                 R"({"ProviderType":0,"ProviderID":3,"ApiQueryUrl":"/ad/q"}]}]})"));
        EXPECT_TRUE(ads.system().applyConfig(&config));
    }
    // The frame after the call lets the answer reach the page, so answersTo can be read right
    // afterwards.
    std::string ad(const std::string& method, const std::string& params, const std::string& callback) {
        const std::string answer = call("ADInfo", method, params, callback);
        nextFrame();
        return answer;
    }
    // Creates zone 12's view for the page; its name as the page got it.
    std::string create(const std::string& callback = "a1") {
        // A refused create carries no object, so the helper returns an empty name for it, just as
        // it does when no answer came.
        ad("createADObject", R"({"appid":12,"subid":1,"page":2})", callback);
        const std::vector<std::string> answers = answersTo(callback);
        if (answers.empty())
            return "";
        vqJson bound;
        bound.parse(answers.front().c_str());
        return bound.getString("object", "");
    }
    // Null means that the zone or the view is gone, which the tests use to see that a view has
    // ended. The id is the part of the name after the underscore, so 12_7 looks up view 7 in zone
    // 12.
    AD::vqADWebViewNode* node(const std::string& name) {
        AD::vqADSlot* slot = ads.system().findSlotByZoneID(12);
        const int id = std::atoi(name.substr(name.find('_') + 1).c_str());
        return slot ? dynamic_cast<AD::vqADWebViewNode*>(slot->findView(id)) : nullptr;
    }
    // The zone's provider answered the node with this ad.
    AD::vqADViewItemInfo* answer(AD::vqADWebViewNode* view, const char* adId) {
        auto* item = new AD::vqADViewItemInfo(12, view->nodeId(), 3);
        item->adId = adId;
        item->mainImage = "https://127.0.0.1/a.png";
        item->content = "Camp";
        // Each event is noted as ad id and type, so a show of ad7 reads ad7:2 and a click ad7:1.
        item->setEventHandler([this](AD::vqADViewItemInfo* shown, int type) {
            events.push_back(shown->adId + ":" + std::to_string(type));
        });
        // The cycle is opened before the item is added, and the result is set before the node is
        // told of it.
        view->startQuery(0, 0, 0);
        view->appendItem(item);
        item->result = 0;
        view->onItemResult(item);
        // After this the view's reference is what keeps the item, so the returned pointer is
        // borrowed.
        item->release();
        return item;
    }

    // Declared before its registration, so the service is taken out of the registry before it is
    // destroyed.
    vqAdsServiceProvider ads;
    vqtest::ScopedService<vqAdServices> adsRegistration{&ads};
    std::vector<std::string> events;
};

TEST_F(AdWebView, APageReceivesItsZonesAdAndReportsItsClick) {
    const std::string name = create();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.rfind("12_", 0), 0u);
    EXPECT_EQ(answersTo("a1"), std::vector<std::string>{R"({"code":0,"msg":"success","object":")" + name + "\"}"});
    AD::vqADWebViewNode* view = node(name);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), nullptr) << "never drawn";

    answer(view, "ad7");
    // The ad arrives as a second message under the create call's callback, which therefore stays
    // in use as long as the view is bound.
    ASSERT_EQ(answersTo("a1").size(), 2u);
    // The whole text is compared, so the order of the members counts too. The imageWidth of 200
    // comes from SmallImageWidth because the zone gives ImageWidth as 0.
    EXPECT_EQ(answersTo("a1")[1], R"({"code":0,"msg":"success","object":")" + name +
                                      R"(","adid":"ad7","slotType":2,"showType":8,"transparent":false,)"
                                      R"("stretch":false,"width":640,"height":200,"imageWidth":200,)"
                                      R"("imageHeight":100,"showadFlag":1,"adFlagName":"AD","priority":3,)"
                                      R"("mainImage":"https://127.0.0.1/a.png","middleImage":"","lastImage":"",)"
                                      R"("backvideoImage":"","logo":"","title":"","content":"Camp"})");
    EXPECT_EQ(events, std::vector<std::string>{"ad7:2"}) << "the show is counted";

    // The first report names another ad and the third an unknown type. Both are answered with
    // success like the good one, but they add no event.
    ad("reportADStatus", R"({"object":")" + name + R"(","adid":"ad6","type":1})", "r1");
    ad("reportADStatus", R"({"object":")" + name + R"(","adid":"ad7","type":1})", "r2");
    ad("reportADStatus", R"({"object":")" + name + R"(","adid":"ad7","type":99})", "r3");
    for (const char* callback : {"r1", "r2", "r3"})
        EXPECT_EQ(answersTo(callback), std::vector<std::string>{R"({"code":0,"msg":"success"})"}) << callback;
    EXPECT_EQ(events, (std::vector<std::string>{"ad7:2", "ad7:1"}));
}

TEST_F(AdWebView, AClosedViewSendsNothingMoreAndIsFreed) {
    const std::string name = create();
    AD::vqADWebViewNode* view = node(name);
    ASSERT_NE(view, nullptr);
    // The extra reference keeps the node alive past the close, so that an ad arriving late can be
    // tried on it.
    view->retain();
    ad("closeADObject", R"({"object":")" + name + R"("})", "c1");
    EXPECT_EQ(answersTo("c1"), std::vector<std::string>{R"({"code":0,"msg":"success"})"});
    EXPECT_FALSE(view->isBound());
    answer(view, "ad8");
    EXPECT_EQ(answersTo("a1").size(), 1u) << "no message after the close";
    view->release();
    // The view is looked up a frame after the last reference was dropped; by then its zone no
    // longer lists it, and a second close is refused.
    harness.step();
    EXPECT_EQ(node(name), nullptr);
    ad("closeADObject", R"({"object":")" + name + R"("})", "c2");
    EXPECT_EQ(answersTo("c2"), std::vector<std::string>{R"({"code":1,"msg":"invalid params!"})"});
}

// A page that navigates away or whose window closes never says "close".
TEST_F(AdWebView, AViewEndsWhenItsPageLeavesItsOriginOrItsWindowCloses) {
    const std::string first = create("a1");
    ASSERT_NE(node(first), nullptr);
    // Two of the half-second waits used below pass without harm while the page stays on its
    // origin.
    harness.advance(1);
    ASSERT_NE(node(first), nullptr) << "its page is still there";
    // This message tells the manager that the page now has an address on another origin. No close
    // call follows, so the view has to find out by itself within half a second.
    manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://other.example.net/x"})");
    harness.advance(0.5f);
    EXPECT_EQ(node(first), nullptr);

    // The page returns to its first origin, so that the next create is accepted again.
    manager.OnPageText(context->GetBrowserId(), nullptr, R"({"type":5,"url":"https://school.example.com/app"})");
    const std::string second = create("a2");
    ASSERT_NE(node(second), nullptr);
    manager.CloseWebView(context->GetBrowserId());
    // The window is closed, so the pointer is cleared to keep anything later from using it.
    context = nullptr;
    harness.advance(0.5f);
    EXPECT_EQ(node(second), nullptr);
}

TEST_F(AdWebView, ClearingTheAdSystemEndsItsWebViews) {
    const std::string name = create();
    ASSERT_NE(node(name), nullptr);
    ads.Clear();
    harness.step();
    EXPECT_EQ(ads.system().findSlotByZoneID(12), nullptr);
    // The count is still the one from the create: clearing sends the page no message.
    EXPECT_EQ(answersTo("a1").size(), 1u);
}

TEST_F(AdWebView, OnlyAWebZoneIsBoundAndOnlyToItsOwnWebView) {
    // Zone 13 exists but is native, which gives code 1; no zone belongs to app 14, which gives
    // code 2.
    ad("createADObject", R"({"appid":13,"subid":1,"page":2})", "n1");
    EXPECT_EQ(answersTo("n1"), std::vector<std::string>{R"({"code":1,"msg":"invalid params!"})"});
    ad("createADObject", R"({"appid":14,"subid":1,"page":2})", "n2");
    EXPECT_EQ(answersTo("n2"), std::vector<std::string>{R"({"code":2,"msg":"no adslot!"})"});

    const std::string name = create();
    AD::vqADWebViewNode* view = node(name);
    ASSERT_NE(view, nullptr);
    answer(view, "ad7");
    const std::string zone = name.substr(0, name.find('_'));
    const std::string index = name.substr(name.find('_') + 1);
    // The names differ from the real one by the next index, by the native zone, by the largest
    // 32-bit number and by a number too long for 64 bits. None may be cut or wrapped into a valid
    // id.
    const std::string others[] = {zone + "_" + std::to_string(std::stoi(index) + 1), "13_" + index,
                                  zone + "_4294967295", zone + "_99999999999999999999"};
    for (const std::string& object : others) {
        // Each name gets its own callback, so an answer cannot be mistaken for that of another
        // try.
        ad("reportADStatus", R"({"object":")" + object + R"(","adid":"ad7","type":1})", "x" + object);
        EXPECT_EQ(answersTo("x" + object), std::vector<std::string>{R"({"code":1,"msg":"invalid params!"})"})
            << object;
    }
    // Zone and node are right here and the browser id is not: a view obeys the browser it was made
    // for.
    EXPECT_FALSE(ads.ReportPageAdSlot(12, view->nodeId(), context->GetBrowserId() + 1, "ad7", 1));
    EXPECT_FALSE(ads.ClosePageAdSlot(12, view->nodeId(), context->GetBrowserId() + 1));
    EXPECT_EQ(events, std::vector<std::string>{"ad7:2"});
    // The refused close must not have unbound the view.
    EXPECT_TRUE(view->isBound());
}

}  // namespace
