#pragma once

#include "engine/core/CCObject.h"

#include <string>

// One word of a dictation: its text, its recorded voice and the recording's length. Dictation lists hold
// the same word objects, so a selection is a list of words of the resource.
class CDictationWord : public cocos2d::CCObject {
public:
    static CDictationWord* create(const std::string& words, const std::string& voice, float seconds);

    std::string words;
    std::string voice;
    float d = 0;  // seconds

private:
    CDictationWord() = default;
};
