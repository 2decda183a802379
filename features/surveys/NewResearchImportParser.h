#pragma once

#include <cstddef>
#include <string_view>

class NewResearchInfo;

// The questions of an import text appended to a survey. A line is "#" and a comment, "(N)>" and a question
// (1 single choice, 2 multiple choice, 3 and above a fill-in of at least N - 3 characters), or an option
// "A. ", "B. " ... of the choice question before it. Lines end at LF, with or without a CR before it.
class NewResearchImportParser {
public:
    static constexpr int kMaxKind = 10000;
    static constexpr size_t kMaxQuestions = 1000;
    // False at the first fault; the questions read before it stay appended.
    static bool Parse(std::string_view text, NewResearchInfo* survey);
};
