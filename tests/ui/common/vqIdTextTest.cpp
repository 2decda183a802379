/*
 * Checks two text helpers with tables of cases: one decides whether a text has the form of an id,
 * the other rewrites full-width characters as ASCII in place.
 */
#include "ui/common/vqIdText.h"

#include <gtest/gtest.h>

#include <string>

TEST(IdText, DecimalsAndLowerCaseHexDigestsAreIdTexts) {
    struct Case {
        const char* text;
        bool id;
    };
    // Digits alone pass, as does the empty text, but letters need exactly 32 lower-case hex
    // characters: 31 or 33 fail.
    const Case cases[] = {
        {"", true},
        {"0123456789", true},
        {"0123456789abcdef0123456789abcdef", true},
        {"0123456789ABCDEF0123456789ABCDEF", false},
        {"0123456789abcdef0123456789abcde", false},
        {"0123456789abcdef0123456789abcdef0", false},
        {"12a", false},
        {"-1", false},
        {" 1", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsIdText(c.text), c.id) << (c.text ? c.text : "(null)");
}

TEST(IdText, FullWidthFormsBecomeAsciiAndOtherCharactersStay) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The ideographic space U+3000 becomes a plain space. A character cut off after two bytes must
    // come through unchanged.
    const Case cases[] = {
        {"１２３ＡＢＣａｂｃ", "123ABCabc"},
        {"！～", "!~"},
        {"学校\u3000１班", "学校 1班"},
        {"plain ascii", "plain ascii"},
        {"é", "é"},
        {"\xEF\xBC", "\xEF\xBC"},
        {"😀１", "😀1"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        ToHalfWidth(&text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}
