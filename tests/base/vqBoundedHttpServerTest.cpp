#include "base/vqBoundedHttpServer.h"
#include "testing/RawHttpClient.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using vqtest::PlainGet;
using vqtest::RawHttpClient;

// Answers every request with its method, path and body size; "/echo" with the body itself, "/from" with the
// client's address.
vqBoundedHttpServer::Reply echo(const vqBoundedHttpServer::Request& request) {
    vqBoundedHttpServer::Reply reply;
    if (request.path == "/echo")
        reply.body = request.body;
    else if (request.path == "/from")
        reply.body = request.remoteAddress;
    else
        reply.body = request.method + " " + request.path + " " + std::to_string(request.body.size());
    return reply;
}

class BoundedHttpServer : public ::testing::Test {
protected:
    void start(vqBoundedHttpServer::Limits limits) {
        server = std::make_unique<vqBoundedHttpServer>(limits, echo);
        ASSERT_TRUE(server->bind("127.0.0.1", 0));
        ASSERT_TRUE(server->start());
        port = server->port();
    }
    // A plain request on a new connection from that address, and its answer.
    RawHttpClient::Answer ask(const std::string& target, const char* from = "127.0.0.1") {
        RawHttpClient client(port, from);
        EXPECT_TRUE(client.connected());
        client.send(PlainGet(target));
        return client.receive();
    }

    std::unique_ptr<vqBoundedHttpServer> server;
    int port = 0;
};

// Forty connections each stuck in their head, or idle after a request, while a normal request comes.
TEST_F(BoundedHttpServer, SlowAndIdleClientsHoldNoWorker) {
    vqBoundedHttpServer::Limits limits;
    limits.threads = 2;
    start(limits);
    // Each case from an address of its own: the server may not have seen the last case's closes yet, which
    // would count against the connections one address may hold.
    struct Case {
        const char* kind;
        bool finishesARequest;
        const char* from;
    } const cases[] = {{"sending a header line now and then", false, "127.0.0.2"},
                       {"kept alive and idle", true, "127.0.0.3"}};
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<RawHttpClient>> slow;
        for (int i = 0; i < 40; ++i) {
            slow.push_back(std::make_unique<RawHttpClient>(port, c.from));
            ASSERT_TRUE(slow.back()->connected());
            if (c.finishesARequest) {
                slow.back()->send(PlainGet("/first"));
                EXPECT_EQ(slow.back()->receive().status, 200) << c.kind;
            } else {
                slow.back()->send("GET /slow HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Line: 1\r\n");
            }
        }
        const RawHttpClient::Answer answer = ask("/normal");
        EXPECT_EQ(answer.status, 200) << c.kind;
        EXPECT_EQ(answer.body, "GET /normal 0") << c.kind;
    }
}

TEST_F(BoundedHttpServer, HeadsBeyondTheirSizeOrLineCountGet431) {
    start({});
    struct Case {
        const char* kind;
        int lines;  // with the Host line
        size_t lineBytes;
        int status;
    } const cases[] = {
        {"a plain head", 20, 40, 200},
        {"a hundred lines", 100, 40, 200},
        {"too many lines", 101, 40, 431},
        {"40,000 lines", 40000, 20, 431},
        {"40,000 lines of 8 KB", 40000, 8192, 431},
        {"one line of 40 KB", 2, 40 * 1024, 431},
    };
    for (const Case& c : cases) {
        RawHttpClient client(port);
        ASSERT_TRUE(client.connected());
        client.send("GET /head HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        const std::string line = "X-Filler: " + std::string(c.lineBytes, 'v') + "\r\n";
        // Sent in pieces, as the server answers the first piece beyond its bounds and reads no further.
        for (int i = 1; i < c.lines && !client.readable(0); ++i) {
            if (!client.send(line))
                break;
        }
        client.send("\r\n");
        EXPECT_EQ(client.receive().status, c.status) << c.kind;
    }
    EXPECT_EQ(ask("/after").status, 200);
}

// The head's deadline holds for a client that keeps sending, and for an idle kept-alive connection.
TEST_F(BoundedHttpServer, AHeadNotInByItsDeadlineEndsTheConnection) {
    vqBoundedHttpServer::Limits limits;
    limits.headMs = 200;
    start(limits);
    RawHttpClient dripping(port);
    ASSERT_TRUE(dripping.connected());
    dripping.send("GET /drip HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Drip: ");
    // Well within the head's size: a byte each 20 ms for the five-second guard at most.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < guard) {
        ended = !dripping.send("x") || dripping.readable(20);
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(dripping.receive().status, 0);

    RawHttpClient idle(port);
    idle.send(PlainGet("/once"));
    EXPECT_EQ(idle.receive().status, 200);
    EXPECT_TRUE(idle.endedByServer());
}

TEST_F(BoundedHttpServer, EachAddressHasItsCapOfConnections) {
    vqBoundedHttpServer::Limits limits;
    limits.connectionsPerAddress = 4;
    // One accepting thread takes the connections in the order they were made; with several, the fifth
    // could be counted before one of the first four and be served in its place.
    limits.threads = 1;
    start(limits);
    std::vector<std::unique_ptr<RawHttpClient>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<RawHttpClient>(port, "127.0.0.2"));
        held.back()->send("GET /held HTTP/1.1\r\n");
    }
    RawHttpClient over(port, "127.0.0.2");
    over.send(PlainGet("/over"));
    EXPECT_EQ(over.receive().status, 0);
    EXPECT_EQ(ask("/from", "127.0.0.3").body, "127.0.0.3");
    held.clear();
    // The cap counts open connections only: once they end the address is served again.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (status == 0 && std::chrono::steady_clock::now() < guard)
        status = ask("/again", "127.0.0.2").status;
    EXPECT_EQ(status, 200);
}

TEST_F(BoundedHttpServer, BodiesAreReadUpToTheLimit) {
    vqBoundedHttpServer::Limits limits;
    limits.bodyBytes = 200000;
    start(limits);
    struct Case {
        size_t bytes;
        bool declared;  // a Content-Length; chunks otherwise
        int status;
    } const cases[] = {{8200, true, 200}, {200000, true, 200}, {200001, true, 413}, {200000, false, 200},
                       {200001, false, 413}};
    for (const Case& c : cases) {
        const std::string body(c.bytes, 'b');
        RawHttpClient client(port);
        std::string request = "POST /echo HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\n";
        if (c.declared) {
            request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        } else {
            char size[32];
            std::snprintf(size, sizeof size, "%zx", body.size());
            request += "Transfer-Encoding: chunked\r\n\r\n" + std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n";
        }
        client.send(request);
        const RawHttpClient::Answer answer = client.receive();
        EXPECT_EQ(answer.status, c.status) << c.bytes << (c.declared ? " declared" : " chunked");
        if (c.status == 200) {
            EXPECT_EQ(answer.body, body);
        }
    }
}

TEST_F(BoundedHttpServer, RepliesAreCutToTheAskedRange) {
    start({});
    struct Case {
        const char* range;
        int status;
        const char* body;
    } const cases[] = {
        {"bytes=0-2", 206, "GET"}, {"bytes=-1", 206, "0"},     {"bytes=4-", 206, "/range 0"},
        {"bytes=99-", 416, ""},    {"bytes=0-1,3-4", 200, "GET /range 0"}, {"lines=1-2", 200, "GET /range 0"},
    };
    for (const Case& c : cases) {
        RawHttpClient client(port);
        client.send("GET /range HTTP/1.1\r\nHost: 127.0.0.1\r\nRange: " + std::string(c.range) + "\r\n\r\n");
        const RawHttpClient::Answer answer = client.receive();
        EXPECT_EQ(answer.status, c.status) << c.range;
        if (c.status != 416) {
            EXPECT_EQ(answer.body, c.body) << c.range;
        }
    }
}

}  // namespace
