#include "features/media/diagnosis/vqConnectivity.h"

#include "features/media/diagnosis/SimplePingWrapper.h"
#include "features/media/diagnosis/vqConnectivityProbes.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Line {
    int step;
    std::string title;
    std::string status;
    bool operator==(const Line& other) const {
        return step == other.step && title == other.title && status == other.status;
    }
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << "(" << line.step << ", " << line.title << ", " << line.status << ")";
}

// The network-check screen as the check sees it: it records each report and asks for the next step.
class CheckScreen : public cocos2d::CCObject {
public:
    ~CheckScreen() override {
        if (gone)
            *gone = true;
    }
    void onReport(int step, const std::string& title, const std::string& status) {
        lines.push_back({step, title, status});
        if (heard)
            heard->push_back(lines.back());
        const bool finished = status != vqConnectivity::StatusText("INITIAL");
        if (check && finished && step != vqConnectivity::kDone &&
            !(step == vqConnectivity::kDomains && check->GetStep() == vqConnectivity::kDomains))
            check->NextStep(nullptr);
    }
    std::vector<Line> finals() const {
        std::vector<Line> out;
        for (const Line& line : lines)
            if (line.status != "INITIAL")
                out.push_back(line);
        return out;
    }
    vqConnectivity* check = nullptr;
    std::vector<Line> lines;
    // Outlive the screen.
    std::vector<Line>* heard = nullptr;
    bool* gone = nullptr;
};

// Names are their own addresses unless they are unknown; echoes answer from every address but the ones
// that are down. Nothing leaves the machine.
class ScriptedNetwork {
public:
    SimplePing::Network Make() {
        SimplePing::Network network;
        network.resolve = [this](const std::string& name) -> std::optional<std::string> {
            std::lock_guard<std::mutex> lock(mutex);
            return unknown.count(name) ? std::nullopt : std::optional<std::string>(name);
        };
        network.open = [] { return true; };
        network.echo = [this](const std::string& address, int) {
            std::lock_guard<std::mutex> lock(mutex);
            pinged.push_back(address);
            return down.count(address) ? SimplePing::Echo{SimplePing::kTimeout, 0, 0, 0}
                                       : SimplePing::Echo{SimplePing::kOk, 32, 64, 1};
        };
        return network;
    }
    std::mutex mutex;
    std::set<std::string> unknown;
    std::set<std::string> down;
    std::vector<std::string> pinged;
};

class Connectivity : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        server.on("GET", "/monitor.aspx",
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply("{}", webStatus); });
        ASSERT_NO_FATAL_FAILURE(launch(app, server));
        runScene();
    }
    vqConnectivityTargets targets(std::vector<vqNetCheckDomain> domains = {}) {
        vqConnectivityTargets t;
        t.accountUrl = server.baseUrl();
        t.pingHost = "api.example";
        t.domains = std::move(domains);
        t.networkAlive = [this] { return alive; };
        t.pings = &pings;
        t.http = [this] { return app.GetApiSvr()->GetApiSocket(); };
        return t;
    }
    // Runs the check to its end as the screen drives it.
    void run(int mode, std::vector<vqNetCheckDomain> domains = {}) {
        screen.check = vqConnectivity::Create(mode, &screen, (SEL_ConnectivityReport)(&CheckScreen::onReport),
                                              targets(domains));
        ASSERT_NE(screen.check, nullptr);
        screen.check->retain();
        screen.check->NextStep(nullptr);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return !screen.lines.empty() && screen.lines.back().step == vqConnectivity::kDone; }));
    }
    void TearDown() override {
        if (screen.check) {
            screen.check->Stop();
            screen.check->release();
        }
    }
    static std::string ok() { return vqConnectivity::StatusText("OK"); }
    static std::string fail() { return vqConnectivity::StatusText("FAIL"); }

    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqConnectivityProbes probes;
    vqtest::ScopedService<vqNetDiagnosisServices> probesRegistered{&probes};
    ScriptedNetwork network;
    SimplePingWrapper pings{[this] { return network.Make(); }, [](const std::string&) {}};
    CheckScreen screen;
    bool alive = true;
    int webStatus = 200;
};

TEST_F(Connectivity, TheBasicCheckReportsItsFourStepsThenDone) {
    struct Case {
        bool alive;
        int webStatus;
        std::vector<int> passed;  // of steps 1 to 4: 1 passed, 0 failed
    } const cases[] = {
        {true, 200, {1, 1, 1, 1}},
        // Without a network the server is not even pinged.
        {false, 200, {0, 0, 1, 1}},
        {true, 500, {1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        screen.lines.clear();
        alive = c.alive;
        webStatus = c.webStatus;
        ASSERT_NO_FATAL_FAILURE(run(0));
        const std::vector<Line> finals = screen.finals();
        ASSERT_EQ(finals.size(), 5u) << c.alive << c.webStatus;
        const std::string networkType = vqConnectivity::StatusText(c.alive ? "LAN" : "Unknown");
        EXPECT_EQ(finals[0].status, networkType);
        for (int step = 2; step <= 4; ++step)
            EXPECT_EQ(finals[step - 1].status, c.passed[step - 1] ? ok() : fail()) << step;
        EXPECT_EQ(finals[4], (Line{7, "", ""}));
        for (int step = 1; step <= 4; ++step)
            EXPECT_EQ(screen.lines[2 * (step - 1)].status, "INITIAL") << "each step starts first: " << step;
        screen.check->Stop();
        screen.check->release();
        screen.check = nullptr;
    }
}

TEST_F(Connectivity, TheExtendedCheckReportsEachDomainGroupOnce) {
    // The second file server refuses the probe and is pinged by its address, which does not answer.
    const std::vector<vqNetCheckDomain> domains = {{server.baseUrl(), "Identity", 2},
                                                   {server.baseUrl() + "/files", "Files", 5},
                                                   {"http://127.0.0.2:1/files", "Files", 5}};
    network.down = {"127.0.0.2"};
    ASSERT_NO_FATAL_FAILURE(run(1, domains));
    std::vector<Line> domainLines;
    for (const Line& line : screen.lines)
        if (line.step == vqConnectivity::kDomains)
            domainLines.push_back(line);
    EXPECT_EQ(domainLines, (std::vector<Line>{{6, "Identity", "INITIAL"},
                                              {6, "Identity", ok()},
                                              {6, "Files", "INITIAL"},
                                              {6, "Files", fail()}}))
        << "a group of two passes only when both answer; pinged " << testing::PrintToString(network.pinged);
    const std::vector<Line> finals = screen.finals();
    ASSERT_GE(finals.size(), 2u);
    EXPECT_EQ(finals[finals.size() - 1], (Line{7, "", ""}));
}

TEST_F(Connectivity, ACheckWhoseScreenWentReportsNothing) {
    struct Case {
        const char* name;
        bool stop;
    } const cases[] = {{"the screen let go of it", false}, {"the screen stopped it", true}};
    for (const Case& c : cases) {
        std::vector<Line> heard;
        bool gone = false;
        auto* owner = new CheckScreen();
        owner->heard = &heard;
        owner->gone = &gone;
        vqConnectivity* check =
            vqConnectivity::Create(0, owner, (SEL_ConnectivityReport)(&CheckScreen::onReport), targets());
        ASSERT_NE(check, nullptr);
        check->retain();
        owner->check = check;
        check->NextStep(nullptr);
        if (c.stop)
            check->Stop();
        owner->release();
        harness.steps(60);
        EXPECT_TRUE(heard.empty()) << c.name;
        EXPECT_TRUE(gone) << c.name << ": the check lets its owner go";
        check->release();
    }
}

}  // namespace
