// Recorded videos as HLS streams: the address of a video's playlist and the download progress the client
// reports. A seeded video's stream is cut by the ffmpeg program the first time it is asked for and then kept
// as files of the download area ("<video>-index.m3u8" and its "<video>-seg<n>.ts" segments). The player
// fetches streams without the session, so each address names an access value of the asking user's in its
// path ("/rest/dl/<value>/<file>"), where the stored playlist's relative segment names keep it.

#include "base/vqJson.h"
#include "os/Process.h"
#include "tools/demo-server/DemoReplies.h"
#include "tools/demo-server/DemoRouter.h"
#include "tools/demo-server/DemoSessions.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "tools/demo-server/DemoStreamAccess.h"
#include "tools/demo-server/routes/DemoLiveLoop.h"
#include "tools/demo-server/routes/DemoRoutes.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace demo {
namespace {

namespace fs = std::filesystem;

constexpr int64_t kStateReady = 1;
constexpr const char* kFilePrefix = "/rest/dl/";
constexpr const char* kLivePrefix = "/rest/live/";
constexpr const char* kLiveSuffix = ".m3u8";
constexpr const char* kPlaylistSuffix = "-index.m3u8";
constexpr const char* kSegmentMark = "-seg";
constexpr const char* kSegmentSuffix = ".ts";
constexpr int64_t kClientStateReady = 200;
// A recorded stream's files stay open for its length and a long pause; a looped live playlist is fetched
// again every segment, so its segments' values need only outlast the player's read-ahead.
constexpr int64_t kRecordedGraceSeconds = 2 * 3600;
constexpr int64_t kLiveSegmentSeconds = 120;
// A lesson's playlist value holds a little past the lesson's end.
constexpr int64_t kLiveGraceSeconds = 600;

std::string playlistId(const std::string& videoId) {
    return videoId + kPlaylistSuffix;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Two-second segments of a test picture, each starting on a key frame.
bool cutStream(const fs::path& folder, const std::string& videoId, int64_t seconds) {
    std::vector<std::string> args = {"-hide_banner",
                                     "-loglevel",
                                     "error",
                                     "-nostdin",
                                     "-y",
                                     "-f",
                                     "lavfi",
                                     "-i",
                                     "testsrc=duration=" + std::to_string(seconds) + ":size=320x180:rate=10",
                                     "-c:v",
                                     "libx264",
                                     "-g",
                                     "5",
                                     "-pix_fmt",
                                     "yuv420p",
                                     "-f",
                                     "hls",
                                     "-hls_time",
                                     "2",
                                     "-hls_list_size",
                                     "0",
                                     "-hls_segment_filename",
                                     (folder / (videoId + "-seg%d.ts")).string(),
                                     (folder / playlistId(videoId)).string()};
    std::string error;
    pid_t child = os::Process::spawn("ffmpeg", args, &error);
    return child > 0 && os::Process::waitForExitStatus(child) == 0;
}

// The stream's files exist once the playlist does: it is stored last.
bool ensureStream(DemoDatabase& db, const std::string& videoId, int64_t seconds) {
    static std::mutex cutting;
    std::lock_guard<std::mutex> lock(cutting);
    if (!db.selectOne("SELECT 1 FROM files WHERE id = ?", {playlistId(videoId)}).empty())
        return true;
    std::error_code failed;
    std::string pattern = (fs::temp_directory_path(failed) / "quillan-demo-hls-XXXXXX").string();
    if (failed || !mkdtemp(pattern.data()))
        return false;
    const fs::path folder = pattern;
    bool made = cutStream(folder, videoId, seconds);
    std::vector<fs::path> segments;
    for (const auto& entry : fs::directory_iterator(folder, failed))
        if (entry.path().extension() == ".ts")
            segments.push_back(entry.path());
    for (size_t i = 0; made && i < segments.size(); ++i)
        made = db.run("INSERT OR REPLACE INTO files(id, name, content_type, data) VALUES(?, ?, ?, ?)",
                      {segments[i].filename().string(), segments[i].filename().string(),
                       std::string("video/mp2t"), readFile(segments[i])});
    made = made &&
           db.run("INSERT INTO files(id, name, content_type, data) VALUES(?, ?, ?, ?)",
                  {playlistId(videoId), playlistId(videoId), std::string("application/vnd.apple.mpegurl"),
                   readFile(folder / playlistId(videoId))});
    fs::remove_all(folder, failed);
    return made;
}

bool ensureStream(DemoContext& context, const std::string& videoId, int64_t seconds) {
    return ensureStream(context.db, videoId, seconds);
}

// The folder of the download area whose files a value of the viewer's opens: "<base>/rest/dl/<value>/".
std::string filesFolder(DemoContext& context, const std::string& videoId, int64_t viewerId,
                        int64_t expiresAt) {
    return context.baseUrl + kFilePrefix +
           DemoStreamAccess::Issue(DemoStreamAccess::Scope::Files, videoId, viewerId, expiresAt) + "/";
}

}  // namespace

bool MakeVideoStream(DemoDatabase& db, const std::string& videoId) {
    DbRows rows =
        db.select("SELECT seconds FROM hls_videos WHERE video_id = ? AND state = ?", {videoId, kStateReady});
    return !rows.empty() && ensureStream(db, videoId, DemoDatabase::toInt(rows[0][0]));
}

std::string VideoStreamAddress(DemoContext& context, const std::string& videoId) {
    if (context.userId == 0 || !MakeVideoStream(context.db, videoId))
        return std::string();
    const int64_t seconds = DemoDatabase::toInt(
        context.db.selectOne("SELECT seconds FROM hls_videos WHERE video_id = ?", {videoId}, "0"));
    return filesFolder(context, videoId, context.userId,
                       context.sessions.now() + seconds + kRecordedGraceSeconds) +
           playlistId(videoId);
}

std::string LiveStreamAddress(DemoContext& context, const std::string& videoId, int64_t endsAt) {
    if (context.userId == 0 || !MakeVideoStream(context.db, videoId))
        return std::string();
    const int64_t expiresAt = std::max(endsAt, context.sessions.now()) + kLiveGraceSeconds;
    return context.baseUrl + kLivePrefix +
           DemoStreamAccess::Issue(DemoStreamAccess::Scope::LivePlaylist, videoId, context.userId,
                                   expiresAt) +
           "/" + videoId + kLiveSuffix;
}

DemoReply LoopedStreamReply(DemoContext& context, const std::string& videoId, int64_t viewerId) {
    // Only a seeded video whose stream is ready is looped.
    if (!MakeVideoStream(context.db, videoId))
        return ErrorReply(kResultNotFound, "No such stream.", 404);
    const DemoLiveLoop loop(
        context.db.selectOne("SELECT data FROM files WHERE id = ?", {playlistId(videoId)}));
    if (loop.empty())
        return ErrorReply(kResultNotFound, "No such stream.", 404);
    DemoReply reply;
    reply.contentType = "application/vnd.apple.mpegurl";
    reply.headers.emplace_back("Cache-Control", "no-cache");
    reply.body = loop.playlistAt(
        static_cast<int64_t>(std::time(nullptr)),
        filesFolder(context, videoId, viewerId, context.sessions.now() + kLiveSegmentSeconds));
    return reply;
}

std::string StreamVideoOfFile(DemoDatabase& db, const std::string& fileId) {
    std::string videoId;
    if (endsWith(fileId, kPlaylistSuffix)) {
        videoId = fileId.substr(0, fileId.size() - std::string(kPlaylistSuffix).size());
    } else if (endsWith(fileId, kSegmentSuffix)) {
        const std::string stem = fileId.substr(0, fileId.size() - std::string(kSegmentSuffix).size());
        const size_t mark = stem.rfind(kSegmentMark);
        const std::string number =
            mark == std::string::npos ? std::string() : stem.substr(mark + std::string(kSegmentMark).size());
        if (!number.empty() &&
            std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            videoId = stem.substr(0, mark);
    }
    if (videoId.empty() || db.selectOne("SELECT 1 FROM hls_videos WHERE video_id = ?", {videoId}).empty())
        return std::string();
    return videoId;
}

namespace {

// A ready video's stream looped as a live one, for the holder of a playlist value of a user still signed
// in: "/rest/live/<value>/<video>.m3u8". Wrong values count as failed sign-ins from the address.
DemoReply liveStream(const DemoRequest& request, DemoContext& context) {
    const std::string rest = request.path.substr(std::string(kLivePrefix).size());
    const size_t slash = rest.find('/');
    const std::string name = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    const std::string videoId =
        endsWith(name, kLiveSuffix) ? name.substr(0, name.size() - std::string(kLiveSuffix).size()) : "";
    DemoSignInThrottle throttle(context, request.remoteAddress);
    if (throttle.addressRefused())
        return ErrorReply(kResultNotAllowed, "Too many tries; please wait a while.", 429);
    if (videoId.empty() || videoId.find('/') != std::string::npos)
        return ErrorReply(kResultNotFound, "No such stream.", 404);
    const int64_t viewerId = DemoStreamAccess::UserOf(
        rest.substr(0, slash), DemoStreamAccess::Scope::LivePlaylist, videoId, context.sessions.now());
    if (viewerId == 0 || !context.sessions.signedIn(viewerId)) {
        throttle.failed(0);
        return ErrorReply(kResultNotAllowed, "This stream is not yours to watch.", 403);
    }
    return LoopedStreamReply(context, videoId, viewerId);
}

// A video without a ready stream answers an empty address.
DemoReply videoCheck(const DemoRequest& request, DemoContext& context) {
    DbRows rows = context.db.select("SELECT video_id, seconds, state FROM hls_videos WHERE video_id = ?",
                                    {request.param("video_id")});
    const bool ready = !rows.empty() && DemoDatabase::toInt(rows[0][2]) == kStateReady;
    if (ready && !ensureStream(context, rows[0][0], DemoDatabase::toInt(rows[0][1])))
        return ErrorReply(kResultBadRequest, "The stream could not be made.", 500);
    vqJson body;
    auto* video = new vqJson();
    // The client's states: 200 ready to play, anything else still being converted.
    video->setInt64("state", ready ? kClientStateReady : rows.empty() ? 0 : DemoDatabase::toInt(rows[0][2]));
    video->setStdString("uri", ready ? VideoStreamAddress(context, rows[0][0]) : std::string());
    body.appendObjectToArray("data", video, true);
    return JsonReply(body);
}

// Where the signed-in user last stopped watching each video asked for.
DemoReply watchedProgress(const DemoRequest& request, DemoContext& context) {
    vqJson asked;
    std::vector<const char*> ids;
    if (!asked.parse(request.body.c_str()) || asked.getStringVector("VideoID", &ids) <= 0)
        return ErrorReply(kResultBadRequest, "The body names no videos.");
    vqJson body;
    for (const char* text : ids) {
        const std::string id = text ? text : "";
        DbRows rows = context.db.select(
            "SELECT last_progress FROM watch_progress WHERE user_id = ? AND video_id = ? ORDER BY id DESC LIMIT 1",
            {context.userId, id});
        auto* video = new vqJson();
        video->setStdString("VideoID", id);
        video->setInt64("LastProgress", rows.empty() ? 0 : DemoDatabase::toInt(rows[0][0]));
        body.appendObjectToArray("data", video, true);
    }
    return JsonReply(body);
}

DemoReply downloadProgress(const DemoRequest& request, DemoContext& context) {
    vqJson report;
    if (!report.parse(request.body.c_str()) || std::string(report.getString("VideoID", "")).empty())
        return ErrorReply(kResultBadRequest, "The body is not a download report.");
    context.db.run("INSERT INTO video_downloads(user_id, video_id, progress, start_pos) VALUES(?, ?, ?, ?)",
                   {context.userId, std::string(report.getString("VideoID", "")),
                    static_cast<int64_t>(report.getInt("Progress", 0)),
                    static_cast<int64_t>(report.getInt("StartPos", 0))});
    return OkReply();
}

}  // namespace

void AddVideoRoutes(DemoRouter& router) {
    router.add("GET", "/rest/video/check.ashx", DemoAccess::Session, videoCheck);
    router.addPrefix("GET", kLivePrefix, DemoAccess::Public, liveStream);
    router.add("POST", "/uservideo/User/AddDownLoadVideoProgress", DemoAccess::Session, downloadProgress);
    router.add("POST", "/uservideo/User/GetVidioProgress", DemoAccess::Session, watchedProgress);
}

}  // namespace demo
