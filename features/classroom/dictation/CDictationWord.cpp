/*
 * Makes autoreleased words: a caller that keeps one must retain it or put it in an array that
 * does.
 */
#include "features/classroom/dictation/CDictationWord.h"

CDictationWord* CDictationWord::create(const std::string& words, const std::string& voice, float seconds) {
    auto* word = new CDictationWord();
    word->words = words;
    word->voice = voice;
    word->d = seconds;
    word->autorelease();
    return word;
}
