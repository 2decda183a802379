#pragma once

#include <string>
#include <vector>

// One keypad press a reader reported.
struct CCTReaderPress {
    std::string cardId;
    std::string repeatFlag;
    std::string data;
};

// The reader's event text (a JSON array of presses, in code page 936) read into presses: type 2 answers
// with the check mark as "A", the cross as "B" and spaces removed (":" and "SmallNum" appended when the
// question has two blanks or more), type 8 quick-answer presses as "rush". Anything else gives none.
std::vector<CCTReaderPress> ReadReaderPresses(int type, const char* text, int blankCount);
