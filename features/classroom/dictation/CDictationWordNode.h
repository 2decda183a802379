#pragma once

#include "engine/core/ccTypes.h"

#include <string>
#include <vector>

namespace cocos2d {
class CCNode;
}

// The word being dictated as the class writes it: a word with any single-byte character (an English
// word) as one label, else each character in a writing-grid cell.
class CDictationWordNode {
public:
    // The whole characters of the text, up to an invalid or cut-short sequence.
    static std::vector<std::string> Characters(const std::string& text);
    static bool IsPlain(const std::string& text);
    static cocos2d::CCNode* Make(const std::string& text, float fontSize,
                                 const cocos2d::ccColor3B& textColour, const cocos2d::ccColor3B& gridColour);
};
