/*
 * Carries survey answers between NewResearchAnswerItem entries and JSON, in both directions.
 * Restore reads a cached entry and hands each matching answer to Take, while Store writes the
 * cache and WriteSubmit the request body. Entries are tied to survey.questions by index, so both
 * vectors must be in the same order; the loops stop at the shorter one.
 */
#include "features/surveys/NewResearchAnswers.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"
#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"

#include <algorithm>

namespace {

// Keeps positions from 0 up to the option count and drops repeats: with four options, 0, 5, 0, -1,
// 3 leaves 0 and 3. The -1 that WriteSubmit uses for an open choice is dropped too.
void AddChoice(std::vector<int>* choice, const NewResearchProblemInfo& question, int position) {
    const bool isOption = position >= 0 && position < static_cast<int>(question.options.size());
    if (isOption && std::find(choice->begin(), choice->end(), position) == choice->end())
        choice->push_back(position);
}

}  // namespace

void NewResearchAnswers::Take(const NewResearchProblemInfo& question, vqJson* answer,
                              NewResearchAnswerItem* item) {
    // Without an answer the entry keeps what it held. Otherwise a blank replaces the old text,
    // while choices are added to those already there.
    if (!answer)
        return;
    if (question.IsFillIn()) {
        item->blank = answer->getString("blank", "");
        return;
    }
    std::vector<int> positions;
    answer->getIntVector("choice", &positions);
    for (int position : positions)
        AddChoice(&item->choice, question, position);
}

bool NewResearchAnswers::Restore(vqJson* cache, const NewResearchInfo& survey,
                                 std::vector<NewResearchAnswerItem>* answers) {
    const std::vector<vqJsonNode*>* list = cache->getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* entry = (*list)[i]->getObject();
        if (!entry || survey.questid != entry->getString("questid", ""))
            continue;
        const std::vector<vqJsonNode*>* saved = entry->getArray("answers");
        // The first saved answer with the question's number is taken, so the cached order need not
        // be the survey's. A question without one keeps its entry unchanged.
        for (size_t q = 0; saved && q < survey.questions.size() && q < answers->size(); ++q) {
            for (vqJsonNode* element : *saved) {
                vqJson* answer = element->getObject();
                if (answer && answer->getInt("questionid", 0) == survey.questions[q]->number) {
                    Take(*survey.questions[q], answer, &(*answers)[q]);
                    break;
                }
            }
        }
        // True says that the survey has an entry, even if none of its answers fitted a question.
        return true;
    }
    return false;
}

void NewResearchAnswers::Remove(vqJson* cache, const std::string& questid) {
    const std::vector<vqJsonNode*>* list = cache->getArray("list");
    for (size_t i = 0; list && i < list->size(); ++i) {
        vqJson* entry = (*list)[i]->getObject();
        if (entry && questid == entry->getString("questid", "")) {
            cache->removeArrayItem("list", static_cast<int>(i));
            // Stops here, as the removal has changed the list being walked.
            return;
        }
    }
}

void NewResearchAnswers::Store(vqJson* cache, const NewResearchInfo& survey,
                               const std::vector<NewResearchAnswerItem>& answers,
                               const std::string& deviceId) {
    auto* entry = new vqJson();
    entry->setStdString("deviceid", deviceId);
    entry->setStdString("questid", survey.questid);
    for (size_t i = 0; i < survey.questions.size() && i < answers.size(); ++i) {
        const NewResearchProblemInfo& question = *survey.questions[i];
        auto* answer = new vqJson();
        answer->setInt("questionid", question.number);
        // An open choice is stored without a "choice" key, unlike the [-1] of the submit body.
        if (question.IsFillIn())
            answer->setStdString("blank", answers[i].blank);
        else if (!answers[i].choice.empty())
            answer->addIntVector("choice", &answers[i].choice);
        entry->appendObjectToArray("answers", answer, true);
    }
    // The removal goes first: Remove takes the first match, so after the append it would delete
    // the new entry of a survey that had none before.
    Remove(cache, survey.questid);
    cache->appendObjectToArray("list", entry, true);
}

void NewResearchAnswers::WriteSubmit(vqJson* body, const NewResearchInfo& survey,
                                     const std::vector<NewResearchAnswerItem>& answers,
                                     const std::string& deviceId) {
    body->setStdString("deviceid", deviceId);
    body->setStdString("questid", survey.questid);
    const std::vector<int> none{-1};
    for (size_t i = 0; i < survey.questions.size() && i < answers.size(); ++i) {
        // No question number is written, so the place in the array is all that ties an answer to
        // its question; open questions therefore get an element as well.
        auto* answer = new vqJson();
        if (survey.questions[i]->IsFillIn())
            answer->setStdString("blank", answers[i].blank);
        else
            answer->addIntVector("choice", answers[i].choice.empty() ? &none : &answers[i].choice);
        body->appendObjectToArray("answers", answer, true);
    }
}
