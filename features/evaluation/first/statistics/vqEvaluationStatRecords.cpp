/*
 * Turns the JSON of the statistics replies into plain records and works out the score a record
 * shows. DataObjects() picks the usable elements of a reply, the Read functions turn one element
 * each into a record, and ScoreOf() applies the item filter. Elements that are not objects are
 * skipped, so one bad entry does not spoil the rest.
 */
#include "features/evaluation/first/statistics/vqEvaluationStatRecords.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vqEvaluationStats {

namespace {

vqJson* ObjectOf(vqJsonNode* node) {
    return node && node->kind == vqJsonNode::kObject ? node->getObject() : nullptr;
}

}  // namespace

std::vector<stEvaluationItemScore> ReadItemScores(vqJson* element) {
    std::vector<stEvaluationItemScore> scores;
    std::vector<vqJsonNode*>* items = element ? element->getArray("items") : nullptr;
    // The limit counts accepted scores and not array places, so skipped entries do not use it up.
    for (size_t i = 0; items && i < items->size() && scores.size() < kMaxItems; ++i) {
        vqJson* item = ObjectOf((*items)[i]);
        if (!item)
            continue;
        stEvaluationItemScore score;
        score.id = item->getInt("id", 0);
        score.name = item->getString("name", "");
        score.score = item->getInt("score", 0);
        score.total = item->getInt("total", 0);
        scores.push_back(score);
    }
    return scores;
}

// The element must not be null here; DataObjects() hands out no null pointers.
stEvaluationClassStat ReadClass(vqJson* element) {
    return {element->getInt("id", 0), element->getInt("grade", 0), ReadItemScores(element)};
}

stEvaluationGradeStat ReadGrade(vqJson* element) {
    return {element->getInt("id", 0), element->getString("name", ""), ReadItemScores(element)};
}

stEvaluationStudentStat ReadStudent(vqJson* element) {
    stEvaluationStudentStat student;
    student.id = element->getInt("id", 0);
    student.isBegin = element->getBool("isbegin", false);
    student.selfEvaluated = element->getBool("selfevaluated", false);
    student.evaluated = element->getBool("evaluated", false);
    student.leftDays = element->getInt("leftdays", 0);
    student.itemScores = ReadItemScores(element);
    return student;
}

bool DataObjects(vqJson* reply, std::vector<vqJson*>* out) {
    std::vector<vqJsonNode*>* data = reply ? reply->getArray("data") : nullptr;
    if (!data)
        return false;
    // An empty array still returns true with nothing added, which callers can tell from a missing
    // array. Entries already in out count towards the limit.
    for (size_t i = 0; i < data->size() && out->size() < kMaxRows; ++i) {
        if (vqJson* element = ObjectOf((*data)[i]))
            out->push_back(element);
    }
    return true;
}

int ScoreOf(const std::vector<stEvaluationItemScore>& scores, int itemFilter) {
    if (itemFilter != 0) {
        auto item = std::find_if(scores.begin(), scores.end(),
                                 [itemFilter](const stEvaluationItemScore& s) { return s.id == itemFilter; });
        return item == scores.end() ? 0 : item->score;
    }
    // A 64-bit sum holds the scores of a full record without overflow before it is clamped.
    int64_t sum = 0;
    for (const stEvaluationItemScore& score : scores)
        sum += score.score;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int ScoreOf(const stEvaluationStudentStat& student, int itemFilter) {
    // With a score of 5 refreshed under filter 2, filter 2 gives 5, while filter 0 still sums the
    // scores of the original reply.
    if (student.refreshed && student.refreshedFilter == itemFilter)
        return student.refreshedScore;
    return ScoreOf(student.itemScores, itemFilter);
}

}  // namespace vqEvaluationStats
