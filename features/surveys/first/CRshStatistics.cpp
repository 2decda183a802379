/*
 * Computes counts, percentages, scores and labels from survey JSON without keeping any state.
 * Count and Objects absorb null objects, missing arrays and negative numbers, and the other
 * calculations build on them. Functions that may have no result return false and leave their
 * output argument untouched, so a caller must test the return value before using the number.
 */
#include "features/surveys/first/CRshStatistics.h"

#include "base/vqJson.h"
#include "base/vqJsonNode.h"

#include <algorithm>
#include <cstdio>

int CRshStatistics::Count(vqJson* object, const char* key) {
    return object ? std::max(0, object->getInt(key, 0)) : 0;
}

vqJson* CRshStatistics::ObjectOf(vqJsonNode* node) {
    return node ? node->getObject() : nullptr;
}

// Entries that yield no object are skipped, so an index into the result can be lower than the
// index in the JSON array.
std::vector<vqJson*> CRshStatistics::Objects(vqJson* object, const char* key) {
    std::vector<vqJson*> objects;
    std::vector<vqJsonNode*>* array = object ? object->getArray(key) : nullptr;
    for (size_t i = 0; array && i < array->size(); ++i) {
        if (vqJson* item = ObjectOf((*array)[i]))
            objects.push_back(item);
    }
    return objects;
}

// One respondent can tick several options of a multiple choice, so adding its options up would
// count people more than once. A single choice with option counts 3, 5 and 2 gives 10. Other types
// give 0, which Share turns into "no result".
int CRshStatistics::Denominator(vqJson* question) {
    const int type = question ? question->getInt("question_type", 0) : 0;
    if (type == kMultiple)
        return Count(question, "cnt_submit");
    if (type != kSingle)
        return 0;
    // Summed in 64 bits and then capped: two options of 2,000,000,000 each would overflow an int
    // and come out as 2,147,483,647.
    long long sum = 0;
    for (vqJson* option : Objects(question, "options_body"))
        sum += Count(option, "cnt_submit");
    return static_cast<int>(std::min<long long>(sum, 0x7fffffff));
}

// 3 of 8 gives 37.5, and 9 of 8 gives 100.
bool CRshStatistics::Share(int count, int denominator, float* share) {
    if (denominator <= 0)
        return false;
    *share =
        count > denominator ? 100.0f : static_cast<float>(count) * 100.0f / static_cast<float>(denominator);
    return true;
}

// Unlike Share, this does not cap the result: 12 submitted of 10 sent gives 120.
bool CRshStatistics::SubmitRate(int submitted, int sent, float* rate) {
    if (submitted <= 0 || sent <= 0)
        return false;
    *rate = static_cast<float>(submitted) * 100.0f / static_cast<float>(sent);
    return true;
}

bool CRshStatistics::IsScoreQuestion(vqJson* question) {
    return question && question->getInt("question_type", 0) == kSingle &&
           question->getInt("content_type", 0) == kScore;
}

bool CRshStatistics::QuestionScore(vqJson* question, float* mean) {
    const int answered = Count(question, "cnt_submit");
    const std::vector<vqJson*> options = Objects(question, "options_body");
    // The size check also protects the fixed indexes into `options` below.
    if (!IsScoreQuestion(question) || answered == 0 || options.size() != kScoreOptions)
        return false;
    // The first five options weigh 2, 4, 6, 8 and 10. With counts 1, 0, 0, 0, 3, 1 and 5 answers
    // the points are 2 + 30 = 32 and the mean is 6.4; whoever chose the sixth option still counts
    // in the divisor.
    float points = 0;
    // The sixth option weighs nothing.
    for (int k = 0; k < kScoreOptions - 1; ++k)
        points += static_cast<float>(2 * (k + 1)) * static_cast<float>(Count(options[k], "cnt_submit"));
    *mean = points / static_cast<float>(answered);
    return true;
}

// Looks only at the kind of question, so it can be true while TotalScore is 0 because nobody has
// answered.
bool CRshStatistics::HasScores(vqJson* detail) {
    for (vqJson* question : Objects(detail, "detail")) {
        if (IsScoreQuestion(question))
            return true;
    }
    return false;
}

// A sum and not an average: means of 6.4 and 8 give 14.4. Questions that QuestionScore rejects add
// nothing.
float CRshStatistics::TotalScore(vqJson* detail) {
    float total = 0;
    for (vqJson* question : Objects(detail, "detail")) {
        float mean = 0;
        if (QuestionScore(question, &mean))
            total += mean;
    }
    return total;
}

// A total_score of 16 from 5 submissions gives 16 × 2 / 5 = 6.4.
bool CRshStatistics::AreaScore(vqJson* row, float* score) {
    const int submitted = Count(row, "submit_cnt");
    if (submitted == 0)
        return false;
    *score = static_cast<float>(Count(row, "total_score")) * 2.0f / static_cast<float>(submitted);
    return true;
}

std::string CRshStatistics::Letter(int position) {
    // Built from the last letter to the first. The "- 1" in the step makes A count as a digit of
    // its own: 25 is "Z", 26 is "AA", 52 is "BA". A negative position gives an empty string.
    std::string letter;
    // Past Z the letters go on as AA, AB, ... so that no two options share one.
    for (int n = position; n >= 0; n = n / 26 - 1)
        letter.insert(letter.begin(), static_cast<char>('A' + n % 26));
    return letter;
}

std::string CRshStatistics::OptionLabel(int position, vqJson* option) {
    // A null option still gets its letter and full stop, such as "C.".
    return Letter(position) + "." + (option ? option->getString("option_text", "") : "");
}

const char* CRshStatistics::ProfileKey(int contentType) {
    switch (contentType) {
        case kSex:
            return "@rsh_problem_sex";
        case kAge:
            return "@rsh_problem_age";
        case kDuty:
            return "@rsh_problem_duty";
        case kEducation:
            return "@rsh_problem_xueli";
        default:
            return nullptr;
    }
}

bool CRshStatistics::IsAnonymous(vqJson* question) {
    // Tests one bit, so other flags may be set too: tag 3 is anonymous, tag 4 is not.
    return question && (question->getInt("tag", 0) & kAnonymousTag) != 0;
}

std::string CRshStatistics::Format(const char* format, double value) {
    // Longer results are cut to 63 characters. The format has to take exactly one double.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
