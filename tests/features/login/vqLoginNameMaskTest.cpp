/*
 * Runs MaskLoginName over a table of names and checks each result twice, against the expected text
 * and for well-formed UTF-8, so a mask that cuts a character in half is caught.
 */
#include "features/login/signin/vqLoginNameMask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        // The high bits of the lead byte give the length; 0 marks a continuation byte or an
        // invalid lead, and the check fails there instead of looping without progress.
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

TEST(LoginNameMask, HidesTheFourBytesBeforeTheKeptEndAndNeverSplitsACharacter) {
    // The seven- and eight-byte names come back whole. In the nine-byte pupil0002 the last four
    // bytes stay, the four before them become xxxx and one byte is left in front.
    struct Case {
        const char* text;
        const char* shown;
    } const cases[] = {
        {"", ""},
        {"pupil01", "pupil01"},
        {"abcdefgh", "abcdefgh"},
        {"13800001111", "138xxxx1111"},
        {"teacher.wang", "teaxxxx.wang"},
        {"pupil0002", "pxxxx0002"},
        // Six characters of three bytes: the four bytes reach into two of them, which go whole.
        {"\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8e\xe5\x9b\x9b\xe7\x8e\x8b\xe4\xba\x94",
         "\xe5\xbc\xa0\xe4\xb8\x89\xe6\x9d\x8exxxx\xe4\xba\x94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string shown = MaskLoginName(c.text);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(IsValidUtf8(shown));
    }
}

}  // namespace
