/*
 * Reads the marks kept on the questions of a survey's detail and turns them into checks and into
 * the text of a submit request. The methods hold no state: the detail passed in is the only input
 * and is not changed. Questions are numbered from 1 by their place among the object elements of
 * "detail", and the check and the submit text share that numbering.
 */
#include "features/surveys/first/CResearchAnswers.h"

#include "base/vqJson.h"
#include "base/vqText.h"

#include <memory>

namespace {

vqJson* ObjectOf(vqJsonNode* node) {
    return node ? node->getObject() : nullptr;
}

// Elements that are not objects are left out and take no number. A null detail or a missing array
// gives an empty list.
std::vector<vqJson*> Questions(vqJson* detail) {
    std::vector<vqJson*> questions;
    std::vector<vqJsonNode*>* elements = detail ? detail->getArray("detail") : nullptr;
    for (size_t i = 0; elements && i < elements->size(); ++i) {
        if (vqJson* question = ObjectOf((*elements)[i]))
            questions.push_back(question);
    }
    return questions;
}

}  // namespace

bool CResearchAnswers::IsAnswered(vqJson* question) {
    std::vector<vqJsonNode*>* options = question->getArray("options_body");
    const int type = question->getInt("question_type", kSingle);
    int chosen = 0;
    for (size_t i = 0; options && i < options->size(); ++i) {
        vqJson* option = ObjectOf((*options)[i]);
        if (!option)
            continue;
        // A fill-in needs every one of its texts, so the first empty or short one decides. Empty
        // text fails even when "answer_len" is 0; the length counts UTF-8 characters, not bytes.
        if (type == kFillIn) {
            const char* fill = option->getString("fill", "");
            if (!fill[0] || vq_utf8_char_count(fill) < option->getInt("answer_len", 0))
                return false;
        } else if (option->getInt("on", 0) == 1) {
            ++chosen;
        }
    }
    if (type == kSingle)
        return chosen == 1;
    if (type == kMultiple)
        return chosen >= 1;
    return true;
}

void CResearchAnswers::Unanswered(vqJson* detail, std::vector<int>* mustAnswer, std::vector<int>* optional) {
    const std::vector<vqJson*> questions = Questions(detail);
    for (size_t i = 0; i < questions.size(); ++i) {
        if (!questions[i]->getArray("options_body") || IsAnswered(questions[i]))
            continue;
        // "tag" is a set of bits: 1 and 3 go to the must-answer list, 0 and 2 to the optional one.
        const bool must = (questions[i]->getInt("tag", 0) & kMustAnswerBit) != 0;
        (must ? mustAnswer : optional)->push_back(static_cast<int>(i) + 1);
    }
}

std::string CResearchAnswers::SubmitDetail(vqJson* detail) {
    vqJson body;
    // Creates the array up front, so that a survey with nothing to append still yields one.
    body.setEmptyArray("detail");
    const std::vector<vqJson*> questions = Questions(detail);
    for (size_t i = 0; i < questions.size(); ++i) {
        std::vector<vqJsonNode*>* options = questions[i]->getArray("options_body");
        if (!options)
            continue;
        const bool fillIn = questions[i]->getInt("question_type", kSingle) == kFillIn;
        auto answer = std::make_unique<vqJson>();
        answer->setInt("question_id", static_cast<int>(i) + 1);
        for (size_t j = 0; j < options->size(); ++j) {
            vqJson* option = ObjectOf((*options)[j]);
            const char* fill = option ? option->getString("fill", "") : "";
            if (!option || (fillIn ? !fill[0] : option->getInt("on", 0) != 1))
                continue;
            auto* given = new vqJson();
            given->setInt("option_id", static_cast<int>(j) + 1);
            if (fillIn)
                given->setString("option_text", fill);
            answer->appendObjectToArray("options_body", given, true);
        }
        // An unanswered question with options is sent too, with its "question_id" and no options
        // added. The unique_ptr gives the object up here and will not delete it.
        body.appendObjectToArray("detail", answer.release(), true);
    }
    std::string text;
    body.toString(&text);
    // The array itself: what follows {"detail": up to the closing brace.
    const size_t start = text.find('[');
    // The count drops one character, the closing brace: for {"detail":[]} the bracket is at 10 of
    // 13 characters, so two are kept, "[]".
    return start == std::string::npos ? "[]" : text.substr(start, text.size() - start - 1);
}

std::string CResearchAnswers::JoinNumbers(const std::vector<int>& numbers) {
    std::string joined;
    for (int number : numbers)
        joined += (joined.empty() ? "" : ",") + std::to_string(number);
    return joined;
}
