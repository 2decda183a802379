/*
 * Walks the report download screen through its whole cycle against a local server: a tap asks for
 * a report, a start request returns its number, and checks repeat every 3 seconds until one brings
 * an address, which is then handed to the downloader. Time is steered by hand: advance() moves the
 * screen's clock and so triggers checks, while untilTimeless() lets replies arrive without moving
 * it. Tests therefore alternate the two, and set a new check reply before advancing to the check
 * that should receive it.
 */
#include "features/evaluation/second/common/vqNewEvaluationHelper.h"
#include "features/evaluation/second/data/vqEvaTermInfo.h"
#include "features/evaluation/second/report/vqNewEvaluationDownloadReportScene.h"

#include "engine/core/CCScene.h"
#include "runtime/CDownloadDocs.h"
#include "runtime/CPlatformInterface.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqTextTables.h"
#include "testing/RecordingPlatform.h"
#include "tests/features/evaluation/NewEvaluationListsFixture.h"
#include "ui/widgets/base/CLCBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

// The start reply carries a report number in "data", 7 in these tests, which the checks send back
// as "id". A check's "data" is empty while the report is still being made and holds its address
// once it is ready.
constexpr const char* kStart = "/evaluation2/History/GetScoreStatic";
constexpr const char* kCheck = "/evaluation2/History/CheckClassStatic";

TEST(NewEvaluationReportName, TheNameIsTheLastSegmentOfThePathOrTheClassTermAndDay) {
    struct Case {
        const char* address;
        const char* name;
    } const cases[] = {
        {"https://files.example/rest/dl/report.zip", "report.zip"},
        {"https://files.example/rest/dl/report.zip?sign=a/b&expires=9#top", "report.zip"},
        {"https://files.example/rest/dl/", "Class 3-1-Autumn 202620270104.zip"},
        {"https://files.example/rest/dl/..", "Class 3-1-Autumn 202620270104.zip"},
        {"https://files.example", "Class 3-1-Autumn 202620270104.zip"},
        {"report.zip", "Class 3-1-Autumn 202620270104.zip"},
        {"https://files.example/a/re:po*rt<1>|.zip", "report1.zip"},
        {"https://files.example/a/say\"hi\"\\x.zip", "sayhix.zip"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, vqNewEvaluationDownloadReportScene::FileNameFor(c.address, "Class 3-1",
                                                                          "Autumn 2026", 20270104))
            << c.address;
}

// Wang Fang downloads the autumn report of class 601 (Primary 3) at school 501.
class NewEvaluationDownloadReport : public vqtest::NewEvaluationListsFixture {
protected:
    void SetUp() override {
        NewEvaluationListsFixture::SetUp();
        platform.saveFolder = harness.home().root().string() + "/reports";
        serve("GET", kStart, R"({"result":0,"data":7})");
        serve("GET", kCheck, R"({"result":0,"data":""})");
        vqtest::CannedReply file;
        file.body = "zip bytes";
        server.on("GET", "/rest/dl/601-autumn.zip", file);
        // The downloader keeps the folder chosen last for the whole run.
        CDownloadDocs::Get()->SetFolder("");
    }
    // The downloader is shared by the whole run, so its entries are cleared here; otherwise a
    // later test counting GetTotal() would see them. The destructor's body runs before the members
    // go, so the recording platform is still registered at that point.
    ~NewEvaluationDownloadReport() override { CDownloadDocs::Get()->Clear(); }
    // Replies are taken in frames that let no time pass, so the 3-second checks stay where the test puts
    // them.
    bool untilTimeless(const std::function<bool()>& condition) {
        // The limit is measured in real time, because frames of length 0 would never bring a limit
        // in screen time any closer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            harness.step(0.0f);
        }
        return true;
    }
    vqNewEvaluationDownloadReportScene* open() {
        vqEvaTermInfo* term = new vqEvaTermInfo();
        term->title = "Autumn 2026";
        term->begin = 202609;
        term->end = 202701;
        cocos2d::CCScene* scene =
            vqNewEvaluationDownloadReportScene::ForTerm(vqtest::kEvalSchool, {601, "Class 3-1", 3}, *term);
        // The test gives up its reference as soon as the scene is built and does not touch the
        // term again.
        term->release();
        return push<vqNewEvaluationDownloadReportScene>(scene);
    }
    // The download tap and the report's start, through its first check's answer while it polls.
    void startReport(vqNewEvaluationDownloadReportScene* screen) {
        // Counted before the tap, so that the wait below asks for a new check and is not satisfied
        // by those of an earlier report.
        const size_t before = checks();
        click(dynamic_cast<CLCBase*>(named("xiazhai")));
        // There are two ways out of the start request: polling has begun, or the screen is idle
        // again because there was nothing to report. Waiting for polling alone would run into the
        // time limit in the second case.
        ASSERT_TRUE(untilTimeless(
            [&] { return !dialogs.waitingShown && (screen->IsPolling() || !screen->IsBusy()); }));
        if (screen->IsPolling()) {
            ASSERT_TRUE(untilTimeless([&] { return checks() > before && !screen->IsCheckPending(); }));
        }
    }
    size_t checks() { return server.requestsTo(kCheck).size(); }
    // Points at the test's own server, so the download that follows finds the zip file set up in
    // SetUp().
    std::string reportAddress() {
        return R"({"result":0,"data":")" + server.baseUrl() + R"(/rest/dl/601-autumn.zip"})";
    }

    // Must stay declared ahead of its registration: members are destroyed in reverse order, so the
    // registration ends while the platform still exists.
    vqtest::RecordingPlatform platform;
    vqtest::ScopedService<CPlatformInterface> platformRegistered{platform};
};

TEST_F(NewEvaluationDownloadReport, ChecksRiseByOneEveryThreeSecondsUntilTheAddressAndThenTheReportIsSaved) {
    vqNewEvaluationDownloadReportScene* screen = open();
    ASSERT_NE(nullptr, screen);
    startReport(screen);
    const vqtest::RecordedRequest start = server.requestsTo(kStart).back();
    EXPECT_EQ("202609", start.queryValue("termBegin"));
    EXPECT_EQ("202701", start.queryValue("termEnd"));
    EXPECT_EQ("601", start.queryValue("cls_id"));
    EXPECT_EQ("501", start.queryValue("sch_id"));
    EXPECT_EQ("3", start.queryValue("grade"));
    // The first check goes at once, the next ones every 3 seconds.
    ASSERT_EQ(1u, checks());
    // The first answered check puts the count at 2, and each further one adds 1, hence the 3 after
    // the second check below.
    EXPECT_EQ(2, screen->GetProgress());
    EXPECT_EQ(GetMsgString("@organization_generate_report"), std::string(dialogs.boxes.back().text));
    EXPECT_EQ("7", server.requestsTo(kCheck).back().queryValue("id"));
    // 2.8 seconds stay short of the interval, and the next 0.3 bring the sum to 3.1, just past it.
    harness.advance(2.8f);
    EXPECT_FALSE(screen->IsCheckPending());
    harness.advance(0.3f);
    ASSERT_TRUE(untilTimeless([&] { return checks() == 2 && !screen->IsCheckPending(); }));
    EXPECT_EQ(3, screen->GetProgress());
    EXPECT_TRUE(screen->IsBusy());

    serve("GET", kCheck, reportAddress());
    harness.advance(3.1f);
    ASSERT_TRUE(untilTimeless([&] { return !screen->IsPolling(); }));
    EXPECT_EQ(100, screen->GetProgress());
    EXPECT_FALSE(screen->IsBusy());
    EXPECT_EQ(screen, dialogs.closedFor);
    EXPECT_EQ(1, platform.folderAsks);
    EXPECT_EQ(1, CDownloadDocs::Get()->GetTotal());
    // Two more intervals pass to show that the address has really stopped the polling: the number
    // of checks stays at 3.
    harness.advance(6.0f);
    EXPECT_EQ(3u, checks());
}

TEST_F(NewEvaluationDownloadReport, TheCountHaltsAtNinetyFourUntilTheAddressComes) {
    vqNewEvaluationDownloadReportScene* screen = open();
    ASSERT_NE(nullptr, screen);
    startReport(screen);
    // One frame of exactly a check's interval a round: frames of a sixtieth would carry a growing rest from
    // round to round until one advance held two check times.
    constexpr float kInterval = vqNewEvaluationDownloadReportScene::kCheckSeconds;
    // Starts at 2 because startReport() has already sent the first check. After n checks the count
    // is n + 1 up to the cap: with the 94 of the test's name it is reached at check 93, and the
    // remaining rounds must not move it although checks go on.
    for (size_t sent = 2; sent <= 100; ++sent) {
        harness.advance(kInterval, kInterval);
        ASSERT_TRUE(untilTimeless([&] { return checks() == sent && !screen->IsCheckPending(); })) << sent;
        EXPECT_EQ(std::min(static_cast<int>(sent) + 1, vqNewEvaluationDownloadReportScene::kWaitingCap),
                  screen->GetProgress());
    }
    EXPECT_EQ(vqNewEvaluationDownloadReportScene::kWaitingCap, dialogs.progress.back());
}

TEST_F(NewEvaluationDownloadReport, ACancelledReportStaysCancelledAndANewTapStartsANewOne) {
    vqNewEvaluationDownloadReportScene* screen = open();
    ASSERT_NE(nullptr, screen);
    startReport(screen);
    serve("GET", kCheck, reportAddress());
    // Goes just past the interval, so that the check has been sent but its answer has not been
    // taken yet when Cancel is pressed.
    harness.advance(3.05f);
    ASSERT_TRUE(screen->IsCheckPending());
    // Cancel falls while the check is on its way: the address it brings is dropped.
    dialogs.press(vqAnswers::kCancel);
    ASSERT_TRUE(untilTimeless([&] { return checks() == 2; }));
    // The frames without time give the late answer a chance to be taken, and the 6 seconds after
    // them would hold two more checks if polling were still alive.
    harness.steps(20, 0.0f);
    harness.advance(6.0f);
    EXPECT_EQ(2u, checks());
    EXPECT_FALSE(screen->IsPolling());
    EXPECT_FALSE(screen->IsBusy());
    EXPECT_EQ(0, platform.folderAsks);

    click(dynamic_cast<CLCBase*>(named("xiazhai")));
    // The check reply still holds the address, so the second report runs through to the question
    // for a folder, which the cancelled one did not reach.
    ASSERT_TRUE(untilTimeless([&] { return server.requestsTo(kStart).size() == 2; }));
    ASSERT_TRUE(untilTimeless([&] { return platform.folderAsks == 1; }));
}

TEST_F(NewEvaluationDownloadReport, NothingToReportShowsTheOverlayAndFailedChecksEndAfterTwenty) {
    vqNewEvaluationDownloadReportScene* screen = open();
    ASSERT_NE(nullptr, screen);
    // Report number 0 means there is nothing to report: the overlay appears and no check is sent.
    serve("GET", kStart, R"({"result":0,"data":0})");
    startReport(screen);
    EXPECT_NE(nullptr, vqNewEvaluationHelper::GetOverlay());
    EXPECT_FALSE(screen->IsPolling());
    EXPECT_EQ(0u, checks());
    // The overlay is reached through a static getter and would still be up for the second half, so
    // it is taken down before the next tap.
    vqNewEvaluationHelper::GetOverlay()->removeFromParent();

    serve("GET", kStart, R"({"result":0,"data":7})");
    serve("GET", kCheck, R"({"result":5,"msg":"Busy"})");
    const size_t boxes = dialogs.boxes.size();
    startReport(screen);
    constexpr float kInterval = vqNewEvaluationDownloadReportScene::kCheckSeconds;
    // The bound of 25 keeps the loop finite if polling does not end by itself. startReport() has
    // already taken the first failed check, so with a limit of 20 the loop needs 19 rounds. The
    // first half sent no checks, which lets the total be compared with the limit directly.
    for (int i = 0; i < 25 && screen->IsPolling(); ++i) {
        harness.advance(kInterval, kInterval);
        ASSERT_TRUE(untilTimeless([&] { return !screen->IsCheckPending(); }));
    }
    EXPECT_EQ(static_cast<size_t>(vqNewEvaluationDownloadReportScene::kMaxFailedChecks), checks());
    EXPECT_FALSE(screen->IsPolling());
    EXPECT_FALSE(screen->IsBusy());
    // The progress box and the run of failures' one message.
    EXPECT_EQ(boxes + 2, dialogs.boxes.size());
}

TEST_F(NewEvaluationDownloadReport, AnAddressOfAnotherSchemeIsNotFetched) {
    vqNewEvaluationDownloadReportScene* screen = open();
    ASSERT_NE(nullptr, screen);
    // The reply itself is a good one with result 0, so it is the scheme of the address that makes
    // the screen refuse it. Polling ends with this first check, a message is shown and no folder
    // is asked for.
    serve("GET", kCheck, R"({"result":0,"data":"file:///etc/passwd"})");
    startReport(screen);
    EXPECT_FALSE(screen->IsPolling());
    EXPECT_EQ(GetMsgString("@msg_evaluation_report_address_bad"), dialogs.boxes.back().text);
    EXPECT_EQ(0, platform.folderAsks);
}

}  // namespace
