#include "base/vqHttpRequest.h"

#include "base/vqHttpResponse.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

TEST(HttpRequest, SetUrlSplitsHostPortAndKeepsPathCase) {
    vqHttpRequest request;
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
    EXPECT_EQ(request.getUrl(), "http://h/search?q=a%26b%3Dc+d&n=1");
}

TEST(HttpRequest, HostHeaderRangeAndForm) {
    vqHttpRequest request;
    request.setHostHeader("https://virtual.example.com");
    EXPECT_EQ(request.hostHeader, "virtual.example.com");
    request.setRange(-1, 5);
    EXPECT_EQ(request.headers.get("Range"), nullptr);
    request.setRange(100, -1);
    EXPECT_STREQ(request.headers.get("Range"), "bytes=100-");
    request.setRange(0, 99);
    EXPECT_STREQ(request.headers.get("Range"), "bytes=0-99");

    request.addFormParam("name", "x y&z=1");
    request.addFormInt("n", 7);
    EXPECT_STREQ(request.form.toString(false), "name=x%20y%26z%3D1&n=7");
}

TEST(HttpRequest, RawBodyRules) {
    vqHttpRequest request;
    EXPECT_FALSE(request.setRawBody(nullptr, 4));
    EXPECT_FALSE(request.setRawBody("abc", 0));
    EXPECT_TRUE(request.setRawBody("a\0b", 3));
    EXPECT_EQ(std::string(request.rawBody(), 3), std::string("a\0b", 3));
    EXPECT_TRUE(request.setRawBody("text", -1));
    EXPECT_EQ(request.rawSize(), -1);
    EXPECT_STREQ(request.rawBody(), "text");
}

std::string gzipOf(const std::string& plain) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, plain.size()) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    zs.avail_in = static_cast<uInt>(plain.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

TEST(HttpResponse, ContentRangeReplacesLength) {
    std::string headers = "HTTP/1.1 206 Partial\r\nContent-Length: 100\r\nContent-Range: bytes 100-199/1000\r\n"
                          "ETag: \"v1\"\r\nContent-Length-Original: 5000000000\r\nConnection: close\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), "x", 1);
    EXPECT_EQ(response.rangeStart, 100);
    EXPECT_EQ(response.rangeEnd, 199);
    EXPECT_EQ(response.totalLength, 1000);
    EXPECT_EQ(response.declaredFullLength, 5000000000LL);
    EXPECT_EQ(response.entityTag, "\"v1\"");
    EXPECT_FALSE(response.keepAlive);
    EXPECT_STREQ(response.getBody(), "x");
}

TEST(HttpResponse, GzipBodyOfExactChunkMultipleIsInflated) {
    std::string plain(8192 * 2, 'q');
    std::string packed = gzipOf(plain);
    std::string headers = "HTTP/1.1 200 OK\r\nContent-Encoding: GZIP\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), packed.data(),
                     static_cast<int>(packed.size()));
    int length = 0;
    const char* body = response.getBody(&length);
    ASSERT_EQ(length, static_cast<int>(plain.size()));
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), plain);
    EXPECT_EQ(body[length], '\0');
    EXPECT_EQ(response.totalLength, static_cast<int64_t>(plain.size()));
}

TEST(HttpResponse, DamagedOrUnknownEncodingLeavesNoBody) {
    std::string noisy;
    for (unsigned i = 0, x = 1; i < 50000; ++i) {
        x = x * 1103515245u + 12345u;
        noisy += static_cast<char>(x >> 24);
    }
    std::string packed = gzipOf(noisy).substr(0, 20000);
    for (const char* encoding : {"gzip", "br"}) {
        std::string headers = std::string("HTTP/1.1 200 OK\r\nContent-Encoding: ") + encoding + "\r\n\r\n";
        vqHttpResponse response;
        response.setBody(headers.data(), static_cast<int>(headers.size()), packed.data(),
                         static_cast<int>(packed.size()));
        EXPECT_EQ(response.getBody(), nullptr) << encoding;
    }
}

TEST(HttpResponse, RedirectHeadersComeFromFinalBlockAndEveryCookieCounts) {
    std::string headers =
        "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Encoding: gzip\r\nSet-Cookie: old=1\r\n\r\n"
        "HTTP/1.1 200 OK\r\nSet-Cookie: sc1=tok; path=/\r\nSet-Cookie: lang=zh\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), "plain", 5);
    EXPECT_STREQ(response.getBody(), "plain");
    EXPECT_STREQ(response.cookies.get("sc1"), "tok");
    EXPECT_STREQ(response.cookies.get("lang"), "zh");
    EXPECT_EQ(response.cookies.get("old"), nullptr);
    EXPECT_EQ(response.headerText, headers);
}

}  // namespace
