/*
 * Turns the encoded answers of homework items into display text, with no state between calls; an
 * empty answer gives an empty text.
 */
#include "features/homework_v1/public/CHWAnswerText.h"

#include "runtime/vqTextTables.h"

#include <algorithm>

namespace CHWAnswerText {

std::string JudgeText(const std::string& encoded) {
    if (encoded.empty())
        return "";
    return GetRscString(encoded[0] == '0' ? "@hw_edit_judge_wrong" : "@hw_edit_judge_right", "");
}

std::string OptionLetters(const std::string& encoded, bool firstOnly) {
    std::string out;
    for (char digit : encoded) {
        // Only option digits name a letter; anything else in a reply shows nothing.
        if (digit < '0' || digit > '9')
            continue;
        if (!out.empty())
            out += ", ";
        // Adding 17 moves '0' (48) to 'A' (65), so "13" becomes "B, D", or just "B" with
        // firstOnly.
        out += static_cast<char>(digit + 17);
        if (firstOnly)
            break;
    }
    return out;
}

std::string BlanksText(const std::string& encoded) {
    std::string out = encoded;
    std::replace(out.begin(), out.end(), '|', ' ');
    return out;
}

}  // namespace CHWAnswerText
