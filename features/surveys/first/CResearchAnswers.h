#pragma once

#include <string>
#include <vector>

class vqJson;

// The answers a respondent gives to a first-design survey, kept as marks on the questions of its detail:
// "on" on a chosen option, "fill" with the text of a fill-in. Reads what was answered and writes the
// submit request's "detail".
class CResearchAnswers {
public:
    static constexpr int kSingle = 1;
    static constexpr int kMultiple = 2;
    static constexpr int kFillIn = 3;
    static constexpr int kMustAnswerBit = 1;

    // Exactly one choice, at least one choice, or every fill long enough; other types count as answered.
    static bool IsAnswered(vqJson* question);
    // The 1-based numbers of the unanswered questions that have options, must-answer and optional apart.
    static void Unanswered(vqJson* detail, std::vector<int>* mustAnswer, std::vector<int>* optional);
    // The "detail" of the submit request: positions as "question_id" and "option_id".
    static std::string SubmitDetail(vqJson* detail);
    // "2,5".
    static std::string JoinNumbers(const std::vector<int>& numbers);
};
