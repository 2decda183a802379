#pragma once

#include <optional>
#include <string>
#include <vector>

// One question of a keypad exam.
struct CSunvoteExamQuestion {
    std::string id;
    int type = 0;
    int options = 6;
};

// What a SunVote base station is told to collect, and how its key values read as answers.
class CSunvoteVoteText {
public:
    static constexpr int kMaxBlanks = 16;
    static constexpr size_t kMaxExamQuestions = 200;
    static constexpr size_t kMaxTextLength = 6009;
    static constexpr int kExam = 101;
    static constexpr int kRush = -1;

    struct Vote {
        std::string text;
        int mode = 0;
    };

    // The vote for a question type (the exam's questions for type 101); none for a type the base cannot
    // collect, more than 16 blanks or an exam text too long for the base.
    static std::optional<Vote> ForQuestion(int questionType, int blankCount, int optionCount,
                                           const std::vector<CSunvoteExamQuestion>& exam);
    // A key press's value as the answer data; none when the press says nothing for the question.
    static std::optional<std::string> KeyData(int questionType, int blankCount, const char* value);

private:
    static std::string Blanks(int count, const char* each);
    static std::optional<Vote> Exam(const std::vector<CSunvoteExamQuestion>& exam);
};
