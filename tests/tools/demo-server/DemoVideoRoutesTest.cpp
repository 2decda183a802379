#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "testing/DemoPlatform.h"
#include "tools/demo-server/DemoPasswords.h"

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

    vqtest::DemoPlatform platform;
    httplib::Headers session;
};

// A ready video names a playlist whose every segment can be fetched; a video whose stream is not ready and
// an unknown one name none.
TEST_F(DemoVideoRoutesTest, OnlyAReadyVideoNamesAPlaylistOfFetchableSegments) {
    std::string uri;
    ASSERT_TRUE(addressOf("lesson-hls-1", &uri));
    const std::string prefix = platform.baseUrl() + "/rest/dl/";
    ASSERT_EQ(uri.rfind(prefix, 0), 0u) << uri;
    auto playlist = client().Get(uri.substr(platform.baseUrl().size()));
    ASSERT_TRUE(playlist);
    ASSERT_EQ(playlist->status, 200);
    std::istringstream lines(playlist->body);
    int segments = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        auto segment = client().Get("/rest/dl/" + line);
        ASSERT_TRUE(segment) << line;
        EXPECT_EQ(segment->status, 200) << line;
        EXPECT_FALSE(segment->body.empty()) << line;
        ++segments;
    }
    EXPECT_EQ(segments, 4);

    for (const char* video : {"lesson-coding-2", "no-such-video"}) {
        ASSERT_TRUE(addressOf(video, &uri)) << video;
        EXPECT_EQ(uri, "") << video;
    }
}

// A lesson on air is sent the ready video looped as a live stream: a playlist without an end whose
// segments can be fetched; a stream of a video not ready, unknown or misnamed is not found.
TEST_F(DemoVideoRoutesTest, AReadyVideoLoopsAsALiveStreamOfFetchableSegments) {
    auto playlist = client().Get("/rest/live/lesson-hls-1.m3u8");
    ASSERT_TRUE(playlist);
    ASSERT_EQ(playlist->status, 200);
    EXPECT_EQ(playlist->body.find("#EXT-X-ENDLIST"), std::string::npos) << playlist->body;
    std::istringstream lines(playlist->body);
    int segments = 0;
    const std::string prefix = platform.baseUrl() + "/rest/dl/lesson-hls-1-seg";
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        auto segment = client().Get(line.substr(platform.baseUrl().size()));
        ASSERT_TRUE(segment) << line;
        EXPECT_EQ(segment->status, 200) << line;
        EXPECT_FALSE(segment->body.empty()) << line;
        ++segments;
    }
    EXPECT_GT(segments, 0);

    for (const char* path :
         {"/rest/live/lesson-coding-2.m3u8", "/rest/live/no-such-video.m3u8", "/rest/live/lesson-hls-1",
          "/rest/live/.m3u8", "/rest/live/lesson-hls-1-index.m3u8"}) {
        auto answer = client().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
    }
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
