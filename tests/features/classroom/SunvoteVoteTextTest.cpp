/*
 * Checks both directions of a vote: a question becomes the text and mode for the base, and a key
 * value from the base becomes answer data. The calls are static and keep nothing between cases, so
 * tables of inputs cover them. A null in an expected column stands for an empty optional.
 */
#include "features/classroom/keypad/CSunvoteVoteText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(SunvoteVoteText, EachQuestionTypeHasItsVote) {
    // Type 1 with no or one blank takes the short form, 2 to 16 blanks take one "3:0" each, and 17
    // are refused. The option count matters for types 7 and 10, while type 2 ignores the 4 it is
    // given.
    struct Case {
        int type;
        int blanks;
        int options;
        const char* text;  // null: the base cannot take it
        int mode;
    } cases[] = {
        {1, 1, 4, "1,1,0", 5},
        {1, 0, 4, "1,1,0", 5},
        {1, 3, 4, "5,0,3,3:0,3:0,3:0", 14},
        {1, 16, 4, "5,0,16,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0,3:0", 14},
        {1, 17, 4, nullptr, 0},
        {2, 0, 4, "1,1,0,0,2,1", 10},
        {6, 0, 4, "1,1,0,0,6,1", 10},
        {7, 0, 8, "1,1,0,0,8,1", 10},
        {10, 0, 5, "1,1,0,0,5,5", 10},
        {100, 1, 4, "1,1,0", 4},
        {100, 2, 4, "5,0,2,2:0,2:0", 14},
        {100, 17, 4, nullptr, 0},
        {-1, 0, 4, "0", 13},
        {8, 0, 4, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto vote = CSunvoteVoteText::ForQuestion(c.type, c.blanks, c.options, {});
        // An ASSERT, so a wrong empty result ends the test before vote is read.
        ASSERT_EQ(vote.has_value(), c.text != nullptr) << c.type << "/" << c.blanks;
        if (!vote)
            continue;
        EXPECT_EQ(vote->text, c.text) << c.type << "/" << c.blanks;
        EXPECT_EQ(vote->mode, c.mode) << c.type << "/" << c.blanks;
    }
}

TEST(SunvoteVoteText, AnExamNamesItsQuestionsUpTo200AndFitsTheBase) {
    // Each type has its own suffix, and types 7 and 10 add their option count, as in "q3:1#8".
    // Type 55 adds no item, while the count in the text stays 8.
    const std::vector<CSunvoteExamQuestion> exam{{"q1", 1},   {"q2", 4},   {"q3", 7, 8}, {"q4", 10, 5},
                                                 {"q5", 100}, {"q6", 200}, {"q7", 201},  {"bad", 55}};
    const auto vote = CSunvoteVoteText::ForQuestion(CSunvoteVoteText::kExam, 0, 0, exam);
    ASSERT_TRUE(vote);
    EXPECT_EQ(vote->text, "1,8,6,q1:4,q2:1#4,q3:1#8,q4:2#5,q5:3,q6:8,q7:9");
    EXPECT_EQ(vote->mode, 200);

    std::vector<CSunvoteExamQuestion> longExam;
    for (int i = 0; i < 201; ++i)
        longExam.push_back({std::to_string(i), 1});
    const auto capped = CSunvoteVoteText::ForQuestion(CSunvoteVoteText::kExam, 0, 0, longExam);
    ASSERT_TRUE(capped);
    // Ids run from 0, so the 200 questions that fit are 0 to 199 and id 200 is cut off. rfind from
    // position 0 tests the beginning of the text.
    EXPECT_EQ(capped->text.rfind("1,200,6,0:4,", 0), 0u);
    EXPECT_EQ(capped->text.find(",200:4"), std::string::npos);

    // Ids long enough to pass 6,009 characters: the base could not take the vote.
    std::vector<CSunvoteExamQuestion> wide;
    // Each item takes 30 letters, ":4" and a comma, so 200 of them come to about 6,600 characters.
    for (int i = 0; i < 200; ++i)
        wide.push_back({std::string(30, 'x'), 1});
    EXPECT_FALSE(CSunvoteVoteText::ForQuestion(CSunvoteVoteText::kExam, 0, 0, wide));
}

TEST(SunvoteVoteText, KeyValuesReadAsTheQuestionsAnswers) {
    // With one blank, 1 and 2 become A and B and the rest is dropped. With two, "2:1" becomes
    // "2:A", but a value without a colon, or none, counts as an empty answer.
    struct Case {
        int type;
        int blanks;
        const char* value;
        const char* data;  // null: the press is dropped
    } cases[] = {
        {1, 1, "1", "A"},     {1, 1, "2", "B"},     {1, 1, "3", nullptr},   {1, 1, nullptr, nullptr},
        {1, 2, "2:1", "2:A"}, {1, 2, "1:2", "1:B"}, {1, 2, "1:7", nullptr}, {1, 2, "1:", nullptr},
        {1, 2, "12", ""},     {1, 2, nullptr, ""},  {10, 0, "42", "42"},    {10, 0, "", nullptr},
        {-1, 0, "1", "rush"}, {-1, 0, "", nullptr}, {4, 0, "AC", "AC"},     {101, 0, "", ""},
    };
    for (const Case& c : cases) {
        const auto data = CSunvoteVoteText::KeyData(c.type, c.blanks, c.value);
        // Compares presence first, because an empty answer and a dropped press are different
        // results.
        ASSERT_EQ(data.has_value(), c.data != nullptr) << c.type << " " << (c.value ? c.value : "(none)");
        if (data) {
            EXPECT_EQ(*data, c.data) << c.type << " " << (c.value ? c.value : "(none)");
        }
    }
}

}  // namespace
