/*
 * Runs the video downloader from a playlist address to a finished MP4 against a local HTTP server,
 * with ffmpeg making the test clips. The downloader gets the playlist and its segments through the
 * HTTP client and the download cache, then hands them to the video jobs, whose result returns
 * through the application's return buffer on the UI thread. Tests step the engine until the
 * recorded events show an end, then look at the requests, files and dialogs. The client,
 * background thread and services must be running before a download starts and are taken down in a
 * fixed order.
 */
#include "app/downloads/CDownloadVideo.h"

#include "app/video/vqVideoJobs.h"
#include "base/vqJson.h"
#include "engine/core/CCDirector.h"
#include "features/media/vqMediaTools.h"
#include "runtime/CBackgroundThread.h"
#include "runtime/CVQHttpClient.h"
#include "runtime/vqDownloadCache.h"
#include "runtime/vqEventIds.h"
#include "runtime/vqMediaProbe.h"
#include "testing/EngineHarness.h"
#include "testing/FakeHttpServer.h"
#include "testing/FfmpegProgram.h"
#include "testing/RecordingDialogs.h"
#include "testing/RecordingPlatform.h"
#include "testing/RecordingVideoJobs.h"
#include "testing/ScopedAppServices.h"
#include "testing/ScopedService.h"
#include "tests/runtime/DownloadFixture.h"
#include "ui/drawing/vqReturnBufServices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The application as the downloader and the merge job ask it: web addresses cached by their file name in
// the download folder, and the jobs' return buffers handed to the job slots on the UI thread.
class VideoApp : public runtime_test::DownloadApp, public vqReturnBufServices {
public:
    bool LocateDownload(const std::string& reference, const std::string& folder, int sizeLevel,
                        vqDownloadPlace* place) override {
        // An empty folder means the default download folder; a folder that is given is used
        // unchanged.
        return DownloadApp::LocateDownload(reference, folder.empty() ? downloadDir : folder, sizeLevel,
                                           place);
    }
    void PostReturnBuf(int type, int id, int code, int value, int, const void*) override {
        // The result is handed over as a queued call, so the job slots change only on the UI
        // thread. The values are captured by copy because the call runs after this method has
        // returned.
        cocos2d::CCDirector::sharedDirector()->runOnUIThread(
            [=] { GetVideoJobServices().OnJobResult(type, id, code, value); });
    }
};

// Records the downloader's events with their first parameter as a number.
class VideoEvents : public cocos2d::CCObject {
public:
    bool OnEvent(int id, void* p1, void*, void*) {
        // The event's pointer parameter carries a plain number, not an address, so it is converted
        // and never followed.
        events.emplace_back(id, static_cast<int>(reinterpret_cast<intptr_t>(p1)));
        return true;
    }
    // An end is complete, failed or any id from kUserCancelled upwards; other ids, such as the
    // start, let the stepping go on.
    bool ended() const {
        if (events.empty())
            return false;
        int id = events.back().first;
        return id == CDownloadVideo::kComplete || id >= CDownloadVideo::kUserCancelled ||
               id == CDownloadVideo::kFailed;
    }
    // Zero stands for no event yet.
    int last() const { return events.empty() ? 0 : events.back().first; }
    bool has(int id) const {
        for (const auto& event : events)
            if (event.first == id)
                return true;
        return false;
    }
    std::vector<std::pair<int, int>> events;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DownloadVideoTest : public ::testing::Test {
protected:
    DownloadVideoTest()
        : registeredApp(&app),
          registeredPlatform(&platform),
          registeredDialogs(&dialogs),
          jobs([this] { return downloads; }),
          registeredJobs(jobs) {
        downloads = (harness.home().root() / "download").string() + "/";
        folder = (harness.home().root() / "videos").string() + "/";
        fs::create_directories(downloads);
        fs::create_directories(folder);
        app.baseUrl = server.baseUrl();
        app.tmpDir = (harness.home().root() / "tmp").string() + "/";
        app.downloadDir = downloads;
        // The cache does its work on this thread, so it has to exist before the first download is
        // started.
        EXPECT_TRUE(CBackgroundThread::CreateBackgroundThread(std::make_unique<vqDownloadCache>(), nullptr));
        client = CVQHttpClient::create();
        client->retain();
        EXPECT_TRUE(client->Start("127.0.0.1", nullptr, server.port(), 1));
        // The downloader asks for the client each time it needs it, which lets the destructor
        // replace the pointer with null.
        downloader = CDownloadVideo::create([this] { return client; });
        downloader->retain();
        // Set before any Start, so that the first event is recorded too.
        downloader->SetHandler(&events, event_selector(VideoEvents::OnEvent), nullptr);
        vqtest::CannedReply accepted;
        accepted.contentType = "application/json";
        accepted.body = R"({"result":0})";
        // Accepts the progress report that a finished download sends.
        server.on("POST", "/uservideo/User/AddDownLoadVideoProgress", accepted);
    }
    ~DownloadVideoTest() override {
        // The downloader goes first, then a running merge is stopped and one more frame is
        // stepped, while the thread, client and services it may touch still exist.
        downloader->release();
        media.StopTranscodeCommand();
        harness.step();
        CBackgroundThread::DestroyBackgroundThread();
        client->CancelRequestsOf(nullptr);
        client->Stop();
        // Stopping alone does not wait; the workers must have ended before the client's reference
        // is given up.
        client->WaitForWorkers();
        // A step the downloader left for the next frame ends with the harness, after the client.
        std::exchange(client, nullptr)->release();
    }

    // An 8-second clip cut by ffmpeg into four 2-second segments and their playlist, served from
    // /videos/<name>/; lines lists the playlist's lines for the test to change.
    std::string servePlaylist(const std::string& name, std::vector<std::string>* lines = nullptr) {
        fs::path made = harness.home().root() / "made" / name;
        fs::create_directories(made);
        // At 10 frames a second a key frame comes every 5 frames, or half a second, so the clip
        // can be cut exactly at each 2-second mark. A list size of 0 keeps all segments in the
        // playlist.
        EXPECT_TRUE(vqtest::RunFfmpeg({"-f", "lavfi", "-i", "testsrc=duration=8:size=160x90:rate=10", "-c:v",
                                       "libx264", "-g", "5", "-f", "hls", "-hls_time", "2", "-hls_list_size",
                                       "0", "-hls_segment_filename", (made / "seg%d.ts").string(),
                                       (made / "index.m3u8").string()}));
        std::string base = "/videos/" + name + "/";
        for (const auto& entry : fs::directory_iterator(made)) {
            vqtest::CannedReply reply;
            reply.contentType = "application/octet-stream";
            reply.body = readAll(entry.path());
            server.on("GET", base + entry.path().filename().string(), reply);
        }
        if (lines) {
            std::string text = readAll(made / "index.m3u8");
            // A last line without a newline is kept, because the end then falls on the text's
            // length. A closing newline adds no empty line.
            for (size_t start = 0, end; start < text.size(); start = end + 1) {
                end = text.find('\n', start);
                if (end == std::string::npos)
                    end = text.size();
                lines->push_back(text.substr(start, end - start));
            }
        }
        return server.baseUrl() + base + "index.m3u8";
    }
    // Serves a playlist of the given lines at /videos/<folder>/<name>.m3u8.
    std::string serveLines(const std::string& folder, const std::string& name,
                           const std::vector<std::string>& lines) {
        vqtest::CannedReply reply;
        for (const std::string& line : lines)
            reply.body += line + "\n";
        std::string path = "/videos/" + folder + "/" + name + ".m3u8";
        server.on("GET", path, reply);
        return server.baseUrl() + path;
    }
    void answerCheck(const std::string& uri) {
        vqtest::CannedReply reply;
        reply.contentType = "application/json";
        // The address is put into the JSON as it is, so it must not contain quotes or backslashes.
        reply.body = R"({"result":0,"data":[{"state":1,"uri":")" + uri + R"("}]})";
        server.on("GET", "/rest/video/check.ashx", reply);
    }
    std::vector<std::string> pathsAsked(const std::string& method) const {
        std::vector<std::string> paths;
        for (const auto& request : server.requests())
            if (request.method == method)
                paths.push_back(request.path);
        return paths;
    }
    bool asked(const std::string& path) const {
        for (const auto& request : server.requests())
            if (request.path == path)
                return true;
        return false;
    }
    // Looks at the newest event only, so a test that starts several downloads has to clear the
    // events in between; otherwise an earlier end would stop the wait at once.
    bool finish() {
        return harness.stepUntil([&] { return events.ended(); });
    }

    // Members are destroyed in reverse order, so the harness goes last. Each registration follows
    // the object it registers and ends before it.
    vqtest::EngineHarness harness;
    vqtest::FakeHttpServer server;
    VideoApp app;
    vqtest::RecordingPlatform platform;
    vqtest::RecordingDialogs dialogs;
    vqtest::ScopedAppServices registeredApp;
    vqtest::ScopedService<CPlatformInterface> registeredPlatform;
    vqtest::ScopedService<vqDialogServices> registeredDialogs;
    std::string downloads;
    std::string folder;
    // Its transcoder runs the merges, as in the program.
    vqMediaTools media;
    vqtest::ScopedService<vqMediaToolsServices> registeredMedia{media};
    vqVideoJobs jobs;
    vqtest::ScopedService<vqVideoJobServices> registeredJobs;
    CVQHttpClient* client = nullptr;
    CDownloadVideo* downloader = nullptr;
    VideoEvents events;
};

// Only the part after the last slash or backslash is kept, so a name cannot lead out of the chosen
// folder. Then only the last extension is exchanged: "a.b.ts" gives "a.b.mp4".
TEST(DownloadVideoNames, TheOutputKeepsTheNameWithAnMp4Extension) {
    struct Case {
        const char* name;
        const char* output;
    } cases[] = {
        {"lesson 1.flv", "lesson 1.mp4"},
        {"a.b.ts", "a.b.mp4"},
        {"plain", "plain.mp4"},
        {"../../up/evil.flv", "evil.mp4"},
        {"c:\\videos\\clip.avi", "clip.mp4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.output, CDownloadVideo::OutputName(c.name)) << c.name;
}

// A start position inside the third segment: the first two are never fetched, the merge cuts the half
// second of the third that lies before the position, the segments go and the server hears 100 percent.
// Relative segment lines resolve against the playlist's folder; a line with "//" is taken as it stands.
TEST_F(DownloadVideoTest, SkipsTheSegmentsBeforeTheStartAndMergesTheRestIntoOneMp4) {
    std::vector<std::string> lines;
    servePlaylist("made", &lines);
    vqtest::CannedReply elsewhere;
    elsewhere.body = readAll(harness.home().root() / "made" / "made" / "seg3.ts");
    server.on("GET", "/elsewhere/seg3.ts", elsewhere);
    // Turns the last segment into a full address in another folder, while the others stay
    // relative.
    for (std::string& line : lines)
        if (line == "seg3.ts")
            line = server.baseUrl() + "/elsewhere/seg3.ts";
    // Placed in the same folder as the segments, so the relative seg2.ts resolves to
    // /videos/made/seg2.ts.
    std::string uri = serveLines("made", "v1", lines);

    // The segments start at 0, 2, 4 and 6 seconds. Position 4.5 lies in the one from 4 to 6, so
    // seg2 is the first to be fetched and 0.5 seconds of it are cut.
    downloader->Start(folder.c_str(), "lesson 1.flv", uri.c_str(), 4.5f, true);
    ASSERT_TRUE(finish());

    ASSERT_EQ(CDownloadVideo::kComplete, events.last()) << events.events.size();
    EXPECT_EQ(CDownloadVideo::kStarted, events.events.front().first);
    EXPECT_FLOAT_EQ(0.5f, downloader->GetFirstSegmentOffset());
    EXPECT_EQ((std::vector<std::string>{server.baseUrl() + "/videos/made/seg2.ts",
                                        server.baseUrl() + "/elsewhere/seg3.ts"}),
              downloader->GetSegments());
    EXPECT_FALSE(asked("/videos/made/seg0.ts"));
    EXPECT_FALSE(asked("/videos/made/seg1.ts"));
    EXPECT_FALSE(asked("/videos/made/seg3.ts"));
    EXPECT_EQ(folder + "lesson 1.mp4", downloader->GetOutputPath());
    vqMediaFacts facts;
    ASSERT_TRUE(vqProbeMedia(downloader->GetOutputPath(), &facts));
    // Two segments of 2 seconds less the half second make about 3.5; the bounds leave room for
    // whole frames.
    EXPECT_GT(facts.durationSeconds, 3.0);
    EXPECT_LT(facts.durationSeconds, 3.8);
    EXPECT_FALSE(fs::exists(downloads + "seg2.ts"));
    EXPECT_FALSE(fs::exists(downloads + "seg3.ts"));

    // The report goes out without waiting for its answer.
    ASSERT_TRUE(harness.stepUntil([&] { return asked("/uservideo/User/AddDownLoadVideoProgress"); }));
    std::vector<vqtest::RecordedRequest> reports;
    for (const auto& request : server.requests())
        if (request.path == "/uservideo/User/AddDownLoadVideoProgress")
            reports.push_back(request);
    ASSERT_EQ(1u, reports.size());
    vqJson body;
    ASSERT_TRUE(body.parse(reports[0].body.c_str()));
    // The server hears the name as it was given, not the MP4 name, and the start position in whole
    // seconds: 4.5 is sent as 4.
    EXPECT_STREQ("lesson 1.flv", body.getString("VideoID", ""));
    EXPECT_EQ(100, body.getInt("Progress", -1));
    EXPECT_EQ(4, body.getInt("StartPos", -1));
    EXPECT_FALSE(dialogs.waitingShown);
    // The box showed the download on its bar and is gone.
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_EQ("@msg_downloadingrsc", dialogs.boxes.front().text);
    EXPECT_EQ(kMsgBoxProgress, dialogs.boxes.front().flags);
    EXPECT_FALSE(dialogs.progress.empty());
    EXPECT_EQ(downloader, dialogs.closedFor);
}

// A start position past the last segment leaves nothing to fetch or merge: the download is complete at once.
TEST_F(DownloadVideoTest, AStartAfterTheLastSegmentCompletesWithoutAMerge) {
    // The clip is 8 seconds long, so position 100 lies behind all four segments.
    std::string uri = servePlaylist("made");
    downloader->Start(folder.c_str(), "late.flv", uri.c_str(), 100, true);
    ASSERT_TRUE(finish());
    EXPECT_EQ(CDownloadVideo::kComplete, events.last());
    EXPECT_TRUE(downloader->GetSegments().empty());
    for (const std::string& path : pathsAsked("GET"))
        EXPECT_NE(".ts", fs::path(path).extension()) << path;
    // A few more frames give a merge started by mistake time to show itself.
    harness.steps(5);
    EXPECT_FALSE(fs::exists(folder + "late.mp4"));
    EXPECT_FALSE(dialogs.waitingShown);
}

// Without an address the server is asked with the name up to its last dot; what it answers decides.
TEST_F(DownloadVideoTest, AsksTheServerForTheAddressAndTellsWhatItAnswered) {
    std::string playlist = servePlaylist("ok");
    struct Case {
        const char* label;
        std::string uri;
        int lastEvent;
        int firstParam;
        const char* box;
    } cases[] = {
        {"playlist", playlist, CDownloadVideo::kComplete, 100, nullptr},
        {"no stream", "", CDownloadVideo::kNoStream, 2, "@video_open_codingfail"},
        {"not a playlist", server.baseUrl() + "/videos/ok/seg0.ts", CDownloadVideo::kNotPlaylist, 0,
         "@msg_download_video"},
    };
    // Start gets an empty folder below, so the target comes from the save dialog, which answers
    // with this path.
    platform.savePath = folder + "chosen.mp4";
    for (const Case& c : cases) {
        events.events.clear();
        dialogs.boxes.clear();
        answerCheck(c.uri);
        // The server keeps the requests of all rounds; this count marks where the present one
        // begins.
        size_t before = server.requests().size();
        downloader->Start("", "v 7.flv", "", 0, true);
        ASSERT_TRUE(finish()) << c.label;
        EXPECT_EQ(c.lastEvent, events.last()) << c.label;
        EXPECT_EQ(c.firstParam, events.events.back().second) << c.label;
        auto requests = server.requests();
        ASSERT_GT(requests.size(), before) << c.label;
        EXPECT_EQ("/rest/video/check.ashx", requests[before].path) << c.label;
        EXPECT_EQ("v 7", requests[before].queryValue("video_id")) << c.label;
        if (c.box) {
            ASSERT_FALSE(dialogs.boxes.empty()) << c.label;
            EXPECT_EQ(c.box, dialogs.boxes.back().text) << c.label;
            EXPECT_TRUE(dialogs.boxes.back().flags & kMsgBoxExclamationIcon) << c.label;
        }
        EXPECT_FALSE(dialogs.waitingShown) << c.label;
    }
    // The playlist's video went where the save dialog said, offered under its MP4 name.
    EXPECT_EQ(std::vector<std::string>{"v 7.mp4"}, platform.saveNames);
    vqMediaFacts facts;
    EXPECT_TRUE(vqProbeMedia(folder + "chosen.mp4", &facts));
}

// A playlist that cannot be trusted fetches nothing more and ends as a failed download.
TEST_F(DownloadVideoTest, RefusesABadPlaylistAndFetchesNoSegment) {
    // Each list but the long one begins with or contains lines that are well formed, yet no
    // segment may be fetched: the whole list has to be read before the first request for a
    // segment.
    struct Case {
        const char* label;
        std::vector<std::string> lines;
    } cases[] = {
        {"other scheme", {"#EXTM3U", "#EXTINF:2.0,", "seg0.ts", "#EXTINF:2.0,", "file:///etc/passwd"}},
        {"bad duration", {"#EXTM3U", "#EXTINF:nan,", "seg0.ts"}},
        {"long line", {"#EXTM3U", "#EXTINF:2.0,", std::string(2000, 'a') + ".ts"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        events.events.clear();
        dialogs.toasts.clear();
        // Downloads are cached by file name, so each list gets a name of its own; with a shared
        // one, a later case could be given an earlier list.
        std::string uri = serveLines("bad", "list" + std::to_string(number++), c.lines);
        downloader->Start(folder.c_str(), "bad.flv", uri.c_str(), 0, true);
        ASSERT_TRUE(finish()) << c.label;
        EXPECT_EQ(CDownloadVideo::kFailed, events.last()) << c.label;
        EXPECT_TRUE(downloader->GetSegments().empty()) << c.label;
        ASSERT_FALSE(dialogs.toasts.empty()) << c.label;
        EXPECT_EQ("@msg_downloadingrscfail", dialogs.toasts.back().text) << c.label;
    }
    for (const std::string& path : pathsAsked("GET"))
        EXPECT_NE(".ts", fs::path(path).extension()) << path;
    EXPECT_FALSE(fs::exists(folder + "bad.mp4"));
}

// The progress box's cancel button ends the download: nothing more is fetched or merged.
TEST_F(DownloadVideoTest, CancellingTheProgressBoxStopsTheDownload) {
    std::vector<std::string> lines;
    servePlaylist("made", &lines);
    vqtest::CannedReply held;
    for (const std::string& line : lines)
        held.body += line + "\n";
    // Holds the answer back, so that the cancel surely comes while the playlist is still on its
    // way.
    held.holdUntilReleased = true;
    server.on("GET", "/videos/held/index.m3u8", held);

    downloader->Start(folder.c_str(), "held.flv", (server.baseUrl() + "/videos/held/index.m3u8").c_str(), 0,
                      true);
    // The request must have reached the server before the button is pressed, or the test would
    // cancel a download that had not begun.
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_FALSE(dialogs.boxes.empty());
    ASSERT_EQ(downloader, dialogs.boxes.back().target);
    dialogs.boxes.back().press(vqAnswers::kCancel);  // its one button, Cancel
    EXPECT_EQ(CDownloadVideo::kUserCancelled, events.last());
    // Now the late playlist arrives. The frames that follow let it be handled, and it must neither
    // start a segment nor change the final event.
    server.release();
    harness.steps(30);
    EXPECT_EQ(CDownloadVideo::kUserCancelled, events.last());
    EXPECT_FALSE(asked("/videos/held/seg0.ts"));
    EXPECT_FALSE(fs::exists(folder + "held.mp4"));
}

// A merge that fails is told as 2001 with its message; the segments stay for another try.
TEST_F(DownloadVideoTest, AFailedMergeIsToldAndKeepsTheSegments) {
    vqtest::RecordingVideoJobs failing;
    // Takes the place of the fixture's video jobs for this test only, so no real merge runs.
    vqtest::ScopedService<vqVideoJobServices> registered{failing};
    std::string uri = servePlaylist("made");
    downloader->Start(folder.c_str(), "m.flv", uri.c_str(), 0, true);
    ASSERT_TRUE(finish());
    // A failed merge ends with the same event id as a cancel by the user; the toast checked below
    // tells the two apart.
    EXPECT_EQ(CDownloadVideo::kUserCancelled, events.last());
    ASSERT_FALSE(dialogs.toasts.empty());
    EXPECT_EQ("Merage failed.", dialogs.toasts.back().text);
    EXPECT_TRUE(fs::exists(downloads + "seg0.ts"));
    EXPECT_FALSE(dialogs.waitingShown);
}

}  // namespace
