/*
 * Covers both directions of the class link: ClassOf reads a class number from a text, LinkOf
 * writes the link for one. ClassOf compares the text with the configured share host and answers 0
 * for anything it does not accept. The tests go through accepted and refused spellings, the
 * number's limits, the forms of the host setting, and long texts.
 */
#include "features/classmgr/vqClassShareLink.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kShare = "share.school.test";

TEST(ClassShareLink, ReadsTheClassOfALinkOfTheShareHost) {
    // The parameter's name may be in capitals, but host and path must match exactly, so a user
    // name, another port or a longer host gives 0. The first class_id decides even when it is
    // unreadable. Digits count up to the first other character, so 42abc gives 42. A blank or plus
    // in front is accepted, but %20 is not decoded. One more than 2147483647 gives 0 and does not
    // wrap round.
    struct Case {
        std::string text;
        int classId;
    } const cases[] = {
        {"http://share.school.test/class.aspx?webtype=1&class_id=601", 601},
        {"http://share.school.test/class.aspx?CLASS_ID=12", 12},
        {"https://share.school.test/class.aspx?class_id=601", 601},
        {"share.school.test/class.aspx?class_id=77", 77},
        {"http://share.school.test/class.aspx?class_id=5&class_id=6", 5},
        {"http://share.school.test/class.aspx?class_id=abc&class_id=6", 0},
        {"http://share.school.test/class.aspx?class_id=42abc", 42},
        {"http://share.school.test/class.aspx?class_id=%2042", 0},
        {"http://share.school.test/class.aspx?class_id= 42", 42},
        {"http://share.school.test/class.aspx?class_id=+42", 42},
        {"http://share.school.test/class.aspx?class_id=-42", 0},
        {"http://share.school.test/class.aspx?class_id=2147483647", 2147483647},
        {"http://share.school.test/class.aspx?class_id=2147483648", 0},
        {"http://share.school.test/class.aspx?class_id=" + std::string(30, '9'), 0},
        {"http://share.school.test/class.aspx?class_id=603#top", 603},
        {"http://share.school.test/class.aspx?class_id", 0},
        {"http://share.school.test/class.aspx?class=601", 0},
        {"http://share.school.test/class.aspx", 0},
        {"http://share.school.test/Class.aspx?class_id=601", 0},
        {"http://SHARE.school.test/class.aspx?class_id=601", 0},
        {"http://other.test/class.aspx?class_id=601", 0},
        {"http://share.school.test.evil/class.aspx?class_id=601", 0},
        {"http://user@share.school.test/class.aspx?class_id=601", 0},
        {"http://share.school.test:8080/class.aspx?class_id=601", 0},
        {"http://share.school.test/class.aspx/x?class_id=601", 0},
        {"", 0},
        {"?class_id=1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vqClassShareLink::ClassOf(c.text, kShare), c.classId) << c.text;
}

TEST(ClassShareLink, TheShareSettingMayCarryASchemeAndALinkReadsBack) {
    // LinkOf drops the setting's scheme and closing slash, keeps a port, and writes http even for
    // an https setting.
    struct Case {
        const char* setting;
        const char* link;
    } const cases[] = {
        {"share.school.test", "http://share.school.test/class.aspx?webtype=1&class_id=4294967295"},
        {"https://share.school.test/", "http://share.school.test/class.aspx?webtype=1&class_id=4294967295"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/class.aspx?webtype=1&class_id=4294967295"},
    };
    for (const Case& c : cases) {
        // The largest unsigned 32-bit number; handled as a signed one it would come out as -1.
        EXPECT_EQ(vqClassShareLink::LinkOf(4294967295u, c.setting), c.link) << c.setting;
        // Read back with 601, because ClassOf takes nothing above 2147483647.
        EXPECT_EQ(vqClassShareLink::ClassOf(vqClassShareLink::LinkOf(601, c.setting), c.setting), 601)
            << c.setting;
    }
    // The empty host of this text equals the empty setting, and must still not count as a match.
    EXPECT_EQ(vqClassShareLink::ClassOf("http:///class.aspx?class_id=1", ""), 0) << "no share host, no class";
}

TEST(ClassShareLink, LongAndCrowdedTextsAreReadToTheirEndOnly) {
    // The wanted parameter stands behind 500 others. Without it the text ends in a separator, so
    // the last parameter is empty and the answer is 0.
    std::string crowded = "http://share.school.test/class.aspx?";
    for (int i = 0; i < 500; ++i)
        crowded += "p" + std::to_string(i) + "=" + std::to_string(i) + "&";
    EXPECT_EQ(vqClassShareLink::ClassOf(crowded + "class_id=9", kShare), 9);
    EXPECT_EQ(vqClassShareLink::ClassOf(crowded, kShare), 0);
    EXPECT_EQ(vqClassShareLink::ClassOf(std::string(10240, 'x'), kShare), 0);
}

}  // namespace
