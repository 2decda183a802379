/*
 * Drives vqConnectivity against loopback servers, a fake object store and scripted pings, and
 * compares both what it reports to its screen and what it leaves in the connectivity log.
 * CheckScreen closes the loop: a finished report makes it ask for the next step, while the test
 * pumps the harness until the done line arrives. The Connectivity fixture wires servers, storage
 * keys and transfer caches together, and its switches spoil one part of a run at a time. Each
 * check is retained by the test and has to be stopped and released before the next one is made.
 */
#include "features/media/public/vqConnectivity.h"

#include "app/public/CResourceRef.h"
#include "app/start/CDirMng.h"
#include "base/vqHttpResponse.h"
#include "features/media/public/ConnectivityLog.h"
#include "features/media/public/SimplePingWrapper.h"
#include "features/media/public/vqConnectivityProbes.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqUploadCache.h"
#include "testing/FakeHttpServer.h"
#include "testing/FakeObjectStore.h"
#include "testing/ScopedService.h"
#include "testing/ScopedStorageKeys.h"
#include "testing/SignedInScreenFixture.h"
#include "testing/TestAppBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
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

// gtest uses this when a comparison fails, so a mismatch prints as (6, Files, INITIAL) instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Line& line) {
    return out << "(" << line.step << ", " << line.title << ", " << line.status << ")";
}

// The network-check screen as the check sees it: it records each report and asks for the next step.
class CheckScreen : public cocos2d::CCObject {
public:
    // The flag lives outside the object, because a test cannot ask a deleted screen whether it is
    // gone.
    ~CheckScreen() override {
        if (gone)
            *gone = true;
    }
    void onReport(int step, const std::string& title, const std::string& status) {
        lines.push_back({step, title, status});
        if (heard)
            heard->push_back(lines.back());
        // A step's opening report must not move the check on; only its outcome may.
        const bool finished = status != vqConnectivity::StatusText("INITIAL");
        // The domains step reports group by group. While the check itself still stands at
        // kDomains, a finished group does not ask for the next step, as other groups may follow.
        // The done report ends the chain.
        if (check && finished && step != vqConnectivity::kDone &&
            !(step == vqConnectivity::kDomains && check->GetStep() == vqConnectivity::kDomains))
            check->NextStep(nullptr);
    }
    // Drops the opening reports only, so the done line with its empty status stays in: a basic
    // check gives five entries, four steps and the end.
    std::vector<Line> finals() const {
        std::vector<Line> out;
        for (const Line& line : lines)
            if (line.status != "INITIAL")
                out.push_back(line);
        return out;
    }
    // Not retained here: whoever sets it holds the reference. While it is null the screen records
    // without driving anything.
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
    // The functions keep a pointer to this object, so it must outlive every ping made from them.
    // They take the mutex because resolving and echoing share these sets and the list with
    // whatever run calls them.
    SimplePing::Network Make() {
        SimplePing::Network network;
        network.resolve = [this](const std::string& name) -> std::optional<std::string> {
            std::lock_guard<std::mutex> lock(mutex);
            // A known name resolves to itself, so a name or address put into down is the same
            // string that the echo looks up.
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

// The fake store and the storage keys are given the same three values, so uploads are accepted
// until a test changes the secret. The secret and the token are also what the report is searched
// for, as neither may appear in it.
constexpr const char* kStoreId = "check-id";
constexpr const char* kStoreSecret = "check-secret";
constexpr const char* kStoreToken = "check-token";

// A file that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Needs VQ_SOURCE_DIR to be set, since a path cannot be made from a null pointer.
std::string packed(const std::string& name) {
    return bytesOf(std::filesystem::path(std::getenv("VQ_SOURCE_DIR")) / "res/diagnosis" / name);
}

// Moves on by the whole length of each match, so overlapping ones count once: "aa" is found once
// in "aaa". The part must not be empty, or the search would stay in place.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The signed-in user's check with the loopback server as web, IM file and download server, and the
// loopback object store taking the uploads. The file server hands out what the store holds.
class Connectivity : public vqtest::SignedInScreenFixture {
protected:
    void SetUp() override {
        // webStatus is read when the request arrives, so a test can change it between runs without
        // registering the path again.
        server.on("GET", "/monitor.aspx",
                  [this](const vqtest::RecordedRequest&) { return vqtest::jsonReply("{}", webStatus); });
        for (const char* name : {"resource.bin", "resource.jpg"})
            serveStored(name);
        const std::string settings = R"({"setting":{"IMFileServer":")" + server.baseUrl() + "\"}}";
        ASSERT_NO_FATAL_FAILURE(launch(app, server, settings));
        signIn(app, vqtest::SessionUser::teacher(3001));
        // The user's folders, the transfers' partial files among them, as a login makes them.
        CDirMng* folders = app.GetDirMng();
        ASSERT_TRUE(folders && folders->SetLoginFolder("vqstudent") && folders->SetUserId(3001));
        runScene();
        keys.setKeys(vqStorageKeys{store.endpoint(), kStoreId, kStoreSecret, kStoreToken});
        auto uploads = std::make_unique<vqUploadCache>();
        // The bucket is derived from the reference, so each of the two files has its own bucket
        // listed.
        uploads->SetTransport("", store.resolveList({bucketOf("resource.bin"), bucketOf("resource.jpg")}));
        // The background thread is torn down and made anew so that it works with the caches
        // created here, the upload cache with its transport to the fake store among them.
        CBackgroundThread::DestroyBackgroundThread();
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(),
                                                              std::move(uploads)));
    }
    static std::string bucketOf(const char* reference) {
        std::string key;
        return CResourceRef(reference).GetStorageLocation(&key, 0);
    }
    void serveStored(const std::string& name) {
        std::string key;
        const std::string bucket = CResourceRef(name.c_str()).GetStorageLocation(&key, 0);
        // Name, bucket and key are captured by value because the handler is called long after this
        // method returned; the switches are read through this at each request.
        server.on("GET", "/rest/dl/" + name, [this, name, bucket, key](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            // The file's download is asked for after its upload and before the picture goes up, so
            // changing the secret here hits the picture's upload alone.
            if (name == "resource.bin" && spoilAfterFile)
                keys.setSecret("spoiled");
            // The exchange clears the switch as it reads it: one reply is held, and the same
            // request from a later run is answered at once.
            if (name == "resource.bin" && holdFile.exchange(false))
                reply.holdUntilReleased = true;
            const std::optional<std::string> bytes = store.object(bucket, key);
            // The chosen download gets a 500 even if its bytes are in the store; a file that never
            // arrived there gets a 404.
            if (failingDownload == name || !bytes) {
                reply.status = failingDownload == name ? 500 : 404;
                return reply;
            }
            reply.contentType = "application/octet-stream";
            reply.body = *bytes;
            return reply;
        });
    }
    // The functions and the pings pointer refer to the fixture's own members, so a check made from
    // these targets must be stopped before the fixture goes. With no domains given, the list stays
    // empty.
    vqConnectivityTargets targets(std::vector<vqNetCheckDomain> domains = {}) {
        vqConnectivityTargets t;
        t.accountUrl = server.baseUrl();
        t.pingHost = "api.example";
        t.domains = std::move(domains);
        t.networkAlive = [this] { return alive; };
        t.pings = &pings;
        // Looked up at each call, not when the targets are made.
        t.http = [this] { return app.GetApiSvr()->GetApiSocket(); };
        t.uploadInfo = [](std::string* out) { out->append("fileUpload:\tOSS_ENDPOINT = shown\r\n"); };
        return t;
    }
    // Runs the check to its end as the screen drives it.
    void run(int mode, std::vector<vqNetCheckDomain> domains = {}) {
        screen.check = vqConnectivity::Create(mode, &screen, (SEL_ConnectivityReport)(&CheckScreen::onReport),
                                              targets(domains));
        ASSERT_NE(screen.check, nullptr);
        // Create hands out an autoreleased object; without this reference it would be gone once
        // the harness steps. dropCheck or TearDown gives the reference back.
        screen.check->retain();
        // Only the first step is asked for by hand, the later ones come from onReport.
        screen.check->NextStep(nullptr);
        ASSERT_TRUE(harness.stepUntil(
            [&] { return !screen.lines.empty() && screen.lines.back().step == vqConnectivity::kDone; }));
    }
    // The check is stopped first, so nothing reports into a fixture being taken down. Held replies
    // are let go before the background thread is destroyed, so that its transfers are not left
    // waiting for one.
    void TearDown() override {
        if (screen.check) {
            screen.check->Stop();
            screen.check->release();
        }
        server.release();
        CBackgroundThread::DestroyBackgroundThread();
    }
    // Lets a test run several checks in turn. Clearing the pointer keeps TearDown from releasing
    // the same check twice.
    void dropCheck() {
        screen.check->Stop();
        screen.check->release();
        screen.check = nullptr;
    }
    // The resource step's reports.
    std::vector<std::string> resourceStatuses() const {
        std::vector<std::string> out;
        for (const Line& line : screen.lines)
            if (line.step == vqConnectivity::kResource)
                out.push_back(line.status);
        return out;
    }
    static std::string ok() { return vqConnectivity::StatusText("OK"); }
    static std::string fail() { return vqConnectivity::StatusText("FAIL"); }

    vqtest::FakeObjectStore store{kStoreId, kStoreSecret, kStoreToken};
    vqtest::ScopedStorageKeys keys;
    // The name of the stored file whose download is answered with a 500; empty, as at the start,
    // fails none.
    std::string failingDownload;
    std::atomic<bool> spoilAfterFile{false};
    std::atomic<bool> holdFile{false};
    int webStatus = 200;
    vqtest::FakeHttpServer server;
    vqtest::TestAppBase app;
    vqConnectivityProbes probes;
    vqtest::ScopedService<vqNetDiagnosisServices> probesRegistered{&probes};
    ScriptedNetwork network;
    // Declared after network, whose functions its runs call, so that it is destroyed first.
    SimplePingWrapper pings{[this] { return network.Make(); }, [](const std::string&) {}};
    CheckScreen screen;
    bool alive = true;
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
        // Step 1 reports a kind of network, not a pass or a failure, so it is compared above and
        // the loop starts at 2.
        for (int step = 2; step <= 4; ++step)
            EXPECT_EQ(finals[step - 1].status, c.passed[step - 1] ? ok() : fail()) << step;
        EXPECT_EQ(finals[4], (Line{7, "", ""}));
        // In the basic check each step leaves two lines, its start and its outcome, so step 3
        // starts at index 4.
        for (int step = 1; step <= 4; ++step)
            EXPECT_EQ(screen.lines[2 * (step - 1)].status, "INITIAL") << "each step starts first: " << step;
        dropCheck();
    }
}

TEST_F(Connectivity, TheExtendedCheckRunsEveryStepInOrderOnce) {
    ASSERT_NO_FATAL_FAILURE(run(1, {{server.baseUrl(), "Identity", 2}}));
    std::vector<std::pair<int, std::string>> finals;
    for (const Line& line : screen.finals())
        finals.emplace_back(line.step, line.status);
    EXPECT_EQ(finals, (std::vector<std::pair<int, std::string>>{{1, vqConnectivity::StatusText("LAN")},
                                                                {2, ok()},
                                                                {3, ok()},
                                                                {4, ok()},
                                                                {5, ok()},
                                                                {6, ok()},
                                                                {7, ""}}));
    for (int step = 1; step <= 6; ++step) {
        // The first line of a step is searched for, not computed, because the domains step may
        // leave more than two lines.
        const auto first = std::find_if(screen.lines.begin(), screen.lines.end(),
                                        [&](const Line& line) { return line.step == step; });
        ASSERT_NE(first, screen.lines.end()) << step;
        EXPECT_EQ(first->status, "INITIAL") << "each step starts first: " << step;
    }
}

// The packed file and picture go up to the store and come back; the step passes only when the picture
// came back, and every transfer's outcome is in the report.
TEST_F(Connectivity, TheResourceStepSendsBothFilesAndPassesOnThePicturesReturn) {
    struct Case {
        const char* name;
        std::string failingDownload;
        bool passed;
        std::vector<std::string> logged;
    } const cases[] = {
        {"both files go and come back",
         "",
         true,
         {"Upload file resource.bin success!", "resource.bin success!", "Upload file resource.jpg success!",
          "resource.jpg success!"}},
        {"the file does not come back",
         "resource.bin",
         true,
         {"resource.bin failed!", "Upload file resource.jpg success!", "resource.jpg success!"}},
        {"the picture does not come back",
         "resource.jpg",
         false,
         {"resource.bin success!", "resource.jpg failed!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.lines.clear();
        // The server's record of requests spans all cases, so the count before the run is what
        // this run has to exceed.
        const size_t picturesAsked = server.requestsTo("/rest/dl/resource.jpg").size();
        failingDownload = c.failingDownload;
        ASSERT_NO_FATAL_FAILURE(run(1));
        // The file's return decides nothing: in the second case its download fails and the step
        // still passes.
        EXPECT_EQ(resourceStatuses(), (std::vector<std::string>{"INITIAL", c.passed ? ok() : fail()}));
        const std::string report = GetConnectivityLog().Text();
        for (const std::string& line : c.logged)
            EXPECT_NE(report.find(line), std::string::npos) << line << " not in\n" << report;
        EXPECT_NE(report.find("Upload Resource Network Information:\r\n"), std::string::npos);
        for (const char* hidden : {kStoreSecret, kStoreToken, "spoiled"})
            EXPECT_EQ(report.find(hidden), std::string::npos) << hidden;
        EXPECT_GT(server.requestsTo("/rest/dl/resource.jpg").size(), picturesAsked)
            << "the picture's cached copy went: it is fetched afresh";
        // Only a run without a failed download leaves both files in the store and in the cache.
        // They must equal the packed ones byte for byte; comparing inside EXPECT_TRUE keeps binary
        // data out of a failure message.
        if (c.failingDownload.empty())
            for (const char* name : {"resource.bin", "resource.jpg"}) {
                EXPECT_TRUE(store.object(bucketOf(name), "rest/dl/" + std::string(name)) == packed(name))
                    << name;
                EXPECT_TRUE(bytesOf(CResourceRef(name).GetCachePath(0)) == packed(name)) << name;
            }
        dropCheck();
    }
}

// Half way through the step the store stops taking uploads: the picture is not there to come back.
TEST_F(Connectivity, APictureThatCannotGoUpFailsTheStep) {
    // The change of secret waits for the file's download, so the file's upload still goes through
    // while the picture's is refused.
    spoilAfterFile = true;
    ASSERT_NO_FATAL_FAILURE(run(1));
    EXPECT_EQ(resourceStatuses(), (std::vector<std::string>{"INITIAL", fail()}));
    const std::string report = GetConnectivityLog().Text();
    for (const char* line : {"Upload file resource.bin success!", "/rest/dl/resource.bin success!",
                             "Upload file resource.jpg failed!", "/rest/dl/resource.jpg failed!"})
        EXPECT_NE(report.find(line), std::string::npos) << line << " not in\n" << report;
    for (const char* hidden : {kStoreSecret, kStoreToken, "spoiled"})
        EXPECT_EQ(report.find(hidden), std::string::npos) << hidden;
    // The failed upload does not stop the check from asking for the picture; the store has none,
    // so the answer is a 404.
    EXPECT_FALSE(server.requestsTo("/rest/dl/resource.jpg").empty()) << "what the server holds is asked for";
}

// The credentials' status goes into the report without any of its key lines.
TEST(ConnectivityUploadInfo, KeepsNoKeyLine) {
    // The lines for the key id, the secret and the token must go. Two lines that merely resemble
    // them stay, OssAccessKeyStatus and the "query sts key error" one, so the filter cannot drop
    // whatever mentions a key.
    const std::string status =
        "fileUpload:\tOssAccessKeyStatus = 0\r\n"
        "fileUpload:\tOSS_ENDPOINT = http://oss.test\r\n"
        "fileUpload:\tACCESS_KEY_ID = id-1\r\n"
        "fileUpload:\tACCESS_KEY_SECRET = ******\r\n"
        "fileUpload:\tACCESS_STS_TOKEN = ******\r\n"
        "fileUpload:\tExpireSTSTime = 60[1970-1-1]\r\n"
        "query sts key error:500\r\n";
    EXPECT_EQ(vqConnectivity::WithoutKeys(status),
              "fileUpload:\tOssAccessKeyStatus = 0\r\n"
              "fileUpload:\tOSS_ENDPOINT = http://oss.test\r\n"
              "fileUpload:\tExpireSTSTime = 60[1970-1-1]\r\n"
              "query sts key error:500\r\n");
}

// A reset while the file is on its way back lets that transfer go: its late end reaches nothing of the
// next run.
TEST_F(Connectivity, AResetDropsTheTransfersOfTheRunBefore) {
    holdFile = true;
    screen.check =
        vqConnectivity::Create(1, &screen, (SEL_ConnectivityReport)(&CheckScreen::onReport), targets());
    ASSERT_NE(screen.check, nullptr);
    screen.check->retain();
    screen.check->NextStep(nullptr);
    // Once the server has seen this request, the first run is in its resource step with a transfer
    // open and its reply held.
    ASSERT_TRUE(harness.stepUntil([&] { return !server.requestsTo("/rest/dl/resource.bin").empty(); }));
    // Reset comes before the release: the held reply then ends only after the check has let that
    // transfer go, which is the late end this test is about.
    screen.check->Reset(1);
    server.release();
    screen.lines.clear();
    screen.check->NextStep(nullptr);
    ASSERT_TRUE(harness.stepUntil(
        [&] { return !screen.lines.empty() && screen.lines.back().step == vqConnectivity::kDone; }));
    EXPECT_EQ(resourceStatuses(), (std::vector<std::string>{"INITIAL", ok()}));
    const std::string report = GetConnectivityLog().Text();
    // Once each: a line left from the first run, or its late success written into the second run's
    // report, would make it two.
    EXPECT_EQ(occurrences(report, "Upload file: resource.bin"), 1u) << report;
    EXPECT_EQ(occurrences(report, "/rest/dl/resource.bin success!"), 1u) << report;
    EXPECT_EQ(occurrences(report, "Upload file: resource.jpg"), 1u) << report;
}

TEST_F(Connectivity, TheExtendedCheckReportsEachDomainGroupOnce) {
    // The second file server refuses the probe and is pinged by its address, which does not answer.
    const std::vector<vqNetCheckDomain> domains = {{server.baseUrl(), "Identity", 2},
                                                   {server.baseUrl() + "/files", "Files", 5},
                                                   {"http://127.0.0.2:1/files", "Files", 5}};
    // The second file server's URL carries this address, and an address resolves to itself, so it
    // is the one whose echo times out.
    network.down = {"127.0.0.2"};
    ASSERT_NO_FATAL_FAILURE(run(1, domains));
    std::vector<Line> domainLines;
    for (const Line& line : screen.lines)
        if (line.step == vqConnectivity::kDomains)
            domainLines.push_back(line);
    // Two entries named Files give one start and one outcome. The first of them is served by the
    // loopback server, so the failure comes from the second alone.
    EXPECT_EQ(domainLines, (std::vector<Line>{{6, "Identity", "INITIAL"},
                                              {6, "Identity", ok()},
                                              {6, "Files", "INITIAL"},
                                              {6, "Files", fail()}}))
        << "a group of two passes only when both answer; pinged " << testing::PrintToString(network.pinged);
    const std::vector<Line> finals = screen.finals();
    ASSERT_GE(finals.size(), 2u);
    EXPECT_EQ(finals[finals.size() - 1], (Line{7, "", ""}));
}

// A probe's trace may hold a whole reply: the report takes it with its secrets masked and cut to a size
// support can read.
TEST_F(Connectivity, AHugeTraceReachesTheReportMaskedAndCut) {
    screen.check =
        vqConnectivity::Create(0, &screen, (SEL_ConnectivityReport)(&CheckScreen::onReport), targets());
    ASSERT_NE(screen.check, nullptr);
    screen.check->retain();
    harness.step();  // the check's own autorelease goes while the application still stands
    vqHttpResponse response;
    const std::string secret = "Cookie: sc1=secret-session-token\r\n";
    const std::string filler(1 << 20, 'x');
    // The secret stands at the very start, which the cut keeps, so only masking can remove it from
    // the report. The filler of 1048576 bytes makes the trace long enough for the cut to show.
    const std::string trace = secret + filler;
    ASSERT_TRUE(response.trace.append(trace.data(), static_cast<int>(trace.size())));
    // The outcome is handed over directly, without running a step, so the trace is exactly the one
    // built above.
    screen.check->OnResolved(500, &response, nullptr);
    const std::string report = GetConnectivityLog().Text();
    EXPECT_EQ(report.find("secret-session-token"), std::string::npos);
    // The 4096 bytes leave room for what the report holds besides the trace.
    EXPECT_LT(report.size(), vqConnectivity::kMaxKeptBytes + 4096);
    EXPECT_NE(report.find("xxxx"), std::string::npos) << "the start of the trace is kept";
}

// Support reads one device header however often the user ran the check.
TEST_F(Connectivity, EveryCheckReportsUnderOneDeviceHeader) {
    for (int run = 0; run < 3; ++run) {
        if (screen.check)
            dropCheck();
        screen.check = nullptr;
        screen.lines.clear();
        // The loop's counter hides the method of the same name, hence this->.
        ASSERT_NO_FATAL_FAILURE(this->run(0));
    }
    const std::string report = GetConnectivityLog().Text();
    const std::string header = "App Version: ";
    const size_t first = report.find(header);
    ASSERT_NE(first, std::string::npos);
    // The second search starts one character after the first match, so it can find only another
    // header.
    EXPECT_EQ(report.find(header, first + 1), std::string::npos) << report.substr(0, 2000);
}

TEST_F(Connectivity, ACheckWhoseScreenWentReportsNothing) {
    struct Case {
        const char* name;
        bool stop;
    } const cases[] = {{"the screen let go of it", false}, {"the screen stopped it", true}};
    for (const Case& c : cases) {
        std::vector<Line> heard;
        bool gone = false;
        // Made on the heap and counted by reference, unlike the fixture's own screen, because this
        // test is about the moment it is deleted.
        auto* owner = new CheckScreen();
        owner->heard = &heard;
        owner->gone = &gone;
        vqConnectivity* check =
            vqConnectivity::Create(0, owner, (SEL_ConnectivityReport)(&CheckScreen::onReport), targets());
        ASSERT_NE(check, nullptr);
        check->retain();
        owner->check = check;
        // The step is asked for while the owner still stands, so the work is under way when the
        // owner is let go. Nothing may be reported from within this call either, since heard must
        // stay empty to the end.
        check->NextStep(nullptr);
        if (c.stop)
            check->Stop();
        // Gives up the test's only reference. The screen is then deleted as soon as nobody else
        // holds it, which gone records.
        owner->release();
        // Sixty steps give late results the time to arrive, and a check that still holds its owner
        // the time to let go.
        harness.steps(60);
        EXPECT_TRUE(heard.empty()) << c.name;
        EXPECT_TRUE(gone) << c.name << ": the check lets its owner go";
        // This check was never stored in the fixture's screen, so TearDown does not know it and
        // the test releases it itself.
        check->release();
    }
}

}  // namespace
