/*
 * Feeds server switch texts to vqClientSwitches and checks what reaches the settings, the user's
 * app rules, the web views and the host's callbacks. The host is made of lambdas over fixture
 * members, so each effect lands in a variable a test can read. The apply helper stands in for the
 * arrival of a reply; event 1050 closes every one, after 1051 for changed app rules and 1069 for
 * commerce. State carries over from one reply to the next within a test, which several checks
 * depend on.
 */
#include "app/switches/vqClientSwitches.h"

#include "app/session/vqSessionState.h"
#include "base/vqJson.h"
#include "runtime/CGlobalEvent.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class SwitchesTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = std::make_unique<vqJson>();
        vqClientSwitchHost host;
        host.settings = [this] { return settings.get(); };
        host.saveSettings = [this] { ++saves; };
        host.appSwitches = [this] { return &apps; };
        host.programVersion = [this] { return version; };
        host.setPageActivityInterval = [this](int seconds) { activityInterval = seconds; };
        host.setNameCacheAge = [this](int64_t seconds) { nameCacheAge = seconds; };
        host.launchAdvertising = [this](bool on) { launchAd.push_back(on); };
        host.requestMessageCount = [this] { ++messageCounts; };
        // Turned into text during the call, so the test keeps no pointer to the members it was
        // handed.
        host.mergeAdInfo = [this](vqJson* members) {
            std::string text;
            members->toString(&text);
            merged.push_back(text);
        };
        switches = new vqClientSwitches(host);
        for (int id : {1050, 1051, 1069})
            CGlobalEvent::AddListener(id, 0, switches, (SEL_GlobalEventHandler)(&SwitchesTest::Recorder::on), nullptr);
        recorder = this;
    }
    void TearDown() override {
        // The listeners are registered on switches, so they have to go before it is released.
        CGlobalEvent::RemoveListenersOf(switches);
        switches->release();
        recorder = nullptr;
    }
    // Events are cleared for each reply, while launchAd, merged and the other records keep growing
    // over a test.
    void apply(const std::string& ext, int result = 0) {
        events.clear();
        switches->OnAppExtInfo(result, nullptr, ext.c_str());
    }
    // Records the events on behalf of the fixture.
    struct Recorder : cocos2d::CCObject {
        void on(int id, void*, void*, void*) { recorder->events.push_back(id); }
    };

    static inline SwitchesTest* recorder = nullptr;
    std::unique_ptr<vqJson> settings;
    vqAppSwitches apps;
    int version = 300;
    int saves = 0;
    int activityInterval = 0;
    int64_t nameCacheAge = 0;
    std::vector<bool> launchAd;
    int messageCounts = 0;
    std::vector<std::string> merged;
    std::vector<int> events;
    vqClientSwitches* switches = nullptr;
};

TEST_F(SwitchesTest, NumbersAreClampedAndAbsentOnesKeepOrReset) {
    // Row one: a cache age of 60 is raised to 600, the long video cut from 1000 to 600, the short
    // one raised from 1 to 10, and the interval from 5 to 100. Row two hits the opposite video
    // limits: 20 becomes 60 and 99 becomes 60. Row three leaves both video lengths out, and they
    // return to 180 and 15 instead of keeping the previous 60.
    struct Case {
        const char* ext;
        int64_t nameCacheAge;
        int longVideo;
        int shortVideo;
        int activity;
    } cases[] = {
        {"{\"maxcachedelay\":60,\"longvideo_duration\":1000,\"shortvideo_duration\":1,\"maxanalysisdelay\":5}", 600,
         600, 10, 100},
        {"{\"maxcachedelay\":0,\"longvideo_duration\":20,\"shortvideo_duration\":99}", 0, 60, 60, 0},
        {"{\"maxcachedelay\":7200,\"maxanalysisdelay\":300}", 7200, 180, 15, 300},
    };
    for (const Case& c : cases) {
        // Cleared so that a value from the previous row cannot pass for this one's.
        nameCacheAge = 0;
        activityInterval = 0;
        apply(std::string("{\"AppExtInfo\":") + c.ext + "}");
        EXPECT_EQ(nameCacheAge, c.nameCacheAge) << c.ext;
        EXPECT_EQ(switches->LongVideoSeconds(), c.longVideo) << c.ext;
        EXPECT_EQ(switches->ShortVideoSeconds(), c.shortVideo) << c.ext;
        EXPECT_EQ(activityInterval, c.activity) << c.ext;
        EXPECT_EQ(events, std::vector<int>{1050}) << c.ext;
    }
    // One message count is requested per reply, three in all.
    EXPECT_EQ(messageCounts, 3);
}

TEST_F(SwitchesTest, AppRulesChangeTheUsersAppsAndAnnounceIt) {
    vqtest::RecordingWebViews webViews;
    // Declared after webViews, so the registration ends before the object it points to is
    // destroyed.
    vqtest::ScopedService<vqWebViewServices> webViewsRegistration(&webViews);
    apps.bannedAppIds = {4};
    apply("{\"AppExtInfo\":{\"banList\":[]}}");
    EXPECT_EQ(apps.bannedAppIds, std::vector<int>{4}) << "an empty list keeps the old one";
    EXPECT_EQ(events, std::vector<int>{1050});

    // An enablefeeapp of 0 is stored the other way round, as banfeeapp 1. The new ban list, the
    // paid app ban and the payment switch together fire a single 1051.
    apply("{\"AppExtInfo\":{\"banList\":[5,6],\"enablefeeapp\":0,\"enablepay\":0,\"cacheapplist\":[7]}}");
    EXPECT_EQ(apps.bannedAppIds, (std::vector<int>{5, 6}));
    EXPECT_TRUE(apps.paidAppsBanned);
    EXPECT_FALSE(apps.paymentsEnabled);
    EXPECT_EQ(settings->getInt("banfeeapp", -1), 1);
    EXPECT_EQ(events, (std::vector<int>{1051, 1050}));
    EXPECT_EQ(switches->CachedAppIds(), std::vector<int>{7});
    EXPECT_EQ(webViews.preloadedApps, std::vector<int>{7}) << "the listed web apps are preloaded";

    // The next reply does not mention enablepay, yet payments come back on through the local 1. In
    // the same reply enablefeeapp is 0 again, but paid apps are no longer banned.
    settings->setInt("enablepay", 1);
    apply("{\"AppExtInfo\":{\"enablefeeapp\":0,\"enablefunccommerce\":2}}");
    EXPECT_TRUE(apps.paymentsEnabled) << "the local setting wins";
    EXPECT_FALSE(apps.paidAppsBanned);
    EXPECT_TRUE(switches->IsCommerceEnabled());
    EXPECT_EQ(events, (std::vector<int>{1051, 1069, 1050}));
}

TEST_F(SwitchesTest, UpdatesAdvertisingAndTheAdvertInformation) {
    version = 9999;
    apply("{\"AppExtInfo\":{\"enableLaunchAD\":1,\"applyNewAD\":0}}");
    EXPECT_FALSE(switches->IsUpdateOffered()) << "the default range ends before 9999";
    EXPECT_EQ(launchAd, std::vector<bool>{true});
    EXPECT_EQ(settings->getInt("enableLaunchAD", -1), 1);
    EXPECT_EQ(settings->getInt("enableNewAD", -1), 0);
    version = 300;
    // The lower bound is inclusive: version 300 is offered the update with a minimum of 300.
    apply("{\"AppExtInfo\":{\"updateminversion\":300}}");
    EXPECT_TRUE(switches->IsUpdateOffered());
    // The second reply had no enableLaunchAD, which the host hears as false; it does not keep the
    // earlier true.
    EXPECT_EQ(launchAd, (std::vector<bool>{true, false}));

    apply("{\"AdExtInfo\":{\"k\":1}}");
    EXPECT_EQ(merged, std::vector<std::string>{"{\"k\":1}"}) << "without AppExtInfo";
    EXPECT_EQ(events, std::vector<int>{1050});
    apply("", -1);
    EXPECT_EQ(events, std::vector<int>{1050}) << "a failed read still announces";
}

TEST_F(SwitchesTest, SettingsAccessorsAndAppTexts) {
    EXPECT_FALSE(switches->IsInternalMode());
    settings->setChildInt("setting", "internal", 1);
    EXPECT_TRUE(switches->IsInternalMode());
    // A null id is stored as an empty text, so the setting exists and the "(none)" default is not
    // returned.
    switches->SetDefault3tpId(nullptr);
    EXPECT_STREQ(settings->getString("default3tpID", "(none)"), "");
    switches->SetDefault3tpId("wx");
    EXPECT_STREQ(settings->getString("default3tpID", ""), "wx");
    EXPECT_EQ(saves, 0) << "saved with the settings later";
    // Names are compared without regard to case, so both entries mean the same text and the first
    // one wins.
    switches->SetAppTexts({{"Title", "first"}, {"title", "second"}});
    EXPECT_EQ(switches->GetAppText("TITLE"), "first");
    EXPECT_EQ(switches->GetAppText("other"), "");
}

}  // namespace
