/*
 * Checks how clipboard text becomes the text of a banner link: tabs turn into spaces, and the
 * length is limited in characters rather than bytes.
 */
#include "features/mysetup/zonebanner/vqZoneBannerLinkPaste.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The overflow flag is set on reaching the bound, not only beyond it: kMaxChars - 1 letters give
// false, while kMaxChars letters give true with the text unchanged. With four-byte characters the
// result holds 4 * kMaxChars bytes.
TEST(ZoneBannerLinkPasteTest, TabsBecomeSpacesAndLongTextsAreCutOnWholeCharacters) {
    const int max = vqZoneBannerLinkPaste::kMaxChars;
    struct Case {
        const char* what;
        std::string clipboard;
        std::string text;
        bool overflow;
    } const cases[] = {
        {"empty", "", "", false},
        {"tabs", "a\tb\t", "a b ", false},
        {"one below the bound", Repeat("a", max - 1), Repeat("a", max - 1), false},
        {"exactly the bound", Repeat("a", max), Repeat("a", max), true},
        {"four-byte characters beyond it", Repeat("\xF0\x9F\x98\x80", max + 5), Repeat("\xF0\x9F\x98\x80", max),
         true},
        {"ten megabytes", std::string(10 * 1024 * 1024, 'x'), Repeat("x", max), true},
    };
    for (const Case& c : cases) {
        const vqZoneBannerLinkPaste paste = vqZoneBannerLinkPaste::From(c.clipboard);
        EXPECT_EQ(paste.text, c.text) << c.what;
        EXPECT_EQ(paste.overflow, c.overflow) << c.what;
    }
}

}  // namespace
