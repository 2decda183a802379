#include "tools/demo-server/DemoOssServer.h"

#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "testing/DemoPlatform.h"
#include "testing/TempHome.h"
#include "vendor/oss/vqOssClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Small enough that a test crosses each limit with a few kilobytes.
constexpr demo::ObjectStoreService::Limits kSmall{64 << 10, 16 << 10, 100 << 10, 2};

std::string bytesOf(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

class DemoOssServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        restart(kSmall);
    }
    void restart(demo::ObjectStoreService::Limits limits) {
        store.reset();
        store = std::make_unique<demo::DemoOssServer>(platform.db(), limits);
        std::string error;
        ASSERT_TRUE(store->start(0, &error)) << error;
    }
    // A client with the keys a signed-in user is handed; "*.localhost" needs no resolve list.
    vqOssClient client(const std::string& secret = "demo-oss-secret",
                       const std::string& token = "demo-oss-token") {
        return vqOssClient(vqOssCredentials{store->endpoint(), "demo-oss-id", secret, token});
    }
    vqOssError upload(vqOssClient& with, const std::string& bucket, const std::string& key,
                      const std::string& bytes, int64_t partSize) {
        vqOssUploadRequest request;
        request.bucket = bucket;
        request.key = key;
        request.localPath = home.writeFile("up/" + key, bytes).string();
        request.partSize = partSize;
        request.threads = 2;
        vqOssError error;
        with.UploadObject(request, &error);
        return error;
    }
    vqOssError put(const std::string& bucket, const std::string& key, const std::string& bytes) {
        vqOssClient signer = client();
        return upload(signer, bucket, key, bytes, 1 << 20);
    }
    // A signed GET, as the store answers it.
    std::optional<std::string> get(const std::string& bucket, const std::string& key) {
        vqOssClient signer = client();
        vqHttpConnect connection;
        signer.Prepare(connection, nullptr);
        vqOssError error;
        if (!signer.Send(connection, {vqHttpRequest::GET, bucket, key, "", nullptr, 0}, &error)) {
            EXPECT_EQ(404, error.status) << error.code;
            return std::nullopt;
        }
        return connection.response()->body;
    }
    // A signed call; the status it was answered with (0 when none came) and the body.
    std::pair<int, std::string> call(int method, const std::string& key, const std::string& subresource) {
        vqOssClient signer = client();
        vqHttpConnect connection;
        signer.Prepare(connection, nullptr);
        vqOssError error;
        signer.Send(connection, {method, "file-video", key, subresource, nullptr, 0}, &error);
        return {connection.status, connection.response() ? connection.response()->body : ""};
    }
    // What the client's downloads get from the platform's own address.
    httplib::Result download(const std::string& path) {
        httplib::Client http("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
        return http.Get(path);
    }

    vqtest::TempHome home;
    vqtest::DemoPlatform platform;
    std::unique_ptr<demo::DemoOssServer> store;
};

TEST_F(DemoOssServerTest, KeepsASignedUploadAcrossARestartAndServesItAtTheClientsDownloadPath) {
    const std::string logo = bytesOf(3000, 'a');
    const std::string picture = bytesOf(5000, 'b');
    ASSERT_EQ("", put("zo-image", "userlogo/2001_99.jpg", logo).code);
    ASSERT_EQ("", put("file-im", "rest/dl/f00d.jpg", picture).code);
    EXPECT_EQ(1, client().ObjectExists("zo-image", "userlogo/2001_99.jpg", nullptr));

    restart(kSmall);
    EXPECT_TRUE(get("zo-image", "userlogo/2001_99.jpg") == logo);
    EXPECT_EQ(std::nullopt, get("zo-image", "userlogo/2002_99.jpg"));
    auto served = download("/userlogo/2001_99.jpg");
    ASSERT_TRUE(served);
    EXPECT_EQ(200, served->status);
    EXPECT_EQ("image/jpeg", served->get_header_value("Content-Type"));
    EXPECT_TRUE(served->body == logo);
    served = download("/rest/dl/f00d.jpg");
    ASSERT_TRUE(served);
    EXPECT_TRUE(served->body == picture);
    served = download("/rest/dl/f00e.jpg");
    ASSERT_TRUE(served);
    EXPECT_EQ(404, served->status);
}

TEST_F(DemoOssServerTest, RefusesRequestsNotSignedWithTheHandedOutKeys) {
    struct Case {
        std::string secret;
        std::string token;
        const char* code;
    } cases[] = {
        {"other-secret", "demo-oss-token", "SignatureDoesNotMatch"},
        {"demo-oss-secret", "other-token", "InvalidAccessKeyId"},
        {"demo-oss-secret", "", "InvalidAccessKeyId"},
    };
    for (const Case& c : cases) {
        vqOssClient stranger = client(c.secret, c.token);
        vqOssError error = upload(stranger, "file-im", "rest/dl/x.jpg", "bytes", 1 << 20);
        EXPECT_EQ(403, error.status) << c.code;
        EXPECT_EQ(c.code, error.code);
        EXPECT_EQ(-1, stranger.ObjectExists("file-im", "rest/dl/x.jpg", &error)) << c.code;
    }
    EXPECT_EQ(std::nullopt, get("file-im", "rest/dl/x.jpg"));
}

TEST_F(DemoOssServerTest, RefusesBodiesBeyondItsLimitsAndKeepsNothingOfThem) {
    vqOssClient signer = client();
    struct Case {
        const char* key;
        size_t size;
        int64_t partSize;
        const char* code;
    } cases[] = {
        {"rest/dl/whole.mp4", (64 << 10) + 1, 1 << 20, "EntityTooLarge"},  // one PUT
        {"rest/dl/parts.mp4", 40 << 10, 20 << 10, "EntityTooLarge"},       // parts beyond their limit
        {"rest/dl/sum.mp4", (64 << 10) + 1, 16 << 10, "EntityTooLarge"},   // parts that add up beyond it
    };
    for (const Case& c : cases) {
        vqOssError error = upload(signer, "file-im", c.key, bytesOf(c.size, 'c'), c.partSize);
        EXPECT_EQ(400, error.status) << c.key;
        EXPECT_EQ(c.code, error.code) << c.key;
        EXPECT_EQ(std::nullopt, get("file-im", c.key));
    }
    // The store as a whole has room for 100 KiB; an object replaced frees its own.
    ASSERT_EQ("", put("file-im", "rest/dl/a.mp4", bytesOf(60 << 10, 'd')).code);
    ASSERT_EQ("", put("file-im", "rest/dl/a.mp4", bytesOf(60 << 10, 'e')).code);
    vqOssError full = put("file-im", "rest/dl/b.mp4", bytesOf(60 << 10, 'f'));
    EXPECT_EQ(403, full.status);
    EXPECT_EQ("QuotaExceeded", full.code);
    EXPECT_EQ(std::nullopt, get("file-im", "rest/dl/b.mp4"));
}

TEST_F(DemoOssServerTest, CompletesAMultipartUploadFromItsParts) {
    restart(demo::DemoOssServer::kLimits);
    vqOssClient signer = client();
    const std::string video = bytesOf(2 * 200000 + 77, 'g');
    ASSERT_EQ("", upload(signer, "file-video", "rest/dl/v1.mp4", video, 200000).code);
    EXPECT_TRUE(get("file-video", "rest/dl/v1.mp4") == video);
}

// Uploads that were begun and never finished hold memory: past the limit the oldest gives way.
TEST_F(DemoOssServerTest, AnUnfinishedUploadGivesWayToNewerOnesPastTheLimit) {
    std::vector<std::string> ids;
    for (const char* key : {"rest/dl/a.mp4", "rest/dl/b.mp4", "rest/dl/c.mp4"}) {
        auto [status, body] = call(vqHttpRequest::POST, key, "uploads");
        ASSERT_EQ(200, status) << body;
        const size_t at = body.find("<UploadId>") + 10;
        ids.push_back(body.substr(at, body.find("</UploadId>") - at));
    }
    EXPECT_EQ(404, call(vqHttpRequest::GET, "rest/dl/a.mp4", "uploadId=" + ids[0]).first);
    EXPECT_EQ(200, call(vqHttpRequest::GET, "rest/dl/b.mp4", "uploadId=" + ids[1]).first);
    EXPECT_EQ(200, call(vqHttpRequest::GET, "rest/dl/c.mp4", "uploadId=" + ids[2]).first);
    EXPECT_EQ(404, call(vqHttpRequest::GET, "rest/dl/b.mp4", "uploadId=" + ids[2]).first)
        << "an upload answers only for its own object";
}

}  // namespace
