/*
 * Checks the text helpers with small tables of inputs and exact results: UTF-8 stepping and
 * cutting, searching and replacing, trimming, hex, rounding, hashing and line splitting. Many rows
 * sit on an edge, such as a character cut short, a full buffer or a null pointer. The helpers come
 * in two styles, some editing a std::string and others a caller's char buffer, and the buffer
 * tests also fix what is returned.
 */
#include "base/vqText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The size comes from the first byte alone, so it can exceed what is left: "\xF8" gives 5 although
// the text is one byte long. An empty text gives 1, so a loop must test for the terminator before
// stepping.
TEST(Utf8Text, StepsByLeadByte) {
    const struct {
        const char* bytes;
        int size;
    } cases[] = {{"a", 1},    {"\x80", 1}, {"\xC3\xA9", 2}, {"中", 3}, {"\xF0\x9F\x98\x80", 4},
                 {"\xF8", 5}, {"\xFC", 6}, {"\xFE", 1},     {"", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(vq_utf8_char_size(c.bytes), c.size) << c.bytes;
    }
}

TEST(Utf8Text, CountsAndCopiesOnlyWholeCharacters) {
    EXPECT_EQ(vq_utf8_char_count("ab中\xE6"), 3);  // the last character is cut short
    EXPECT_EQ(vq_utf8_char_count("\x80x"), 2);     // a stray continuation byte counts on its own
    EXPECT_EQ(vq_utf8_prefix_bytes("中文字", 2), 6);
    EXPECT_EQ(vq_utf8_prefix_bytes("中\xE6", 5), 3);

    char out[16];
    // The filler makes a missing terminator visible, as the comparison would run on into the "x"
    // bytes.
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(vq_utf8_copy_chars(out, "中文字", 2), 2);
    EXPECT_EQ(std::string(out), "中文");
    // A count of 0 copies the whole text. The function is given no buffer size, so the caller must
    // leave room: here 9 bytes and a terminator.
    EXPECT_EQ(vq_utf8_copy_chars(out, "中文字", 0), 3);
    EXPECT_EQ(std::string(out), "中文字");
}

// The limit is in bytes, and a character that does not fit whole is left out: "ab" plus a
// three-byte character ends at byte 5, so a limit of 4 gives "ab".
TEST(Utf8Text, ByteCutsEndOnACharacterBoundary) {
    struct Case {
        const char* text;
        size_t maxBytes;
        const char* cut;
    } cases[] = {
        {"abcdef", 6, "abcdef"},
        {"abcdef", 4, "abcd"},
        // "\xe4\xbd\xa0" is one character of three bytes.
        {"ab\xe4\xbd\xa0", 4, "ab"},
        {"ab\xe4\xbd\xa0", 5, "ab\xe4\xbd\xa0"},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", 5, "\xe4\xbd\xa0"},
        {"", 3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq_utf8_cut_bytes(c.text, c.maxBytes), c.cut) << c.text << " " << c.maxBytes;
}

// Here a count of 0 empties the text, unlike in vq_utf8_copy_chars, where it means no limit. One
// literal below is split before "b" because the letter would otherwise be read as part of the hex
// escape.
TEST(Utf8Text, TruncateCutsInPlaceAfterWholeCharacters) {
    struct Case {
        const char* text;
        int count;
        const char* cut;
    } cases[] = {
        {"abcdefgh", 6, "abcdef"},
        {"abc", 6, "abc"},
        // Six characters of three bytes each, then one more.
        {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbdX", 6,
         "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xbd\xa0\xe5\xa5\xbd"},
        {"a\xe4\xbd\xa0" "b", 2, "a\xe4\xbd\xa0"},
        // A text no longer than the count keeps even a sequence its end cuts short.
        {"ab\xe4\xbd", 3, "ab\xe4\xbd"},
        {"abc", 0, ""},
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        std::string buffer = c.text;
        EXPECT_STREQ(vq_utf8_truncate(buffer.data(), c.count), c.cut) << c.text << " " << c.count;
    }
    EXPECT_EQ(vq_utf8_truncate(nullptr, 3), nullptr);
}

TEST(Utf8Text, FoldsFullWidthFormsAndTrims) {
    // Ends in the first two bytes of a three-byte form; they must be left as they are, without
    // reading past the end.
    std::string text = "！　Ａｚ中文\xEF\xBC";
    vq_to_half_width(&text);
    EXPECT_EQ(text, "! Az中文\xEF\xBC");
    text = "\t　ｈｉ　 ";
    vq_normalize_text(&text);
    EXPECT_EQ(text, "hi");
}

// Escaping is not repeatable: "&amp;" becomes "&amp;amp;", so a text must be escaped exactly once.
// Quotes pass through unchanged.
TEST(StringRoutines, MarkupEscapeWritesOnlyTheThreeMarkupCharactersAsEntities) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"a<b>&c", "a&lt;b&gt;&amp;c"},
                                                         {"&amp;", "&amp;amp;"},
                                                         {"\"'\xE4\xB8\xAD", "\"'\xE4\xB8\xAD"}};
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(vq_markup_escape(text), escaped) << text;
}

// The search goes on after the inserted text; otherwise replacing "a" with "aa" would never end.
// An empty search text changes nothing.
TEST(StringRoutines, ReplaceAllNeverSearchesInsertedText) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } cases[] = {{"aaa", "a", "aa", "aaaaaa"},
                 {"a/b/c", "/", "", "abc"},
                 {"abc", "", "x", "abc"},
                 {"x.y", ".", "::", "x::y"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        vq_replace_all(&text, c.from, c.to);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StringRoutines, ReplaceInBufferStaysInsideTheBuffer) {
    char buffer[24] = "a cat, a Cat, concat";
    // The last argument asks for whole words, so "concat" is left alone, and "Cat" differs in
    // case. The next call ignores case and takes parts of words, which changes both.
    EXPECT_TRUE(vq_replace_in_buffer(buffer, sizeof buffer, "cat", "dog", true));
    EXPECT_STREQ(buffer, "a dog, a Cat, concat");
    EXPECT_TRUE(vq_replace_in_buffer_nocase(buffer, sizeof buffer, "cat", "cow", false));
    EXPECT_STREQ(buffer, "a dog, a cow, concow");

    // Each replacement adds one character: 8 become 10 after two, which with the terminator fills
    // all 11 bytes. The result is still true because something was replaced.
    char small[11] = "ab ab ab";
    EXPECT_TRUE(vq_replace_in_buffer(small, sizeof small, "ab", "abc", false));
    EXPECT_STREQ(small, "abc abc ab");  // the third would not fit with its terminator
    EXPECT_FALSE(vq_replace_in_buffer(small, sizeof small, "zz", "y", false));
    EXPECT_FALSE(vq_replace_in_buffer(small, sizeof small, "ab", nullptr, false));

    char first[16] = "x-x-x";
    EXPECT_TRUE(vq_replace_first_in_buffer(first, sizeof first, "x", "yy", false));
    EXPECT_STREQ(first, "yy-x-x");
}

TEST(StringRoutines, FindingAndCounting) {
    const char* text = "concat cat_ cat";
    EXPECT_EQ(vq_find_text(text, "cat", false, -1), text + 3);
    // An underscore counts as part of a word, so the match at 7 in "cat_" is skipped and the one
    // at 12 is taken.
    EXPECT_EQ(vq_find_text(text, "cat", true, -1), text + 12);
    // The last argument limits the search to the first 14 characters, which cuts off the final
    // "t"; -1 means up to the terminator.
    EXPECT_EQ(vq_find_text(text, "cat", true, 14), nullptr);
    EXPECT_STREQ(vq_find_text_nocase("xABC", "bc", false, -1), "BC");

    EXPECT_EQ(vq_count_text("a/b/c", "/", true), 2);
    EXPECT_EQ(vq_count_text("aAaA", "a", false), 4);
    // Matches do not overlap: "aaaa" holds "aa" twice, not three times.
    EXPECT_EQ(vq_count_text("aaaa", "aa", true), 2);
    EXPECT_EQ(vq_count_text("", "a", true), 0);

    EXPECT_EQ(vq_common_prefix_length("ABCd", "abcD", -1, -1, false), 4);
    EXPECT_EQ(vq_common_prefix_length("ABCd", "abcD", -1, -1, true), 0);
    EXPECT_EQ(vq_common_prefix_length("abcdef", "abcxyz", 2, -1, true), 2);

    EXPECT_EQ(vq_find_char("a.b.c", '.', false, -1), 1);
    EXPECT_EQ(vq_find_char("a.b.c", '.', true, -1), 3);
    // Searches backwards within the first 3 characters, "a.b", so the dot at index 3 is out of
    // reach.
    EXPECT_EQ(vq_find_char("a.b.c", '.', true, 3), 1);
    EXPECT_EQ(vq_find_char("", '.', false, -1), -1);
    EXPECT_EQ(vq_find_any_char("path/to\\file", "/\\", true, -1), 7);
    EXPECT_EQ(vq_find_any_char("abc", "", false, -1), -1);
    EXPECT_STREQ(vq_find_last_char("a/b/c", '/'), "/c");
    EXPECT_STREQ(vq_skip_chars("  \tword", " \t"), "word");
}

TEST(StringRoutines, TrimCaseAndHex) {
    char path[] = "dir///";
    EXPECT_STREQ(vq_trim_char_right(path, '/'), "dir");
    char line[] = "text \r\n";
    EXPECT_STREQ(vq_trim_chars_right(line, "\r\n "), "text");
    std::string text = "  MiXed\t";
    vq_trim(&text, true, false);
    EXPECT_EQ(text, "MiXed\t");
    vq_trim(&text, false, true);
    vq_to_lower(&text);
    EXPECT_EQ(text, "mixed");
    vq_to_upper(&text);
    EXPECT_EQ(text, "MIXED");
    char name[] = "a_b_c";
    EXPECT_TRUE(vq_replace_char(name, '_', '-'));
    EXPECT_STREQ(name, "a-b-c");
    EXPECT_FALSE(vq_replace_char(name, '_', '-'));

    char hex[8] = {};
    // The result counts the characters written, prefix included: "%" and two digits make 3.
    EXPECT_EQ(vq_hex_byte(0xAF, hex, "%", false), 3);
    EXPECT_STREQ(hex, "%AF");
    EXPECT_EQ(vq_hex_byte(0x0b, hex, nullptr, true), 2);
    // Compares exactly two characters, so the check does not depend on a terminator.
    EXPECT_EQ(std::string(hex, 2), "0b");
    const unsigned char bytes[] = {0x00, 0xAB, 0x7F};
    EXPECT_EQ(vq_hex_string(bytes, sizeof(bytes), vqHexCase::Upper), "00AB7F");
    EXPECT_EQ(vq_hex_string(bytes, sizeof(bytes), vqHexCase::Lower), "00ab7f");
    EXPECT_EQ(vq_hex_string(bytes, 0, vqHexCase::Lower), "");
    // Digits read back in either case; the characters next to the digit ranges are not digits.
    const std::string digits = "09afAF/:`g@G";
    const int values[] = {0, 9, 10, 15, 10, 15, -1, -1, -1, -1, -1, -1};
    for (size_t i = 0; i < digits.size(); ++i)
        EXPECT_EQ(vq_hex_digit_value(digits[i]), values[i]) << digits[i];

    std::string joined;
    vq_append_string(&joined, "a");
    vq_append_string(&joined, nullptr);
    EXPECT_EQ(joined, "a");
    vq_assign_string(&joined, nullptr);
    EXPECT_EQ(joined, "");
}

// A half does not round up here: 2.5 gives 2. NaN gives 0 and 1e20 is held at INT_MAX, where a
// plain cast would be undefined.
TEST(StringRoutines, NumbersAndHashes) {
    const struct {
        float value;
        int rounded;
    } rounding[] = {{0.7f, 1},   {-0.7f, -1}, {2.5f, 2}, {2.7f, 3},
                    {-2.7f, -3}, {0.4f, 0},   {NAN, 0},  {1e20f, INT_MAX}};
    for (const auto& r : rounding) {
        EXPECT_EQ(vq_round_to_int(r.value), r.rounded) << r.value;
    }

    EXPECT_EQ(vq_string_hash("abc", 0), 0x636261u);
    // Four bytes at a time are added as a little-endian number: "abcd" is 0x64636261, and adding
    // "e" (0x65) gives 0x646362C6. A length of 0 means up to the terminator.
    EXPECT_EQ(vq_string_hash("abcde", 0), 0x646362C6u);
    EXPECT_EQ(vq_string_hash("abcde", 3), 0x636261u);
    EXPECT_EQ(vq_string_hash("\xff\xff\xff\xff\xff\xff\xff\xff\xff", 9), 0xFDu) << "the sum wraps";

    // The sign takes no part in the grouping, so -123 gets no comma. INT64_MIN matters because its
    // magnitude does not fit in int64_t.
    const struct {
        int64_t value;
        const char* text;
    } thousands[] = {{1234567, "1,234,567"},
                     {-123, "-123"},
                     {-1234, "-1,234"},
                     {0, "0"},
                     {999, "999"},
                     {INT_MIN, "-2,147,483,648"},
                     {int64_t{1} << 31, "2,147,483,648"},
                     {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (const auto& t : thousands) {
        EXPECT_EQ(vq_format_thousands(t.value), t.text);
    }
}

}  // namespace

// Only one empty piece at the end is dropped, so "\n\n" still gives two empty lines. A carriage
// return stays part of its line.
TEST(SplitLinesTest, SplitsAtLineFeedsOnlyAndDropsALastEmptyPiece) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"one", {"one"}},
        {"one\ntwo\n", {"one", "two"}},
        {"one\r\ntwo", {"one\r", "two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"\n", {""}},
        {"\n\n", {"", ""}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vq_split_lines(c.text), c.lines) << c.text;
}
