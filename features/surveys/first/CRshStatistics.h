#pragma once

#include <string>
#include <vector>

class vqJson;
class vqJsonNode;

// The counting rules every result screen applies to the service's statistics documents, so that the
// screens agree number for number. Percentages are single precision; negative counts count as 0.
class CRshStatistics {
public:
    enum QuestionType { kSingle = 1, kMultiple = 2, kFillIn = 3 };
    enum ContentType { kScore = 1, kSex = 2, kAge = 3, kDuty = 4, kEducation = 5 };
    static constexpr int kScoreOptions = 6;
    static constexpr int kAnonymousTag = 2;

    static int Count(vqJson* object, const char* key);
    static vqJson* ObjectOf(vqJsonNode* node);
    // The non-null objects of an array member, in order.
    static std::vector<vqJson*> Objects(vqJson* object, const char* key);
    // A single choice divides by the sum of its options, a multiple choice by the question's own count.
    static int Denominator(vqJson* question);
    // False without a denominator; a count above it is 100 percent.
    static bool Share(int count, int denominator, float* share);
    // Submitted over sent, only when both are above 0.
    static bool SubmitRate(int submitted, int sent, float* rate);
    // The mean points of a score question with exactly six options that someone answered.
    static bool QuestionScore(vqJson* question, float* mean);
    static bool IsScoreQuestion(vqJson* question);
    // Whether any score question is asked, and the sum of the means of those that count.
    static bool HasScores(vqJson* detail);
    static float TotalScore(vqJson* detail);
    // An area row's "total_score" × 2 / "submit_cnt", only when something was submitted.
    static bool AreaScore(vqJson* row, float* score);
    // "A.text": the option's letter by its place, a full stop and its text.
    static std::string OptionLabel(int position, vqJson* option);
    static std::string Letter(int position);
    // The kind name of a profile question ("@rsh_problem_sex" ...); null for others.
    static const char* ProfileKey(int contentType);
    static bool IsAnonymous(vqJson* question);
    // "%.2f" and friends without a locale.
    static std::string Format(const char* format, double value);
};
