#pragma once

#include <string>
#include <vector>

// One pupil of the red-flower grid: who, the name shown, that name in the system code page (the sort key),
// whether the pupil is picked and the initial shown on the cell (0 for none).
struct CGBKNameID {
    int userId = 0;
    std::string displayName;
    std::string ansiName;
    bool selected = false;
    char letter = 0;
};

// More pupils than this are grouped by initial, with the letter index.
constexpr size_t kLetterIndexAbove = 12;

// Gives each pupil the reading initial of its name's first character ('A' when it has none), sorts by
// initial and then by the code-page name ignoring ASCII case, and keeps the letter only on the first pupil
// of each initial, and only when the letters are shown. Returns whether they are.
bool SortPupilsByReading(std::vector<CGBKNameID>& pupils);
// The initials A to Z the pupils' cells show, in order, each once.
std::string LettersShown(const std::vector<CGBKNameID>& pupils);
// The pupil whose cell shows that letter (either case), or -1.
int FindPupilOfLetter(const std::vector<CGBKNameID>& pupils, char letter);
