#pragma once

#include <string>
#include <vector>

class vqHomework;
class vqTopicObject;

// What must hold before a pupil's answer is sent: online questions all answered, and a media answer
// started, with text parts of an allowed length and no video shorter than five seconds.
class vqHWSubmitCheck {
public:
    enum class Outcome { Pass, Unanswered, NotStarted, TextTooShort, TextTooLong, VideoTooShort };
    static constexpr int kMinWords = 1;
    static constexpr int kMaxWords = 3000;
    static constexpr float kMinVideoSeconds = 5;

    // The 1-based numbers of the questions not answered.
    static std::vector<int> UnansweredNumbers(const std::vector<vqTopicObject*>& topics);
    // "Questions 2, 5 and more, 3 in all, ..." from the text tables; empty for no numbers.
    static std::string UnansweredText(const std::vector<int>& numbers);
    // The check of one homework or flip-class item; topics are its answerable questions.
    static Outcome Check(vqHomework* item, const std::vector<vqTopicObject*>& topics);
    // Tells the pupil why the check failed; nothing for Pass and NotStarted.
    static void ShowFailure(Outcome outcome, const std::vector<vqTopicObject*>& topics);
};
