/*
 * Checks who a wrong question can be sent to and how sending proceeds. Build makes the list from
 * the viewer, the classes, the children and the saved choice. The sender then asks Next for a
 * target and calls MarkSent after each success, until Next is empty. Remember stores the choice by
 * position for a later Build.
 */
#include "features/homework/wrongbook/older/vqWrongRecipients.h"

#include "base/vqJson.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Recipient = vqWrongRecipients::Recipient;

vqWrongViewer Viewer(int type) {
    vqWrongViewer viewer;
    viewer.userId = 77;
    viewer.userType = type;
    return viewer;
}

const std::vector<vqWrongRanges::Named> kTwoClasses{{601, "Class 601"}, {602, "Class 602"}};
const std::vector<vqWrongRanges::Child> kOneChild{{2001, "Ada", 601}};

// What the list offers: who, and whether it starts chosen.
std::string Describe(const vqWrongRecipients& recipients) {
    std::string text;
    // Each entry is u for a user or c for a class, its id, and a star when chosen, so "u77* c601 "
    // is user 77 chosen and class 601 not.
    for (const Recipient& recipient : recipients.List())
        text += (recipient.isUser ? "u" : "c") + std::to_string(recipient.id) +
                (recipient.selected ? "*" : "") + " ";
    return text;
}

TEST(WrongRecipients, WhoIsOfferedAndWhoStartsChosen) {
    vqJson savedSecond;
    // Names the second position, not an id. That is class 602 for the teacher below. For the pupil
    // it is class 601, which stays unchosen all the same.
    savedSecond.setInt("to1", 1);
    struct Case {
        const char* name;
        int type;
        std::vector<vqWrongRanges::Named> classes;
        std::vector<vqWrongRanges::Child> children;
        vqJson* saved;
        std::string offered;
    };
    const Case cases[] = {
        {"a pupil is chosen, the classes are not", 1, kTwoClasses, {}, &savedSecond, "u77* c601 c602 "},
        {"a teacher's saved choice by position", 3, kTwoClasses, kOneChild, &savedSecond,
         "c601 c602* u2001 "},
        {"a teacher's only class is chosen at once", 3, {{601, "Class 601"}}, {}, nullptr, "c601* "},
        {"a parent gets the children, not the classes", 2, kTwoClasses, kOneChild, nullptr, "u2001* "},
        {"a parent without children gets no list", 2, kTwoClasses, {}, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(vqWrongRecipients::Build(Viewer(c.type), c.classes, c.children, c.saved)),
                  c.offered)
            << c.name;
}

TEST(WrongRecipients, WithoutAListTheQuestionGoesToTheUserOnce) {
    vqWrongRecipients recipients = vqWrongRecipients::Build(Viewer(2), kTwoClasses, {}, nullptr);
    // An empty list isn't the end: Next falls back to the viewer, here user 77 with class 0.
    ASSERT_FALSE(recipients.HasList());
    const std::optional<vqWrongRecipients::Target> target = recipients.Next();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->userId, 77);
    EXPECT_EQ(target->classId, 0);
    recipients.MarkSent();
    EXPECT_FALSE(recipients.Next());
}

TEST(WrongRecipients, ARetryAfterAFailureSendsOnlyToWhoHasNotGotIt) {
    vqWrongRecipients recipients = vqWrongRecipients::Build(Viewer(3), kTwoClasses, kOneChild, nullptr);
    recipients.SetSelected(0, true);
    recipients.SetSelected(1, true);
    ASSERT_EQ(recipients.Next()->classId, 601);
    // Next doesn't advance by itself; this second call still gives class 601, with 0 as its user.
    // Only MarkSent moves on.
    EXPECT_EQ(recipients.Next()->userId, 0);
    recipients.MarkSent();
    // The add for 602 failed; the user presses send again.
    ASSERT_TRUE(recipients.Next());
    EXPECT_EQ(recipients.Next()->classId, 602);
    recipients.MarkSent();
    // The child in third place was never chosen, so nothing is left.
    EXPECT_FALSE(recipients.Next());

    vqJson saved;
    recipients.Remember(&saved);
    // Entries already sent are still stored as chosen. The default of -1 shows that the unchosen
    // third entry is written as 0 and not left out.
    EXPECT_EQ(saved.getInt("to0", -1), 1);
    EXPECT_EQ(saved.getInt("to1", -1), 1);
    EXPECT_EQ(saved.getInt("to2", -1), 0);
}

}  // namespace
