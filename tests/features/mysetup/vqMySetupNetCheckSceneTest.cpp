/*
 * Runs the network check page against a fake network and reads its progress back from the rows of
 * its list. The fixture signs a pupil in, replaces the UI clock with a settable number and hands
 * the page its targets between creation and push. Each test then steps frames until the last row
 * shows that the run has ended, or taps the page while it is open. One atomic flag decides whether
 * echoes answer. The page must be popped before the clock source and the background thread are
 * taken away.
 */
#include "features/mysetup/network/vqMySetupNetCheckScene.h"

#include "features/media/public/ConnectivityLog.h"
#include "features/media/public/SimplePingWrapper.h"
#include "features/media/public/vqConnectivityProbes.h"
#include "features/mysetup/network/vqMySetupNetSettingScene.h"
#include "runtime/CBackgroundThread.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/mysetup/MySetupPageFixture.h"
#include "ui/common/vqUiClock.h"
#include "ui/widgets/CListView.h"
#include "ui/widgets/content/CLCListView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace {

constexpr int kMe = 42;

// Every echo answers unless the network is down; names are their own addresses. Nothing leaves the machine.
SimplePing::Network answering(const std::atomic<bool>* down) {
    // The echo reads the flag through its pointer on each call, so a test can take the network
    // down without building a new one. The flag has to outlive the returned object.
    SimplePing::Network network;
    network.resolve = [](const std::string& name) { return std::optional<std::string>(name); };
    network.open = [] { return true; };
    network.echo = [down](const std::string&, int) {
        return down->load() ? SimplePing::Echo{SimplePing::kTimeout, 0, 0, 0} : SimplePing::Echo{SimplePing::kOk, 32, 64, 1};
    };
    return network;
}

class NetCheck : public vqtest::MySetupPageFixture {
protected:
    // The monitor reply is registered before the session starts, so that a request made during
    // sign-in already finds it.
    void SetUp() override {
        api.on("GET", "/monitor.aspx", vqtest::jsonReply("{}"));
        ASSERT_NO_FATAL_FAILURE(start(vqtest::SessionUser::pupil(kMe, "Pip")));
        ASSERT_NO_FATAL_FAILURE(makeLoginFolders(kMe));
        // The lambda captures nothing because nowMs is static. The UI clock therefore stands still
        // until a test assigns a new time.
        SetUiSteadyMsSource([] { return nowMs; });
    }
    void TearDown() override {
        // The check asks the application's client until its page goes: the page goes first.
        cocos2d::CCDirector::sharedDirector()->popToRootScene();
        harness.step();
        SetUiSteadyMsSource(nullptr);
        CBackgroundThread::DestroyBackgroundThread();
    }
    // Targets and mode are set before the push, so they are in place when the page enters. The
    // pings pointer and the http lambda refer to the fixture, which is why TearDown pops the page
    // while the fixture is still whole.
    vqMySetupNetCheckScene* open(int mode = 0) {
        vqMySetupNetCheckScene* page = vqMySetupNetCheckScene::create();
        EXPECT_NE(page, nullptr);
        page->mode = mode;
        vqConnectivityTargets targets;
        targets.accountUrl = api.baseUrl();
        targets.pingHost = "api.example";
        targets.networkAlive = [] { return true; };
        targets.pings = &pings;
        targets.http = [this] { return app.GetApiSvr()->GetApiSocket(); };
        page->targets = targets;
        push(CEasyScene::SceneHolding(page));
        return page;
    }
    CListView* list() { return dynamic_cast<CLCListView*>(named("ListView_19"))->listView; }
    // The rows as the list shows them: a row's template name by its widgets.
    std::vector<std::string> rowKinds() {
        // The result label is tried first, so a row holding both that label and the header label
        // counts as "check". A row with none of the three labels falls through to "button".
        std::vector<std::string> kinds;
        for (int i = 0; i < list()->GetCellCount(); ++i) {
            cocos2d::CCNode* row = list()->GetNodeAt(i);
            if (named("Label_41_0_2_0", row))
                kinds.push_back("check");
            else if (named("Label_41_0_2", row))
                kinds.push_back("step");
            else if (named("Label_all", row))
                kinds.push_back("passed");
            else
                kinds.push_back("button");
        }
        return kinds;
    }
    // An empty list is not finished, so stepUntil keeps going before the first row appears. A
    // header or a result as last row means that more is to come.
    bool finished() {
        const std::vector<std::string> kinds = rowKinds();
        return !kinds.empty() && (kinds.back() == "passed" || kinds.back() == "button");
    }
    // The clock is set before the tap, so the page sees the tap at exactly this time.
    void tapTitleAt(int64_t ms) {
        nowMs = ms;
        tapLater("Label_4");
    }

    static inline int64_t nowMs = 0;
    // Members are destroyed in reverse order. The flag stands before pings, and probes and
    // platform stand before their registrations, so nothing is destroyed while a later member
    // still points to it.
    std::atomic<bool> networkDown{false};
    vqConnectivityProbes probes;
    vqtest::ScopedService<vqNetDiagnosisServices> probesRegistered{&probes};
    SimplePingWrapper pings{[this] { return answering(&networkDown); }, [](const std::string&) {}};
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(NetCheck, EveryStepGetsAHeaderAndItsResultThenAllPassed) {
    open();
    ASSERT_TRUE(harness.stepUntil([&] { return finished(); }));
    // Four steps give four pairs of header and result, and the closing row makes nine.
    const std::vector<std::string> expected = {"step", "check", "step", "check", "step", "check",
                                               "step", "check", "passed"};
    EXPECT_EQ(expected, rowKinds());
    cocos2d::CCNode* firstCheck = list()->GetNodeAt(1);
    EXPECT_TRUE(named("Label_41_0_2_0", firstCheck)->isVisible()) << "the result replaced the spinner";
}

// A failed step turns its row red and ends with the report's copy and the settings instead of all passed.
TEST_F(NetCheck, AFailedStepEndsWithTheCopyAndSettingsRows) {
    // This fails the echoes alone: networkAlive still says true and the local server still
    // answers. The failure is therefore looked for in row 3, the result of the second step, after
    // header 0, result 1 and header 2.
    networkDown = true;
    open();
    ASSERT_TRUE(harness.stepUntil([&] { return finished(); }));
    const std::vector<std::string> kinds = rowKinds();
    // Guards the subtraction below: with fewer than two rows the unsigned size would wrap round to
    // a huge index.
    ASSERT_GE(kinds.size(), 2u);
    EXPECT_EQ("button", kinds[kinds.size() - 2]);
    EXPECT_EQ("button", kinds.back());
    auto* failed = dynamic_cast<CLCText*>(named("Label_41_0_2_0", list()->GetNodeAt(3)));
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(254, failed->textColor.r) << failed->text;

    // The copy row is tapped first, because the settings row replaces the page and its list.
    tapLater("Button_24", list()->GetNodeAt(static_cast<int>(kinds.size()) - 2));
    EXPECT_FALSE(platform.clipboard.empty()) << "the report is copied";
    tapLater("Button_24", list()->GetNodeAt(static_cast<int>(kinds.size()) - 1));
    harness.step();
    EXPECT_NE(named("TextField_56"), nullptr) << "the network settings replace the check";
    EXPECT_EQ(named("ListView_19"), nullptr);
}

// Three taps within 3 s save the report once; taps spread wider start the count again.
TEST_F(NetCheck, ThreeQuickTitleTapsSaveTheReportOnce) {
    open();
    // Boxes raised while opening are dropped, so the counts below come from the taps alone.
    dialogs.boxes.clear();
    for (int64_t at : {1000, 2000, 4500})
        tapTitleAt(at);
    EXPECT_TRUE(dialogs.boxes.empty()) << "the third tap came 3.5 s after the first";
    // These taps span 2 s, from 10000 to 12000, and so are within the limit. The first comes 5.5 s
    // after the last early tap, too late to join that group.
    for (int64_t at : {10000, 11000, 12000})
        tapTitleAt(at);
    ASSERT_EQ(std::vector<std::string>{"@msg_mysetup_save_log_success"}, dialogs.boxTexts());
    for (int64_t at : {13000, 13500, 14000})
        tapTitleAt(at);
    EXPECT_EQ(1u, dialogs.boxes.size()) << "saved once a page";
}

// The frames after leaving give work still under way a chance to report to the page that has gone.
// Nothing is asserted after them: getting through all 30 without a crash is the test.
TEST_F(NetCheck, BackStopsTheCheck) {
    open();
    tapLater("Button_3");
    EXPECT_EQ(named("ListView_19"), nullptr);
    for (int frame = 0; frame < 30; ++frame)
        harness.step();
}

}  // namespace
