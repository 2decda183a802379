#include "os/CodePage.h"

#include <gtest/gtest.h>

namespace {

using os::CodePage;

TEST(CodePage, Utf8AndGbkConvertBothWays) {
    struct Case {
        std::string utf8;
        std::string gbk;
    };
    const Case cases[] = {
        {"", ""},
        {"plain ascii 123", "plain ascii 123"},
        {"中文", "\xd6\xd0\xce\xc4"},
        {"作业 ok", "\xd7\xf7\xd2\xb5 ok"},
        {"·", "\xa1\xa4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodePage::utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(CodePage::gbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(CodePage, WhatCannotBeConvertedBecomesOneQuestionMarkEach) {
    struct Case {
        const char* direction;
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"to gbk",
         "a\xf0\x9f\x98\x80"
         "b",
         "a?b"},  // an emoji GBK lacks
        {"to gbk",
         "a\xff"
         "b\xe4\xb8",
         "a?b?"},  // bad byte, cut sequence at the end
        {"to gbk",
         "\xe4"
         "b",
         "?b"},  // cut sequence in the middle
        {"to gbk", "\xe4\xb8\xad\xf0\x9f\x98\x80\xe6\x96\x87", "\xd6\xd0?\xce\xc4"},
        {"to utf8", "a\x81", "a?"},  // lead byte without its trail
        {"to utf8", "\xff\xd6\xd0", "?中"},
    };
    for (const Case& c : cases) {
        const std::string result = std::string(c.direction) == "to gbk" ? CodePage::utf8ToGbk(c.input)
                                                                        : CodePage::gbkToUtf8(c.input);
        EXPECT_EQ(result, c.expected) << c.direction;
    }
}

TEST(CodePage, LongTextsConvertWhole) {
    std::string utf8;
    std::string gbk;
    for (int i = 0; i < 5000; ++i) {
        utf8 += "中a";
        gbk +=
            "\xd6\xd0"
            "a";
    }
    EXPECT_EQ(CodePage::utf8ToGbk(utf8), gbk);
    EXPECT_EQ(CodePage::gbkToUtf8(gbk), utf8);
}

TEST(CodePage, SystemTextIsUtf8AlreadyForFileNames) {
    const std::string name = "/home/学生/作业 1.txt";
    EXPECT_EQ(CodePage::systemToUtf8(name), name);
    EXPECT_EQ(CodePage::utf8ToSystem(name), name);
}

}  // namespace
