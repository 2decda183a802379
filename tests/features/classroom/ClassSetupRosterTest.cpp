/*
 * Checks how a class's members are sorted into bound, unbound and foreign students, and how
 * giving, binding and exporting keypads changes those lists. Each test calls Build first, with a
 * null mapping for a class that has nothing stored, and then works on the lists it made. Students
 * are flattened to "user:keypad" texts, so one comparison covers ids, keypads and order together.
 */
#include "features/classroom/classtest/CClassSetupRoster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keypads = CClassSetupRoster::Keypads;
using Applied = CClassSetupRoster::Applied;

// "user:keypad" of each student, in the list's order.
std::vector<std::string> Texts(const std::vector<CCTStudentMapping>& students) {
    std::vector<std::string> texts;
    for (const CCTStudentMapping& s : students)
        texts.push_back(std::to_string(s.userId) + ":" + s.keypadId);
    return texts;
}

std::vector<std::string> Texts(const CCTClassMapping& mapping) {
    return Texts(mapping.Students());
}

CCTClassMapping Mapping(const std::vector<CCTStudentMapping>& students) {
    CCTClassMapping mapping(500);
    for (const CCTStudentMapping& s : students)
        mapping.Add(s);
    return mapping;
}

TEST(ClassSetupRoster, StudentsAreSortedIntoBoundForeignAndUnboundWithProposedNumbers) {
    struct Case {
        const char* name;
        // The first cases list the members out of order on purpose. With 102 holding "2", the free
        // numbers 1 and 3 go to 101 and 103, which shows that proposals follow the user id and not
        // the order passed in.
        std::vector<int> members;
        std::vector<CCTStudentMapping> mapped;
        // False passes a null pointer to Build instead of an empty mapping.
        bool hasMapping;
        Keypads keypads;
        // A foreign student's number is not reserved: 9 holds "1", yet member 1 is still proposed
        // 1. A bound "40" in a class of two leaves both low numbers free, so member 2 gets 1.
        std::vector<std::string> bound, unbound, foreign;
    } cases[] = {
        {"numbers left free are proposed in user order",
         {103, 101, 102},
         {{102, "2"}},
         true,
         Keypads::kNumbered,
         {"102:2"},
         {"101:1", "103:3"},
         {}},
        {"own ids propose nothing",
         {103, 101, 102},
         {{102, "K2"}},
         true,
         Keypads::kOwnIds,
         {"102:K2"},
         {"101:", "103:"},
         {}},
        {"a mapped non-member is foreign and keeps its number",
         {1, 2},
         {{9, "1"}},
         true,
         Keypads::kNumbered,
         {},
         {"1:1", "2:2"},
         {"9:1"}},
        {"no mapping numbers every member", {7, 5}, {}, false, Keypads::kNumbered, {}, {"5:1", "7:2"}, {}},
        {"a bound id beyond the count takes no number",
         {1, 2},
         {{1, "40"}},
         true,
         Keypads::kNumbered,
         {"1:40"},
         {"2:1"},
         {}},
    };
    for (const Case& c : cases) {
        const CCTClassMapping mapping = Mapping(c.mapped);
        CClassSetupRoster roster;
        roster.Build(c.members, c.hasMapping ? &mapping : nullptr, c.keypads);
        EXPECT_EQ(Texts(roster.Bound()), c.bound) << c.name;
        EXPECT_EQ(Texts(roster.Unbound()), c.unbound) << c.name;
        EXPECT_EQ(Texts(roster.Foreign()), c.foreign) << c.name;
    }
}

TEST(ClassSetupRoster, GivingAKeypadMovesItFromWhoeverHeldIt) {
    struct Case {
        const char* name;
        // This kind goes to ApplyKeypad only; the roster is built with own ids in each case, so
        // the unbound students start without a proposal.
        Keypads keypads;
        int user;
        std::string keypad;
        Applied applied;
        // A member who loses a keypad goes to the end of the unbound list instead of back into
        // user order: after 2 takes "K1", the list reads 3, then 1.
        std::vector<std::string> mapping, bound, unbound, foreign;
    } cases[] = {
        // Members 1, 2, 3; 1 holds "K1", foreign 9 holds "K9", 3 has no keypad.
        {"an unbound student takes a foreign keypad, which leaves for good",
         Keypads::kOwnIds,
         3,
         "K9",
         Applied::kSave,
         {"1:K1", "3:K9"},
         {"1:K1", "3:K9"},
         {"2:"},
         {}},
        {"a bound member losing the keypad becomes unbound",
         Keypads::kOwnIds,
         2,
         "K1",
         Applied::kSave,
         {"2:K1", "9:K9"},
         {"2:K1"},
         {"3:", "1:"},
         {"9:K9"}},
        {"a bound student gets a new keypad in place of the old",
         Keypads::kOwnIds,
         1,
         "K5",
         Applied::kSave,
         {"1:K5", "9:K9"},
         {"1:K5"},
         {"2:", "3:"},
         {"9:K9"}},
        {"a bound student on a numbered receiver only hears it is set",
         Keypads::kNumbered,
         1,
         "K1",
         Applied::kAlreadyBound,
         {"1:K1", "9:K9"},
         {"1:K1"},
         {"2:", "3:"},
         {"9:K9"}},
        {"a numbered keypad of a foreign student moves to the member",
         Keypads::kNumbered,
         3,
         "K9",
         Applied::kSave,
         {"1:K1", "3:K9"},
         {"1:K1", "3:K9"},
         {"2:"},
         {}},
    };
    for (const Case& c : cases) {
        // ApplyKeypad changes both the mapping and the roster, so each case needs a fresh pair.
        CCTClassMapping mapping = Mapping({{1, "K1"}, {9, "K9"}});
        CClassSetupRoster roster;
        roster.Build({1, 2, 3}, &mapping, Keypads::kOwnIds);
        EXPECT_EQ(roster.ApplyKeypad(c.user, c.keypad, &mapping, c.keypads), c.applied) << c.name;
        EXPECT_EQ(Texts(mapping), c.mapping) << c.name;
        EXPECT_EQ(Texts(roster.Bound()), c.bound) << c.name;
        EXPECT_EQ(Texts(roster.Unbound()), c.unbound) << c.name;
        EXPECT_EQ(Texts(roster.Foreign()), c.foreign) << c.name;
    }
}

TEST(ClassSetupRoster, ANewClassKeepsTypedKeypadsUntilBoundAndRefusesAnEmptyBinding) {
    CClassSetupRoster roster;
    roster.Build({1, 2, 3}, nullptr, Keypads::kOwnIds);
    CCTClassMapping refused(500);
    // With no keypad typed there is nothing to bind: the call returns false and must leave the
    // target mapping empty.
    EXPECT_FALSE(roster.BindAll(refused, Keypads::kOwnIds));
    EXPECT_TRUE(refused.Students().empty());
    // Without a mapping nothing is stored yet; a keypad typed twice stays with the later student.
    EXPECT_EQ(roster.ApplyKeypad(1, "K", nullptr, Keypads::kOwnIds), Applied::kRedrawUnbound);
    EXPECT_EQ(roster.ApplyKeypad(3, "K", nullptr, Keypads::kOwnIds), Applied::kRedrawUnbound);
    EXPECT_EQ(Texts(roster.Unbound()), (std::vector<std::string>{"1:", "2:", "3:K"}));
    CCTClassMapping mapping(500);
    ASSERT_TRUE(roster.BindAll(mapping, Keypads::kOwnIds));
    EXPECT_EQ(Texts(mapping), std::vector<std::string>{"3:K"});
    EXPECT_EQ(Texts(roster.Unbound()), (std::vector<std::string>{"1:", "2:"}));

    // Numbered proposals count as keypads, so the whole class can be bound without anything being
    // typed first.
    CClassSetupRoster numbered;
    numbered.Build({4, 5}, nullptr, Keypads::kNumbered);
    CCTClassMapping all(500);
    ASSERT_TRUE(numbered.BindAll(all, Keypads::kNumbered));
    EXPECT_EQ(Texts(all), (std::vector<std::string>{"4:1", "5:2"}));
    EXPECT_TRUE(numbered.Unbound().empty());
}

TEST(ClassSetupRoster, TheExportListsBoundThenUnboundStudentsOnePerLine) {
    // Student 9 is mapped but is not a member, so keypad "8" must not appear in the export.
    const CCTClassMapping mapping = Mapping({{2, "7"}, {9, "8"}});
    CClassSetupRoster roster;
    roster.Build({1, 2}, &mapping, Keypads::kNumbered);
    const std::string text = roster.ExportText([](int userId) { return "Name" + std::to_string(userId); });
    // The 1 after Name1 is only a proposal from Build, as the mapping holds no keypad for that
    // student; the export lists it like a bound one.
    EXPECT_EQ(text, "Name2  7\r\nName1  1\r\n");
}

}  // namespace
