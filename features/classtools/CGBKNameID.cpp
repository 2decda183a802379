/*
 * Sorts a list of names for a grid grouped by initial and looks initials up in it.
 * SortPupilsByReading has to run first: the other two functions read the letters it leaves behind,
 * one at the start of each group, and find none when the list is too short for letters.
 */
#include "features/classtools/CGBKNameID.h"

#include "base/vqEncoding.h"
#include "runtime/vqTextUtilities.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace {

char InitialOf(const std::string& name) {
    if (name.empty())
        return 'A';
    const std::string initials = GetPinyinInitialsUtf8(name, 'A');
    const unsigned char first = initials.empty() ? 'A' : static_cast<unsigned char>(initials[0]);
    return static_cast<char>(std::toupper(first));
}

bool IsIndexLetter(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

}  // namespace

bool SortPupilsByReading(std::vector<CGBKNameID>& pupils) {
    for (CGBKNameID& pupil : pupils) {
        pupil.ansiName = vq_utf8_to_ansi(pupil.displayName.c_str());
        pupil.letter = InitialOf(pupil.displayName);
    }
    std::stable_sort(pupils.begin(), pupils.end(), [](const CGBKNameID& a, const CGBKNameID& b) {
        if (a.letter != b.letter)
            return a.letter < b.letter;
        return strcasecmp(a.ansiName.c_str(), b.ansiName.c_str()) < 0;
    });
    const bool shown = pupils.size() > kLetterIndexAbove;
    // previous keeps the real initial, not the blanked one: A, A, B becomes A, 0, B. With 12
    // pupils or fewer shown is false and the letters all become 0.
    char previous = 0;
    for (CGBKNameID& pupil : pupils) {
        const char letter = pupil.letter;
        pupil.letter = shown && letter != previous ? letter : 0;
        previous = letter;
    }
    return shown;
}

std::string LettersShown(const std::vector<CGBKNameID>& pupils) {
    std::string letters;
    for (const CGBKNameID& pupil : pupils) {
        if (IsIndexLetter(pupil.letter) && letters.find(pupil.letter) == std::string::npos)
            letters += pupil.letter;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

int FindPupilOfLetter(const std::vector<CGBKNameID>& pupils, char letter) {
    const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Refused before the search, since a letter of 0 would otherwise match a cell that shows none.
    if (!IsIndexLetter(wanted))
        return -1;
    for (size_t i = 0; i < pupils.size(); ++i) {
        if (pupils[i].letter == wanted)
            return static_cast<int>(i);
    }
    return -1;
}
