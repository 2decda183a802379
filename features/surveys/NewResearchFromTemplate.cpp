/*
 * Turns a shared template's JSON into questions of the current survey. Read parses the content and
 * walks its "list"; for a record of a known kind, Convert builds a small intermediate JSON form
 * and has NewResearchProblemInfo::FromJson load it. The helpers above Convert settle what goes
 * into that form: the type, the options and the least answer. The parsed content lives just for
 * the length of Read, so the raw record and option pointers must not outlive it.
 */
#include "features/surveys/NewResearchFromTemplate.h"

#include "app/public/vqOlderResourceServices.h"
#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"
#include "features/surveys/first/CRSHBase.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Kinds other than multi-select and fill become single choice, an unknown one included, so Read
// has to drop kind 0 before converting.
int CurrentType(int kind) {
    if (kind == CRSHBase::kMultiSelect)
        return NewResearchProblemInfo::kMultipleChoice;
    return kind == CRSHBase::kFill ? NewResearchProblemInfo::kFillIn : NewResearchProblemInfo::kSingleChoice;
}

// Records written by other clients keep their options under "options".
std::vector<vqJsonNode*>* StoredOptions(vqJson* record) {
    std::vector<vqJsonNode*>* options = record->getArray("options_body");
    return options ? options : record->getArray("options");
}

// Without the must-answer bit the minimum is 0. With it a choice needs 1, and a fill-in takes
// "answer_len" from its first option, raised to at least 1: a length of 5 gives 5, a length of 0
// gives 1.
int LeastAnswer(vqJson* record, int type, std::vector<vqJsonNode*>* options) {
    if ((record->getInt("tag", 0) & CRSHBase::kMustAnswerBit) == 0)
        return 0;
    if (type != NewResearchProblemInfo::kFillIn || !options || options->empty())
        return 1;
    vqJson* first = (*options)[0] ? (*options)[0]->getObject() : nullptr;
    return std::max(1, first ? first->getInt("answer_len", 0) : 0);
}

// The question in the form this design reads, so that its own bounds and plain-text rule apply.
std::unique_ptr<NewResearchProblemInfo> Convert(vqJson* record, int kind) {
    const int type = CurrentType(kind);
    std::vector<vqJsonNode*>* options = StoredOptions(record);
    vqJson form;
    form.setStdString("describe", record->getString("content", ""));
    form.setInt("type", type);
    form.setInt("minimum", LeastAnswer(record, type, options));
    std::vector<std::string> texts;
    for (size_t i = 0; type != NewResearchProblemInfo::kFillIn && options && i < options->size() &&
                       texts.size() < NewResearchProblemInfo::kMaxOptions;
         ++i) {
        vqJson* option = (*options)[i] ? (*options)[i]->getObject() : nullptr;
        if (option)
            texts.push_back(option->getString("option_text", ""));
    }
    // The pointers are taken once texts is complete, since a push_back could move the strings and
    // leave earlier pointers dangling. Both vectors must live until addStringVector has run.
    std::vector<const char*> pointers;
    for (const std::string& text : texts)
        pointers.push_back(text.c_str());
    if (!pointers.empty())
        form.addStringVector("options", &pointers);
    auto question = std::make_unique<NewResearchProblemInfo>();
    question->FromJson(&form);
    return question;
}

}  // namespace

bool NewResearchFromTemplate::Read(const vqSurveyTemplate& shared, NewResearchInfo* survey) {
    vqJson content;
    if (!survey || !content.parse(shared.content.c_str()))
        return false;
    std::vector<vqJsonNode*>* records = content.getArray("list");
    if (!records)
        return false;
    // The survey is changed only from here on, so a false return leaves it as it was.
    survey->name = shared.title;
    survey->describe = shared.note;
    survey->questions.clear();
    for (size_t i = 0; i < records->size() && survey->questions.size() < NewResearchInfo::kMaxQuestions;
         ++i) {
        vqJson* record = (*records)[i] ? (*records)[i]->getObject() : nullptr;
        const int kind = CRSHBase::KindOfRecord(record);
        if (kind == 0)
            continue;
        std::unique_ptr<NewResearchProblemInfo> question = Convert(record, kind);
        // Numbered by position among the kept questions, so a skipped record leaves no gap: known,
        // unknown, known become 1 and 2.
        question->number = static_cast<int>(survey->questions.size()) + 1;
        survey->questions.push_back(std::move(question));
    }
    survey->questionCount = static_cast<int>(survey->questions.size());
    return true;
}
