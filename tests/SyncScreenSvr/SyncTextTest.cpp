#include "SyncScreenSvr/core/vqSyncText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SyncText, GmtDateUsesEnglishNamesInUtc) {
    struct Case {
        int64_t time;
        const char* text;
    };
    for (const Case& c : {Case{0, "Thu, 01 Jan 1970 00:00:00 GMT"}, Case{951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
                          Case{1766016000, "Thu, 18 Dec 2025 00:00:00 GMT"}}) {
        std::string text;
        EXPECT_TRUE(vq_format_gmt_date(&text, c.time));
        EXPECT_EQ(text, c.text);
    }
}

TEST(SyncText, SplitKeepsEmptyPiecesAtEitherEndAndBetween) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"a,,b,", {"a", "", "b", ""}},
        {"", {""}},
        {",", {"", ""}},
        {"vqid_a,vqzo_sync_server", {"vqid_a", "vqzo_sync_server"}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::vector<char*> pieces;
        ASSERT_TRUE(vq_split_in_place(text.data(), ',', &pieces));
        EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.end()), c.pieces) << c.text;
    }
    std::vector<char*> none;
    EXPECT_FALSE(vq_split_in_place(nullptr, ',', &none));
    EXPECT_TRUE(none.empty());
    std::vector<std::string> words;
    ASSERT_TRUE(vq_split_spaces("a  b", &words));
    EXPECT_EQ(words, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(vq_split_spaces(nullptr, &words));
}

TEST(SyncText, IntegersAreFoundAndCheckedAsTheLibraryReadsThem) {
    struct Parse {
        const char* text;
        int value;
    };
    for (const Parse& c : {Parse{"abc-12x", -12}, Parse{"0x1F", 31}, Parse{"+", 0}, Parse{"name=7", 7},
                           Parse{"", 0}, Parse{"0X", 0}, Parse{"  +42;", 42}, Parse{"0xffffffff", -1}}) {
        EXPECT_EQ(vq_parse_integer(c.text), c.value) << c.text;
    }
    struct Check {
        const char* text;
        bool integer;
    };
    for (const Check& c : {Check{"-", true}, Check{"-5", true}, Check{"5a", false}, Check{"", false},
                           Check{"+123", true}, Check{"1 2", false}}) {
        EXPECT_EQ(vq_is_integer_text(c.text), c.integer) << c.text;
    }
    EXPECT_FALSE(vq_is_integer_text(nullptr));
}

}  // namespace
