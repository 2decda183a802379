/*
 * Exercises the object storage client against a fake store, from the signature of a request up to
 * resumed uploads. The fixture gives each test a temporary home for source files and checkpoints,
 * and a store that accepts one set of credentials and counts the requests it serves. Tests upload
 * a file, sometimes after telling the store to fail a part, and then compare the stored object,
 * the counters and the remaining checkpoint files. Each client() call makes a new client, so a
 * resumed upload has nothing but the checkpoint on disk to go by.
 */
#include "vendor/oss/vqOssClient.h"
#include "vendor/oss/vqOssCheckpoint.h"
#include "vendor/oss/vqOssSignature.h"

#include "testing/FakeObjectStore.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKeyId = "test-key-id";
constexpr const char* kSecret = "test-key-secret";
constexpr const char* kToken = "test-security-token";
// The part size the client is expected to use, 400 KiB; file sizes are given as multiples of it so
// that the number of parts is known.
constexpr int64_t kPart = 409600;

std::string bytesOf(size_t size) {
    std::string bytes(size, '\0');
    // i * 31 alone repeats every 256 bytes, which would make all full parts identical. The slowly
    // growing i / 4099 shifts the pattern, so the first part starts with 0 and the second with 99,
    // and parts stored in the wrong order show up in the comparison.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 4099) & 0xff);
    return bytes;
}

class OssClientTest : public ::testing::Test {
protected:
    OssClientTest() : store(kKeyId, kSecret, kToken) {}

    vqOssClient client(const std::string& secret = kSecret, const std::string& token = kToken) {
        vqOssClient made(vqOssCredentials{store.endpoint(), kKeyId, secret, token});
        // The store supplies the resolve list for the bucket names given here; a test with another
        // bucket has to add its name.
        made.SetResolveList(store.resolveList({"photos", "videos"}));
        return made;
    }
    std::string file(const std::string& name, const std::string& bytes) {
        fs::path path = home.root() / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. An existing file of that name is replaced, which one test
        // uses to change the content under an unchanged path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    vqOssUploadRequest request(const std::string& key, const std::string& path) {
        vqOssUploadRequest made;
        made.bucket = "videos";
        made.key = key;
        made.localPath = path;
        made.checkpointFolder = (home.root() / "tmp").string();
        return made;
    }
    std::vector<fs::path> checkpoints() {
        std::vector<fs::path> found;
        // The folder may not exist when no upload has needed a checkpoint, and iterating over a
        // missing folder would throw.
        if (fs::exists(home.root() / "tmp"))
            for (const auto& entry : fs::directory_iterator(home.root() / "tmp"))
                found.push_back(entry.path());
        return found;
    }

    vqtest::TempHome home;
    vqtest::FakeObjectStore store;
};

// The string signed and the header sent for a request with store headers; the signature was computed
// apart with `openssl dgst -sha1 -hmac`.
TEST(OssSignature, SignsVerbTypeDateSortedStoreHeadersAndResource) {
    vqOssSignedRequest request;
    request.verb = "PUT";
    request.contentMd5 = "ODBGOERFMDMzQTczRUY3NUE3NzA5QzdFNUYzMDQxNEM=";
    request.contentType = "text/html";
    request.date = "Thu, 17 Nov 2005 18:49:58 GMT";
    // Deliberately mixed in case and out of order: the signed string must hold the names in lower
    // case and sorted, magic before meta-author, and leave out Host, which lacks the store's
    // prefix.
    request.ossHeaders = {{"X-OSS-Meta-Author", "foo@example.com"}, {"X-OSS-Magic", "abracadabra"},
                          {"Host", "not signed"}};
    request.resource = "/oss-example/nelson";
    EXPECT_EQ("PUT\nODBGOERFMDMzQTczRUY3NUE3NzA5QzdFNUYzMDQxNEM=\ntext/html\nThu, 17 Nov 2005 18:49:58 GMT\n"
              "x-oss-magic:abracadabra\nx-oss-meta-author:foo@example.com\n/oss-example/nelson",
              vqOssStringToSign(request));
    EXPECT_EQ("OSS 44CF9590006BF252F707:fV5fq7DPwNbrrig7nvUSZIVyruI=",
              vqOssAuthorization("44CF9590006BF252F707", "OtxrzxIsfpFjA7SwPzILwy8Bw21TLhquhboDYROV", request));
    EXPECT_EQ("Thu, 17 Nov 2005 18:49:58 GMT", vqOssHttpDate(1132253398));
}

TEST_F(OssClientTest, SmallFilesGoInOnePutAndOnlyA404MeansNotStored) {
    vqOssError error;
    vqOssClient good = client();
    // Three answers are told apart: 1 for stored, 0 for not stored and -1 when the question could
    // not be answered.
    EXPECT_EQ(0, good.ObjectExists("photos", "a/b.png", &error));
    vqOssUploadRequest put = request("a/b.png", file("b.png", "picture bytes"));
    put.bucket = "photos";
    ASSERT_TRUE(good.UploadObject(put, &error)) << error.code;
    EXPECT_EQ("picture bytes", store.object("photos", "a/b.png").value_or("(none)"));
    EXPECT_EQ(1, good.ObjectExists("photos", "a/b.png", &error));
    // No multipart upload was begun, so the 13 bytes went in a single request.
    EXPECT_EQ(0, store.counts().initiates);

    // A refused question is not an answer: the caller must not take the object as missing or stored.
    struct Case {
        const char* name;
        std::string secret;
        std::string token;
        const char* code;
    };
    for (const Case& c : {Case{"wrong secret", "other", kToken, "SignatureDoesNotMatch"},
                          Case{"no token", kSecret, "", "InvalidAccessKeyId"}}) {
        vqOssClient bad = client(c.secret, c.token);
        EXPECT_EQ(-1, bad.ObjectExists("photos", "a/b.png", &error)) << c.name;
        EXPECT_EQ(403, error.status) << c.name;
        EXPECT_FALSE(bad.UploadObject(put, &error)) << c.name;
        // The same error object is reused, so this code comes from the refused upload and not from
        // the question before it.
        EXPECT_EQ(c.code, error.code) << c.name;
    }
    // An empty key fails even with valid credentials, and the error code names the key as the
    // reason.
    put.key.clear();
    EXPECT_FALSE(good.UploadObject(put, &error));
    EXPECT_EQ("InvalidObjectName", error.code);
}

TEST_F(OssClientTest, LargeFilesGoInPartsOnSeveralThreadsWithProgress) {
    // Five full parts and a short one of 1,234 bytes, 2,049,234 bytes in total, which accounts for
    // the six parts and the two sizes expected below.
    std::string bytes = bytesOf(5 * kPart + 1234);
    std::mutex mutex;
    std::vector<int64_t> reports;
    vqOssUploadRequest upload = request("clips/v.mp4", file("v.mp4", bytes));
    upload.progress = [&](int64_t sent, int64_t total) {
        // Several upload threads may report at once, and push_back on a shared vector needs the
        // lock.
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(static_cast<int64_t>(bytes.size()), total);
        reports.push_back(sent);
    };
    vqOssError error;
    ASSERT_TRUE(client().UploadObject(upload, &error)) << error.code << " " << error.message;
    EXPECT_TRUE(store.object("videos", "clips/v.mp4") == bytes);
    vqtest::FakeObjectStore::Counts counts = store.counts();
    EXPECT_EQ(1, counts.initiates);
    EXPECT_EQ(6, counts.parts);
    EXPECT_EQ(1, counts.completes);
    for (size_t size : counts.partSizes)
        EXPECT_TRUE(size == static_cast<size_t>(kPart) || size == 1234u) << size;
    ASSERT_EQ(6u, reports.size());
    // The largest report is compared, not the last, because the order in which threads report is
    // not fixed.
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), *std::max_element(reports.begin(), reports.end()));
    EXPECT_TRUE(checkpoints().empty()) << "a complete upload leaves no checkpoint";
}

TEST_F(OssClientTest, AFailedPartIsSentAgainFromTheCheckpointAndNothingElseIs) {
    // An exact multiple of the part size, so the count of four below also shows that no empty
    // fifth part is sent.
    std::string bytes = bytesOf(4 * kPart);
    vqOssUploadRequest upload = request("clips/r.mp4", file("r.mp4", bytes));
    // One thread makes the order predictable: the parts ahead of the third are stored before it
    // fails.
    upload.threads = 1;
    store.failPartOnce(3);
    vqOssError error;
    EXPECT_FALSE(client().UploadObject(upload, &error));
    EXPECT_EQ(500, error.status);
    EXPECT_FALSE(store.object("videos", "clips/r.mp4"));
    // The failed upload must leave exactly one checkpoint, from which the second call resumes.
    ASSERT_EQ(1u, checkpoints().size());
    int partsBefore = store.counts().parts;

    ASSERT_TRUE(client().UploadObject(upload, &error)) << error.code;
    EXPECT_TRUE(store.object("videos", "clips/r.mp4") == bytes);
    vqtest::FakeObjectStore::Counts counts = store.counts();
    EXPECT_EQ(1, counts.initiates) << "the checkpoint's upload goes on";
    // The resumed upload asks the store once which parts it holds.
    EXPECT_EQ(1, counts.lists);
    // The counter runs over both uploads, so four in total leaves no room for a part stored twice.
    EXPECT_EQ(4, counts.parts) << "the parts stored before are not sent again (" << partsBefore << " were)";
    EXPECT_TRUE(checkpoints().empty());
}

TEST_F(OssClientTest, ACheckpointOfOtherContentOrAForgottenUploadStartsAfresh) {
    std::string path = file("c.mp4", bytesOf(3 * kPart));
    vqOssUploadRequest upload = request("clips/c.mp4", path);
    // Failing the second part leaves a checkpoint that already refers to a stored first part, so
    // wrongly resuming it would mix old and new bytes.
    store.failPartOnce(2);
    vqOssError error;
    ASSERT_FALSE(client().UploadObject(upload, &error));
    // The same name and size, other bytes: the stored parts belong to another file.
    std::string changed = bytesOf(3 * kPart);
    // One flipped bit in the first part leaves name and size as they were, so a check of those two
    // alone would resume the old upload.
    changed[10] ^= 1;
    file("c.mp4", changed);
    ASSERT_TRUE(client().UploadObject(upload, &error)) << error.code;
    EXPECT_TRUE(store.object("videos", "clips/c.mp4") == changed);
    // One upload was begun for the old content and one for the new.
    EXPECT_EQ(2, store.counts().initiates);

    // A checkpoint naming an upload the store no longer knows.
    store.failPartOnce(1);
    // A new key for the same file gets its own checkpoint, so the earlier upload plays no part
    // here.
    upload.key = "clips/d.mp4";
    ASSERT_FALSE(client().UploadObject(upload, &error));
    std::string checkpoint = vqOssCheckpoint::PathFor(upload.checkpointFolder, "videos", "clips/d.mp4");
    vqOssCheckpoint stale;
    ASSERT_TRUE(stale.Load(checkpoint));
    // The remaining fields stay as they were saved, which makes the upload id the one thing that
    // no longer fits. The client must begin again by itself instead of returning the store's
    // refusal.
    stale.uploadId = "forgotten";
    ASSERT_TRUE(stale.Save(checkpoint));
    ASSERT_TRUE(client().UploadObject(upload, &error)) << error.code;
    EXPECT_TRUE(store.object("videos", "clips/d.mp4") == changed);
}

TEST_F(OssClientTest, AStoppedUploadEndsAndKeepsItsCheckpoint) {
    // Atomic because the progress callback sets it while the upload is running, possibly on
    // another thread. The request holds just its address, so it has to outlive the call.
    std::atomic<bool> stop{false};
    vqOssUploadRequest upload = request("clips/s.mp4", file("s.mp4", bytesOf(6 * kPart)));
    upload.threads = 1;
    upload.stop = &stop;
    // The first report already asks for the stop. With a single thread, parts are still unsent at
    // that moment, so fewer than six are counted.
    upload.progress = [&](int64_t, int64_t) { stop = true; };
    vqOssError error;
    EXPECT_FALSE(client().UploadObject(upload, &error));
    EXPECT_EQ("Cancelled", error.code);
    EXPECT_LT(store.counts().parts, 6);
    // A stopped upload must not be completed, as that would publish a truncated object; its
    // checkpoint stays so that it can be resumed.
    EXPECT_EQ(0, store.counts().completes);
    EXPECT_EQ(1u, checkpoints().size());
}

}  // namespace
