#pragma once

#include <functional>

namespace cocos2d {
class CCScene;
}

// The screens of the first-design surveys that are built elsewhere or later: the detail of a received
// survey, the sender's result screen and the editor. Each factory is called while "ResearchInfo" (or
// "ForceUpdate" for the editor) is set and returns a new scene or null; tests put recording factories in
// their place.
class CResearchScreens {
public:
    using Factory = std::function<cocos2d::CCScene*()>;
    static Factory& Detail();
    static Factory& OutboxResult();
    static Factory& Editor();
    // Part two of the first design: the question preview, the statistics and one respondent's answers.
    static Factory& Preview();
    static Factory& Statistics();
    static Factory& UserAnswers();
    // The list of who answered, opened from the statistics.
    static Factory& Respondents();
    // Opened from the sender's result screen with "RshCond" set as well: who in a class has answered, the
    // respondents one by one, and every answer to one fill-in question.
    static Factory& ClassList();
    static Factory& Browser();
    static Factory& FillAnswers();
};
