/*
 * Decides whether an item may be handed in and words the refusal. Check picks its test by the
 * item's type: unanswered questions for an online homework, the measured parts of the answer
 * editor for a record or multimedia item, and a plain Pass for the rest. ShowFailure works the
 * question numbers out again from the topics, so a caller hands it the list it gave to Check.
 */
#include "features/homework/answering/vqHWSubmitCheck.h"

#include "features/homework/answer/vqContentEditor.h"
#include "features/homework/record/vqHomework.h"
#include "features/homework/topics/vqTopicObject.h"
#include "runtime/vqDialogServices.h"
#include "runtime/vqTextTables.h"

#include <climits>
#include <string>

namespace {

void ShowExclamation(const std::string& text) {
    GetDialogServices().ShowMsgBox(text.c_str(), nullptr, kMsgBoxOk | kMsgBoxExclamationIcon, nullptr,
                                   nullptr);
}

}  // namespace

std::vector<int> vqHWSubmitCheck::UnansweredNumbers(const std::vector<vqTopicObject*>& topics) {
    std::vector<int> numbers;
    for (size_t i = 0; i < topics.size(); ++i) {
        if (topics[i]->answerState == vqTopicObject::kNotAnswered)
            numbers.push_back(static_cast<int>(i) + 1);
    }
    return numbers;
}

// Numbers {2, 5, 7} give the opening text, 2, the separator, 5, the middle text with the total 3,
// then the closing text. Two numbers get no total, and one number gets no separator either.
std::string vqHWSubmitCheck::UnansweredText(const std::vector<int>& numbers) {
    if (numbers.empty())
        return std::string();
    std::string text = GetRscString("@hw_txt_confirm_unanswer2_0");
    text += std::to_string(numbers[0]);
    if (numbers.size() >= 2) {
        text += GetRscString("@hw_txt_caesura");
        text += std::to_string(numbers[1]);
    }
    if (numbers.size() > 2) {
        text += GetRscString("@hw_txt_confirm_unanswer2_1");
        text += std::to_string(numbers.size());
    }
    text += GetRscString("@hw_txt_confirm_unanswer2_2");
    return text;
}

vqHWSubmitCheck::Outcome vqHWSubmitCheck::Check(vqHomework* item, const std::vector<vqTopicObject*>& topics) {
    const int kind = item->getType();
    // An online item of a flip class misses this branch and passes below, whatever its questions'
    // states.
    if (kind == vqHomework::kOnline && !item->isFlipClass())
        return UnansweredNumbers(topics).empty() ? Outcome::Pass : Outcome::Unanswered;
    if (kind != vqHomework::kRecord && kind != vqHomework::kMultiMedia)
        return Outcome::Pass;
    vqTopicObject* content = item->getFirstItem();
    // No first item, no editor and an editor of another class all count as not started.
    auto* editor = content ? dynamic_cast<vqContentEditor*>(content->GetAnswerEditor()) : nullptr;
    if (!editor)
        return Outcome::NotStarted;
    // Fills the lengths and the video flag read below, so it has to come first.
    editor->measureContent();
    // Without text parts the shortest length stays at its start value, above any limit.
    const bool hasText = editor->shortestText != INT_MAX;
    // With these limits an empty text part is refused, 3000 passes and 3001 is too long.
    if (hasText && editor->shortestText < kMinWords)
        return Outcome::TextTooShort;
    if (hasText && editor->longestText > kMaxWords)
        return Outcome::TextTooLong;
    if (editor->shortVideo)
        return Outcome::VideoTooShort;
    return Outcome::Pass;
}

void vqHWSubmitCheck::ShowFailure(Outcome outcome, const std::vector<vqTopicObject*>& topics) {
    std::string text;
    switch (outcome) {
        case Outcome::Unanswered:
            text = UnansweredText(UnansweredNumbers(topics));
            break;
        case Outcome::TextTooShort:
            FormatMsgString(&text, "@hw_word_msg_min", kMinWords);
            break;
        case Outcome::TextTooLong:
            FormatMsgString(&text, "@hw_word_msg_max", kMaxWords);
            break;
        case Outcome::VideoTooShort:
            text = GetRscString("@hw_video_msg_len");
            break;
        case Outcome::Pass:
        case Outcome::NotStarted:
            return;
    }
    ShowExclamation(text);
}
