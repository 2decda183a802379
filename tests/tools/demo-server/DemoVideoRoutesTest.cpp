#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"
#include "tools/demo-server/DemoSignInThrottle.h"
#include "tools/demo-server/DemoStreamAccess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// The recorded-video routes over HTTP, signed in as a seeded pupil.
class DemoVideoRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        httplib::Params form = {{"uid", "pupil01"}, {"pwd", demo::DemoPasswords::AsSent("pupil123")}};
        auto login = client().Post("/user/sso", form);
        ASSERT_TRUE(login);
        const std::string cookie = login->get_header_value("Set-Cookie");
        session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    }
    httplib::Client client() {
        return httplib::Client("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
    }
    // The address the platform names for a video ("" for none); false when the reply is no good one.
    bool addressOf(const std::string& videoId, std::string* uri) {
        auto answer = client().Get("/rest/video/check.ashx?video_id=" + videoId, session);
        vqJson reply;
        if (!answer || !reply.parse(answer->body.c_str()) || reply.getInt("result", -1) != 0)
            return false;
        std::vector<vqJsonNode*>* data = reply.getArray("data");
        vqJson* first = data && !data->empty() ? data->front()->getObject() : nullptr;
        *uri = first ? first->getString("uri", "") : "";
        return first != nullptr;
    }
    // The live address a lesson's detail names for the signed-in pupil, "" for none.
    std::string liveAddressOf(const std::string& lessonId) {
        auto answer =
            client().Post("/live2/newlive/newlive.ashx", session,
                          httplib::Params{{"args", R"({"m":"getLiveinfo","v":{"v1":")" + lessonId + "\"}}"}});
        vqJson reply;
        if (!answer || !reply.parse(answer->body.c_str()))
            return "";
        vqJson* v = reply.getObject("v", false);
        vqJson* lesson = v ? v->getObject("v1", false) : nullptr;
        return lesson ? lesson->getString("customer_add", "") : "";
    }
    // The path of an address of this platform.
    std::string pathOf(const std::string& address) { return address.substr(platform.baseUrl().size()); }
    int statusOf(const std::string& path, const char* method = "GET") {
        auto answer = std::string(method) == "HEAD" ? client().Head(path) : client().Get(path);
        return answer ? answer->status : -1;
    }
    // The segment addresses of a playlist, resolved against its folder.
    static std::vector<std::string> segmentsOf(const std::string& playlist, const std::string& folder) {
        std::vector<std::string> segments;
        std::istringstream lines(playlist);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line[0] != '#')
                segments.push_back(line.find("//") == std::string::npos ? folder + line : line);
        }
        return segments;
    }

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

// A ready video names a playlist whose every segment can be fetched; a video whose stream is not ready and
// an unknown one name none.
TEST_F(DemoVideoRoutesTest, OnlyAReadyVideoNamesAPlaylistOfFetchableSegments) {
    std::string uri;
    ASSERT_TRUE(addressOf("lesson-hls-1", &uri));
    const std::string prefix = platform.baseUrl() + "/rest/dl/";
    const std::string name = "/lesson-hls-1-index.m3u8";
    ASSERT_EQ(uri.rfind(prefix, 0), 0u) << uri;
    ASSERT_EQ(uri.substr(uri.size() - name.size()), name) << uri;
    auto playlist = client().Get(pathOf(uri));
    ASSERT_TRUE(playlist);
    ASSERT_EQ(playlist->status, 200);
    const std::vector<std::string> segments = segmentsOf(playlist->body, uri.substr(0, uri.rfind('/') + 1));
    for (const std::string& address : segments) {
        auto segment = client().Get(pathOf(address));
        ASSERT_TRUE(segment) << address;
        EXPECT_EQ(segment->status, 200) << address;
        EXPECT_FALSE(segment->body.empty()) << address;
    }
    EXPECT_EQ(segments.size(), 4u);

    for (const char* video : {"lesson-coding-2", "no-such-video"}) {
        ASSERT_TRUE(addressOf(video, &uri)) << video;
        EXPECT_EQ(uri, "") << video;
    }
}

// A lesson on air is sent the ready video looped as a live stream: a playlist without an end whose
// segments can be fetched. Its address carries a value for that playlist; without one, with one for another
// video or for the segments, nothing is served.
TEST_F(DemoVideoRoutesTest, AReadyVideoLoopsAsALiveStreamOfFetchableSegments) {
    const std::string address = liveAddressOf("L101");
    const std::string live = platform.baseUrl() + "/rest/live/";
    ASSERT_EQ(address.rfind(live, 0), 0u) << address;
    auto playlist = client().Get(pathOf(address));
    ASSERT_TRUE(playlist);
    ASSERT_EQ(playlist->status, 200);
    EXPECT_EQ(playlist->body.find("#EXT-X-ENDLIST"), std::string::npos) << playlist->body;
    const std::vector<std::string> segments = segmentsOf(playlist->body, "");
    for (const std::string& line : segments) {
        ASSERT_EQ(line.rfind(platform.baseUrl() + "/rest/dl/", 0), 0u) << line;
        EXPECT_NE(line.find("/lesson-hls-1-seg"), std::string::npos) << line;
        auto segment = client().Get(pathOf(line));
        ASSERT_TRUE(segment) << line;
        EXPECT_EQ(segment->status, 200) << line;
        EXPECT_FALSE(segment->body.empty()) << line;
    }
    ASSERT_FALSE(segments.empty());

    const std::string value = address.substr(live.size(), address.rfind('/') - live.size());
    const std::string segmentValue = segments[0].substr(0, segments[0].rfind('/'));
    const struct {
        std::string path;
        int status;
    } cases[] = {
        {"/rest/live/lesson-hls-1.m3u8", 404},
        {"/rest/live/lesson-coding-2.m3u8", 404},
        {"/rest/live/lesson-hls-1", 404},
        {"/rest/live/.m3u8", 404},
        {"/rest/live/" + value + "/lesson-hls-1", 404},
        {"/rest/live/" + value + "/a/lesson-hls-1.m3u8", 404},
        {"/rest/live/" + value + "/lesson-rec-3.m3u8", 403},
        {"/rest/live/" + segmentValue.substr(segmentValue.rfind('/') + 1) + "/lesson-hls-1.m3u8", 403},
        {"/rest/live/guessed/lesson-hls-1.m3u8", 403},
        {"/rest/live//lesson-hls-1.m3u8", 403},
    };
    for (const auto& c : cases)
        EXPECT_EQ(statusOf(c.path), c.status) << c.path;
}

// A stream's files are served only under a value given for that stream to a user still signed in, and only
// until it expires; wrong values are throttled as failed sign-ins. Other files of the download area are
// served as before.
TEST_F(DemoVideoRoutesTest, AStreamsFilesNeedAValueOfThatStreamsThatHolds) {
    std::string uri;
    ASSERT_TRUE(addressOf("lesson-hls-1", &uri));
    const std::string recorded = pathOf(uri.substr(0, uri.rfind('/') + 1));
    auto live = client().Get(pathOf(liveAddressOf("L101")));
    ASSERT_TRUE(live);
    const std::vector<std::string> liveSegments = segmentsOf(live->body, "");
    ASSERT_FALSE(liveSegments.empty());
    const std::string liveFolder = pathOf(liveSegments[0].substr(0, liveSegments[0].rfind('/') + 1));
    const std::string liveFile = liveSegments[0].substr(liveSegments[0].rfind('/') + 1);
    using demo::DemoStreamAccess;
    const int64_t far = 4102444800;  // 2100
    const std::string otherStream =
        "/rest/dl/" + DemoStreamAccess::Issue(DemoStreamAccess::Scope::Files, "lesson-rec-3", 2001, far) +
        "/";
    const std::string playlistScope =
        "/rest/dl/" +
        DemoStreamAccess::Issue(DemoStreamAccess::Scope::LivePlaylist, "lesson-hls-1", 2001, far) + "/";
    // The same value with another user's id in place of its own.
    const std::string value = recorded.substr(9, recorded.size() - 10);
    const std::string otherUser = "/rest/dl/2002" + value.substr(value.find('-')) + "/";

    const struct {
        std::string path;
        int status;
    } cases[] = {
        {recorded + "lesson-hls-1-seg0.ts", 200},
        {recorded + "lesson-hls-1-index.m3u8", 200},
        {liveFolder + liveFile, 200},
        {"/rest/dl/lesson-hls-1-seg0.ts", 403},
        {"/rest/dl/lesson-hls-1-index.m3u8", 403},
        {otherStream + "lesson-hls-1-seg0.ts", 403},
        {playlistScope + "lesson-hls-1-seg0.ts", 403},
        {otherUser + "lesson-hls-1-seg0.ts", 403},
        {"/rest/dl/guessed/lesson-hls-1-seg0.ts", 403},
        {recorded + "lesson-hls-1-seg99.ts", 404},
        {recorded + "welcome", 404},
        {recorded + "../lesson-hls-1-seg0.ts", 404},
        {recorded + "lesson-hls-1-seg0.ts%00", 400},
        {"/rest/dl/welcome%00.png", 400},
        {"/rest/dl//etc/passwd", 404},
        {"/rest/dl/..%2F..%2Fetc%2Fpasswd", 404},
        {recorded + "..%2Flesson-hls-1-seg0.ts", 404},
        {"/rest/dl/welcome", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(statusOf(c.path), c.status) << c.path;
        EXPECT_EQ(statusOf(c.path, "HEAD"), c.status) << c.path;
    }

    // The live segments' values expire within minutes, the recorded stream's outlast its length.
    platform.advanceClock(121);
    EXPECT_EQ(statusOf(liveFolder + liveFile), 403);
    EXPECT_EQ(statusOf(recorded + "lesson-hls-1-seg1.ts"), 200);
    // A user signed out everywhere opens no stream.
    ASSERT_TRUE(platform.db().run("DELETE FROM sessions WHERE user_id = 2001"));
    EXPECT_EQ(statusOf(recorded + "lesson-hls-1-seg1.ts"), 403);
}

// Wrong values count against the address as failed sign-ins do: once too many, even a good one waits.
TEST_F(DemoVideoRoutesTest, WrongStreamValuesAreThrottled) {
    std::string uri;
    ASSERT_TRUE(addressOf("lesson-hls-1", &uri));
    const std::string address = liveAddressOf("L101");
    for (int i = 0; i < demo::DemoSignInThrottle::kAddressLimit; ++i)
        statusOf("/rest/dl/guess" + std::to_string(i) + "/lesson-hls-1-seg0.ts");
    EXPECT_EQ(statusOf(pathOf(uri)), 429);
    EXPECT_EQ(statusOf(pathOf(address)), 429);
}

// Download reports are kept for the signed-in user; one that names no video is refused.
TEST_F(DemoVideoRoutesTest, DownloadReportsAreKeptForTheSignedInUser) {
    auto good =
        client().Post("/uservideo/User/AddDownLoadVideoProgress", session,
                      R"({"VideoID":"lesson-hls-1.flv","Progress":40,"StartPos":12})", "application/json");
    ASSERT_TRUE(good);
    EXPECT_NE(good->body.find("\"result\":0"), std::string::npos) << good->body;
    auto bad = client().Post("/uservideo/User/AddDownLoadVideoProgress", session, R"({"Progress":40})",
                             "application/json");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->body.find("\"result\":0"), std::string::npos) << bad->body;
    EXPECT_EQ(platform.db().selectOne("SELECT COUNT(*) || '/' || MAX(progress) || '/' || MAX(start_pos) "
                                      "FROM video_downloads WHERE user_id = 2001",
                                      {}),
              "1/40/12");
}

}  // namespace
