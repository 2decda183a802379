/*
 * Builds homework items and pupils' answers in memory and checks how HWAnswerGroups sorts the
 * answers into groups and chart bars for judge, choice, vote and fill-in items. The fixture makes
 * the item and numbers the answers from pupil 1 upwards, and a test hands both to a HWAnswerGroups
 * and asks it for groups or a chart. Groups are copied into GroupView values, so that a whole list
 * of labels, pupils and right marks compares in one expectation.
 */
#include "features/homework_v1/teacher/HWAnswerGroups.h"

#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "tests/features/homework_v1/HWTestTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Group = HWAnswerGroups::Group;

// Equality covers the label, the pupils in their order and the mark, so a group with the same
// pupils in another order does not match.
struct GroupView {
    std::string label;
    std::vector<int> users;
    bool correct;
    bool operator==(const GroupView&) const = default;
};

std::vector<GroupView> Viewed(const std::vector<Group>& groups) {
    std::vector<GroupView> viewed;
    for (const Group& group : groups)
        viewed.push_back({group.label, group.users, group.correct});
    return viewed;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GroupView. A group A of pupils 1 and 2 marked right prints as A({ 1, 2 }, right).
void PrintTo(const GroupView& group, std::ostream* out) {
    *out << group.label << "(" << testing::PrintToString(group.users) << (group.correct ? ", right)" : ")");
}

class HWAnswerGroupsTest : public ::testing::Test {
protected:
    CHWItemInfo* Item(int type, const char* key, int options = 0, bool voteMulti = false) {
        CHWItemInfo* item = CHWItemInfo::create();
        item->item_type = type;
        item->correct_answer = key;
        item->options_count = options;
        item->voteMulti = voteMulti;
        return item;
    }
    // Pupils 1, 2, 3 ... gave the answers in order.
    static cocos2d::CCArray* Answers(const std::vector<std::string>& texts) {
        cocos2d::CCArray* answers = cocos2d::CCArray::create();
        int user = 1;
        for (const std::string& text : texts) {
            CHWStuAnswer* answer = CHWStuAnswer::create();
            answer->user_id = user++;
            answer->answer_body = text;
            answers->addObject(answer);
        }
        return answers;
    }

    HWTestTexts texts;
};

TEST_F(HWAnswerGroupsTest, AJudgeGroupsRightAndWrongAndMarksTheKeyOnly) {
    struct Case {
        const char* key;
        bool rightMarked, wrongMarked;
    };
    for (const Case& c : {Case{"", false, false}, Case{"1", true, false}, Case{"0", false, true}}) {
        // Pupils 1 and 5 answered "1" and pupil 2 answered "0"; the blank and the "x" of pupils 3
        // and 4 land in neither group. The key changes only the marks, never who is in which
        // group, and an empty key marks neither.
        HWAnswerGroups groups(*Item(3, c.key), Answers({"1", "0", "", "x", "1"}));
        const std::vector<GroupView> shown = Viewed(groups.JudgeGroups());
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].users, (std::vector<int>{1, 5})) << c.key;
        EXPECT_EQ(shown[1].users, (std::vector<int>{2})) << c.key;
        EXPECT_EQ(shown[0].correct, c.rightMarked) << c.key;
        EXPECT_EQ(shown[1].correct, c.wrongMarked) << c.key;
    }
}

TEST_F(HWAnswerGroupsTest, ASingleChoiceCountsFirstOptionsAgainstTheNonEmptyAnswers) {
    // Answers are option numbers from 0, so the key "2" is option C. The blank fourth answer is
    // left out of the total, which is 3 and not 4.
    HWAnswerGroups groups(*Item(4, "2", 4), Answers({"0", "0", "2", ""}));
    const HWAnswerGroups::Chart chart = groups.ChoiceChart();
    std::vector<int> bars;
    for (const auto& bar : chart.bars)
        bars.push_back(bar.count);
    EXPECT_EQ(bars, (std::vector<int>{2, 0, 1, 0}));
    EXPECT_EQ(chart.total, 3);
    EXPECT_EQ(chart.bars[3].label, "D");
    // Options nobody chose still get their group, with no pupils in it.
    EXPECT_EQ(Viewed(groups.ChoiceGroups()),
              (std::vector<GroupView>{{"A", {1, 2}, false}, {"B", {}, false}, {"C", {3}, true}, {"D", {}, false}}));
}

TEST_F(HWAnswerGroupsTest, AMultipleChoiceGroupsEqualAnswersLargestFirst) {
    // "02" ticks both A and C. The groups count pupils by their whole answer, while the chart
    // counts ticks: 2 + 1 + 2 makes a total of 5 from three pupils.
    HWAnswerGroups groups(*Item(5, "02", 3), Answers({"1", "02", "02"}));
    EXPECT_EQ(Viewed(groups.MultiChoiceGroups()), (std::vector<GroupView>{{"AC", {2, 3}, true}, {"B", {1}, false}}));
    const HWAnswerGroups::Chart chart = groups.ChoiceChart();
    std::vector<int> bars;
    for (const auto& bar : chart.bars)
        bars.push_back(bar.count);
    EXPECT_EQ(bars, (std::vector<int>{2, 1, 2}));
    EXPECT_EQ(chart.total, 5);
}

TEST_F(HWAnswerGroupsTest, OptionsOutsideTheItemAreCountedNowhere) {
    // With two options, "5" lies outside the item and "~" is no option number, so only pupil 2 is
    // counted.
    HWAnswerGroups single(*Item(4, "1", 2), Answers({"5", "1", "~"}));
    EXPECT_EQ(single.ChoiceChart().bars.size(), 2u);
    EXPECT_EQ(single.ChoiceChart().bars[1].count, 1);
    EXPECT_EQ(Viewed(single.ChoiceGroups()), (std::vector<GroupView>{{"A", {}, false}, {"B", {2}, true}}));
    // One option outside the item drops the whole answer: "09" makes no group, and its 0 adds no
    // tick either, so the total of 2 comes from "01" alone. The blank answer has a group without a
    // label, which is not marked right although the key is empty too.
    HWAnswerGroups multi(*Item(5, "", 2), Answers({"09", "01", ""}));
    EXPECT_EQ(Viewed(multi.MultiChoiceGroups()), (std::vector<GroupView>{{"AB", {2}, false}, {"", {3}, false}}));
    EXPECT_EQ(multi.ChoiceChart().total, 2);
    // A hostile option count is held to the letters.
    HWAnswerGroups many(*Item(4, "", 1000), Answers({"0"}));
    // The bars stop at 26, one for each letter from A to Z, whatever the item claims.
    EXPECT_EQ(many.ChoiceChart().bars.size(), 26u);
}

TEST_F(HWAnswerGroupsTest, AHundredThousandDistinctAnswersMakeAGroupEach) {
    std::vector<std::string> texts;
    // Each number's digits in base 4, lowest first: all distinct.
    for (int i = 1; i <= 100000; ++i) {
        // For example 6 gives "21": 6 % 4 is 2, then 1 is left. The last digit written is never 0,
        // so no two numbers share a text.
        std::string text;
        for (int rest = i; rest > 0; rest /= 4)
            text += static_cast<char>('0' + rest % 4);
        texts.push_back(text);
    }
    // This repeats the text of number 1, so its group is the only one with two pupils and must
    // come first.
    texts.push_back("1");
    HWAnswerGroups groups(*Item(5, "", 4), Answers(texts));
    const std::vector<Group> shown = groups.MultiChoiceGroups();
    ASSERT_EQ(shown.size(), 100000u);
    EXPECT_EQ(shown.front().label, "B");
    EXPECT_EQ(shown.front().users.size(), 2u);
}

TEST_F(HWAnswerGroupsTest, VotesFollowTheirMultipleChoiceSetting) {
    // Only the kind of item is asked here, so no list of answers is needed. Type 9 counts as
    // multiple or single choice by voteMulti alone.
    EXPECT_TRUE(HWAnswerGroups(*Item(9, "", 3, true), nullptr).IsMultiChoice());
    EXPECT_TRUE(HWAnswerGroups(*Item(9, "", 3, false), nullptr).IsSingleChoice());
    EXPECT_FALSE(HWAnswerGroups(*Item(9, "", 3, false), nullptr).IsMultiChoice());
}

TEST_F(HWAnswerGroupsTest, FillInAnswersSplitIntoRightAndWrongWithTheirBlanksApart) {
    // The "|" parts the blanks of an answer, and a wrong answer is shown with two spaces in its
    // place.
    HWAnswerGroups keyed(*Item(6, "two|four"), Answers({"two|four", "three|five", "two|four"}));
    EXPECT_EQ(keyed.FillRightGroup().users, (std::vector<int>{1, 3}));
    EXPECT_EQ(keyed.WrongFills(), (std::vector<std::pair<int, std::string>>{{2, "three  five"}}));
    // A key of nothing but separators has no text to match, so nobody is right and the answer is
    // listed among the wrong ones.
    HWAnswerGroups unkeyed(*Item(6, "|"), Answers({"a|b"}));
    EXPECT_TRUE(unkeyed.FillRightGroup().users.empty());
    EXPECT_EQ(unkeyed.WrongFills(), (std::vector<std::pair<int, std::string>>{{1, "a  b"}}));
}

}  // namespace
