#pragma once

#include <string>
#include <vector>

namespace cocos2d {
class CCArray;
}
class CHWItemInfo;

// How the pupils answered one item: the bars of its choices and its groups of pupils by answer, the group
// of the answer key marked. Characters outside the item's options are counted in no bar and no group: a
// multiple choice holding one is left out whole.
class HWAnswerGroups {
public:
    struct Bar {
        std::string label;
        int count = 0;
    };
    struct Chart {
        std::vector<Bar> bars;
        int total = 0;
    };
    struct Group {
        // The option letters, the judge text, or empty for the fill-in groups.
        std::string label;
        std::vector<int> users;
        bool correct = false;
    };

    // answers: CHWStuAnswer entries in answer order.
    HWAnswerGroups(const CHWItemInfo& item, cocos2d::CCArray* answers);

    static std::string OptionLetter(int option);
    // Multiple choice and votes that allow several options.
    bool IsMultiChoice() const;
    bool IsSingleChoice() const;
    // The single choice's bars count each answer's first option, the total the non-empty answers; the
    // multiple choice's count every option character, the total the answers' lengths.
    Chart ChoiceChart() const;
    // Right (first character 1) and wrong (0); other answers are in neither.
    std::vector<Group> JudgeGroups() const;
    // One group per option.
    std::vector<Group> ChoiceGroups() const;
    // One group per distinct answer text, the largest first.
    std::vector<Group> MultiChoiceGroups() const;
    // The right answers (only with a key); the others with their pupils, in answer order.
    Group FillRightGroup() const;
    std::vector<std::pair<int, std::string>> WrongFills() const;

private:
    struct Answer {
        int user;
        std::string text;
    };
    // The option a character stands for; -1 outside the options.
    int OptionOf(char c) const;
    bool WithinOptions(const std::string& text) const;

    const CHWItemInfo& item;
    std::vector<Answer> answers;
    int options = 0;
};
