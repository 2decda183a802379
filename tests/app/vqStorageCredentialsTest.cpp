/*
 * Checks the store of temporary upload keys: when it fetches, which replies it accepts, what its
 * status report reveals, and how notices of finished uploads are sent. Asking for valid keys marks
 * the store as needing a fetch when there are none, RefreshSts sends the request, and the reply
 * returns the status to idle whether or not it brought usable keys. Time is the fixture's own
 * clock, which the tests move by hand, so every margin is exact. Logout is played by forgetting
 * the keys and clearing the queued notices.
 */
#include "app/uploads/vqStorageCredentials.h"

#include "base/vqJson.h"
#include "tests/app/ZoneTestFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kStsPath[] = "/ssp/oss/getsts.ashx";

std::string stsReply(const std::string& credentials) {
    return "{\"result\":0,\"credentials\":" + credentials + "}";
}

// The expiration goes in as raw JSON, so a case can pass a number or a quoted text. The token is
// derived from the id, which ties both to the same reply.
std::string keys(const std::string& id, const std::string& expiration = "3600") {
    return "{\"AccessKeyId\":\"" + id + "\",\"AccessKeySecret\":\"very-secret\",\"SecurityToken\":\"tok-" +
           id + "\",\"Expiration\":" + expiration + "}";
}

class StorageCredentialsTest : public vqtest::ZoneTestFixture {
protected:
    void SetUp() override {
        ZoneTestFixture::SetUp();
        storage = new vqStorageCredentials(sharedHost, [] { return std::string("https://oss.test:8443"); });
    }
    void TearDown() override {
        storage->release();
        ZoneTestFixture::TearDown();
    }
    size_t stsRequests() {
        size_t count = 0;
        for (const auto& request : server.requests())
            count += request.path == kStsPath;
        return count;
    }
    // Asks for keys and waits for the reply; false when no request left.
    bool fetch(const std::string& body, int status = 200) {
        // The reply must be in place before the refresh sends its request.
        replyAt("GET", kStsPath, status, body);
        const size_t before = stsRequests();
        storage->RefreshSts();
        // The status tells at once whether the refresh sent anything, so a refusal returns without
        // waiting for a reply that would not come.
        if (storage->GetStatus() != vqStorageCredentials::kRequesting)
            return false;
        EXPECT_TRUE(harness.stepUntil([&] { return storage->GetStatus() == vqStorageCredentials::kIdle; }));
        return stsRequests() == before + 1;
    }
    std::string keyId() {
        vqStorageKeys copy;
        return storage->CopyKeys(&copy) ? copy.keyId : std::string("none");
    }

    vqStorageCredentials* storage = nullptr;
};

TEST_F(StorageCredentialsTest, UploadsUseKeysUntilTwoMinutesLeftAndRefreshesSkipWhileFiveRemain) {
    EXPECT_FALSE(storage->HasValidSts());
    EXPECT_EQ(storage->GetStatus(), vqStorageCredentials::kNeeded);
    ASSERT_TRUE(fetch(stsReply(keys("first"))));
    vqStorageKeys copy;
    ASSERT_TRUE(storage->CopyKeys(&copy));
    EXPECT_EQ(copy.endpoint, "https://oss.test:8443");
    EXPECT_EQ(copy.securityToken, "tok-first");

    // An hour from the reply; 200 s left still serves uploads, and a refresh asked for now is sent.
    now += 3600 - 200;
    EXPECT_TRUE(storage->HasValidSts());
    EXPECT_EQ(storage->GetStatus(), vqStorageCredentials::kIdle);
    ASSERT_TRUE(fetch(stsReply(keys("second"))));
    EXPECT_EQ(keyId(), "second");

    // More than 300 s left: a refresh asks nothing.
    storage->RefreshSts();
    EXPECT_EQ(stsRequests(), 2u);

    // 100 s left: uploads wait and the next tick fetches.
    now += 3600 - 100;
    EXPECT_FALSE(storage->HasValidSts());
    EXPECT_EQ(storage->GetStatus(), vqStorageCredentials::kNeeded);
    ASSERT_TRUE(fetch(stsReply(keys("third"))));
    EXPECT_TRUE(storage->HasValidSts());
}

TEST_F(StorageCredentialsTest, AtMostOneRequestLeavesInTenSecondsWhateverTheRepliesSay) {
    ASSERT_TRUE(fetch("{\"result\":5}", 200));
    // A failed fetch is asked for again by the next upload, but no sooner than ten seconds on.
    EXPECT_FALSE(storage->HasValidSts());
    // The store is marked as needing keys, yet the request is held back because the last one left
    // 0 s ago. It is still held back at 9 s and leaves at 10 s.
    EXPECT_FALSE(fetch("{\"result\":5}", 200));
    now += 9;
    EXPECT_FALSE(storage->HasValidSts());
    EXPECT_FALSE(fetch("{\"result\":5}", 200));
    now += 1;
    EXPECT_TRUE(fetch(stsReply(keys("late"))));
    EXPECT_EQ(stsRequests(), 2u);
    EXPECT_EQ(keyId(), "late");
}

TEST_F(StorageCredentialsTest, RepliesThatCannotServeUploadsKeepTheOldKeysAndAreLogged) {
    ASSERT_TRUE(fetch(stsReply(keys("kept"))));
    // Inside the refresh margin, so that each case fetches while the kept keys still serve.
    now += 3600 - 300;
    // The rows are refused for, in turn, no credentials, no token, an expiration given as text, a
    // lifetime no longer than the upload margin, an overlong id, a non-zero result despite
    // complete keys, and a failed HTTP status.
    struct Case {
        int status;
        std::string body;
        const char* logged;
    } cases[] = {
        {200, "{\"result\":0}", "query sts key error:200 credentials == nullptr\r\n"},
        {200, stsReply("{\"AccessKeyId\":\"a\",\"AccessKeySecret\":\"s\",\"Expiration\":3600}"), "error:200"},
        {200, stsReply(keys("text", "\"3600\"")), "error:200"},
        {200, stsReply(keys("short", "120")), "error:200"},
        {200, stsReply(keys(std::string(300, 'x'))), "error:200"},
        {200, "{\"result\":3,\"credentials\":" + keys("refused") + "}", "query sts key error:200\r\n"},
        {500, "{\"SecurityToken\":\"leaked-token\"}", "query sts key error:500\r\n"},
    };
    for (const Case& c : cases) {
        // Ten seconds is the least gap between two requests; with less, fetch would report that
        // none left.
        now += 10;
        ASSERT_TRUE(fetch(c.body, c.status)) << c.body;
        EXPECT_EQ(keyId(), "kept") << c.body;
        std::string report;
        storage->DumpOssKeyStatus(&report);
        EXPECT_NE(report.find(c.logged), std::string::npos) << report;
        EXPECT_EQ(report.find("leaked-token"), std::string::npos) << report;
    }
}

TEST_F(StorageCredentialsTest, TheStatusReportMasksTheSecretAndTheToken) {
    std::string before;
    storage->DumpOssKeyStatus(&before);
    // Before any fetch the secret is shown as empty rather than masked, so the report still tells
    // missing keys from present ones.
    EXPECT_NE(before.find("fileUpload:\tACCESS_KEY_SECRET = \r\n"), std::string::npos) << before;
    ASSERT_TRUE(fetch(stsReply(keys("shown"))));
    std::string report;
    storage->DumpOssKeyStatus(&report);
    EXPECT_NE(report.find("fileUpload:\tOssAccessKeyStatus = 0\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("fileUpload:\tOSS_ENDPOINT = https://oss.test:8443\r\n"), std::string::npos);
    EXPECT_NE(report.find("fileUpload:\tACCESS_KEY_ID = shown\r\n"), std::string::npos);
    EXPECT_NE(report.find("fileUpload:\tACCESS_KEY_SECRET = ******\r\n"), std::string::npos);
    EXPECT_NE(report.find("fileUpload:\tACCESS_STS_TOKEN = ******\r\n"), std::string::npos);
    EXPECT_NE(report.find("fileUpload:\tExpireSTSTime = " + std::to_string(now + 3600) + "["),
              std::string::npos);
    // The whole report is searched, so neither value may turn up on any other line either.
    EXPECT_EQ(report.find("very-secret"), std::string::npos);
    EXPECT_EQ(report.find("tok-shown"), std::string::npos);
}

TEST_F(StorageCredentialsTest, ForgettingAtLogoutMakesTheNextUserFetchHisOwn) {
    ASSERT_TRUE(fetch(stsReply(keys("old"))));
    storage->Forget();
    EXPECT_EQ(keyId(), "none");
    EXPECT_FALSE(storage->HasValidSts());
    // Moves past the ten-second gap, so that the spacing of requests cannot hold back the next
    // user's fetch.
    now += 10;
    ASSERT_TRUE(fetch(stsReply(keys("new"))));
    EXPECT_EQ(keyId(), "new");
}

TEST_F(StorageCredentialsTest, QueuedNoticesLeaveInOneFormPostAndALogoutDropsThem) {
    // True means that nothing was waiting. A flush that sends something returns false, and the one
    // after it returns true again.
    EXPECT_TRUE(storage->FlushUploadNotifies());
    storage->QueueUploadNotify("photos", "a/1.jpg");
    storage->QueueUploadNotify("videos", "b/2.mp4");
    replyAt("POST", "/rest/upload_notify/onfileuploaded.ashx", 200, "{\"result\":0}");
    EXPECT_FALSE(storage->FlushUploadNotifies());
    EXPECT_TRUE(storage->FlushUploadNotifies());
    // The post must have reached the server before its requests are counted below.
    waitForEarlierReplies();
    storage->QueueUploadNotify("photos", "dropped.jpg");
    storage->ClearUploadNotifies();
    EXPECT_TRUE(storage->FlushUploadNotifies());

    size_t notices = 0;
    for (const auto& request : server.requests()) {
        if (request.path != "/rest/upload_notify/onfileuploaded.ashx")
            continue;
        ++notices;
        EXPECT_EQ(request.formValue("data"),
                  "[{\"bucket_name\":\"photos\",\"object_key\":\"a/1.jpg\"},"
                  "{\"bucket_name\":\"videos\",\"object_key\":\"b/2.mp4\"}]");
    }
    // One post carried both notices in queue order, and the cleared one produced none.
    EXPECT_EQ(notices, 1u);
}

TEST(StorageEndpoint, KeepsTheSchemeAndAddsAPortOnlyWhereItIsNeeded) {
    struct Case {
        vqHostPort server;
        const char* endpoint;
    } cases[] = {
        {{"oss.example.com", 80}, "oss.example.com"},
        {{"https://oss.example.com", 443}, "https://oss.example.com"},
        {{"http://oss.test", 8080}, "http://oss.test:8080"},
        {{"http://oss.test:9000", 8080}, "http://oss.test:9000"},
        {{"https://oss.test", 0}, "https://oss.test"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StorageEndpointOf(c.server), c.endpoint) << c.server.host;
}

}  // namespace
