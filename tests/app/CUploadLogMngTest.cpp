#include "app/video/CUploadLogMng.h"

#include "app/video/CUploadLog.h"
#include "app/video/vqWatchProgress.h"
#include "base/vqJson.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgressPath = "/uservideo/User/UpdateVidioProgress";

TEST(WatchedVideoProgress, MergesDigitByDigit) {
    struct Case {
        const char* a;
        const char* b;
        const char* merged;
    } cases[] = {
        {"1F", "2", "3F"}, {"2", "1F", "3F"},        {"a", "1", "B"}, {"x1", "2", "21"},
        {"", "12", "12"},  {"8000", "0001", "8001"}, {"F", "F", "F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CUploadLogWatchVideo::MergeProgress(c.a, c.b), c.merged) << c.a << " + " << c.b;
}

// A reply the test sets: {"result": 0} takes a record, anything else refuses it.
class ProgressServer {
public:
    ProgressServer() {
        server.on("POST", kProgressPath, [this](const vqtest::RecordedRequest&) {
            vqtest::CannedReply reply;
            reply.contentType = "application/json";
            reply.body = "{\"result\":" + std::to_string(result.load()) + "}";
            reply.holdUntilReleased = held.load();
            return reply;
        });
        server.on("POST", "/statistic/user/UpdateUserView",
                  vqtest::CannedReply{200, "application/json", "{\"result\":0}"});
    }
    std::atomic<int> result{0};
    std::atomic<bool> held{false};  // the answers wait for server.release()
    vqtest::FakeHttpServer server;
};

class UploadLogMngTest : public ::testing::Test {
protected:
    UploadLogMngTest() {
        path = (harness.home().root() / "share" / "UploadLog.json").string();
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, api.server.port(), 1));
    }
    ~UploadLogMngTest() override {
        if (manager) {
            manager->StopAndWait(5000);
            manager->release();
        }
        client->CancelRequestsOf(nullptr);
        client->Stop();
        client->WaitForWorkers();
        client->release();
    }
    void start(bool withClient = true) {
        manager = new CUploadLogMng(
            path, [this, withClient] { return withClient ? client : nullptr; },
            [this] { return now.load(); });
        ASSERT_TRUE(manager->Start(false));
    }
    CUploadLogBase* attended(int userId, const char* lesson, int seconds, int viewType) {
        vqJson fields;
        fields.setInt("UserID", userId);
        fields.setString("VideoID", lesson);
        fields.setInt("ViewIncrement", seconds);
        fields.setInt("ViewType", viewType);
        return CUploadLogBase::New(CUploadLogBase::kWatchLive, &fields, false);
    }
    CUploadLogBase* watched(int userId, const char* video, const char* progress, int seconds, bool sendNow) {
        vqJson fields;
        fields.setInt("UserID", userId);
        fields.setString("VideoID", video);
        fields.setString("Progress", progress);
        fields.setInt("ViewIncrement", seconds);
        fields.setInt("LastProgress", 0);
        return CUploadLogBase::New(CUploadLogBase::kWatchVideo, &fields, sendNow);
    }
    std::string file() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The stored record of the key ("" when there is none).
    std::string stored(const char* section, const char* key) {
        vqJson json;
        if (!json.parse(file().c_str()))
            return "";
        vqJson* record = json.getObjectPath(section, key, false);
        std::string text;
        if (record)
            record->toString(&text);
        return text;
    }
    // Sends go out on the UI thread, so frames run while the test waits.
    bool requested(size_t count) {
        return harness.stepUntil([&] { return api.server.requests().size() >= count; });
    }
    // No send is waiting for its answer.
    bool nothingSending() {
        return harness.stepUntil([&] {
            const std::string sending = stored("sending", "1");
            return sending.empty() || sending == "{}";
        });
    }
    size_t sends() {
        size_t count = 0;
        for (const auto& request : api.server.requests())
            count += request.path == kProgressPath;
        return count;
    }
    // The next flush is due, and the manager looks now.
    void nextFlush() {
        now += CUploadLogMng::kFlushSeconds;
        manager->Wake();
    }

    vqtest::EngineHarness harness;
    vqtest::FakeApp app;
    vqtest::ScopedAppServices registered{&app};
    ProgressServer api;
    CVQHttpClient* client = nullptr;
    std::atomic<int64_t> now{1000};
    std::string path;
    CUploadLogMng* manager = nullptr;
};

// Two reports of one video wait in the file as one record; the flush sends only the signed-in user's
// records, and a record the server took leaves the file.
TEST_F(UploadLogMngTest, ReportsOfOneVideoMergeAndOnlyTheSignedInUsersAreSent) {
    ASSERT_NO_FATAL_FAILURE(start());
    manager->Queue(watched(7, "v1", "1F", 5, false));
    manager->Queue(watched(7, "v1", "2", 7, false));
    manager->Queue(watched(8, "v1", "4", 1, false));
    manager->SetSignedInUser(7);
    ASSERT_TRUE(requested(1));
    vqJson sent;
    ASSERT_TRUE(sent.parse(api.server.requests()[0].body.c_str()));
    EXPECT_STREQ(sent.getString("Progress", ""), "3F");
    EXPECT_EQ(sent.getInt("ViewIncrement", 0), 12);
    EXPECT_EQ(sent.getInt("UserID", 0), 7);
    EXPECT_TRUE(nothingSending()) << file();
    EXPECT_EQ(stored("1", "v1_7"), "") << file();
    EXPECT_NE(stored("1", "v1_8"), "") << "another user's record waits for its user";
    EXPECT_EQ(sends(), 1u);
}

// Time at a live lesson adds up per lesson, user and way of watching, and goes out as the statistics form.
TEST_F(UploadLogMngTest, LiveLessonTimeAddsUpPerWayOfWatchingAndIsSentAsAForm) {
    ASSERT_NO_FATAL_FAILURE(start());
    manager->Queue(attended(7, "live-3", 60, 1));
    manager->Queue(attended(7, "live-3", 30, 1));
    manager->Queue(attended(7, "live-3", 5, 2));
    ASSERT_TRUE(harness.stepUntil([&] { return !stored("2", "live-3_7_2").empty(); })) << file();
    manager->SetSignedInUser(7);
    ASSERT_TRUE(requested(2));
    std::vector<std::string> forms;
    for (const auto& request : api.server.requests()) {
        EXPECT_EQ(request.path, "/statistic/user/UpdateUserView");
        forms.push_back(request.formValue("live_id") + "/" + request.formValue("tm_online") + "/" +
                        request.formValue("flag"));
    }
    std::sort(forms.begin(), forms.end());
    EXPECT_EQ(forms, (std::vector<std::string>{"live-3/5/2", "live-3/90/1"}));
    EXPECT_TRUE(nothingSending()) << file();
    EXPECT_EQ(stored("2", "live-3_7_1"), "") << file();
}

// A record the server keeps refusing is sent ten times in all, one flush after another, then forgotten;
// a report made meanwhile counts once besides.
TEST_F(UploadLogMngTest, ARefusedRecordIsSentTenTimesThenForgotten) {
    api.result = 1;
    ASSERT_NO_FATAL_FAILURE(start());
    manager->SetSignedInUser(7);
    // The first flush after signing in writes the file. Only after it is the record sent: refused before
    // that flush, it would go out with it a second time on the same clock.
    ASSERT_TRUE(harness.stepUntil([&] { return std::filesystem::exists(path); }));
    manager->Queue(watched(7, "v2", "1", 3, true));
    for (size_t tries = 1; tries < 10; ++tries) {
        ASSERT_TRUE(requested(tries));
        ASSERT_TRUE(harness.stepUntil([&] {
            return stored("1", "v2_7").find("\"retry\":" + std::to_string(tries)) != std::string::npos;
        })) << tries
            << " " << file();
        nextFlush();
    }
    ASSERT_TRUE(requested(10));
    EXPECT_TRUE(nothingSending()) << file();
    EXPECT_EQ(stored("1", "v2_7"), "");
    nextFlush();
    // The flush found nothing to send: a record queued now is the next request.
    api.result = 0;
    manager->Queue(watched(7, "v3", "1", 3, true));
    ASSERT_TRUE(requested(11));
    EXPECT_EQ(api.server.requests()[10].body.find("v2"), std::string::npos);
    EXPECT_TRUE(nothingSending()) << file();
}

// A report made while an earlier one of its video is out waits in the file and goes as soon as that one is
// answered, not at the next flush.
TEST_F(UploadLogMngTest, AReportMadeWhileItsVideoIsBeingSentGoesWhenThatSendIsAnswered) {
    api.held = true;
    ASSERT_NO_FATAL_FAILURE(start());
    manager->SetSignedInUser(7);
    ASSERT_TRUE(harness.stepUntil([&] { return std::filesystem::exists(path); }));
    manager->Queue(watched(7, "v7", "1", 3, true));
    ASSERT_TRUE(requested(1));
    manager->Queue(watched(7, "v7", "2", 4, true));
    ASSERT_TRUE(harness.stepUntil([&] { return !stored("1", "v7_7").empty(); })) << file();
    EXPECT_EQ(sends(), 1u);
    api.server.release();
    ASSERT_TRUE(requested(2));
    vqJson second;
    ASSERT_TRUE(second.parse(api.server.requests()[1].body.c_str()));
    EXPECT_STREQ(second.getString("Progress", ""), "2");
    EXPECT_EQ(second.getInt("ViewIncrement", 0), 4);
    EXPECT_TRUE(nothingSending()) << file();
    EXPECT_EQ(stored("1", "v7_7"), "") << file();
    EXPECT_EQ(sends(), 2u);
}

// Without an answer nothing counts as a try, and a send cut off by the end of the program is sent again
// by the next one.
TEST_F(UploadLogMngTest, UnansweredSendsAreKeptWithoutCountingATry) {
    ASSERT_NO_FATAL_FAILURE(start(false));
    manager->SetSignedInUser(7);
    manager->Queue(watched(7, "v4", "5", 9, true));
    ASSERT_TRUE(harness.stepUntil([&] {
        return stored("1", "v4_7").find("\"retry\":0") != std::string::npos;
    })) << file();
    manager->StopAndWait(5000);
    manager->release();
    manager = nullptr;

    {
        std::ofstream out(path, std::ios::binary);
        out << R"({"sending":{"1":{"v5_7":{"retry":2,"UserID":7,"VideoID":"v5","Progress":"1","ViewIncrement":4}}}})";
    }
    ASSERT_NO_FATAL_FAILURE(start());
    manager->SetSignedInUser(7);
    ASSERT_TRUE(requested(1));
    EXPECT_NE(api.server.requests()[0].body.find("\"VideoID\":\"v5\""), std::string::npos);
}

// The program's entry: an empty video id is refused, and a report goes to the signed-in user.
TEST_F(UploadLogMngTest, ReportsNameAVideoAndDefaultToTheSignedInUser) {
    vqWatchProgress progress([this] { return (harness.home().root() / "share").string() + "/"; },
                             [this] { return client; }, [this] { return now.load(); });
    EXPECT_FALSE(progress.ReportWatchVideo("", "1", 1, true, 0, 0));
    progress.SetSignedInUser(7);
    ASSERT_TRUE(progress.ReportWatchVideo("v6", "3", 2, true, 40, 0));
    ASSERT_TRUE(requested(1));
    vqJson sent;
    ASSERT_TRUE(sent.parse(api.server.requests()[0].body.c_str()));
    EXPECT_EQ(sent.getInt("UserID", 0), 7);
    EXPECT_EQ(sent.getInt("LastProgress", 0), 40);
    EXPECT_TRUE(nothingSending()) << file();
}

}  // namespace
