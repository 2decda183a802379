/*
 * Turns the pupils' raw answer strings into chart bars and groups of pupils. The constructor
 * copies the id and text of each answer once, and the const methods count or group that copy
 * without changing it. Choice answers are strings of digits counted from '0', and OptionOf is
 * where a character becomes an option index or is rejected. The item is kept by reference, so it
 * must outlive this object.
 */
#include "features/homework_v1/teacher/HWAnswerGroups.h"

#include "engine/core/CCArray.h"
#include "features/homework_v1/public/CHWItemAnswer.h"
#include "features/homework_v1/public/CHWItemInfo.h"
#include "features/homework_v1/teacher/CMultiSelectAnswerGroup.h"
#include "runtime/vqTextTables.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

constexpr int kJudgeType = 3;
constexpr int kSingleType = 4;
constexpr int kMultiType = 5;
constexpr int kVoteType = 9;

}  // namespace

// A null list leaves the options set and the answers empty, so the charts still get their bars,
// all at 0. Entries of another type are skipped.
HWAnswerGroups::HWAnswerGroups(const CHWItemInfo& shown, cocos2d::CCArray* list) : item(shown) {
    options = shown.GetOptionCount();
    if (list == nullptr)
        return;
    answers.reserve(list->count());
    for (cocos2d::CCObject* object : *list)
        if (auto* answer = dynamic_cast<CHWStuAnswer*>(object))
            answers.push_back({answer->user_id, answer->answer_body});
}

std::string HWAnswerGroups::OptionLetter(int option) {
    return std::string(1, static_cast<char>('A' + option));
}

bool HWAnswerGroups::IsMultiChoice() const {
    return item.item_type == kMultiType || (item.item_type == kVoteType && item.voteMulti);
}

bool HWAnswerGroups::IsSingleChoice() const {
    return item.item_type == kSingleType || (item.item_type == kVoteType && !item.voteMulti);
}

// With 4 options, '0' to '3' give 0 to 3, while '4' and 'A' give -1. Callers must check for -1
// before using the result as an index.
int HWAnswerGroups::OptionOf(char c) const {
    const int option = c - '0';
    return option >= 0 && option < options ? option : -1;
}

// An empty text passes, because all_of is true for an empty range. ChoiceChart therefore drops
// blank answers itself, while MultiChoiceGroups gathers them in a group with an empty label.
bool HWAnswerGroups::WithinOptions(const std::string& text) const {
    return std::all_of(text.begin(), text.end(), [this](char c) { return OptionOf(c) >= 0; });
}

// For a multiple choice of 4 options with the answers "02", "0" and "07", the last is dropped
// whole; the bars are A 2, B 0, C 1, D 0 and the total is 3.
HWAnswerGroups::Chart HWAnswerGroups::ChoiceChart() const {
    Chart chart;
    std::vector<int> counts(static_cast<size_t>(options), 0);
    const bool multi = IsMultiChoice();
    for (const Answer& answer : answers) {
        if (answer.text.empty())
            continue;
        if (!multi) {
            // The total rises before the option is checked, so a first character outside the
            // options counts here but in no bar, and the bars can add up to less than the total.
            ++chart.total;
            if (const int option = OptionOf(answer.text[0]); option >= 0)
                ++counts[static_cast<size_t>(option)];
            continue;
        }
        if (!WithinOptions(answer.text))
            continue;
        chart.total += static_cast<int>(answer.text.size());
        for (char c : answer.text)
            ++counts[static_cast<size_t>(OptionOf(c))];
    }
    for (int i = 0; i < options; ++i)
        chart.bars.push_back({OptionLetter(i), counts[static_cast<size_t>(i)]});
    return chart;
}

std::vector<HWAnswerGroups::Group> HWAnswerGroups::JudgeGroups() const {
    // Without a key neither group is marked correct, and the key's first character is read only
    // when there is one. A key that starts with anything but '0' means the statement is true.
    const bool keyed = item.HasCorrectAnswer();
    const bool statementTrue = keyed && item.correct_answer[0] != '0';
    Group right{GetRscString("@labeltxt_common_right", ""), {}, statementTrue};
    Group wrong{GetRscString("@labeltxt_common_wrong", ""), {}, keyed && !statementTrue};
    for (const Answer& answer : answers) {
        if (answer.text.empty())
            continue;
        if (answer.text[0] == '1')
            right.users.push_back(answer.user);
        else if (answer.text[0] == '0')
            wrong.users.push_back(answer.user);
    }
    return {right, wrong};
}

std::vector<HWAnswerGroups::Group> HWAnswerGroups::ChoiceGroups() const {
    // -1 matches no index in the loop below, so no group is marked when the key is missing or
    // outside the options.
    const int key = item.HasCorrectAnswer() ? OptionOf(item.correct_answer[0]) : -1;
    std::vector<Group> groups;
    for (int i = 0; i < options; ++i)
        groups.push_back({OptionLetter(i), {}, i == key});
    for (const Answer& answer : answers)
        if (!answer.text.empty())
            if (const int option = OptionOf(answer.text[0]); option >= 0)
                groups[static_cast<size_t>(option)].users.push_back(answer.user);
    return groups;
}

std::vector<HWAnswerGroups::Group> HWAnswerGroups::MultiChoiceGroups() const {
    cocos2d::CCArray* byText = cocos2d::CCArray::create();
    // Found by text at once: a reply of many distinct answers stays fast.
    std::unordered_map<std::string_view, CMultiSelectAnswerGroup*> index;
    index.reserve(answers.size());
    for (const Answer& answer : answers) {
        if (!WithinOptions(answer.text))
            continue;
        // A new text gets a null slot here, and assigning through the reference fills it. The
        // map's keys are views into the strings of answers, which must not change while the map is
        // in use.
        CMultiSelectAnswerGroup*& found = index[answer.text];
        if (found == nullptr) {
            found = CMultiSelectAnswerGroup::create(answer.text);
            byText->addObject(found);
        }
        found->users.push_back(answer.user);
    }
    std::vector<Group> groups;
    groups.reserve(byText->count());
    for (cocos2d::CCObject* object : *byText) {
        auto* group = static_cast<CMultiSelectAnswerGroup*>(object);
        std::string label;
        label.reserve(group->answer.size());
        for (char c : group->answer)
            label.push_back(static_cast<char>('A' + OptionOf(c)));
        // The whole text is compared, so the order of digits counts: "02" and "20" form two
        // groups, and the key "02" marks only the first.
        const bool correct = item.HasCorrectAnswer() && item.correct_answer == group->answer;
        // The users are moved out, so the objects in byText must not be read for them afterwards.
        groups.push_back({std::move(label), std::move(group->users), correct});
    }
    // The stable sort keeps groups of equal size in the order in which their texts first appeared.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.users.size() > b.users.size(); });
    return groups;
}

// The text must equal the key exactly. The group is flagged correct even when it stays empty for
// lack of a key.
HWAnswerGroups::Group HWAnswerGroups::FillRightGroup() const {
    Group right{"", {}, true};
    if (!item.HasCorrectAnswer())
        return right;
    for (const Answer& answer : answers)
        if (answer.text == item.correct_answer)
            right.users.push_back(answer.user);
    return right;
}

// Without a key every answer is listed, blank ones included. Each '|' is shown as two spaces, so
// "3|5" becomes "3  5".
std::vector<std::pair<int, std::string>> HWAnswerGroups::WrongFills() const {
    const bool keyed = item.HasCorrectAnswer();
    std::vector<std::pair<int, std::string>> wrong;
    for (const Answer& answer : answers) {
        if (keyed && answer.text == item.correct_answer)
            continue;
        std::string shown;
        for (char c : answer.text)
            shown += c == '|' ? std::string("  ") : std::string(1, c);
        wrong.emplace_back(answer.user, shown);
    }
    return wrong;
}
