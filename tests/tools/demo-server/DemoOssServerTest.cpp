/*
 * Runs the demo object store on the demo platform's database and checks over real HTTP what it
 * stores, refuses and drops. The fixture starts the platform, builds the store on the platform's
 * database and signs in a pupil, whose session is handed the storage keys that requests are signed
 * with. Signed calls go through vqOssClient, except in putDated(), which signs its own PUT so that
 * a test can choose the Date. Objects are read back either signed from the store or unsigned from
 * the platform. Limits and clock are passed in, so a test reaches a boundary without large files
 * or waiting.
 */
#include "tools/demo-server/DemoOssServer.h"

#include "base/vqHttpConnect.h"
#include "base/vqHttpRequest.h"
#include "base/vqHttpResponse.h"
#include "testing/DemoPlatform.h"
#include "testing/DemoPlatformUser.h"
#include "testing/TempHome.h"
#include "vendor/oss/vqOssClient.h"
#include "vendor/oss/vqOssSignature.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <ctime>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Small enough that a test crosses each limit with a few kilobytes; one user may fill the whole store.
constexpr demo::ObjectStoreService::Limits kSmall{64 << 10, 16 << 10, 100 << 10, 200 << 10, 2, 8};

std::string bytesOf(size_t size, char seed) {
    std::string bytes(size, '\0');
    // The i / 251 term keeps the pattern from repeating every 256 bytes, so parts joined in the
    // wrong order show up. With parts of 200000 bytes, the second part starts 220 (mod 256) above
    // the first: 200000 * 7 gives 192 and 200000 / 251 gives 28.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

// The storage keys a signed-in user was handed, and for how long ("Expiration").
struct HandedKeys {
    std::string keyId;
    std::string secret;
    std::string token;
    int64_t seconds = 0;
};

// Asks the platform anew at each call, and each call yields a different set. A reply without
// credentials gives empty keys.
HandedKeys keysOf(vqtest::DemoPlatformUser& user) {
    vqJson reply;
    EXPECT_EQ(user.get("/ssp/oss/getsts.ashx", &reply), 0);
    vqJson* credentials = reply.getObject("credentials", false);
    if (!credentials)
        return {};
    return {credentials->getString("AccessKeyId", ""), credentials->getString("AccessKeySecret", ""),
            credentials->getString("SecurityToken", ""), credentials->getInt64("Expiration", 0)};
}

class DemoOssServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform.started());
        restart(kSmall);
        ASSERT_TRUE(pupil.signIn("pupil01", "pupil123"));
        keys = keysOf(pupil);
    }
    // Replaces the server but keeps the platform and its database, so stored objects and
    // handed-out keys outlast it. A client copies nothing forward from the old server: make it
    // after this call, because client() reads the endpoint when it is called.
    void restart(demo::ObjectStoreService::Limits limits) {
        // The old server must be gone before the new one is built. Assigning the new one directly
        // would construct it while the old one still ran on the same database.
        store.reset();
        store = std::make_unique<demo::DemoOssServer>(platform.db(), limits, [this] { return now.load(); });
        std::string error;
        ASSERT_TRUE(store->start(0, &error)) << error;
    }
    // A client with the keys (pupil01's unless others are given); "*.localhost" needs no resolve list.
    vqOssClient client(const HandedKeys& with) {
        // The endpoint is read here, at each call, because a restarted store may listen on another
        // port.
        return vqOssClient(vqOssCredentials{store->endpoint(), with.keyId, with.secret, with.token});
    }
    vqOssClient client() { return client(keys); }
    // A PUT signed with the keys and dated as given ("" for no Date); its status and error code.
    std::pair<int, std::string> putDated(const std::string& key, const std::string& date, const std::string& body) {
        // What is signed here must match what sendPut() sends: verb, content type, Date, token
        // header, bucket and key. A change made on one side only ends in a signature mismatch.
        vqOssSignedRequest signature;
        signature.verb = "PUT";
        signature.contentType = "application/octet-stream";
        signature.date = date;
        signature.ossHeaders = {{"x-oss-security-token", keys.token}};
        // The signed resource names the bucket, while the request path does not:
        // "/file-im/rest/dl/dated.jpg" is signed and "/rest/dl/dated.jpg" is requested.
        signature.resource = "/file-im/" + key;
        return sendPut(key, date, body, vqOssAuthorization(keys.keyId, keys.secret, signature));
    }
    std::pair<int, std::string> sendPut(const std::string& key, const std::string& date, const std::string& body,
                                        const std::string& authorization) {
        httplib::Client http("127.0.0.1", store->port());
        // The connection goes to the loopback address, so the Host header is what tells the store
        // which bucket is meant.
        httplib::Headers headers = {{"Host", "file-im.oss.localhost"},
                                    {"x-oss-security-token", keys.token},
                                    {"Authorization", authorization}};
        // An empty date leaves the header out altogether instead of sending an empty one.
        if (!date.empty())
            headers.emplace("Date", date);
        auto answer = http.Put("/" + key, headers, body, "application/octet-stream");
        if (!answer)
            return {0, ""};
        // The 6 added below is the length of "<Code>". An answer without that element, such as a
        // success, yields an empty code; status 0 means that no answer came at all.
        const size_t at = answer->body.find("<Code>");
        return {answer->status, at == std::string::npos
                                    ? ""
                                    : answer->body.substr(at + 6, answer->body.find("</Code>") - at - 6)};
    }
    // Goes through a file in the temporary home because the client uploads from a path. partSize
    // decides the way taken: a file that fits goes in one PUT, a larger one as a multipart upload.
    // After a success the returned error still has status 0 and an empty code, which is what the
    // tests compare with.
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
        return put(keys, bucket, key, bytes);
    }
    vqOssError put(const HandedKeys& with, const std::string& bucket, const std::string& key,
                   const std::string& bytes) {
        vqOssClient signer = client(with);
        // 1 MiB is more than any body the tests pass to put(), so these uploads are single PUTs.
        return upload(signer, bucket, key, bytes, 1 << 20);
    }
    // Needs a body that holds the element, so callers assert status 200 first. The 10 is the
    // length of "<UploadId>".
    static std::string uploadIdOf(const std::string& body) {
        const size_t at = body.find("<UploadId>") + 10;
        return body.substr(at, body.find("</UploadId>") - at);
    }
    // The user object stays in users until the test ends; the unique_ptr keeps it in place while
    // the vector grows.
    HandedKeys signInKeys(const std::string& login) {
        users.push_back(std::make_unique<vqtest::DemoPlatformUser>(platform.baseUrl()));
        EXPECT_TRUE(users.back()->signIn(login, "pupil123")) << login;
        return keysOf(*users.back());
    }
    // A signed GET, as the store answers it.
    std::optional<std::string> get(const std::string& bucket, const std::string& key) {
        // Reads with pupil01's keys whoever stored the object, since reading is not tied to the
        // owner.
        vqOssClient signer = client();
        vqHttpConnect connection;
        signer.Prepare(connection, nullptr);
        vqOssError error;
        // Only a 404 counts as "not there". Another failure, such as a refused signature, fails
        // the test here instead of passing for a missing object.
        if (!signer.Send(connection, {vqHttpRequest::GET, bucket, key, "", nullptr, 0}, &error)) {
            EXPECT_EQ(404, error.status) << error.code;
            return std::nullopt;
        }
        return connection.response()->body;
    }
    // A signed call; the status it was answered with (0 when none came) and the body.
    std::pair<int, std::string> call(int method, const std::string& key, const std::string& subresource) {
        return call(keys, method, key, subresource);
    }
    std::pair<int, std::string> call(const HandedKeys& with, int method, const std::string& key,
                                     const std::string& subresource) {
        vqOssClient signer = client(with);
        vqHttpConnect connection;
        signer.Prepare(connection, nullptr);
        vqOssError error;
        // The bucket is fixed to file-video. The result of Send() is left aside on purpose of the
        // return value: callers compare the status themselves, 404 and 503 included.
        signer.Send(connection, {method, "file-video", key, subresource, nullptr, 0}, &error);
        return {connection.status, connection.response() ? connection.response()->body : ""};
    }
    // What the client's downloads get from the platform's own address.
    httplib::Result download(const std::string& path) {
        // The 17 characters skipped are the scheme (7), the loopback address (9) and the colon
        // (1), which leaves the port. No keys are sent, and it is the platform that answers, not
        // the store.
        httplib::Client http("127.0.0.1", std::stoi(platform.baseUrl().substr(17)));
        return http.Get(path);
    }

    vqtest::TempHome home;
    // Order matters from here on: pupil's initialiser reads platform.baseUrl(), and the store,
    // declared after platform and now, is destroyed before the database and the clock it uses.
    vqtest::DemoPlatform platform;
    // The store's clock. It stands still at the time the fixture was made, so a Date computed from
    // it lies at an exact distance from what the store takes for the present.
    std::atomic<int64_t> now{static_cast<int64_t>(std::time(nullptr))};
    std::unique_ptr<demo::DemoOssServer> store;
    vqtest::DemoPlatformUser pupil{platform.baseUrl()};
    HandedKeys keys;
    std::vector<std::unique_ptr<vqtest::DemoPlatformUser>> users;
};

TEST_F(DemoOssServerTest, KeepsASignedUploadAcrossARestartAndServesItAtTheClientsDownloadPath) {
    const std::string logo = bytesOf(3000, 'a');
    const std::string picture = bytesOf(5000, 'b');
    ASSERT_EQ("", put("zo-image", "userlogo/2001_99.jpg", logo).code) << "pupil01's own picture";
    ASSERT_EQ("", put("file-im", "rest/dl/f00d.jpg", picture).code);
    EXPECT_EQ(1, client().ObjectExists("zo-image", "userlogo/2001_99.jpg", nullptr));

    // The new server gets the same database and nothing else from the old one, so what is read
    // below was really kept.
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
    // The first three cases spoil one part of a valid set. A wrong secret under a known id and
    // token fails on the signature; a wrong or absent token is refused as an unknown key, even
    // though the secret is right.
    struct Case {
        HandedKeys with;
        const char* code;
    } cases[] = {
        {{keys.keyId, "other-secret", keys.token}, "SignatureDoesNotMatch"},
        {{keys.keyId, keys.secret, "other-token"}, "InvalidAccessKeyId"},
        {{keys.keyId, keys.secret, ""}, "InvalidAccessKeyId"},
        {{"demo-oss-id", "demo-oss-secret", "demo-oss-token"}, "InvalidAccessKeyId"},
    };
    for (const Case& c : cases) {
        vqOssClient stranger = client(c.with);
        vqOssError error = upload(stranger, "file-im", "rest/dl/x.jpg", "bytes", 1 << 20);
        EXPECT_EQ(403, error.status) << c.code;
        EXPECT_EQ(c.code, error.code);
        // -1 says the question could not be answered, as distinct from 1 for an object that
        // exists.
        EXPECT_EQ(-1, stranger.ObjectExists("file-im", "rest/dl/x.jpg", &error)) << c.code;
    }
    EXPECT_EQ(std::nullopt, get("file-im", "rest/dl/x.jpg"));
}

TEST_F(DemoOssServerTest, RefusesBodiesBeyondItsLimitsAndKeepsNothingOfThem) {
    vqOssClient signer = client();
    // Each case crosses one limit only. 65537 bytes in one PUT is one byte over 64 KiB. 40 KiB in
    // 20 KiB parts is a fine total, but each part exceeds 16 KiB. 65537 bytes in 16 KiB parts
    // makes four full parts and one of a single byte, all allowed, whose sum is one byte too many.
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
    // This fits only if the replaced 60 KiB are given back first; counted on top they would make
    // 120 KiB of the 100.
    ASSERT_EQ("", put("file-im", "rest/dl/a.mp4", bytesOf(60 << 10, 'e')).code);
    // Under a new key nothing is freed, so 60 + 60 KiB exceeds the store's 100. The user's own
    // quota of 200 KiB is not what stops it.
    vqOssError full = put("file-im", "rest/dl/b.mp4", bytesOf(60 << 10, 'f'));
    EXPECT_EQ(403, full.status);
    EXPECT_EQ("QuotaExceeded", full.code);
    EXPECT_EQ(std::nullopt, get("file-im", "rest/dl/b.mp4"));
}

TEST_F(DemoOssServerTest, CompletesAMultipartUploadFromItsParts) {
    // The small limits would refuse these parts. 400077 bytes in parts of 200000 make three: two
    // full ones and a last one of 77 bytes.
    restart(demo::DemoOssServer::kLimits);
    vqOssClient signer = client();
    const std::string video = bytesOf(2 * 200000 + 77, 'g');
    ASSERT_EQ("", upload(signer, "file-video", "rest/dl/v1.mp4", video, 200000).code);
    EXPECT_TRUE(get("file-video", "rest/dl/v1.mp4") == video);
}

// Uploads that were begun and never finished hold memory: past the limit the oldest gives way.
TEST_F(DemoOssServerTest, AnUnfinishedUploadGivesWayToNewerOnesPastTheLimit) {
    // kSmall allows two open uploads per user and eight in all, so beginning c drops a, the oldest
    // of this user's three.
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

// Every session is handed keys of its own for as long as the reply says; they write the user's own picture
// and the shared files, never another user's picture, and never an object another user stored unless with its
// very bytes.
TEST_F(DemoOssServerTest, EachSessionsKeysWriteOnlyWhatItsUserMay) {
    const HandedKeys other = signInKeys("pupil02");
    EXPECT_NE(other.keyId, keys.keyId);
    EXPECT_NE(other.secret, keys.secret);
    // The earlier set stays valid after a new one is handed out: the writes below are still signed
    // with keys.
    EXPECT_NE(keysOf(pupil).keyId, keys.keyId) << "a new set at every asking";
    EXPECT_EQ(keys.seconds, demo::DemoOssKeys::kSeconds);
    struct Case {
        const char* bucket;
        const char* key;
        // 0 stands for success, the status of an error that was never filled in.
        int status;
    } const cases[] = {
        {"zo-image", "userlogo/2001_99.jpg", 0},   {"zo-image", "userlogo/2002_99.jpg", 403},
        {"zo-image", "userlogo/601_99.jpg", 403},  {"zo-image", "applogo/11.png", 403},
        {"file-im", "rest/dl/own.jpg", 0},         {"file-video", "rest/dl/own.mp4", 0},
        {"file-im", "somewhere/else.jpg", 403},    {"zo-image", "userlogo/2001x_99.jpg", 403},
    };
    // pupil01's pictures carry the number 2001. "2001x" must fail too, so the whole number up to
    // the underscore has to match, not just its beginning.
    for (const Case& c : cases) {
        const vqOssError error = put(c.bucket, c.key, "picture");
        EXPECT_EQ(error.status, c.status) << c.bucket << "/" << c.key;
        EXPECT_EQ(get(c.bucket, c.key).has_value(), c.status == 0) << c.bucket << "/" << c.key;
    }
    vqOssClient signer = client();
    // Parts of 16, 16 and 8 KiB are within the size limits, so the 403 comes from the rule on
    // whose picture it is.
    EXPECT_EQ(upload(signer, "zo-image", "userlogo/2002_99.jpg", bytesOf(40 << 10, 'p'), 16 << 10).status, 403)
        << "nor in parts";

    ASSERT_EQ("", put(other, "file-im", "rest/dl/theirs.jpg", "their bytes").code);
    const vqOssError overwrite = put("file-im", "rest/dl/theirs.jpg", "other bytes");
    EXPECT_EQ(overwrite.status, 403);
    EXPECT_EQ(overwrite.code, "AccessDenied");
    EXPECT_EQ(get("file-im", "rest/dl/theirs.jpg"), std::optional<std::string>("their bytes"));
    EXPECT_EQ("", put("file-im", "rest/dl/theirs.jpg", "their bytes").code) << "the same file stored again";
    auto served = download("/userlogo/2002_99.jpg");
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 404);
}

// Keys end when the reply said, and with the session they were handed to.
TEST_F(DemoOssServerTest, HandedKeysEndAsTheReplySaysAndWithTheirSession) {
    // Real time, not the store's clock, is compared with the stored end. The keys were handed out
    // in SetUp, a moment earlier, hence the tolerance of 5 seconds.
    const int64_t asked = static_cast<int64_t>(std::time(nullptr));
    const std::string id = keys.keyId;
    const int64_t ends = demo::DemoDatabase::toInt(
        platform.db().selectOne("SELECT expires FROM oss_keys WHERE key_id = ?", {id}));
    EXPECT_NEAR(static_cast<double>(ends - asked), static_cast<double>(keys.seconds), 5.0);
    // Moving the end in the database takes effect at the next request, with no restart. With 60
    // seconds left, the keys still work.
    platform.db().run("UPDATE oss_keys SET expires = ? WHERE key_id = ?", {now + 60, id});
    EXPECT_EQ("", put("file-im", "rest/dl/before.jpg", "bytes").code);
    // The end itself is already too late: keys hold only while the clock is below expires.
    platform.db().run("UPDATE oss_keys SET expires = ? WHERE key_id = ?", {now.load(), id});
    const vqOssError late = put("file-im", "rest/dl/after.jpg", "bytes");
    EXPECT_EQ(late.status, 403);
    EXPECT_EQ(late.code, "InvalidAccessKeyId");

    // The old set has just expired, so a fresh one is needed. The write that follows proves it
    // works, so that the later refusal can only be due to the deleted session.
    keys = keysOf(pupil);
    ASSERT_EQ("", put("file-im", "rest/dl/fresh.jpg", "bytes").code);
    platform.db().run("DELETE FROM sessions WHERE token = ?", {pupil.token()});
    EXPECT_EQ(put("file-im", "rest/dl/gone.jpg", "bytes").code, "InvalidAccessKeyId") << "the session ended";
}

// A signed request is good within 15 minutes of its Date, and a write only once as it was sent: sent again
// later it would undo what came after it.
TEST_F(DemoOssServerTest, RefusesADateOutsideTheWindowNoDateAndAReplayedWrite) {
    // The dates are taken from the store's clock: 16 minutes are 960 seconds, beyond the 900
    // allowed on either side. A Date that cannot be read is refused like a missing one, with a
    // code other than that for a skewed one.
    struct Case {
        std::string date;
        const char* code;
    } const cases[] = {
        {"", "AccessDenied"},
        {"yesterday", "AccessDenied"},
        {"Sat, 01 Jan 2000 00:00:00 GMT", "RequestTimeTooSkewed"},
        {vqOssHttpDate(now - 16 * 60), "RequestTimeTooSkewed"},
        {vqOssHttpDate(now + 16 * 60), "RequestTimeTooSkewed"},
    };
    for (const Case& c : cases) {
        const auto [status, code] = putDated("rest/dl/dated.jpg", c.date, "dated");
        EXPECT_EQ(status, 403) << c.date;
        EXPECT_EQ(code, c.code) << c.date;
    }
    EXPECT_EQ(std::nullopt, get("file-im", "rest/dl/dated.jpg"));
    // 14 minutes old is still inside the window. The string is kept so that the second sending has
    // the same date, body and signature as the first.
    const std::string date = vqOssHttpDate(now - 14 * 60);
    ASSERT_EQ(putDated("rest/dl/dated.jpg", date, "first").first, 200);
    // Stored in between so that a replay would do visible harm: it would put "first" back over
    // "second".
    ASSERT_EQ("", put("file-im", "rest/dl/dated.jpg", "second").code);
    const auto [status, code] = putDated("rest/dl/dated.jpg", date, "first");
    EXPECT_EQ(status, 403) << "the first write sent again";
    // The Date is still acceptable, so the code has to be AccessDenied and not
    // RequestTimeTooSkewed.
    EXPECT_EQ(code, "AccessDenied");
    EXPECT_EQ(get("file-im", "rest/dl/dated.jpg"), std::optional<std::string>("second"));
}

// One user fills only its own quota and holds only its own open uploads, whose ids cannot be guessed.
TEST_F(DemoOssServerTest, EachUserHasAQuotaAndOpenUploadsOfItsOwn) {
    // 300 KiB for the store but 100 KiB per user, so that the user's quota is reached long before
    // the store's. Two open uploads per user, eight in all.
    restart({64 << 10, 16 << 10, 300 << 10, 100 << 10, 2, 8});
    const HandedKeys other = signInKeys("pupil02");
    ASSERT_EQ("", put("file-im", "rest/dl/q1.mp4", bytesOf(60 << 10, 'q')).code);
    // 60 + 60 KiB passes pupil01's 100, while the store holds only 60 of its 300.
    const vqOssError full = put("file-im", "rest/dl/q2.mp4", bytesOf(60 << 10, 'r'));
    EXPECT_EQ(full.status, 403);
    EXPECT_EQ(full.code, "QuotaExceeded");
    EXPECT_EQ("", put(other, "zo-image", "userlogo/2002_99.jpg", bytesOf(1 << 10, 's')).code)
        << "another user's picture still fits";
    EXPECT_EQ("", put(other, "file-im", "rest/dl/q3.mp4", bytesOf(60 << 10, 't')).code);

    auto [theirStatus, theirBody] = call(other, vqHttpRequest::POST, "rest/dl/v.mp4", "uploads");
    ASSERT_EQ(theirStatus, 200) << theirBody;
    const std::string theirs = uploadIdOf(theirBody);
    std::set<std::string> ids = {theirs};
    // Four uploads against a limit of two: v0 and v1 give way to v2 and v3. pupil02's upload is
    // older than all of them and must stay, so the oldest is looked for among the user's own.
    for (int i = 0; i < 4; ++i) {
        auto [status, body] = call(vqHttpRequest::POST, "rest/dl/v" + std::to_string(i) + ".mp4", "uploads");
        ASSERT_EQ(status, 200) << body;
        ids.insert(uploadIdOf(body));
    }
    // The set drops duplicates, so five entries mean that no id was given twice, not even one of
    // an upload already dropped.
    EXPECT_EQ(ids.size(), 5u);
    for (const std::string& id : ids)
        EXPECT_GE(id.size(), 32u) << id;
    EXPECT_EQ(200, call(other, vqHttpRequest::GET, "rest/dl/v.mp4", "uploadId=" + theirs).first)
        << "another user's uploads never give way";
    // The key is right and only the owner differs. The answer is 404, the same as for an id that
    // does not exist.
    EXPECT_EQ(404, call(vqHttpRequest::GET, "rest/dl/v.mp4", "uploadId=" + theirs).first)
        << "an upload answers only its owner";
}

// Past the store's limit of open uploads no new one begins, and none of another user's gives way.
TEST_F(DemoOssServerTest, NoUploadBeginsPastTheStoresLimit) {
    // Two open uploads per user and three in the whole store, so the store's limit can be reached
    // by a user who is below the own limit.
    restart({64 << 10, 16 << 10, 300 << 10, 100 << 10, 2, 3});
    const HandedKeys other = signInKeys("pupil02");
    std::vector<std::string> theirs;
    for (const char* key : {"rest/dl/a.mp4", "rest/dl/b.mp4"}) {
        auto [status, body] = call(other, vqHttpRequest::POST, key, "uploads");
        ASSERT_EQ(status, 200) << body;
        theirs.push_back(uploadIdOf(body));
    }
    EXPECT_EQ(call(vqHttpRequest::POST, "rest/dl/c.mp4", "uploads").first, 200);
    // pupil02 holds two and pupil01 one, which fills the three places. pupil01 is still under the
    // limit of two, so none of the user's own uploads gives way and the new one is refused with
    // 503.
    EXPECT_EQ(call(vqHttpRequest::POST, "rest/dl/d.mp4", "uploads").first, 503);
    EXPECT_EQ(call(other, vqHttpRequest::GET, "rest/dl/a.mp4", "uploadId=" + theirs[0]).first, 200);
    EXPECT_EQ(call(other, vqHttpRequest::GET, "rest/dl/b.mp4", "uploadId=" + theirs[1]).first, 200);
}

}  // namespace
