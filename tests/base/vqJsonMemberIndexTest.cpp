#include "base/vqJsonMemberIndex.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

uint32_t hashOf(const std::string& key) {
    return vqJsonMemberIndex::hashOf(key.data(), key.size());
}

// Keys that objects treat as one (equal ignoring ASCII case, up to a NUL) share their hash, and so their
// member in an object large enough to look keys up through the index; others do not.
TEST(JsonMemberIndex, KeysThatAnswerToEachOtherShareAHashAndAMember) {
    struct Case {
        std::string a;
        std::string b;
        bool same;
    };
    const Case cases[] = {
        {"userId", "USERID", true},
        {"abcdefgh", "ABCDEFGH", true},  // one whole word
        {"abcdefghi", "abcdefghI", true},
        {"a@[`{z", "A@[`{Z", true},
        {"@", "`", false},  // neighbours of the capitals are not letters
        {"[", "{", false},
        {"中文Key", "中文kEY", true},
        {"\xC3\x89", "\xC3\xA9", false},  // only ASCII is folded
        {std::string("ab\0cd", 5), "ab", true},
        {std::string("abcdefgh\0xy", 11), "abcdefgh", true},
        {"", std::string("\0", 1), true},
        {"abcdefgh", "abcdefgh1", false},
        {"id", "di", false},
        // Every length a key is read by, up to NULs and bytes that differ in the middle.
        {"x", "X", true},
        {"axc", "AXC", true},
        {"abc", "axc", false},
        {"abcde", "abXde", false},
        {"abcdefg", "ABCDEFG", true},
        {"abcdefghijklmnop", "ABCDEFGHIJKLMNOP", true},
        {"abcdefghijklmnopq", "abcdefghijklmnopQ", true},
        {"abcdefghijklmnopq", "abcdefghijkXmnopq", false},
        {std::string("a\0c", 3), "a", true},
        {std::string("abcdef\0h", 8), "abcdef", true},
        {std::string("abcdefghijk\0mnopq", 17), "abcdefghijk", true},
        {"\xC1", "\xE1", false},  // 'A' with the high bit set is no capital
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + " / " + c.b);
        EXPECT_EQ(hashOf(c.a) == hashOf(c.b), c.same);
        EXPECT_EQ(vqJsonMemberIndex::hashOf(c.a.c_str()), hashOf(c.a.substr(0, c.a.find('\0'))));

        // Past the size where look-ups go through the index.
        vqJson object;
        for (int i = 0; i < 40; ++i)
            object.setInt(("filler" + std::to_string(i)).c_str(), i);
        object.setInt(c.a.c_str(), 1);
        EXPECT_EQ(object.getInt(c.b.c_str(), 0), c.same ? 1 : 0);
    }
}

}  // namespace
