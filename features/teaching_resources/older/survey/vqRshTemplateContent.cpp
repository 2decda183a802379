/*
 * Turns the stored JSON text of a survey template into plain structures for display and makes the
 * letters that label its options. Reading is tolerant: unusable entries are dropped one by one,
 * without failing the whole text.
 */
#include "features/teaching_resources/older/survey/vqRshTemplateContent.h"

#include "base/vqJson.h"

namespace {

constexpr int kSingle = 1;
constexpr int kMultiple = 2;
constexpr int kFill = 3;

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

void ReadOptions(vqJson* record, vqRshTemplateQuestion* question) {
    std::vector<vqJsonNode*>* options = record->getArray("options_body");
    // Falls back only when "options_body" gives no array; one that is present but empty is kept,
    // and the question has no options.
    if (!options)
        options = record->getArray("options");
    for (vqJsonNode* node : options ? *options : std::vector<vqJsonNode*>{}) {
        if (vqJson* option = ObjectOf(node))
            question->options.emplace_back(option->getString("option_text", ""));
    }
}

}  // namespace

bool vqRshTemplateContent::Read(const std::string& text, vqRshTemplateContent* out) {
    vqJson content;
    // On failure the output is left untouched.
    if (!content.parse(text.c_str()))
        return false;
    out->note = content.getString("note", "");
    out->questions.clear();
    std::vector<vqJsonNode*>* list = content.getArray("list");
    for (vqJsonNode* node : list ? *list : std::vector<vqJsonNode*>{}) {
        vqJson* record = ObjectOf(node);
        // An entry that is no object gets type 0, which the range check rejects, so record is not
        // null after it.
        const int type = record ? record->getInt("question_type", 0) : 0;
        if (type < kSingle || type > kFill)
            continue;
        vqRshTemplateQuestion question;
        question.questionType = type;
        question.contentType = record->getInt("content_type", 0);
        question.content = record->getString("content", "");
        if (type == kSingle || type == kMultiple)
            ReadOptions(record, &question);
        out->questions.push_back(std::move(question));
    }
    return true;
}

std::string vqRshTemplateContent::OptionLetter(size_t index) {
    std::string letters;
    // Works from the last letter to the first, without a zero digit. Index 27 starts with n = 28
    // and gives 'B', then n = 1 gives 'A', so the result is "AB"; index 25 gives "Z".
    for (size_t n = index + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}
