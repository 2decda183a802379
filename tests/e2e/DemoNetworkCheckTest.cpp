#include "testing/LoginSessionStores.h"
#include "features/media/public/ConnectivityLog.h"
#include "features/media/public/SimplePingWrapper.h"
#include "features/media/public/vqConnectivity.h"
#include "features/media/public/vqConnectivityProbes.h"
#include "tests/e2e/DemoObjectStore.h"
#include "tests/e2e/DemoSessionFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The network-check screen as the check sees it: it asks for the next step after each result.
class CheckScreen : public cocos2d::CCObject {
public:
    void onReport(int step, const std::string&, const std::string& status) {
        if (status == "INITIAL")
            return;
        finals.emplace_back(step, status);
        if (step != vqConnectivity::kDone && !(step == vqConnectivity::kDomains && check->GetStep() == step))
            check->NextStep(nullptr);
    }
    vqConnectivity* check = nullptr;
    std::vector<std::pair<int, std::string>> finals;
};

// Every name answers its echoes: the pings are the one part that does not go through the platform.
SimplePing::Network AnsweringNetwork() {
    SimplePing::Network network;
    network.resolve = [](const std::string&) { return std::optional<std::string>("127.0.0.1"); };
    network.open = [] { return true; };
    network.echo = [](const std::string&, int) { return SimplePing::Echo{SimplePing::kOk, 32, 64, 1}; };
    return network;
}

class DemoNetworkCheck : public vqtest::DemoPlatformSession {
protected:
    void TearDown() override {
        if (screen.check) {
            screen.check->Stop();
            screen.check->release();
        }
        CBackgroundThread::DestroyBackgroundThread();
    }

    vqtest::DemoObjectStore store{platform};
    vqtest::LoginSessionStores stores;
    vqConnectivityProbes probes;
    vqtest::ScopedService<vqNetDiagnosisServices> probesRegistered{&probes};
    SimplePingWrapper pings{AnsweringNetwork, [](const std::string&) {}};
    CheckScreen screen;
};

// The whole extended check of a signed-in teacher against the platform: its health page, its object store
// and file server, and every domain of its server table.
TEST_F(DemoNetworkCheck, TheExtendedCheckPassesEveryStepAgainstThePlatform) {
    ASSERT_TRUE(signIn("teacher.li", "teach123"));
    ASSERT_TRUE(vqtest::DemoObjectStore::startTransfers());
    vqConnectivityTargets targets = vqConnectivityTargets::FromApp();
    // The identity address the application names is the login host over https on its default port, which
    // the loopback platform does not listen on.
    targets.accountUrl = platform.baseUrl();
    targets.networkAlive = [] { return true; };
    targets.pings = &pings;
    screen.check = vqConnectivity::Create(1, &screen, (SEL_ConnectivityReport)(&CheckScreen::onReport),
                                          std::move(targets));
    ASSERT_NE(screen.check, nullptr);
    screen.check->retain();
    screen.check->NextStep(nullptr);
    ASSERT_TRUE(harness.stepUntil([&] {
        vqtest::DemoObjectStore::tick(*stores);
        return !screen.finals.empty() && screen.finals.back().first == vqConnectivity::kDone;
    }));
    const std::string report = GetConnectivityLog().Text();
    for (const auto& [step, status] : screen.finals) {
        if (step != vqConnectivity::kDone) {
            EXPECT_EQ(status, vqConnectivity::StatusText(step == vqConnectivity::kNetworkType ? "LAN" : "OK"))
                << "step " << step << "\n"
                << report;
        }
    }
    ASSERT_GE(screen.finals.size(), 6u);
    EXPECT_EQ(screen.finals[4].first, vqConnectivity::kResource);
    EXPECT_TRUE(store.object("resource.bin").has_value());
    EXPECT_TRUE(store.object("resource.jpg").has_value());
    EXPECT_EQ(report.find("ACCESS_"), std::string::npos) << report;
}

}  // namespace
