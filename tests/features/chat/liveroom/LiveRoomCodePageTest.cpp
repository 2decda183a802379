/*
 * Checks the conversions between GBK, UTF-8 and UTF-16 and the helpers that trim, repair or cut
 * received text. A conversion reports through its result: a good one has ok and the text, a bad
 * one has an empty text and a fixed message, and a null input sets isNull. Most cases are table
 * rows that a loop compares, and no state is shared between the tests.
 */
#include "features/chat/liveroom/LiveRoomCodePage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(LiveRoomCodePage, ConversionsOfValidInvalidEmptyAndNullTexts) {
    // "中文" in GBK, UTF-16 and UTF-8.
    const char* gbk = "\xD6\xD0\xCE\xC4";
    const std::u16string units = u"\u4E2D\u6587";
    const char* utf8 = "\xE4\xB8\xAD\xE6\x96\x87";
    struct Case {
        const char* what;
        LiveRoomConversion<std::string> result;
        bool ok;
        std::string text;
        const char* error;
    };
    // The conversions run while this table is built; the loop below only compares. Utf82Gbk has
    // two kinds of failure: the malformed C0 AF gives "Invalid UTF-8 sequence.", while F0 9F 98
    // 80, well formed but without a GBK form, gives "Error in Unicode2Utf8."
    const Case cases[] = {
        {"gbk to utf-8", Gbk2Utf8(gbk), true, utf8, nullptr},
        {"utf-8 to gbk", Utf82Gbk(utf8), true, gbk, nullptr},
        {"ascii stays", Gbk2Utf8("abc 1"), true, "abc 1", nullptr},
        {"empty gbk", Gbk2Utf8(""), true, "", nullptr},
        {"gbk lead byte cut short", Gbk2Utf8("a\xD6"), false, "", "Invalid gbk sequence."},
        {"gbk bad trail byte", Gbk2Utf8("\xD6\x20"), false, "", "Invalid gbk sequence."},
        {"gbk 0xFF", Gbk2Utf8("\xFF\xA1"), false, "", "Invalid gbk sequence."},
        {"utf-8 stray continuation", Utf82Gbk("a\x80"), false, "", "Invalid UTF-8 sequence."},
        {"utf-8 overlong", Utf82Gbk("\xC0\xAF"), false, "", "Invalid UTF-8 sequence."},
        {"utf-8 cut short", Utf82Gbk("\xE4\xB8"), false, "", "Invalid UTF-8 sequence."},
        {"utf-8 encoded surrogate", Utf82Gbk("\xED\xA0\x80"), false, "", "Invalid UTF-8 sequence."},
        {"no gbk form", Utf82Gbk("\xF0\x9F\x98\x80"), false, "", "Error in Unicode2Utf8."},
        {"utf-16 to utf-8", Unicode2Utf8(units.c_str()), true, utf8, nullptr},
        {"utf-16 to gbk", Unicode2Gbk(units.c_str()), true, gbk, nullptr},
        {"utf-16 pair", Unicode2Utf8(u"\U0001F600"), true, "\xF0\x9F\x98\x80", nullptr},
        {"utf-16 lone surrogate", Unicode2Utf8(u"a\xD800"), false, "", "Error in Unicode2Utf8."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result.ok, c.ok) << c.what;
        EXPECT_EQ(c.result.text, c.text) << c.what;
        // Rows that expect success carry nullptr here, so their error field is not compared.
        if (c.error) {
            EXPECT_STREQ(c.result.error, c.error) << c.what;
        }
    }
    // UTF-16 results hold a std::u16string and do not fit the table's std::string rows. length()
    // counts UTF-16 units: six UTF-8 bytes give 2.
    EXPECT_EQ(Utf82Unicode(utf8).text, units);
    EXPECT_EQ(Gbk2Unicode(gbk).text, units);
    EXPECT_STREQ(Gbk2Unicode("\x81").error, "Invalid gbk sequence.");
    EXPECT_STREQ(Utf82Unicode("\xFE").error, "Invalid UTF-8 sequence.");
    EXPECT_EQ(Utf82Unicode(utf8).length(), 2u);
}

TEST(LiveRoomCodePage, NullInputsGiveNull) {
    EXPECT_TRUE(Gbk2Unicode(nullptr).isNull);
    EXPECT_TRUE(Unicode2Gbk(nullptr).isNull);
    EXPECT_TRUE(Unicode2Utf8(nullptr).isNull);
    EXPECT_TRUE(Utf82Unicode(nullptr).isNull);
    EXPECT_TRUE(Gbk2Utf8(nullptr).isNull);
    EXPECT_TRUE(Utf82Gbk(nullptr).isNull);
}

TEST(LiveRoomCodePage, TrimRightRemovesOnlyTrailingCopiesAndKeepsTheFirstCharacter) {
    struct Case {
        const char* text;
        char character;
        const char* left;
        int removed;
    };
    // Removal stops at the first other character, so "\r\n\r\n" loses one '\n', and "aaa" loses
    // two because the first character stays.
    const Case cases[] = {
        {"\r\n\r\n", '\n', "\r\n\r", 1}, {"aaa", 'a', "a", 2}, {"abc", 'x', "abc", 0}, {"", 'x', "", 0},
        {"line\n\n\n", '\n', "line", 3},
    };
    for (const auto& c : cases) {
        char buffer[32];
        // TrimRight shortens the text in place, so the literal is copied into a writable buffer
        // first.
        std::strcpy(buffer, c.text);
        EXPECT_EQ(TrimRight(buffer, c.character), c.removed) << c.text;
        EXPECT_STREQ(buffer, c.left);
    }
    EXPECT_EQ(TrimRight(nullptr, 'a'), -1);
}

TEST(LiveRoomCodePage, ReceivedTextsBecomeValidUtf8AndCutOnCharacterBoundaries) {
    // The literal is split because "\xFFb" would be read as one hex escape.
    EXPECT_EQ(LiveRoomValidUtf8("a\xFF"
                                "b"),
              "a\xEF\xBF\xBD"
              "b");
    // The explicit length 3 keeps the embedded zero byte, which is replaced by U+FFFD just like a
    // bad byte.
    EXPECT_EQ(LiveRoomValidUtf8(std::string("a\0b", 3)),
              "a\xEF\xBF\xBD"
              "b");
    // Four bytes end inside the second three-byte character, so only the first three bytes remain.
    EXPECT_EQ(LiveRoomCutUtf8("\xE4\xB8\xAD\xE6\x96\x87", 4), "\xE4\xB8\xAD");
    EXPECT_EQ(LiveRoomCutUtf8("abc", 3), "abc");
}
