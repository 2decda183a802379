/*
 * Starts the fake HTTP server inside the test process and calls it through real libcurl transfers,
 * so the replies are judged as a client sees them. A test registers a CannedReply for a method and
 * path, sends a request with fetch(), then compares the CurlResult or the server's recorded
 * requests with what it expects. A route has to be registered before the request that needs it.
 * Where a reply is held, the client runs on a second thread, because the test thread must call
 * release() before that transfer can end.
 */
#include "testing/FakeHttpServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::FakeHttpServer;

// The transfer's outcome and the HTTP status are kept apart: a 404 is a finished transfer, so code
// is CURLE_OK and status 404, while a cut connection shows in code. The status stays 0 when no
// response came.
struct CurlResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string headers;
};

// libcurl may deliver a body in several pieces, so each call appends. The data has no terminating
// zero, hence the explicit length. Returning any other number than the bytes handed in would make
// libcurl abort the transfer.
size_t appendTo(char* data, size_t size, size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A bare libcurl client, so the fake is checked against the library the program uses.
CurlResult fetch(const std::string& url, const std::vector<std::string>& headers = {},
                 const std::string* postBody = nullptr, const std::string& caFile = "") {
    CurlResult result;
    CURL* curl = curl_easy_init();
    curl_slist* list = nullptr;
    for (const std::string& header : headers) {
        list = curl_slist_append(list, header.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer instead of copying the list, so the list may be freed only after
    // the transfer. Without extra headers it is null and the default headers go out.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // Headers arrive line by line through the same callback and end up in one string, which the
    // tests search with find().
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendTo);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result.headers);
    // With this option set, libcurl unpacks a compressed body itself. That is why the gzip test
    // compares the body with plain JSON.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // The limit covers the whole transfer, so a held reply that is never released ends as an error
    // after ten seconds instead of blocking the run.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    if (postBody) {
        // This also turns the request into a POST. The bytes are not copied, so the caller's
        // string must outlive the transfer, and their length is taken up to the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody->c_str());
    }
    if (!caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
    }
    result.code = curl_easy_perform(curl);
    // The status belongs to the handle and has to be read before the cleanup below.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return result;
}

TEST(FakeHttpServer, RecordsARequestFieldByField) {
    FakeHttpServer server;
    server.on("POST", "/api/login", CannedReply{.status = 201, .contentType = "application/json", .body = "{}"});
    // The escaped %26 and %3D must be decoded only after the form is split at & and =. So note
    // becomes the single value a&b=c and does not start another pair, while the recorded body
    // keeps the escapes.
    std::string body = "uid=7&note=a%26b%3Dc&name=%E4%B8%AD";
    CurlResult reply = fetch(server.baseUrl() + "/api/login?x=1&y=%20z",
                             {"Cookie: sc1=abc; lang=zh", "X-Trace: one", "Content-Type: application/x-www-form-urlencoded"},
                             &body);
    ASSERT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 201);
    EXPECT_EQ(reply.body, "{}");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/api/login");
    // The query is recorded as it was sent; only queryValue() decodes it, turning %20z into a
    // space and z.
    EXPECT_EQ(seen.query, "x=1&y=%20z");
    EXPECT_EQ(seen.queryValue("y"), " z");
    // The client sent X-Trace, so this lookup also shows that the case of a header name does not
    // matter.
    EXPECT_EQ(seen.header("x-trace"), "one");
    EXPECT_FALSE(seen.hasHeader("REMOTE_ADDR"));
    EXPECT_EQ(seen.cookies, (vqtest::NameValues{{"sc1", "abc"}, {"lang", "zh"}}));
    EXPECT_EQ(seen.form, (vqtest::NameValues{{"uid", "7"}, {"note", "a&b=c"}, {"name", "中"}}));
    EXPECT_EQ(seen.body, body);
}

TEST(FakeHttpServer, AnswersUnroutedRequestsWith404) {
    FakeHttpServer server;
    CurlResult reply = fetch(server.baseUrl() + "/nowhere");
    EXPECT_EQ(reply.code, CURLE_OK);
    EXPECT_EQ(reply.status, 404);
}

TEST(FakeHttpServer, ServesRangesAndGzipBodies) {
    FakeHttpServer server;
    server.on("GET", "/file", CannedReply{.contentType = "application/octet-stream", .body = "0123456789"});
    server.on("GET", "/packed", CannedReply{.contentType = "application/json", .body = "{\"a\":1}", .gzip = true});

    // Both ends of a range count from zero and are included: 2-5 of the ten bytes is the four
    // bytes 2345, and the 10 in Content-Range is the full size. The route itself sets no 206.
    CurlResult ranged = fetch(server.baseUrl() + "/file", {"Range: bytes=2-5"});
    ASSERT_EQ(ranged.code, CURLE_OK);
    EXPECT_EQ(ranged.status, 206);
    EXPECT_EQ(ranged.body, "2345");
    EXPECT_NE(ranged.headers.find("Content-Range: bytes 2-5/10"), std::string::npos) << ranged.headers;

    CurlResult packed = fetch(server.baseUrl() + "/packed");
    ASSERT_EQ(packed.code, CURLE_OK);
    EXPECT_EQ(packed.body, "{\"a\":1}");
    EXPECT_NE(packed.headers.find("Content-Encoding: gzip"), std::string::npos) << packed.headers;
}

TEST(FakeHttpServer, ADroppedConnectionIsAnErrorForTheClient) {
    FakeHttpServer server;
    // Of the 4096 bytes at most 100 get out before the cut. The client may have received fewer by
    // then, so the test checks an upper bound and not an exact size.
    server.on("GET", "/cut", CannedReply{.body = std::string(4096, 'x'), .dropAfterBytes = 100});
    CurlResult reply = fetch(server.baseUrl() + "/cut");
    EXPECT_NE(reply.code, CURLE_OK);
    EXPECT_LE(reply.body.size(), 100u);
}

TEST(FakeHttpServer, HeldRepliesWaitForReleaseAndStopRefusesLaterRequests) {
    FakeHttpServer server;
    server.on("GET", "/slow", CannedReply{.body = "late", .holdUntilReleased = true});
    CurlResult reply;
    std::thread client([&] { reply = fetch(server.baseUrl() + "/slow"); });
    // Waiting for the recorded request makes sure that release() comes after the request has
    // reached the server, and shows that a request is recorded before its reply is sent.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_TRUE(reply.body.empty());
    server.release();
    // The client thread writes the result, so the reply is complete and may be compared only after
    // the join.
    client.join();
    EXPECT_EQ(reply.body, "late");

    std::string url = server.baseUrl() + "/slow";
    server.stop();
    // Once freed, the port may already serve another program, so what counts is that the stopped fake
    // neither answers nor records the request.
    EXPECT_NE(fetch(url).body, "late");
    // The record can still be read after the stop, and it holds just the one request from before.
    EXPECT_EQ(server.requests().size(), 1u);
}

// A held GET route still answers its HEAD at once: a client that asks for the headers first then asks
// the GET, which waits.
TEST(FakeHttpServer, AHeldRouteAnswersItsHeadAndHoldsTheGet) {
    FakeHttpServer server;
    server.on("GET", "/picture", CannedReply{.body = "pixels", .holdUntilReleased = true});
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, (server.baseUrl() + "/picture").c_str());
    // This makes the request a HEAD. fetch() has no parameter for that, so the handle is set up by
    // hand here.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    EXPECT_EQ(status, 200);

    CurlResult reply;
    std::thread client([&] { reply = fetch(server.baseUrl() + "/picture"); });
    // The HEAD counts as the first request, so the held GET is the second one, at index 1.
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests()[1].method, "GET");
    EXPECT_TRUE(reply.body.empty());
    server.release();
    client.join();
    EXPECT_EQ(reply.body, "pixels");
}

// httplib ignores a stop that comes before its accept loop runs: without the fake's start-up handshake
// the stop would hang here, or return with the port still taking connections.
TEST(FakeHttpServer, StopsRightAfterStarting) {
    // How far the server's thread has come when stop() is called differs from run to run, so the
    // start and stop are repeated.
    for (int round = 0; round < 20; ++round) {
        FakeHttpServer server;
        std::string url = server.baseUrl() + "/";
        server.stop();
        // The freed port may serve another program by now; the stopped fake must not take the request.
        fetch(url);
        EXPECT_TRUE(server.requests().empty()) << "round " << round;
    }
}

TEST(FakeHttpServer, TlsIsRefusedWithoutTheTestCaAndAcceptedWithIt) {
    FakeHttpServer server(FakeHttpServer::Scheme::Https);
    server.on("GET", "/secure", CannedReply{.body = "ok"});
    std::string byName = "https://localhost:" + std::to_string(server.port()) + "/secure";

    // Verification is on by default, and the usual certificate store does not know the test CA.
    // The next fetch differs only in the CA file, so that file alone decides the outcome.
    EXPECT_EQ(fetch(byName).code, CURLE_PEER_FAILED_VERIFICATION);

    CurlResult trusted = fetch(byName, {}, nullptr, server.caFile().string());
    ASSERT_EQ(trusted.code, CURLE_OK);
    EXPECT_EQ(trusted.body, "ok");

    // The server's own base URL has to pass the host check too, not only the localhost name built
    // above.
    CurlResult byAddress = fetch(server.baseUrl() + "/secure", {}, nullptr, server.caFile().string());
    EXPECT_EQ(byAddress.code, CURLE_OK);
}

}  // namespace
