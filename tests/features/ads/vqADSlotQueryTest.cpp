/*
 * Follows a zone's view from asking its providers to showing an ad, and on to the records and
 * trace requests that the show and a tap cause. zone() builds and applies a configuration,
 * createView() on the returned slot starts the asking, and the tests step the engine until the
 * loopback server or the view shows the awaited result. Provider A answers with status 500, so the
 * fallback to B is part of nearly all of these runs. The server's request counts grow through a
 * whole test, so repeated cases compare differences.
 */
#include "base/vqJson.h"
#include "engine/core/CCScene.h"
#include "features/ads/vqADProviderInfo.h"
#include "features/ads/vqADSlot.h"
#include "features/ads/vqADSlotStatistics.h"
#include "features/ads/vqADSystem.h"
#include "features/ads/vqADViewItemInfo.h"
#include "features/ads/vqADViewNode.h"
#include "testing/FakeHttpServer.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"
#include "ui/widgets/base/CLCLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A signed-in pupil's zones asking three providers: A fails, B and C have an ad.
class AdZoneQuery : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // launch() is a helper with fatal assertions of its own; this wrapper stops SetUp() too
        // when one of them fails. Signing in comes after the launch.
        ASSERT_NO_FATAL_FAILURE(launch(app, api, settings()));
        signIn(app, vqtest::SessionUser::pupil(2002, "Ben Pupil"));
        api.on("POST", "/ad/a", vqtest::jsonReply("{}", 500));
        api.on("POST", "/ad/b", vqtest::jsonReply(R"({"data":[{"ID":"ad-b","MainImage":"images/add.png"}]})"));
        api.on("POST", "/ad/c", vqtest::jsonReply(R"({"data":[{"ID":"ad-c","MainImage":"images/add.png"}]})"));
        scene = runScene();
        parent = CLCLayout::create();
        parent->InitWithSize(cocos2d::CCSize(300, 200), cocos2d::CCPointZero, cocos2d::ccc3(0, 0, 0));
        scene->addChild(parent);
    }
    void TearDown() override { system->release(); }
    // The networks' trace hosts of these tests are loopback ones.
    virtual std::string settings() const { return R"({"setting":{"ads.allowPrivateHosts":true}})"; }

    // The zone of id 12 with the given members and the three providers in the order A, B, C.
    AD::vqADSlot* zone(const std::string& members, unsigned zoneId = 12) {
        vqJson config;
        const std::string text = R"({"data":[{"ZoneID":)" + std::to_string(zoneId) + R"(,"ZoneKey":"0011000000",)" + members +
                                 R"("providers":[{"ProviderType":0,"ProviderID":1,"OrderID":1,"ApiQueryUrl":"/ad/a"},)"
                                 R"({"ProviderType":0,"ProviderID":2,"OrderID":2,"ApiQueryUrl":"/ad/b"},)"
                                 R"({"ProviderType":0,"ProviderID":3,"OrderID":3,"ApiQueryUrl":"/ad/c"}]}]})";
        EXPECT_TRUE(config.parse(text.c_str())) << text;
        system->clear();
        EXPECT_TRUE(system->applyConfig(&config));
        return system->findSlotByZoneID(zoneId);
    }
    size_t asked(const char* path) const { return api.requestsTo(path).size(); }
    // True once the item at this index exists and has its result, be it an ad or a failure.
    // Checking the size first keeps a not yet asked provider from being read out of range.
    static bool ended(AD::vqADViewNode* view, size_t index) {
        return view->items().size() > index && view->items()[index]->result != AD::vqADViewItemInfo::kPending;
    }

    vqtest::FakeHttpServer api;
    vqtest::TestAppBase app;
    AD::vqADSystem* system = new AD::vqADSystem();
    cocos2d::CCScene* scene = nullptr;
    CLCLayout* parent = nullptr;  // the scene's
};

TEST_F(AdZoneQuery, AsksAllAtOnceOneAfterAnotherOrOnlyTheFirst) {
    // With type 0 all three are asked, and B's ad is shown although C has one too. With type 1 A's
    // failure leads on to B, whose ad leaves C unasked. With type 2 A alone is asked, so its
    // failure leaves nothing to show.
    struct Case {
        const char* members;
        size_t askedA, askedB, askedC;
        const char* shown;  // "" for none
    } cases[] = {
        {R"("QueryADType":0,"Timeout":60000,)", 1, 1, 1, "ad-b"},
        {R"("QueryADType":1,"Timeout":1,)", 1, 1, 0, "ad-b"},
        {R"("QueryADType":2,)", 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        // Counts from earlier cases remain on the server, so these starting values are subtracted
        // below.
        const size_t a = asked("/ad/a"), b = asked("/ad/b"), cc = asked("/ad/c");
        AD::vqADViewNode* view = zone(c.members)->createView(parent);
        ASSERT_NE(view, nullptr) << c.members;
        if (*c.shown) {
            ASSERT_TRUE(harness.stepUntil([&] { return view->shownItem() != nullptr; })) << c.members;
            EXPECT_EQ(view->shownItem()->adId, c.shown) << c.members;
        } else {
            ASSERT_TRUE(harness.stepUntil([&] { return ended(view, 0); })) << c.members;
            EXPECT_TRUE(harness.mayRest()) << c.members;
            EXPECT_EQ(view->shownItem(), nullptr) << c.members;
        }
        // B's ad may show before C's request has reached the server, so the count is awaited
        // before it is compared.
        if (c.askedC) {
            ASSERT_TRUE(harness.stepUntil([&] { return asked("/ad/c") == cc + 1; })) << c.members;
        }
        EXPECT_EQ(asked("/ad/a") - a, c.askedA) << c.members;
        EXPECT_EQ(asked("/ad/b") - b, c.askedB) << c.members;
        EXPECT_EQ(asked("/ad/c") - cc, c.askedC) << c.members;
        // The next case puts its view into the same parent, so this one is taken out first.
        view->removeFromParent();
    }
}

TEST_F(AdZoneQuery, AZoneThatSwitchesOnClicksAsksAgainWhenItsAdIsTapped) {
    AD::vqADViewNode* view = zone(R"("QueryADType":1,"AutoSwitchType":2,)")->createView(parent);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->shownItem() != nullptr; }));
    const size_t before = asked("/ad/a");
    // This is the middle of the 300 by 200 parent, which the ad's view covers.
    harness.tap(cocos2d::CCPoint(150, 100));
    ASSERT_TRUE(harness.stepUntil([&] { return asked("/ad/a") == before + 1; })) << "a new cycle from the first";
    ASSERT_TRUE(harness.stepUntil([&] { return ended(view, 1); }));
    EXPECT_EQ(view->shownItem()->adId, "ad-b");
}

// Today's shows and clicks raise an entry's order value; a provider shown often moves behind the others.
TEST_F(AdZoneQuery, ShowsAndClicksOfTodayMoveAProviderBehind) {
    // The order value is 100 for each full step of shows or clicks. With 25 shows at a step of 10
    // and 1 click at a step of 1 it is (2 + 1) * 100 = 300; 9 shows make no full step and give 0.
    // Clicks or shows without a configured step add nothing.
    struct Case {
        const char* members;
        int shows, clicks;
        int64_t value;
    } cases[] = {
        {R"("view_changepriority":10,)", 25, 0, 200},
        {R"("click_changepriority":1,)", 25, 3, 300},
        {R"("click_changepriority":1,"view_changepriority":10,)", 25, 1, 300},
        {R"("view_changepriority":10,)", 9, 4, 0},
        {"", 25, 3, 0},
    };
    auto statistics = std::make_shared<AD::vqADSlotStatistics>();
    unsigned zoneId = 20;
    for (const Case& c : cases) {
        // The statistics object is shared by the cases, so each takes a new zone id, from 21 on,
        // to start without counts.
        AD::vqADSlot* slot = zone(c.members, ++zoneId);
        statistics->add(zoneId, 1, c.shows, c.clicks);
        slot->setStatistics(statistics);
        // The statistics must be set before sorting, which works with the order values. B and C
        // have no counts, so a value above 0 puts B in front, while at 0 the configured order
        // stays.
        slot->sortProviders();
        AD::vqADProviderInfo* first = slot->findProvider(1);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->orderValue(), c.value) << c.members;
        EXPECT_EQ(slot->providers().front()->providerId(), c.value > 0 ? 2 : 1) << c.members;
    }
}

// Returns the first field of that name. A missing field reads as empty, which then fails the
// caller's parse or comparison.
std::string Field(const vqtest::RecordedRequest& request, const std::string& name) {
    for (const auto& [key, value] : request.form) {
        if (key == name)
            return value;
    }
    return "";
}

// Each answer, the show and the click go to the ad server as records of the ad.
TEST_F(AdZoneQuery, AnswersTheShowAndTheClickAreRecordedOnTheAdServer) {
    api.on("POST", AD::vqADViewItemInfo::kRecordPath, vqtest::jsonReply(R"({"result":0})"));
    AD::vqADViewNode* view = zone(R"("QueryADType":1,)")->createView(parent);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->shownItem() != nullptr; }));
    harness.tap(cocos2d::CCPoint(150, 100));
    // The four are A's failure and B's answer, show and click.
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(AD::vqADViewItemInfo::kRecordPath).size() == 4; }));
    std::vector<std::string> seen;
    for (const vqtest::RecordedRequest& record : api.requestsTo(AD::vqADViewItemInfo::kRecordPath)) {
        vqJson param;
        ASSERT_TRUE(param.parse(Field(record, "param").c_str())) << Field(record, "param");
        EXPECT_EQ(Field(record, "zoneid"), "12");
        const std::string provider = Field(record, "providerid");
        EXPECT_EQ(std::string(param.getString("signid", "")).size(), provider == "2" ? 32u : 0u)
            << "only an answered ad has its creative's digest";
        // A delivered no ad, so its record carries a made-up id; the comparison takes its first
        // five characters, the fixed prefix.
        const std::string adId = provider == "1" ? Field(record, "ad_id").substr(0, 5) : Field(record, "ad_id");
        // Each entry reads provider:type:result:ad. The types are 0 for an answer, 1 for a show
        // and 2 for a click, and -1 is the default when a field is absent. So "1:0:500:vqad_" is
        // A's answer with status 500.
        seen.push_back(provider + ":" + std::to_string(param.getInt("type", -1)) + ":" +
                       std::to_string(param.getInt("result", -1)) + ":" + adId);
    }
    // Under load the records may arrive in any order.
    std::sort(seen.begin(), seen.end());
    const std::vector<std::string> expected = {"1:0:500:vqad_", "2:0:0:ad-b", "2:1:-1:ad-b", "2:2:-1:ad-b"};
    EXPECT_EQ(seen, expected) << "A's failure, B's answer, show and click";
}

TEST(AdRecordDelay, IsTheAnswersDelayHeldBetweenItsBounds) {
    // Start, end and expected delay: 2234 - 1000 = 1234 is kept and 25000 is cut to 10000. An end
    // before the start gives 500, but equal times give 0, not 500.
    const int64_t cases[][3] = {{1000, 2234, 1234}, {5000, 4000, 500}, {0, 25000, 10000}, {7, 7, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(AD::vqADViewItemInfo::RecordedDelay(c[0], c[1]), c[2]) << c[0] << " to " << c[1];
}

// The networks' trace addresses go to their own hosts, without the platform's session.
TEST_F(AdZoneQuery, TheShowAndClickTracesAreAskedOfTheirHostsWithoutTheSession) {
    vqtest::FakeHttpServer network;
    network.on("GET", "/t/show", vqtest::jsonReply("{}"));
    network.on("GET", "/t/click", vqtest::jsonReply("{}"));
    // This takes the place of the reply set in SetUp(). Of the three show addresses, the relative
    // one and the ftp one must be dropped.
    api.on("POST", "/ad/b",
           vqtest::jsonReply(R"({"data":[{"ID":"ad-b","MainImage":"images/add.png","ShowTraceUrl":[")" +
                             network.baseUrl() + R"(/t/show?s=1","/t/relative","ftp://127.0.0.1/t"],)"
                             R"("ClickTraceUrl":[")" + network.baseUrl() + R"(/t/click"]}]})"));
    AD::vqADViewNode* view = zone(R"("QueryADType":1,)")->createView(parent);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->shownItem() != nullptr; }));
    EXPECT_EQ(view->shownItem()->showTraces.size(), 1u) << "only web addresses are kept";
    ASSERT_TRUE(harness.stepUntil([&] { return network.requestsTo("/t/show").size() == 1; }));
    // The click's trace must wait for the tap, even though the ad already shows.
    EXPECT_TRUE(network.requestsTo("/t/click").empty());
    harness.tap(cocos2d::CCPoint(150, 100));
    ASSERT_TRUE(harness.stepUntil([&] { return network.requestsTo("/t/click").size() == 1; }));
    // A pupil is signed in during the test, so a session exists that could have been sent along.
    for (const char* path : {"/t/show", "/t/click"}) {
        const vqtest::RecordedRequest trace = network.requestsTo(path).front();
        EXPECT_TRUE(trace.cookies.empty()) << path;
        EXPECT_FALSE(trace.hasHeader("Authorization")) << path;
    }
    EXPECT_EQ(network.requestsTo("/t/show").front().query, "s=1");
    // A relative address must not be resolved against the ad server either.
    EXPECT_TRUE(api.requestsTo("/t/relative").empty());
}


// Without the setting, a trace address on the machine's own networks is not asked.
class AdZoneQueryOnAUsersMachine : public AdZoneQuery {
protected:
    // Without the permission, the same kind of loopback address that the parent fixture's tests
    // reach is refused.
    std::string settings() const override { return "{}"; }
};

TEST_F(AdZoneQueryOnAUsersMachine, ATraceToAPrivateAddressIsNotAsked) {
    vqtest::FakeHttpServer network;
    network.on("GET", "/t/show", vqtest::jsonReply("{}"));
    api.on("POST", "/ad/b",
           vqtest::jsonReply(R"({"data":[{"ID":"ad-b","MainImage":"images/add.png","ShowTraceUrl":[")" +
                             network.baseUrl() + R"(/t/show"]}]})"));
    // With no tap, three records are due: A's failure, B's answer and B's show. The last of them
    // is the sign to look for the trace.
    api.on("POST", AD::vqADViewItemInfo::kRecordPath, vqtest::jsonReply(R"({"result":0})"));
    AD::vqADViewNode* view = zone(R"("QueryADType":1,)")->createView(parent);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(harness.stepUntil([&] { return view->shownItem() != nullptr; }));
    // The show's record is sent with its trace: once it is in, the trace had its turn.
    ASSERT_TRUE(harness.stepUntil([&] { return api.requestsTo(AD::vqADViewItemInfo::kRecordPath).size() >= 3; }));
    EXPECT_TRUE(harness.mayRest());
    EXPECT_TRUE(network.requestsTo("/t/show").empty());
}

}  // namespace
