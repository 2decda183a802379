/*
 * Translates between the program's question types and the SunVote texts, in both directions.
 * ForQuestion builds the text and number that start a vote, handing a whole exam to Exam; KeyData
 * turns a pressed key's value into answer data. An empty optional means that the vote cannot be
 * started or the key is to be ignored, which differs from an optional holding an empty string.
 */
#include "features/classroom/keypad/CSunvoteVoteText.h"

#include "engine/core/CCCommon.h"

#include <algorithm>

namespace {

std::string Join(std::initializer_list<int> numbers) {
    std::string text;
    for (int n : numbers)
        text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
}

// "1" is the first choice and "2" the second, as true/false answers read.
std::optional<char> TrueFalse(char key) {
    if (key == '1')
        return 'A';
    if (key == '2')
        return 'B';
    return std::nullopt;
}

}  // namespace

// Three blanks with ",3:0" give "5,0,3,3:0,3:0,3:0"; each piece brings its own leading comma.
std::string CSunvoteVoteText::Blanks(int count, const char* each) {
    std::string text = Join({5, 0, count});
    for (int i = 0; i < count; ++i)
        text += each;
    return text;
}

std::optional<CSunvoteVoteText::Vote> CSunvoteVoteText::ForQuestion(
    int type, int blanks, int options, const std::vector<CSunvoteExamQuestion>& exam) {
    if ((type == 1 || type == 100) && blanks > kMaxBlanks) {
        cocos2d::CCLog("CCTDeviceControllerSunvote::to much blanks.");
        return std::nullopt;
    }
    switch (type) {
        case 1:
            return blanks <= 1 ? Vote{Join({1, 1, 0}), 5} : Vote{Blanks(blanks, ",3:0"), 14};
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            // Types 2 to 6 pass the type itself as the fifth number, so type 4 gives
            // "1,1,0,0,4,1". Type 7 puts its option count there instead.
            return Vote{Join({1, 1, 0, 0, type, 1}), 10};
        case 7:
            return Vote{Join({1, 1, 0, 0, options, 1}), 10};
        case 10:
            // The last number is the option count too, where the cases above have 1: five options
            // give "1,1,0,0,5,5".
            return Vote{Join({1, 1, 0, 0, options, options}), 10};
        case 100:
            return blanks == 1 ? Vote{Join({1, 1, 0}), 4} : Vote{Blanks(blanks, ",2:0"), 14};
        case kExam:
            return Exam(exam);
        case kRush:
            return Vote{"0", 13};
        default:
            cocos2d::CCLog("CCTDeviceControllerSunvote::Start bad question type");
            return std::nullopt;
    }
}

// A type 7 question "q1" with four options followed by a type 1 question "q2" gives
// "1,2,6,q1:1#4,q2:4". Questions past kMaxExamQuestions are left out.
std::optional<CSunvoteVoteText::Vote> CSunvoteVoteText::Exam(const std::vector<CSunvoteExamQuestion>& exam) {
    const size_t count = std::min(exam.size(), kMaxExamQuestions);
    std::string text = Join({1, static_cast<int>(count), 6});
    for (size_t i = 0; i < count; ++i) {
        const CSunvoteExamQuestion& q = exam[i];
        const int type = q.type;
        if (type == 1)
            text += "," + q.id + ":4";
        else if (type >= 2 && type <= 6)
            text += "," + q.id + ":1#" + std::to_string(type);
        else if (type == 7)
            text += "," + q.id + ":1#" + std::to_string(q.options);
        else if (type == 10)
            text += "," + q.id + ":2#" + std::to_string(q.options);
        else if (type == 100)
            text += "," + q.id + ":3";
        else if (type == 200)
            text += "," + q.id + ":8";
        else if (type == 201)
            text += "," + q.id + ":9";
        else
            cocos2d::CCLog("%s bad question type!!! %d %s", "CCTDeviceControllerSunvote::Start", type,
                           q.id.c_str());
    }
    // A text over the limit is refused whole, since cutting it could split a question's entry.
    if (text.size() > kMaxTextLength)
        return std::nullopt;
    return Vote{text, 200};
}

std::optional<std::string> CSunvoteVoteText::KeyData(int type, int blanks, const char* value) {
    const std::string text = value ? value : "";
    // With a single blank only the first character counts: "1" gives "A", "2" gives "B", and
    // anything else is ignored.
    if (type == 1 && blanks < 2) {
        const std::optional<char> answer = text.empty() ? std::nullopt : TrueFalse(text[0]);
        return answer ? std::optional<std::string>(std::string(1, *answer)) : std::nullopt;
    }
    if (type == 1) {
        const size_t colon = text.find(':');
        // No colon yields an empty answer, whereas a colon with nothing after it yields no answer
        // at all.
        if (colon == std::string::npos)
            return std::string();
        if (colon + 1 >= text.size())
            return std::nullopt;
        const std::optional<char> answer = TrueFalse(text[colon + 1]);
        if (!answer)
            return std::nullopt;
        std::string data = text;
        // Only the character after the first colon is replaced, so "3:1" becomes "3:A" and the
        // part before it is kept.
        data[colon + 1] = *answer;
        return data;
    }
    if (type == 10 || type == kRush) {
        if (text.empty())
            return std::nullopt;
        // Which key was pressed does not matter for a rush, only that there was one.
        return type == kRush ? std::string("rush") : text;
    }
    // Other types pass their value through unchanged, with null turned into an empty string.
    return text;
}
