/*
 * Scans the text once from front to back and appends each question it completes to the survey. A
 * question is a kind number in brackets, then a ">" with the description up to the line's end;
 * choice kinds go on with option lines marked "A. ", "B. " and so on. Parse holds the position,
 * and ReadOptions hands back where it should resume. Lines starting with "#" and other text
 * between questions are passed over. A malformed question stops the scan with false.
 */
#include "features/surveys/NewResearchImportParser.h"

#include "features/surveys/NewResearchInfo.h"
#include "features/surveys/NewResearchProblemInfo.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr size_t npos = std::string_view::npos;

struct Line {
    size_t end;   // where the line's text ends
    size_t next;  // where the next line starts; npos for the last line
};

// Leaves a carriage return out of the text: for "ab\r\n" read from 0, end is 2 and next is 4.
// Testing feed > from keeps end from falling before the start on an empty line.
Line LineFrom(std::string_view text, size_t from) {
    const size_t feed = text.find('\n', from);
    if (feed == npos)
        return {text.size(), npos};
    const size_t end = feed > from && text[feed - 1] == '\r' ? feed - 1 : feed;
    return {end, feed + 1};
}

// The number at the start of the text, as atoi reads it; past the bound it stays above the bound.
int LeadingNumber(std::string_view text, int bound) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    // Clamping at each digit keeps a long number from overflowing: with a bound of 20, "999" goes
    // 9, 21, 21. Text without digits gives 0, which Parse refuses as a kind.
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long>(value * 10 + (text[i] - '0'), static_cast<long>(bound) + 1);
    return static_cast<int>(negative ? -value : value);
}

// Counts on from the largest number rather than from the size, so numbers 1, 2 and 5 lead to 6 and
// no existing number is reused.
int NextNumber(const NewResearchInfo& survey) {
    int largest = 0;
    for (const auto& question : survey.questions)
        largest = std::max(largest, question->number);
    return largest + 1;
}

// Reads the options from `at` on; returns where scanning goes on.
size_t ReadOptions(std::string_view text, size_t at, NewResearchProblemInfo* question) {
    // Letters must come in order, and the first one missing ends the list. The search resumes on
    // the line after the previous option, so a ")" inside that option's text does not stop it.
    for (char letter = 'A'; letter <= 'Z' && at < text.size(); ++letter) {
        const char marker[] = {letter, '.', ' '};
        const size_t found = text.find(std::string_view(marker, 3), at);
        // A ")" on the way belongs to the next question.
        if (found == npos || text.substr(at, found - at).find(')') != npos)
            break;
        const size_t start = found + 3;
        const Line line = LineFrom(text, start);
        auto option = std::make_unique<NewResearchProblemInfo::Option>();
        option->index = static_cast<int>(question->options.size());
        option->text = std::string(text.substr(start, line.end - start));
        question->options.push_back(std::move(option));
        at = line.next == npos ? text.size() : line.next;
    }
    return at;
}

}  // namespace

bool NewResearchImportParser::Parse(std::string_view text, NewResearchInfo* survey) {
    size_t at = 0;
    while (at < text.size()) {
        // The "#" counts only at the start of a line; testing at == 0 first avoids reading before
        // the text.
        if (text[at] == '#' && (at == 0 || text[at - 1] == '\n')) {
            const Line line = LineFrom(text, at);
            if (line.next == npos)
                return true;
            at = line.next;
            continue;
        }
        if (text[at] != '(') {
            ++at;
            continue;
        }
        const size_t close = text.find(')', at + 1);
        if (close == npos)
            return false;
        const int kind = LeadingNumber(text.substr(at + 1, close - at - 1), kMaxKind);
        if (kind < 1 || kind > kMaxKind)
            return false;
        const size_t arrow = text.find('>', close + 1);
        // The limit includes questions the survey held before the import.
        if (arrow == npos || survey->questions.size() >= kMaxQuestions)
            return false;
        const Line line = LineFrom(text, arrow + 1);
        const std::string describe(text.substr(arrow + 1, line.end - arrow - 1));
        // A choice question needs the lines of its options.
        if (describe.empty() || (line.next == npos && kind < NewResearchProblemInfo::kFillIn))
            return false;
        auto question = std::make_unique<NewResearchProblemInfo>();
        question->number = NextNumber(*survey);
        question->describe = describe;
        question->required = true;
        // For a fill-in the kind also carries the least length: kFillIn itself gives 0 and kFillIn
        // + 3 gives 3. Smaller kinds are used as the type unchanged.
        if (kind >= NewResearchProblemInfo::kFillIn) {
            question->type = NewResearchProblemInfo::kFillIn;
            question->minimum = kind - NewResearchProblemInfo::kFillIn;
            at = line.next == npos ? text.size() : line.next;
        } else {
            question->type = kind;
            at = ReadOptions(text, line.next, question.get());
        }
        survey->questions.push_back(std::move(question));
    }
    return true;
}
