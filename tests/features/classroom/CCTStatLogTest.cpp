#include "base/vqClock.h"
#include "base/vqJson.h"
#include "features/classroom/logs/CCTLogKinds.h"
#include "features/classroom/logs/CCTStatLog.h"
#include "features/classroom/logs/CCTStatLogClock.h"
#include "features/classroom/logs/CCTStatLogKinds.h"
#include "features/classroom/logs/CCTStatSessionCache.h"
#include "os/SharedLineBlock.h"
#include "runtime/CVQHttpClient.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/RecordingWebViews.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Outcome = CCTStatLogItem::Outcome;

int64_t g_now = 1800000000;
int64_t Now() {
    return g_now;
}

// A frame clock that moves on by a step each time it is read.
int64_t g_micros = 0;
int64_t g_microStep = 0;
int64_t SteppingMicros() {
    return g_micros += g_microStep;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A record with a content to find it by.
CCTStatLogItem* Record(const std::string& content, int type = 5) {
    CCTStatLogSimple* item = CCTStatLogSimple::create(type, 0);
    item->content = content;
    return item;
}

class StatLogTest : public ::testing::Test {
protected:
    StatLogTest() {
        g_now = 1800000000;
        vq_set_now_source(Now);
        static int serial = 0;
        const std::string base =
            "/quillan-test-" + std::to_string(::getpid()) + "-stat-" + std::to_string(++serial);
        places.block = {base, base + "-mutex", harness.home().root() / "run" / "cct-stat-log.lock"};
        std::filesystem::create_directories(harness.home().root() / "data");
        std::filesystem::create_directories(harness.home().root() / "tmp");
        places.statFile = (harness.home().root() / "data" / "cct-stat-log.txt").string();
        places.sessionCache = (harness.home().root() / "tmp" / "ttl_session_cache.txt").string();
        places.ticks = [this] { return ticks; };
        places.userId = [] { return 7; };
    }
    ~StatLogTest() override {
        log.reset();
        ::shm_unlink(places.block.block.c_str());
        ::shm_unlink(places.block.mutex.c_str());
        vq_set_now_source(nullptr);
        CCTStatLogClock::SetOffset(0);
    }
    // The program starts again: a new log over the same places.
    CCTStatLog* Start() {
        log.reset();
        log.reset(new CCTStatLog(places));
        EXPECT_TRUE(log->Init());
        return log.get();
    }
    // The service answers the record at the head of the queue.
    void Answer(Outcome outcome) {
        ASSERT_FALSE(log->Queue().empty());
        CCTStatLogItem* head = log->Queue().front();
        head->retain();
        log->OnItemDone(head, outcome);
        head->release();
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> out;
        for (CCTStatLogItem* item : log->Queue())
            out.push_back(std::to_string(item->type) + ":" + item->content);
        return out;
    }

    struct Released {
        void operator()(CCTStatLog* log) const {
            log->Stop();
            log->release();
        }
    };
    vqtest::EngineHarness harness;
    vqtest::RecordingWebViews webViews;
    vqtest::ScopedService<vqWebViewServices> webViewsRegistered{webViews};
    CCTStatLogPlaces places;
    int64_t ticks = 1000;
    std::unique_ptr<CCTStatLog, Released> log;
};

TEST_F(StatLogTest, ALessonBeginsOnceAndEndsBeforeTheNext) {
    Start();
    log->BeginSession(7, 3, "maths", nullptr);
    CCTStatClassSession* first = log->Session();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->lesson.size(), 32u);
    for (char c : first->lesson)
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << first->lesson;
    EXPECT_EQ(first->end - first->start, 2700);

    log->BeginSession(7, 3, "again", nullptr);
    EXPECT_EQ(log->Session(), first) << "the same user and class keep their lesson";
    const std::string lesson = first->lesson;

    log->BeginSession(7, 4, "", nullptr);
    ASSERT_EQ(Queued(), (std::vector<std::string>{"1:", "10001:", "1:"}));
    EXPECT_EQ(log->Queue()[1]->lesson, lesson) << "the old lesson ends first";
    EXPECT_NE(log->Session()->lesson, lesson);
    EXPECT_EQ(log->Session()->classId, 4);

    // Records take the open lesson's defaults.
    log->Add(Record("r"));
    CCTStatLogItem* record = log->Queue().back();
    EXPECT_EQ(record->lesson, log->Session()->lesson);
    EXPECT_EQ(record->classId, 4);
    EXPECT_EQ(record->user, 7);
    EXPECT_FALSE(record->action.empty());
}

TEST_F(StatLogTest, FlowersAndPicksGetPerStudentCopies) {
    Start();
    CCTLogRedFlower* flower = CCTLogRedFlower::create();
    flower->studentIds = {4, 5};
    CCTStatLogFlower* flowers = CCTStatLogFlower::create();
    flowers->SetFlower(flower);
    log->Add(flowers);
    CCTStatLogShake* shake = CCTStatLogShake::create();
    shake->studentIds = {6};
    log->Add(shake);
    std::vector<std::string> kinds;
    for (CCTStatLogItem* item : log->Queue())
        kinds.push_back(std::to_string(item->type) + "/" + std::to_string(item->user) +
                        (item->student ? "s" : ""));
    EXPECT_EQ(kinds, (std::vector<std::string>{"7/0", "14/4s", "14/5s", "9/0", "16/6s"}));
}

struct RecoveryCase {
    const char* name;
    // Answers of the queue's head in turn, after the lesson and four records r1..r4 were added.
    std::vector<Outcome> answers;
    int64_t secondsLater;
    bool restored;
    std::vector<std::string> queued;
};

TEST_F(StatLogTest, AfterACrashTheUnsentLinesAreQueuedOnce) {
    const RecoveryCase cases[] = {
        {"accepted and refused lines, soon after",
         {Outcome::Accepted, Outcome::Accepted, Outcome::Refused, Outcome::Accepted},
         300 - 1,
         true,
         {"5:r2", "5:r3", "5:r4"}},
        {"the same, a second too late for the lesson",
         {Outcome::Accepted, Outcome::Accepted, Outcome::Refused, Outcome::Accepted},
         301,
         false,
         {"5:r2", "5:r3", "5:r4"}},
        {"nothing accepted yet", {}, 10, true, {"1:", "5:r1", "5:r2", "5:r3", "5:r4"}},
        {"a refused line inside the tail is read once",
         {Outcome::Accepted, Outcome::Refused},
         10,
         true,
         {"1:", "5:r1", "5:r2", "5:r3", "5:r4"}},
        {"nothing accepted, only refused",
         {Outcome::Refused, Outcome::Refused},
         10,
         true,
         {"1:", "5:r1", "5:r2", "5:r3", "5:r4"}},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(places.statFile);
        std::filesystem::remove(places.sessionCache);
        g_now = 1800000000;
        Start();
        log->BeginSession(7, 3, "", nullptr);
        for (const char* content : {"r1", "r2", "r3", "r4"})
            log->Add(Record(content));
        for (Outcome outcome : c.answers)
            Answer(outcome);
        g_now += c.secondsLater;
        Start();
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(log->Session() != nullptr, c.restored);
    }
}

TEST_F(StatLogTest, LinesReadBackSurviveASecondCrash) {
    Start();
    log->BeginSession(7, 3, "", nullptr);
    log->Add(Record("r1"));
    log->Add(Record("r2"));
    Answer(Outcome::Accepted);
    Answer(Outcome::Refused);
    g_now += 10;
    Start();
    // The accepted lesson line starts the unsent tail.
    ASSERT_EQ(Queued(), (std::vector<std::string>{"1:", "5:r1", "5:r2"}));
    g_now += 10;
    Start();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"1:", "5:r1", "5:r2"}));
    ASSERT_NE(log->Session(), nullptr);
}

TEST_F(StatLogTest, BrokenFilesAndCachesLoseNothingElse) {
    struct {
        const char* name;
        std::string cache;
        std::string file;
    } const cases[] = {
        {"cache not JSON", "not json", "{\"type\":5}\n"},
        {"cache without NUL", std::string(CCTStatSessionCache::kSize, 'x'), "{\"type\":5}\n"},
        {"offsets past the file",
         R"({"type":1,"class":3,"user":7,"__unsend_offset":9999999,"__error_lines":[-4,50000]})",
         "{\"type\":5}\n"},
        {"lines cut and not JSON",
         R"({"type":1,"class":3,"user":7,"__unsend_offset":0,"__time__":1800000000})",
         "{\"type\":5,\"content\":\"a\"}\n{\"type\":5,\"con\nnot "
         "json\n{\"type\":-3}\n{\"type\":5,\"content\":\"b\"}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.reset();
        std::ofstream(places.statFile, std::ios::binary | std::ios::trunc) << c.file;
        std::string cache = c.cache;
        if (cache.size() < CCTStatSessionCache::kSize)
            cache.resize(CCTStatSessionCache::kSize, '\0');
        std::ofstream(places.sessionCache, std::ios::binary | std::ios::trunc) << cache;
        Start();
        for (CCTStatLogItem* item : log->Queue())
            EXPECT_EQ(item->type, 5);
        log->Add(Record("new"));
        EXPECT_EQ(log->Queue().back()->content, "new");
    }
    EXPECT_EQ(Queued(), (std::vector<std::string>{"5:a", "5:b", "5:new"}));
}

TEST_F(StatLogTest, TheStatisticsFileIsEmptiedOnceTheUploadHasDrained) {
    Start();
    EXPECT_FALSE(log->StartUpload()) << "nothing queued";
    log->BeginSession(7, 3, "", nullptr);
    log->Add(Record("r1"));
    log->EndSession();
    ASSERT_TRUE(log->StartUpload());
    Answer(Outcome::Accepted);
    Answer(Outcome::Accepted);
    ASSERT_EQ(Queued().size(), 1u);
    log->update(0);
    ticks += 6000;
    log->update(0);
    EXPECT_NE(ReadFile(places.statFile), "") << "not while records wait";
    Answer(Outcome::Refused);
    EXPECT_EQ(ReadFile(places.statFile), "");

    log->Add(Record("later"));
    ticks += 6000;
    log->update(0);
    EXPECT_NE(ReadFile(places.statFile).find("later"), std::string::npos) << "later records are still filed";
    EXPECT_EQ(std::filesystem::status(places.statFile).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(StatLogTest, TheSessionCacheTakesTextsThatFitWithTheirNul) {
    CCTStatSessionCache cache;
    std::string error;
    ASSERT_TRUE(cache.Open(places.sessionCache, &error)) << error;
    EXPECT_EQ(cache.Save(std::string(65535, 'a')), 65536u);
    EXPECT_EQ(cache.Save(std::string(65536, 'b')), 0u);
    EXPECT_EQ(cache.Load(), std::string(65535, 'a')) << "the previous text stays";
    EXPECT_EQ(cache.Save(""), 1u);
    EXPECT_EQ(cache.Load(), "");
}

TEST_F(StatLogTest, AnotherProcessPassesFlowersAndPicksOnly) {
    Start();
    ASSERT_TRUE(log->IsOwner());
    pid_t child = ::fork();
    if (child == 0) {
        CCTStatLog* other = new CCTStatLog(places);
        bool ok = other->Init() && !other->IsOwner();
        CCTLogRedFlower* flower = CCTLogRedFlower::create();
        flower->userId = 7;
        flower->studentIds = {4};
        CCTStatLogFlower* flowers = CCTStatLogFlower::create();
        flowers->SetFlower(flower);
        other->Add(flowers);
        CCTStatLogShake* shake = CCTStatLogShake::create();
        shake->studentIds = {6, 8};
        other->Add(shake);
        other->Add(Record("dropped"));
        auto begin = std::unique_ptr<vqJson>(new vqJson());
        begin->parse(R"({"type":1,"classid":3})");
        other->AddFromJson(begin.get());
        ok = ok && other->Queue().empty();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    log->update(0);
    EXPECT_TRUE(Queued().empty()) << "the block is drained once a second";
    ticks += 1001;
    // The lines are handled a share of each frame.
    do {
        log->update(0);
    } while (log->HasBacklog());
    std::vector<std::string> kinds;
    for (CCTStatLogItem* item : log->Queue())
        kinds.push_back(std::to_string(item->type) + "/" + std::to_string(item->user) + " " + item->content);
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"7/0 " + log->Queue()[0]->content, "14/4 " + log->Queue()[0]->content,
                                        "9/0 {\"studentId\":[6,8]}", "16/6 {\"studentId\":[6,8]}",
                                        "16/8 {\"studentId\":[6,8]}"}));
}

TEST_F(StatLogTest, EachFrameHandsOnTheLinesOfOtherProcessesItsShareAllows) {
    // The share is 1 ms from the frame's start, and one line always goes.
    const struct {
        int64_t step;
        std::vector<size_t> queuedAfterEachFrame;
    } cases[] = {
        {0, {10}},
        {250, {4, 8, 10}},
        {400, {3, 6, 9, 10}},
        {1000, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    places.frameClock = SteppingMicros;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Start();
        ASSERT_TRUE(log->IsOwner());
        os::SharedLineBlock other;
        std::string error;
        ASSERT_TRUE(other.open(places.block, &error)) << error;
        ASSERT_FALSE(other.isOwner());
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(other.write(R"({"type":9,"content":[]})", std::chrono::milliseconds(100)));
        g_microStep = c.step;
        log->update(0);
        ticks += 1001;
        log->update(0);
        EXPECT_TRUE(log->Queue().empty()) << "the drained lines are handled from the next frame on";
        std::vector<size_t> queued;
        while (log->HasBacklog() && queued.size() < 20) {
            log->update(0);
            queued.push_back(log->Queue().size());
        }
        EXPECT_EQ(queued, c.queuedAfterEachFrame);
    }
}

TEST_F(StatLogTest, PagesReportRecordsThroughTheirEvent) {
    Start();
    ASSERT_EQ(webViews.listeners.count(CCTStatLog::kPageEvent), 1u);
    auto& listener = webViews.listeners[CCTStatLog::kPageEvent];
    auto answer = std::unique_ptr<vqJson>(new vqJson());
    answer->parse(R"({"type":13,"subType":2,"content":"B","studentId":41})");
    EXPECT_EQ(listener(1, answer.get()), R"({"result":0})");
    EXPECT_EQ(listener(1, nullptr), "");
    auto flowers = std::unique_ptr<vqJson>(new vqJson());
    flowers->parse(R"({"type":7,"num":3,"reason":"tidy","studentIds":[4]})");
    listener(1, flowers.get());
    auto begin = std::unique_ptr<vqJson>(new vqJson());
    begin->parse(R"({"type":1,"classid":3,"title":"page lesson"})");
    listener(1, begin.get());
    ASSERT_NE(log->Session(), nullptr);
    EXPECT_EQ(log->Session()->title, "page lesson");
    EXPECT_EQ(log->Session()->user, 7);

    std::vector<std::string> kinds;
    for (CCTStatLogItem* item : log->Queue())
        kinds.push_back(std::to_string(item->type) + "/" + std::to_string(item->subtype) + "/" +
                        std::to_string(item->user) + "/" + std::to_string(item->resultNum));
    EXPECT_EQ(kinds, (std::vector<std::string>{"13/2/41/0", "7/0/0/3", "14/0/4/3", "1/0/7/1"}));
}

class StatLogServiceTest : public StatLogTest {
protected:
    StatLogServiceTest() {
        places.baseAddress = server.baseUrl() + "/api";
        places.createClient = [this] {
            CVQHttpClient* client = CVQHttpClient::create();
            client->retain();
            client->Start("127.0.0.1", nullptr, server.port(), 1);
            return client;
        };
        places.releaseClient = [](CVQHttpClient* client) {
            client->Stop();
            client->WaitForWorkers();
            client->release();
        };
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> contents;
        for (const auto& request : server.requestsTo("/api/Lesson/AddAction")) {
            auto body = std::unique_ptr<vqJson>(new vqJson());
            body->parse(request.body.c_str());
            auto elements = body->getArray(nullptr);
            contents.push_back(elements && elements->size() == 1
                                   ? elements->at(0)->getObject()->getString("Content", "")
                                   : "?");
        }
        return contents;
    }
    vqtest::FakeHttpServer server;
};

TEST_F(StatLogServiceTest, TheServiceTimeCorrectsEveryStamp) {
    server.on("GET", "/api/Meta/GetServerTime", vqtest::jsonReply(R"({"result":0,"data":1800000100})"));
    Start();
    ASSERT_TRUE(harness.stepUntil([] { return CCTStatLogClock::Offset() != 0; }));
    EXPECT_EQ(CCTStatLogSimple::create(5, 0)->start, 1800000100);
}

TEST_F(StatLogServiceTest, RecordsGoOutInOrderAndUnansweredOnesAgain) {
    int calls = 0;
    server.on("GET", "/api/Meta/GetServerTime", vqtest::jsonReply(R"({"result":1})"));
    server.on("POST", "/api/Lesson/AddAction", [&](const vqtest::RecordedRequest&) {
        ++calls;
        if (calls == 1)
            return vqtest::jsonReply("busy", 503);
        if (calls == 2)
            return vqtest::jsonReply(R"({"result":0})");
        return vqtest::jsonReply(R"({"result":4})");
    });
    Start();
    log->BeginSession(7, 3, "", nullptr);
    log->Add(Record("r1"));
    ASSERT_TRUE(harness.stepUntil([&] { return calls == 1 && log->Queue().front()->sendState == 0; }));
    EXPECT_EQ(Queued().size(), 2u) << "the lesson waits at the head";
    ticks += 50;
    harness.steps(3);
    EXPECT_EQ(calls, 1) << "not before the delay";
    ticks += 60;
    ASSERT_TRUE(harness.stepUntil([&] { return log->Queue().empty(); }));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"", "", "r1"}));
    EXPECT_EQ(log->Session()->failedOffsets.size(), 1u) << "the refused record";
    EXPECT_EQ(log->Session()->unsentOffset, 0) << "the lesson's line was accepted";
}

}  // namespace
