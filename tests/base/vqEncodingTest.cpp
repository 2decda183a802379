/*
 * Checks conversions between UTF-8, UTF-16 and GBK, whose table covers the GB2312 area only. Most
 * of them work in two calls, one with a null output to learn the size and one to write. A short
 * output gets whole characters only, and what the table lacks turns into question marks. Two tests
 * walk all 16-bit units to pin the table's size and its way back.
 */
#include "base/vqEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string gbkOf(const char16_t* text) {
    // The size has no terminator in it, so the string is filled exactly.
    const int size = vq_unicode_to_gbk(text, nullptr, 0);
    std::string out(static_cast<size_t>(size), '\0');
    EXPECT_EQ(vq_unicode_to_gbk(text, out.data(), size), size);
    return out;
}

TEST(Encoding, SystemCodePageIsUtf8) {
    EXPECT_EQ(vq_ansi_to_utf8("路径/文件.txt"), "路径/文件.txt");
    EXPECT_EQ(vq_utf8_to_ansi("路径/文件.txt"), "路径/文件.txt");
    EXPECT_EQ(vq_ansi_to_utf8(nullptr), "");
}

TEST(Encoding, Utf16ToUtf8WritesWholeCharacters) {
    char out[8] = {};
    EXPECT_EQ(vq_unicode_to_utf8(u"中文", nullptr, 0), 6);
    // Four bytes hold the first character of three bytes; the one left over is not given part of
    // the second.
    EXPECT_EQ(vq_unicode_to_utf8(u"中文", out, 4), 3);
    EXPECT_EQ(std::string(out, 3), "中");
    EXPECT_EQ(vq_unicode_to_utf8(u"aé", out, 8), 3);
    EXPECT_EQ(std::string(out, 3), "aé");
    out[0] = 'x';
    // Empty text is the exception: its terminator is written and counted.
    EXPECT_EQ(vq_unicode_to_utf8(u"", out, 8), 1);
    EXPECT_EQ(out[0], '\0');
}

TEST(Encoding, Utf8ToUtf16StopsAtFormsItCannotHold) {
    char16_t out[8] = {};
    EXPECT_EQ(vq_utf8_to_unicode("a中é", nullptr, 0), 3);
    EXPECT_EQ(vq_utf8_to_unicode("a中é", out, 8), 3);
    EXPECT_EQ(std::u16string(out, 3), u"a中é");
    // The four-byte form would need two UTF-16 units, so conversion ends before it and the z
    // behind it is lost as well.
    EXPECT_EQ(vq_utf8_to_unicode("ab\xF0\x9F\x98\x80z", nullptr, 0), 2);
    EXPECT_EQ(vq_utf8_to_unicode("中文字", out, 2), 2);
}

TEST(Encoding, GbkCodesFromTheGb2312Area) {
    // A character without a code becomes two question marks, as wide as the code it would have
    // had.
    const struct {
        const char16_t* text;
        const char* gbk;
    } cases[] = {
        {u"a中", "a\xD6\xD0"},   {u"啊", "\xB0\xA1"},  // first ideograph of the area
        {u"齄", "\xF7\xFE"},                           // last one
        {u"，", "\xA3\xAC"},     {u"\u3000", "??"},    // the ideographic space is left out
        {u"\uE796", "\xA6\xF3"},                       // one of the three private-use characters
        {u"\u20AC", "??"},                             // outside the table
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gbkOf(c.text), c.gbk);
    }
    char out[3] = {};
    EXPECT_EQ(vq_unicode_to_gbk(u"中文", out, 3), 2);  // only whole characters
}

TEST(Encoding, GbkTableHoldsTheWholeGb2312Area) {
    int mapped = 0;
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        // Surrogates are halves of a pair and no characters of their own.
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            continue;
        }
        const char16_t text[2] = {static_cast<char16_t>(unit), 0};
        char out[2];
        vq_unicode_to_gbk(text, out, 2);
        // The walk starts at 0x80, so a real question mark is never the input and '?' can only
        // mean a missing code.
        if (out[0] != '?') {
            ++mapped;
        }
    }
    EXPECT_EQ(mapped, 7480);
}

TEST(Encoding, GbkTableReadsBackEveryCodeItWrites) {
    int readBack = 0;
    for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            continue;
        }
        const char16_t text[2] = {static_cast<char16_t>(unit), 0};
        // The third byte stays zero and ends the string for the read back.
        char gbk[3] = {};
        vq_unicode_to_gbk(text, gbk, 2);
        if (gbk[0] == '?') {
            continue;
        }
        // vq_gbk_to_unicode takes no output size, so the array must hold the most it may write.
        uint16_t back[kVqGbkMaxCharacters] = {};
        ASSERT_EQ(vq_gbk_to_unicode(gbk, back), 1) << std::hex << static_cast<uint32_t>(unit);
        EXPECT_EQ(back[0], unit);
        ++readBack;
    }
    EXPECT_EQ(readBack, 7480);
}

TEST(Encoding, GbkTextToUtf16) {
    const struct {
        const char* gbk;
        std::u16string units;
    } cases[] = {
        {"a\xB0\xA1z", u"a啊z"},
        {"\xA1\xA1", u"?"},         // the ideographic space is left out of the table
        {"\xA1\x40\x81\x81", u"??"},  // outside the GB2312 area
        {"\xA6\xF3", u"\uE796"},
        {"ab\xB0", u"ab"},           // a lead byte cut short by the end is not a character
        {"", u""},
    };
    for (const auto& c : cases) {
        uint16_t out[kVqGbkMaxCharacters] = {};
        // A null output only counts; a pair that isn't in the table counts as one character and
        // reads as a single question mark.
        const int count = vq_gbk_to_unicode(c.gbk, nullptr);
        ASSERT_EQ(vq_gbk_to_unicode(c.gbk, out), count) << c.gbk;
        EXPECT_EQ(std::u16string(out, out + count), c.units) << c.gbk;
    }
    EXPECT_EQ(vq_gbk_to_unicode(nullptr, nullptr), 0);

    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += "x\xD6\xD0";
    }
    // The eight extra units hold a marker that shows any write past the limit.
    std::vector<uint16_t> out(kVqGbkMaxCharacters + 8, 0xFFFF);
    // Counting is not capped, but writing is: 300 pairs count as 600 characters, more than the
    // second call delivers.
    EXPECT_EQ(vq_gbk_to_unicode(longText.c_str(), nullptr), 600);
    EXPECT_EQ(vq_gbk_to_unicode(longText.c_str(), out.data()), kVqGbkMaxCharacters);
    EXPECT_EQ(out[kVqGbkMaxCharacters - 1], u'中');
    EXPECT_EQ(out[kVqGbkMaxCharacters], 0xFFFF);  // nothing past the limit
}

// std::string compares bytes as unsigned, so lead bytes above 0x7F keep the order of the table.
TEST(Encoding, GbkBytesSortChineseByPronunciation) {
    // GB2312 places its common ideographs in pinyin order; local-name sort keys rely on it.
    EXPECT_LT(gbkOf(u"阿"), gbkOf(u"不"));
    EXPECT_LT(gbkOf(u"不"), gbkOf(u"中"));
    EXPECT_LT(gbkOf(u"张"), gbkOf(u"赵"));
}

}  // namespace
