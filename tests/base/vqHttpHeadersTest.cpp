#include "base/vqHttpHeaders.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(HttpHeaders, SetReplacesIgnoringCaseAndRemovesOnEmpty) {
    vqHttpHeaders headers;
    EXPECT_TRUE(headers.set("  Content-Type\t", "  text/plain  "));
    EXPECT_STREQ(headers.getLine(0), "Content-Type: text/plain");
    EXPECT_TRUE(headers.set("content-type", "application/json"));
    EXPECT_EQ(headers.count(), 1);
    EXPECT_STREQ(headers.get("CONTENT-TYPE"), "application/json");
    EXPECT_TRUE(headers.set("X-Other", "1"));
    EXPECT_TRUE(headers.set("CONTENT-type", ""));
    EXPECT_EQ(headers.count(), 1);
    EXPECT_EQ(headers.get("Content-Type"), nullptr);
    EXPECT_STREQ(headers.getLine(0), "X-Other: 1");
    EXPECT_EQ(headers.getLine(1), nullptr);
    EXPECT_EQ(headers.getLine(-1), nullptr);
    EXPECT_TRUE(headers.set("Absent", nullptr));
    EXPECT_EQ(headers.count(), 1);
}

TEST(HttpHeaders, KeepAliveSwitches) {
    vqHttpHeaders headers;
    headers.setKeepAlive(true, 30);
    EXPECT_TRUE(headers.isKeepAlive());
    EXPECT_STREQ(headers.get("Keep-Alive"), "30");
    headers.setKeepAlive(true, 0);
    EXPECT_EQ(headers.get("Keep-Alive"), nullptr);
    headers.setKeepAlive(false, 10);
    EXPECT_FALSE(headers.isKeepAlive());
    EXPECT_STREQ(headers.get("Connection"), "close");
    EXPECT_EQ(headers.get("Keep-Alive"), nullptr);
}

TEST(HttpHeaders, ParseLineSplitsAtFirstColon) {
    vqHttpHeaders headers;
    EXPECT_TRUE(headers.parseLine("Location: http://x:8/y", 0));
    EXPECT_STREQ(headers.get("location"), "http://x:8/y");
    EXPECT_TRUE(headers.parseLine("A: 1IGNORED", 4));
    EXPECT_STREQ(headers.get("A"), "1");
    EXPECT_FALSE(headers.parseLine("no colon", 0));
    EXPECT_FALSE(headers.parseLine(nullptr, 0));
}

TEST(HttpHeaders, ParseBlockStopsAtEmptyLine) {
    const char* text = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nETag: \"x\"\r\n\r\nbody!";
    vqHttpHeaders headers;
    int consumed = headers.parseBlock(text, static_cast<int>(std::strlen(text)));
    EXPECT_EQ(consumed, static_cast<int>(std::strlen(text)) - 5);
    EXPECT_EQ(headers.count(), 2);
    EXPECT_STREQ(headers.get("content-length"), "5");
    EXPECT_STREQ(headers.get("etag"), "\"x\"");
}

TEST(HttpHeaders, ParseBlockRepeatedHeaderKeepsLastTrimmedValue) {
    vqHttpHeaders headers;
    headers.parseBlock("Content-Encoding: br\nContent-Encoding: gzip\n\n", 0);
    EXPECT_STREQ(headers.get("Content-Encoding"), "gzip");
}

TEST(HttpHeaders, ParseBlockWithoutEndTakesUnfinishedLine) {
    vqHttpHeaders headers;
    EXPECT_EQ(headers.parseBlock("\nA: 1\nB: 2", 0), 10);
    EXPECT_STREQ(headers.get("A"), "1");
    EXPECT_STREQ(headers.get("B"), "2");
}

}  // namespace
