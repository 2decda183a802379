#pragma once

#include "features/evaluation/first/home/vqEvaluationPersonalScene.h"

#include <string>
#include <vector>

class vqJson;

// The statistics rows as the service sends them; every int is 0 when absent.
struct stEvaluationClassStat {
    int id = 0;
    int grade = 0;
    std::vector<stEvaluationItemScore> itemScores;
};

struct stEvaluationGradeStat {
    int id = 0;
    std::string name;
    std::vector<stEvaluationItemScore> itemScores;
};

struct stEvaluationStudentStat {
    int id = 0;
    bool isBegin = false;
    bool selfEvaluated = false;
    bool evaluated = false;
    int leftDays = 0;
    std::vector<stEvaluationItemScore> itemScores;
    // A score asked again after the teacher evaluated, for the item filter it was asked under; it stands
    // for the reply's scores under that filter.
    bool refreshed = false;
    int refreshedFilter = 0;
    int refreshedScore = 0;
};

namespace vqEvaluationStats {

// Replies are outside input: only this many rows and item scores are read.
inline constexpr size_t kMaxRows = 2000;
inline constexpr size_t kMaxItems = 32;

std::vector<stEvaluationItemScore> ReadItemScores(vqJson* element);
stEvaluationClassStat ReadClass(vqJson* element);
stEvaluationGradeStat ReadGrade(vqJson* element);
stEvaluationStudentStat ReadStudent(vqJson* element);
// The objects of the reply's "data" array, at most kMaxRows; null when there is no such array.
bool DataObjects(vqJson* reply, std::vector<vqJson*>* out);
// The sum of the item scores with filter 0 (held to the int range), else the score of that item (0 when
// the record lacks it).
int ScoreOf(const std::vector<stEvaluationItemScore>& scores, int itemFilter);
int ScoreOf(const stEvaluationStudentStat& student, int itemFilter);

}  // namespace vqEvaluationStats
