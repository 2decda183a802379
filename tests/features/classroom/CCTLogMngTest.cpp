/*
 * Sends classroom records through a queue to a fake server and checks what arrives, in which order
 * and when. The fixture points a real HTTP client at the local port, replaces the clock with a
 * variable and hands the manager its surroundings as callbacks. A test sets the reply, calls
 * Start, adds records and runs frames until the wanted number of posts has been answered. The
 * queue sends its head record alone: success or a fifth refusal takes it off, while a failed reply
 * or one without a result leaves it there for a later try.
 */
#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogAnswer.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTLogMng.h"
#include "features/classroom/logs/CCTLogProblem.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "runtime/CVQHttpClient.h"
#include "engine/core/CCArray.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingGlobalEvents.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

int64_t g_now = 1800000000;
int64_t Now() {
    return g_now;
}

class LogMngTest : public ::testing::Test {
protected:
    LogMngTest() {
        g_now = 1800000000;
        vq_set_now_source(Now);
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.port(), 1));
        places.apiClient = [this] { return client; };
        places.crashFile = (harness.home().root() / "exception.json").string();
        places.userId = [] { return 7; };
        // Read when the manager asks, not copied, so a test can change settingsClass after Start.
        places.settingsClassId = [this] { return settingsClass; };
        places.classStudentCount = [](int) { return 30; };
    }
    ~LogMngTest() override {
        // The manager goes first because it reaches the client through places. The client then
        // drops its requests and waits for its workers, so no worker is still using the server
        // when the members are destroyed.
        if (manager) {
            manager->Stop();
            manager->release();
        }
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
        vq_set_now_source(nullptr);
    }
    CCTLogMng* Start() {
        // The constructor reads the crash file, so a test that needs one writes it before calling
        // Start. The fixture destructor releases the manager.
        manager = new CCTLogMng(places);
        return manager;
    }
    void Reply(const std::string& body, int status = 200) {
        api.on("POST", CCTLogMng::kPostPath, vqtest::jsonReply(body, status));
    }
    std::vector<vqtest::RecordedRequest> Posts() const { return api.requestsTo(CCTLogMng::kPostPath); }
    // Runs frames until the count of posts is reached and its reply handled.
    bool PostsReach(size_t count) {
        // The server records a post before the manager has seen the reply. IsBusy covers that gap,
        // so the queue, the delay and the toasts are settled when this returns true.
        return harness.stepUntil([&] { return Posts().size() >= count && !manager->IsBusy(); });
    }

    vqtest::EngineHarness harness;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedService<vqDialogServices> dialogsRegistered{dialogs};
    vqtest::FakeHttpServer api;
    CVQHttpClient* client = nullptr;
    CCTLogMngPlaces places;
    int settingsClass = 3;
    CCTLogMng* manager = nullptr;
};

TEST_F(LogMngTest, APostCarriesTheFormInOrderAndAnnouncesTheRecord) {
    Reply(R"({"result":0})");
    Start();
    vqtest::RecordingGlobalEvents news(CCTLogMng::kNewsEvent);
    // The class id 0 falls back to the class of the settings, so cls is 3. The record has no proxy
    // user, and the form then leaves that pair out although type is sent as 0.
    ASSERT_NE(manager->AddRushLog(0, 0, 41), nullptr);
    ASSERT_TRUE(PostsReach(1));
    ASSERT_TRUE(harness.stepUntil([&] { return !news.values.empty(); }));
    vqtest::NameValues expected = {
        {"title", R"({"sid":41})"}, {"user_id", "7"}, {"tag", "256"}, {"type", "0"}, {"cls", "3"},
        {"content", "empty"}};
    EXPECT_EQ(Posts()[0].form, expected);
    EXPECT_EQ(news.values, std::vector<intptr_t>{CCTLogMng::kNewsKindLog});

    manager->AddActionLog(0, 9, 4000, 12, "pen");
    ASSERT_TRUE(PostsReach(2));
    expected = {{"title", R"({"p":"pen"})"}, {"user_id", "7"}, {"tag", "512"},      {"type", "4000"},
                {"proxy_user_id", "12"},     {"cls", "9"},     {"content", "empty"}};
    EXPECT_EQ(Posts()[1].form, expected);
    EXPECT_TRUE(dialogs.toastTexts().empty());
}

TEST_F(LogMngTest, FailedPostsWaitLongerUpToTenSecondsAndOneSuccessResets) {
    Reply("down", 503);
    Start();
    manager->AddShakeLog(0, 0, {4});
    // The wait doubles from a base of 0.1 seconds after each failure. The seventh step would be
    // 12.8 and is cut to 10.
    const float expected[] = {0.2f, 0.4f, 0.8f, 1.6f, 3.2f, 6.4f, 10.0f, 10.0f};
    for (size_t failures = 1; failures <= 8; ++failures) {
        ASSERT_TRUE(PostsReach(failures)) << failures;
        EXPECT_FLOAT_EQ(manager->Delay(), expected[failures - 1]) << failures;
        ASSERT_EQ(manager->Queue().size(), 1u) << "the record stays at the head";
    }
    Reply(R"({"result":0})");
    ASSERT_TRUE(PostsReach(9));
    EXPECT_FLOAT_EQ(manager->Delay(), 0.1f);
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(LogMngTest, TheSaveErrorShowsOncePerTenSecondsOfFailures) {
    Reply(R"({"code":1})");
    Start();
    manager->AddShakeLog(0, 0, {4});
    struct {
        int64_t secondsLater;
        // Seconds since the first toast: 0, 3, 14, 24. The third post is 14 seconds after it and
        // shows a second toast. The fourth is exactly 10 seconds after that one and shows none, so
        // more than ten seconds must pass.
        size_t toasts;
    } const steps[] = {{0, 1}, {3, 1}, {11, 2}, {10, 2}};
    size_t posts = 0;
    for (const auto& step : steps) {
        g_now += step.secondsLater;
        ASSERT_TRUE(PostsReach(++posts));
        EXPECT_EQ(dialogs.toastTexts().size(), step.toasts) << posts;
    }
    EXPECT_EQ(dialogs.toastTexts().front(), "@ct_log_saveerr");
}

TEST_F(LogMngTest, ActionAndCrashRecordsNeverShowTheSaveError) {
    Reply("down", 500);
    std::ofstream(places.crashFile)
        << R"({"time":1700000000,"code":11,"eip":4294967295,"esp":16,"stack":"#0 f"})";
    Start();
    ASSERT_EQ(manager->Queue().size(), 1u);
    manager->AddActionLog(0, 0, 4000, 0, nullptr);
    ASSERT_TRUE(PostsReach(1));
    // Both posts fail, the second outside the ten second limit, so the limit is not what keeps the
    // toast away.
    g_now += 20;
    ASSERT_TRUE(PostsReach(2));
    EXPECT_TRUE(dialogs.toastTexts().empty());
    EXPECT_EQ(Posts()[0].formValue("tag"), "1024");
    EXPECT_EQ(Posts()[0].formValue("title"), R"({"code":11,"eip":4294967295,"esp":16,"stack":"#0 f"})");
    EXPECT_FALSE(std::filesystem::exists(places.crashFile)) << "read once";
}

TEST_F(LogMngTest, ACrashFileWithoutTimeIsDeletedAndQueuesNothing) {
    for (const char* content : {R"({"time":0,"code":11})", "not json at all", R"({"code":11})"}) {
        std::ofstream(places.crashFile) << content;
        CCTLogMng* probe = new CCTLogMng(places);
        EXPECT_TRUE(probe->Queue().empty()) << content;
        probe->Stop();
        probe->release();
        if (std::string(content).front() == '{') {
            EXPECT_FALSE(std::filesystem::exists(places.crashFile)) << content;
        }
    }
}

TEST_F(LogMngTest, ARecordRefusedFiveTimesIsDroppedAndTheNextGoesOut) {
    int calls = 0;
    // The pick, tag 32, is refused with result 3 and the quick answer, tag 256, is accepted. Five
    // refusals and one success make the six posts awaited below.
    api.on("POST", CCTLogMng::kPostPath, [&](const vqtest::RecordedRequest& request) {
        ++calls;
        return vqtest::jsonReply(request.formValue("tag") == "256" ? R"({"result":0})" : R"({"result":3})");
    });
    Start();
    manager->AddShakeLog(0, 0, {4});
    manager->AddRushLog(0, 0, 41);
    ASSERT_TRUE(PostsReach(6));
    std::vector<std::string> tags;
    for (const auto& post : Posts())
        tags.push_back(post.formValue("tag"));
    EXPECT_EQ(tags, (std::vector<std::string>{"32", "32", "32", "32", "32", "256"}));
    EXPECT_TRUE(manager->Queue().empty());
}

TEST_F(LogMngTest, ARecordWithoutAnAnswerStaysAtTheHeadAndTheOthersWait) {
    Reply(R"({"msg":"no result"})");
    Start();
    manager->AddShakeLog(0, 0, {4});
    manager->AddRushLog(0, 0, 41);
    // A reply without a result is not a refusal and does not count towards the five. Seven posts
    // go past that limit, and the pick is still at the head.
    ASSERT_TRUE(PostsReach(7));
    for (const auto& post : Posts())
        EXPECT_EQ(post.formValue("tag"), "32");
    EXPECT_EQ(manager->Queue().size(), 2u);
}

TEST_F(LogMngTest, ARecordAddedWhileAnotherIsInFlightWaitsForTheReply) {
    vqtest::CannedReply held = vqtest::jsonReply(R"({"result":0})");
    held.holdUntilReleased = true;
    api.on("POST", CCTLogMng::kPostPath, held);
    Start();
    manager->AddShakeLog(0, 0, {4});
    manager->AddShakeLog(0, 0, {5});  // while the timer is pending: still one timer
    // PostsReach would not end here: the reply is held, so the manager stays busy.
    ASSERT_TRUE(harness.stepUntil([&] { return Posts().size() == 1; }));
    harness.advance(1.0f);
    manager->AddRushLog(0, 0, 41);
    harness.advance(1.0f);
    EXPECT_EQ(Posts().size(), 1u);
    // Set before the release, so the later posts are answered at once and not held too.
    api.on("POST", CCTLogMng::kPostPath, vqtest::jsonReply(R"({"result":0})"));
    api.release();
    ASSERT_TRUE(PostsReach(3));
    std::vector<std::string> titles;
    for (const auto& post : Posts())
        titles.push_back(post.formValue("title"));
    EXPECT_EQ(titles, (std::vector<std::string>{R"({"ids":[4]})", R"({"ids":[5]})", R"({"sid":41})"}));
}

TEST_F(LogMngTest, ABoardCopyNeedsTheClassOfTheSettings) {
    Start();
    settingsClass = 0;
    // This call takes no class id, so it depends on the settings having one. With none it returns
    // null and shows a toast.
    EXPECT_EQ(manager->AddCopyScreenLog(0, "/tmp/b.png", 600, 300), nullptr);
    EXPECT_EQ(dialogs.toastTexts(), std::vector<std::string>{"@ct_log_notclass"});
    EXPECT_NE(manager->AddShakeLog(0, 5, {4}), nullptr) << "other kinds take the class given";
    settingsClass = 3;
    CCTLogCopyScreen* copy = manager->AddCopyScreenLog(1700000000, "/tmp/b.png", 600, 300);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->classId, 3);
    EXPECT_EQ(copy->inTime, 1700000000);
}

TEST_F(LogMngTest, AQuestionIsLoggedOnceWithItsAnswersAsOptionDigits) {
    Start();
    // Type 5 turns letters into option digits, so BC becomes 12 and A becomes 0. Type 3 differs: A
    // becomes 1 and B becomes 0, the codes for right and wrong. Type 6 keeps the text and compares
    // it with its case, so PARIS does not match Paris.
    struct {
        int itemType;
        const char* correct;
        std::vector<CCTLogMng::Answer> answers;
        std::vector<std::string> texts;
        std::vector<bool> right;
    } const cases[] = {
        {5, "12", {{4, "BC", 3}, {5, "A", 2}}, {"12", "0"}, {true, false}},
        {3, "1", {{4, "A", 1}, {5, "B", 1}, {6, "C", 1}}, {"1", "0", "2"}, {true, false, false}},
        {6, "Paris", {{4, "Paris", 9}, {5, "PARIS", 9}}, {"Paris", "PARIS"}, {true, false}},
    };
    for (const auto& c : cases) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->questionId = "q";
        item->item_type = c.itemType;
        item->correct_answer = c.correct;
        CCTLogProblem* record = manager->AddProblemLog(0, 0, item, c.answers);
        ASSERT_NE(record, nullptr) << c.correct;
        // The total is the class size from classStudentCount, not the number of answers.
        EXPECT_EQ(record->total, 30);
        EXPECT_EQ(item->loggedByUserId, 7);
        ASSERT_EQ(record->Answers()->count(), c.texts.size());
        for (size_t i = 0; i < c.texts.size(); ++i) {
            auto* answer =
                static_cast<CCTLogAnswer*>(record->Answers()->objectAtIndex(static_cast<unsigned>(i)));
            EXPECT_EQ(answer->answerText, c.texts[i]) << c.correct << " " << i;
            EXPECT_EQ(answer->r, c.right[i]) << c.correct << " " << i;
            EXPECT_EQ(answer->uid, c.answers[i].studentId);
        }
        EXPECT_EQ(manager->AddProblemLog(0, 0, item, c.answers), nullptr) << "a question is logged once";
    }
}

}  // namespace
