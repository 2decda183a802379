/*
 * Runs vqDownloadCache as the background thread's worker against a local HTTP server and checks
 * what lands on disk, what was requested and how each task ended. A test registers a path on the
 * server, starts a task for it and steps the harness until the task's events report an end.
 * Partial data lives in the cachefile folder under the temporary directory as a data file plus a
 * header file, which is what later downloads resume from. Tests that depend on timing hold replies
 * back and let them go with server.release().
 */
#include "runtime/vqDownloadCache.h"

#include "base/vqEdition.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CDownloadTask.h"
#include "testing/ScopedAppServices.h"
#include "tests/runtime/DownloadFixture.h"
#include "testing/EngineHarness.h"
#include "testing/FakeApp.h"
#include "testing/FakeHttpServer.h"
#include "testing/ScopedService.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using runtime_test::DownloadApp;
using runtime_test::TaskEvents;

// A file that cannot be opened reads as an empty string, so an empty result does not tell a
// missing file from an empty one.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills the body with letters that depend on their position, so misplaced or repeated blocks show
// up. Index 0 gives 'a', 1 gives 'h', and 251 gives (1757 + 1) % 26 = 16, which is 'q'; the i /
// 251 term breaks the plain 26-letter cycle.
std::string bodyOf(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return body;
}

// What the file server answers for one path: HEAD and GET with validators, a first GET that drops, and
// statuses to answer instead.
struct ServedFile {
    std::string body;
    std::string eTag = "\"v1\"";
    std::string lastModified = "Wed, 21 Oct 2026 07:28:00 GMT";
    int headStatus = 200;
    int getStatus = 200;
    bool gzip = false;
    // Makes range requests come back without saying which part they hold.
    bool unnamedRanges = false;
    // When set, the first GET breaks off after this many bytes and the later ones answer with
    // getsAfterDropStatus. When empty, getStatus applies to all of them.
    std::optional<size_t> dropFirstGetAfter;
    int getsAfterDropStatus = 200;
    vqtest::NameValues extraHeaders;
};

class DownloadCacheTest : public ::testing::Test {
protected:
    explicit DownloadCacheTest(int workers = vqDownloadCache::kWorkers) : registered(&app) {
        // The address and folders are filled in before the cache starts, since its workers can use
        // them from then on.
        app.baseUrl = server.baseUrl();
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        app.downloadDir = (harness.home().root() / "download").string() + "/";
        EXPECT_TRUE(
            CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(workers), nullptr));
    }
    ~DownloadCacheTest() override {
        // The order matters. Held replies are let go first so no transfer is left waiting on them,
        // then the thread and its workers end, and after that the tasks and their event lists are
        // released.
        server.release();
        CBackgroundThread::DestroyBackgroundThread();
        for (auto& [task, events] : tasks) {
            task->release();
            events->release();
        }
    }

    void serve(const std::string& path, std::shared_ptr<ServedFile> file) {
        // Counts the GETs for this path across requests. The handler keeps both the counter and
        // the file alive, and it reads the file's fields at each request, so a test can change
        // them between two downloads.
        auto gets = std::make_shared<std::atomic<int>>(0);
        server.on("GET", path, [file, gets](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.body = file->body;
            reply.gzip = file->gzip;
            reply.headers = file->extraHeaders;
            reply.headers.emplace_back("ETag", file->eTag);
            reply.headers.emplace_back("Last-Modified", file->lastModified);
            // HEAD requests also reach the handler registered for GET. They return here, before
            // the counter, so number 1 below is the first real GET.
            if (request.method == "HEAD") {
                reply.status = file->headStatus;
                return reply;
            }
            int number = ++*gets;
            reply.status = file->getStatus;
            if (number == 1 && file->dropFirstGetAfter)
                reply.dropAfterBytes = file->dropFirstGetAfter;
            else if (number > 1 && file->dropFirstGetAfter)
                reply.status = file->getsAfterDropStatus;
            // Ranges of a chunked body come back as a 206 that names no range.
            if (file->unnamedRanges && request.hasHeader("Range"))
                reply.chunked = true;
            return reply;
        });
    }

    // GETs of the file are held until the flag is lowered and the server lets them go.
    std::shared_ptr<std::atomic<bool>> serveHeld(const std::string& path, std::shared_ptr<ServedFile> file) {
        auto held = std::make_shared<std::atomic<bool>>(true);
        server.on("GET", path, [file, held](const vqtest::RecordedRequest& request) {
            vqtest::CannedReply reply;
            reply.body = file->body;
            reply.headers = {{"ETag", file->eTag}};
            // Applies to GET alone: the HEAD is answered at once, so a held download has already
            // learned its headers. Lowering the flag affects later requests; those already held
            // need server.release().
            reply.holdUntilReleased = request.method == "GET" && held->load();
            return reply;
        });
        return held;
    }

    // A started task for the reference, landing at `target` when given.
    std::pair<CDownloadTask*, TaskEvents*> start(const std::string& reference,
                                                 const std::string& target = "") {
        auto* task = new CDownloadTask();
        auto* events = new TaskEvents();
        task->Init(reference.c_str());
        if (!target.empty())
            task->SetLocalPath(target);
        // Set before Start so that no event can be missed.
        task->SetHandler(events, event_selector(TaskEvents::OnTaskEvent), task);
        // The list owns the references to both objects until the destructor, also for tasks that a
        // test ignores.
        tasks.emplace_back(task, events);
        task->Start();
        return {task, events};
    }
    bool finish(TaskEvents* events) {
        return harness.stepUntil([&] { return events->ended(); });
    }

    std::vector<vqtest::RecordedRequest> requestsFor(const std::string& path) {
        std::vector<vqtest::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path)
                found.push_back(request);
        return found;
    }
    // Returns one entry for each GET of the path, in order. An empty string means the GET had no
    // Range header and asked for the whole file.
    std::vector<std::string> getRanges(const std::string& path) {
        std::vector<std::string> ranges;
        for (const auto& request : requestsFor(path))
            if (request.method == "GET")
                ranges.push_back(request.header("Range"));
        return ranges;
    }
    fs::path partialFolder() { return fs::path(app.tmpDir) / "cachefile"; }
    std::vector<fs::path> partialFiles() {
        std::vector<fs::path> files;
        if (fs::exists(partialFolder()))
            for (const auto& entry : fs::directory_iterator(partialFolder()))
                files.push_back(entry.path());
        return files;
    }

    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    DownloadApp app;
    vqtest::ScopedAppServices registered;
    std::vector<std::pair<CDownloadTask*, TaskEvents*>> tasks;
};

TEST_F(DownloadCacheTest, FileLandsAtItsPathWithProgressBelowHundredUntilDone) {
    struct Case {
        const char* name;
        bool gzip;
        size_t size;
    };
    const Case cases[] = {{"plain", false, 300000}, {"gzip", true, 200000}, {"empty", false, 0}};
    for (const Case& c : cases) {
        auto file = std::make_shared<ServedFile>();
        file->body = bodyOf(c.size);
        file->gzip = c.gzip;
        std::string path = std::string("/files/") + c.name + ".bin";
        serve(path, file);
        // The folder is not created by the test, so landing a file includes making its directory.
        fs::path target = harness.home().root() / "out" / (std::string(c.name) + ".bin");
        auto [task, events] = start(path.substr(1), target.string());
        ASSERT_TRUE(finish(events)) << c.name;
        EXPECT_EQ(CBackgroundTask::kDone, events->last()) << c.name;
        EXPECT_EQ(file->body, readAll(target)) << c.name;
        // A value of 100 before the end would tell the screen that the file is there while it is
        // still being landed. The loop leaves out the last event, which must be exactly 100.
        for (size_t i = 0; i + 1 < events->events.size(); ++i)
            EXPECT_LT(events->events[i].second, 100) << c.name;
        EXPECT_EQ(100, events->events.back().second);
        auto requests = requestsFor(path);
        ASSERT_GE(requests.size(), 1u) << c.name;
        EXPECT_EQ("HEAD", requests[0].method);
        // No GET at all is accepted as well, because an empty file has no body to fetch. If there
        // is a GET, the first one must ask for the whole file.
        EXPECT_TRUE(getRanges(path).empty() || getRanges(path)[0].empty()) << c.name;
        // Files are first copied to this name beside the target, and it must be gone once the task
        // is done.
        EXPECT_FALSE(fs::exists(target.string() + ".vqpart"));
    }
    EXPECT_TRUE(partialFiles().empty());
}

// A server that drops the body once and then fails: four tries, an error page never counts as data, and
// the partial file keeps what arrived for the next download.
TEST_F(DownloadCacheTest, FailingServerEndsTheTaskAfterFourTriesAndKeepsThePartialFile) {
    auto file = std::make_shared<ServedFile>();
    file->body = bodyOf(200000);
    // The first GET delivers 50000 of 200000 bytes and drops. The other three ask for bytes=50000-
    // and get status 500, whose body must not be appended.
    file->dropFirstGetAfter = 50000;
    file->getsAfterDropStatus = 500;
    serve("/files/a.bin", file);
    fs::path target = harness.home().root() / "out" / "a.bin";
    auto [task, events] = start("files/a.bin", target.string());
    ASSERT_TRUE(finish(events));
    EXPECT_EQ(CBackgroundTask::kFailed, events->last());
    EXPECT_FALSE(fs::exists(target));
    auto ranges = getRanges("/files/a.bin");
    ASSERT_EQ(4u, ranges.size());
    EXPECT_EQ("", ranges[0]);
    for (size_t i = 1; i < ranges.size(); ++i)
        EXPECT_EQ("bytes=50000-", ranges[i]);
    auto partial = partialFiles();
    ASSERT_EQ(2u, partial.size());
    // The header file has the data file's name plus ".head", so after sorting the shorter name is
    // first.
    std::sort(partial.begin(), partial.end());
    EXPECT_EQ(".par", partial[0].extension());
    EXPECT_EQ(partial[0].string() + ".head", partial[1].string());
    EXPECT_EQ(file->body.substr(0, 50000), readAll(partial[0]));
    std::string head = readAll(partial[1]);
    // The header file is 64 fixed bytes followed by the ETag text. Here the tag has 4 characters
    // with its quotes, so the size is 68.
    ASSERT_EQ(64u + file->eTag.size(), head.size());
    EXPECT_EQ(file->eTag, head.substr(64));
}

TEST_F(DownloadCacheTest, ResumesOnlyWhileTheServerDescribesTheSameFile) {
    struct Case {
        const char* name;
        const char* eTag;
        const char* lastModified;
        int headStatus;
        bool unnamedRanges;
        const char* expectedRange;
        size_t gets;
    };
    // Each row changes one thing before the second download. A new tag, a new date or a refused
    // HEAD each mean the kept 50000 bytes cannot be matched to the file, so it is fetched from the
    // start.
    const Case cases[] = {
        {"same", "\"v1\"", "Wed, 21 Oct 2026 07:28:00 GMT", 200, false, "bytes=50000-", 1},
        {"etag", "\"v2\"", "Wed, 21 Oct 2026 07:28:00 GMT", 200, false, "", 1},
        {"modified", "\"v1\"", "Thu, 22 Oct 2026 07:28:00 GMT", 200, false, "", 1},
        {"nohead", "\"v1\"", "Wed, 21 Oct 2026 07:28:00 GMT", 405, false, "", 1},
        // A part that does not say where it starts is never appended: the next try starts over.
        {"norange", "\"v1\"", "Wed, 21 Oct 2026 07:28:00 GMT", 200, true, "", 2},
    };
    for (const Case& c : cases) {
        std::string path = std::string("/files/") + c.name + ".bin";
        auto file = std::make_shared<ServedFile>();
        file->body = bodyOf(120000);
        file->dropFirstGetAfter = 50000;
        file->getsAfterDropStatus = 503;
        serve(path, file);
        fs::path target = harness.home().root() / "out" / (std::string(c.name) + ".bin");
        // The first download is meant to fail: it leaves 50000 bytes on disk for the second one to
        // resume from or throw away.
        auto first = start(path.substr(1), target.string());
        ASSERT_TRUE(finish(first.second)) << c.name;
        ASSERT_EQ(CBackgroundTask::kFailed, first.second->last()) << c.name;
        // The failed download made GETs of its own, so the second one's are counted from here.
        size_t before = getRanges(path).size();

        // With the drop switched off the handler uses getStatus again, which is 200.
        file->dropFirstGetAfter.reset();
        file->eTag = c.eTag;
        file->lastModified = c.lastModified;
        file->headStatus = c.headStatus;
        file->unnamedRanges = c.unnamedRanges;
        auto second = start(path.substr(1), target.string());
        ASSERT_TRUE(finish(second.second)) << c.name;
        EXPECT_EQ(CBackgroundTask::kDone, second.second->last()) << c.name;
        EXPECT_EQ(file->body, readAll(target)) << c.name;
        auto ranges = getRanges(path);
        // In the unnamed range case the first GET asks for bytes=50000- and its reply is
        // discarded, and the second asks for everything. That makes two GETs, the last without a
        // range.
        ASSERT_EQ(before + c.gets, ranges.size()) << c.name;
        EXPECT_EQ(c.expectedRange, ranges.back()) << c.name;
    }
    // A completed download removes its data file and header, also when it had to start over.
    EXPECT_TRUE(partialFiles().empty());
}

TEST_F(DownloadCacheTest, MissingFilesAndArchivedObjects) {
    auto missing = std::make_shared<ServedFile>();
    missing->headStatus = 404;
    serve("/files/gone.bin", missing);
    auto archived = std::make_shared<ServedFile>();
    // A 403 together with the storage class header marks an object that exists but has to be
    // restored first.
    archived->headStatus = 403;
    archived->extraHeaders = {{"x-oss-storage-class", "archive"}};
    serve("/files/cold.bin", archived);

    fs::path logo = harness.home().root() / "out" / "7.jpg";
    // The server has no handler for this picture; the task still succeeds, with the default logo
    // landing at its target.
    auto userLogo = start("userlogo:7.jpg", logo.string());
    auto gone = start("files/gone.bin", (harness.home().root() / "out" / "gone.bin").string());
    auto cold = start("files/cold.bin", (harness.home().root() / "out" / "cold.bin").string());
    ASSERT_TRUE(finish(userLogo.second));
    ASSERT_TRUE(finish(gone.second));
    ASSERT_TRUE(finish(cold.second));

    EXPECT_EQ(CBackgroundTask::kDone, userLogo.second->last());
    EXPECT_EQ("DEFAULT-USER-LOGO", readAll(logo));
    EXPECT_EQ(CBackgroundTask::kFailed, gone.second->last());
    // Four tries of one request each: the 404 is repeated like other failures and never gets as
    // far as a body.
    EXPECT_EQ(4u, requestsFor("/files/gone.bin").size());
    EXPECT_EQ(CBackgroundTask::kNotAvailableYet, cold.second->last());
    // An archived object is not retried. The restore is asked for once, and the task ends in a
    // state of its own that differs from failure.
    EXPECT_EQ(1u, requestsFor("/files/cold.bin").size());
    EXPECT_EQ(std::vector<std::string>{"files/cold.bin"}, app.restoresAsked());
}

// The parent program asks for no restore of an archived object: it downloads it from its header.
TEST_F(DownloadCacheTest, TheParentProgramDownloadsAnArchivedObjectWithoutARestore) {
    // The edition holds until the end of the test, so the cache sees it for the whole download.
    const vqEdition::ScopedForTest parent(Edition::Parent);
    auto archived = std::make_shared<ServedFile>();
    // Just the HEAD answers 403; the GET still gives 200, and that is where the content comes
    // from.
    archived->headStatus = 403;
    archived->body = "cold data";
    archived->extraHeaders = {{"x-oss-storage-class", "Archive"}};
    serve("/files/cold.bin", archived);
    const fs::path target = harness.home().root() / "out" / "cold.bin";
    auto cold = start("files/cold.bin", target.string());
    ASSERT_TRUE(finish(cold.second));
    EXPECT_EQ(CBackgroundTask::kDone, cold.second->last());
    EXPECT_EQ("cold data", readAll(target));
    EXPECT_TRUE(app.restoresAsked().empty());
}

// With the download log on, the cache's connection traces reach the network log without secrets.
TEST_F(DownloadCacheTest, ConnectionTracesReachTheNetworkLogWithoutSecrets) {
    auto file = std::make_shared<ServedFile>();
    file->body = "data";
    serve("/files/t.bin", file);
    // Has to be on before the task starts, or the transfer leaves no trace in the log.
    app.downloadLog = true;
    auto [task, events] = start("files/t.bin?token=s3cr3t", (harness.home().root() / "t.bin").string());
    ASSERT_TRUE(finish(events));
    std::string log = app.netLogText();
    // Finding the path proves that the request was traced; an empty log would pass the next check
    // as well.
    EXPECT_NE(std::string::npos, log.find("/files/t.bin")) << log;
    EXPECT_EQ(std::string::npos, log.find("s3cr3t")) << log;
}

// With one worker a held reply blocks every later download, so a test decides what is waiting and
// what is running.
class SingleWorkerTest : public DownloadCacheTest {
protected:
    SingleWorkerTest() : DownloadCacheTest(1) {}
};

// A worker waiting on a server that holds its question back still ends when the program stops, long
// before its network time limit.
TEST_F(DownloadCacheTest, StoppingEndsATransferTheServerHoldsBack) {
    // The fixture's cache is replaced by one that starts with the new time limit. The limit of a
    // whole day means that a quick end can only come from the stop.
    CBackgroundThread::DestroyBackgroundThread();
    app.timeout = 24 * 3600;
    ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(1), nullptr));
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    held.body = "held";
    server.on("GET", "/files/held.bin", held);
    start("files/held.bin", (harness.home().root() / "out" / "held.bin").string());
    // The headers come at once; the body is what the server holds.
    ASSERT_TRUE(server.waitForRequests(2));
    // Has to come back although the reply is still held; if the worker kept waiting, the test
    // would hang here.
    CBackgroundThread::DestroyBackgroundThread();
    // Still the HEAD and the one GET, so the stopped transfer was not tried again.
    EXPECT_EQ(2u, server.requests().size());
    EXPECT_EQ("GET", server.requests().back().method);
    EXPECT_FALSE(fs::exists(harness.home().root() / "out" / "held.bin"));
}

// A file whose body the server holds back is asked for in full once its headers have come, and lands
// when the server lets it go.
TEST_F(DownloadCacheTest, AHeldBodyIsAskedForAfterItsHeadersAndLandsWhenLetGo) {
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    held.body = "picture bytes";
    server.on("GET", "/files/held.png", held);
    fs::path target = harness.home().root() / "out" / "held.png";
    auto events = start("files/held.png", target.string()).second;
    // Both requests arrive while the body is still held, so the GET does not depend on any data
    // having come.
    ASSERT_TRUE(server.waitForRequests(2));
    auto requests = server.requests();
    EXPECT_EQ("HEAD", requests[0].method);
    EXPECT_EQ("GET", requests[1].method);
    server.release();
    ASSERT_TRUE(finish(events));
    EXPECT_EQ(CBackgroundTask::kDone, events->last());
    EXPECT_EQ("picture bytes", readAll(target));
}

// Over https the cache checks the server against the authorities it trusts, and fetches nothing from one
// it cannot check.
TEST_F(DownloadCacheTest, HttpsDownloadsOnlyFromATrustedServer) {
    vqtest::FakeHttpServer secure(vqtest::FakeHttpServer::Scheme::Https);
    vqtest::CannedReply reply;
    reply.body = "secret notes";
    secure.on("GET", "/files/notes.txt", reply);
    app.baseUrl = "https://localhost:" + std::to_string(secure.port());
    struct Case {
        const char* name;
        bool trusted;
        int state;
    };
    for (const Case c : {Case{"untrusted", false, CBackgroundTask::kFailed},
                         Case{"trusted", true, CBackgroundTask::kDone}}) {
        // Each case gets its own cache, because the authorities are handed over before the cache
        // starts work.
        CBackgroundThread::DestroyBackgroundThread();
        auto cache = std::make_unique<vqDownloadCache>(1);
        if (c.trusted)
            cache->SetCaFile(secure.caFile().string());
        ASSERT_TRUE(CBackgroundThread::CreateBackgroundThread(std::move(cache), nullptr));
        fs::path target = harness.home().root() / c.name / "notes.txt";
        auto [task, events] = start("files/notes.txt", target.string());
        ASSERT_TRUE(finish(events)) << c.name;
        EXPECT_EQ(c.state, events->last()) << c.name;
        // A missing file reads as an empty string, so this also checks that the untrusted server's
        // content never landed.
        EXPECT_EQ(c.trusted ? "secret notes" : "", readAll(target)) << c.name;
    }
}

// Cells of a list ask for one picture a moment apart: a task that asks while an earlier transfer of the
// file is still landing at its targets gets the file, and the earlier targets still get theirs. The first
// target's copy goes through a pipe the test drains, which holds the landing open.
TEST_F(DownloadCacheTest, ATaskAskingWhileTheFileLandsLeavesTheLandingWhole) {
    auto file = std::make_shared<ServedFile>();
    // One MiB is more than a pipe holds by default, so the copy blocks part way until the test
    // reads.
    file->body = bodyOf(1 << 20);
    auto held = serveHeld("/files/picture.png", file);
    const fs::path one = harness.home().root() / "one" / "picture.png";
    const fs::path two = harness.home().root() / "two" / "picture.png";
    const fs::path late = harness.home().root() / "late" / "picture.png";
    fs::create_directories(one.parent_path());
    // This is the name the cache copies to before the file takes its final name. With a pipe in
    // its place, each write waits for the test.
    const std::string pipePath = one.string() + ".vqpart";
    ASSERT_EQ(::mkfifo(pipePath.c_str(), 0600), 0);
    // Opening the read end without blocking succeeds although nobody writes yet, and with a reader
    // present the cache can open its end at once.
    const int pipe = ::open(pipePath.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(pipe, 0);

    auto first = start("files/picture.png", one.string());
    auto second = start("files/picture.png", two.string());
    // Waits until the second job is running, so both tasks have joined the transfer before it is
    // let go.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return CBackgroundThread::GetInstance()->IsJobRunning(second.first->GetJobId()); }));
    *held = false;
    server.release();
    pollfd landing{pipe, POLLIN, 0};
    // Data in the pipe shows that the download is complete and the landing has begun. Nothing is
    // read yet, so the landing stays open.
    ASSERT_EQ(::poll(&landing, 1, 10000), 1) << "the landing is copying to the first target";

    // Its own GET is no longer held, so it can finish while the first landing is stuck on the
    // pipe.
    auto third = start("files/picture.png", late.string());
    ASSERT_TRUE(finish(third.second));
    EXPECT_EQ(CBackgroundTask::kDone, third.second->last());
    // Compared inside EXPECT_TRUE, so a mismatch does not print a megabyte of text.
    EXPECT_TRUE(file->body == readAll(late)) << "the late task's own file";

    ::fcntl(pipe, F_SETFL, 0);
    std::string copied;
    char block[65536];
    for (ssize_t got; (got = ::read(pipe, block, sizeof block)) > 0;)
        copied.append(block, static_cast<size_t>(got));
    ::close(pipe);
    ASSERT_TRUE(finish(first.second));
    ASSERT_TRUE(finish(second.second));
    EXPECT_EQ(CBackgroundTask::kDone, first.second->last());
    EXPECT_EQ(CBackgroundTask::kDone, second.second->last());
    // The first target's bytes went through the pipe, so the drained copy is compared and not the
    // file at its path.
    EXPECT_TRUE(file->body == copied) << "the first target's copy";
    EXPECT_TRUE(file->body == readAll(two)) << "the second target takes the partial file";
    EXPECT_TRUE(partialFiles().empty()) << "no partial file is left behind";
}

// With the only worker held, later tasks wait: tasks for one URL share a transfer and each target gets
// the file; a task cancelled while waiting is never fetched.
TEST_F(SingleWorkerTest, TasksForOneFileShareATransferAndCancelledOnesAreNotFetched) {
    vqtest::CannedReply held;
    held.holdUntilReleased = true;
    held.body = "held";
    server.on("GET", "/files/held.bin", held);
    auto file = std::make_shared<ServedFile>();
    file->body = bodyOf(70000);
    serve("/files/shared.bin", file);
    serve("/files/dropped.bin", std::make_shared<ServedFile>(ServedFile{bodyOf(10)}));

    auto blocker = start("files/held.bin", (harness.home().root() / "out" / "held.bin").string());
    // One request from the blocker proves that the only worker is busy, so the tasks below have to
    // queue.
    ASSERT_TRUE(server.waitForRequests(1));
    fs::path one = harness.home().root() / "one" / "shared.bin";
    // The target's name differs from the other one on purpose: sharing goes by the URL, not by
    // where the file lands.
    fs::path two = harness.home().root() / "two" / "copy.bin";
    auto first = start("files/shared.bin", one.string());
    auto second = start("files/shared.bin", two.string());
    auto dropped = start("files/dropped.bin", (harness.home().root() / "out" / "dropped.bin").string());
    // Every job reaches the cache before the worker is let go.
    ASSERT_TRUE(harness.stepUntil(
        [&] { return CBackgroundThread::GetInstance()->IsJobRunning(dropped.first->GetJobId()); }));
    // Cancelled while still queued and before the worker is free, so there is no moment at which
    // it could be fetched.
    dropped.first->Cancel();
    server.release();

    ASSERT_TRUE(finish(first.second));
    ASSERT_TRUE(finish(second.second));
    EXPECT_EQ(CBackgroundTask::kDone, first.second->last());
    EXPECT_EQ(CBackgroundTask::kDone, second.second->last());
    EXPECT_EQ(file->body, readAll(one));
    EXPECT_EQ(file->body, readAll(two));
    // Two targets were filled from a single GET.
    EXPECT_EQ(1u, getRanges("/files/shared.bin").size());
    ASSERT_TRUE(finish(blocker.second));
    EXPECT_TRUE(requestsFor("/files/dropped.bin").empty());
    EXPECT_TRUE(dropped.second->events.size() <= 2u);
}

// The transfer of a file nobody waits for any more stops at its first block, and the worker goes on.
TEST_F(SingleWorkerTest, CancellingEveryTaskStopsTheTransfer) {
    auto file = std::make_shared<ServedFile>();
    // At 8 MiB the body is far larger than what can arrive before the cancelled transfer notices.
    file->body = bodyOf(8 << 20);
    auto held = serveHeld("/files/big.bin", file);
    serve("/files/next.bin", std::make_shared<ServedFile>(ServedFile{"next"}));
    fs::path target = harness.home().root() / "out" / "big.bin";
    auto [task, events] = start("files/big.bin", target.string());
    // The HEAD and the held GET: the transfer is under way when the task is cancelled, not merely
    // queued.
    ASSERT_TRUE(server.waitForRequests(2));
    task->Cancel();
    *held = false;
    server.release();

    // The only worker takes the next file once it has let go of the cancelled one.
    auto next = start("files/next.bin", (harness.home().root() / "out" / "next.bin").string());
    // Once this file is done the worker has left the cancelled transfer, so its partial files no
    // longer change and can be measured.
    ASSERT_TRUE(finish(next.second));
    EXPECT_EQ(CBackgroundTask::kDone, next.second->last());
    EXPECT_FALSE(fs::exists(target));
    auto partial = partialFiles();
    // Both must stay below half the body, 4 MiB, which shows that the transfer was cut short and
    // not finished unseen.
    ASSERT_EQ(2u, partial.size());  // the data and its header
    for (const auto& path : partial)
        EXPECT_LT(fs::file_size(path), file->body.size() / 2);
    EXPECT_NE(CBackgroundTask::kDone, events->last());

    auto again = start("files/big.bin", target.string());
    ASSERT_TRUE(finish(again.second));
    EXPECT_EQ(file->body, readAll(target));
    auto ranges = getRanges("/files/big.bin");
    ASSERT_EQ(2u, ranges.size());
    // The second GET carries a range, so the bytes kept from the cancelled transfer were used
    // again.
    EXPECT_NE("", ranges[1]);
}

}  // namespace
