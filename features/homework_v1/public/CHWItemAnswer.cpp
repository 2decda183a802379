/*
 * Reads a pupil's answer from a JSON record and turns it into display text. Both ParseJson methods
 * hand the shared fields to the ReadAnswer template, since the two answer classes have no common
 * base that declares them. GetDisplayText then formats answer_body by item kind.
 */
#include "features/homework_v1/public/CHWItemAnswer.h"

#include "base/vqJson.h"
#include "features/homework_v1/public/CHWAnswerText.h"
#include "runtime/vqTextTables.h"

namespace {

template <class Answer>
void ReadAnswer(Answer* answer, vqJson* json) {
    answer->answer_body = json->getString("answer_body", "");
    // An absent or empty answer_body falls back to answer_options.
    if (answer->answer_body.empty())
        answer->answer_body = json->getString("answer_options", "");
    // The default -1 keeps an unchecked answer apart from a wrong one, which is 0.
    answer->check_result = json->getInt("check_result", -1);
    answer->check_score = json->getInt("check_score", 0);
}

}  // namespace

CHWItemAnswer* CHWItemAnswer::create() {
    auto* answer = new CHWItemAnswer();
    answer->autorelease();
    return answer;
}

bool CHWItemAnswer::ParseJson(vqJson* json) {
    // A missing record is no error: the fields keep their present values.
    if (json == nullptr)
        return true;
    item_id = json->getInt("item_id", 0);
    ReadAnswer(this, json);
    return true;
}

std::string CHWItemAnswer::GetDisplayText(int item_type) const {
    std::string shown;
    switch (item_type) {
        case 3:
            shown = CHWAnswerText::JudgeText(answer_body);
            break;
        case 4:
            shown = CHWAnswerText::OptionLetters(answer_body, true);
            break;
        case 5:
        case 9:
            shown = CHWAnswerText::OptionLetters(answer_body, false);
            break;
        case 6:
            shown = CHWAnswerText::BlanksText(answer_body);
            break;
        default:
            // Other kinds leave here with the raw text, so an empty answer gets no placeholder.
            return answer_body;
    }
    return shown.empty() ? GetRscString("@hw_info_submitanswer_none", "") : shown;
}

CHWStuAnswer* CHWStuAnswer::create() {
    auto* answer = new CHWStuAnswer();
    answer->autorelease();
    return answer;
}

bool CHWStuAnswer::ParseJson(vqJson* json) {
    if (json == nullptr)
        return true;
    user_id = json->getInt("user_id", 0);
    ReadAnswer(this, json);
    return true;
}
