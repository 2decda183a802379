#pragma once

#include "engine/core/ccTypes.h"

#include <string>

// What every log record kind draws with: the note font size, the two text colours, who is highlighted,
// names and the teaching-tool texts.
class CCTLogDisplay {
public:
    static constexpr cocos2d::ccColor3B kHighlight{0, 0, 255};
    static constexpr cocos2d::ccColor3B kPlain{33, 33, 33};
    // The size used while "UserDefineNoteFontSize" names none.
    static constexpr float kDefaultNoteFontSize = 35;

    static float NoteFontSize();
    static float DesignScale();
    // The signed-in user and the users of a class relation to them.
    static bool IsHighlighted(int userId);
    static std::string Name(int userId);
    // A text of "ui/teachtool/rsc.json"; "" when the file or the key is missing.
    static std::string ToolText(const char* key);
};
