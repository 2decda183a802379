/*
 * Feeds raw header text and body bytes to setBody, then reads back the parsed header fields,
 * cookies, body and JSON. A single setBody call does the whole setup, so each response must get
 * its headers and body together before a getter is used.
 */
#include "base/vqHttpResponse.h"

#include "base/vqJson.h"
#include "tests/base/CompressFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HttpResponse, ContentRangeReplacesLength) {
    std::string headers =
        "HTTP/1.1 206 Partial\r\nContent-Length: 100\r\nContent-Range: bytes 100-199/1000\r\n"
        "ETag: \"v1\"\r\nContent-Length-Original: 5000000000\r\nConnection: close\r\n"
        "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), "x", 1);
    EXPECT_EQ(response.rangeStart, 100);
    EXPECT_EQ(response.rangeEnd, 199);
    // The total comes from the part after the slash, 1000, and not from Content-Length, which
    // counts only the 100 bytes of this part.
    EXPECT_EQ(response.totalLength, 1000);
    // 5000000000 does not fit in 32 bits, so this length has to stay 64-bit all the way through.
    EXPECT_EQ(response.declaredFullLength, 5000000000LL);
    EXPECT_EQ(response.entityTag, "\"v1\"");
    EXPECT_FALSE(response.keepAlive);
    EXPECT_EQ(response.lastModified, 784111777);
    EXPECT_STREQ(response.getBody(), "x");
}

TEST(HttpResponse, GzipBodyOfExactChunkMultipleIsInflated) {
    // 16384 bytes fill two chunks of 8192 exactly, so the output ends on a chunk boundary and the
    // closing NUL checked below still needs room after it.
    std::string plain(8192 * 2, 'q');
    std::string packed = fixture::compress(plain, true);
    std::string headers = "HTTP/1.1 200 OK\r\nContent-Encoding: GZIP\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), packed.data(),
                     static_cast<int>(packed.size()));
    int length = 0;
    const char* body = response.getBody(&length);
    ASSERT_EQ(length, static_cast<int>(plain.size()));
    EXPECT_EQ(std::string(body, static_cast<size_t>(length)), plain);
    EXPECT_EQ(body[length], '\0');
    // The total is the inflated size, not the size of the packed bytes that were passed in.
    EXPECT_EQ(response.totalLength, static_cast<int64_t>(plain.size()));
}

TEST(HttpResponse, DamagedOrUnknownEncodingLeavesNoBody) {
    std::string noisy;
    // Pseudo-random bytes hardly compress, so the packed form is well over 20000 bytes and the
    // substr below really cuts the stream short. The fixed start value gives the same bytes on
    // every run.
    for (unsigned i = 0, x = 1; i < 50000; ++i) {
        x = x * 1103515245u + 12345u;
        noisy += static_cast<char>(x >> 24);
    }
    std::string packed = fixture::compress(noisy, true).substr(0, 20000);
    // The gzip row fails on the truncated stream, the br row on the name of the encoding; neither
    // may hand out partial or still packed bytes.
    for (const char* encoding : {"gzip", "br"}) {
        std::string headers = std::string("HTTP/1.1 200 OK\r\nContent-Encoding: ") + encoding + "\r\n\r\n";
        vqHttpResponse response;
        response.setBody(headers.data(), static_cast<int>(headers.size()), packed.data(),
                         static_cast<int>(packed.size()));
        EXPECT_EQ(response.getBody(), nullptr) << encoding;
    }
}

TEST(HttpResponse, RedirectHeadersComeFromFinalBlockAndEveryCookieCounts) {
    // The 302 block says gzip but the final block does not. Were the first block's headers kept,
    // the body "plain" would be inflated and lost, and the cookie "old" would show up.
    std::string headers =
        "HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Encoding: gzip\r\nSet-Cookie: old=1\r\n\r\n"
        "HTTP/1.1 200 OK\r\nSet-Cookie: sc1=tok; path=/\r\nSet-Cookie: lang=zh\r\n\r\n";
    vqHttpResponse response;
    response.setBody(headers.data(), static_cast<int>(headers.size()), "plain", 5);
    EXPECT_STREQ(response.getBody(), "plain");
    EXPECT_STREQ(response.cookies.get("sc1"), "tok");
    EXPECT_STREQ(response.cookies.get("lang"), "zh");
    EXPECT_EQ(response.cookies.get("old"), nullptr);
    // The stored header text still holds both blocks, although only the last one is interpreted.
    EXPECT_EQ(response.headerText, headers);
}

TEST(HttpResponse, JsonIsParsedOnceAndOnlyFromJsonBodies) {
    std::string headers = "HTTP/1.1 200 OK\r\n\r\n";
    vqHttpResponse empty;
    EXPECT_EQ(empty.getJson(), nullptr);
    vqHttpResponse text;
    text.setBody(headers.data(), static_cast<int>(headers.size()), "<html>", 6);
    EXPECT_EQ(text.getJson(), nullptr);
    vqHttpResponse json;
    json.setBody(headers.data(), static_cast<int>(headers.size()), "{\"code\":7}", 10);
    ASSERT_NE(json.getJson(), nullptr);
    EXPECT_EQ(json.getJson()->getInt("code", 0), 7);
}

}  // namespace
