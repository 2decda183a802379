/*
 * Opens client streams against a local HTTPS server: once without its CA file, which must fail,
 * and once with it, followed by a full request and reply. A last attempt goes to a port where no
 * server is expected.
 */
#include "base/vqStreamConnect.h"

#include "testing/FakeHttpServer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vqtest::FakeHttpServer;

// The stream under a "wss://" connection: TLS only to a server whose certificate is trusted; then the
// bytes go both ways as written.
TEST(StreamConnectTls, OnlyATrustedServerIsReachedAndBytesFlowBothWays) {
    FakeHttpServer secure(FakeHttpServer::Scheme::Https);
    secure.on("GET", "/hello", vqtest::CannedReply{200, "text/plain", "secure hello"});
    const std::string url = "https://localhost:" + std::to_string(secure.port()) + "/";

    vqStreamConnect untrusted;
    EXPECT_FALSE(untrusted.Open(url, 2000));

    vqStreamConnect stream;
    stream.SetCaFile(secure.caFile().string());
    ASSERT_TRUE(stream.Open(url, 2000));
    // "Connection: close" makes the server end the stream after the reply, which is what finishes
    // the read loop below.
    const std::string request = "GET /hello HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
    ASSERT_TRUE(stream.SendAll(request.data(), request.size(), 2000));
    std::string reply;
    char buffer[1024];
    for (long n = 0; (n = stream.Receive(buffer, sizeof buffer, 2000)) > 0;)
        reply.append(buffer, static_cast<size_t>(n));
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_NE(reply.find("secure hello"), std::string::npos);

    vqStreamConnect nobody;
    EXPECT_FALSE(nobody.Open("http://127.0.0.1:1/", 2000));
}

}  // namespace
