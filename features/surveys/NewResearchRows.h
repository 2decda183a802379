#pragma once

#include "engine/core/ccTypes.h"

#include <cstdint>
#include <string>

class CLCBase;
class NewResearchInfo;

// The rows of the survey list: a received survey, a published survey or draft, or a template, each a copy
// of its prototype filled from the record, which becomes the row's user object.
class NewResearchRows {
public:
    static constexpr cocos2d::ccColor3B kEndedColour{180, 180, 180};
    static constexpr cocos2d::ccColor3B kRunningColour{0, 168, 145};
    static constexpr cocos2d::ccColor3B kNotAnsweredColour{254, 101, 83};

    // tab: 1 received, 2 published, 3 draft, 4 template. Null when the prototype cannot be copied.
    static CLCBase* Create(CLCBase* prototype, NewResearchInfo* record, int tab);
    // The state word ("@" key) and its colour at the time now.
    static const char* StateKey(const NewResearchInfo& record, int tab, int64_t now,
                                cocos2d::ccColor3B* colour);
    // Year-month-day hour:minute.
    static std::string FormatDate(int64_t time);
};
