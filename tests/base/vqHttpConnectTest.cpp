/*
 * Drives vqHttpConnect against small local servers that give prepared replies and record the
 * requests they receive. A test registers replies, fills a vqHttpRequest, sends it, and then
 * compares the result, status and response with what the server saw. When sendReq returns true the
 * transfer was carried out, not that it succeeded: result holds the libcurl code, and status is 0
 * after a failed transfer. One connection object is often used for several requests, so that
 * settings left over from an earlier one would show. Later tests cover limits, redirects,
 * certificates, pinned addresses and the shared DNS cache.
 */
#include "base/vqHttpConnect.h"

#include "base/vqClock.h"
#include "base/vqJson.h"
#include "testing/FakeHttpServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using vqtest::CannedReply;
using vqtest::FakeHttpServer;

CannedReply textReply(const std::string& body) {
    CannedReply reply;
    reply.body = body;
    return reply;
}

// Built once and used both as the body sent and as the body expected. It is larger than 1 MiB, the
// size at which waiting for a 100-continue would matter.
const std::string& largeBody() {
    static const std::string body(2 * 1024 * 1024 + 3, 'L');
    return body;
}

// The gzip text of `count` zero bytes, compressed piecewise so a bomb is made without holding what it
// inflates to.
std::string gzipOfZeros(size_t count) {
    z_stream stream{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer in place of
    // its own format.
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::vector<unsigned char> zeros(1 << 20, 0);
    std::vector<unsigned char> out(1 << 16);
    std::string packed;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        size_t piece = std::min(count, zeros.size());
        count -= piece;
        // The last piece carries Z_FINISH, which writes the trailer and ends the outer loop. A
        // count of 0 goes straight there and still gives a valid, empty stream.
        flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = zeros.data();
        stream.avail_in = static_cast<uInt>(piece);
        // A full output buffer means that deflate may hold more, so it is called again until some
        // room is left. Moving on earlier would lose output, because the next round replaces the
        // input.
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

// The user pointer must be the std::string that collects the trace. The length is used, so the
// text needs no end mark.
void collectTrace(const char* text, int length, void* user) {
    static_cast<std::string*>(user)->append(text, static_cast<size_t>(length));
}

class HttpConnect : public ::testing::Test {
protected:
    // The fixture owns the requests through pointers, so a reference handed out stays valid when
    // the vector grows and until the test ends.
    vqHttpRequest& request(const std::string& path, int method = vqHttpRequest::GET) {
        requests_.push_back(std::make_unique<vqHttpRequest>());
        vqHttpRequest& made = *requests_.back();
        made.setUrl((server.baseUrl() + path).c_str());
        made.method = method;
        return made;
    }
    // Gives an empty text both for a missing response and for an empty body; tests that must tell
    // them apart ask getBody.
    std::string body() const { return connect.response() ? std::string(connect.response()->body) : ""; }

    // Members are destroyed in reverse order, so the connection closes before the server it talks
    // to stops.
    FakeHttpServer server;
    vqHttpConnect connect;
    std::vector<std::unique_ptr<vqHttpRequest>> requests_;
};

TEST_F(HttpConnect, GetWithQueryKeepsEveryValueWhole) {
    server.on("GET", "/api/find", textReply("found"));
    vqHttpRequest& get = request("/api/find");
    // Sent without encoding, the "&admin=1" inside this value would arrive as a parameter of its
    // own.
    get.query.add("q", "a&admin=1 x");
    get.query.add("n", "\xE4\xB8\xAD");
    ASSERT_TRUE(connect.sendReq(&get));
    EXPECT_EQ(connect.result, 0);
    EXPECT_EQ(connect.status, 200);
    EXPECT_EQ(body(), "found");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].queryParams, (vqtest::NameValues{{"q", "a&admin=1 x"}, {"n", "\xE4\xB8\xAD"}}));
}

TEST_F(HttpConnect, PostBodiesCarryTheirContentTypes) {
    server.on("POST", "/post", textReply("ok"));
    struct Case {
        const char* name;
        std::function<void(vqHttpRequest&)> fill;
        std::string contentType;
        std::string body;
        bool expectHeader;
    };
    const std::vector<Case> cases = {
        {"form",
         [](vqHttpRequest& r) {
             r.addFormParam("user", "a b&c=d");
             r.addFormParam("pw", "1+1");
         },
         "application/x-www-form-urlencoded", "user=a%20b%26c%3Dd&pw=1%2B1", true},
        {"json",
         [](vqHttpRequest& r) {
             // This object is gone when the function returns, before the request is sent, so the
             // request must hold the JSON by then.
             vqJson body;
             body.setInt("a", 1);
             r.setJsonBody(&body);
         },
         "application/json;charset=UTF-8", "{\"a\":1}", true},
        {"raw", [](vqHttpRequest& r) { r.setRawBody("\x01\0\x02", 3); }, "application/octet-stream",
         std::string("\x01\0\x02", 3), false},
        // Past 1 MiB libcurl would wait for a 100-continue unless told otherwise.
        {"large raw",
         [](vqHttpRequest& r) { r.setRawBody(largeBody().data(), static_cast<int>(largeBody().size())); },
         "application/octet-stream", largeBody(), false},
        {"raw text", [](vqHttpRequest& r) { r.setRawBody("plain", -1); }, "application/x-www-form-urlencoded",
         "plain", true},
        {"empty", [](vqHttpRequest&) {}, "application/x-www-form-urlencoded", "", true},
    };
    for (const auto& c : cases) {
        vqHttpRequest& post = request("/post", vqHttpRequest::POST);
        c.fill(post);
        ASSERT_TRUE(connect.sendReq(&post));
        EXPECT_EQ(connect.status, 200) << c.name;
        // The same connection and path serve all rows, so the newest recorded request is the one
        // of this row.
        auto seen = server.requests().back();
        EXPECT_EQ(seen.method, "POST") << c.name;
        EXPECT_EQ(seen.header("Content-Type"), c.contentType) << c.name;
        EXPECT_EQ(seen.body, c.body) << c.name;
        // A raw body goes out at once, without waiting for a 100-continue.
        EXPECT_EQ(seen.hasHeader("Expect"), false) << c.name;
    }
    // The encoded form "a%20b%26c%3Dd" decodes to the one value again, with the "&" and "=" still
    // part of it.
    EXPECT_EQ(server.requests()[0].formValue("user"), "a b&c=d");
}

TEST_F(HttpConnect, JsonFormAndJsonReply) {
    CannedReply reply = textReply("{\"result\":0,\"msg\":\"ok\"}");
    reply.contentType = "application/json";
    server.on("POST", "/rpc", reply);
    vqJson args;
    args.setString("name", "a&b=c");
    vqHttpRequest& post = request("/rpc", vqHttpRequest::POST);
    ASSERT_TRUE(post.addFormJson("json", &args));
    ASSERT_TRUE(connect.sendReq(&post));
    vqJson sent;
    // The field is decoded from the form first and parsed as JSON afterwards, so the "&" and "="
    // in the name have to survive both steps.
    ASSERT_TRUE(sent.parse(server.requests().back().formValue("json").c_str()));
    EXPECT_STREQ(sent.getString("name", ""), "a&b=c");
    vqJson* json = connect.response()->getJson();
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(json->getInt("result", -1), 0);
    // A second call gives the same object, so a pointer taken earlier stays good and the body is
    // not parsed into a new one.
    EXPECT_EQ(connect.response()->getJson(), json);
}

TEST_F(HttpConnect, HeadAndConnectOnly) {
    server.on("GET", "/file", textReply("content"));
    vqHttpRequest& head = request("/file", vqHttpRequest::HEAD);
    ASSERT_TRUE(connect.sendReq(&head));
    EXPECT_EQ(connect.status, 200);
    // A HEAD reply has headers but no body, and this is told as null, not as an empty text.
    EXPECT_EQ(connect.response()->getBody(), nullptr);
    EXPECT_EQ(server.requests().back().method, "HEAD");

    vqHttpRequest& probe = request("/file", vqHttpRequest::CONNECT_ONLY);
    ASSERT_TRUE(connect.sendReq(&probe));
    EXPECT_EQ(connect.result, 0);
    EXPECT_EQ(connect.status, 200);
    // The probe reports 200 without sending a request: the server still counts the HEAD alone.
    EXPECT_EQ(server.requests().size(), 1u);

    vqHttpRequest& get = request("/file");
    ASSERT_TRUE(connect.sendReq(&get));
    EXPECT_EQ(body(), "content");
}

// One connection sets libcurl's options only where a request differs from the one before, so each request
// must still go out as its own: a method, body or trace left over from an earlier request is a fault.
TEST_F(HttpConnect, EachRequestOnOneConnectionGoesOutAsItsOwn) {
    server.on("GET", "/file", textReply("content"));
    server.on("POST", "/form", textReply("posted"));
    server.on("PUT", "/form", textReply("put"));
    struct Step {
        const char* name;
        int method;
        const char* path;
        const char* formValue;  // null: no body
        bool trace;
        const char* seenMethod;  // null: nothing reaches the server
        std::string reply;
    };
    const Step steps[] = {
        {"a first GET", vqHttpRequest::GET, "/file", nullptr, false, "GET", "content"},
        {"a POST", vqHttpRequest::POST, "/form", "1", false, "POST", "posted"},
        {"a GET after a POST", vqHttpRequest::GET, "/file", nullptr, false, "GET", "content"},
        {"a HEAD", vqHttpRequest::HEAD, "/file", nullptr, false, "HEAD", ""},
        {"a GET after a HEAD keeps its body", vqHttpRequest::GET, "/file", nullptr, true, "GET", "content"},
        {"a PUT", vqHttpRequest::PUT, "/form", "2", false, "PUT", "put"},
        {"a POST after a PUT", vqHttpRequest::POST, "/form", "3", true, "POST", "posted"},
        {"a connection probe", vqHttpRequest::CONNECT_ONLY, "/file", nullptr, false, nullptr, ""},
        {"a GET after a probe", vqHttpRequest::GET, "/file", nullptr, false, "GET", "content"},
    };
    // Counts the requests that should have reached the server so far; the probe must leave it
    // unchanged.
    size_t served = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        vqHttpRequest& sent = request(step.path, step.method);
        sent.trace = step.trace;
        if (step.formValue != nullptr) {
            sent.addFormParam("v", step.formValue);
        }
        ASSERT_TRUE(connect.sendReq(&sent));
        EXPECT_EQ(connect.result, 0);
        EXPECT_EQ(body(), step.reply);
        // The trace flag changes between steps, so text here without the flag would mean that
        // tracing stayed on from an earlier request.
        EXPECT_EQ(sent.traceText.size() > 0, step.trace);
        const auto seen = server.requests();
        if (step.seenMethod == nullptr) {
            EXPECT_EQ(seen.size(), served);
            continue;
        }
        // The count goes up as part of the comparison, which evaluates it once; the probe has
        // already left the loop body above.
        ASSERT_EQ(seen.size(), ++served);
        EXPECT_EQ(seen.back().method, step.seenMethod);
        EXPECT_EQ(seen.back().body, step.formValue != nullptr ? std::string("v=") + step.formValue : "");
    }
}

TEST_F(HttpConnect, RangeGzipAndCookiesAreParsed) {
    server.on("GET", "/range", textReply("0123456789"));
    vqHttpRequest& ranged = request("/range");
    // Both ends belong to the range: 2 to 5 of "0123456789" are the four bytes "2345". The total
    // length in the response is that of the whole resource, 10.
    ranged.setRange(2, 5);
    ASSERT_TRUE(connect.sendReq(&ranged));
    EXPECT_EQ(connect.status, 206);
    EXPECT_EQ(body(), "2345");
    EXPECT_EQ(connect.response()->rangeStart, 2);
    EXPECT_EQ(connect.response()->rangeEnd, 5);
    EXPECT_EQ(connect.response()->totalLength, 10);

    CannedReply zipped = textReply(std::string(40000, 'g') + "end");
    zipped.gzip = true;
    // Two headers of the same name must both be kept. From the first, the value is "token" alone,
    // without the path attribute behind it.
    zipped.headers = {{"Set-Cookie", "sc1=token; path=/"}, {"Set-Cookie", "lang=zh"}};
    server.on("GET", "/zipped", zipped);
    vqHttpRequest& get = request("/zipped");
    ASSERT_TRUE(connect.sendReq(&get));
    EXPECT_EQ(body(), std::string(40000, 'g') + "end");
    EXPECT_STREQ(connect.response()->cookies.get("sc1"), "token");
    EXPECT_STREQ(connect.response()->cookies.get("lang"), "zh");
}

TEST_F(HttpConnect, DefaultHeadersCookiesAndHostOverride) {
    server.on("GET", "/h", textReply("h"));
    connect.defaultHeaders.set("X-Client", "student");
    connect.defaultCookies.add("sc1", "default-token");
    vqHttpRequest& plain = request("/h");
    // The Host header takes the name without the scheme; the connection still goes to the test
    // server named in the URL.
    plain.setHostHeader("http://virtual.example");
    plain.setHeader("X-Request", "1");
    ASSERT_TRUE(connect.sendReq(&plain));
    vqHttpRequest& own = request("/h");
    own.addCookie("sc1", "own-token");
    ASSERT_TRUE(connect.sendReq(&own));

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].header("Host"), "virtual.example");
    EXPECT_EQ(seen[0].header("X-Client"), "student");
    EXPECT_EQ(seen[0].header("X-Request"), "1");
    EXPECT_EQ(seen[0].header("Connection"), "keep-alive");
    EXPECT_EQ(seen[0].cookie("sc1"), "default-token");
    // The whole list is compared, not one value, so a default cookie sent next to the request's
    // own one of the same name would be noticed.
    EXPECT_EQ(seen[1].cookies, (vqtest::NameValues{{"sc1", "own-token"}}));
}

TEST_F(HttpConnect, KeptAliveConnectionIsReused) {
    server.on("GET", "/a", textReply("a"));
    std::string trace;
    connect.traceCallback = collectTrace;
    connect.traceUser = &trace;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(connect.sendReq(&request("/a")));
        EXPECT_EQ(body(), "a");
    }
    size_t opened = 0;
    // Each opened socket leaves "onOpenSocket" in the trace, so counting the word counts
    // connections. Three requests with one hit mean that two of them reused the first connection.
    for (size_t at = trace.find("onOpenSocket"); at != std::string::npos;
         at = trace.find("onOpenSocket", at + 1)) {
        ++opened;
    }
    EXPECT_EQ(opened, 1u);
}

TEST_F(HttpConnect, TraceLeavesOutCookiesAndHiddenData) {
    CannedReply reply = textReply("login-reply-token");
    reply.headers = {{"Set-Cookie", "sc1=server-secret"}};
    server.on("POST", "/login", reply);
    std::string trace;
    connect.traceCallback = collectTrace;
    connect.traceUser = &trace;
    connect.setTraceEnabled(true);
    connect.setTraceFlags(3);

    vqHttpRequest& login = request("/login", vqHttpRequest::POST);
    login.addFormParam("password", "hunter2");
    login.addCookie("sc1", "client-secret");
    // Hiding applies to the contents, while tracing of this request stays on; both are set so that
    // the trace has text in which a secret could show.
    login.hideData = true;
    login.trace = true;
    ASSERT_TRUE(connect.sendReq(&login));
    ASSERT_EQ(connect.status, 200);
    EXPECT_EQ(server.requests().back().cookie("sc1"), "client-secret");
    std::string requestTrace(connect.response()->trace.peek(),
                             static_cast<size_t>(connect.response()->trace.size()));
    // The callback of the connection and the trace kept in the response are filled separately, so
    // both are searched.
    for (const std::string& text : {trace, requestTrace}) {
        EXPECT_EQ(text.find("client-secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("server-secret"), std::string::npos) << text;
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
        EXPECT_EQ(text.find("login-reply-token"), std::string::npos) << text;
        // The request line must be there; an empty trace would pass the four searches above
        // without proving anything.
        EXPECT_NE(text.find("POST /login"), std::string::npos) << text;
    }
    EXPECT_NE(trace.find("Send Req At:"), std::string::npos);
    EXPECT_NE(trace.find("Complete Req At:"), std::string::npos);
    EXPECT_NE(requestTrace.find("curl_easy_perform result=0"), std::string::npos);

    // Without hide-data the bodies are traced, the cookies still are not.
    trace.clear();
    // This request does not set hideData, so its bodies may appear, and the cookies are checked
    // again under that condition.
    vqHttpRequest& open = request("/login", vqHttpRequest::POST);
    open.addFormParam("note", "visiblebody");
    open.addCookie("sc1", "client-secret");
    ASSERT_TRUE(connect.sendReq(&open));
    EXPECT_NE(trace.find("visiblebody"), std::string::npos);
    EXPECT_NE(trace.find("login-reply-token"), std::string::npos);
    EXPECT_EQ(trace.find("client-secret"), std::string::npos);
    EXPECT_EQ(trace.find("server-secret"), std::string::npos);
}

// A hide-data request may carry a password in its query: its trace names the path only.
TEST_F(HttpConnect, TraceOfHiddenDataLeavesOutTheQuery) {
    server.on("GET", "/rest/chat/validc.ashx", textReply("joined"));
    std::string trace;
    connect.traceCallback = collectTrace;
    connect.traceUser = &trace;
    connect.setTraceEnabled(true);
    connect.setTraceFlags(3);
    vqHttpRequest& join = request("/rest/chat/validc.ashx?zone_id=9&ps=pa%26ss99");
    join.hideData = true;
    join.trace = true;
    ASSERT_TRUE(connect.sendReq(&join));
    ASSERT_EQ(connect.status, 200);
    EXPECT_EQ(server.requests().back().queryValue("ps"), "pa&ss99");
    std::string requestTrace(connect.response()->trace.peek(),
                             static_cast<size_t>(connect.response()->trace.size()));
    for (const std::string& text : {trace, requestTrace}) {
        // The search uses the end of the password, which looks the same in the encoded "pa%26ss99"
        // and the decoded "pa&ss99".
        EXPECT_EQ(text.find("ss99"), std::string::npos) << text;
        EXPECT_NE(text.find("/rest/chat/validc.ashx"), std::string::npos) << text;
    }
}

TEST_F(HttpConnect, TransferFailuresAreReportedNotRaised) {
    CannedReply dropped = textReply(std::string(10000, 'd'));
    // The connection is cut after 100 of 10000 bytes, so the client sees a transfer that ends too
    // early.
    dropped.dropAfterBytes = 100;
    server.on("GET", "/dropped", dropped);
    ASSERT_TRUE(connect.sendReq(&request("/dropped")));
    // A broken transfer still makes sendReq return true; callers have to look at result and must
    // not take true for success.
    EXPECT_NE(connect.result, 0);
    EXPECT_EQ(connect.status, 0);
    EXPECT_EQ(connect.response()->result, connect.result);
    EXPECT_FALSE(connect.response()->message.empty());

    std::string trace;
    connect.traceCallback = collectTrace;
    connect.traceUser = &trace;
    vqHttpRequest& refused = request("/dropped");
    server.stop();
    ASSERT_TRUE(connect.sendReq(&refused));
    EXPECT_EQ(connect.result, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(connect.status, 0);
    // The 7 in the text is the number of CURLE_COULDNT_CONNECT, the same code that result holds.
    EXPECT_NE(trace.find("query error:7"), std::string::npos);
    // Without a request there is nothing to carry out, and this is where false is returned.
    EXPECT_FALSE(connect.sendReq(nullptr));
}

// Used as the headers-complete callback; returning false stops the transfer before its body is
// taken.
bool refuse(const char*, int, void*) {
    return false;
}

TEST_F(HttpConnect, CallbacksCanAbortAndReceiveTheBody) {
    server.on("GET", "/stream", textReply("streamed body"));
    std::string received;
    // The function captures nothing, so it can be stored as a plain function pointer; the
    // receiving string travels through the user pointer.
    connect.bodyDataCallback = [](const char* data, int length, void* user) {
        static_cast<std::string*>(user)->append(data, static_cast<size_t>(length));
        return true;
    };
    connect.bodyDataUser = &received;
    ASSERT_TRUE(connect.sendReq(&request("/stream")));
    EXPECT_EQ(received, "streamed body");
    // Data handed to the callback is not stored in the response as well, so its body stays empty.
    EXPECT_EQ(body(), "");

    connect.headersCompleteCallback = refuse;
    ASSERT_TRUE(connect.sendReq(&request("/stream")));
    // Ending the transfer from a callback shows up as the code libcurl uses when received data is
    // not accepted.
    EXPECT_EQ(connect.result, CURLE_WRITE_ERROR);
}

bool collectBody(const char* data, int length, void* user) {
    static_cast<std::string*>(user)->append(data, static_cast<size_t>(length));
    return true;
}

TEST_F(HttpConnect, BodyPastTheLimitEndsTheTransferWithAClearError) {
    constexpr int64_t kLimit = 1 << 20;
    const std::string atLimit(kLimit, 'b');
    const std::string overLimit(kLimit + 1, 'b');
    auto reply = [](const std::string& body, bool chunked, bool gzip) {
        CannedReply made = textReply(body);
        made.chunked = chunked;
        made.gzip = gzip;
        return made;
    };
    CannedReply bomb;
    // The body is already gzip data that inflates to one byte more than the default limit. The
    // header is set by hand and the gzip flag stays off, so that the server does not pack it a
    // second time.
    bomb.body = gzipOfZeros(vqHttpResponse::kDefaultMaxBodySize + 1);
    bomb.headers = {{"Content-Encoding", "gzip"}};
    struct Case {
        const char* name;
        CannedReply reply;
        int64_t limit;
        bool streamed;
        bool ok;
    };
    // The limit counts the bytes after inflating, not those on the wire: one repeated letter packs
    // far below 1 MiB, yet the row with one byte too many has to fail. The chunked rows name no
    // length in advance, so there the received bytes must be counted.
    const std::vector<Case> cases = {
        {"declared length at the limit", reply(atLimit, false, false), kLimit, false, true},
        {"declared length past the limit", reply(overLimit, false, false), kLimit, false, false},
        {"chunked body past the limit", reply(overLimit, true, false), kLimit, false, false},
        {"streamed body past the limit", reply(overLimit, true, false), kLimit, true, false},
        {"gzip inflating to the limit", reply(atLimit, false, true), kLimit, false, true},
        {"gzip inflating past the limit", reply(overLimit, false, true), kLimit, false, false},
        {"gzip bomb against the default limit", bomb, vqHttpResponse::kDefaultMaxBodySize, false, false},
    };
    for (const auto& c : cases) {
        server.on("GET", "/big", c.reply);
        vqHttpRequest& get = request("/big");
        get.maxBodySize = c.limit;
        std::string streamed;
        // The connection is shared by all rows, so the callback is set or cleared each time; one
        // left over from the streamed row would take the bodies of the later rows.
        connect.bodyDataCallback = c.streamed ? collectBody : nullptr;
        connect.bodyDataUser = &streamed;
        ASSERT_TRUE(connect.sendReq(&get)) << c.name;
        if (c.ok) {
            EXPECT_EQ(connect.result, 0) << c.name;
            // Both rows that are expected to succeed serve exactly the text at the limit.
            EXPECT_EQ(body(), atLimit) << c.name;
            continue;
        }
        EXPECT_EQ(connect.result, CURLE_FILESIZE_EXCEEDED) << c.name;
        EXPECT_EQ(connect.status, 0) << c.name;
        EXPECT_EQ(connect.response()->result, CURLE_FILESIZE_EXCEEDED) << c.name;
        EXPECT_NE(connect.response()->message.find("larger than the limit of " + std::to_string(c.limit)),
                  std::string::npos)
            << c.name << ": " << connect.response()->message;
        // What arrived before the limit was passed is dropped, so a cut body cannot be mistaken
        // for a whole one.
        EXPECT_EQ(connect.response()->getBody(), nullptr) << c.name;
        // The callback may have received data before the end, but no more than the limit in total.
        EXPECT_LE(static_cast<int64_t>(streamed.size()), c.limit) << c.name;
    }
    // The connection still serves the next request.
    server.on("GET", "/small", textReply("small"));
    connect.bodyDataCallback = nullptr;
    ASSERT_TRUE(connect.sendReq(&request("/small")));
    EXPECT_EQ(body(), "small");
}

TEST_F(HttpConnect, RedirectsStopAfterTenWithAClearError) {
    // Each hop carries a body of its own, which must not end up in the final reply.
    auto redirectTo = [](const std::string& location) {
        CannedReply reply = textReply("moved to " + location);
        reply.status = 302;
        reply.headers = {{"Location", location}, {"X-Hop", location}};
        return reply;
    };
    // The hops lead from /hop0 up to the path numbered kMaxRedirects, so exactly the allowed
    // number of redirects is followed before the final reply.
    for (int i = 0; i < vqHttpConnect::kMaxRedirects; ++i) {
        server.on("GET", "/hop" + std::to_string(i), redirectTo("/hop" + std::to_string(i + 1)));
    }
    server.on("GET", "/hop" + std::to_string(vqHttpConnect::kMaxRedirects), textReply("arrived"));
    ASSERT_TRUE(connect.sendReq(&request("/hop0")));
    EXPECT_EQ(connect.result, 0);
    EXPECT_EQ(connect.status, 200);
    EXPECT_EQ(body(), "arrived");
    EXPECT_EQ(connect.response()->headers.get("X-Hop"), nullptr) << "headers come from the final reply";

    CannedReply loopBack;
    loopBack.status = 302;
    loopBack.headers = {{"Location", "/loop"}};
    server.on("GET", "/loop", loopBack);
    size_t before = server.requests().size();
    vqHttpRequest& loop = request("/loop");
    // Bounds the test if the redirect limit does not work; the expected error code tells the two
    // endings apart.
    loop.timeout = 5;
    ASSERT_TRUE(connect.sendReq(&loop));
    EXPECT_EQ(connect.result, CURLE_TOO_MANY_REDIRECTS);
    EXPECT_NE(connect.response()->message.find("too many redirects"), std::string::npos)
        << connect.response()->message;
    // The first request plus one for each followed redirect reach the server; the redirect after
    // those is not followed.
    EXPECT_EQ(server.requests().size() - before, static_cast<size_t>(vqHttpConnect::kMaxRedirects + 1));
}

TEST_F(HttpConnect, SlowServerHitsTheLowSpeedLimit) {
    CannedReply stalled = textReply("late");
    stalled.holdUntilReleased = true;
    server.on("GET", "/slow", stalled);
    vqHttpRequest& slow = request("/slow");
    // Fewer than 1 byte per second for 1 second ends the transfer. The reply is held back, so this
    // happens without waiting for a longer time limit.
    slow.lowSpeedLimit = 1;
    slow.lowSpeedTime = 1;
    ASSERT_TRUE(connect.sendReq(&slow));
    EXPECT_EQ(connect.result, CURLE_OPERATION_TIMEDOUT);
    // Lets the held reply go, so that the server is not left waiting when the fixture is torn
    // down.
    server.release();
}

TEST_F(HttpConnect, ExtendTimeoutPlacesDeadlineAfterNow) {
    server.on("GET", "/a", textReply("a"));
    // The clock source is a function without captures and can read a static variable, but not an
    // ordinary local one. It is assigned separately so that a repeated run starts from 1000 again.
    static int64_t now;
    now = 1000;
    vq_set_now_source([] { return now; });
    connect.extendTimeout();
    // Before a first request there is no transfer to extend, so the limit stays 0.
    EXPECT_EQ(connect.timeLimit(), 0);
    ASSERT_TRUE(connect.sendReq(&request("/a")));
    EXPECT_EQ(connect.timeLimit(), 20);
    connect.extendTimeout();
    // Calling it again at the same time gives 20 again: the limit is set from the present time and
    // not added up.
    EXPECT_EQ(connect.timeLimit(), 20);
    now += 35;
    connect.extendTimeout();
    // The limit is counted from the start of the request: 35 seconds have passed and 20 more are
    // granted, which makes 55.
    EXPECT_EQ(connect.timeLimit(), 55);
    vq_set_now_source(nullptr);
}

TEST(HttpConnectRedirect, CookieStaysWithItsHostAndHttpsNeverDropsToHttp) {
    FakeHttpServer first;
    FakeHttpServer second;
    FakeHttpServer secure(FakeHttpServer::Scheme::Https);
    second.on("GET", "/landing", textReply("landed"));
    first.on("GET", "/landing", textReply("home"));
    auto redirectTo = [](const std::string& location) {
        CannedReply reply;
        reply.status = 302;
        reply.headers = {{"Location", location}};
        return reply;
    };
    first.on("GET", "/away", redirectTo(second.baseUrl() + "/landing"));
    first.on("GET", "/home", redirectTo("/landing"));

    // Declared after the servers so that its connections close before they stop.
    vqHttpConnect connect;
    // The first path leads to the other server and the second stays on the same one; both requests
    // carry the same cookie.
    for (const char* path : {"/away", "/home"}) {
        vqHttpRequest request;
        request.setUrl((first.baseUrl() + path).c_str());
        request.addCookie("sc1", "session");
        ASSERT_TRUE(connect.sendReq(&request));
        EXPECT_EQ(connect.status, 200) << path;
    }
    ASSERT_EQ(second.requests().size(), 1u);
    EXPECT_FALSE(second.requests()[0].hasHeader("Cookie"));
    // One request for /away, one for /home and one for /landing after it. The third, at index 2,
    // came through a redirect within the host and still has the cookie.
    ASSERT_EQ(first.requests().size(), 3u);
    EXPECT_EQ(first.requests()[2].cookie("sc1"), "session");

    secure.on("GET", "/down", redirectTo(second.baseUrl() + "/landing"));
    // With the certificate trusted, the failure below must come from the redirect to plain http
    // and not from the TLS handshake.
    connect.setCaFile(secure.caFile().string());
    vqHttpRequest down;
    down.setUrl(("https://localhost:" + std::to_string(secure.port()) + "/down").c_str());
    ASSERT_TRUE(connect.sendReq(&down));
    EXPECT_NE(connect.result, 0);
    // Still the single request from /away, so the refused redirect did not reach the server.
    EXPECT_EQ(second.requests().size(), 1u);
}

TEST(HttpConnectTls, CertificateAndHostNameAreChecked) {
    FakeHttpServer secure(FakeHttpServer::Scheme::Https);
    secure.on("GET", "/hello", textReply("secure hello"));
    std::string port = std::to_string(secure.port());
    struct Case {
        const char* name;
        std::string url;
        bool trustCa;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"untrusted", "https://localhost:" + port + "/hello", false, false},
        {"trusted", "https://localhost:" + port + "/hello", true, true},
        {"wrong name", "https://quillan.invalid:" + port + "/hello", true, false},
    };
    for (const auto& c : cases) {
        // A new connection for each row keeps the trusted CA file and any open connection from
        // carrying over to the next.
        vqHttpConnect connect;
        // Sends the made-up name to the local server, so that the handshake takes place and fails
        // on the name, not on the lookup.
        connect.setResolveList({"quillan.invalid:" + port + ":127.0.0.1"});
        if (c.trustCa) {
            connect.setCaFile(secure.caFile().string());
        }
        vqHttpRequest request;
        request.setUrl(c.url.c_str());
        ASSERT_TRUE(connect.sendReq(&request));
        EXPECT_EQ(connect.result == 0, c.ok) << c.name << " " << connect.response()->message;
        EXPECT_EQ(connect.status == 200, c.ok) << c.name;
    }
    // A failed check ends the connection before the request is sent, so the server saw the trusted
    // row alone.
    ASSERT_EQ(secure.requests().size(), 1u);
}

TEST(HttpConnectTls, AServerReachedByAddressIsCheckedUnderItsOwnName) {
    FakeHttpServer secure(FakeHttpServer::Scheme::Https);
    secure.on("GET", "/hello", textReply("secure hello"));
    std::string port = std::to_string(secure.port());
    struct Case {
        std::string name;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"localhost:" + port, true},
        {"quillan.invalid:" + port, false},
    };
    for (const auto& c : cases) {
        vqHttpConnect connect;
        connect.setCaFile(secure.caFile().string());
        vqHttpRequest request;
        // The connection goes to the bare address, while the certificate is checked against the
        // name in the Host header, its port left aside.
        request.setHost("https://127.0.0.1", secure.port());
        request.setHostHeader(c.name.c_str());
        request.setUrl("/hello");
        ASSERT_TRUE(connect.sendReq(&request));
        EXPECT_EQ(connect.result == 0, c.ok) << c.name << " " << connect.response()->message;
    }
    auto seen = secure.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].header("Host"), "localhost:" + port);
}

TEST(HttpConnectResolve, PinnedAddressesReplaceAndGoAway) {
    FakeHttpServer server;
    server.on("GET", "/where", textReply("here"));
    std::string hostPort = "localhost:" + std::to_string(server.port());
    vqHttpConnect connect;
    // A kept-alive connection would be reused whatever the name now resolves to.
    connect.maxCachedConnections = 0;
    // The request is local because only the status matters afterwards; 0 stands for a connection
    // that failed.
    auto get = [&connect, &hostPort] {
        vqHttpRequest request;
        request.setUrl(("http://" + hostPort + "/where").c_str());
        connect.sendReq(&request);
        return connect.status;
    };
    // 127.0.0.2 is loopback too, but nothing listens there.
    connect.setResolveList({hostPort + ":127.0.0.2"});
    EXPECT_EQ(get(), 0);
    connect.setResolveList({hostPort + ":127.0.0.1"});
    EXPECT_EQ(get(), 200);
    // A new list replaces the pin for the same name, although the address before it had just
    // worked.
    connect.setResolveList({hostPort + ":127.0.0.2"});
    EXPECT_EQ(get(), 0);
    connect.setResolveList({});
    EXPECT_EQ(get(), 200);
}

TEST(HttpConnectShare, DnsCacheIsSharedAcrossThreads) {
    // The share is set up before the threads start and released after they are joined and their
    // connections are gone, because those connections use it.
    ASSERT_TRUE(vqHttpConnect::initShare());
    vqHttpConnect::setDnsCacheTimeout(60);
    {
        FakeHttpServer server;
        server.on("GET", "/n", textReply("n"));
        std::string url = "http://localhost:" + std::to_string(server.port()) + "/n";
        std::atomic<int> good{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&] {
                vqHttpConnect connect;
                // Without kept connections each request has to open a new one and needs the
                // address of the host again, which puts load on the shared cache.
                connect.maxCachedConnections = 0;
                for (int i = 0; i < 5; ++i) {
                    vqHttpRequest request;
                    request.setUrl(url.c_str());
                    if (connect.sendReq(&request) && connect.status == 200) {
                        ++good;
                    }
                }
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
        // Six threads with five requests each make 30, so a single failed request is noticed.
        EXPECT_EQ(good.load(), 30);
    }
    vqHttpConnect::setDnsCacheTimeout(0);
    vqHttpConnect::releaseShare();
}

}  // namespace

namespace {

TEST(HttpConnectAddresses, PrivateAndLoopbackAddressesAreRecognised) {
    struct Case {
        const char* address;
        bool isPrivate;
    };
    const Case cases[] = {
        {"127.0.0.1", true},   {"10.1.2.3", true},        {"172.16.0.1", true},      {"172.31.255.255", true},
        {"172.32.0.1", false}, {"192.168.1.1", true},     {"169.254.10.1", true},    {"100.64.0.1", true},
        {"100.128.0.1", false}, {"0.0.0.0", true},        {"93.184.216.34", false},  {"::1", true},
        {"::", true},          {"fe80::1", true},         {"fd00::5", true},         {"fc00::1", true},
        {"::ffff:127.0.0.1", true}, {"::ffff:8.8.8.8", false}, {"2606:4700::1111", false},
    };
    for (const Case& c : cases) {
        // The storage is large enough for either family and starts as zeros, so the fields not
        // filled in below have a known value.
        sockaddr_storage storage{};
        auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
        // The text is tried as IPv4 first; inet_pton answers 0 for text of the other family, which
        // leads to the IPv6 branch.
        if (inet_pton(AF_INET, c.address, &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
        } else {
            ASSERT_EQ(inet_pton(AF_INET6, c.address, &v6->sin6_addr), 1) << c.address;
            v6->sin6_family = AF_INET6;
        }
        EXPECT_EQ(vqHttpConnect::IsPrivateAddress(reinterpret_cast<sockaddr*>(&storage)), c.isPrivate) << c.address;
    }
}

TEST(HttpConnectAddresses, ARequestThatRefusesPrivateAddressesNeverReachesTheLoopbackServer) {
    FakeHttpServer server;
    server.on("GET", "/here", textReply("here"));
    vqHttpConnect connect;
    // The refusing request stands between two ordinary ones: the first leaves a connection that
    // could be reused, and the third shows that the refusal does not stick to the connection
    // object.
    for (bool refuse : {false, true, false}) {
        vqHttpRequest request;
        request.setUrl((server.baseUrl() + "/here").c_str());
        request.refusePrivateAddresses = refuse;
        ASSERT_TRUE(connect.sendReq(&request));
        EXPECT_EQ(connect.status, refuse ? 0 : 200) << refuse;
        EXPECT_EQ(connect.result == 0, !refuse) << refuse;
    }
    // The refused request did not ride on the connection the first one left open.
    EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
