/*
 * Drives a request through its setters and checks what they leave in the public fields, in the
 * address getUrl assembles, and in the headers, form and raw body. Calls within a test build on
 * one another: a relative address takes the host set before it, and a request that became secure
 * stays so for later addresses.
 */
#include "base/vqHttpRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(HttpRequest, SetUrlSplitsHostPortAndKeepsPathCase) {
    vqHttpRequest request;
    // Scheme and host come out in lower case, while path and query keep theirs, since a server may
    // tell "/Path" from "/path".
    request.setUrl("HTTPS://Api.EXAMPLE.com:8443/Path/To?Q=A");
    EXPECT_EQ(request.host, "api.example.com");
    EXPECT_EQ(request.port, 8443);
    EXPECT_TRUE(request.secure);
    EXPECT_EQ(request.path, "/Path/To?Q=A");
    EXPECT_EQ(request.getUrl(), "https://api.example.com:8443/Path/To?Q=A");

    vqHttpRequest relative;
    relative.setHost("files.example.com", 8080);
    relative.setUrl("/only/Path");
    EXPECT_EQ(relative.getUrl(), "http://files.example.com:8080/only/Path");
}

TEST(HttpRequest, SecureHostStaysSecureAndPort80IsOmitted) {
    vqHttpRequest request;
    // The https prefix is stripped, marks the request secure and turns the given port 80 into 443.
    // Unlike setUrl, setHost keeps the capitals of the host.
    request.setHost("https://Secure.example.com", 80);
    EXPECT_EQ(request.port, 443);
    EXPECT_EQ(request.host, "Secure.example.com");
    request.setUrl("http://other.example.com/x");
    EXPECT_TRUE(request.secure);
    EXPECT_EQ(request.getUrl(), "https://other.example.com/x");

    vqHttpRequest port80;
    port80.secure = true;
    port80.setHost("h", 80);
    port80.setUrl("/p");
    EXPECT_EQ(port80.getUrl(), "https://h/p");
}

TEST(HttpRequest, QueryIsEncodedPerValue) {
    vqHttpRequest request;
    request.setUrl("http://h/search");
    request.query.add("q", "a&b=c d");
    request.query.add("n", "1");
    // Inside a value & becomes %26, = becomes %3D and a space becomes +, so only the separators
    // getUrl adds itself split the query.
    EXPECT_EQ(request.getUrl(), "http://h/search?q=a%26b%3Dc+d&n=1");
}

TEST(HttpRequest, HostHeaderRangeAndForm) {
    vqHttpRequest request;
    request.setHostHeader("https://virtual.example.com");
    EXPECT_EQ(request.hostHeader, "virtual.example.com");
    // A negative start sets no header at all, while a negative end leaves the range open.
    request.setRange(-1, 5);
    EXPECT_EQ(request.headers.get("Range"), nullptr);
    request.setRange(100, -1);
    EXPECT_STREQ(request.headers.get("Range"), "bytes=100-");
    request.setRange(0, 99);
    EXPECT_STREQ(request.headers.get("Range"), "bytes=0-99");
    // Files of 2 GiB and more resume too.
    request.setRange(int64_t{5} << 30, -1);
    EXPECT_STREQ(request.headers.get("Range"), "bytes=5368709120-");

    request.addFormParam("name", "x y&z=1");
    request.addFormInt("n", 7);
    EXPECT_STREQ(request.form.toString(false), "name=x%20y%26z%3D1&n=7");
}

TEST(HttpRequest, RawBodyRules) {
    vqHttpRequest request;
    EXPECT_FALSE(request.setRawBody(nullptr, 4));
    EXPECT_FALSE(request.setRawBody("abc", 0));
    // With an explicit size the body may hold a NUL; size -1 marks a C string and is reported back
    // as -1, not as 4.
    EXPECT_TRUE(request.setRawBody("a\0b", 3));
    EXPECT_EQ(std::string(request.rawBody(), 3), std::string("a\0b", 3));
    EXPECT_TRUE(request.setRawBody("text", -1));
    EXPECT_EQ(request.rawSize(), -1);
    EXPECT_STREQ(request.rawBody(), "text");
}

}  // namespace
