/*
 * Checks which keypad ids are written to the base, how they are grouped, and which student an id
 * names. The fixture hands CSunvoteCards a callback that records each write as "param=value", so
 * no device is needed. Written ids, temporary cards and stale ids build up in one object, so the
 * order of calls within a test matters.
 */
#include "features/classroom/keypad/CCTClassMapping.h"
#include "features/classroom/keypad/CSunvoteCards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A class of students 100+n holding keypad n.
CCTClassMapping ClassOf(int classId, int first, int last) {
    // Both ends are included: ClassOf(2, 11, 13) holds students 111 to 113.
    CCTClassMapping mapping(classId);
    for (int n = first; n <= last; ++n)
        mapping.Add({100 + n, std::to_string(n)});
    return mapping;
}

class SunvoteCardsTest : public ::testing::Test {
protected:
    // Declared before cards, whose callback appends to it, so it is built first and destroyed
    // last.
    std::vector<std::string> writes;
    CSunvoteCards cards{[this](int param, const std::string& value) {
        writes.push_back(std::to_string(param) + "=" + value);
    }};
};

TEST_F(SunvoteCardsTest, AClasssKeypadsAreWrittenTenToAGroupOncePerClass) {
    const CCTClassMapping first = ClassOf(1, 1, 12);
    cards.WriteKeypadList(1, &first);
    // The mapping keeps keypad-id byte order.
    EXPECT_EQ(writes, (std::vector<std::string>{"48=0:1,10,11,12,2,3,4,5,6,7", "48=1:8,9"}));
    EXPECT_EQ(cards.FindUser("11"), 111);
    writes.clear();
    cards.WriteKeypadList(1, &first);
    EXPECT_TRUE(writes.empty());
    // Another class: only keypads not written yet.
    const CCTClassMapping second = ClassOf(2, 11, 13);
    // Keypads 11 and 12 went out with the first class, so 13 goes alone, in a group numbered from
    // 0 again.
    cards.WriteKeypadList(2, &second);
    EXPECT_EQ(writes, std::vector<std::string>{"48=0:13"});
    // Started again, the first class is written whole.
    writes.clear();
    cards.ForgetWritten();
    cards.WriteKeypadList(1, &first);
    EXPECT_EQ(writes.size(), 2u);
}

TEST_F(SunvoteCardsTest, ATemporaryCardStandsInForTheStudentsKeypadUntilCleared) {
    const CCTClassMapping mapping = ClassOf(1, 1, 3);
    cards.AddCard("T1", 101, CSunvoteCards::Mode::kReplace, &mapping);
    EXPECT_EQ(writes, std::vector<std::string>{"48=0:T1"});
    cards.WriteKeypadList(1, &mapping);
    writes.clear();
    // With the list written and T1 already standing in for 101, the same call now writes parameter
    // 64 with the bare card.
    cards.AddCard("T2", 101, CSunvoteCards::Mode::kReplace, &mapping);
    EXPECT_EQ(writes, std::vector<std::string>{"64=T2"});
    // The student's own keypad and first card go stale: nobody answers on them.
    EXPECT_EQ(cards.FindUser("T2"), 101);
    EXPECT_EQ(cards.FindUser("1"), CSunvoteCards::kStale);
    EXPECT_EQ(cards.FindUser("T1"), CSunvoteCards::kStale);
    EXPECT_EQ(cards.TempCards(), (std::map<std::string, int>{{"T2", 101}}));
    // Clearing gives keypad 1 back to student 101, but T2 stays stale and does not become unknown,
    // which would be 0.
    cards.ClearTempCards(&mapping);
    EXPECT_TRUE(cards.TempCards().empty());
    EXPECT_EQ(cards.FindUser("1"), 101);
    EXPECT_EQ(cards.FindUser("T2"), CSunvoteCards::kStale);
    EXPECT_EQ(cards.FindUser("2"), 102);
}

TEST_F(SunvoteCardsTest, CardsThatCannotBeKeptOnOneLineAreRefused) {
    for (const char* card : {"", "a b", "a\tb", "a\nb"}) {
        cards.AddCard(card, 101, CSunvoteCards::Mode::kReplace, nullptr);
        EXPECT_EQ(cards.FindUser(card), 0) << card;
    }
    // 65 characters are too many for a card. A refused card is neither kept nor written to the
    // base.
    cards.AddCard(std::string(65, 'x'), 101, CSunvoteCards::Mode::kReplace, nullptr);
    EXPECT_TRUE(cards.TempCards().empty());
    EXPECT_TRUE(writes.empty());
}

}  // namespace
